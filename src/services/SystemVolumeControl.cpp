/*
 * Reads and sets the output device's volume through one replaceable back end, held in a
 * function-local static and built on first use. Volume calls first settle which element to
 * address, the master if settable and otherwise the left channel, then pass on the device name and
 * that element. With no settable element the volume reads as 0 and a write does nothing.
 */
#include "services/SystemVolumeControl.h"

#include <cmath>

juce::String SystemVolumeControl::s_targetDeviceName;

namespace
{
std::unique_ptr<SystemVolumeControl::Backend>& installedSystemVolumeBackend()
{
    static std::unique_ptr<SystemVolumeControl::Backend> instance;
    return instance;
}

/** The element a volume query goes to, or -1 when none is settable. */
int settableVolumeElement (SystemVolumeControl::Backend& backend, const juce::String& device)
{
    if (backend.isVolumeSettable (device, 0))
        return 0;
    if (backend.isVolumeSettable (device, 1))
        return 1;
    return -1;
}
} // namespace

SystemVolumeControl::Backend& SystemVolumeControl::backend()
{
    auto& installed = installedSystemVolumeBackend();
    if (installed == nullptr)
        installed = createPlatformBackend();
    return *installed;
}

std::unique_ptr<SystemVolumeControl::Backend> SystemVolumeControl::exchangeBackend (std::unique_ptr<Backend> newBackend)
{
    // The result is null when no back end has been built or installed yet.
    return std::exchange (installedSystemVolumeBackend(), std::move (newBackend));
}

void SystemVolumeControl::refresh() { backend().refresh (s_targetDeviceName); }

SystemVolumeControl::Availability SystemVolumeControl::getAvailability() { return backend().availability (s_targetDeviceName); }

bool SystemVolumeControl::isVolumeSettable() { return settableVolumeElement (backend(), s_targetDeviceName) >= 0; }

float SystemVolumeControl::getVolume()
{
    const auto device = s_targetDeviceName;
    const auto element = settableVolumeElement (backend(), device);
    if (element < 0)
        return 0.0f;
    const auto level = backend().getVolume (device, element);
    // A NaN or infinite reading becomes 0; a finite one such as 1.2 is capped at 1.0.
    return std::isfinite (level) ? juce::jlimit (0.0f, 1.0f, level) : 0.0f;
}

void SystemVolumeControl::setVolume (float level)
{
    // Clamping would let NaN through, as its comparisons are false. Infinities pass here and end
    // at 0 or 1.
    if (std::isnan (level))
        return;

    const auto device = s_targetDeviceName;
    const auto clamped = juce::jlimit (0.0f, 1.0f, level);
    const auto element = settableVolumeElement (backend(), device);

    if (element == 0)
    {
        backend().setVolume (device, 0, clamped);
    }
    else if (element == 1)
    {
        // The two channel volumes of a stereo device move together.
        backend().setVolume (device, 1, clamped);
        backend().setVolume (device, 2, clamped);
    }
}

bool SystemVolumeControl::isMuted()
{
    const auto device = s_targetDeviceName;
    auto& mixer = backend();
    // Mute picks its element by its own check, so it can use element 1 while the volume uses
    // element 0.
    const auto element = mixer.isMuteSettable (device, 0) ? 0 : (mixer.isMuteSettable (device, 1) ? 1 : -1);
    return element >= 0 && mixer.isMuted (device, element);
}
