/*
 * Makes a one-shot call out of JUCE's repeating timer.
 */
#include "ui/foundation/DelayedCall.h"

DelayedCall::DelayedCall (int delay, std::function<void()> function) : delayMilliseconds (delay), callback (std::move (function)) {}

DelayedCall::~DelayedCall() { stopTimer(); }

void DelayedCall::request() { startTimer (delayMilliseconds); }

void DelayedCall::cancel() { stopTimer(); }

void DelayedCall::timerCallback()
{
    // Stopped before the callback runs, so a new request made inside it stays pending.
    stopTimer();
    if (callback)
        callback();
}
