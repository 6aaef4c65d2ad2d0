#pragma once

#include "processor/rings/SharedFFTBuffer.h"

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

    /** One record drained from the container's ring, left first, in ring order. */
    virtual void pushSample (float left, float right) { (void) left; (void) right; }

    /** The processor's current sample rate, given on each feed tick while it is above 0. */
    virtual void setSampleRate (double sampleRate) { (void) sampleRate; }

    /** For containers that read the spectrum buffer themselves (the spectrogram): takes every
        record available to the consumer and returns how many it took. */
    virtual int processAvailableSamples (SharedVisualization::SharedFFTBuffer& buffer,
                                         SharedVisualization::SharedFFTBuffer::Consumer consumer)
    {
        (void) buffer;
        (void) consumer;
        return 0;
    }
};
