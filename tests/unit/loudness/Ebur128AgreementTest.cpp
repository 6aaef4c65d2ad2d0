// Agreement with libebur128 on EBU Tech 3341 / 3342-style programmes.
//
// Where the two measure differently (each within the tolerances below):
// - Momentary and short-term values here move in 100 ms hops; libebur128 gives the window that
//   ends wherever it is asked. The test asks at hop boundaries.
// - K-weighting at 48 kHz uses the tabulated BS.1770 coefficients; libebur128 designs them from
//   its own analogue prototype at every rate (they agree to about 1e-8).
// - The momentary window divides by 3.999999999999999 hops, not exactly 400 ms of samples.
// - Gates: the integrated measure's absolute and relative gates are strict (> -70, > gate);
//   libebur128 counts blocks at the gate. The loudness range's are inclusive in both.
// - The loudness range takes a short-term value every 100 ms; libebur128 takes one every
//   second (its 3 s windows overlap by 2 s), so steps in level weigh a little differently.
// - True peak: 24 taps per phase, Kaiser beta 7.856158, factor 8 at 44.1 kHz and 4 at 48 kHz;
//   libebur128 uses a shorter kernel (49 taps in all) and oversamples 4 times below 96 kHz.
//   Peaks here belong to one block; the test keeps their maximum, as libebur128 does.

#include <gtest/gtest.h>

#if MENDORA_HAVE_EBUR128

#include "LoudnessTestSignals.h"

