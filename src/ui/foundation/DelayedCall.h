#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs a function once, a fixed time after the last request: each request restarts the wait.
    Its owner holds it as a member, so a pending call ends with the owner. (A
    juce::Timer::callAfterDelay outlives its caller and, in a tool without a message loop that
    creates and deletes an editor, never fires and is never freed.) Message thread. */
class DelayedCall : private juce::Timer
{
public:
    DelayedCall (int delayMilliseconds, std::function<void()> callback);
    ~DelayedCall() override;

    /** Starts the wait, or starts it again when a call is already pending. */
    void request();
    /** Drops a pending call. */
    void cancel();
    bool isPending() const { return isTimerRunning(); }

private:
    void timerCallback() override;

    const int delayMilliseconds;
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayedCall)
};
