#pragma once

#include "processor/visualization/StereoRingTap.h"

namespace ZAROVisualization
{
/** A view's switchable link to a ring tap: the view says which tap it reads and whether its
    analysis should run now (typically: switched on and showing), and the link subscribes or
    unsubscribes accordingly. Every start tells the subscriber, through recordsLost, that
    what comes next does not continue what it saw before. Message thread only. */
class TapSubscription
{
public:
    explicit TapSubscription (StereoRingSubscriber& subscriberToLink) noexcept : subscriber (subscriberToLink) {}
    ~TapSubscription() { setRunning (false); }

    /** The tap to read (null: none); a different tap while running moves the subscription. */
    void setTap (StereoRingTap* newTap);
    StereoRingTap* getTap() const noexcept { return tap; }

    /** Subscribes while true and there is a tap; returns once a stop has taken effect. */
    void setRunning (bool shouldRun);
    bool isRunning() const noexcept { return running; }

private:
    StereoRingSubscriber& subscriber;
    StereoRingTap* tap = nullptr;
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE (TapSubscription)
};
} // namespace ZAROVisualization
