#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class MeterSampleRing;

namespace ZAROVisualization
{
/** The twelve meter values, in slot order. Levels in dBFS (-100 is silence), gain
    reductions in positive dB. */
enum MeterValue
{
    inputPeakLeft = 0,
    inputPeakRight,
    inputRmsLeft,
    inputRmsRight,
    outputPeakLeft,
    outputPeakRight,
    outputRmsLeft,
    outputRmsRight,
    gainReductionPeakA,
    gainReductionPeakB,
    gainReductionMeanA,
    gainReductionMeanB,
    meterValueCount
};

using MeterValues = std::array<float, meterValueCount>;

/** One published set of meter values. The values are relaxed atomics written before the
    ready flag (release); a reader that sees ready copies them, possibly a mixture of two
    consecutive passes, which the meters accept. */
struct MeterSlot
{
    std::array<std::atomic<float>, meterValueCount> values {};
    std::atomic<bool> ready { false };

    /** Copies the values when the slot has been published; false (and nothing copied) before. */
    bool read (MeterValues& out) const noexcept;
    void publish (const MeterValues& in) noexcept;
};

/** Slot 0 feeds the editor's meters and the level-reactive background, slot 1 the metering
    tile and window. */
struct VisualizationOutputBlock
{
    std::array<MeterSlot, 2> meterSlots;
};

/** A linear ramp over a fixed number of steps; peaks may also jump straight up. */
struct MeterSmoother
{
    float current = 0.0f, target = 0.0f, step = 0.0f;
    int remaining = 0, steps = 1;

    void reset (int stepCount, float value) noexcept;
    void setTarget (float newTarget) noexcept;
    /** A peak reading: above the current value it is taken at once, below it the ramp falls. */
    void setPeak (float reading) noexcept;
    float next() noexcept;
};

/** The window sums and smoothing of one metering thread, one pass at a time. The window is
    0.3 s of samples, so RMS and mean gain cover 0.3 s; sums are kept in double. */
class MeteringPass
{
public:
    explicit MeteringPass (double sampleRate = 44100.0);

    /** round(max(rate, 1) x 0.3), at least 1: 13,230 at 44.1 kHz, 57,600 at 192 kHz. */
    static int windowLengthFor (double sampleRate) noexcept;

    /** The most records one pass takes: 2,048, or what 20 ms hold at higher rates. */
    static int passCapFor (double sampleRate) noexcept;

    /** Refills the windows when the length changes. */
    void setSampleRate (double sampleRate);
    int getWindowLength() const noexcept { return windowLength; }

    /** Smoothers back to silence (levels -100, reductions 0), nothing in ramp. */
    void resetSmoothers() noexcept;

    /** Takes up to maxRecords complete records through the cursor, then computes and steps
        the twelve values. Returns the records taken. */
    int process (MeterSampleRing& ring, int cursor, int maxRecords, MeterValues& out);

    /** Takes `records` records of silence (no signal, no gain reduction), as if blocks of
        silence had arrived, then computes and steps the twelve values. */
    void processSilence (int records, MeterValues& out);

    /** Silence has filled the window since the last real record and every value is at rest:
        further silence changes nothing. */
    bool hasSettledInSilence() const noexcept;

private:
    void takeRecord (float inL, float inR, float outL, float outR, float gainA, float gainB) noexcept;
    void computeValues (MeterValues& out);

    int windowLength = 0;
    std::vector<std::array<float, 6>> window; // per sample: input L/R, output L/R, gain A/B
    int writePosition = 0;
    std::array<double, 4> sumOfSquares {};
    std::array<double, 2> gainSums {};
    // Per pass, kept linear and turned into dB once at the end (both are monotonic): the
    // largest magnitude of each level channel and the smallest gain of each gain channel.
    std::array<float, 4> passPeaks {};
    std::array<float, 2> passLowestGains {};
    std::array<MeterSmoother, meterValueCount> smoothers;
    int silentRecords = 0; // silence taken since the last real record, up to a window
};

/** The silence a metering thread feeds while no audio block arrives (a lost device, a host
    that stopped calling): none while records keep coming, then, once none came for longer than
    any block lasts, as much silence as the time that has passed. The meters then fall as they
    would on silence instead of holding the last level. Nothing before the first record. Times
    in milliseconds on one clock. */
class StalledInputSilence
{
public:
    static constexpr double stallAfterMs = 250.0;

