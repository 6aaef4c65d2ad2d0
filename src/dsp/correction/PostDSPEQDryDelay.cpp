/*
 * Mixes a filtered block with the unfiltered one, which a ring buffer per channel holds back by
 * the filter's delay. Until prepare() has run, mask is 0 and mix() uses the input undelayed. After
 * that, each mix() stores the incoming block at writePosition, which all channels share, reads the
 * dry side `delay` samples behind it and writes the blend over the input.
 */
#include "dsp/correction/PostDSPEQDryDelay.h"

#include "dsp/CircularSpans.h"

void PostDSPEQDryDelay::prepare (int numChannels)
{
    // The longest delay plus the current sample makes 32833, rounded up to 65536, so mask is 65535
    // and `& mask` wraps positions, negative ones included.
    const auto length = juce::nextPowerOfTwo (maxDelaySamples + 1);
    ring.setSize (juce::jmax (1, numChannels), length, false, true, true);
    mask = length - 1;
    clear();
}

void PostDSPEQDryDelay::clear() noexcept
{
    ring.clear();
    writePosition = 0;
}

void PostDSPEQDryDelay::mix (juce::AudioBuffer<float>& working, const juce::AudioBuffer<float>& wet, int delaySamples, float m) noexcept
{
    const auto numSamples = working.getNumSamples();
    const auto channels = juce::jmin (working.getNumChannels(), wet.getNumChannels());
    const auto delay = mask > 0 ? juce::jlimit (0, maxDelaySamples, delaySamples) : 0;
    const bool allDry = m <= 0.0001f;
    const bool allWet = m >= 0.9999f;

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* out = working.getWritePointer (channel);
        const auto* w = wet.getReadPointer (channel);

        if (channel >= ring.getNumChannels() || mask == 0)
        {
            if (allWet)
                juce::FloatVectorOperations::copy (out, w, numSamples);
            else if (! allDry)
                for (int i = 0; i < numSamples; ++i)
                    out[i] = (w[i] - out[i]) * m + out[i];
            continue;
        }

        auto* line = ring.getWritePointer (channel);

        // When the block and the delay fit in the line, the block never overwrites a sample it
        // still has to read: it goes in whole, and the dry side comes out in runs.
        if (numSamples + delay <= mask + 1)
        {
            // The block must enter the line before `out` is written, because `out` is both the
            // input and the result.
            CircularSpans::write (line, mask + 1, writePosition, out, numSamples);
            const auto firstDry = (writePosition - delay) & mask;

            if (allWet)
            {
                juce::FloatVectorOperations::copy (out, w, numSamples);
            }
            else if (allDry)
            {
                CircularSpans::read (out, line, mask + 1, firstDry, numSamples);
            }
            else
            {
                for (int i = 0; i < numSamples; ++i)
                {
                    const auto dry = line[(firstDry + i) & mask];
                    out[i] = (w[i] - dry) * m + dry;
                }
            }

            continue;
        }

        // Storing and reading one sample at a time also works for a block longer than the line;
        // with a delay of 0 the read returns the sample just stored.
        auto position = writePosition;

        for (int i = 0; i < numSamples; ++i)
        {
            line[position] = out[i];
            const auto dry = line[(position - delay) & mask];
            position = (position + 1) & mask;

            if (allWet)
                out[i] = w[i];
            else if (allDry)
                out[i] = dry;
            else
                out[i] = (w[i] - dry) * m + dry;
        }
    }

    // Moved once, after the loop, since each channel must start at the same place: from 65000, a
    // block of 1000 gives 66000 & 65535 = 464.
    if (mask > 0)
        writePosition = (writePosition + numSamples) & mask;
}
