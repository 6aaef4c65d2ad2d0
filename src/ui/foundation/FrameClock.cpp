#include "ui/foundation/FrameClock.h"

FrameClock::~FrameClock()
{
    attachToBlankOf (nullptr);
}

void FrameClock::setTicking (Subscription& subscription, bool shouldTick)
{
    if (shouldTick)
        ticking.addIfNotAlreadyThere (&subscription);
    else
        ticking.removeAllInstancesOf (&subscription);

    // The blank comes from any ticking view's window: one that stops ticking (hidden,
    // minimised, gone) hands it on to another.
    if (ticking.isEmpty())
        attachToBlankOf (nullptr);
    else if (blankSource == nullptr || ! ticking.contains (blankSource))
        attachToBlankOf (ticking.getFirst());
}

void FrameClock::attachToBlankOf (Subscription* source)
{
    if (blankSource == nullptr)
        nextFrameMs = 0.0; // a fresh start: the first blank delivers at once
    blankSource = source;

    // Peers are compared by their ids, which are never reused: a new window may sit at the
    // address of one that went away, taking its listeners with it.
    auto* peer = source != nullptr ? source->watcher.getWatched().getPeer() : nullptr;
    const auto peerId = peer != nullptr ? peer->getUniqueID() : 0u;
    if (peerId == blankPeerId)
        return;

    if (juce::ComponentPeer::isValidPeer (blankPeer) && blankPeer->getUniqueID() == blankPeerId)
        blankPeer->removeVBlankListener (this);
    blankPeer = peer;
    blankPeerId = peerId;
    if (blankPeer != nullptr)
        blankPeer->addVBlankListener (this);
}

void FrameClock::followPeerOf (Subscription& subscription)
{
    // The view that gives the blank moved to another window while it stayed on screen.
    if (&subscription == blankSource)
        attachToBlankOf (blankSource);
}

bool FrameClock::takeFrameDueAt (double nowMs) noexcept
{
    // A blank up to this early still counts: a 60 Hz display's blanks come every 16.7 ms.
    constexpr double earlyToleranceMs = 2.0;
    if (nowMs + earlyToleranceMs < nextFrameMs)
        return false;

    const auto lateMs = nowMs - nextFrameMs;
    nextFrameMs = lateMs > frameIntervalMs ? nowMs + frameIntervalMs : nextFrameMs + frameIntervalMs;
    return true;
}

void FrameClock::onVBlank()
{
    if (takeFrameDueAt (juce::Time::getMillisecondCounterHiRes()))
        deliverFrame();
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
    watcher.onPeerChanged = [this] { clock->followPeerOf (*this); };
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
