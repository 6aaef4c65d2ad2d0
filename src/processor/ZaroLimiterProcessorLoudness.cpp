#include "processor/ZaroLimiterProcessor.h"

#include "dsp/loudness/LoudnessPipeline.h"

// Where the loudness modules and the momentary meters meet the processor; the logic lives in
// dsp/loudness/LoudnessPipeline.

LoudnessPipeline::Meters ZAROLimiterAudioProcessor::loudnessMeters() noexcept
{
    return { inputLoudnessModule, outputLoudnessModule, inputMomentaryMeter, outputMomentaryMeter, loudnessDisplayValues };
}

void ZAROLimiterAudioProcessor::prepareLoudnessMeters (double sampleRate, int samplesPerBlock)
{
    // Both loudness modules prepared (their workers restart), then the momentary meters at
    // the rate, or 48 kHz when the rate is not usable.
    LoudnessPipeline::prepare (loudnessMeters(), sampleRate, samplesPerBlock);
}

void ZAROLimiterAudioProcessor::releaseLoudnessMeters() noexcept
{
    // Both loudness modules released (workers stop), then both momentary meters.
    LoudnessPipeline::release (loudnessMeters());
}

void ZAROLimiterAudioProcessor::resetLoudnessMeters()
{
    LoudnessPipeline::panelReset (loudnessMeters());
}

void ZAROLimiterAudioProcessor::measureInputLoudness (const juce::AudioBuffer<float>& input,
                                                     const MultibandParameterSnapshot& snapshot) noexcept
{
    LoudnessPipeline::measureInput (loudnessMeters(), input.getArrayOfReadPointers(), input.getNumChannels(),
                                    input.getNumSamples(), snapshot.loudnessMeterActive.load(),
                                    snapshot.inputLevelingActive.load());
}

void ZAROLimiterAudioProcessor::measureOutputLoudness (const juce::AudioBuffer<float>& output,
                                                      const MultibandParameterSnapshot& snapshot) noexcept
{
    LoudnessPipeline::measureOutputAndPublish (loudnessMeters(), output.getArrayOfReadPointers(), output.getNumChannels(),
                                               output.getNumSamples(), snapshot.loudnessMeterActive.load(),
                                               snapshot.inputLevelingActive.load());
}

void ZAROLimiterAudioProcessor::publishMomentaryDisplayValues (float inputMomentary, float outputMomentary) noexcept
{
    LoudnessPipeline::fillFromMomentary (loudnessDisplayValues, inputMomentary, outputMomentary);
}
