/*
 * Builds the settings panel: the audio device selector and, where the processor could feed back
 * into itself, a toggle that mutes the input. The toggle shares the holder's mute value, so a
 * click reaches the audio callback through the holder's listener and the window is told
 * separately. The panel keeps a reference to the holder, which must outlive it.
 */
#include "standalone/StandaloneSettingsComponent.h"

#include "standalone/CustomStandaloneFilterWindow.h"

CustomStandalonePluginHolder::SettingsComponent::SettingsComponent (CustomStandalonePluginHolder& holder,
                                                                    juce::AudioDeviceManager& deviceManagerToUse,
                                                                    int maxAudioInputChannels,
                                                                    int maxAudioOutputChannels)
    : owner (holder),
      deviceSelector (deviceManagerToUse, 0, maxAudioInputChannels, 0, maxAudioOutputChannels, true,
                      holder.processor != nullptr && holder.processor->producesMidi(), true, false),
      muteLabel ("Feedback Loop:", "Feedback Loop:"),
      muteToggle ("Mute audio input")
{
    // Holds because paint fills the whole area.
    setOpaque (true);

    muteToggle.setClickingTogglesState (true);
    // Links both ways: a mute changed elsewhere also moves the toggle.
    muteToggle.getToggleStateValue().referTo (owner.shouldMuteInput);

    // The toggle changes the mute directly through the shared value; tell the panels that
    // show the mute as well, so none of them keeps showing a stale state.
    muteToggle.onClick = [this]
    {
        if (auto* window = CustomStandaloneFilterWindow::getInstanceRef())
            window->notifyMuteInputListeners (muteToggle.getToggleState());
    };

    addAndMakeVisible (deviceSelector);

    if (owner.hasPotentialFeedbackLoop)
    {
        addAndMakeVisible (muteToggle);
        addAndMakeVisible (muteLabel);
        // The label places itself to the left of the toggle, so resized does not position it.
        muteLabel.attachToComponent (&muteToggle, true);
    }
}

CustomStandalonePluginHolder::SettingsComponent::~SettingsComponent() = default;

void CustomStandalonePluginHolder::SettingsComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CustomStandalonePluginHolder::SettingsComponent::resized()
{
    const auto bounds = getLocalBounds();

    if (owner.hasPotentialFeedbackLoop)
    {
        const auto itemHeight = deviceSelector.getItemHeight();
        // With an item height of 24 in a 500 by 400 panel, the toggle sits at 175, 12 and measures
        // 300 by 24, and the selector starts at 36 with a height of 364. The limits keep that
        // height from going negative: at a panel height of 20, top is 20, gap 0 and the selector
        // gets 0.
        const auto top = juce::jmin (bounds.getHeight(), itemHeight);
        const auto width = (float) bounds.getWidth();

        muteToggle.setBounds ((int) (width * 0.35f), itemHeight / 2, (int) (width * 0.60f), itemHeight);

        const auto gap = juce::jmin (bounds.getHeight() - top, itemHeight / 2);
        deviceSelector.setBounds (0, top + gap, bounds.getWidth(), bounds.getHeight() - top - gap);
    }
    else
    {
        deviceSelector.setBounds (bounds);
    }
}
