#include "processor/ZaroLimiterProcessor.h"

#include <cmath>

void ZAROLimiterAudioProcessor::processBlockInternal (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&,
                                                      const MultibandParameterSnapshot& blockSnapshot)
{
    // 1. Denormal-free for the whole block; the previous mode comes back on return.
    const juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // 2.
    countDownPeakDetectionNotice (numSamples);

    // 3. Output channels without an input start silent.
    for (auto c = getTotalNumInputChannels(); c < juce::jmin (getTotalNumOutputChannels(), numChannels); ++c)
        buffer.clear (c, 0, numSamples);

    // 4.
    const auto diagnosticsActive = blockSnapshot.diagnosticsActive.load();
    const auto bypassActive = blockSnapshot.bypassActive.load();

    // 5.
    const auto startTicks = juce::Time::getHighResolutionTicks();
    const auto sampleRate = getSampleRate();
    const auto blockDurationMillis = sampleRate > 0.0 && std::isfinite (sampleRate) ? (double) numSamples / sampleRate * 1000.0 : 0.0;

    // 6. The storage was sized by prepare; it grows here only for an oversized block.
    if (inputCopy.getNumChannels() != numChannels || inputCopy.getNumSamples() != numSamples)
        inputCopy.setSize (numChannels, numSamples, false, false, true);

    for (int c = 0; c < numChannels; ++c)
        inputCopy.copyFrom (c, 0, buffer, c, 0, numSamples);

    // 7.
    measureInputLoudness (inputCopy, blockSnapshot);

    // 8. While bypassed the buffer stays as it came in; the bypass path replaces it later.
    if (! bypassActive)
        runCorrectionStage (buffer);

    // 9. Latency of the stage, reported on the message thread when it changed. Bypassing does
    //    not change it: the bypassed output keeps the delay of the stage it replaces.
    const auto latency = getCorrectionLatencySamples();
    convolutionLatencySamples.store (0, std::memory_order_relaxed);
    limiterLatencySamples.store (0, std::memory_order_relaxed);
    crossfeedLatencySamples.store (0, std::memory_order_relaxed);
    correctionLatencySamples.store (latency, std::memory_order_relaxed);
    pendingLatencySamples.store (latency);
    computedLatencySamples.store (latency, std::memory_order_relaxed);

    if (latency != reportedLatencySamples.load() && ! latencyUpdatePending.exchange (true))
        triggerAsyncUpdate();

    // 10.
    analyserRings->feed (inputCopy, buffer, getTotalNumInputChannels());

    // 11.
    measureOutputLoudness (buffer, blockSnapshot);

    // 12.
    if (diagnosticsActive)
    {
        const auto elapsed = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - startTicks) * 1000.0;
        cpuLoad.record (elapsed, blockDurationMillis);
    }
}

void ZAROLimiterAudioProcessor::countDownPeakDetectionNotice (int numSamples) noexcept
{
    if (peakDetectionForceState.load() == 1)
    {
        peakDetectionForceReason.store (4);
        peakDetectionForceElapsed = 0;
        const auto rate = getSampleRate();
        const auto length = rate > 0.0 && std::isfinite (rate) ? std::round (juce::jmin (1.5 * rate, 1.0e9)) : 0.0;
        peakDetectionForceLength = juce::jmax (1, (int) length);
        peakDetectionForceState.store (2);
    }

    if (peakDetectionForceState.load() != 0)
    {
        peakDetectionForceElapsed += juce::jmax (0, numSamples);

        if (peakDetectionForceElapsed >= peakDetectionForceLength)
        {
            peakDetectionForceReason.store (0);
            peakDetectionForceState.store (0);
        }
    }
}
