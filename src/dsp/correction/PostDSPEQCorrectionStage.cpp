#include "dsp/correction/PostDSPEQProcessor.h"

#include <cmath>

namespace
{
/** Flush-to-zero and denormals-are-zero for a scope, restoring the previous mode afterwards. */
struct ScopedFlushDenormals
{
    juce::ScopedNoDenormals noDenormals;
};

int firSizeForIndex (int index) noexcept
{
    switch (index)
    {
        case 0: return 4096;
        case 1: return 8192;
        case 2: return 16384;
        case 3: return 32768;
        case 4: return 65536;
        default: return 16384;
    }
}
} // namespace

void PostDSPEQProcessor::process (juce::AudioBuffer<float>& buffer)
{
    takeRebuildRequest();

    // While the old filter is still heard, fading out, the new one waits: installing it would
    // cut the old one off mid-fade.
    if (switchStep == 0 || switchRamp.empty())
        adoptPendingPayload();

    if (! enabled.load())
        return;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // Grows only when a host sends a block larger than announced.
    wetBuffer.setSize (juce::jmax (numChannels, wetBuffer.getNumChannels()),
                       juce::jmax (numSamples, wetBuffer.getNumSamples()),
                       false, false, true);

    juce::AudioBuffer<float> wet (wetBuffer.getArrayOfWritePointers(), numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        wet.copyFrom (channel, 0, buffer, channel, 0, numSamples);

    syncParameterSnapshot();

    if (snapshot.postdspEnabled.load() == 0)
        return;

    const auto m = juce::jlimit (0.0f, 1.0f, snapshot.postdspWetDry.load() * 0.01f);
    const auto gainDb = snapshot.postdspGainDb.load();
    const auto gain = std::abs (gainDb) > 0.01f ? std::pow (10.0f, gainDb / 20.0f) : 1.0f;
    const bool filterWanted = hasCurve.load() && ready.load();

    if (numSamples > 0 && ! switchRamp.empty())
    {
        const bool steadilyFiltered = filterWanted && fillSamplesLeft == 0 && switchStep == fullSwitchStep();
        const bool steadilyUnfiltered = ! filterWanted && switchStep == 0;

        if (! steadilyFiltered && ! steadilyUnfiltered)
        {
            processSwitchingBlock (buffer, wet, filterWanted, m, gain);
            return;
        }
    }

    int filterLatency = 0;

    if (numSamples > 0)
    {
        const ScopedFlushDenormals flush;

        if (filterWanted)
        {
            runInstalledFilter (wet);
            filterLatency = juce::jmax (0, (int) currentLatencySamples.load());
        }

        if (gain != 1.0f)
            for (int channel = 0; channel < numChannels; ++channel)
                juce::FloatVectorOperations::multiply (wet.getWritePointer (channel), gain, numSamples);
    }

    dryDelay.mix (buffer, wet, filterLatency, m);
}

void PostDSPEQProcessor::runInstalledFilter (juce::AudioBuffer<float>& wet)
{
    const auto numChannels = wet.getNumChannels();
    const auto numSamples = wet.getNumSamples();

    if (cascadeActive.load())
    {
        if (cascade.isLoaded() && numChannels > 0)
            cascade.run (wet, sampleRate, adoptedOversample);
        return;
    }

    if (numChannels > 0)
        leftConvolver->process (wet.getWritePointer (0), numSamples);

    if (numChannels > 1)
        rightConvolver->process (wet.getWritePointer (1), numSamples);
}

void PostDSPEQProcessor::processSwitchingBlock (juce::AudioBuffer<float>& buffer, juce::AudioBuffer<float>& wet, bool filterWanted,
                                                float m, float gain)
{
    const ScopedFlushDenormals flush;
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    gapBuffer.setSize (juce::jmax (numChannels, gapBuffer.getNumChannels()),
                       juce::jmax (numSamples, gapBuffer.getNumSamples()),
                       false, false, true);

    // The gap's output, as an unfiltered block gets it: gain and mix, undelayed (the latency
    // reported in the gap is 0).
    const bool allDry = m <= 0.0001f;
    const bool allWet = m >= 0.9999f;
    const auto gapScale = allDry ? 1.0f : (allWet ? gain : (gain - 1.0f) * m + 1.0f);

    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::multiply (gapBuffer.getWritePointer (channel), buffer.getReadPointer (channel), gapScale, numSamples);

    // The filtered output, with the dry side delayed by the filter's latency. The filter runs
    // while it fades in or out, and while it fills.
    runInstalledFilter (wet);

    if (gain != 1.0f)
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::multiply (wet.getWritePointer (channel), gain, numSamples);

    dryDelay.mix (buffer, wet, juce::jmax (0, (int) currentLatencySamples.load()), m);

    // Out of a filter the share falls at once; into one it rises once the fill has passed.
    const auto full = fullSwitchStep();
    const auto advance = [filterWanted, full] (int& step, int& fill) noexcept
    {
        if (! filterWanted)
            step = juce::jmax (0, step - 1);
        else if (fill > 0)
            --fill;
        else
            step = juce::jmin (full, step + 1);
    };

    int step = switchStep;
    int fill = fillSamplesLeft;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* out = buffer.getWritePointer (channel);
        const auto* unfiltered = gapBuffer.getReadPointer (channel);
        step = switchStep;
        fill = fillSamplesLeft;

        for (int i = 0; i < numSamples; ++i)
        {
            advance (step, fill);
            out[i] = unfiltered[i] + (out[i] - unfiltered[i]) * switchRamp[(size_t) step];
        }
    }

    if (numChannels == 0)
        for (int i = 0; i < numSamples; ++i)
            advance (step, fill);

    switchStep = step;
    fillSamplesLeft = fill;
}

