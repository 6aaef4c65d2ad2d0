#pragma once

#include <juce_core/juce_core.h>

/** Tells when a snapshot of some state (its bytes) differs from what was last written and has
    stayed the same for a while, so a state file is written once an edit has settled rather
    than on every step of a drag. */
class SettledChange
{
public:
    explicit SettledChange (juce::int64 settleMillis) : settleTime (settleMillis) {}

    /** What the file now holds (read at start-up or just written). */
    void setWritten (const juce::MemoryBlock& snapshot);

    /** Notes the current snapshot at the given time; true when it should be written now. */
    bool shouldWrite (const juce::MemoryBlock& current, juce::int64 nowMillis);

private:
    const juce::int64 settleTime;
    juce::MemoryBlock written, seen;
    juce::int64 seenSince = 0;
    bool hasSeen = false;
};
