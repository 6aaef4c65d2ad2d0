/*
 * Checks what the processor records about its own blocks: clips and dropouts while diagnostics are
 * on, health counters in every block, CPU load statistics, and how long the peak detection notice
 * stays up. Most tests send blocks of one constant value through process, so the level of each
 * block is known, and then read the processor's atomics.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"

namespace block_diagnostics_test
{
using mendora::test::OfflineProcessor;

juce::AudioBuffer<float> constantBlock (float value, int samples = 64)
{
    juce::AudioBuffer<float> buffer (2, samples);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, value);

    return buffer;
}

// Takes the buffer by value because processBlock works in place; the processed samples are
// dropped, as only the counters matter here.
void process (ZAROLimiterAudioProcessor& processor, juce::AudioBuffer<float> buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

TEST (BlockDiagnostics, MeasuredOnlyWhileTheDrawerIsOpen)
{
    OfflineProcessor p (48000.0, 64);
    auto& d = p.processor->blockDiagnostics;

    process (*p.processor, constantBlock (1.5f));
    EXPECT_FALSE (d.clipDetected.load());
    EXPECT_EQ (p.processor->cpuLoad.cpuLoadHistoryIndex.load(), 0);

    p.setDiagnostics (true);
    process (*p.processor, constantBlock (1.0f));
    EXPECT_FALSE (d.clipDetected.load()); // exactly 1.0 is no clip

    // This literal rounds to the next float above 1.0, the smallest value that can count as a
    // clip.
    process (*p.processor, constantBlock (1.0000001f));
    EXPECT_TRUE (d.clipDetected.load());
    EXPECT_TRUE (d.issueDetected.load());
    EXPECT_EQ (d.clipCount.load(), 1);
    EXPECT_EQ (p.processor->cpuLoad.cpuLoadHistoryIndex.load(), 2);

    // Loud then silent: a dropout.
    process (*p.processor, constantBlock (0.0f));
    EXPECT_TRUE (d.dropoutDetected.load());
    EXPECT_EQ (d.dropoutCount.load(), 1);
}

// Health counters run in every block; the first silent block with live input is recorded
// once. Silence with live input comes from bypass with a latency longer than a block.
TEST (BlockDiagnostics, HealthCountersRecordTheFirstGlitchOnly)
{
    OfflineProcessor p (48000.0, 64);
    auto& d = p.processor->blockDiagnostics;
    // A delay of 1000 samples outlasts the two 64-sample blocks below, so the bypassed output is
    // still the silence the delay ring started with while the input is live.
    p.processor->reportedLatencySamples.store (1000);
    p.setBypass (true);

    process (*p.processor, constantBlock (0.02f));
    process (*p.processor, constantBlock (0.5f));
    EXPECT_TRUE (d.glitchCaptured.load());
    EXPECT_EQ (d.glitchBlockIndex.load(), 1u);
    EXPECT_FLOAT_EQ (d.glitchInputPeak.load(), 0.02f);
    EXPECT_EQ (d.silentBlockRun.load(), 2u);

    // An empty block counts as silent.
    process (*p.processor, juce::AudioBuffer<float> (2, 0));
    EXPECT_EQ (d.silentBlockRun.load(), 3u);
    EXPECT_EQ (d.silentBlockTotal.load(), 3u);
    EXPECT_EQ (d.processedBlockCount.load(), 3u);
    EXPECT_EQ (d.glitchBlockIndex.load(), 1u);

    // Out of bypass the crossfade holds the (silent) delayed signal for a while first.
    p.setBypass (false);

    // 60 blocks are 3840 samples, more than the crossfade's 70 ms, which is 3360 samples at 48
    // kHz.
    for (int b = 0; b < 60; ++b)
        process (*p.processor, constantBlock (0.3f));

    EXPECT_EQ (d.silentBlockRun.load(), 0u);
    EXPECT_FLOAT_EQ (d.lastInputPeak.load(), 0.3f);
}

TEST (CpuLoad, AverageDividesByTheWholeHistoryAndNinetyIsHigh)
{
    CpuLoadStatistics stats;

    for (int i = 0; i < 10; ++i)
        stats.record (5.0, 10.0);

    // Ten loads of 50 % add up to 500, and 500 over a history of 100 entries gives 5, not 50.
    EXPECT_DOUBLE_EQ (stats.cpuLoadAveragePercent.load(), 5.0);
    EXPECT_FALSE (stats.cpuLoadHigh.load());

    stats.record (9.0, 10.0);
    EXPECT_TRUE (stats.cpuLoadHigh.load());
    EXPECT_DOUBLE_EQ (stats.cpuLoadPeakPercent.load(), 90.0);

    stats.clear();
    EXPECT_EQ (stats.cpuLoadHistoryIndex.load(), 0);
    EXPECT_DOUBLE_EQ (stats.cpuLoadAveragePercent.load(), 0.0);
}

TEST (PeakDetectionNotice, SettlingNoticeLastsOnePointFiveSecondsOfProcessedAudio)
{
    OfflineProcessor p (48000.0, 1000);
    p.processor->peakDetectionForceState.store (1);

    // 1.5 s at 48 kHz is 72000 samples, or 72 blocks. After 71 the notice still stands, and the
    // single block after the prepare clears it, which shows that the prepare did not restart the
    // count.
    for (int b = 0; b < 71; ++b)
        p.run (1000);

    EXPECT_EQ (p.processor->peakDetectionForceReason.load(), 4);
    p.processor->prepareToPlay (48000.0, 1000); // an armed or counting notice survives
    EXPECT_EQ (p.processor->peakDetectionForceReason.load(), 4);

    p.run (1000);
    EXPECT_EQ (p.processor->peakDetectionForceReason.load(), 0);
    EXPECT_EQ (p.processor->peakDetectionForceState.load(), 0);
}
} // namespace block_diagnostics_test
