#include "processor/ZaroLimiterProcessor.h"

#include <cmath>
#include <cstdint>

namespace
{
// The bypass ring holds the largest correction latency plus a margin of 15 ms and one block.
constexpr int bypassRingBaseSamples = 65572;

int bypassExtraSamples (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 0;

    return (int) std::ceil (juce::jmin (sampleRate, 1.0e7) * 15.0 / 1000.0);
}

// Sizes a buffer and clears it; memory is kept when the new size fits.
void sizeAndClear (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    buffer.setSize (numChannels, numSamples, false, false, true);
    buffer.clear();
}
} // namespace

void ZAROLimiterAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    prepareInProgress.store (true);

    // A host prepare supersedes a level-3 reset that was waiting for the message thread.
    resetPreparePending.store (false);

    try
    {
        prepareProcessingState (sampleRate, samplesPerBlock);
    }
    catch (...)
    {
        // Nothing thrown here may reach the host. Degrade instead: no bypass ring (bypass and
        // crossfade then use the undelayed input) and no reported latency, but keep the audio
        // path open.
        bypassRingLength = 0;
        bypassRingWriteIndex = 0;
        crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;
        pendingLatencySamples.store (0);
        computedLatencySamples.store (0);
        correctionLatencySamples.store (0);
        latencyUpdatePending.store (false);
        prepareInProgress.store (false);
    }
}

void ZAROLimiterAudioProcessor::prepareProcessingState (double sampleRate, int samplesPerBlock)
{
    const auto numChannels = juce::jmax (1, getTotalNumOutputChannels());
    const auto maxBlockSamples = juce::jmax (1, samplesPerBlock);

    // Checked in 64 bits before anything is allocated: an absurd block size fails like an
    // allocation would, instead of wrapping around.
    const auto ringLength = (std::int64_t) bypassRingBaseSamples + bypassExtraSamples (sampleRate) + maxBlockSamples + 1;

    if (ringLength > std::numeric_limits<int>::max())
        throw std::bad_alloc();

    // 2. Visualization engine: started once, later prepares leave it at the first rate.
    if (visualizationEngine == nullptr)
        visualizationEngine = std::make_unique<ZAROVisualization::ZAROVisualizationEngine>();

    visualizationEngine->setMeterRing (&meterRing);
    visualizationEngine->start (sampleRate);

    // 3.
    MultibandParameterSnapshot snapshot;
    parameterUpdateManager.activeSnapshot.copyTo (snapshot);

    // 4. A settling notice that is armed or counting survives the prepare.
    if (! (peakDetectionForceReason.load() == 4 && peakDetectionForceState.load() != 0))
        peakDetectionForceReason.store (0);

    // 5-6. Crossfade state.
    sizeAndClear (crossfadeDryBuffer, numChannels, maxBlockSamples);
    wasBypassed = snapshot.bypassActive.load();
    crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;

    // 7. Bypass latency ring.
    bypassRingLength = 0; // ignored until it is fully sized
    sizeAndClear (bypassLatencyRing, numChannels, (int) ringLength);
    sizeAndClear (bypassDelayedBlock, numChannels, maxBlockSamples);
    bypassRingWriteIndex = 0;
    bypassRingLength = (int) ringLength;

    // The per-block working copies get their storage here, not on the audio thread.
    sizeAndClear (workBuffer, juce::jmax (numChannels, getTotalNumInputChannels()), maxBlockSamples);
    sizeAndClear (inputCopy, juce::jmax (numChannels, getTotalNumInputChannels()), maxBlockSamples);

    // 8. Correction engine.
    prepareCorrectionEngine (sampleRate, samplesPerBlock);

    // 9-10. Loudness modules and momentary meters.
    prepareLoudnessMeters (sampleRate, samplesPerBlock);

    // 11.
    preparedSampleRate.store (sampleRate);

    // 12.
    const auto latency = getCorrectionLatencySamples();
    convolutionLatencySamples.store (0);
    limiterLatencySamples.store (0);
    crossfeedLatencySamples.store (0);
    correctionLatencySamples.store (latency);
    pendingLatencySamples.store (latency);
    computedLatencySamples.store (latency);

    // 13.
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        reportedLatencySamples.store (latency);
        prepareInProgress.store (false);
        setLatencySamples (latency);
    }
    else
    {
        prepareInProgress.store (false);
        latencyUpdatePending.store (true);
        triggerAsyncUpdate();
    }
}

void ZAROLimiterAudioProcessor::releaseResources()
{
    releaseResources (false, true);
}

void ZAROLimiterAudioProcessor::releaseResources (bool, bool releaseMeters)
{
    MultibandParameterSnapshot snapshot;
    parameterUpdateManager.activeSnapshot.copyTo (snapshot);

    if (! crossfadeDryBuffer.hasBeenCleared())
        crossfadeDryBuffer.clear();

    wasBypassed = snapshot.bypassActive.load();
    crossfadePosition = crossfadeHoldSamples = crossfadeRampSamples = 0;

    cpuLoad.clear();

    if (releaseMeters)
        resetUIMeteringState();

    releaseCorrectionEngine();

    if (releaseMeters)
        releaseLoudnessMeters();
}
