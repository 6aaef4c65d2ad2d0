#pragma once

#include "standalone/CustomStandalonePluginHolder.h"

/** Content of the Audio/MIDI settings dialog: the device selector and, when the processor
    could feed its own output back into its input, the input-mute switch. */
class CustomStandalonePluginHolder::SettingsComponent : public juce::Component
{
public:
    SettingsComponent (CustomStandalonePluginHolder& holder,
                       juce::AudioDeviceManager& deviceManagerToUse,
                       int maxAudioInputChannels,
                       int maxAudioOutputChannels);
    ~SettingsComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    CustomStandalonePluginHolder& owner;
    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::Label muteLabel;
    juce::ToggleButton muteToggle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
};
