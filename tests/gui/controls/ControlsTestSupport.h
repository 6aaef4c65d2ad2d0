#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace mendora::test::controls
{
/** The smallest processor that can carry a parameter tree, for attachment tests. */
class ParameterHost : public juce::AudioProcessor
{
public:
    ParameterHost()
        : state (*this, nullptr, "Parameters", makeLayout())
    {
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "three", 1 }, "Three",
                                                                  juce::StringArray { "a", "b", "c" }, 0));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "five", 1 }, "Five",
                                                                  juce::StringArray { "a", "b", "c", "d", "e" }, 0));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "flag", 1 }, "Flag", false));
        return layout;
    }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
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

    juce::AudioProcessorValueTreeState state;
};
} // namespace mendora::test::controls
