#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The texts and severities of the diagnostics panel, decided from plain readings so they test
    without a processor or a display. */
namespace OptimizationReadout
{
enum class Severity
{
    success,
    warning,
    danger,
    diagnostic
};

/** The processor's audio-health readings of one refresh. */
struct AudioHealth
{
    std::uint64_t processedBlockCount = 0;
    /** juce::Time::getMillisecondCounter() at the last processed block (0 before the first). */
    std::uint32_t lastAudioCallbackMs = 0;
    float lastInputPeak = 0.0f, lastOutputPeak = 0.0f;
    std::uint64_t consecutiveSilentBlocks = 0, totalSilentBlocks = 0;
    bool silenceGlitchLatched = false;
    float silenceGlitchInputPeak = 0.0f, silenceGlitchOutputPeak = 0.0f;
    std::uint64_t silenceGlitchBlock = 0;
    std::int64_t dropoutCount = 0, spikeCount = 0, overrunCount = 0;
    bool cpuOverloaded = false;
};

struct StatusLine
{
    juce::String text;
    Severity severity = Severity::success;
};

/** Milliseconds since the last block; the counters' 32-bit wrap (after about 49.7 days) is
    taken into account. */
std::uint32_t millisecondsSince (std::uint32_t lastMs, std::uint32_t nowMs) noexcept;

/** The one-line verdict: a latched glitch, a stall (501 ms without audio), silence (101
    silent blocks in a row), glitches, issues, or OK, in that order. The two translated
    texts are the glitch and issues messages. */
StatusLine describeAudioHealth (const AudioHealth& health, std::uint32_t nowMs, const juce::String& glitchText,
                                const juce::String& issuesText);

struct Latency
{
    double sampleRate = 0.0;
    int reportedSamples = 0, pendingSamples = 0;
    int convolutionSamples = 0, limiterSamples = 0, correctionSamples = 0, crossfeedSamples = 0;
    /** The correction engine adopted its biquad cascade. */
    bool biquadCascadeActive = false;
};

/** "10.67ms  512 smp  (conv 0 + lim 0 + peq 512 + cf 0)", with " -> " and the pending value
    while the host has not been told of a change; "-" without a sample rate. */
juce::String describeLatency (const Latency& latency);

/** Severity of the CPU load: below 50 success, below 80 warning, else (and NaN) danger. */
Severity cpuLoadSeverity (double percent) noexcept;
} // namespace OptimizationReadout
