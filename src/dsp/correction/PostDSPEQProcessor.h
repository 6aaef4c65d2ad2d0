#pragma once

#include "dsp/correction/PostDSPEQCascadeRunner.h"
#include "dsp/correction/PostDSPEQDryDelay.h"
#include "dsp/correction/PostDSPEQParameterManager.h"
#include "dsp/correction/PostDSPEQParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <pthread.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** The correction engine: keeps the stored correction curve, turns it into a filter on its own
    design worker thread and applies that filter, with gain and wet/dry, on the audio thread. */
class PostDSPEQProcessor : public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A published correction curve; immutable once shared. */
    struct CorrectionCurvePayload
    {
        std::vector<float> frequencies, leftDb, rightDb;
        juce::String name;
    };

    /** A design request queued by the audio thread for the worker. */
    struct IRComputeTask
    {
        std::shared_ptr<const CorrectionCurvePayload> curve;
        double sampleRate = 48000.0;
        int32_t blockSize = 512;
        int32_t firSize = 16384;
        bool useSosFilters = false;
        bool firLinearPhase = false;
        int32_t oversample = 1;
        int32_t freqSpacingType = 0;
        uint64_t generation = 0;
    };

    /** A finished design, published by the worker for the audio thread. */
    struct IRPayload
    {
        int32_t filterType = 0; // 0 FIR convolution pair, 1 biquad cascade
        std::shared_ptr<juce::dsp::Convolution> leftConvolution, rightConvolution;
        std::array<double, 93> sosLeftB {}, sosLeftA {}, sosRightB {}, sosRightA {};
        double sosSampleRate = 0.0;
        int32_t sosOversample = 0; // the oversampling the cascade was designed for
        uint64_t generation = 0;
        int32_t latencySamples = 0;
    };

    /** The background thread that builds the convolutions' engines from loaded responses.
        JUCE starts one per convolution unless given one, and each polls every 10 ms, so the
        engine shares one among all its convolutions. Every convolution made here holds it, so
        it lives as long as the last of them, retired ones and any a caller keeps included, and
        no longer: without a designed filter no loader runs. */
    using ConvolutionLoader = std::shared_ptr<juce::dsp::ConvolutionMessageQueue>;
    static ConvolutionLoader makeConvolutionLoader();

    /** One channel's convolution in use, run in place on the audio thread. */
    class ChannelConvolver
    {
    public:
        /** Takes the engine's block size and drops the installed convolution. */
        void initialize (int blockSize);
        void reset();
        void process (float* samples, int count) noexcept;
        void shutdown();

        std::shared_ptr<juce::dsp::Convolution> load() const { return std::atomic_load (&convolution); }
        void install (std::shared_ptr<juce::dsp::Convolution> c) { std::atomic_store (&convolution, std::move (c)); }

    private:
        std::shared_ptr<juce::dsp::Convolution> convolution;
        juce::AudioBuffer<float> scratch;
        int32_t maxBlockSize = 512;
    };

    static constexpr int gridSize = 8193;
    static constexpr double gridStepHz = 2.44140625;
    static constexpr int retiredCapacity = 64;
    static constexpr size_t workerStackBytes = 33554432;

    /** Head of the convolutions' non-uniform partitioning (no added latency either way). A
        4,096-sample head costs about an eighth of the CPU of a 128-sample one for a
        65,536-tap response at block 512 (see ConvolutionBench). */
    static constexpr int convolutionHeadSize = 4096;

    /** Length of the fades that take the output out of a filter into the redesign gap and from
        the gap into the next filter, once that one's latency has passed. */
    static constexpr double switchFadeSeconds = 0.01;

    PostDSPEQProcessor (juce::AudioProcessorValueTreeState& tree, PostDSPEQParameterManager& manager);
    ~PostDSPEQProcessor() override;

    // ---- parameters
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void syncParameterSnapshot() noexcept;
    const PostDSPEQParameterSnapshot& getParameterSnapshot() const noexcept { return snapshot; }

    // ---- correction curve (message thread)
    void reloadCorrectionFromVTS (bool rebuild);

    /** Stores the curve as the blob and reloads it. Returns false, leaving the stored blob
        untouched, when the curve has more points than a stored curve may hold. */
    bool storeCorrectionBlobInVTS (const std::vector<float>& frequencies,
                                   const std::vector<float>& leftDb,
                                   const std::vector<float>& rightDb,
                                   const juce::String& name,
                                   bool unused = false);

    static bool normaliseCorrectionCurves (std::vector<float>& frequencies,
                                           std::vector<float>& leftDb,
                                           std::vector<float>& rightDb);

    juce::String getLoadedFileName() const;
    std::shared_ptr<const CorrectionCurvePayload> getCorrectionCurve() const;
    std::shared_ptr<const CorrectionCurvePayload> getCurvePayload() const { return getCorrectionCurve(); }

    /** Drops the curve and the filter without touching the stored blob. */
    void clearCorrectionCurve();
    /** Drops the curve and the filter and removes the stored blob. */
    void clearCorrection();

    // ---- life cycle
    void prepare (double newSampleRate, int newMaxBlockSize, int numChannels = 2);
    /** Resets the convolvers' and the cascade's history; the filter and the curve stay. */
    void resetProcessingState();

    // ---- audio thread
    /** The correction step of one block, in place. */
    void process (juce::AudioBuffer<float>& buffer);

    /** The latency the processor reports for this stage. */
    int getActiveLatencySamples() const noexcept;

    /** True while the adopted filter in use is the biquad cascade; false for the FIR pair, for
        no filter, and from a reload of the correction until its new filter is adopted. Any
        thread (the diagnostics panel labels the correction latency with it). */
    bool isBiquadCascadeActive() const noexcept { return cascadeActive.load() && ready.load(); }

    bool retireConvolutions (std::shared_ptr<juce::dsp::Convolution>& left,
                             std::shared_ptr<juce::dsp::Convolution>& right,
                             bool blocking);

    // ---- display and panel support
    void setResponseUpdatedCallback (std::function<void()> callback);
    void notifyResponseUpdatedAsync();
    bool copyDisplayResponse (std::vector<float>& frequencies, std::vector<float>& leftDb, std::vector<float>& rightDb) const;
    void copyImpulseResponses (std::vector<float>& left, std::vector<float>& right, float& rate) const;
    /** Message of the last failed design; empty after a successful one. */
    juce::String getLastDesignError() const;

    // ---- design services
    static void applyResponseSmoothing (double* curve);
    static void resampleToDesignGrid (const std::vector<float>& frequencies, const std::vector<float>& db, double* grid);
    /** The rate to run at: `rate` when it is finite and positive, else 48 kHz (JUCE's
        convolution never returns from a prepare at a rate of zero). */
    static double usableSampleRate (double rate) noexcept;
    /** A convolution on the loader's thread that has no response yet (it passes audio unchanged). */
    static std::shared_ptr<juce::dsp::Convolution> createConvolution (const ConvolutionLoader& loader);
    static std::shared_ptr<juce::dsp::Convolution> createPreparedConvolution (const ConvolutionLoader& loader,
                                                                              juce::AudioBuffer<float>&& impulse,
                                                                              double sampleRate,
                                                                              int blockSize);

    /** Number of tasks the worker has started to design (for diagnostics and tests). */
    uint64_t getDesignsStarted() const noexcept { return designsStarted.load(); }
    bool isWorkerRunning() const noexcept { return workerStarted; }
    uint64_t getCurrentGeneration() const noexcept { return currentGeneration.load(); }

    std::atomic<bool> enabled { true }, hasCurve { false }, ready { false }, rebuildRequested { false };
    std::atomic<int32_t> currentLatencySamples { 0 };
    std::function<void()> latencyChangedCallback;

