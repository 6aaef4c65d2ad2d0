#pragma once

#include "processor/rings/SequencedRing.h"

namespace SharedVisualization
{
/** Output left/right per frame for the spectrum and spectrogram displays, one cursor per kind
    of reader. */
class SharedFFTBuffer : public SequencedRing<RingPayloads::StereoPair, 8192, 5>
{
public:
    enum Consumer : int
    {
        SpectrumWindow = 0,
        Background = 1,
        SpectrumPanel = 2,
        SpectrogramWindow = 3,
        SpectrogramPanel = 4
    };

    SharedFFTBuffer() : SequencedRing (5) {}
};
} // namespace SharedVisualization
