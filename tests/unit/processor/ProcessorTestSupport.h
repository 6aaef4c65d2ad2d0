#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/ZaroLimiterProcessor.h"

#include <memory>
#include <vector>

namespace mendora::test
{
/** A prepared processor driven offline, with the input it was fed kept per channel so tests
    can compare output against delayed input. */
struct OfflineProcessor
{
    explicit OfflineProcessor (double sampleRate = 48000.0, int blockSize = 256, int channels = 2)
        : processor (std::make_unique<ZAROLimiterAudioProcessor>()), rate (sampleRate), block (blockSize)
    {
        processor->setPlayConfigDetails (channels, channels, sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        history.resize ((size_t) channels);
    }

    void setBypass (bool on) { processor->parameterUpdateManager.updateParameter ("bypass", on ? 1.0f : 0.0f); }
    void setDiagnostics (bool on) { processor->parameterUpdateManager.updateParameter ("nav4_button", on ? 1.0f : 0.0f); }

    /** Input sample n of channel c: distinct per position so delays are unmistakable. */
    static float inputSample (int c, std::int64_t n)
    {
        return 0.5f * (float) std::sin (0.013 * (double) n + 0.7 * c) + 0.001f * (float) (n % 97);
    }

    /** Processes one block of the test signal; returns the output. */
    juce::AudioBuffer<float> run (int numSamples, bool hostBypass = false)
    {
        juce::AudioBuffer<float> buffer ((int) history.size(), numSamples);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < numSamples; ++i)
            {
                const auto x = inputSample (c, position + i);
                buffer.setSample (c, i, x);
                history[(size_t) c].push_back (x);
            }

        position += numSamples;
        juce::MidiBuffer midi;

        if (hostBypass)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);

        return buffer;
    }

    /** The input of channel c at absolute position n, 0 before the start. */
    float inputAt (int c, std::int64_t n) const
    {
        return n < 0 || n >= (std::int64_t) history[(size_t) c].size() ? 0.0f : history[(size_t) c][(size_t) n];
    }

    std::unique_ptr<ZAROLimiterAudioProcessor> processor;
    double rate;
    int block;
    std::int64_t position = 0;
    std::vector<std::vector<float>> history;
};
} // namespace mendora::test
