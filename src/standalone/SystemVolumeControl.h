#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** The desktop's output volume and mute for the output device the standalone program plays
    through. Every call goes to one process-wide back end: the ALSA mixer in the program, a fake
    in tests. A back end that cannot reach a mixer reports the volume as not settable and never
    fails louder than that. Message thread. */
class SystemVolumeControl
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;

        /** Whether the device's output volume can be read and set. */
        virtual bool isVolumeSettable (const juce::String& deviceName) = 0;
        /** The output volume in 0..1; 0 when it cannot be read. */
        virtual float getVolume (const juce::String& deviceName) = 0;
        /** Sets the output volume, already clamped to 0..1; false when it could not be set. */
        virtual bool setVolume (const juce::String& deviceName, float level) = 0;
        virtual bool isMuted (const juce::String& deviceName) = 0;
        virtual bool setMuted (const juce::String& deviceName, bool shouldMute) = 0;
    };

    /** The name of the output device the calls act on: the standalone device manager's output
        device; empty means the default output. */
    static juce::String s_targetDeviceName;

    static bool isVolumeSettable();
    static float getVolume();
    /** Clamps to 0..1 (a NaN level is ignored) and sets the target device's output volume. */
    static bool setVolume (float level);
    static bool isMuted();
    static bool setMuted (bool shouldMute);

    /** Callbacks told, on the message thread, when a back end notices an outside change; returns an
        identifier for removeChangeCallback. */
    static int addChangeCallback (std::function<void()> callback);
    static void removeChangeCallback (int identifier);
    /** Called by back ends; posts itself to the message thread when needed. */
    static void notifyChanged();

    /** Installs a back end and returns the previous one; null restores the platform back end
        (built on first use). */
    static std::unique_ptr<Backend> exchangeBackend (std::unique_ptr<Backend> newBackend);

    /** The platform back end: the ALSA mixer of the default card. */
    static std::unique_ptr<Backend> createPlatformBackend();

private:
    static Backend& backend();
};
