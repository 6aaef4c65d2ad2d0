/*
 * Puts a fake host link in the single slot of StandaloneHostLink while it lives, and hands the
 * slot back to the former holder at the end. Requests made through it change the mute flag, notify
 * listeners or open a dialog, and leave traces a test can read. Nested fakes must be destroyed in
 * reverse order, as each restores the link it found.
 */
#pragma once

#include "support/StandaloneFakes.h"
#include "ui/foundation/StandaloneHostLink.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace mendora::test
{
/** The standalone window as the editor's controls see it, registered while it lives: a device
    manager on the fake device, a mute flag, and counts of what the controls asked for. */
class FakeStandaloneHostLink : public StandaloneHostLink
{
public:
    FakeStandaloneHostLink()
    {
        // Added before initialise, so the manager finds a device type present and does not create
        // the platform's own.
        deviceManager.addAudioDeviceType (std::make_unique<FakeAudioDeviceType>());
        deviceManager.initialise (2, 2, nullptr, true);
        previous = StandaloneHostLink::get();
        StandaloneHostLink::set (this);
    }

    ~FakeStandaloneHostLink() override
    {
        StandaloneHostLink::set (previous);
        // A dialog already closed leaves a null pointer here, and deleting null does nothing.
        for (auto& dialog : dialogs)
            delete dialog.getComponent();
        deviceManager.closeAudioDevice();
    }

    bool isInputMuted() const override { return muted; }

    void setMuteInput (bool shouldMute) override
    {
        // Counts every request, even one that changes nothing.
        ++setMuteInputCalls;
        setMutedFromOutside (shouldMute);
    }

    /** The mute changed somewhere else (the window's own settings, the top bar). */
    void setMutedFromOutside (bool shouldMute)
    {
        // Stores the new value and compares the old one, so listeners hear only real changes.
        if (std::exchange (muted, shouldMute) == shouldMute)
            return;
        // Loops over a copy, so a listener may remove itself during the call.
        for (auto* listener : juce::Array<MuteInputListener*> (listeners))
            listener->muteInputStateChanged (shouldMute);
    }

    void addMuteInputListener (MuteInputListener* listener) override { listeners.addIfNotAlreadyThere (listener); }
    void removeMuteInputListener (MuteInputListener* listener) override { listeners.removeAllInstancesOf (listener); }

    juce::AudioDeviceManager* getAudioDeviceManager() override { return &deviceManager; }

    juce::DialogWindow* showAudioSettingsDialog() override
    {
        auto content = std::make_unique<juce::Label> ("content", "devices");
        content->setSize (300, 200);
        juce::DialogWindow::LaunchOptions options;
        options.content.setOwned (content.release());
        options.dialogTitle = "Audio Settings";
        options.useNativeTitleBar = false;
        auto* dialog = options.launchAsync();
        dialogs.add (dialog);
        return dialog;
    }

    juce::AudioDeviceManager deviceManager;
    juce::Array<MuteInputListener*> listeners;
    juce::Array<juce::Component::SafePointer<juce::DialogWindow>> dialogs;
    bool muted = false;
    int setMuteInputCalls = 0;

private:
    StandaloneHostLink* previous = nullptr;
};
} // namespace mendora::test
