#pragma once

#include "standalone/SystemVolumeControl.h"

#include <memory>
#include <vector>

namespace mendora::test
{
/** A desktop mixer in memory. While a ScopedFakeSystemVolume lives every SystemVolumeControl call
    lands here, and the test reads or changes the "desktop" side through state(). */
struct FakeSystemVolumeState
{
    bool settable = true;
    float level = 0.5f;
    bool muted = false;
    std::vector<juce::String> devicesAsked;
    std::vector<float> levelsSet;
};

class FakeSystemVolumeBackend : public SystemVolumeControl::Backend
{
public:
    explicit FakeSystemVolumeBackend (std::shared_ptr<FakeSystemVolumeState> s) : state (std::move (s)) {}

    bool isVolumeSettable (const juce::String& device) override { return note (device), state->settable; }
    float getVolume (const juce::String& device) override { return note (device), state->level; }
    bool setVolume (const juce::String& device, float level) override
    {
        note (device);
        if (! state->settable)
            return false;
        state->levelsSet.push_back (level);
        state->level = level;
        return true;
    }
    bool isMuted (const juce::String& device) override { return note (device), state->muted; }
    bool setMuted (const juce::String& device, bool shouldMute) override
    {
        note (device);
        state->muted = shouldMute;
        return true;
    }

private:
    void note (const juce::String& device) { state->devicesAsked.push_back (device); }
    std::shared_ptr<FakeSystemVolumeState> state;
};

class ScopedFakeSystemVolume
{
public:
    ScopedFakeSystemVolume()
        : previous (SystemVolumeControl::exchangeBackend (std::make_unique<FakeSystemVolumeBackend> (fake))),
          previousTarget (SystemVolumeControl::s_targetDeviceName)
    {
    }

    ~ScopedFakeSystemVolume()
    {
        SystemVolumeControl::exchangeBackend (std::move (previous));
        SystemVolumeControl::s_targetDeviceName = previousTarget;
    }

    FakeSystemVolumeState& state() { return *fake; }

    /** The desktop changed the volume by itself. */
    void changeFromDesktop (float level, bool muted)
    {
        fake->level = level;
        fake->muted = muted;
        SystemVolumeControl::notifyChanged();
    }

private:
    std::shared_ptr<FakeSystemVolumeState> fake = std::make_shared<FakeSystemVolumeState>();
    std::unique_ptr<SystemVolumeControl::Backend> previous;
    juce::String previousTarget;
};
} // namespace mendora::test
