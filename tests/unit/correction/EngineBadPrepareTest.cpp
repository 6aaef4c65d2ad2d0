/*
 * Gives the correction engine, its channel convolver and its convolution factory sample rates and
 * block sizes that no real host should send, and demands that each call returns. Calls under test
 * run on a detached thread with a time limit, so everything they touch is held by shared pointers
 * that can outlive the test body. The engine test goes from a working 48 kHz design to the bad
 * prepare, then processes until a new filter is ready and looks at the output and the rate of the
 * responses. Both parameterised tests run over the same six settings, twelve tests in all.
 */
#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"

#include <atomic>
#include <future>
#include <limits>
#include <memory>

namespace engine_bad_prepare_test
{
using namespace correction_test;

// The size of the buffers processed in these tests whatever block size the setting declares, so
// with BlockZero the engine still receives 512 samples after being prepared for 0.
constexpr int badPrepareBlockSize = 512;

/** Runs `call` on its own thread and waits a bounded time, so a hang fails the test instead of
    stalling the suite. Whatever the call uses must be owned by the call itself: on a time-out
    the thread is left behind. */
bool finishesWithin (std::function<void()> call, std::chrono::seconds limit)
{
    // Shared with the thread, because after a time-out this function returns while the thread may
    // still have to fulfil the promise.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    // Clearing the function before fulfilling the promise releases what it captured first.
    // Otherwise the caller could go on while the worker still held a reference, and the last owner
    // of a processor might then be the worker thread.
    std::thread ([done, call = std::move (call)]() mutable { call(); call = nullptr; done->set_value(); }).detach();
    return finished.wait_for (limit) == std::future_status::ready;
}

struct BadSettings
{
    // Becomes the last part of the test's name through the generator at the instantiation, so it
    // has to be unique and made of letters and digits only.
    const char* name;
    double rate;
    int block;
};

class EngineBadPrepare : public ::testing::TestWithParam<BadSettings> {};

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;

    return true;
}

// A rate that is zero, negative or not finite, or a block size of zero, must neither hang nor
// break the engine: it keeps designing and filtering at a usable rate.
TEST_P (EngineBadPrepare, NeverHangsAndKeepsFiltering)
{
    const auto& param = GetParam();
    auto processor = std::make_shared<ZAROLimiterAudioProcessor>();
    auto& engine = processor->getPostDSPEQProcessor();
    processor->prepareToPlay (48000.0, badPrepareBlockSize);

    const SmoothCurve curve;
    // The engine needs a finished filter before the bad prepare, so that the call meets existing
    // design state and not an empty engine.
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "c"));
    ASSERT_TRUE (processUntilReady (*processor, badPrepareBlockSize));

    // Wraps a function so that it carries its own shared pointer to the processor. Capturing a
    // plain reference would leave a thread that overran its limit with a dangling one.
    const auto keepAlive = [processor] (auto&& f) { return [processor, f] { f (*processor); }; };

    const bool prepared = finishesWithin (keepAlive ([rate = param.rate, block = param.block] (ZAROLimiterAudioProcessor& p)
                                                     { p.getPostDSPEQProcessor().prepare (rate, block); }),
                                          std::chrono::seconds (10));

    if (! prepared)
    {
        // This heap copy is deliberately not deleted, so the reference count cannot reach zero
        // even when the late thread drops its own copy.
        new std::shared_ptr<ZAROLimiterAudioProcessor> (processor); // the hung thread still uses it
        FAIL() << "prepare did not return";
    }

    // The engine redesigns for its new settings; every block comes out finite, and the filter is
    // ready again within a bounded time.
    const bool filtered = finishesWithin (keepAlive ([] (ZAROLimiterAudioProcessor& p)
                                                     {
                                                         auto& e = p.getPostDSPEQProcessor();
                                                         juce::AudioBuffer<float> buffer (2, badPrepareBlockSize);

                                                         // Processing goes on until a filter is ready and no
                                                         // rebuild is pending; ready alone could still belong
                                                         // to the design before the request. The sleeps alone
                                                         // add up to 20 seconds over 20000 passes, beyond the
                                                         // 15-second limit, so an engine that stays unready
                                                         // is reported as a time-out.
                                                         for (int i = 0; i < 20000 && ! (e.ready.load() && ! e.rebuildRequested.load()); ++i)
                                                         {
                                                             buffer.clear();
                                                             buffer.setSample (0, 0, 0.5f);
                                                             e.process (buffer);
                                                             std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                                         }
                                                     }),
                                          std::chrono::seconds (15));

    if (! filtered)
    {
        new std::shared_ptr<ZAROLimiterAudioProcessor> (processor);
        FAIL() << "processing after the prepare did not return";
    }

    EXPECT_TRUE (engine.ready.load());

    juce::AudioBuffer<float> buffer (2, badPrepareBlockSize);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    engine.process (buffer);
    EXPECT_TRUE (allFinite (buffer));
    // Silence is finite as well, so the unit impulse must also leave something in the left
    // channel.
    EXPECT_GT (buffer.getMagnitude (0, 0, badPrepareBlockSize), 0.0f);

    // The design ran at a real rate: its responses carry one.
    std::vector<float> left, right;
    // Starts at zero so that a call which fills in nothing fails the check below.
    float irRate = 0.0f;
    engine.copyImpulseResponses (left, right, irRate);
    EXPECT_TRUE (irRate > 0.0f && std::isfinite (irRate)) << irRate;
}

