#include "processor/ZaroLimiterProcessor.h"

// Where the loudness modules and the momentary meters meet the processor. Until they are
// wired in, nothing is measured and the display values keep what they hold.

namespace
{
// Left and right of a loudness feed: channel 0 serves both sides of a one-channel buffer; a
// buffer without channels feeds nothing (both null).
struct LoudnessChannels
{
    explicit LoudnessChannels (const juce::AudioBuffer<float>& buffer)
    {
        if (buffer.getNumChannels() >= 1)
        {
            left = buffer.getReadPointer (0);
            right = buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : left;
        }
    }

    const float* left = nullptr;
    const float* right = nullptr;
};
} // namespace

void ZAROLimiterAudioProcessor::prepareLoudnessMeters (double, int)
{
    // Both loudness modules prepared (their workers restart), then the momentary meters at
    // the rate, or 48 kHz when the rate is not usable.
}

void ZAROLimiterAudioProcessor::releaseLoudnessMeters() noexcept
{
    // Both loudness modules released (workers stop), then both momentary meters.
}

void ZAROLimiterAudioProcessor::measureInputLoudness (const juce::AudioBuffer<float>& input,
                                                     const MultibandParameterSnapshot& snapshot) noexcept
{
    const LoudnessChannels channels (input);

    if (channels.left == nullptr)
        return;

    if (snapshot.loudnessMeterActive.load())
    {
        // inputLoudnessModule.pushSamples (channels.left, channels.right, input.getNumSamples());
    }
    else if (snapshot.inputLevelingActive.load())
    {
        // inputMomentaryMeter.processSamples (channels.left, channels.right, input.getNumSamples());
    }
}

void ZAROLimiterAudioProcessor::measureOutputLoudness (const juce::AudioBuffer<float>& output,
                                                      const MultibandParameterSnapshot& snapshot) noexcept
{
    const LoudnessChannels channels (output);
    juce::ignoreUnused (channels);

    if (snapshot.loudnessMeterActive.load())
    {
        // outputLoudnessModule.pushSamples when the buffer has channels, then all twelve
        // display values from the two modules' published results.
    }
    else if (snapshot.inputLevelingActive.load())
    {
        // outputMomentaryMeter.processSamples when the buffer has channels (else its last
        // value), then publishMomentaryDisplayValues with both momentary values.
    }
}

void ZAROLimiterAudioProcessor::publishMomentaryDisplayValues (float inputMomentary, float outputMomentary) noexcept
{
    const float values[12] = { inputMomentary, -100.0f, -100.0f, 0.0f, -100.0f, -100.0f,
                               outputMomentary, -100.0f, -100.0f, 0.0f, -100.0f, -100.0f };

    for (size_t i = 0; i < 12; ++i)
        loudnessDisplayValues[i].store (values[i], std::memory_order_relaxed);
}