void PostDSPEQProcessor::takeRebuildRequest()
{
    if (heldTask != nullptr)
        queueHeldTask();

    if (! rebuildRequested.exchange (false))
        return;

    syncParameterSnapshot();

    if (! hasCurve.load())
        return;

    ready = false;

    if (shuttingDown.load())
        return;

    auto curve = getCorrectionCurve();

    if (curve == nullptr || curve->frequencies.size() < 2 || curve->leftDb.size() != curve->frequencies.size()
        || curve->rightDb.size() != curve->frequencies.size())
        return;

    const auto& values = manager.values;
    auto task = std::make_shared<IRComputeTask>();
    task->curve = std::move (curve);
    task->sampleRate = usableSampleRate (sampleRate);
    task->blockSize = maxBlockSize;
    task->firSize = firSizeForIndex (values.postdspFirSize.load());
    task->useSosFilters = values.postdspUseSosFilters.load() != 0;
    task->firLinearPhase = values.postdspFirLinearPhase.load() != 0;
    task->oversample = juce::jlimit (0, 2, (int) values.postdspSosOversample.load());
    task->freqSpacingType = values.postdspSosFreqSpacing.load() > 0 ? 1 : 0;
    task->generation = designGeneration.fetch_add (1) + 1;
    currentGeneration.store (task->generation);

    heldTask = std::move (task);
    queueHeldTask();
}

void PostDSPEQProcessor::queueHeldTask()
{
    {
        const std::lock_guard<std::mutex> lock (taskMutex);

        // A worker that is far behind: the request waits here for the next block.
        if (queuedTaskCount >= taskQueueCapacity)
            return;

        taskQueue[(size_t) queuedTaskCount++] = std::move (heldTask);
    }

    taskCondition.notify_one();
}

void PostDSPEQProcessor::adoptPendingPayload()
{
    // A payload that could not be installed last block waits here, owned by the audio thread
    // alone; putting it back into pendingPayload could let the worker's next publication make
    // this thread the last owner of its convolutions.
    auto p = std::move (heldPayload);

    if (auto newer = std::atomic_exchange (&pendingPayload, std::shared_ptr<IRPayload>()))
    {
        if (p != nullptr)
            handOverToWorker (p);

        p = std::move (newer);
    }

    if (p == nullptr)
        return;

    if (p->generation != currentGeneration.load())
    {
        if (! retireConvolutions (p->leftConvolution, p->rightConvolution, false))
            handOverToWorker (p);

        p.reset();
        return;
    }

    const bool isFir = p->filterType == 0;

    {
        // Park the installed convolutions and install the new ones under the same lock, so the
        // worker cannot free a parked convolution before the convolver has let go of it.
        std::unique_lock<std::mutex> lock (retireMutex, std::try_to_lock);

        auto installedLeft = leftConvolver->load();
        auto installedRight = rightConvolver->load();
        const auto needed = (uint64_t) (installedLeft != nullptr ? 1 : 0) + (uint64_t) (installedRight != nullptr ? 1 : 0);

        if (! lock.owns_lock() || retiredCount + needed > (uint64_t) retiredCapacity)
        {
            if (lock.owns_lock())
                lock.unlock();

            installedLeft.reset();
            installedRight.reset();
            heldPayload = std::move (p); // tried again next block
            return;
        }

        if (installedLeft != nullptr)
            retiredConvolutions[(size_t) retiredCount++] = std::move (installedLeft);

        if (installedRight != nullptr)
            retiredConvolutions[(size_t) retiredCount++] = std::move (installedRight);

        if (isFir)
        {
            leftConvolver->install (std::move (p->leftConvolution));
            rightConvolver->install (std::move (p->rightConvolution));
        }
    }

    retirePending = true;
    taskCondition.notify_one();

    if (isFir)
    {
        cascadeActive = false;
        cascade.unloadAndReset();
    }
    else
    {
        cascade.load (p->sosLeftB, p->sosLeftA, p->sosRightB, p->sosRightA);
        adoptedOversample = p->sosOversample;
        cascadeActive = true;
    }

    // The new filter's first latency-samples of output are its fill, not yet the signal.
    fillSamplesLeft = juce::jmax (0, (int) p->latencySamples);

    const auto previousLatency = currentLatencySamples.exchange (p->latencySamples);
    const auto wasReady = ready.exchange (true);

    if (! wasReady)
    {
        notifyResponseUpdatedAsync();

        if (latencyChangedCallback)
            latencyChangedCallback();
    }
    else if (previousLatency != p->latencySamples && latencyChangedCallback)
    {
        latencyChangedCallback();
    }

    // The adopted payload's own block is freed by the worker too.
    handOverToWorker (p);
}
