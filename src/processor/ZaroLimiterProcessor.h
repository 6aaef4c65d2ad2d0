#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "dsp/correction/PostDSPEQLatencyReporter.h"
#include "dsp/correction/PostDSPEQParameterManager.h"
#include "dsp/correction/PostDSPEQProcessor.h"
#include "processor/ParameterUpdateManager.h"

#include <memory>

/** The one audio processor of a MendoraEQ instance, shared by the plug-in and the standalone
    application. */
class ZAROLimiterAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AudioProcessorParameter::Listener
{
public:
    ZAROLimiterAudioProcessor();
    ~ZAROLimiterAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return "MendoraEQ"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.02; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Parameters: the main tree "Parameters", the real-time snapshot and the listeners that feed it
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return apvts; }
    ParameterUpdateManager& getParameterUpdateManager() noexcept { return parameterUpdateManager; }

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    juce::AudioProcessorValueTreeState apvts;
    ParameterUpdateManager parameterUpdateManager;

private:
    void attachParameterListeners();
    void detachParameterListeners();
    bool parameterListenersRegistered = false;

    // Product-state history hooks used by the gesture handler; placeholders until the history lands.
    int productStateRestoreDepth = 0;
    void commitProductStateHistoryRow (const juce::String& label);
    //==============================================================================

public:
    // ---- correction stage
    juce::AudioProcessorValueTreeState& getPostDSPEQTree() noexcept { return *postDSPEQTree; }
    PostDSPEQParameterManager& getPostDSPEQParameterManager() noexcept { return *postDSPEQParameterManager; }
    PostDSPEQProcessor& getPostDSPEQProcessor() noexcept { return *postDSPEQProcessor; }

private:
    // ---- correction stage: tree, manager and engine, destroyed in the reverse order
    void createCorrectionStage();
    void destroyCorrectionStage();
    void onLatencyChanged();
    void reportCorrectionLatency();

    std::unique_ptr<juce::AudioProcessorValueTreeState> postDSPEQTree;
    std::unique_ptr<PostDSPEQParameterManager> postDSPEQParameterManager;
    std::unique_ptr<PostDSPEQProcessor> postDSPEQProcessor;
    std::unique_ptr<PostDSPEQLatencyReporter> correctionLatencyReporter;
    std::atomic<double> preparedCorrectionSampleRate { 0.0 };
    // ---- end of correction stage

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAROLimiterAudioProcessor)
};
