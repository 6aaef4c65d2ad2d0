#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace mendora::test::ui
{
/** A small processor with a parameter tree named "Parameters", for UI tests that attach
    controls to host parameters. Give it the layout the test needs; the default holds a few
    booleans (locks, "tooltip_enabled") and the interface language. */
class ProcessorDouble : public juce::AudioProcessor
{
public:
    static juce::AudioProcessorValueTreeState::ParameterLayout defaultLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        for (auto id : { "input_lock", "output_lock", "drive_lock", "tooltip_enabled", "power" })
            layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, id, false));
        layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "current_language", 1 }, "Language", 0, 6, 0));
        return layout;
    }

    explicit ProcessorDouble (juce::AudioProcessorValueTreeState::ParameterLayout layout = defaultLayout())
        : state (*this, nullptr, "Parameters", std::move (layout))
    {
    }

    /** Sets a parameter as the host would (normalised value, listeners notified). */
    void setFromHost (const juce::String& id, float normalisedValue)
    {
        if (auto* parameter = state.getParameter (id))
            parameter->setValueNotifyingHost (normalisedValue);
    }

    float getValue (const juce::String& id) const
    {
        auto* raw = state.getRawParameterValue (id);
        return raw != nullptr ? raw->load() : 0.0f;
    }

    juce::AudioProcessorValueTreeState state;

    const juce::String getName() const override { return "ProcessorDouble"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace mendora::test::ui
