#include "processor/ZaroLimiterProcessor.h"

// Where the correction engine (PostDSPEQProcessor) meets the processor. Until it is wired in,
// the stage passes audio through and adds no latency.

void ZAROLimiterAudioProcessor::prepareCorrectionEngine (double, int)
{
    // Engine prepare: rate and block size, both channel convolvers, the cascade run state,
    // its parameter snapshot and, with a curve loaded, a design request for the next block.
}

void ZAROLimiterAudioProcessor::releaseCorrectionEngine() noexcept
{
    // Both channel convolvers reset; the cascade run state released under the cascade mutex.
    // The designed filter, the curve and the latency stay.
}

void ZAROLimiterAudioProcessor::runCorrectionStage (juce::AudioBuffer<float>&) noexcept
{
    // The correction step on the audio thread: design requests, filter adoption, FIR or
    // cascade, gain and wet/dry.
}

int ZAROLimiterAudioProcessor::getCorrectionLatencySamples() const noexcept
{
    // The engine's latency (at least 0) when it is enabled, has a curve and is ready.
    return 0;
}
