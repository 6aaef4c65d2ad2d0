/*
 * Checks blocks for level and timing trouble and keeps the results in counters and latched flags.
 * A diagnosed block needs begin before measure, which takes its elapsed time from the stored start
 * ticks; countBlock depends on neither and works from the peaks its caller passes in.
 */
#include "processor/BlockDiagnostics.h"

#include "processor/BlockSampleScans.h"

#include <cmath>

float BlockDiagnostics::peakOf (const juce::AudioBuffer<float>& buffer) noexcept
{
    float peak = 0.0f;

    // Stray NaNs and infinities never become the peak.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        peak = juce::jmax (peak, BlockSampleScans::finitePeak (buffer.getReadPointer (c), buffer.getNumSamples()));

    return peak;
}

void BlockDiagnostics::measure (const juce::AudioBuffer<float>& output, double sampleRate) noexcept
{
    const auto numChannels = output.getNumChannels();
    const auto numSamples = output.getNumSamples();
    const auto totalSamples = (double) numChannels * (double) numSamples;

    double sumOfSquares = 0.0;
    bool clipped = false;

    for (int c = 0; c < numChannels; ++c)
    {
        const auto* data = output.getReadPointer (c);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = (double) data[i];

            if (std::isfinite (x))
                sumOfSquares += x * x;

            // An infinity is left out of the sum yet counts as clipping, while a NaN fails the
            // comparison. A sample of exactly 1.0 does not clip.
            if (! clipped && std::abs (data[i]) > 1.0f)
                clipped = true;
        }
    }

    const auto rms = totalSamples > 0.0 ? std::sqrt (sumOfSquares / totalSamples) : 0.0;

    // A dropout is a fall between two measured blocks: 0.2 followed by 0.00005 counts once, and
    // further silence does not, its predecessor being quiet already. The starting value of 0.001
    // keeps the first block from counting.
    if (previousOutputRms > 0.001 && rms < 0.0001)
    {
        dropoutDetected.store (true);
        dropoutCount.fetch_add (1);
    }

    previousOutputRms = rms;

    if (clipped)
    {
        clipDetected.store (true);
        clipCount.fetch_add (1);
    }

    issueDetected.store (dropoutDetected.load() || clipDetected.load() || overrunDetected.load());

    const auto elapsed = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - diagnosticsStartTicks) * 1000.0;

    // Without a usable rate or with an empty block there is no duration to compare with.
    const auto duration = sampleRate > 0.0 && std::isfinite (sampleRate) ? (double) numSamples * 1000.0 / sampleRate : 0.0;

    // A block of 512 samples at 48000 Hz lasts about 10.67 ms, so it counts as an overrun from
    // about 10.45 ms.
    if (duration > 0.0 && elapsed >= 0.98 * duration)
    {
        overrunDetected.store (true);
        overrunCount.fetch_add (1);
    }
}

void BlockDiagnostics::countBlock (float inputPeak, float outputPeak) noexcept
{
    const auto blockIndex = processedBlockCount.fetch_add (1) + 1;
    lastBlockMillisecondCounter.store (juce::Time::getMillisecondCounter());
    lastOutputPeak.store (outputPeak);
    lastInputPeak.store (inputPeak);

    if (outputPeak >= 0.0001f)
    {
        silentBlockRun.store (0);
        return;
    }

    const auto runBefore = silentBlockRun.fetch_add (1);
    silentBlockTotal.fetch_add (1);

    // Only the first silent block of a run qualifies, and the first capture is kept until the flag
    // is cleared.
    if (runBefore == 0 && inputPeak > 0.01f && ! glitchCaptured.load())
    {
        glitchCaptured.store (true);
        glitchInputPeak.store (inputPeak);
        glitchOutputPeak.store (outputPeak);
        glitchBlockIndex.store (blockIndex);
    }
}
