/*
 * Drives the limiter processor block by block, as a host would, and checks how its correction
 * stage behaves around filter changes, failed designs, NaN input and destruction. Most tests store
 * a curve, run blocks until the engine's `ready` flag or an error message shows the outcome, then
 * inspect the audio, latency or responses. Blocks have to keep running during that wait, because
 * the request is picked up in `processBlock` while the design itself runs on a worker thread. One
 * test leaves the processor out and exercises the dry/wet mixer directly.
 */
#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"
#include "dsp/correction/PostDSPEQDryDelay.h"
#include "unit/fir_design/FailingScratchAllocation.h"

#include <random>
#include <utility>

namespace engine_mended_faults_test
{
using namespace correction_test;

constexpr double mendedFaultsRate = 48000.0;
constexpr int mendedFaultsBlockSize = 256;

// Both channels carry the same sine. `offset` is the position of the first sample in the whole
// signal, so passing `block * blockSize` continues the phase from block to block; with 0 each
// time, a jump at every block edge would disturb the measured levels.
juce::AudioBuffer<float> sine (int numSamples, double frequency, float amplitude, int offset = 0)
{
    juce::AudioBuffer<float> b (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto v = amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * (i + offset) / mendedFaultsRate);
        b.setSample (0, i, v);
        b.setSample (1, i, v);
    }

    return b;
}

std::vector<float> flat (size_t n, float db) { return std::vector<float> (n, db); }

/** Processes silent blocks until the engine reports a failed design; false on time-out. */
bool processUntilDesignFails (ZAROLimiterAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, mendedFaultsBlockSize);
    juce::MidiBuffer midi;

    // Clears the buffer on every pass because `processBlock` writes its output into it. The wait
    // ends on any non-empty message, so an error left from an earlier design would end it after
    // the first block.
    return mendora::test::pumpUntil ([&]
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        return processor.getPostDSPEQProcessor().getLastDesignError().isNotEmpty();
    }, 10000);
}

TEST (EngineMendedFaults, ANewFirFiltersFromItsFirstBlock)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);

    // Left flat at 0 dB and right 20 dB below it: after the design's energy normalisation the
    // right channel passes about 0.14 of its input, so unfiltered audio would stand out.
    const std::vector<float> f { 20.0f, 20000.0f };
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (2, 0.0f), flat (2, -20.0f), "step"));

    juce::MidiBuffer midi;
    int filteredBlocks = 0;
    // The new filter fades in over a few milliseconds once its latency has passed; from then on
    // it alone is heard.
    int fadeInSamplesLeft = 0;
    bool adopted = false;

    // Ends after 200 counted blocks; the 20000 limit only stops a design that never arrives from
    // hanging the test, and the check after the loop reports that case.
    for (int block = 0; block < 20000 && filteredBlocks < 200; ++block)
    {
        auto buffer = sine (mendedFaultsBlockSize, 1000.0, 0.5f, block * mendedFaultsBlockSize);
        processor.processBlock (buffer, midi);

        if (engine.ready.load())
        {
            // `std::exchange` returns the old value while setting the flag, so the countdown is
            // loaded once, on the first block that sees the filter ready, and not restarted later.
            if (! std::exchange (adopted, true))
                fadeInSamplesLeft = engine.getActiveLatencySamples()
                                    + (int) std::lround (PostDSPEQProcessor::switchFadeSeconds * mendedFaultsRate);

            if (fadeInSamplesLeft > 0)
            {
                // Whole blocks are skipped, including the one in which the fade ends. With 300
                // samples left, this block and the next are skipped (300, 44, -212) and the third
                // is the first to be measured.
                fadeInSamplesLeft -= mendedFaultsBlockSize;
                continue;
            }

            ++filteredBlocks;
            // The filtered right channel peaks near 0.5 x 0.14 = 0.07 and unfiltered audio at 0.5,
            // so a limit of 0.1 separates them within a single block.
            ASSERT_LT (buffer.getMagnitude (1, 0, mendedFaultsBlockSize), 0.1f) << "filtered block " << filteredBlocks;
        }
        else if (filteredBlocks == 0)
        {
            // Gives the worker real time to design; without the pause the loop could use up its
            // blocks before the filter is there.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }

    EXPECT_EQ (filteredBlocks, 200);
}

TEST (EngineMendedFaults, PartialWetDryWithALinearPhaseFilterDoesNotCombFilter)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    // Size index 0 means 4096 taps, and a linear-phase filter delays by half its length, hence the
    // 2048 samples expected below.
    setPlain (tree, "postdsp_fir_size", 0.0f);
    setPlain (tree, "postdsp_fir_linear_phase", 1.0f);
    setPlain (tree, "postdsp_wet_dry", 50.0f);
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);

    const std::vector<float> f { 20.0f, 20000.0f };
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (2, 0.0f), flat (2, 0.0f), "flat"));
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));
    ASSERT_EQ (engine.getActiveLatencySamples(), 2048);

    // A fixed seed keeps the noise the same on every run. Noise rather than a sine is used because
    // a sine can match a shifted copy of itself, while noise exposes a wrong delay.
    std::mt19937 random (3);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    juce::AudioBuffer<float> input (2, 16384);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (c, i, noise (random));

    const auto output = render (processor, input, mendedFaultsBlockSize);

    // A flat linear-phase filter is a pure delay; with the dry path delayed alike, any mix of
    // the two is the same delayed input.
    float worst = 0.0f;

    for (int c = 0; c < 2; ++c)
        for (int i = 4096; i < input.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (output.getSample (c, i) - input.getSample (c, i - 2048)));

    EXPECT_LT (worst, 1.0e-3f);
}

