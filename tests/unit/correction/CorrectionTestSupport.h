/*
 * Helpers for tests that drive a whole limiter processor: they set parameters in plain units,
 * supply a smooth curve, wait for a filter and render audio. processUntilReady() belongs before
 * render() when the output should show the filter, because the filter is adopted while blocks are
 * processed.
 */
#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace correction_test
{
// The identifier must name a parameter of this tree, as the pointer is used without a check.
inline void setPlain (juce::AudioProcessorValueTreeState& tree, const char* id, float plain)
{
    auto* p = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id));
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
}

/** A smooth curve of a few broad bumps, so the design's smoothing hardly changes it. */
struct SmoothCurve
{
    std::vector<float> frequencies, left, right;

    // The closed form gives the expected level between the stored points too. The frequency must
    // be above zero for the logarithm.
    static float leftAt (double f) { const auto x = std::log10 (f); return (float) (4.0 * std::sin (2.2 * x) + 2.0 * std::cos (1.3 * x + 0.4)); }
    static float rightAt (double f) { const auto x = std::log10 (f); return (float) (3.0 * std::cos (1.9 * x) - 1.5); }

    SmoothCurve()
    {
        for (int i = 0; i <= 200; ++i)
        {
            // Equal steps in pitch: i = 0 gives 10 Hz, i = 100 about 490 Hz and i = 200 gives 24
            // kHz.
            const auto f = 10.0 * std::pow (2400.0, i / 200.0); // 10 Hz to 24 kHz
            frequencies.push_back ((float) f);
            left.push_back (leftAt (f));
            right.push_back (rightAt (f));
        }
    }
};

/** Processes silent blocks until the engine has adopted a filter; false on time-out. */
inline bool processUntilReady (ZAROLimiterAudioProcessor& processor, int blockSize, int timeoutMs = 20000)
{
    juce::AudioBuffer<float> silence (2, blockSize);
    juce::MidiBuffer midi;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (std::chrono::steady_clock::now() < deadline)
    {
        silence.clear();
        processor.processBlock (silence, midi);

        if (processor.getPostDSPEQProcessor().ready.load())
            return true;

        // The pause leaves time for other threads between blocks.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return false;
}

/** Runs `input` (two channels) through the processor block by block. */
inline juce::AudioBuffer<float> render (ZAROLimiterAudioProcessor& processor, const juce::AudioBuffer<float>& input, int blockSize)
{
    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, output.getNumSamples() - start);
        // This buffer refers to the memory of output and owns none, so the processor writes its
        // result straight into place.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, n);
        processor.processBlock (block, midi);
    }

    return output;
}
} // namespace correction_test