    void recordsArrived (double nowMs) noexcept;

    /** Records of silence due at the rate since the last call (or the last record), at most cap;
        0 while records still come. */
    int silenceDue (double nowMs, double sampleRate, int cap) noexcept;

private:
    bool anyRecord = false;
    double lastRecordMs = 0.0, silenceFedUntilMs = 0.0;
};

/** One metering thread: its own cursor of the meter ring, its own output slot.

    It works only for readers: once its slot has gone unread for idleAfterUnreadMs (no meter
    showing it: the editor closed, minimised or on another page) it sleeps on a wait until the
    next read wakes it, and on waking resumes from the newest records. A start counts as a
    read, so the slot is filled before the first reader comes. */
class MeteringProcessingThread : public juce::Thread
{
public:
    MeteringProcessingThread (int readerId, VisualizationOutputBlock* outputBlock);
    ~MeteringProcessingThread() override;

    void run() override;

    /** Asks the loop to end and wakes it from its sleep. */
    void requestStop();

    /** Any thread: the slot was read now; wakes the thread when it sleeps for want of readers. */
    void noteRead() noexcept;

    /** Whether the thread sleeps for want of readers. */
    bool isSleepingUnread() const noexcept { return sleepingUnread.load(); }

    static constexpr double idleAfterUnreadMs = 500.0;

    const int readerId;
    std::atomic<MeterSampleRing*> ring { nullptr };
    VisualizationOutputBlock* const outputBlock;
    std::atomic<bool> running { false };
    std::atomic<double> sampleRate { 44100.0 };

    /** Published passes, and records passed over after the thread fell more than half a ring
        behind; for diagnostics and tests. */
    std::atomic<juce::int64> passCount { 0 };
    std::atomic<juce::int64> skippedRecords { 0 };

private:
    bool isUnread() const noexcept;

    std::atomic<double> lastReadMs { 0.0 };
    std::atomic<bool> sleepingUnread { false };

    JUCE_DECLARE_NON_COPYABLE (MeteringProcessingThread)
};

/** Turns the processor's meter ring into smoothed meter values on two threads of its own, off
    the audio and message threads. Owned by the processor, started by its first prepare; later
    prepares change nothing, and only the destructor stops it. */
class ZAROVisualizationEngine
{
public:
    ZAROVisualizationEngine();
    ~ZAROVisualizationEngine();

    /** The processor's meter ring, given again before every start; threads that exist get it
        at once. */
    void setMeterRing (MeterSampleRing* ring) noexcept;

    /** Starts both threads at the rate; nothing once running. */
    void start (double newSampleRate);

    bool isRunning() const noexcept { return running.load(); }
    MeterSampleRing* getMeterRing() const noexcept { return meterRing.load(); }

    /** Slot 0 (cursor 6) or 1 (cursor 7); false before the slot's first pass. */
    bool readMeterSlot (int slot, MeterValues& out) const noexcept;
    const VisualizationOutputBlock& getOutputBlock() const noexcept { return *outputBlock; }

    /** The thread publishing a slot (not running before the first start). */
    MeteringProcessingThread* getMeteringThread (int slot) const noexcept;

    static constexpr int stopTimeoutMs = 1000;

private:
    std::unique_ptr<VisualizationOutputBlock> outputBlock;
    std::array<std::unique_ptr<MeteringProcessingThread>, 2> meteringThreads;
    std::atomic<MeterSampleRing*> meterRing { nullptr };
    std::atomic<bool> running { false };

    ZAROVisualizationEngine (const ZAROVisualizationEngine&) = delete;
    ZAROVisualizationEngine& operator= (const ZAROVisualizationEngine&) = delete;
};
} // namespace ZAROVisualization
