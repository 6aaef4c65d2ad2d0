#include "ui/foundation/FrameClock.h"

FrameClock::~FrameClock()
{
    stopTimer();
}

void FrameClock::setTicking (Subscription& subscription, bool shouldTick)
{
    if (shouldTick)
        ticking.addIfNotAlreadyThere (&subscription);
    else
        ticking.removeAllInstancesOf (&subscription);

    if (ticking.isEmpty())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (frameIntervalMs);
}

void FrameClock::deliverFrame()
{
    // A frame may hide views or delete them (and their subscriptions): walk a copy and skip
    // whatever left the list meanwhile.
    const auto snapshot = ticking;
    for (auto* subscription : snapshot)
        if (ticking.contains (subscription) && subscription->onFrame != nullptr)
            subscription->onFrame();
}

//==============================================================================
FrameClock::Subscription::Subscription (juce::Component& view, std::function<void()> callback, bool startEnabled)
    : onFrame (std::move (callback)), enabled (startEnabled), watcher (view, [this] { refresh(); })
{
    refresh();
}

FrameClock::Subscription::~Subscription()
{
    clock->setTicking (*this, false);
}

void FrameClock::Subscription::setEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    refresh();
}

void FrameClock::Subscription::refresh()
{
    const auto now = enabled && watcher.isOnScreen();
    if (now == ticking)
        return;

    ticking = now;
    clock->setTicking (*this, now);
}
