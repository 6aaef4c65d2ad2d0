/*
 * Supplies repeatable data for spectrogram tests: a stereo noise signal computed from fixed seeds,
 * and a reader that turns a text file of settings and expected values into cases. The noise
 * depends on nothing but its length, so the same count gives the same samples on each run. In the
 * file a case line opens a case, and the row lines after it fill that case.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <vector>

namespace mendora::test::spectrogram
{
struct StereoSignal
{
    std::vector<float> left, right;
};

/** The golden rows' noise: a 32-bit linear congruential generator whose top 24 bits map
    exactly to [-1, 1); left is half of one stream, right a quarter of it plus half of another
    (the reference script builds the same samples). */
inline StereoSignal stereoNoise (int count)
{
    // The state is taken by value, so each stream runs from its own seed. Unsigned arithmetic
    // wraps modulo 2^32, which the generator relies on.
    const auto stream = [count] (std::uint32_t state)
    {
        std::vector<float> out ((size_t) count);
        for (auto& v : out)
        {
            state = state * 1664525u + 1013904223u;
            // From seed 12345 the first state is 87628868, its top 24 bits are 342300 and the
            // sample is about -0.9592.
            v = (float) ((double) (state >> 8) / 16777216.0 * 2.0 - 1.0);
        }
        return out;
    };

    const auto a = stream (12345u), b = stream (67890u);
    StereoSignal signal { std::vector<float> ((size_t) count), std::vector<float> ((size_t) count) };
    for (size_t n = 0; n < (size_t) count; ++n)
    {
        signal.left[n] = 0.5f * a[n];
        // Sharing stream a makes the channels related but not equal.
        signal.right[n] = 0.25f * a[n] + 0.5f * b[n];
    }
    return signal;
}

struct GoldenCase
{
    juce::String name;
    int order = 10, window = 2, mode = 0, samples = 0;
    double rate = 44100.0;
    float averaging = 0.3f, release = 0.05f, floor = -100.0f;
    std::map<int, std::vector<float>> rows;
};

inline std::vector<GoldenCase> readGoldenCases (const juce::File& file)
{
    std::vector<GoldenCase> cases;
    juce::StringArray lines;
    file.readLines (lines);

    for (const auto& line : lines)
    {
        auto tokens = juce::StringArray::fromTokens (line, " ", {});
        // Runs of spaces leave empty tokens, which would upset the count and positions used below.
        tokens.removeEmptyStrings();
        if (tokens.isEmpty())
            continue;

        if (tokens[0] == "case" && tokens.size() == 10)
        {
            GoldenCase c;
            c.name = tokens[1];
            c.order = tokens[2].getIntValue();
            c.window = tokens[3].getIntValue();
            c.rate = tokens[4].getDoubleValue();
            c.mode = tokens[5].getIntValue();
            c.averaging = tokens[6].getFloatValue();
            c.release = tokens[7].getFloatValue();
            c.floor = tokens[8].getFloatValue();
            c.samples = tokens[9].getIntValue();
            cases.push_back (c);
        }
        else if (tokens[0] == "row" && ! cases.empty())
        {
            std::vector<float> values;
            for (int i = 2; i < tokens.size(); ++i)
                values.push_back (tokens[i].getFloatValue());
            // A repeated row number replaces the earlier values.
            cases.back().rows[tokens[1].getIntValue()] = std::move (values);
        }
    }

    return cases;
}
} // namespace mendora::test::spectrogram
