#pragma once

#include "dsp/loudness/CoderArray.h"
#include "dsp/loudness/WorkerWakeSignal.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct LoudnessMeterPluginStackData;
struct LoudnessMeterPluginPersistentData;

/** Loudness of one stereo signal measured off the audio thread: the audio thread copies blocks
    into a lock-free ring, a worker thread measures them in blocks of 512 frames and publishes
    momentary, short-term and integrated loudness, loudness range and true peak.

    The worker sleeps on a wait while less than a block waits in the ring: the push that
    completes a block wakes it, so a meter that is off or a stopped transport costs no
    wake-ups. */
class LoudnessMeterModule
{
public:
    static constexpr int ringCapacityFloats = 96000;
    static constexpr int blockFrames = 512;

    LoudnessMeterModule();
    ~LoudnessMeterModule();

    /** Host side (or the audio thread serving a full reset), never concurrently with
        pushSamples: restarts the measurement for the rate and starts the worker. A worker that
        cannot be started leaves the module idle; audio goes on. */
    void prepare (double rate, int blockSize);

    /** Audio thread: stores all n frames or, when they do not fit, none. */
    void pushSamples (const float* left, const float* right, int numFrames);

    /** Host side: stops the worker and releases the measurement state. */
    void release();

    /** Message thread, while audio and worker run: the worker restarts the measurement and
        discards what waits in the ring before its next block. */
    void reset();

    bool isWorkerRunning() const noexcept { return worker != nullptr; }

    /** Whether the worker sleeps, waiting for a complete block. */
    bool isWorkerWaiting() const noexcept { return workerWaiting.load(); }

    /** True from reset() until the worker has served it. */
    bool isResetPending() const noexcept { return resetRequested.load (std::memory_order_acquire); }

    /** Makes the next worker start in prepare fail, as a system without threads would. */
    void failNextWorkerStartForTesting() noexcept { failNextWorkerStart = true; }

    /** Makes the next measured block run out of memory, as a starved host would. */
    void failNextMeasurementForTesting() noexcept { failNextMeasurement = true; }

    /** True once the worker ran out of memory: nothing is measured until the next prepare. */
    bool hasMeasurementFailed() const noexcept { return measurementFailed.load(); }

    /** Blocks measured since prepare (any thread): tells a test when the worker got to a block. */
    int getBlocksMeasured() const noexcept { return blocksMeasured.load (std::memory_order_acquire); }

    /** Runs on the worker on its way to sleep, before it announces the sleep (false) and right
        after (true), so a test can push a block at either point. Set before prepare. */
    void setWayToSleepHookForTesting (std::function<void (bool announced)> hook) { wayToSleepHook = std::move (hook); }

    /** Measures every complete block that waits in the ring now; returns the number measured.
        The worker's turn; tests call it directly while no worker runs. */
    int drainAvailableBlocks();

    // Published values; each figure has two slots holding the same value.
    std::atomic<float> momentaryLufs[2];
    std::atomic<float> shortTermLufs[2];
    std::atomic<float> integratedLufs[2];
    std::atomic<float> loudnessRangeLu[2];
    std::atomic<float> truePeakDb[2];

    double getSampleRate() const noexcept { return sampleRate; }
    const LoudnessMeterPluginPersistentData& getCoreState() const noexcept { return *persistentData; }

private:
    void processingThreadMain();
    void stopWorker();
    void publishDefaults();
    void resetCore();
    void serveResetRequest();
    void measureBlock();
    int availableFloats() const noexcept;
    bool hasWork() const noexcept;
    void waitForWork();
    /** Wakes the worker when it sleeps (at most one notification per sleep). */
    void wakeWorker();

    std::unique_ptr<LoudnessMeterPluginStackData> stackData;
    std::unique_ptr<LoudnessMeterPluginPersistentData> persistentData;
    bool coreSetUp = false;
    std::unique_ptr<std::thread> worker;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> resetRequested { false };
    WorkerWakeSignal wakeSignal;
    std::atomic<bool> workerWaiting { false };
    const int ringCapacity = ringCapacityFloats;
    std::atomic<int> readIndex { 0 };
    std::atomic<int> writeIndex { 0 };
    std::vector<float> ring;
    std::vector<double> leftBlock, rightBlock;
    std::vector<double> outputScratchLeft, outputScratchRight;
    coder::array<double, 2> peakInput, peakResult;
    double sampleRate = 48000.0;
    bool failNextWorkerStart = false;
    std::atomic<bool> failNextMeasurement { false };
    std::atomic<bool> measurementFailed { false };
    std::atomic<int> blocksMeasured { 0 };
    std::function<void (bool)> wayToSleepHook;

    LoudnessMeterModule (const LoudnessMeterModule&) = delete;
    LoudnessMeterModule& operator= (const LoudnessMeterModule&) = delete;
};
