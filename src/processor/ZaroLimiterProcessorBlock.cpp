#include "processor/ZaroLimiterProcessor.h"

#include "dsp/CircularSpans.h"
#include "processor/BlockSampleScans.h"

#include <cmath>

namespace
{
// Sizes a per-block buffer on the audio thread only when the block does not fit what it has.
void fitBuffer (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != numSamples)
        buffer.setSize (numChannels, numSamples, false, false, true);
}

// Non-finite samples from the host become silence, so nothing downstream (filters, meters,
// rings, diagnostics) ever sees a NaN.
void replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer) noexcept
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        BlockSampleScans::silenceNonFinite (buffer.getWritePointer (c), buffer.getNumSamples());
}

double currentRateOr48k (double rate) noexcept
{
    return rate > 0.0 && std::isfinite (rate) ? rate : 48000.0;
}
} // namespace

//==============================================================================
void ZAROLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // 1.
    if (prepareInProgress.load (std::memory_order_acquire))
        return;

    // 2.
    if (resetRequested.exchange (false))
    {
        serveResetRequest();

        // A level-3 reset closed the gate and handed its prepare to the message thread.
        if (prepareInProgress.load (std::memory_order_acquire))
            return;
    }

    // 3.
    MultibandParameterSnapshot blockSnapshot;
    parameterUpdateManager.activeSnapshot.copyTo (blockSnapshot);
    const auto bypassActive = blockSnapshot.bypassActive.load();
    const auto diagnosticsActive = blockSnapshot.diagnosticsActive.load();

    // 4.
    if (diagnosticsActive)
        blockDiagnostics.begin();

    // 5.
    const auto inputPeak = BlockDiagnostics::peakOf (buffer);

    // 6.
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    fitBuffer (workBuffer, numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        workBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);

    replaceNonFiniteSamples (workBuffer);

    // 7. Every block, bypassed or not, so the ring always holds the recent input.
    feedBypassLatencyRing (workBuffer);

    const auto delayedBlockUsable = bypassRingLength > 0 && bypassDelayedBlock.getNumSamples() >= numSamples
                                    && bypassDelayedBlock.getNumChannels() > 0;

    // 8. Crossfade set-up.
    if (bypassActive)
    {
        crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;
    }
    else if (wasBypassed)
    {
        const auto fs = currentRateOr48k (getSampleRate());
        crossfadeHoldSamples = juce::jmax (1, (int) std::floor (fs * 0.02 + 0.5));
        crossfadeRampSamples = juce::jmax (1, (int) std::floor (fs * 0.05 + 0.5));
        crossfadePosition = 0;
    }

    const auto crossfadeRunning = ! bypassActive && crossfadePosition < crossfadeHoldSamples + crossfadeRampSamples;

    if (crossfadeRunning)
    {
        if (crossfadeDryBuffer.getNumChannels() != numChannels || crossfadeDryBuffer.getNumSamples() < numSamples)
            crossfadeDryBuffer.setSize (numChannels, numSamples, false, false, true);

        if (delayedBlockUsable)
        {
            copyDelayedBlockInto (crossfadeDryBuffer, numChannels);
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
                crossfadeDryBuffer.copyFrom (c, 0, workBuffer, c, 0, numSamples);
        }
    }

    // 9.
    processBlockInternal (workBuffer, midi, blockSnapshot);

    // 10. No fade into bypass: the first bypassed block is already the delayed dry signal.
    if (bypassActive && delayedBlockUsable)
    {
        const auto channels = juce::jmin (numChannels, bypassDelayedBlock.getNumChannels());

        for (int c = 0; c < channels; ++c)
        {
            if (bypassDelayedBlock.hasBeenCleared())
                workBuffer.clear (c, 0, numSamples);
            else
                workBuffer.copyFrom (c, 0, bypassDelayedBlock, c, 0, numSamples);
        }
    }

    // 11. Crossfade mix: hold the dry signal, then ramp linearly to the processed one.
    if (crossfadeRunning && crossfadeDryBuffer.getNumSamples() >= numSamples)
    {
        const auto total = crossfadeHoldSamples + crossfadeRampSamples;
        const auto n = juce::jmin (total - crossfadePosition, numSamples);
        const auto channels = juce::jmin (crossfadeDryBuffer.getNumChannels(), numChannels);

        for (int c = 0; c < channels; ++c)
        {
            auto* processed = workBuffer.getWritePointer (c);
            const auto* dry = crossfadeDryBuffer.getReadPointer (c);

            for (int j = 0; j < n; ++j)
            {
                const auto k = crossfadePosition + j;
                auto w = k < crossfadeHoldSamples ? 0.0f
                                                  : (float) (k - crossfadeHoldSamples + 1) / (float) crossfadeRampSamples;
                w = juce::jlimit (0.0f, 1.0f, w);
                processed[j] = (processed[j] - dry[j]) * w + dry[j];
            }
        }

        crossfadePosition += juce::jmax (0, n);

        if (crossfadePosition >= total)
            crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;
    }

    // 12.
    for (int c = 0; c < numChannels; ++c)
        buffer.copyFrom (c, 0, workBuffer, c, 0, numSamples);

    // 13.
    wasBypassed = bypassActive;

    // 14.
    if (diagnosticsActive)
        blockDiagnostics.measure (buffer, getSampleRate());

    // 15.
    blockDiagnostics.countBlock (inputPeak, BlockDiagnostics::peakOf (buffer));
}

