#include "processor/visualization/StereoRingTap.h"

#include <algorithm>

namespace ZAROVisualization
{
StereoRingTap::~StereoRingTap()
{
    thread.removeClient (*this);
}

void StereoRingTap::subscribe (StereoRingSubscriber& subscriber)
{
    bool first = false;
    {
        const juce::ScopedLock sl (subscriberLock);
        if (std::find (subscribers.begin(), subscribers.end(), &subscriber) != subscribers.end())
            return;

        // Records that waited while nobody listened are stale: the first listener starts now.
        first = subscribers.empty();
        if (first)
        {
            source->setReading (true);
            source->restart();
        }
        subscribers.push_back (&subscriber);
    }

    // Outside the subscriber lock: the thread takes its own lock first and then ours.
    if (first)
        thread.addClient (*this);
}

void StereoRingTap::unsubscribe (StereoRingSubscriber& subscriber)
{
    bool last = false;
    {
        const juce::ScopedLock sl (subscriberLock);
        const auto found = std::find (subscribers.begin(), subscribers.end(), &subscriber);
        if (found == subscribers.end())
            return;

        subscribers.erase (found);
        last = subscribers.empty();
        if (last)
            source->setReading (false);
    }

    if (last)
        thread.removeClient (*this);
}

bool StereoRingTap::isSubscribed (const StereoRingSubscriber& subscriber) const
{
    const juce::ScopedLock sl (subscriberLock);
    return std::find (subscribers.begin(), subscribers.end(), &subscriber) != subscribers.end();
}

int StereoRingTap::getNumSubscribers() const
{
    const juce::ScopedLock sl (subscriberLock);
    return (int) subscribers.size();
}

void StereoRingTap::runAnalysis()
{
    const juce::ScopedLock sl (subscriberLock);
    if (subscribers.empty())
        return;

    // A whole ring at most per turn, so a writer running far ahead cannot keep the turn going.
    constexpr int maxBlocksPerTurn = 8192 / blockSize + 1;

    for (int b = 0; b < maxBlocksPerTurn; ++b)
    {
        bool lost = false;
        const int count = source->take (block.data(), blockSize, lost);

        if (lost)
        {
            losses.fetch_add (1);
            for (auto* subscriber : subscribers)
                subscriber->recordsLost();
        }

        if (count > 0)
            for (auto* subscriber : subscribers)
                subscriber->takeRecords (block.data(), count);

        if (count < blockSize && ! lost)
            break;
        if (count == 0)
            break;
    }
}
} // namespace ZAROVisualization
