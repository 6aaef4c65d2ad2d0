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

    int filterLatency = 0;

    if (numSamples > 0)
    {
        const ScopedFlushDenormals flush;

        if (hasCurve.load() && ready.load())
        {
            if (cascadeActive.load())
            {
                if (cascade.isLoaded() && numChannels > 0)
                    cascade.run (wet, sampleRate, snapshot.postdspSosOversample.load());
            }
            else
            {
                if (numChannels > 0)
                    leftConvolver->process (wet.getWritePointer (0), numSamples);

                if (numChannels > 1)
                    rightConvolver->process (wet.getWritePointer (1), numSamples);
            }

            filterLatency = juce::jmax (0, (int) currentLatencySamples.load());
        }

        const auto gainDb = snapshot.postdspGainDb.load();

        if (std::abs (gainDb) > 0.01f)
        {
            const auto gain = std::pow (10.0f, gainDb / 20.0f);

            for (int channel = 0; channel < numChannels; ++channel)
                juce::FloatVectorOperations::multiply (wet.getWritePointer (channel), gain, numSamples);
        }
    }

    const auto m = juce::jlimit (0.0f, 1.0f, snapshot.postdspWetDry.load() * 0.01f);
    dryDelay.mix (buffer, wet, filterLatency, m);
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
        cascadeActive = true;
    }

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
