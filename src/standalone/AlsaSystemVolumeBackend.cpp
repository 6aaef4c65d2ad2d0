#include "standalone/SystemVolumeControl.h"

#include <alsa/asoundlib.h>

#include <cmath>

namespace
{
// Without a card ALSA prints its configuration errors on every attempt; the back end reports
// "not settable" instead (the framework's own ALSA device type silences them the same way).
void silentErrorHandler (const char*, int, const char*, int, const char*, ...) {}

/** The playback control of the default card's mixer that the desktop's volume keys move.
    The mixer is opened for every call: the program asks twice a second at most, and a card
    that comes or goes in between is then simply found or missed. The device name is not
    mapped to a card; the default card is the one the desktop plays through. */
class MixerControl
{
public:
    MixerControl()
    {
        snd_lib_error_set_handler (&silentErrorHandler);

        if (snd_mixer_open (&mixer, 0) < 0)
        {
            mixer = nullptr;
            return;
        }

        if (snd_mixer_attach (mixer, "default") < 0 || snd_mixer_selem_register (mixer, nullptr, nullptr) < 0
            || snd_mixer_load (mixer) < 0)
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

    ~MixerControl()
    {
        if (mixer != nullptr)
            snd_mixer_close (mixer);
    }

    bool isUsable() const noexcept { return element != nullptr; }

    float getLevel() const
    {
        long value = 0;
        if (! isUsable() || snd_mixer_selem_get_playback_volume (element, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
            return 0.0f;
        return static_cast<float> (value - minimum) / static_cast<float> (maximum - minimum);
    }

    bool setLevel (float level) const
    {
        if (! isUsable())
            return false;
        const auto value = minimum + static_cast<long> (std::lround (level * static_cast<float> (maximum - minimum)));
        return snd_mixer_selem_set_playback_volume_all (element, value) == 0;
    }

    bool isMuted() const
    {
        int on = 1;
        if (! isUsable() || ! snd_mixer_selem_has_playback_switch (element)
            || snd_mixer_selem_get_playback_switch (element, SND_MIXER_SCHN_FRONT_LEFT, &on) < 0)
            return false;
        return on == 0;
    }

    bool setMuted (bool shouldMute) const
    {
        if (! isUsable() || ! snd_mixer_selem_has_playback_switch (element))
            return false;
        return snd_mixer_selem_set_playback_switch_all (element, shouldMute ? 0 : 1) == 0;
    }

private:
    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* element = nullptr;
    long minimum = 0, maximum = 0;

    JUCE_DECLARE_NON_COPYABLE (MixerControl)
};

class AlsaSystemVolumeBackend : public SystemVolumeControl::Backend
{
public:
    bool isVolumeSettable (const juce::String&) override { return MixerControl().isUsable(); }
    float getVolume (const juce::String&) override { return MixerControl().getLevel(); }
    bool setVolume (const juce::String&, float level) override { return MixerControl().setLevel (level); }
    bool isMuted (const juce::String&) override { return MixerControl().isMuted(); }
    bool setMuted (const juce::String&, bool shouldMute) override { return MixerControl().setMuted (shouldMute); }
};
} // namespace

std::unique_ptr<SystemVolumeControl::Backend> SystemVolumeControl::createPlatformBackend()
{
    return std::make_unique<AlsaSystemVolumeBackend>();
}
