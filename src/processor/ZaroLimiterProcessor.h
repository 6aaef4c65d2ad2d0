#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "dsp/correction/PostDSPEQParameterManager.h"
#include "dsp/correction/PostDSPEQProcessor.h"
#include "dsp/loudness/LoudnessPipeline.h"
#include "processor/BlockDiagnostics.h"
#include "processor/CpuLoadStatistics.h"
#include "processor/GraphLayoutReloadBroadcaster.h"
#include "processor/ParameterUpdateManager.h"
#include "processor/AnalyserWindowSlots.h"
#include "processor/ProductState.h"
#include "processor/rings/AnalyserRings.h"
#include "processor/visualization/AnalyserTaps.h"
#include "processor/visualization/ZAROVisualizationEngine.h"
#include "services/migration/MigrationRegistry.h"

#include <array>
#include <atomic>
#include <deque>
#include <memory>

/** The one audio processor of a MendoraEQ instance, shared by the plug-in and the standalone
    application.

    The member functions live in several files by concern: construction and the small
    overrides here, the parameter listeners in ProcessorParameterListeners.cpp, prepare and
    release in ...Lifecycle.cpp, the per-block frame (reset, bypass ring, crossfade,
    diagnostics) in ...Block.cpp, the body of a block in ...Pipeline.cpp, and the seams for the
    correction engine and the loudness meters in ...Correction.cpp and ...Loudness.cpp.

    Members are declared in construction order; keep it when adding one. */
class ZAROLimiterAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AudioProcessorParameter::Listener,
                                  public juce::ValueTree::Listener,
                                  public juce::AsyncUpdater
{
public:
    ZAROLimiterAudioProcessor();
    ~ZAROLimiterAudioProcessor() override;

    //==============================================================================
    // Host-facing operations
    const juce::String getName() const override { return "MendoraEQ"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void releaseResources (bool unusedFlag, bool releaseMeters);

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return 0.02; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void handleAsyncUpdate() override;

    //==============================================================================
    // Alive flag and change broadcasters
    /** Work posted to the message thread holds a copy and does nothing once it reads false. */
    std::shared_ptr<std::atomic<bool>> processorAliveFlag;
    GraphLayoutReloadBroadcaster graphLayoutBroadcaster;
    Migration::Registry migrationRegistry;
    juce::ChangeBroadcaster presetListBroadcaster;

    //==============================================================================
    // Diagnostics and health (read by the diagnostics panel)
    BlockDiagnostics blockDiagnostics;

    //==============================================================================
    // Parameters: the main tree "Parameters", the real-time snapshot and the listeners that feed it
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return apvts; }
    ParameterUpdateManager& getParameterUpdateManager() noexcept { return parameterUpdateManager; }

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

private:
    // On the heap so that pop-out windows left to the message thread can keep it past the
    // processor (handOverWhatOrphanedWindowsHold).
    std::unique_ptr<juce::AudioProcessorValueTreeState> apvtsOwner;

public:
    juce::AudioProcessorValueTreeState& apvts;
    ParameterUpdateManager parameterUpdateManager;

    //==============================================================================
    // Product state: undo history, four slots, internal clipboard and the clipboard export
    // (ZaroLimiterProcessorProductState.cpp). All of it belongs to the message thread.
    std::deque<ProductState::Row> productStateHistory;
    int productStateHistoryLimit = 40;
    int productStateHistoryIndex = -1;
    std::atomic<int> productStateRestoreDepth { 0 }; // also raised by a restore on a host thread
    std::array<ProductState::Row, 4> productStateSlots;
    ProductState::Row productStateClipboard;
    int activeProductStateSlot = -1;
    bool productStateListenersRegistered = false;
    // What the next asynchronous run commits. A separate flag, since an empty label is a
    // valid row name (the "bypass" parameter has no display name).
    juce::String pendingProductStateHistoryLabel;
    bool productStateHistoryPending = false;

    ProductState::Row captureProductStateRow (const juce::String& label);
    void commitProductStateHistoryRow (const juce::String& label);
    void pushProductStateHistoryRow (const ProductState::Row& row);
    void commitProductStateSlotSwitch();
    void ensureActiveProductStateSlot (const juce::String& label);
    void applyProductStateRow (const ProductState::Row& row);
    bool copyLiveProductStateToInternalClipboard (const juce::String& label);
    void copyLiveProductStateToSystemClipboard (const juce::String& label);
    void notifyProductStateActionStateChanged();
    void unregisterProductStatePropertyListeners();

    void addProductStateActionListener (ProductState::ActionStateListener* listener);
    void removeProductStateActionListener (ProductState::ActionStateListener* listener);

    // What the top bar's slot, undo and redo buttons do.
    void selectProductStateSlot (int slot);
    void pasteProductStateClipboardIntoSlot (int slot);
    bool canUndoProductState() const noexcept;
    bool canRedoProductState() const noexcept;
    void undoProductState();
    void redoProductState();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    //==============================================================================
    // Latency report
    /** Called by the correction engine when it adopted a filter whose latency may differ from
        what the host was told; safe on the audio thread. */
    void onLatencyChanged();

    std::atomic<int> pendingLatencySamples { 0 };
    std::atomic<int> reportedLatencySamples { 0 };
    std::atomic<double> preparedSampleRate { 0.0 };
    std::atomic<bool> latencyUpdatePending { false };
    std::atomic<int> convolutionLatencySamples { 0 };
    std::atomic<int> limiterLatencySamples { 0 };
    std::atomic<int> correctionLatencySamples { 0 };
    std::atomic<int> crossfeedLatencySamples { 0 };
    std::atomic<int> computedLatencySamples { 0 };

    //==============================================================================
    // Reset of the processing state, requested from any thread: store resetLevel first
    // (1 crossfade only, 2 also a release, 3 also a fresh prepare), then set resetRequested.
    std::atomic<bool> prepareInProgress { false };
    std::atomic<bool> resetRequested { false };
    std::atomic<int> resetLevel { 3 };

    /** Length of the bypass latency ring in samples; 0 until prepared. */
    int getBypassRingLength() const noexcept { return bypassRingLength; }

    //==============================================================================
    // CPU load and the peak-detection notice shown by the bottom bar
    CpuLoadStatistics cpuLoad;

    std::atomic<int> peakDetectionForceReason { 0 };
    std::atomic<int> peakDetectionForceState { 0 };
    int peakDetectionForceElapsed = 0;
    int peakDetectionForceLength = 0;

    //==============================================================================
    // Analyser rings: owned on the heap (several megabytes), reached by reference.
private:
    std::unique_ptr<AnalyserRings> analyserRings;
    // The analysis thread and ring taps of the views that analyse off the message thread;
    // after the rings, so it goes before them.
    std::unique_ptr<ZAROVisualization::AnalyserTaps> analyserTaps;

public:
    /** Where the spectrum, spectrogram and stereo views subscribe for their ring's records. */
    ZAROVisualization::AnalyserTaps& getAnalyserTaps() noexcept { return *analyserTaps; }

    /** The editor feeds only the rings its showing views read (AnalyserRings::setFeedOnlyRingsRead). */
    void setFeedOnlyAnalyserRingsRead (bool shouldFeedOnlyRingsRead) noexcept
    {
        analyserRings->setFeedOnlyRingsRead (shouldFeedOnlyRingsRead);
    }

    StereoSampleRing& vectorscopeRing;
    SharedVisualization::SharedFFTBuffer& fftBuffer;
    WaveformSampleRing& waveformRing;
    MeterSampleRing& meterRing;
    StereoSampleRing& polarSampleRing;
    StereoSampleRing& polarLevelRing;
    std::atomic<std::uint64_t>& runningSampleCount;

    /** Posts a reset of the editor's meter displays to the message thread. */
    void resetUIMeteringState();

    /** The editor's meter card and meter row, set and cleared by those components; they
        implement MeterDisplayResetTarget. Message thread only. */
    juce::Component* registeredMeterCard = nullptr;
    juce::Component* registeredMeterRow = nullptr;

    //==============================================================================
    // Pop-out analyser windows (AnalyserWindowSlots.cpp): one per kind, owned here so they
    // outlive the editor; the destructor deletes any still open before the rings and threads
    // go away. Message thread only.
    AnalyserWindowSlots& getAnalyserWindows();
    juce::TopLevelWindow* openVectorscopeWindow();
    juce::TopLevelWindow* openPolarSampleWindow();
    juce::TopLevelWindow* openPolarLevelWindow();
    juce::TopLevelWindow* openFFTWindow();
    juce::TopLevelWindow* openSpectrogramWindow();
    juce::TopLevelWindow* openWaveformWindow();
    juce::TopLevelWindow* openMeteringWindow();
    juce::TopLevelWindow* openLoudnessMeterWindow();
    /** The launcher of a kind (0 vectorscope to 7 loudness); null for any other kind. */
    juce::TopLevelWindow* openAnalyserWindow (GraphKind kind);
    void closeSpectrogramWindow();
    void closeWaveformWindow();
    void closeMeteringWindow();
    void closeLoudnessMeterWindow();

    /** For pop-out windows that outlive this processor (AnalyserWindowSlots::deleteAllWindows):
        hands over what their views still hold and release on the message thread, the
        parameters, the main tree, the analyser rings and their taps, which then go with the
        returned holder. The destructor's thread only, when nothing else runs the processor. */
    std::shared_ptr<void> handOverWhatOrphanedWindowsHold();

private:
    std::unique_ptr<AnalyserWindowSlots> analyserWindows;

public:

    //==============================================================================
    // Loudness display values, six per side, input first
    std::array<std::atomic<float>, 12> loudnessDisplayValues;

    //==============================================================================
    // Loudness metering (ZaroLimiterProcessorLoudness.cpp): input and output modules, then
    // the input and output momentary meters; the loudness panel's reset (message thread).
    LoudnessMeterModule inputLoudnessModule;
    LoudnessMeterModule outputLoudnessModule;
    ZARO_LoudnessMomentary::MomentaryLoudnessMeter inputMomentaryMeter;
    ZARO_LoudnessMomentary::MomentaryLoudnessMeter outputMomentaryMeter;
    void resetLoudnessMeters();

    //==============================================================================
    // Correction stage: tree "PostDSPEQ_VTS", its manager and the engine, set for the
    // processor's whole life (destroyed in reverse order: engine, manager, tree).
    juce::AudioProcessorValueTreeState& getPostDSPEQTree() noexcept { return *postDSPEQTree; }
    PostDSPEQParameterManager& getPostDSPEQParameterManager() noexcept { return *postDSPEQParameterManager; }
    PostDSPEQProcessor& getPostDSPEQProcessor() noexcept { return *postDSPEQProcessor; }
    // Null-safe forms for the editor, which builds its correction panel only when both exist.
    juce::AudioProcessorValueTreeState* findPostDSPEQTree() noexcept { return postDSPEQTree.get(); }
    PostDSPEQProcessor* findPostDSPEQProcessor() noexcept { return postDSPEQProcessor.get(); }

    /** The correction tree's state as construction left it; the factory reset returns to it. */
    juce::ValueTree initialPostDSPEQState;

    /** Replaces the correction tree's state (a copy of the given one) and follows the new tree
        with the product-state listeners. Message thread. */
    void replaceCorrectionTreeState (const juce::ValueTree& newState);

    /** Brings the real-time snapshot and the correction engine in line with the trees after
        their states were replaced. Message thread. */
    void resynchroniseAfterTreeReplacement();

private:
    void createCorrectionStage();
    void deletePopOutWindows();
    void writeInitialStateProperties();
    void setUpMigrations();

    std::unique_ptr<juce::AudioProcessorValueTreeState> postDSPEQTree;
    std::unique_ptr<PostDSPEQParameterManager> postDSPEQParameterManager;
    std::unique_ptr<PostDSPEQProcessor> postDSPEQProcessor;

public:
    //==============================================================================
    std::unique_ptr<ZAROVisualization::ZAROVisualizationEngine> visualizationEngine;

private:
    //==============================================================================
    // Parameter listeners
    void attachParameterListeners();
    void detachParameterListeners();
    bool parameterListenersRegistered = false;



    //==============================================================================
    // Product state and state restore (ZaroLimiterProcessorProductState.cpp, ...State.cpp)
    void initialiseProductState();
    void registerProductStatePropertyListeners();
    void commitPendingProductStateHistory();
    void markProductStateHistoryPending (const juce::String& label);
    void moveProductStateHistoryCursor (int step);
    void applyDefaultRevisions (juce::ValueTree& state);
    /** Writes both default-revision marks: a fresh state already holds the defaults they bring. */
    static void markDefaultRevisionsApplied (juce::ValueTree& state);
    void postMigrationRun();
    void resetProductStateAfterRestore();

    juce::ValueTree productStateListenedMainTree, productStateListenedCorrectionTree;
    juce::ListenerList<ProductState::ActionStateListener> productStateActionListeners;

    //==============================================================================
    // Bypass latency ring and bypass-off crossfade
    void feedBypassLatencyRing (const juce::AudioBuffer<float>& block) noexcept;
    void serveResetRequest();
    void copyDelayedBlockInto (juce::AudioBuffer<float>& destination, int numChannels) const noexcept;

    juce::AudioBuffer<float> bypassLatencyRing;
    int bypassRingLength = 0;
    int bypassRingWriteIndex = 0;
    juce::AudioBuffer<float> bypassDelayedBlock;
    juce::AudioBuffer<float> crossfadeDryBuffer;
    bool wasBypassed = false;
    int crossfadePosition = 0;
    int crossfadeHoldSamples = 0;
    int crossfadeRampSamples = 0;

    // Per-block working copies, kept between blocks so their storage is reused.
    juce::AudioBuffer<float> workBuffer;
    juce::AudioBuffer<float> inputCopy;

    // A level-3 reset hands its fresh prepare to the message thread.
    std::atomic<bool> resetPreparePending { false };

    //==============================================================================
    // Body of a block
    void processBlockInternal (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                               const MultibandParameterSnapshot& blockSnapshot);
    void prepareProcessingState (double sampleRate, int samplesPerBlock);
    void reportLatencyOnMessageThread();
    void countDownPeakDetectionNotice (int numSamples) noexcept;

    //==============================================================================
    // Correction engine seam (ZaroLimiterProcessorCorrection.cpp)
    void prepareCorrectionEngine (double sampleRate, int samplesPerBlock);
    void releaseCorrectionEngine();
    void runCorrectionStage (juce::AudioBuffer<float>& buffer);
    int getCorrectionLatencySamples() const noexcept;

    //==============================================================================
    // Loudness seam (ZaroLimiterProcessorLoudness.cpp)
    void prepareLoudnessMeters (double sampleRate, int samplesPerBlock);
    void releaseLoudnessMeters() noexcept;
    void measureInputLoudness (const juce::AudioBuffer<float>& input, const MultibandParameterSnapshot& snapshot) noexcept;
    void measureOutputLoudness (const juce::AudioBuffer<float>& output, const MultibandParameterSnapshot& snapshot) noexcept;
    void publishMomentaryDisplayValues (float inputMomentary, float outputMomentary) noexcept;
    LoudnessPipeline::Meters loudnessMeters() noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAROLimiterAudioProcessor)
};