TEST (EngineMendedFaults, WithoutLatencyTheMixIsExactlyTheStageFormula)
{
    PostDSPEQDryDelay delay;
    delay.prepare (2);
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);

    // Two values sit just inside the end thresholds: 0.00005 must give the dry signal and 0.99995
    // the wet one, both without any blending.
    for (const float m : { 0.0f, 0.00005f, 0.37f, 0.5f, 0.99995f, 1.0f })
    {
        SCOPED_TRACE (m);
        juce::AudioBuffer<float> dry (3, 300), wet (3, 300);

        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 300; ++i)
            {
                dry.setSample (c, i, noise (random));
                wet.setSample (c, i, noise (random));
            }

        // `mix` overwrites its first argument, so it works on a copy and `dry` stays intact as the
        // reference.
        auto working = dry;
        delay.mix (working, wet, 0, m);

        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 300; ++i)
            {
                const auto x = dry.getSample (c, i), w = wet.getSample (c, i);
                // Compared for exact equality, so the order of operations matters: (1 - m) * x + m
                // * w is the same in algebra but can round to a different float.
                const auto expected = m <= 0.0001f ? x : m >= 0.9999f ? w : (w - x) * m + x;
                ASSERT_EQ (working.getSample (c, i), expected);
            }
    }
}

TEST (EngineMendedFaults, AFailedDesignKeepsItsMessageAndNotifiesThePanel)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    // Posted notifications may outlive the test, so they count into shared storage.
    auto counter = std::make_shared<std::atomic<int>> (0);
    auto& notifications = *counter;
    engine.setResponseUpdatedCallback ([counter] { ++*counter; });
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);

    // Finite in the curve, but no filter can have that gain.
    const std::vector<float> f { 20.0f, 1000.0f, 20000.0f };
    // 1e30 dB fits in a float, so the curve is stored; converted to a linear gain, 10^(1e30 / 20)
    // overflows, and the error only appears in the design.
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, { 0.0f, 1.0e30f, 0.0f }, flat (3, 0.0f), "impossible"));
    // Storing the curve accounts for the first notification. Waiting for it before any block runs
    // lets the second one below be put down to the failed design.
    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return notifications.load() == 1; }, 2000));

    ASSERT_TRUE (processUntilDesignFails (processor));
    EXPECT_EQ (engine.getLastDesignError(), "Generated PostDSPEQ IR contains non-finite values.");
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return notifications.load() == 2; }, 2000));
    EXPECT_FALSE (engine.ready.load());

    // A good curve afterwards designs normally and clears the message.
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (3, 1.0f), flat (3, 0.0f), "fine"));
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));
    EXPECT_TRUE (engine.getLastDesignError().isEmpty());
}

// The FIR design's 31 MB work area is not to be had: the design fails with a message on
// the worker thread instead of taking the host down, and audio runs on.
TEST (EngineMendedFaults, AFirDesignOutOfMemoryFailsWithAMessage)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    setPlain (processor.getPostDSPEQTree(), "postdsp_use_sos_filters", 0.0f);
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);

    const std::vector<float> f { 20.0f, 1000.0f, 20000.0f };

    {
        mendora::test::FailingScratchAllocation noMemory;
        ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (3, 2.0f), flat (3, 0.0f), "needs memory"));
        // The wait belongs inside this scope: `noMemory` has to outlive the design on the worker,
        // or the allocation could succeed after all.
        ASSERT_TRUE (processUntilDesignFails (processor));
        EXPECT_EQ (engine.getLastDesignError(), "Not enough memory to design the PostDSPEQ IR.");
        EXPECT_FALSE (engine.ready.load());
    }

    // Outside the scope memory is available again, so the same engine must recover with a new
    // curve.
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (3, 1.0f), flat (3, 0.0f), "fine"));
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));
    EXPECT_TRUE (engine.getLastDesignError().isEmpty());
}

