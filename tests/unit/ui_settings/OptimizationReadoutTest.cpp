/*
 * Checks the text and severity that the readout functions give for audio health, latency and CPU
 * load. The status line is tested through a table: each case takes a healthy reading, changes a
 * few of its fields and compares the result at a given time. The remaining tests call the
 * functions directly with values at the edges, such as a wrapped millisecond counter, an unusable
 * sample rate and a load that is not a number.
 */
#include "ui/settings/OptimizationReadout.h"

#include <gtest/gtest.h>

#include <functional>

namespace optimization_readout_test
{
using namespace OptimizationReadout;

// The baseline no problem case applies to, up to 500 ms after its last callback. The times in the
// tables are chosen against the 10'000 set here, so moving it shifts their gaps as well.
AudioHealth runningHealth()
{
    AudioHealth h;
    h.processedBlockCount = 1200;
    h.lastAudioCallbackMs = 10'000;
    h.lastInputPeak = 0.25f;
    h.lastOutputPeak = 0.1f;
    h.totalSilentBlocks = 7;
    return h;
}

TEST (OptimizationReadout, StatusLineTakesTheFirstCaseThatApplies)
{
    struct Case
    {
        const char* what;
        std::function<void (AudioHealth&)> change;
        std::uint32_t nowMs;
        const char* text;
        Severity severity;
    };
    // Several rows set off two cases at once to fix the order. At 10'501 the gap is 501 ms and 500
    // blocks are silent, yet the stall is reported; the latched glitch wins although 50 seconds
    // have passed; an overrun with two dropouts gives the glitch text, not the issues text.
    const std::vector<Case> cases {
        { "running", [] (AudioHealth&) {}, 10'500, "OK | Blk:1200 In:0.250 Out:0.100 TSil:7", Severity::success },
        { "100 silent blocks", [] (AudioHealth& h) { h.consecutiveSilentBlocks = 100; }, 10'000,
          "OK | Blk:1200 In:0.250 Out:0.100 TSil:7", Severity::success },
        { "101 silent blocks", [] (AudioHealth& h) { h.consecutiveSilentBlocks = 101; h.lastInputPeak = h.lastOutputPeak = 0.0f; },
          10'000, "SILENT! 101 blocks, In:0.0000 Out:0.0000", Severity::danger },
        { "500 ms without audio", [] (AudioHealth&) {}, 10'500, "OK | Blk:1200 In:0.250 Out:0.100 TSil:7", Severity::success },
        { "501 ms without audio", [] (AudioHealth& h) { h.consecutiveSilentBlocks = 500; }, 10'501, "STALL! No audio for 501ms",
          Severity::danger },
        { "before the first block", [] (AudioHealth& h) { h.lastAudioCallbackMs = 0; }, 2'000, "STALL! No audio for 2000ms",
          Severity::danger },
        { "latched glitch outranks a stall", [] (AudioHealth& h)
          {
              h.silenceGlitchLatched = true;
              h.silenceGlitchBlock = 88;
              h.silenceGlitchInputPeak = 0.5f;
              h.silenceGlitchOutputPeak = 0.0f;
          },
          60'000, "GLITCH Blk88 In:0.500 Out:0.00000 | Now:0.25/0.10", Severity::diagnostic },
        { "an overrun", [] (AudioHealth& h) { h.overrunCount = 1; h.dropoutCount = 2; }, 10'000, "GLITCH TEXT | Blk:1200 Silent:7",
          Severity::danger },
        { "overloaded", [] (AudioHealth& h) { h.cpuOverloaded = true; }, 10'000, "GLITCH TEXT | Blk:1200 Silent:7", Severity::danger },
        { "a dropout", [] (AudioHealth& h) { h.dropoutCount = 1; }, 10'000, "ISSUES TEXT | Blk:1200 Silent:7", Severity::warning },
        { "a spike", [] (AudioHealth& h) { h.spikeCount = 3; }, 10'000, "ISSUES TEXT | Blk:1200 Silent:7", Severity::warning },
    };

    for (const auto& c : cases)
    {
        // Built anew for each case, so that one row's changes cannot reach the next.
        auto health = runningHealth();
        c.change (health);
        const auto line = describeAudioHealth (health, c.nowMs, "GLITCH TEXT", "ISSUES TEXT");
        EXPECT_EQ (line.text, c.text) << c.what;
        EXPECT_EQ (line.severity, c.severity) << c.what;
    }
}

TEST (OptimizationReadout, ElapsedTimeSurvivesTheCounterWrap)
{
    // The millisecond counter wraps after about 49.7 days; across the wrap the gap stays small.
    EXPECT_EQ (millisecondsSince (0xFFFFFF00u, 0x00000010u), 0x110u);
    EXPECT_EQ (millisecondsSince (1000u, 1200u), 200u);

    auto health = runningHealth();
    // The callback lies 256 ms before the wrap. At 0x10 the gap is 256 + 16 = 272 ms, still
    // running; at 0x1F5 it is 256 + 501 = 757 ms, a stall.
    health.lastAudioCallbackMs = 0xFFFFFF00u;
    EXPECT_EQ (describeAudioHealth (health, 0x00000010u, {}, {}).severity, Severity::success) << "no false stall";
    EXPECT_EQ (describeAudioHealth (health, 0x000001F5u, {}, {}).text, "STALL! No audio for 757ms") << "no missed stall";
}

TEST (OptimizationReadout, LatencyTextAndCpuSeverity)
{
    Latency latency;
    EXPECT_EQ (describeLatency (latency), "-");
    latency.sampleRate = -1.0;
    EXPECT_EQ (describeLatency (latency), "-");

    latency.sampleRate = 48000.0;
    // 512 samples at 48000 Hz are 512 / 48000 s = 10.67 ms.
    latency.reportedSamples = latency.pendingSamples = latency.correctionSamples = 512;
    EXPECT_EQ (describeLatency (latency), "10.67ms  512 smp  (conv 0 + lim 0 + peq 512 + cf 0)");
    // A pending value that differs from the reported one is appended after the arrow, while the
    // milliseconds still follow the reported 512.
    latency.pendingSamples = 1024;
    latency.biquadCascadeActive = true;
    EXPECT_EQ (describeLatency (latency), "10.67ms  512 smp  (conv 0 + lim 0 + peqsrc 512 + cf 0) -> 1024");

    // The limits 50 and 80 belong to the higher severity. NaN compares false with both, and must
    // come out as danger rather than as a good reading.
    struct Case { double percent; Severity severity; };
    for (const auto c : { Case { 0.0, Severity::success }, Case { 49.9, Severity::success }, Case { 50.0, Severity::warning },
                          Case { 79.9, Severity::warning }, Case { 80.0, Severity::danger }, Case { std::nan (""), Severity::danger } })
        EXPECT_EQ (cpuLoadSeverity (c.percent), c.severity) << c.percent;
}
} // namespace optimization_readout_test
