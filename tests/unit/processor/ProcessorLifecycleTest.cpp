/*
 * Drives the processor through prepare, release, reset and odd input, and checks the bypass ring,
 * the reported latency, the prepareInProgress gate and the diagnostics. OfflineProcessor feeds a
 * known signal and advances its position with each run, so output can be compared with inputAt
 * sample by sample, a delay showing as an earlier position. The test body runs on the message
 * thread; a joined std::thread stands for the audio or host thread. What such a thread hands over
 * stays pending until the test pumps messages, which makes the state in between observable.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"
#include "support/TestSupport.h"

#include <cmath>
#include <limits>
#include <thread>

namespace processor_lifecycle_test
{
using mendora::test::OfflineProcessor;

struct RingLengthCase
{
    double rate;
    int blockSize;
    int expectedLength;
};

class BypassRingLength : public testing::TestWithParam<RingLengthCase>
{
};

TEST_P (BypassRingLength, SizedFromRateAndBlock)
{
    const auto param = GetParam();
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    // No ring exists before the first prepare.
    EXPECT_EQ (processor->getBypassRingLength(), 0);
    processor->prepareToPlay (param.rate, param.blockSize);
    EXPECT_EQ (processor->getBypassRingLength(), param.expectedLength);
    // The gate is closed only while a prepare is due or running, so it must be open again once
    // prepareToPlay returns.
    EXPECT_FALSE (processor->prepareInProgress.load());
}

// The expected lengths fit 65573 plus 15 ms of the rate plus the block size. For 48000 and 256
// that is 65573 + 720 + 256 = 66549, and for 44100 and 512 the 661.5 samples end up as 662, giving
// 66747. Zero, negative, NaN and infinite rates add nothing, and a block size of 0 or -5 counts as
// 1, so the last row is 65573 + 1 = 65574.
INSTANTIATE_TEST_SUITE_P (Cases, BypassRingLength,
                          testing::Values (RingLengthCase { 44100.0, 512, 66747 }, RingLengthCase { 48000.0, 256, 66549 },
                                           RingLengthCase { 0.0, 0, 65574 }, RingLengthCase { -48000.0, 64, 65637 },
                                           RingLengthCase { std::numeric_limits<double>::quiet_NaN(), 64, 65637 },
                                           RingLengthCase { std::numeric_limits<double>::infinity(), -5, 65574 }));

// Release keeps everything allocated; a second prepare with the same arguments restores the
// prepared state, and the meter-display reset was posted once without an editor to find.
TEST (ProcessorLifecycle, PrepareReleasePrepareRestoresThePreparedState)
{
    OfflineProcessor p (48000.0, 256);
    p.processor->reportedLatencySamples.store (20);
    p.run (256);
    p.processor->releaseResources();
    // The length is the same after the release as after the second prepare, 65573 + 720 + 256
    // samples.
    EXPECT_EQ (p.processor->getBypassRingLength(), 66549);
    p.processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.processor->getBypassRingLength(), 66549);
    mendora::test::pumpMessages (20);

    // The ring was cleared: bypass starts with the reported latency's worth of silence.
    p.setBypass (true);
    const auto out = p.run (256);
    EXPECT_EQ (out.getMagnitude (0, 0, p.processor->reportedLatencySamples.load()), 0.0f);
}

TEST (ProcessorLifecycle, PrepareOnTheMessageThreadReportsNoLatencyWithoutACorrectionFilter)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->prepareToPlay (48000.0, 512);
    // On the message thread the report is made inside prepareToPlay, so both the host's figure and
    // the processor's own copy can be read without pumping.
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->reportedLatencySamples.load(), 0);
    EXPECT_DOUBLE_EQ (processor->preparedSampleRate.load(), 48000.0);
}

// Preparing from another thread reports through the message thread.
TEST (ProcessorLifecycle, PrepareOffTheMessageThreadReportsAfterTheAsyncUpdate)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    // The join ends the prepare before the checks. The message loop has had no turn since, so the
    // update is certain to be still pending on the next lines.
    std::thread ([&] { processor->prepareToPlay (48000.0, 512); }).join();
    EXPECT_FALSE (processor->prepareInProgress.load());
    EXPECT_TRUE (processor->latencyUpdatePending.load());
    // The 2000 limit turns an update that never comes into a failed check instead of a hang.
    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return ! processor->latencyUpdatePending.load(); }, 2000));
}

// Latency changes reported from the audio thread coalesce into one report on the message
// thread; before the first prepare nothing is reported.
TEST (ProcessorLifecycle, LatencyChangesCoalesceIntoOneReport)
{
    // Counts the changes that carry the latency flag, since a listener is told about other kinds
    // of change through the same callback.
    struct LatencyCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                ++reports;
        }
        int reports = 0;
    } counter;

    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->addListener (&counter);

    processor->pendingLatencySamples.store (128);
    // A latency is waiting here, but without a prepare the call must not report it.
    processor->onLatencyChanged();
    EXPECT_EQ (counter.reports, 0);

    processor->prepareToPlay (48000.0, 256);
    // Stored again so that the calls below have 128 to report, whatever the prepare left in the
    // value.
    processor->pendingLatencySamples.store (128);

    std::thread ([&] {
        for (int i = 0; i < 3; ++i)
            processor->onLatencyChanged();
    }).join();

    mendora::test::pumpMessages (50);
    // The counter is never set back, so the 1 covers the prepare as well. That one reported 0,
    // which the latency already was, and JUCE notifies listeners only when the number changes.
    EXPECT_EQ (counter.reports, 1);
    EXPECT_EQ (processor->getLatencySamples(), 128);
    EXPECT_EQ (processor->reportedLatencySamples.load(), 128);
    processor->removeListener (&counter);
}

// A prepare that cannot allocate must not throw into the host, nor leave the gate shut.
TEST (ProcessorLifecycle, FailedPrepareDegradesAndKeepsAudioFlowing)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->setPlayConfigDetails (2, 2, 48000.0, 256);

    // The largest int as block size asks for a ring that cannot be had. The failure has to end
    // inside prepareToPlay, with the gate open and the ring length at 0.
    EXPECT_NO_THROW (processor->prepareToPlay (48000.0, std::numeric_limits<int>::max()));
    EXPECT_FALSE (processor->prepareInProgress.load());
    EXPECT_EQ (processor->getBypassRingLength(), 0);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    for (int i = 0; i < 256; ++i)
    {
        buffer.setSample (0, i, 0.25f);
        buffer.setSample (1, i, -0.25f);
    }

    processor->processBlock (buffer, midi);
    // The input comes back unchanged, and the count of 1 shows that the block was processed and
    // not turned away at the gate.
    EXPECT_EQ (buffer.getSample (0, 100), 0.25f);
    EXPECT_EQ (processor->blockDiagnostics.processedBlockCount.load(), 1u);

    // Bypass without a ring passes the input undelayed.
    processor->parameterUpdateManager.updateParameter ("bypass", 1.0f);
    // The buffer is not refilled: processing is in place, so the output of the first call is the
    // input of this one, still 0.25 and -0.25.
    processor->processBlock (buffer, midi);
    EXPECT_EQ (buffer.getSample (1, 10), -0.25f);

    // A later good prepare brings the ring back.
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->getBypassRingLength(), 66549);
}

//==============================================================================
// Reset levels

TEST (ProcessingReset, LevelOneCancelsARunningCrossfadeOnly)
{
    OfflineProcessor p (48000.0, 256);
    // With a latency of 10 the delayed dry signal differs from the undelayed one, so any dry share
    // left in the output would show.
    p.processor->reportedLatencySamples.store (10);
    p.setBypass (true);
    p.run (256);
    p.setBypass (false);
    p.run (256); // crossfade running, dry held

    // The level goes in before the request, so that a block that sees the request finds the right
    // level beside it.
    p.processor->resetLevel.store (1);
    p.processor->resetRequested.store (true);
    // run advances position, so the start must be taken before the call.
    const auto start = p.position;
    const auto out = p.run (256);

    // Crossfade gone: fully processed (undelayed) output at once.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (out.getSample (0, i), p.inputAt (0, start + i));

    // The block that serves a request also takes it back; otherwise the next block would reset
    // again.
    EXPECT_FALSE (p.processor->resetRequested.load());
}

TEST (ProcessingReset, LevelTwoClearsCpuHistoryButNotTheRing)
{
    OfflineProcessor p (48000.0, 256);
    // The CPU history grows only with diagnostics on: three blocks bring the index to 3.
    p.setDiagnostics (true);

    for (int b = 0; b < 3; ++b)
        p.run (256);

    EXPECT_EQ (p.processor->cpuLoad.cpuLoadHistoryIndex.load(), 3);

    p.processor->reportedLatencySamples.store (100);
    // Diagnostics go off before the reset block. Otherwise that block could add an entry of its
    // own after the reset, and the index would not read 0.
    p.setDiagnostics (false);
    p.processor->resetLevel.store (2);
    p.processor->resetRequested.store (true);
    p.setBypass (true);
    const auto start = p.position;
    const auto out = p.run (256);

    EXPECT_EQ (p.processor->cpuLoad.cpuLoadHistoryIndex.load(), 0);
    EXPECT_EQ (p.processor->cpuLoad.cpuLoadPeakPercent.load(), 0.0);
    // The ring still holds the earlier input.
    EXPECT_EQ (out.getSample (0, 0), p.inputAt (0, start - 100));
}

// Level 3 while playing from an audio thread: the block that serves it closes the gate and
// leaves the buffer alone, the message thread prepares, and the next block runs freshly
// prepared (its ring is silent again).
TEST (ProcessingReset, LevelThreePreparesOnTheMessageThread)
{
    OfflineProcessor p (48000.0, 256);
    p.processor->reportedLatencySamples.store (64);

    for (int b = 0; b < 4; ++b)
        p.run (256);

    p.processor->resetLevel.store (3);
    p.processor->resetRequested.store (true);

    juce::AudioBuffer<float> gated;
    // The block runs on another thread, so the prepare has to be posted. The join makes the copied
    // buffer readable here and leaves the message loop without a turn, so the gate is still closed
    // below.
    std::thread ([&] { gated = p.run (256); }).join();

    EXPECT_TRUE (p.processor->prepareInProgress.load());

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (gated.getSample (0, i), p.inputAt (0, p.position - 256 + i)); // untouched

    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return ! p.processor->prepareInProgress.load(); }, 2000));

    // The fresh prepare reported latency 0 (no correction filter); bypass now delays by 0.
    p.setBypass (true);
    // The old latency of 64 must be gone. If it had survived, the output would lag the input by 64
    // samples and the comparison would fail at once.
    const auto start = p.position;
    const auto out = p.run (256);

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (out.getSample (0, i), p.inputAt (0, start + i));
}

// A host restores state between the reset's block and the message loop's next turn; the
// restore drops its own pending work but the reset's prepare must still run.
TEST (ProcessingReset, LevelThreePrepareSurvivesARestoreBeforeItRuns)
{
    OfflineProcessor p (48000.0, 256);
    p.run (256);
    juce::MemoryBlock blob;
    // Saved before the reset, so the restore below has a good state to apply.
    p.processor->getStateInformation (blob);

    p.processor->resetLevel.store (3);
    p.processor->resetRequested.store (true);
    std::thread ([&] { p.run (256); }).join();
    ASSERT_TRUE (p.processor->prepareInProgress.load());

    // Runs in the gap where the prepare is posted but has not started. If the restore dropped it
    // too, nothing would open the gate again and the wait below would time out.
    p.processor->setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_TRUE (mendora::test::pumpUntil ([&] { return ! p.processor->prepareInProgress.load(); }, 2000));
    // Earlier runs have already counted, so the check is on the increase of one.
    const auto before = p.processor->blockDiagnostics.processedBlockCount.load();
    p.run (256);
    EXPECT_EQ (p.processor->blockDiagnostics.processedBlockCount.load(), before + 1) << "blocks run again";
}

TEST (ProcessingReset, LevelThreeWithoutARateGoesNoFurtherThanRelease)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->prepareToPlay (48000.0, 64); // framework rate never set: 0
    processor->resetLevel.store (3);
    processor->resetRequested.store (true);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    // Calling prepareToPlay directly does not set the rate that JUCE keeps for the processor. With
    // no rate to prepare with, the reset must not leave the gate closed, and this same block is
    // processed and counted.
    EXPECT_FALSE (processor->prepareInProgress.load());
    EXPECT_EQ (processor->blockDiagnostics.processedBlockCount.load(), 1u);
}

//==============================================================================
// Odd host buffers and bad values

TEST (ProcessorBadInput, EmptyAndMismatchedBuffersNeverTouchMissingChannels)
{
    OfflineProcessor p (48000.0, 256);
    p.processor->reportedLatencySamples.store (7);
    juce::MidiBuffer midi;

    for (auto bypass : { false, true })
    {
        p.setBypass (bypass);

        // Covers fewer and more channels than the usual two, and 600 samples, which is more than
        // the prepared 256. The non-empty channels hold 0.1 to 0.4 by channel number.
        for (auto channels : { 0, 1, 2, 4 })
            for (auto samples : { 0, 1, 256, 600 })
            {
                juce::AudioBuffer<float> buffer (channels, samples);

                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < samples; ++i)
                        buffer.setSample (c, i, 0.1f * (float) (c + 1));

                // Both entry points work on the same buffer in turn, so the bypassed call gets the
                // output of the normal one.
                p.processor->processBlock (buffer, midi);
                p.processor->processBlockBypassed (buffer, midi);

                for (int c = 0; c < channels; ++c)
                    for (int i = 0; i < samples; ++i)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
            }
    }
}

TEST (ProcessorBadInput, HostBypassClearsOutputsWithoutInputAndKeepsExtraChannels)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    // One input and two outputs: channel 1 of the buffer has no input behind it, so the 0.5 found
    // there is leftover data that must be cleared, while channel 0 passes through.
    processor->setPlayConfigDetails (1, 2, 48000.0, 32);
    processor->prepareToPlay (48000.0, 32);

    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;

    for (int i = 0; i < 32; ++i)
    {
        buffer.setSample (0, i, 0.5f);
        buffer.setSample (1, i, 0.5f);
    }

    processor->processBlockBypassed (buffer, midi);
    EXPECT_EQ (buffer.getSample (0, 31), 0.5f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 32), 0.0f);
}

TEST (ProcessorBadInput, NonFiniteSamplesNeverReachOutputOrDiagnostics)
{
    OfflineProcessor p (48000.0, 64);
    p.setDiagnostics (true);
    juce::MidiBuffer midi;

    // Off, on, off takes the bad samples through steady processing and through the bypass switch
    // in both directions.
    for (auto bypass : { false, true, false })
    {
        p.setBypass (bypass);
        juce::AudioBuffer<float> buffer (2, 64);

        for (int i = 0; i < 64; ++i)
        {
            // Every third left sample is NaN and every fifth right sample infinite, so sample 0 is
            // bad in both channels and sample 1 in neither.
            buffer.setSample (0, i, i % 3 == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.5f);
            buffer.setSample (1, i, i % 5 == 0 ? std::numeric_limits<float>::infinity() : -0.5f);
        }

        p.processor->processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }

    const auto& d = p.processor->blockDiagnostics;
    EXPECT_TRUE (std::isfinite (d.lastInputPeak.load()));
    EXPECT_TRUE (std::isfinite (d.lastOutputPeak.load()));
    EXPECT_TRUE (std::isfinite (d.previousOutputRms));
    EXPECT_TRUE (std::isfinite (p.processor->cpuLoad.cpuLoadAveragePercent.load()));

    // Collects the ring's values in a vector first and checks them afterwards, because ASSERT_TRUE
    // returns from its function and has to do so from the test body, not from the callback.
    for (const auto& r : [&] {
             std::vector<MeterSampleRing::Values> v;
             p.processor->meterRing.drain (0, -1, [&] (const auto& x) { v.push_back (x); });
             return v;
         }())
        ASSERT_TRUE (std::isfinite (r.inputLeft) && std::isfinite (r.outputRight));
}

TEST (ProcessorBadInput, UnusableRatesAndZeroBlocksKeepDiagnosticsFinite)
{
    for (auto rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN() })
    {
        auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
        processor->setPlayConfigDetails (2, 2, rate, 0);
        processor->prepareToPlay (rate, 0);
        processor->parameterUpdateManager.updateParameter ("nav4_button", 1.0f);
        processor->parameterUpdateManager.updateParameter ("bypass", 1.0f);

        juce::MidiBuffer midi;

        // The first block is empty and bypassed. Bypass then goes off, so the 16 samples meet the
        // switch back, and another empty block follows.
        for (auto samples : { 0, 16, 0 })
        {
            juce::AudioBuffer<float> buffer (2, samples);
            buffer.clear();
            processor->processBlock (buffer, midi);
            processor->parameterUpdateManager.updateParameter ("bypass", 0.0f);
        }

        const auto& d = processor->blockDiagnostics;
        // Load relates processing time to the duration of the block, which is zero or meaningless
        // for these rates and for 0 samples. The published values must stay finite all the same.
        EXPECT_TRUE (std::isfinite (processor->cpuLoad.cpuLoadLatestPercent.load()));
        EXPECT_TRUE (std::isfinite (processor->cpuLoad.lastProcessingMillis.load()));
        EXPECT_TRUE (std::isfinite (processor->cpuLoad.cpuLoadPercent.load()));
        EXPECT_TRUE (std::isfinite (processor->cpuLoad.cpuLoadAveragePercent.load()));
        EXPECT_TRUE (std::isfinite (d.previousOutputRms));
        // Empty blocks count too.
        EXPECT_EQ (d.processedBlockCount.load(), 3u);
        EXPECT_EQ (processor->getLatencySamples(), 0);
    }
}
} // namespace processor_lifecycle_test
