#pragma once

#include "processor/visualization/StereoRingTap.h"

/** What the hosts of an analyser container (graph tiles, the correction panel's strip and the
    pop-out windows) call on it: the on/off switch of its analysis and the feed of the records
    they drain from its ring. Containers that the hosts switch or feed derive from it besides
    their component bases; the meter block and the loudness panel, which read their values on
    their own timers, do not. Message thread only. */
class AnalyserFeedTarget
{
public:
    virtual ~AnalyserFeedTarget() = default;

    /** Switches the analysis on or off; a change clears what the display held, the same state
        again changes nothing. */
    virtual void setActive (bool shouldBeActive) = 0;
    virtual bool isActive() const = 0;

    /** For containers whose analysis runs on the processor's analysis thread: the tap of the
        ring cursor the host reads for them. They subscribe to it while active and showing,
        so the hosts' ticks only keep them switched on. */
    virtual void analyseFrom (ZAROVisualization::StereoRingTap& tap) { (void) tap; }

    /** One record drained from the container's ring, left first, in ring order. */
    virtual void pushSample (float left, float right) { (void) left; (void) right; }

    /** The processor's current sample rate, given on each feed tick while it is above 0. */
    virtual void setSampleRate (double sampleRate) { (void) sampleRate; }
};
