/*
 * Forwards volume and mute calls to one back end, built on first use, passing s_targetDeviceName
 * each time and keeping levels within 0..1 in both directions. Change notices move to the message
 * thread and then run the registered callbacks in identifier order. The back end slot and the
 * callback map are shared statics without a lock, so callers have to stay on the message thread.
 */
#include "standalone/SystemVolumeControl.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <map>

juce::String SystemVolumeControl::s_targetDeviceName;

namespace
{
std::unique_ptr<SystemVolumeControl::Backend>& installedBackend()
{
    static std::unique_ptr<SystemVolumeControl::Backend> instance;
    return instance;
}

struct ChangeCallbacks
{
    std::map<int, std::function<void()>> callbacks;
    int nextIdentifier = 1;
};

ChangeCallbacks& changeCallbacks()
{
    static ChangeCallbacks instance;
    return instance;
}
} // namespace

SystemVolumeControl::Backend& SystemVolumeControl::backend()
{
    auto& installed = installedBackend();
    if (installed == nullptr)
        installed = createPlatformBackend();
    return *installed;
}

std::unique_ptr<SystemVolumeControl::Backend> SystemVolumeControl::exchangeBackend (std::unique_ptr<Backend> newBackend)
{
    return std::exchange (installedBackend(), std::move (newBackend));
}

bool SystemVolumeControl::isVolumeSettable() { return backend().isVolumeSettable (s_targetDeviceName); }

float SystemVolumeControl::getVolume()
{
    const auto level = backend().getVolume (s_targetDeviceName);
    // A NaN or infinite reading becomes 0; a finite 1.3 becomes 1.
    return std::isfinite (level) ? juce::jlimit (0.0f, 1.0f, level) : 0.0f;
}

bool SystemVolumeControl::setVolume (float level)
{
    // NaN fails both comparisons in jlimit and would reach the back end unchanged. Infinity needs
    // no such check, as it clamps to 0 or 1.
    if (std::isnan (level))
        return false;
    return backend().setVolume (s_targetDeviceName, juce::jlimit (0.0f, 1.0f, level));
}

bool SystemVolumeControl::isMuted() { return backend().isMuted (s_targetDeviceName); }

bool SystemVolumeControl::setMuted (bool shouldMute) { return backend().setMuted (s_targetDeviceName, shouldMute); }

int SystemVolumeControl::addChangeCallback (std::function<void()> callback)
{
    auto& all = changeCallbacks();
    // Identifiers count up and are not handed out again, so a stale one cannot remove a later
    // callback.
    const auto identifier = all.nextIdentifier++;
    all.callbacks[identifier] = std::move (callback);
    return identifier;
}

void SystemVolumeControl::removeChangeCallback (int identifier) { changeCallbacks().callbacks.erase (identifier); }

void SystemVolumeControl::notifyChanged()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([] { notifyChanged(); });
        return;
    }

    // A callback may remove itself or others: call a copy of the identifiers still present.
    std::vector<int> identifiers;
    for (const auto& entry : changeCallbacks().callbacks)
        identifiers.push_back (entry.first);

    for (const auto identifier : identifiers)
    {
        // Looked up afresh because an earlier callback may have erased this one: if 1 removes 2,
        // then 2 is skipped and 3 still runs. Callbacks added during the loop wait for the next
        // notice.
        const auto found = changeCallbacks().callbacks.find (identifier);
        if (found != changeCallbacks().callbacks.end() && found->second)
        {
            // The copy keeps the function object alive if the callback erases its own map entry
            // while running.
            auto callback = found->second;
            callback();
        }
    }
}