#include <ebur128.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace ebur128_agreement_test
{
using loudness_test::Core;
using loudness_test::Programme;

struct ProgrammeCase
{
    std::string name;
    std::function<void (Programme&)> build;
    bool compareRange = true;   // a programme of a few seconds has no meaningful range
};

void sineSteps (Programme& p, std::initializer_list<double> levels, double seconds)
{
    for (double level : levels)
        p.appendSine (seconds, 1000.0, level, level);
}

std::vector<ProgrammeCase> programmes()
{
    return {
        { "tone_minus23", [] (Programme& p) { p.appendSine (6.0, 1000.0, -23.0, -23.0); } },
        { "tone_minus33", [] (Programme& p) { p.appendSine (6.0, 1000.0, -33.0, -33.0); } },
        { "tone_with_silence", [] (Programme& p) { p.appendSilence (1.0); p.appendSine (5.0, 1000.0, -36.0, -36.0);
                                                   p.appendSine (5.0, 1000.0, -23.0, -23.0); p.appendSilence (1.0); }, false },
        { "steps_20_30", [] (Programme& p) { sineSteps (p, { -20.0, -30.0 }, 10.0); } },
        { "steps_20_15", [] (Programme& p) { sineSteps (p, { -20.0, -15.0 }, 10.0); } },
        { "steps_40_20", [] (Programme& p) { sineSteps (p, { -40.0, -20.0 }, 10.0); } },
        { "pink_noise_levels", [] (Programme& p)
          {
              p.appendPinkNoise (5.0, -20.0, 1);
              p.appendPinkNoise (5.0, -30.0, 2);
              p.appendPinkNoise (5.0, -14.0, 3);
              p.appendPinkNoise (5.0, -24.0, 4);
          } },
        { "intersample_peaks", [] (Programme& p)
          {
              // A quarter-rate tone sampled 45 degrees off its peaks, then a 1 kHz tone.
              const int n = (int) (2.0 * p.sampleRate);
              for (int i = 0; i < n; ++i)
              {
                  const auto v = (float) (0.5 * std::sin (M_PI / 2.0 * i + M_PI / 4.0));
                  p.left.push_back (v);
                  p.right.push_back (0.5f * v);
              }
              p.appendSine (2.0, 1000.0, -12.0, -12.0);
          }, false },
    };
}

struct Tolerances
{
    double loudness = 0.1, range = 1.0, truePeak = 0.5;
};

class Ebur128Agreement : public ::testing::TestWithParam<double> {};

TEST_P (Ebur128Agreement, ProgrammesMeasureAlike)
{
    const double rate = GetParam();
    const Tolerances tol;
    const int hop = (int) (rate / 10.0);
    double worst[5] {};   // momentary, short-term, integrated, range, true peak

    for (const auto& c : programmes())
    {
        SCOPED_TRACE (c.name + " at " + std::to_string ((int) rate));
        Programme p;
        p.sampleRate = rate;
        c.build (p);

        ebur128_state* st = ebur128_init (2, (unsigned long) rate,
                                          EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
        ASSERT_NE (st, nullptr);
        Core core (rate);

        std::vector<float> interleaved;
        double ourPeak = -HUGE_VAL;
        int momentaryCompared = 0, shortTermCompared = 0;

        for (int start = 0; start + hop <= p.frames(); start += hop)
        {
            interleaved.resize ((size_t) (2 * hop));
            for (int i = 0; i < hop; ++i)
            {
                interleaved[(size_t) (2 * i)] = p.left[(size_t) (start + i)];
                interleaved[(size_t) (2 * i + 1)] = p.right[(size_t) (start + i)];
            }
            ASSERT_EQ (ebur128_add_frames_float (st, interleaved.data(), (size_t) hop), EBUR128_SUCCESS);
            core.process (p.left.data() + start, p.right.data() + start, hop);
            ourPeak = std::max (ourPeak, core.truePeak (p.left.data() + start, p.right.data() + start, hop));

            double m = 0.0, s = 0.0;
            ebur128_loudness_momentary (st, &m);
            ebur128_loudness_shortterm (st, &s);
            const double ourM = core.meter().momentaryLoudness, ourS = core.meter().shortTermLoudness;

            // Below about -70 LUFS both are as good as silence; compare where it matters.
            if (std::isfinite (ourM) && ourM > -70.0)
            {
                ASSERT_NEAR (ourM, m, tol.loudness) << "momentary at frame " << start + hop;
                worst[0] = std::max (worst[0], std::fabs (ourM - m));
                ++momentaryCompared;
            }
            if (std::isfinite (ourS) && ourS > -70.0)
            {
                ASSERT_NEAR (ourS, s, tol.loudness) << "short-term at frame " << start + hop;
                worst[1] = std::max (worst[1], std::fabs (ourS - s));
                ++shortTermCompared;
            }
        }
        EXPECT_GT (momentaryCompared, 10);
        EXPECT_GT (shortTermCompared, 10);

        double integrated = 0.0, range = 0.0, peakL = 0.0, peakR = 0.0;
        ebur128_loudness_global (st, &integrated);
        ebur128_loudness_range (st, &range);
        ebur128_true_peak (st, 0, &peakL);
        ebur128_true_peak (st, 1, &peakR);
        const double theirPeak = 20.0 * std::log10 (std::max (peakL, peakR));

        EXPECT_NEAR (core.meter().integrated.integratedLoudness, integrated, tol.loudness);
        if (c.compareRange)
        {
            EXPECT_NEAR (core.meter().loudnessRange, range, tol.range);
        }
        EXPECT_NEAR (ourPeak, theirPeak, tol.truePeak);
        worst[2] = std::max (worst[2], std::fabs (core.meter().integrated.integratedLoudness - integrated));
        if (c.compareRange)
            worst[3] = std::max (worst[3], std::fabs (core.meter().loudnessRange - range));
        worst[4] = std::max (worst[4], std::fabs (ourPeak - theirPeak));

        ebur128_destroy (&st);
    }

    std::printf ("largest differences from libebur128 at %g Hz: momentary %.4f, short-term %.4f, "
                 "integrated %.4f LU, range %.3f LU, true peak %.3f dB\n",
                 rate, worst[0], worst[1], worst[2], worst[3], worst[4]);
}

INSTANTIATE_TEST_SUITE_P (Rates, Ebur128Agreement, ::testing::Values (44100.0, 48000.0, 96000.0),
                          [] (const auto& paramInfo) { return std::to_string ((int) paramInfo.param); });

TEST (Ebur128Agreement, ReferenceLevelsOfTech3341And3342)
{
    // Tones at -23 and -33 dBFS read -23 and -33 LUFS; the stepped 3342 programmes (20 s per
    // level) have the ranges that their levels give.
    for (double level : { -23.0, -33.0 })
    {
        Programme p;
        p.appendSine (10.0, 1000.0, level, level);
        Core core (48000.0);
        core.process (p.left.data(), p.right.data(), 48000 * 5);
        core.process (p.left.data() + 48000 * 5, p.right.data() + 48000 * 5, 48000 * 5);
        EXPECT_NEAR (core.meter().integrated.integratedLoudness, level, 0.1);
    }

    const struct { std::initializer_list<double> levels; double range; } steps[] = {
        { { -20.0, -30.0 }, 10.0 }, { { -20.0, -15.0 }, 5.0 }, { { -40.0, -20.0 }, 20.0 },
        { { -50.0, -35.0, -20.0, -35.0, -50.0 }, 15.0 },
    };
    for (const auto& s : steps)
    {
        Programme p;
        sineSteps (p, s.levels, 20.0);
        Core core (48000.0);
        for (int start = 0; start < p.frames(); start += 48000)
            core.process (p.left.data() + start, p.right.data() + start, 48000);
        EXPECT_NEAR (core.meter().loudnessRange, s.range, 1.0) << s.range;
    }
}
} // namespace ebur128_agreement_test

#endif
