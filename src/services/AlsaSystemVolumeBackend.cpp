#include "services/SystemVolumeControl.h"

#include <alsa/asoundlib.h>

#include <cmath>

namespace
{
// Without a card ALSA prints its configuration errors on every attempt; the back end reports
// "not settable" instead (the framework's own ALSA device type silences them the same way).
void silentAlsaMixerErrorHandler (const char*, int, const char*, int, const char*, ...) {}

/** The mixer device of the card that plays `deviceName`: the framework names ALSA outputs after
    their card, so the card whose name (or long name) starts the device name is the one. Any
    other name, or none, is the "default" device. */
juce::String mixerDeviceFor (const juce::String& deviceName)
{
    if (deviceName.isEmpty())
        return "default";

    for (int card = -1; snd_card_next (&card) == 0 && card >= 0;)
    {
        char* name = nullptr;
        char* longName = nullptr;
        bool matches = false;

        if (snd_card_get_name (card, &name) == 0 && name != nullptr)
            matches = deviceName.startsWith (juce::String::fromUTF8 (name));
        if (! matches && snd_card_get_longname (card, &longName) == 0 && longName != nullptr)
            matches = deviceName.startsWith (juce::String::fromUTF8 (longName));

        std::free (name);
        std::free (longName);

        if (matches)
            return "hw:" + juce::String (card);
    }
    return "default";
}

/** An opened card mixer and the playback control on it that the desktop's volume keys move
    ("Master", "PCM", "Speaker" or "Headphone", the first that has a playback volume). Element 0
    is the joined volume of a control whose channels move together; elements 1 and 2 are the
    front left and right channels of one that has them apart.

    Reads come from the values the mixer holds, so they cost no call into the card; refresh()
    takes the card's change events (volume keys, other programs) into those values. Any failed
    call marks the mixer as failed, and its owner opens it again. */
class AlsaMixerControl
{
public:
    explicit AlsaMixerControl (const juce::String& mixerDevice)
    {
        snd_lib_error_set_handler (&silentAlsaMixerErrorHandler);

        if (snd_mixer_open (&mixer, 0) < 0)
        {
            mixer = nullptr;
            return;
        }

        // The mixer's control is non-blocking, so taking events never waits for the card.
        if (snd_mixer_attach (mixer, mixerDevice.toRawUTF8()) < 0 || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0
            || snd_mixer_load (mixer) < 0)
            return;

        cardAnswered = true;

        for (const auto* name : { "Master", "PCM", "Speaker", "Headphone" })
        {
            snd_mixer_selem_id_t* id = nullptr;
            if (snd_mixer_selem_id_malloc (&id) < 0)
                return;
            snd_mixer_selem_id_set_index (id, 0);
            snd_mixer_selem_id_set_name (id, name);
            auto* found = snd_mixer_find_selem (mixer, id);
            snd_mixer_selem_id_free (id);

            if (found != nullptr && snd_mixer_selem_is_active (found) && snd_mixer_selem_has_playback_volume (found))
            {
                long low = 0, high = 0;
                if (snd_mixer_selem_get_playback_volume_range (found, &low, &high) == 0 && high > low)
                {
                    element = found;
                    minimum = low;
                    maximum = high;
                    // The element is freed when the card takes it away: forget it then.
                    snd_mixer_elem_set_callback_private (element, this);
                    snd_mixer_elem_set_callback (element, &AlsaMixerControl::elementChanged);
                    return;
                }
            }
        }
    }

    ~AlsaMixerControl()
    {
        if (mixer != nullptr)
            snd_mixer_close (mixer);
    }

    /** A card answered: it was found and its mixer loaded (with or without a usable control). */
    bool isOpen() const { return cardAnswered; }
    bool hasControl() const { return element != nullptr; }
    bool hasFailed() const { return failed; }

    /** Takes the pending change events of the card; false (and failed) when it stopped answering. */
    bool refresh()
    {
        if (mixer == nullptr || ! cardAnswered || failed)
            return false;
        if (snd_mixer_handle_events (mixer) < 0)
            failed = true;
        return ! failed;
    }

    bool isVolumeSettable (int index) const
    {
        if (element == nullptr)
            return false;
        if (index == 0)
            return isJoined (true);
        return ! isJoined (true) && snd_mixer_selem_has_playback_channel (element, channelOf (index)) != 0;
    }

