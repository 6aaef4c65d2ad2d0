/*
 * Each differing snapshot restarts the clock: with a settleTime of 2000, one first seen at 500 is
 * due from 2500, unless it equals the written one.
 */
#include "standalone/SettledChange.h"

void SettledChange::setWritten (const juce::MemoryBlock& snapshot)
{
    written = snapshot;
    seen = snapshot;
    hasSeen = true;
}

bool SettledChange::shouldWrite (const juce::MemoryBlock& current, juce::int64 nowMillis)
{
    if (! hasSeen || current != seen)
    {
        seen = current;
        seenSince = nowMillis;
        hasSeen = true;
        return false;
    }

    return current != written && nowMillis - seenSince >= settleTime;
}