private:
    void runDesignWorker();
    void designTask (const IRComputeTask& task);
    void designCascade (const IRComputeTask& task, const double* leftGrid, const double* rightGrid);
    void designFir (const IRComputeTask& task, const double* leftGrid, const double* rightGrid);
    void publish (std::shared_ptr<IRPayload> payload);
    void failDesign (const IRComputeTask& task, const juce::String& message);
    void emptyRetiredList();
    void drainDisplacedPayloads();
    void handOverToWorker (std::shared_ptr<IRPayload>& payload);
    void raiseGeneration() noexcept;
    void emptyCaches();
    void updateResponseCache (std::vector<float>&& frequencies, std::vector<float>&& left, std::vector<float>&& right);
    void dropCurveAndFilter();

    void takeRebuildRequest();
    void queueHeldTask();
    void adoptPendingPayload();

    juce::AudioProcessorValueTreeState& tree;
    PostDSPEQParameterManager& manager;
    PostDSPEQParameterSnapshot snapshot;

    double sampleRate = 48000.0;
    int32_t maxBlockSize = 512;

    mutable std::mutex curveMutex;
    std::shared_ptr<const CorrectionCurvePayload> curvePayload;

    mutable std::mutex irCopyMutex;
    std::vector<float> leftIrCopy, rightIrCopy;
    float irCopySampleRate = 0.0f;

    /** The loader of the convolutions alive, made again for the next design once they are all
        gone. Design worker only. */
    ConvolutionLoader sharedConvolutionLoader();
    std::weak_ptr<juce::dsp::ConvolutionMessageQueue> convolutionLoader;
    std::unique_ptr<ChannelConvolver> leftConvolver, rightConvolver;

    std::shared_ptr<IRPayload> pendingPayload;
    std::shared_ptr<IRPayload> heldPayload; // audio thread only
    std::atomic<uint64_t> designGeneration { 0 }, currentGeneration { 0 };
    std::atomic<bool> shuttingDown { false };

    pthread_t workerThread {};
    bool workerStarted = false;
    // Design requests waiting for the worker, oldest first, guarded by taskMutex. A fixed
    // array, so the audio thread neither builds a container nor frees a request when it
    // queues one: the worker releases the requests it skips. A request the full array cannot
    // take waits in heldTask (audio thread only) for the next block.
    static constexpr int taskQueueCapacity = 8;
    std::array<std::shared_ptr<IRComputeTask>, taskQueueCapacity> taskQueue;
    int queuedTaskCount = 0;
    std::shared_ptr<IRComputeTask> heldTask;
    std::mutex taskMutex;
    std::condition_variable taskCondition;
    bool workerStop = false;
    std::atomic<uint64_t> designsStarted { 0 };

    std::array<std::shared_ptr<juce::dsp::Convolution>, retiredCapacity> retiredConvolutions;
    uint64_t retiredCount = 0;
    std::mutex retireMutex;
    std::atomic<bool> retirePending { false };

    // Payloads the audio thread could neither adopt nor park; the worker frees them, so the
    // audio thread never destroys a convolution.
    static constexpr int displacedCapacity = 8;
    std::array<std::shared_ptr<IRPayload>, displacedCapacity> displacedPayloads;

    PostDSPEQCascadeRunner cascade;
    std::atomic<bool> cascadeActive { false };

    PostDSPEQDryDelay dryDelay;
    juce::AudioBuffer<float> wetBuffer;

    // Switching filters without a click (audio thread only): the filter's share of the output
    // moves along a raised-cosine ramp of switchFadeSamples against the unfiltered output of the
    // redesign gap. The old filter fades out before a new one is installed, and a new one fades
    // in once its latency has passed (until then its output is only its fill).
    std::vector<float> switchRamp;         // share at each ramp step, 0 to 1, prepared
    int switchStep = 0;                    // 0: unfiltered, switchRamp.size() - 1: filtered
    int fillSamplesLeft = 0;               // of the filter adopted last
    int adoptedOversample = 0;             // the cascade's own, which a fade-out keeps
    juce::AudioBuffer<float> gapBuffer;    // the block's unfiltered output while switching

    /** Filter, gain and mix of a block in which the filter fades in or out, or fills. */
    void processSwitchingBlock (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& wet, bool filterWanted, float m, float gain);
    /** Filters `wet` in place with the installed filter. */
    void runInstalledFilter (juce::AudioBuffer<float>& wet);
    /** The ramp step at which the filter alone is heard. */
    int fullSwitchStep() const noexcept { return juce::jmax (0, (int) switchRamp.size() - 1); }

    mutable std::mutex responseCacheMutex;
    std::vector<float> responseFrequencies, responseLeftDb, responseRightDb;
    bool responseCacheValid = false;

    mutable std::mutex responseCallbackMutex;
    std::function<void()> responseUpdatedCallback;

    /** Calls the response-updated callback on the message thread. Triggered from the audio
        thread when a filter is adopted, so it posts its own pre-made message: no callback is
        copied and no lock is taken there. */
    struct ResponseNotifier : juce::AsyncUpdater
    {
        explicit ResponseNotifier (PostDSPEQProcessor& e) : engine (e) {}
        ~ResponseNotifier() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;
        PostDSPEQProcessor& engine;
    };
    ResponseNotifier responseNotifier { *this };

    mutable std::mutex designErrorMutex;
    juce::String lastDesignError;

    JUCE_DECLARE_NON_COPYABLE (PostDSPEQProcessor)
};
