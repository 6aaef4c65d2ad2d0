#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The desktop's output volume and mute of the output device the standalone program plays
    through. Element 0 is the device's joined (master) volume, elements 1 and 2 its front left
    and right channel volumes. Every call goes to one process-wide back end: the ALSA mixer in the
    program, a fake in tests. A failed query counts as "not settable" or 0 and is never reported
    louder than that. Message thread. */
class SystemVolumeControl
{
public:
    /** Whether the volume can be set, and if not, why. */
    enum class Availability
    {
        available,
        noSoundCard,    ///< no card answers for the device
        noVolumeControl ///< the card has no playback volume control
    };

    class Backend
    {
    public:
        virtual ~Backend() = default;

        /** Once per poll: take in changes made on the desktop, and open the device's mixer again
            when the device changed or the last attempt failed. Queries in between may answer
            from what the back end already holds. */
        virtual void refresh (const juce::String& deviceName) { juce::ignoreUnused (deviceName); }
        virtual Availability availability (const juce::String& deviceName)
        {
            return isVolumeSettable (deviceName, 0) || isVolumeSettable (deviceName, 1) ? Availability::available
                                                                                        : Availability::noVolumeControl;
        }

        virtual bool isVolumeSettable (const juce::String& deviceName, int element) = 0;
        /** The element's volume in 0..1; 0 when it cannot be read. */
        virtual float getVolume (const juce::String& deviceName, int element) = 0;
        /** Writes the element's volume, already clamped to 0..1; false when it could not be set. */
        virtual bool setVolume (const juce::String& deviceName, int element, float level) = 0;
        virtual bool isMuteSettable (const juce::String& deviceName, int element) = 0;
        virtual bool isMuted (const juce::String& deviceName, int element) = 0;
    };

    /** The name of the output device the calls act on: the standalone device manager's output
        device. Empty, or a name no card matches, means the default output. */
    static juce::String s_targetDeviceName;

    /** The poll's first call: see Backend::refresh. */
    static void refresh();
    static Availability getAvailability();

    /** Settable on element 0, else on element 1. */
    static bool isVolumeSettable();
    /** The volume of element 0 when settable there, else of element 1 when settable there, else 0. */
    static float getVolume();
    /** Clamps to 0..1 (NaN is ignored) and writes element 0, or else elements 1 and 2. */
    static void setVolume (float level);
    /** The mute of element 0 when its mute is settable, else of element 1; false otherwise. */
    static bool isMuted();

    /** Installs a back end and returns the previous one; null restores the platform back end
        (built on first use). */
    static std::unique_ptr<Backend> exchangeBackend (std::unique_ptr<Backend> newBackend);

    /** The platform back end: the ALSA mixer of the device's card, else of "default". */
    static std::unique_ptr<Backend> createPlatformBackend();

private:
    static Backend& backend();
};
