#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"

#include <chrono>
#include <memory>
#include <thread>

namespace convolution_loader_test
{
juce::AudioBuffer<float> delayedImpulse (int length, int delay, float gain)
{
    juce::AudioBuffer<float> impulse (1, length);
    impulse.clear();
    impulse.setSample (0, delay, gain);
    return impulse;
}

/** Runs silence through the convolution until it uses a response of that length, for at most
    ten seconds (the loader builds the engine on its own thread). */
bool installs (juce::dsp::Convolution& convolution, int length, int blockSize)
{
    juce::AudioBuffer<float> block (1, blockSize);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (convolution.getCurrentIRSize() != length)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        block.clear();
        juce::dsp::AudioBlock<float> audio (block);
        convolution.process (juce::dsp::ProcessContextReplacing<float> (audio));
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    convolution.reset();
    return true;
}

// One loader serves every convolution of an engine, and each convolution keeps it alive for as
// long as it lives, wherever the convolution ends up (retired, parked, held by a caller).
TEST (ConvolutionLoader, ServesSeveralConvolutionsAndLivesAsLongAsTheLastOfThem)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    auto loader = PostDSPEQProcessor::makeConvolutionLoader();
    const std::weak_ptr<juce::dsp::ConvolutionMessageQueue> watched = loader;

    auto left = PostDSPEQProcessor::createPreparedConvolution (loader, delayedImpulse (1024, 3, 0.5f), rate, blockSize);
    auto right = PostDSPEQProcessor::createPreparedConvolution (loader, delayedImpulse (2048, 7, -0.25f), rate, blockSize);
    ASSERT_NE (left, nullptr);
    ASSERT_NE (right, nullptr);
    loader.reset();
    EXPECT_FALSE (watched.expired()) << "the convolutions keep their loader";

    ASSERT_TRUE (installs (*left, 1024, blockSize));
    ASSERT_TRUE (installs (*right, 2048, blockSize));

    juce::AudioBuffer<float> block (1, blockSize);
    block.clear();
    block.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> audio (block);
    right->process (juce::dsp::ProcessContextReplacing<float> (audio));
    EXPECT_NEAR (block.getSample (0, 7), -0.25f, 1.0e-5f) << "the response the loader installed";
    EXPECT_NEAR (block.getSample (0, 3), 0.0f, 1.0e-5f);

    left.reset();
    EXPECT_FALSE (watched.expired());
    right.reset();
    EXPECT_TRUE (watched.expired()) << "the loader's thread ends with the last convolution";
}
} // namespace convolution_loader_test
