#pragma once

#include "services/SystemVolumeControl.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace mendora::test
{
/** A desktop mixer in memory. While a ScopedFakeSystemVolume lives every SystemVolumeControl call
    lands here, and the test reads or changes the "desktop" side through state(). Element 0 is the
    joined volume, elements 1 and 2 the left and right channels. */
struct FakeSystemVolumeState
{
    /** Settable volume elements: {0} for a joined control, {1, 2} for channel volumes only. */
    std::vector<int> volumeElements { 0 };
    std::vector<int> muteElements { 0 };
    float levels[3] { 0.5f, 0.5f, 0.5f };
    bool muted = false;
    /** No card answers: nothing is settable and the reason says so. */
    bool noCard = false;
    int refreshes = 0;
    std::vector<juce::String> devicesAsked;
    /** Every write: element and level. */
    std::vector<std::pair<int, float>> writes;

    void setLevel (float level) { levels[0] = levels[1] = levels[2] = level; }
    void setSettable (bool settable) { volumeElements = settable ? std::vector<int> { 0 } : std::vector<int> {}; }
};

class FakeSystemVolumeBackend : public SystemVolumeControl::Backend
{
public:
    explicit FakeSystemVolumeBackend (std::shared_ptr<FakeSystemVolumeState> s) : state (std::move (s)) {}

    void refresh (const juce::String& device) override
    {
        note (device);
        ++state->refreshes;
    }
    SystemVolumeControl::Availability availability (const juce::String& device) override
    {
        if (state->noCard)
            return SystemVolumeControl::Availability::noSoundCard;
        return Backend::availability (device);
    }

    bool isVolumeSettable (const juce::String& device, int element) override
    {
        note (device);
        return ! state->noCard && has (state->volumeElements, element);
    }
    float getVolume (const juce::String& device, int element) override
    {
        note (device);
        return element >= 0 && element < 3 ? state->levels[element] : 0.0f;
    }
    bool setVolume (const juce::String& device, int element, float level) override
    {
        note (device);
        if (! has (state->volumeElements, element))
            return false;
        state->writes.emplace_back (element, level);
        state->levels[element] = level;
        return true;
    }
    bool isMuteSettable (const juce::String& device, int element) override
    {
        note (device);
        return has (state->muteElements, element);
    }
    bool isMuted (const juce::String& device, int element) override
    {
        note (device);
        return has (state->muteElements, element) && state->muted;
    }

private:
    static bool has (const std::vector<int>& elements, int element)
    {
        return std::find (elements.begin(), elements.end(), element) != elements.end();
    }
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

private:
    std::shared_ptr<FakeSystemVolumeState> fake = std::make_shared<FakeSystemVolumeState>();
    std::unique_ptr<SystemVolumeControl::Backend> previous;
    juce::String previousTarget;
};
} // namespace mendora::test
