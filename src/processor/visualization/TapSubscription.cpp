#include "processor/visualization/TapSubscription.h"

namespace ZAROVisualization
{
void TapSubscription::setTap (StereoRingTap* newTap)
{
    if (newTap == tap)
        return;

    const auto wasRunning = running;
    setRunning (false);
    tap = newTap;
    setRunning (wasRunning);
}

void TapSubscription::setRunning (bool shouldRun)
{
    shouldRun = shouldRun && tap != nullptr;
    if (shouldRun == running)
        return;

    running = shouldRun;
    if (running)
    {
        // Not yet subscribed, so this call cannot meet a delivery: what the subscriber holds
        // is from before this start.
        subscriber.recordsLost();
        tap->subscribe (subscriber);
    }
    else
    {
        tap->unsubscribe (subscriber);
    }
}
} // namespace ZAROVisualization
