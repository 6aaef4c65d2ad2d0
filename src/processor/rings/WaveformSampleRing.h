#pragma once

#include "processor/rings/SequencedRing.h"

/** Meter frames stamped with the running sample count, for the waveform history; cursors 3 and
    4 belong to the visualization engine. */
class WaveformSampleRing : public SequencedRing<RingPayloads::WaveformFrame, 262144, 5>
{
public:
    WaveformSampleRing() : SequencedRing (5) {}
};
