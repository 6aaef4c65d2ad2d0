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

    /** Any thread. On the message thread the call is made at once, and a post still pending
        from another thread, which is older, is dropped; elsewhere the value is posted. */
    void deliverNowOrPost (float value)
    {
        if (! isMessageThread())
        {
            post (value);
            return;
        }

        latest.store (value);
        cancelPendingUpdate();
        // Read back rather than passing value on: a post from another thread that landed
        // between the store and the cancel is newer and must not be lost.
        handleAsyncUpdate();
    }

private:
    static bool isMessageThread() noexcept
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        return messageManager != nullptr && messageManager->isThisTheMessageThread();
    }

    void handleAsyncUpdate() override
    {
        if (deliver)
            deliver (latest.load());
    }

    std::atomic<float> latest { 0.0f };
    std::function<void (float)> deliver;

    JUCE_DECLARE_NON_COPYABLE (ParameterValueRelay)
};