    float getLevel (int index)
    {
        long value = 0;
        if (! isVolumeSettable (index) || ! succeeded (snd_mixer_selem_get_playback_volume (element, channelOf (index), &value)))
            return 0.0f;
        return static_cast<float> (value - minimum) / static_cast<float> (maximum - minimum);
    }

    bool setLevel (int index, float level)
    {
        if (! isVolumeSettable (index))
            return false;
        const auto value = minimum + static_cast<long> (std::lround (level * static_cast<float> (maximum - minimum)));
        if (index == 0)
            return succeeded (snd_mixer_selem_set_playback_volume_all (element, value));
        return succeeded (snd_mixer_selem_set_playback_volume (element, channelOf (index), value));
    }

    bool isMuteSettable (int index) const
    {
        if (element == nullptr || ! snd_mixer_selem_has_playback_switch (element))
            return false;
        if (index == 0)
            return isJoined (false);
        return ! isJoined (false) && snd_mixer_selem_has_playback_channel (element, channelOf (index)) != 0;
    }

    bool isMuted (int index)
    {
        int on = 1;
        if (! isMuteSettable (index) || ! succeeded (snd_mixer_selem_get_playback_switch (element, channelOf (index), &on)))
            return false;
        return on == 0;
    }

private:
    static snd_mixer_selem_channel_id_t channelOf (int index)
    {
        return index == 2 ? SND_MIXER_SCHN_FRONT_RIGHT : SND_MIXER_SCHN_FRONT_LEFT;
    }

    static int elementChanged (snd_mixer_elem_t* changed, unsigned int mask)
    {
        if (mask == SND_CTL_EVENT_MASK_REMOVE)
        {
            auto* self = static_cast<AlsaMixerControl*> (snd_mixer_elem_get_callback_private (changed));
            self->element = nullptr;
            self->failed = true;
        }
        return 0;
    }

    bool succeeded (int result)
    {
        if (result < 0)
            failed = true;
        return result >= 0;
    }

    /** One value for all channels: a mono control, or one whose channels are joined. */
    bool isJoined (bool volume) const
    {
        if (snd_mixer_selem_is_playback_mono (element))
            return true;
        return volume ? snd_mixer_selem_has_playback_volume_joined (element) != 0
                      : snd_mixer_selem_has_playback_switch_joined (element) != 0;
    }

    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* element = nullptr;
    long minimum = 0, maximum = 0;
    bool cardAnswered = false, failed = false;

    JUCE_DECLARE_NON_COPYABLE (AlsaMixerControl)
};

/** Keeps the mixer of the device it was last asked about open between calls: it is opened on
    first use and again when the device name changes, and at a refresh (once per poll) when it
    failed or found no card. Queries between refreshes read the mixer's values without calling
    into the card. */
class AlsaSystemVolumeBackend : public SystemVolumeControl::Backend
{
public:
    void refresh (const juce::String& device) override
    {
        if (mixer == nullptr || device != mixerDeviceName || ! mixer->refresh())
            reopen (device);
    }

    SystemVolumeControl::Availability availability (const juce::String& device) override
    {
        auto& m = mixerFor (device);
        if (! m.isOpen())
            return SystemVolumeControl::Availability::noSoundCard;
        if (! m.hasControl())
            return SystemVolumeControl::Availability::noVolumeControl;
        return SystemVolumeControl::Availability::available;
    }

    bool isVolumeSettable (const juce::String& device, int index) override { return mixerFor (device).isVolumeSettable (index); }
    float getVolume (const juce::String& device, int index) override { return mixerFor (device).getLevel (index); }
    bool setVolume (const juce::String& device, int index, float level) override { return mixerFor (device).setLevel (index, level); }
    bool isMuteSettable (const juce::String& device, int index) override { return mixerFor (device).isMuteSettable (index); }
    bool isMuted (const juce::String& device, int index) override { return mixerFor (device).isMuted (index); }

private:
    AlsaMixerControl& mixerFor (const juce::String& device)
    {
        if (mixer == nullptr || device != mixerDeviceName)
            reopen (device);
        return *mixer;
    }

    void reopen (const juce::String& device)
    {
        mixer.reset(); // one open mixer at a time
        mixer = std::make_unique<AlsaMixerControl> (mixerDeviceFor (device));
        mixerDeviceName = device;
    }

    std::unique_ptr<AlsaMixerControl> mixer;
    juce::String mixerDeviceName;
};
} // namespace

std::unique_ptr<SystemVolumeControl::Backend> SystemVolumeControl::createPlatformBackend()
{
    return std::make_unique<AlsaSystemVolumeBackend>();
}