//==============================================================================
void ZAROLimiterAudioProcessor::serveResetRequest()
{
    const auto level = resetLevel.load();

    if (level == 0)
        return;

    crossfadeDryBuffer.clear();
    wasBypassed = parameterUpdateManager.activeSnapshot.bypassActive.load();
    crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;

    if (level >= 2)
        releaseResources (false, false);

    // A fresh prepare allocates and restarts the loudness workers, which the audio thread
    // must not do. Close the gate, let the message thread prepare at the current rate and
    // block size, and the first block after that runs freshly prepared.
    if (level >= 3 && getSampleRate() > 0.0 && getBlockSize() > 0)
    {
        resetPreparePending.store (true);
        prepareInProgress.store (true, std::memory_order_release);
        triggerAsyncUpdate();
    }
}

//==============================================================================
void ZAROLimiterAudioProcessor::feedBypassLatencyRing (const juce::AudioBuffer<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();

    if (bypassRingLength < 1 || bypassLatencyRing.getNumSamples() < bypassRingLength || numSamples <= 0)
        return;

    const auto delay = juce::jlimit (0, bypassRingLength - 1, reportedLatencySamples.load());
    const auto ringChannels = bypassLatencyRing.getNumChannels();

    fitBuffer (bypassDelayedBlock, ringChannels, numSamples);

    const auto channels = juce::jmin (ringChannels, block.getNumChannels());

    // When the block and the delay fit in the ring, the block never overwrites a sample it
    // still has to read, so it is written whole and read back whole.
    const auto wholeBlock = numSamples + delay <= bypassRingLength;
    const auto firstRead = bypassRingWriteIndex - delay < 0 ? bypassRingWriteIndex - delay + bypassRingLength
                                                            : bypassRingWriteIndex - delay;

    for (int c = 0; c < channels; ++c)
    {
        const auto* input = block.getReadPointer (c);
        auto* ring = bypassLatencyRing.getWritePointer (c);
        auto* delayed = bypassDelayedBlock.getWritePointer (c);

        if (wholeBlock)
        {
            CircularSpans::write (ring, bypassRingLength, bypassRingWriteIndex, input, numSamples);
            CircularSpans::read (delayed, ring, bypassRingLength, firstRead, numSamples);
            continue;
        }

        auto p = bypassRingWriteIndex;

        for (int j = 0; j < numSamples; ++j)
        {
            ring[p] = input[j];
            auto readPosition = p - delay;

            if (readPosition < 0)
                readPosition += bypassRingLength;

            delayed[j] = ring[readPosition];

            if (++p >= bypassRingLength)
                p = 0;
        }
    }

    for (int c = channels; c < bypassDelayedBlock.getNumChannels(); ++c)
        bypassDelayedBlock.clear (c, 0, numSamples);

    bypassRingWriteIndex = (int) (((std::int64_t) bypassRingWriteIndex + numSamples) % bypassRingLength);
}

void ZAROLimiterAudioProcessor::copyDelayedBlockInto (juce::AudioBuffer<float>& destination, int numChannels) const noexcept
{
    const auto numSamples = juce::jmin (destination.getNumSamples(), bypassDelayedBlock.getNumSamples());
    const auto lastDelayedChannel = bypassDelayedBlock.getNumChannels() - 1;

    for (int c = 0; c < juce::jmin (numChannels, destination.getNumChannels()); ++c)
    {
        if (bypassDelayedBlock.hasBeenCleared() || lastDelayedChannel < 0)
            destination.clear (c, 0, numSamples);
        else
            destination.copyFrom (c, 0, bypassDelayedBlock, juce::jmin (c, lastDelayedChannel), 0, numSamples);
    }
}

//==============================================================================
void ZAROLimiterAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The host's own bypass (the AU bypass property, the bypass parameter that the VST3 and
    // LV2 wrappers add): the input delayed by the reported latency through the same ring, so
    // the host hears no jump in time.
    if (prepareInProgress.load (std::memory_order_acquire))
        return;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    const auto inputChannels = juce::jmin (getMainBusNumInputChannels(), numChannels);

    for (int c = juce::jmax (0, inputChannels); c < juce::jmin (getTotalNumOutputChannels(), numChannels); ++c)
        buffer.clear (c, 0, numSamples);

    replaceNonFiniteSamples (buffer);

    if (bypassRingLength <= 0)
        return;

    feedBypassLatencyRing (buffer);

    if (bypassDelayedBlock.getNumSamples() < numSamples)
        return;

    const auto channels = juce::jmin (bypassDelayedBlock.getNumChannels(), inputChannels);

    for (int c = 0; c < channels; ++c)
    {
        if (bypassDelayedBlock.hasBeenCleared())
            buffer.clear (c, 0, numSamples);
        else
            buffer.copyFrom (c, 0, bypassDelayedBlock, c, 0, numSamples);
    }
}
