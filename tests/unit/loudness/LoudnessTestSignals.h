#pragma once

#include "dsp/loudness/LoudnessCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace loudness_test
{
/** A stereo programme as two float channels. */
struct Programme
{
    double sampleRate = 48000.0;
    std::vector<float> left, right;
    int frames() const { return (int) left.size(); }

    void appendSine (double seconds, double frequency, double dbfsLeft, double dbfsRight, double phase = 0.0)
    {
        const int n = (int) std::lround (seconds * sampleRate);
        const double aL = dbfsLeft <= -200.0 ? 0.0 : std::pow (10.0, dbfsLeft / 20.0);
        const double aR = dbfsRight <= -200.0 ? 0.0 : std::pow (10.0, dbfsRight / 20.0);
        const auto start = left.size();
        for (int i = 0; i < n; ++i)
        {
            const double v = std::sin (2.0 * M_PI * frequency * (double) (start + (size_t) i) / sampleRate + phase);
            left.push_back ((float) (aL * v));
            right.push_back ((float) (aR * v));
        }
    }

    void appendSilence (double seconds)
    {
        const int n = (int) std::lround (seconds * sampleRate);
        left.insert (left.end(), (size_t) n, 0.0f);
        right.insert (right.end(), (size_t) n, 0.0f);
    }

    /** Pink-ish noise (white noise through a fixed three-pole filter) at a rough RMS level. */
    void appendPinkNoise (double seconds, double rmsDb, uint32_t seed)
    {
        const int n = (int) std::lround (seconds * sampleRate);
        uint64_t state = 0x9E3779B97F4A7C15ull ^ seed;
        auto white = [&state]
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return (double) (state >> 11) / (double) (1ull << 53) * 2.0 - 1.0;
        };
        double b[2][3] {};
        const double gain = std::pow (10.0, rmsDb / 20.0) * 3.5;
        for (int i = 0; i < n; ++i)
        {
            float out[2];
            for (int c = 0; c < 2; ++c)
            {
                const double w = white();
                b[c][0] = 0.99765 * b[c][0] + w * 0.0990460;
                b[c][1] = 0.96300 * b[c][1] + w * 0.2965164;
                b[c][2] = 0.57000 * b[c][2] + w * 1.0526913;
                out[c] = (float) (gain * 0.25 * (b[c][0] + b[c][1] + b[c][2] + w * 0.1848));
            }
            left.push_back (out[0]);
            right.push_back (out[1]);
        }
    }
};

/** A loudness core of its own (work and persistent blocks) set up for a rate, as the module
    prepares it. */
struct Core
{
    std::unique_ptr<LoudnessMeterPluginStackData> work = std::make_unique<LoudnessMeterPluginStackData>();
    std::unique_ptr<LoudnessMeterPluginPersistentData> pd = std::make_unique<LoudnessMeterPluginPersistentData>();
    std::vector<double> outL, outR;

    explicit Core (double rateToUse) : rate (rateToUse)
    {
        work->pd = pd.get();
        setLoudnessCoreDefaults (*pd);
        pd->plugin.state = 1;
        pd->plugin.setupDone = true;
        pd->plugin.sampleRate = rate;
        pd->plugin.resetImpl();
    }

    coder::loudnessMeter& meter() { return pd->plugin.meter; }

    /** Values a window completes, over the whole run: (hops - hops per window + 1), at least 0. */
    static int windowsCompleted (double hopCount, double hopsPerWindow)
    {
        return std::max (0, (int) (hopCount - hopsPerWindow + 1.0));
    }

    /** Every 400 ms block (power and loudness) and every short-term value the meter has
        produced while fed through feedByHops, oldest first: the lists that the full-scan
        references work on. The meter itself keeps only its incremental trackers. */
    std::vector<double> blockPowers, blockLoudness, shortTermValues;

    /** Feeds frames [from, to) one 100 ms hop at a time, so each call completes at most one
        value of each kind, and records the values it completes. */
    template <typename Sample>
    void feedByHops (const Sample* l, const Sample* r, int from, int to)
    {
        const int hop = (int) std::lround (rate / 10.0);

        for (int start = from; start < to; start += hop)
        {
            auto& m = meter();
            const auto blocksBefore = windowsCompleted (m.momentaryHopCount, m.momentaryHopsPerWindow);
            const auto valuesBefore = windowsCompleted (m.shortTermHopCount, m.shortTermHopsPerWindow);
            process (l + start, r + start, std::min (hop, to - start));

            if (windowsCompleted (m.momentaryHopCount, m.momentaryHopsPerWindow) > blocksBefore)
            {
                blockLoudness.push_back (m.momentaryLoudness);
                blockPowers.push_back (std::pow (10.0, (m.momentaryLoudness + 0.691) / 10.0));
            }

            if (windowsCompleted (m.shortTermHopCount, m.shortTermHopsPerWindow) > valuesBefore)
                shortTermValues.push_back (m.shortTermLoudness);
        }
    }

    double rate;

    void process (const double* l, const double* r, int n)
    {
        outL.resize ((size_t) std::max (1, n));
        outR.resize ((size_t) std::max (1, n));
        int sl = n, sr = n, ol = 0, orr = 0;
        processEntryPoint (work.get(), (double) n, l, &sl, r, &sr, outL.data(), &ol, outR.data(), &orr);
    }

    void process (const float* l, const float* r, int n)
    {
        std::vector<double> dl (l, l + n), dr (r, r + n);
        process (dl.data(), dr.data(), n);
    }

    /** True peak of a block of floats, dBTP. */
    double truePeak (const float* l, const float* r, int n)
    {
        coder::array<double, 2> x, result;
        x.set_size (n, 2);
        for (int i = 0; i < n; ++i)
        {
            x.at (i, 0) = l[i];
            x.at (i, 1) = r[i];
        }
        meter().computeTruePeak (work.get(), x, result);
        return result.numel() == 1 ? result[0] : std::numeric_limits<double>::quiet_NaN();
    }
};
} // namespace loudness_test
