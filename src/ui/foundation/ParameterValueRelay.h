#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <utility>

/** Carries a parameter's latest value from whichever thread changed it to the message thread.
    Hosts apply automation inside the audio callback (JUCE's VST3 wrapper does), so a
    parameter listener may run on the audio thread: there it only stores the value and wakes
    the message thread through the updater's own pre-made message, never building a callback
    or a message of its own. Changes that arrive before the message thread runs give one call
    with the latest value.

    Owned by the component that listens; it outlives nothing, so the call may use the owner. */
class ParameterValueRelay : private juce::AsyncUpdater
{
public:
    explicit ParameterValueRelay (std::function<void (float)> callOnMessageThread)
        : deliver (std::move (callOnMessageThread)) {}

    ~ParameterValueRelay() override { cancelPendingUpdate(); }

    /** Any thread. */
    void post (float value) noexcept
    {
        latest.store (value);
        triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override
    {
        if (deliver)
            deliver (latest.load());
    }

    std::atomic<float> latest { 0.0f };
    std::function<void (float)> deliver;

    JUCE_DECLARE_NON_COPYABLE (ParameterValueRelay)
};
