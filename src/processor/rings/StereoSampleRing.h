#pragma once

#include "processor/rings/SequencedRing.h"

/** Output left/right per frame for the vectorscope and the two polar displays; two or three
    read cursors depending on the display. */
class StereoSampleRing : public SequencedRing<RingPayloads::StereoPair, 8192, 3>
{
public:
    explicit StereoSampleRing (int numberOfReadCursors) : SequencedRing (numberOfReadCursors) {}
};
