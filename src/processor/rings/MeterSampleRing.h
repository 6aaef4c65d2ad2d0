#pragma once

#include "processor/rings/SequencedRing.h"

/** Input and output pair per frame for the meters; cursors 6 and 7 belong to the visualization
    engine's metering threads. */
class MeterSampleRing : public SequencedRing<RingPayloads::MeterFrame, 65536, 8>
{
public:
    MeterSampleRing() : SequencedRing (8) {}
};
