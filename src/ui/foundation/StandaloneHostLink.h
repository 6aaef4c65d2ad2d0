#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor's standalone-only controls need of the standalone program's window: the
    input mute, its device manager and its own audio settings dialog. The window implements it
    and registers itself for its lifetime, so the editor's code never depends on the window's
    class. Message thread, except where noted. */
class StandaloneHostLink
{
public:
    /** Told when the input mute changes. */
    class MuteInputListener
    {
    public:
        virtual ~MuteInputListener() = default;
        virtual void muteInputStateChanged (bool isMuted) = 0;
    };

    virtual ~StandaloneHostLink() = default;

    virtual bool isInputMuted() const = 0;
    /** Listeners are told at once on the message thread. */
    virtual void setMuteInput (bool shouldMute) = 0;
    /** Any thread; adding twice adds once. */
    virtual void addMuteInputListener (MuteInputListener* listener) = 0;
    /** Any thread. */
    virtual void removeMuteInputListener (MuteInputListener* listener) = 0;

    /** The device manager the program plays through; null while there is none. */
    virtual juce::AudioDeviceManager* getAudioDeviceManager() = 0;

    /** Opens a new audio settings dialog and returns it (null when none could be opened). */
    virtual juce::DialogWindow* showAudioSettingsDialog() = 0;

    /** The registered link, null outside the standalone program (and before its window is built
        or after it has gone). */
    static StandaloneHostLink* get() noexcept;

    /** Registers (or, with null, clears) the link; the window calls it from its constructor and
        destructor. */
    static void set (StandaloneHostLink* link) noexcept;
};
