#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

/** Per-block signal and timing checks, measured only while the optimisation-data drawer is
    open, and the audio-health counters kept in every block. The audio thread writes, the
    diagnostics panel reads and resets; every field is atomic so the panel reads whole values. */
class BlockDiagnostics
{
public:
    /** Largest absolute finite sample over all channels; 0 for an empty buffer. */
    static float peakOf (const juce::AudioBuffer<float>& buffer) noexcept;

    /** Start of a diagnosed block. */
    void begin() noexcept { diagnosticsStartTicks = juce::Time::getHighResolutionTicks(); }

    /** Signal health and overrun check of a diagnosed block, on the output as written. */
    void measure (const juce::AudioBuffer<float>& output, double sampleRate) noexcept;

    /** Audio-health counters of every block that was processed. */
    void countBlock (float inputPeak, float outputPeak) noexcept;

    // Signal health (latched until the panel's counter reset)
    std::atomic<bool> issueDetected { false };
    std::atomic<bool> dropoutDetected { false };
    std::atomic<bool> clipDetected { false };
    std::atomic<bool> overrunDetected { false };

    // Start of the diagnosed block, for the overrun check. The panel's block time and buffer
    // use come from CpuLoadStatistics, which times the processing alone.
    std::int64_t diagnosticsStartTicks = 0;

    std::atomic<std::int32_t> dropoutCount { 0 };
    std::atomic<std::int32_t> clipCount { 0 };
    std::atomic<std::int32_t> overrunCount { 0 };

    double previousOutputRms = 0.001;

    // Audio health, every block
    std::atomic<std::uint64_t> processedBlockCount { 0 };
    std::atomic<std::uint64_t> lastBlockMillisecondCounter { 0 };
    std::atomic<float> lastOutputPeak { 0.0f };
    std::atomic<float> lastInputPeak { 0.0f };
    std::atomic<std::uint64_t> silentBlockRun { 0 };
    std::atomic<std::uint64_t> silentBlockTotal { 0 };
    std::atomic<bool> audioStalled { false };
    std::atomic<bool> glitchCaptured { false };
    std::atomic<float> glitchInputPeak { 0.0f };
    std::atomic<float> glitchOutputPeak { 0.0f };
    std::atomic<std::uint64_t> glitchBlockIndex { 0 };
};
