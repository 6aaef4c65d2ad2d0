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

/** The playback control of a card's mixer that the desktop's volume keys move ("Master",
    "PCM", "Speaker" or "Headphone", the first that has a playback volume). Opened for every
    call: the program asks twice a second at most, and a card that comes or goes in between is
    simply found or missed. Element 0 is the joined volume of a control whose channels move
    together; elements 1 and 2 are the front left and right channels of one that has them apart. */
class AlsaMixerControl
{
public:
    explicit AlsaMixerControl (const juce::String& deviceName)
    {
        snd_lib_error_set_handler (&silentAlsaMixerErrorHandler);

        if (snd_mixer_open (&mixer, 0) < 0)
        {
            mixer = nullptr;
            return;
        }

        if (snd_mixer_attach (mixer, mixerDeviceFor (deviceName).toRawUTF8()) < 0
            || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0 || snd_mixer_load (mixer) < 0)
            return;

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

    bool isVolumeSettable (int index) const
    {
        if (element == nullptr)
            return false;
        if (index == 0)
            return isJoined (true);
        return ! isJoined (true) && snd_mixer_selem_has_playback_channel (element, channelOf (index)) != 0;
    }

    float getLevel (int index) const
    {
        long value = 0;
        if (! isVolumeSettable (index) || snd_mixer_selem_get_playback_volume (element, channelOf (index), &value) < 0)
            return 0.0f;
        return static_cast<float> (value - minimum) / static_cast<float> (maximum - minimum);
    }

    bool setLevel (int index, float level) const
    {
        if (! isVolumeSettable (index))
            return false;
        const auto value = minimum + static_cast<long> (std::lround (level * static_cast<float> (maximum - minimum)));
        if (index == 0)
            return snd_mixer_selem_set_playback_volume_all (element, value) == 0;
        return snd_mixer_selem_set_playback_volume (element, channelOf (index), value) == 0;
    }

    bool isMuteSettable (int index) const
    {
        if (element == nullptr || ! snd_mixer_selem_has_playback_switch (element))
            return false;
        if (index == 0)
            return isJoined (false);
        return ! isJoined (false) && snd_mixer_selem_has_playback_channel (element, channelOf (index)) != 0;
    }

    bool isMuted (int index) const
    {
        int on = 1;
        if (! isMuteSettable (index) || snd_mixer_selem_get_playback_switch (element, channelOf (index), &on) < 0)
            return false;
        return on == 0;
    }

private:
    static snd_mixer_selem_channel_id_t channelOf (int index)
    {
        return index == 2 ? SND_MIXER_SCHN_FRONT_RIGHT : SND_MIXER_SCHN_FRONT_LEFT;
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

    JUCE_DECLARE_NON_COPYABLE (AlsaMixerControl)
};

class AlsaSystemVolumeBackend : public SystemVolumeControl::Backend
{
public:
    bool isVolumeSettable (const juce::String& device, int index) override { return AlsaMixerControl (device).isVolumeSettable (index); }
    float getVolume (const juce::String& device, int index) override { return AlsaMixerControl (device).getLevel (index); }
    bool setVolume (const juce::String& device, int index, float level) override { return AlsaMixerControl (device).setLevel (index, level); }
    bool isMuteSettable (const juce::String& device, int index) override { return AlsaMixerControl (device).isMuteSettable (index); }
    bool isMuted (const juce::String& device, int index) override { return AlsaMixerControl (device).isMuted (index); }
};
} // namespace

std::unique_ptr<SystemVolumeControl::Backend> SystemVolumeControl::createPlatformBackend()
{
    return std::make_unique<AlsaSystemVolumeBackend>();
}