INSTANTIATE_TEST_SUITE_P (Settings, EngineBadPrepare,
                          ::testing::Values (BadSettings { "RateZero", 0.0, badPrepareBlockSize },
                                             BadSettings { "RateNegative", -1.0, badPrepareBlockSize },
                                             BadSettings { "RateNaN", std::numeric_limits<double>::quiet_NaN(), badPrepareBlockSize },
                                             BadSettings { "RateInfinite", std::numeric_limits<double>::infinity(), badPrepareBlockSize },
                                             BadSettings { "BlockZero", 48000.0, 0 },
                                             BadSettings { "RateAndBlockZero", 0.0, 0 }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

// The convolver and the convolution factory guard themselves too, whoever calls them.
TEST_P (EngineBadPrepare, ConvolverAndFactoryNeverHang)
{
    const auto& param = GetParam();

    // Starts false and is shared with the worker, so a time-out fails both expectations and a late
    // store still has somewhere to go.
    auto unchanged = std::make_shared<std::atomic<bool>> (false);
    const bool convolverDone = finishesWithin ([block = param.block, unchanged]
                                               {
                                                   PostDSPEQProcessor::ChannelConvolver convolver;
                                                   convolver.initialize (block);
                                                   std::vector<float> samples ((size_t) badPrepareBlockSize, 0.25f);
                                                   convolver.process (samples.data(), badPrepareBlockSize);
                                                   convolver.shutdown();
                                                   // Only the two ends of the constant 0.25 block are
                                                   // compared, enough to notice silence or a fade at
                                                   // either end.
                                                   unchanged->store (samples.front() == 0.25f && samples.back() == 0.25f);
                                               },
                                               std::chrono::seconds (10));
    EXPECT_TRUE (convolverDone) << "ChannelConvolver did not return";
    EXPECT_TRUE (unchanged->load()) << "holding no design, it passes the audio unchanged";

    // The outer pointer owns the slot the worker writes its result into, which must exist even if
    // the test has already moved on.
    auto result = std::make_shared<std::shared_ptr<juce::dsp::Convolution>>();
    const bool factoryDone = finishesWithin ([rate = param.rate, block = param.block, result]
                                             {
                                                 juce::AudioBuffer<float> impulse (1, 256);
                                                 impulse.clear();
                                                 impulse.setSample (0, 0, 1.0f);
                                                 *result = PostDSPEQProcessor::createPreparedConvolution (PostDSPEQProcessor::makeConvolutionLoader(),
                                                                                                         std::move (impulse), rate, block);

                                                 // A null result is accepted for these settings; when
                                                 // there is a convolution, it must also get through
                                                 // one 512-sample block without hanging.
                                                 if (*result != nullptr)
                                                 {
                                                     juce::AudioBuffer<float> b (1, badPrepareBlockSize);
                                                     b.clear();
                                                     juce::dsp::AudioBlock<float> audio (b);
                                                     (*result)->process (juce::dsp::ProcessContextReplacing<float> (audio));
                                                 }
                                             },
                                             std::chrono::seconds (10));
    EXPECT_TRUE (factoryDone) << "createPreparedConvolution did not return";
}
} // namespace engine_bad_prepare_test