TEST (EngineMendedFaults, NaNInputNeverReachesTheOutput)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);
    const std::vector<float> f { 20.0f, 20000.0f };
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, flat (2, 0.0f), flat (2, -3.0f), "flat"));
    // The filter has to be running first, so that the NaN meets a live filter and its history.
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));

    juce::MidiBuffer midi;

    for (int block = 0; block < 20; ++block)
    {
        auto buffer = sine (mendedFaultsBlockSize, 440.0, 0.5f, block * mendedFaultsBlockSize);

        // One bad sample is enough: kept in a filter's history it would spoil later blocks too.
        // The 16 clean blocks that follow, 4096 samples, would show that.
        if (block == 3)
            buffer.setSample (0, 17, std::numeric_limits<float>::quiet_NaN());

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < mendedFaultsBlockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << "block " << block;
    }
}

TEST (EngineMendedFaults, DesignSettingsFollowTheParametersAndTheLatencyReport)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    setPlain (tree, "postdsp_fir_size", 0.0f);
    processor.prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);

    const SmoothCurve curve;
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "c"));
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));
    EXPECT_EQ (engine.getActiveLatencySamples(), 0);

    std::vector<float> irLeft, irRight;
    float irRate = 0.0f;
    engine.copyImpulseResponses (irLeft, irRight, irRate);
    // Size index 0 gives 4096 taps. The display response then has 4096 / 2 + 1 = 2049 points,
    // spaced 48000 / 4096 = 11.71875 Hz apart.
    EXPECT_EQ (irLeft.size(), 4096u);
    EXPECT_EQ (irRate, 48000.0f);

    std::vector<float> freqs, left, right;
    ASSERT_TRUE (engine.copyDisplayResponse (freqs, left, right));
    EXPECT_EQ (freqs.size(), 2049u);
    EXPECT_FLOAT_EQ (freqs[1], 11.71875f);

    setPlain (tree, "postdsp_fir_linear_phase", 1.0f);
    // Checked before another block runs, since processing a block takes the request.
    EXPECT_TRUE (engine.rebuildRequested.load());
    ASSERT_TRUE (processUntilReady (processor, mendedFaultsBlockSize));
    EXPECT_EQ (engine.getActiveLatencySamples(), 2048);
    // The latency reported to the host follows the engine's own value with a delay, so it is
    // polled here and again at the end.
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return processor.getLatencySamples() == 2048; }, 2000));

    // Switching the stage off reports no latency and passes the block untouched.
    setPlain (tree, "postdsp_enabled", 0.0f);
    // The engine's value drops to 0 as soon as the parameter changes, without a block being
    // processed.
    EXPECT_EQ (engine.getActiveLatencySamples(), 0);
    auto buffer = sine (mendedFaultsBlockSize, 440.0, 0.5f);
    const auto before = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int i = 0; i < mendedFaultsBlockSize; ++i)
        ASSERT_EQ (buffer.getSample (0, i), before.getSample (0, i));

    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return processor.getLatencySamples() == 0; }, 2000));
}

TEST (EngineMendedFaults, DestroyingTheProcessorDuringALongDesignWaitsForIt)
{
    // Held by pointer so that the test chooses the moment of destruction.
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    auto& engine = processor->getPostDSPEQProcessor();
    // Size index 4 is 4096 << 4 = 65536 taps, which keeps the worker busy long enough to be caught
    // in the middle of the design.
    setPlain (processor->getPostDSPEQTree(), "postdsp_fir_size", 4.0f);
    processor->prepareToPlay (mendedFaultsRate, mendedFaultsBlockSize);
    const SmoothCurve curve;
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "c"));

    juce::AudioBuffer<float> buffer (2, mendedFaultsBlockSize);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
    // Waits for the design to start, not to finish; destroying the processor earlier might find
    // the worker idle and prove nothing.
    ASSERT_TRUE (mendora::test::pumpUntil ([&] { return engine.getDesignsStarted() == 1; }, 5000));
    // Passing means that this returns without a crash or a hang. `engine` refers into the
    // destroyed processor and must not be used after this point.
    processor.reset();
}
} // namespace engine_mended_faults_test
