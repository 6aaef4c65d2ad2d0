#include "dsp/correction/PostDSPEQProcessor.h"

#include <cmath>

PostDSPEQProcessor::ConvolutionLoader PostDSPEQProcessor::makeConvolutionLoader()
{
    return std::make_shared<juce::dsp::ConvolutionMessageQueue>();
}

PostDSPEQProcessor::ConvolutionLoader PostDSPEQProcessor::sharedConvolutionLoader()
{
    auto loader = convolutionLoader.lock();
    if (loader == nullptr)
    {
        loader = makeConvolutionLoader();
        convolutionLoader = loader;
    }
    return loader;
}

std::shared_ptr<juce::dsp::Convolution> PostDSPEQProcessor::createConvolution (const ConvolutionLoader& loader)
{
    jassert (loader != nullptr);
    // The deleter keeps the loader alive until the convolution that posts to it is gone.
    return { new juce::dsp::Convolution (juce::dsp::Convolution::NonUniform { convolutionHeadSize }, *loader),
             [keepLoader = loader] (juce::dsp::Convolution* convolution) { delete convolution; } };
}

void PostDSPEQProcessor::ChannelConvolver::initialize (int blockSize)
{
    const auto b = juce::jmax (1, blockSize);
    maxBlockSize = b;
    scratch.setSize (1, b, false, true, true);
    scratch.clear();

    // A response designed for the old settings is dropped. Until a design for the new ones is
    // installed the convolver holds none and passes audio unchanged (the engine runs it only
    // once a design is in), so no convolution, and no loader thread, exists without a filter.
    std::atomic_store (&convolution, std::shared_ptr<juce::dsp::Convolution>());
}

void PostDSPEQProcessor::ChannelConvolver::reset()
{
    if (auto current = std::atomic_load (&convolution))
        current->reset();

    scratch.clear();
}

void PostDSPEQProcessor::ChannelConvolver::process (float* samples, int count) noexcept
{
    if (samples == nullptr || scratch.getNumSamples() < 1 || scratch.getNumChannels() < 1)
        return;

    auto current = std::atomic_load (&convolution);

    if (current == nullptr)
        return;

    const auto chunkMax = scratch.getNumSamples();
    auto* work = scratch.getWritePointer (0);

    for (int start = 0; start < count; start += chunkMax)
    {
        const auto n = juce::jmin (chunkMax, count - start);
        juce::FloatVectorOperations::copy (work, samples + start, n);

        float* channels[] = { work };
        juce::dsp::AudioBlock<float> block (channels, 1, (size_t) n);
        juce::dsp::ProcessContextReplacing<float> context (block);
        current->process (context);

        bool finite = true;

        for (int i = 0; i < n && finite; ++i)
            finite = std::isfinite (work[i]);

        if (finite)
        {
            juce::FloatVectorOperations::copy (samples + start, work, n);
        }
        else
        {
            juce::FloatVectorOperations::clear (samples + start, n);
            current->reset();
        }
    }
}

void PostDSPEQProcessor::ChannelConvolver::shutdown()
{
    auto old = std::atomic_exchange (&convolution, std::shared_ptr<juce::dsp::Convolution>());
    old.reset();
    scratch.setSize (0, 0);
}

// ---------------------------------------------------------------------------------------------
bool PostDSPEQProcessor::retireConvolutions (std::shared_ptr<juce::dsp::Convolution>& left,
                                             std::shared_ptr<juce::dsp::Convolution>& right,
                                             bool blocking)
{
    if (left == nullptr && right == nullptr)
        return true;

    std::unique_lock<std::mutex> lock (retireMutex, std::defer_lock);

    if (blocking)
        lock.lock();
    else if (! lock.try_lock())
        return false;

    const auto needed = (uint64_t) (left != nullptr ? 1 : 0) + (uint64_t) (right != nullptr ? 1 : 0);

    if (retiredCount + needed > (uint64_t) retiredCapacity)
        return false;

    if (left != nullptr)
        retiredConvolutions[(size_t) retiredCount++] = std::move (left);

    if (right != nullptr)
        retiredConvolutions[(size_t) retiredCount++] = std::move (right);

    lock.unlock();
    retirePending = true;
    taskCondition.notify_one();
    return true;
}

void PostDSPEQProcessor::emptyRetiredList()
{
    retirePending = false;

    // Only pointer moves happen under the lock; destroying a convolution joins its loader
    // thread, which must never keep the audio thread waiting on retireMutex.
    std::array<std::shared_ptr<juce::dsp::Convolution>, retiredCapacity> released;

    {
        const std::lock_guard<std::mutex> lock (retireMutex);

        for (uint64_t i = 0; i < retiredCount; ++i)
            released[(size_t) i] = std::move (retiredConvolutions[(size_t) i]);

        retiredCount = 0;
    }

    for (auto& c : released)
        c.reset();

    drainDisplacedPayloads();
}

void PostDSPEQProcessor::drainDisplacedPayloads()
{
    for (auto& slot : displacedPayloads)
        if (auto p = std::atomic_exchange (&slot, std::shared_ptr<IRPayload>()))
            p.reset();
}

void PostDSPEQProcessor::handOverToWorker (std::shared_ptr<IRPayload>& payload)
{
    // Each exchange moves our reference into a slot, so the audio thread never holds the last
    // one; whatever a taken slot held is carried on to the next slot.
    auto carry = std::move (payload);

    for (auto& slot : displacedPayloads)
    {
        carry = std::atomic_exchange (&slot, std::move (carry));

        if (carry == nullptr)
            break;
    }

    retirePending = true;
    taskCondition.notify_one();

    // Every slot was taken (the worker has been stuck for a long time): last resort.
    carry.reset();
}
