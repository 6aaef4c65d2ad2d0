/*
 * Turns plain readings into the texts and severities of the diagnostics display. The functions
 * keep no state, so equal readings give equal answers. The status line tests its conditions from
 * the top and returns at the first that holds, so a later condition shows only once the earlier
 * ones have cleared.
 */
#include "ui/settings/OptimizationReadout.h"

namespace OptimizationReadout
{
std::uint32_t millisecondsSince (std::uint32_t lastMs, std::uint32_t nowMs) noexcept
{
    // Unsigned subtraction works modulo 2^32, so a counter that wrapped in between still gives the
    // true distance: last 4294967290 and now 10 give 16.
    return static_cast<std::uint32_t> (nowMs - lastMs);
}

StatusLine describeAudioHealth (const AudioHealth& h, std::uint32_t nowMs, const juce::String& glitchText,
                                const juce::String& issuesText)
{
    const auto counts = " | Blk:" + juce::String (h.processedBlockCount) + " Silent:" + juce::String (h.totalSilentBlocks);

    if (h.silenceGlitchLatched)
        return { "GLITCH Blk" + juce::String (h.silenceGlitchBlock) + " In:" + juce::String (h.silenceGlitchInputPeak, 3)
                     + " Out:" + juce::String (h.silenceGlitchOutputPeak, 5) + " | Now:" + juce::String (h.lastInputPeak, 2)
                     + "/" + juce::String (h.lastOutputPeak, 2),
                 Severity::diagnostic };

    // A last-callback time of 0, as before the first block, makes the elapsed time the whole
    // counter value, which also reads as a stall.
    if (const auto elapsed = millisecondsSince (h.lastAudioCallbackMs, nowMs); elapsed >= 501)
        return { "STALL! No audio for " + juce::String (elapsed) + "ms", Severity::danger };

    if (h.consecutiveSilentBlocks >= 101)
        return { "SILENT! " + juce::String (h.consecutiveSilentBlocks) + " blocks, In:" + juce::String (h.lastInputPeak, 4)
                     + " Out:" + juce::String (h.lastOutputPeak, 4),
                 Severity::danger };

    // The overload flag is enough for danger even with no overruns counted; dropouts or spikes
    // alone reach only the warning below.
    if (h.overrunCount > 0 || h.cpuOverloaded)
        return { glitchText + counts, Severity::danger };

    if (h.dropoutCount > 0 || h.spikeCount > 0)
        return { issuesText + counts, Severity::warning };

    return { "OK | Blk:" + juce::String (h.processedBlockCount) + " In:" + juce::String (h.lastInputPeak, 3) + " Out:"
                 + juce::String (h.lastOutputPeak, 3) + " TSil:" + juce::String (h.totalSilentBlocks),
             Severity::success };
}

juce::String describeLatency (const Latency& l)
{
    // The negated test also catches NaN, besides zero and negative rates, before the division.
    if (! (l.sampleRate > 0.0))
        return "-";

    // 512 samples at 48000 Hz give 512 * 1000 / 48000, shown as 10.67ms.
    auto text = juce::String ((double) l.reportedSamples * 1000.0 / l.sampleRate, 2) + "ms  " + juce::String (l.reportedSamples)
                + " smp  (conv " + juce::String (l.convolutionSamples) + " + lim " + juce::String (l.limiterSamples) + " + "
                + (l.biquadCascadeActive ? "peqsrc " : "peq ") + juce::String (l.correctionSamples) + " + cf "
                + juce::String (l.crossfeedSamples) + ")";
    if (l.pendingSamples != l.reportedSamples)
        text << " -> " << l.pendingSamples;
    return text;
}

Severity cpuLoadSeverity (double percent) noexcept
{
    // The limits belong to the higher band: exactly 50 is a warning and exactly 80 is danger.
    if (percent < 50.0)
        return Severity::success;
    if (percent < 80.0)
        return Severity::warning;
    return Severity::danger;
}
} // namespace OptimizationReadout
