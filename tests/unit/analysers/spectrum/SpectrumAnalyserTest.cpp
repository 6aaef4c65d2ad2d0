/*
 * Checks the spectrum analyser by pushing sample pairs into it and reading back its curves and
 * frame spectra, with no audio device or display. Three helpers feed sines, seeded noise or
 * silence. Most checks push whole hops, because a frame is computed when a hop's worth of pairs
 * has arrived, and the last pair then completes the newest frame. Raw frame magnitudes are
 * compared with exact amplitudes and with an FFTW reference, while the smoothed decibel curves are
 * checked for averaging, attack, release, the -100 dB floor and size changes. Each test builds its
 * own analysers, so no state passes between tests.
 */
#include "ui/analysers/spectrum/SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace spectrum_analyser_test
{
using Channel = SpectrumAnalyser::Channel;

constexpr double twoPi = 6.283185307179586;

// Feeds one sine to both channels with separate gains. The phase starts at zero on each call, so
// two calls in a row do not make one continuous tone.
void pushSine (SpectrumAnalyser& analyser, double hz, double rate, int pairs, float leftGain = 1.0f, float rightGain = 1.0f)
{
    for (int i = 0; i < pairs; ++i)
    {
        // The phase stays in double until after the sine. The longest run here, about 925,000
        // pairs near 2153 Hz, reaches some 284,000 radians, where neighbouring floats are 0.03
        // apart and would add audible phase noise to the spectrum.
        const auto s = (float) std::sin (twoPi * hz * (double) i / rate);
        analyser.pushSample (leftGain * s, rightGain * s);
    }
}

// The same seed gives the same pairs, so two analysers can be fed identical noise by separate
// calls. When record is given, the pairs are appended to it in push order, which lets a caller
// rebuild the newest frame from its tail.
void pushNoise (SpectrumAnalyser& analyser, int pairs, unsigned seed, std::vector<std::pair<float, float>>* record = nullptr)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (-0.5f, 0.5f);
    for (int i = 0; i < pairs; ++i)
    {
        // Two declarators are evaluated left to right, so left is drawn first each time. Drawing
        // both inside the call's argument list would leave the order to the compiler.
        const auto l = value (random), r = value (random);
        analyser.pushSample (l, r);
        if (record != nullptr)
            record->emplace_back (l, r);
    }
}

// Counts in hops, not in FFT sizes. Callers have pushed whole hops beforehand, so each silent hop
// ends exactly on a new frame.
void pushSilentFrames (SpectrumAnalyser& analyser, int frames)
{
    for (int i = 0; i < frames * analyser.getHop(); ++i)
        analyser.pushSample (0.0f, 0.0f);
}

TEST (SpectrumAnalyser, SizeTableGivesHopAndRepaintRate)
{
    struct Row { int order, size, hop, hz; };
    // The hops equal 75, 75, 40, 35 and 15 % of the size, rounded to the nearest pair: 4096 * 0.4
    // = 1638.4 gives 1638, and 16384 * 0.15 = 2457.6 gives 2458.
    for (const auto& row : { Row { 10, 1024, 768, 60 }, Row { 11, 2048, 1536, 60 }, Row { 12, 4096, 1638, 24 },
                             Row { 13, 8192, 2867, 12 }, Row { 14, 16384, 2458, 12 } })
    {
        SpectrumAnalyser analyser;
        // Order 11 is the size a new analyser already has. Choosing the size in use returns false,
        // so that row checks the untouched analyser instead.
        if (row.order != 11)
        {
            EXPECT_TRUE (analyser.setFftSizeFromText (juce::String (row.size)));
        }
        EXPECT_EQ (analyser.getFftOrder(), row.order);
        EXPECT_EQ (analyser.getFftSize(), row.size);
        EXPECT_EQ (analyser.getHop(), row.hop) << row.size;
        EXPECT_EQ (analyser.getRepaintHz(), row.hz) << row.size;
        EXPECT_EQ (analyser.getNumPoints(), row.size / 2);
    }
}

TEST (SpectrumAnalyser, CreatedAtTwoThousandPointsWithHannAndSilentCurves)
{
    SpectrumAnalyser analyser;
    EXPECT_EQ (analyser.getFftSize(), 2048);
    EXPECT_EQ (analyser.getHop(), 1536);
    EXPECT_EQ (analyser.getWindowMethod(), 2);
    EXPECT_EQ (analyser.getSampleRate(), 44100.0);
    // 0.3 is none of the coefficients that the listed averaging times produce, so the starting
    // value holds only until setAveragingTime is first called.
    EXPECT_FLOAT_EQ (analyser.getAveragingCoefficient(), 0.3f);
    EXPECT_FLOAT_EQ (analyser.getAttackTime(), 0.01f);
    EXPECT_FLOAT_EQ (analyser.getReleaseTime(), 0.2f);
    for (int c = 0; c < Channel::numChannels; ++c)
    {
        EXPECT_FALSE (analyser.isAnalysed (c));
        for (auto v : analyser.getLevels (c))
            ASSERT_EQ (v, -100.0f);
    }
}

// The expected values follow 1 - exp (-1 / (60 t)) with t in seconds. For t = 0.1 this is 1 - exp
// (-0.1667) = 0.1535, and the same time gives the same coefficient whether it is used for
// averaging, attack or release.
TEST (SpectrumAnalyser, TimeCoefficientsToFourPlaces)
{
    const std::vector<float> averaging { 0.5654f, 0.1535f, 0.0800f, 0.0540f, 0.0328f, 0.0235f, 0.0183f, 0.0165f };
    const std::vector<float> attack { 1.0000f, 0.8111f, 0.5654f, 0.4262f, 0.3408f, 0.2835f, 0.1993f, 0.1535f };
    const std::vector<float> release { 0.8111f, 0.2835f, 0.1535f, 0.1052f, 0.0800f, 0.0645f,
                                       0.0540f, 0.0465f, 0.0408f, 0.0364f, 0.0328f };

    SpectrumAnalyser analyser;
    // Averaging and attack share this loop because both lists hold eight entries. The expected
    // lists must stay in the order of the analyser's own time lists, as they are matched by index.
    for (size_t i = 0; i < averaging.size(); ++i)
    {
        analyser.setAveragingTime (SpectrumAnalyser::averagingTimes()[i]);
        EXPECT_NEAR (analyser.getAveragingCoefficient(), averaging[i], 5e-5f) << i;
        analyser.setAttackTime (SpectrumAnalyser::attackTimes()[i]);
        EXPECT_NEAR (analyser.getAttackCoefficient(), attack[i], 5e-5f) << i;
    }
    for (size_t i = 0; i < release.size(); ++i)
    {
        analyser.setReleaseTime (SpectrumAnalyser::releaseTimes()[i]);
        EXPECT_NEAR (analyser.getReleaseCoefficient(), release[i], 5e-5f) << i;
        EXPECT_FLOAT_EQ (analyser.getReleaseTime(), SpectrumAnalyser::releaseTimes()[i]);
    }

    // The shortest attack comes within float rounding of a full step: 1 - exp (-16.67) is about 1
    // - 5.8e-8, which rounds to the largest float below 1. The comparison is exact, so a result of
    // 1.0f would fail.
    analyser.setAttackTime (0.001f);
    EXPECT_EQ (analyser.getAttackCoefficient(), 0.99999994f);
}

// The first frame waits for one hop, 1536 pairs at the default size, and not for the full 2048.
// That single frame marks all the channels as analysed.
TEST (SpectrumAnalyser, NoFrameBeforeHopPairs)
{
    SpectrumAnalyser analyser;
    pushNoise (analyser, analyser.getHop() - 1, 1);
    EXPECT_FALSE (analyser.anyAnalysed());
    analyser.pushSample (0.5f, 0.5f);
    for (int c = 0; c < Channel::numChannels; ++c)
        EXPECT_TRUE (analyser.isAnalysed (c));
}

// A full-scale sine on a bin reads 1 there at every size once the newest N pairs all hold it:
// frames slide over the signal and the window's gain is divided out.
TEST (SpectrumAnalyser, OnBinFullScaleSineReadsZeroDecibelsAtEverySize)
{
    for (const auto& setting : SpectrumAnalyser::sizeSettings())
    {
        for (int window : { 0, 2, 4 })
        {
            SpectrumAnalyser analyser;
            analyser.setFftSizeFromText (juce::String (setting.size));
            analyser.setWindowMethod (window);
            const auto bin = setting.size / 8;
            // With the bin at an eighth of the size, the tone is 44100 / 8 = 5512.5 Hz at every
            // size, and each frame holds a whole number of its periods.
            const auto hz = bin * 44100.0 / setting.size;

            // The division rounds down, so one extra hop covers the remainder and another is
            // spare. For 16384 with hop 2458 this is 6 + 2 = 8 hops or 19664 pairs, enough to fill
            // the whole frame with the tone.
            const auto frames = setting.size / setting.hop + 2;
            pushSine (analyser, hz, 44100.0, frames * setting.hop);

            const auto* magnitudes = analyser.getFrameMagnitudes (Channel::left);
            EXPECT_NEAR (magnitudes[bin], 1.0f, 2e-4f) << setting.size << " window " << window;
            EXPECT_NEAR (20.0f * std::log10 (magnitudes[bin]), 0.0f, 0.01f);
            EXPECT_NEAR (analyser.getFrameMagnitudes (Channel::stereo)[bin], 1.0f, 2e-4f);
            // Equal channels cancel in the side signal, while stereo still reads 1, so it cannot
            // be a plain sum of left and right, which would read 2.
            EXPECT_LT (analyser.getFrameMagnitudes (Channel::side)[bin], 1e-6f);
        }
    }
}

// Bin 0 has no mirrored negative frequency, so it must not get the doubling that other bins need.
// With it, this constant 0.5 would read 1.0.
TEST (SpectrumAnalyser, DcReadsItsAmplitude)
{
    SpectrumAnalyser analyser;
    for (int i = 0; i < 4 * analyser.getHop(); ++i)
        analyser.pushSample (0.5f, 0.5f);
    EXPECT_NEAR (analyser.getFrameMagnitudes (Channel::left)[0], 0.5f, 1e-5f);
}

TEST (SpectrumAnalyser, OneKilohertzAtFortyEightKilohertzPeaksAtOneKilohertz)
{
    for (const auto& setting : SpectrumAnalyser::sizeSettings())
    {
        SpectrumAnalyser analyser;
        analyser.setFftSizeFromText (juce::String (setting.size));
        analyser.setSampleRate (48000.0);
        // Sixty frames give the smoothed curve time to settle, since this test reads the levels
        // and not the raw frame magnitudes.
        pushSine (analyser, 1000.0, 48000.0, 60 * setting.hop, 0.5f, 0.5f);

        const auto& levels = analyser.getLevels (Channel::left);
        const auto peak = (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
        const auto hz = SpectrumAnalyser::pointFrequency (peak, (int) levels.size());
        // Within about half a bin of the tone; Hann's scalloping costs at most 1.5 dB.
        EXPECT_NEAR (hz, 1000.0f, 0.6f * 48000.0f / (float) setting.size + 10.0f) << setting.size;
        EXPECT_NEAR (levels[(size_t) peak], 20.0f * std::log10 (0.5f), 1.6f) << setting.size;
    }

    // Left at the default 44.1 kHz the axis reads the same tone at 1000 * 44100 / 48000 Hz.
    SpectrumAnalyser unset;
    pushSine (unset, 1000.0, 48000.0, 60 * unset.getHop());
    const auto& levels = unset.getLevels (Channel::left);
    const auto peak = (int) (std::max_element (levels.begin(), levels.end()) - levels.begin());
    EXPECT_NEAR (SpectrumAnalyser::pointFrequency (peak, (int) levels.size()), 918.75f, 25.0f);
}

// A rejected rate leaves the previous one in place, here the default 44100 Hz. The final valid
// call shows that the setter still works after the rejections.
TEST (SpectrumAnalyser, SampleRateIgnoresNonPositiveAndNonFinite)
{
    SpectrumAnalyser analyser;
    for (auto rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        analyser.setSampleRate (rate);
        EXPECT_EQ (analyser.getSampleRate(), 44100.0);
    }
    analyser.setSampleRate (96000.0);
    EXPECT_EQ (analyser.getSampleRate(), 96000.0);
}

// Rebuilds the newest frame outside the analyser, transforms it with FFTW and compares bin by bin.
// Noise puts energy across the whole spectrum, so a fault in scaling or bin order would show at
// many bins.
TEST (SpectrumAnalyser, FrameMagnitudesMatchFftwOfTheSameWindowedFrame)
{
    for (int window : { 2, 5 })
    {
        SpectrumAnalyser analyser;
        analyser.setFftSizeFromText ("4096");
        analyser.setWindowMethod (window);
        const auto n = analyser.getFftSize();

        std::vector<std::pair<float, float>> pushed;
        pushNoise (analyser, 5 * analyser.getHop(), 7, &pushed);

        std::vector<float> table ((size_t) n);
        juce::dsp::WindowingFunction<float>::fillWindowingTables (table.data(), (size_t) n,
            (juce::dsp::WindowingFunction<float>::WindowingMethod) window, true, 0.0f);
        double sum = 0.0;
        std::vector<float> frame ((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            // The newest frame is the last n recorded pairs, oldest first, because the noise ends
            // on a hop boundary. Five hops of 1638 give 8190 pairs, more than the 4096 needed.
            frame[(size_t) i] = pushed[pushed.size() - (size_t) n + (size_t) i].first * table[(size_t) i];
            sum += table[(size_t) i];
        }
        EXPECT_NEAR (analyser.getWindowSum(), (float) sum, 1e-2f);

        std::vector<fftwf_complex> spectrum ((size_t) n / 2 + 1);
        // FFTW_ESTIMATE plans without touching the arrays. A measuring flag would overwrite the
        // frame, which is already filled at this point.
        auto plan = fftwf_plan_dft_r2c_1d (n, frame.data(), spectrum.data(), FFTW_ESTIMATE);
        fftwf_execute (plan);
        fftwf_destroy_plan (plan);

        std::vector<double> reference ((size_t) n / 2 + 1);
        double rms = 0.0;
        for (int k = 0; k <= n / 2; ++k)
        {
            const auto magnitude = std::hypot ((double) spectrum[(size_t) k][0], (double) spectrum[(size_t) k][1]);
            // Dividing by the window sum cancels the window's gain. A real signal splits each
            // component between a positive and a negative frequency, hence the factor 2, but bin 0
            // and bin n / 2 have no mirror and keep 1. A unit sine on a bin has magnitude sum / 2
            // and so reads 1.
            reference[(size_t) k] = magnitude * ((k == 0 || k == n / 2) ? 1.0 : 2.0) / sum;
            rms += reference[(size_t) k] * reference[(size_t) k];
        }
        // The RMS over all bins sets a lower limit for the tolerance below. A purely relative
        // bound would be too strict at bins where the noise happens to nearly cancel, because
        // float rounding error follows the overall level.
        rms = std::sqrt (rms / (double) reference.size());

        const auto* magnitudes = analyser.getFrameMagnitudes (Channel::left);
        for (int k = 0; k <= n / 2; ++k)
            ASSERT_NEAR (magnitudes[k], reference[(size_t) k], 1e-5 * std::max (reference[(size_t) k], rms)) << "bin " << k;
    }
}

// A Kaiser window with beta 0 is 1 everywhere, the same as the rectangular one. Both analysers get
// the same seed, so the curves are compared for exact equality.
TEST (SpectrumAnalyser, KaiserWithoutBetaMatchesRectangular)
{
    SpectrumAnalyser kaiser, rectangular;
    kaiser.setWindowMethod (7);
    rectangular.setWindowMethod (0);
    pushNoise (kaiser, 10 * kaiser.getHop(), 3);
    pushNoise (rectangular, 10 * rectangular.getHop(), 3);
    for (int c = 0; c < Channel::numChannels; ++c)
        EXPECT_EQ (kaiser.getLevels (c), rectangular.getLevels (c));
}

TEST (SpectrumAnalyser, StereoEqualsMidAndEqualChannelsLeaveSideSilent)
{
    SpectrumAnalyser analyser;
    pushNoise (analyser, 6 * analyser.getHop(), 5);
    EXPECT_EQ (analyser.getLevels (Channel::stereo), analyser.getLevels (Channel::mid));

    SpectrumAnalyser mono;
    // Identical gains give bit-identical channels, so side is exactly zero and its curve never
    // leaves the floor.
    pushSine (mono, 1234.0, 44100.0, 6 * mono.getHop(), 0.7f, 0.7f);
    for (auto v : mono.getLevels (Channel::side))
        ASSERT_EQ (v, -100.0f);
    // The bound is loose on purpose: 0.7 is -3.1 dB, and six frames of averaging plus the tone
    // lying between bins take a little more off.
    EXPECT_GT (*std::max_element (mono.getLevels (Channel::mid).begin(), mono.getLevels (Channel::mid).end()), -10.0f);
}

// Silence drops every point by release * 20 log10(1 / (1 - a)) per frame: 0.41 dB at the
// defaults (averaging 0.1 s, release 0.05 s); a point at -100 stays exactly there.
TEST (SpectrumAnalyser, SilenceFallsByTheReleaseShareOfTheAveragingStep)
{
    struct Case { float release, averaging, expectedDrop; };
    // The averaging step at 0.1 s is 20 log10 (1 / (1 - 0.1535)) = 1.4476 dB. The release
    // coefficients 0.2835, 0.8111 and 0.0328 then give drops of 0.4104, 1.1741 and 0.0475 dB.
    for (const auto& c : { Case { 0.05f, 0.1f, 0.4104f }, Case { 0.01f, 0.1f, 1.1741f }, Case { 0.5f, 0.1f, 0.0475f } })
    {
        SpectrumAnalyser analyser;
        analyser.setAveragingTime (c.averaging);
        analyser.setReleaseTime (c.release);
        analyser.setAttackTime (0.001f);
        pushSine (analyser, 1000.0, 44100.0, 10 * analyser.getHop(), 0.5f, 0.5f);
        pushSilentFrames (analyser, 2); // frames slide: the second holds only silence

        // Plain auto takes a copy of the curve. A reference would follow the next frame and make
        // both sides of the comparison equal.
        const auto before = analyser.getLevels (Channel::left);
        pushSilentFrames (analyser, 1);
        const auto& after = analyser.getLevels (Channel::left);

        int checked = 0;
        for (size_t i = 0; i < before.size(); ++i)
        {
            if (before[i] == -100.0f)
            {
                ASSERT_EQ (after[i], -100.0f);
                continue;
            }
            // Points close to the floor are left out, as their fall can be cut short at -100.
            // Above -90 the target is only 1.45 dB lower, well clear of it.
            if (before[i] > -90.0f)
            {
                ASSERT_NEAR (before[i] - after[i], c.expectedDrop, 2e-3f) << i;
                ++checked;
            }
        }
        // Guards against the loop passing because no point was high enough to be measured.
        EXPECT_GT (checked, 10);
    }
}

// A falling level moves the release coefficient's share of the way: 81 % at 10 ms, 3.3 % at 500 ms.
TEST (SpectrumAnalyser, ReleaseMovesItsShareTowardsTheTarget)
{
    for (auto [time, share] : { std::pair (0.01f, 0.8111f), std::pair (0.5f, 0.0328f) })
    {
        SpectrumAnalyser analyser;
        analyser.setAttackTime (0.001f);
        analyser.setAveragingTime (0.02f);
        analyser.setReleaseTime (time);
        pushSine (analyser, 1000.0, 44100.0, 10 * analyser.getHop(), 0.5f, 0.5f);
        pushSilentFrames (analyser, 2);
        const auto before = analyser.getLevels (Channel::left);
        pushSilentFrames (analyser, 1);

        const auto a = analyser.getAveragingCoefficient();
        const auto point = (size_t) (std::max_element (before.begin(), before.end()) - before.begin());
        // The target is worked out from the displayed level itself, which silence scales by 1 - a.
        // Here a = 0.5654 gives a target 7.24 dB lower, so the point falls about 5.87 dB at 10 ms
        // and 0.24 dB at 500 ms.
        const auto target = std::max (-100.0f, before[point] + 20.0f * std::log10 (1.0f - a));
        EXPECT_NEAR ((before[point] - analyser.getLevels (Channel::left)[point]) / (before[point] - target), share, 1e-3f);
    }
}

// A point keeps its frequency through a size change: point i of n and point i * m / n of m
// lie at the same frequency, so the curves carry over exactly where those coincide.
TEST (SpectrumAnalyser, SizeChangeKeepsEachFrequencysLevelAndSameSizeChangesNothing)
{
    SpectrumAnalyser analyser;
    analyser.setFftSizeFromText ("16384");
    pushNoise (analyser, 8 * analyser.getHop(), 11);
    const auto before = analyser.getLevels (Channel::right);
    ASSERT_EQ (before.size(), 8192u);

    EXPECT_TRUE (analyser.setFftSizeFromText ("1024"));
    const auto shrunk = analyser.getLevels (Channel::right);
    ASSERT_EQ (shrunk.size(), 512u);
    for (size_t j = 0; j < 512; ++j)
        ASSERT_EQ (shrunk[j], before[16 * j]) << j;

    EXPECT_TRUE (analyser.setFftSizeFromText ("2048"));
    const auto& grown = analyser.getLevels (Channel::right);
    ASSERT_EQ (grown.size(), 1024u);
    // Doubling the points keeps the old ones at even indices and puts the mean of two neighbours
    // at odd ones. The loop stops before 1022 because that step would need shrunk[512], one past
    // the end.
    for (size_t j = 0; j < 1022; j += 2)
    {
        ASSERT_EQ (grown[j], shrunk[j / 2]) << j;
        ASSERT_NEAR (grown[j + 1], 0.5f * (shrunk[j / 2] + shrunk[j / 2 + 1]), 1e-4f) << j;
    }

    // Choosing the size in use keeps the write position: the next frame comes on time.
    pushNoise (analyser, analyser.getHop() - 10, 12);
    // Ten pairs short of a frame, the same size is chosen again. Had this restarted the count, the
    // ten pairs pushed next would complete no frame and the curve would stay unchanged.
    EXPECT_FALSE (analyser.setFftSizeFromText ("2048"));
    const auto unchanged = analyser.getLevels (Channel::right);
    pushNoise (analyser, 10, 13);
    EXPECT_NE (analyser.getLevels (Channel::right), unchanged);
}

// Going from the coarsest to the finest size right after a tone, no point reads more than
// the tone did at its frequency, and the low points that the small size left near the floor
// stay there (kept by index, its 1 kHz peak would sit near 27 Hz).
TEST (SpectrumAnalyser, SizeChangeAfterAToneLeavesNoPeakAtAnotherFrequency)
{
    SpectrumAnalyser analyser;
    analyser.setFftSizeFromText ("1024");
    pushSine (analyser, 1000.0, 44100.0, 40 * analyser.getHop(), 0.5f, 0.5f);
    const auto small = analyser.getLevels (Channel::left);
    const auto peakPoint = (int) (std::max_element (small.begin(), small.end()) - small.begin());

    ASSERT_TRUE (analyser.setFftSizeFromText ("16384"));
    const auto& large = analyser.getLevels (Channel::left);
    const auto largePeak = (int) (std::max_element (large.begin(), large.end()) - large.begin());
    EXPECT_NEAR (SpectrumAnalyser::pointFrequency (largePeak, 8192), SpectrumAnalyser::pointFrequency (peakPoint, 512), 30.0f);
    // Everything below 100 Hz must stay at least 40 dB under the tone's peak, which catches a
    // curve that was copied by index instead of by frequency.
    for (int j = 0; SpectrumAnalyser::pointFrequency (j, 8192) < 100.0f; ++j)
    {
        ASSERT_LT (large[(size_t) j], small[(size_t) peakPoint] - 40.0f) << j;
    }
}

// Sine amplitude for a reading of the given dB at its bin.
float amplitudeFor (float db) { return std::pow (10.0f, db / 20.0f); }

// A steady component just above the floor rises to its level from a fresh start, at every
// averaging time: a point at the floor must not average as zero, or nothing under
// -100 - 20 log10 (a) dB could ever leave it.
TEST (SpectrumAnalyser, SteadyComponentAboveTheFloorShowsAtEveryAveragingTime)
{
    constexpr double rate = 44100.0;
    const auto binHz = rate / 2048.0;
    // The longest time is the hardest case. At 1 s the coefficient is 0.0165, and if a floor point
    // counted as zero, its first average would lie 35.6 dB under the component, so anything below
    // about -64 dB would stay hidden.
    for (const auto averaging : SpectrumAnalyser::averagingTimes())
    {
        for (const auto db : { -90.0f, -96.0f })
        {
            SpectrumAnalyser analyser;
            analyser.setAveragingTime (averaging);
            const auto hz = 100.0 * binHz; // on a bin, so the Hann lobe reads the level there
            // 602 frames let the slowest setting settle: with 0.0165 per frame, averaging alone
            // leaves about 0.005 % of the initial gap.
            pushSine (analyser, hz, rate, (60 * 10 + 2) * analyser.getHop(), amplitudeFor (db), amplitudeFor (db));

            const auto magnitude = analyser.getFrameMagnitudes (Channel::left)[100];
            ASSERT_NEAR (20.0f * std::log10 (magnitude), db, 0.1f);

            // The point nearest the bin reads the level there (within the interpolation).
            const auto& levels = analyser.getLevels (Channel::left);
            // The points lie on a frequency axis of their own and not on the bins, so the one
            // closest to the tone has to be searched for.
            int nearest = 0;
            for (int i = 0; i < analyser.getNumPoints(); ++i)
                if (std::abs (SpectrumAnalyser::pointFrequency (i, analyser.getNumPoints()) - hz)
                    < std::abs (SpectrumAnalyser::pointFrequency (nearest, analyser.getNumPoints()) - hz))
                    nearest = i;
            // x is the point's position in bins, usually between two of them. The expected level
            // interpolates the magnitudes linearly and converts to decibels afterwards: at x =
            // 100.3 it takes bin 100 plus 0.3 of the step to bin 101.
            const auto x = (double) SpectrumAnalyser::pointFrequency (nearest, analyser.getNumPoints()) / binHz;
            const auto m = analyser.getFrameMagnitudes (Channel::left);
            const auto lower = (int) x;
            const auto expected = 20.0f * std::log10 (m[lower] + (float) (x - lower) * (m[lower + 1] - m[lower]));
            EXPECT_NEAR (levels[(size_t) nearest], expected, 1.0f) << "averaging " << averaging << " s, " << db << " dB";
            EXPECT_GT (levels[(size_t) nearest], -99.0f) << "averaging " << averaging << " s, " << db << " dB";
        }
    }
}

// The reading of a steady component does not depend on what came before: from a fresh start
// and after a loud burst the curves meet (a short release lets the burst die away in time).
TEST (SpectrumAnalyser, SteadyReadingDoesNotDependOnHistory)
{
    constexpr double rate = 44100.0;
    SpectrumAnalyser fresh, afterBurst;
    for (auto* a : { &fresh, &afterBurst })
    {
        a->setAveragingTime (1.0f);
        a->setReleaseTime (0.01f);
    }
    // The burst is a whole number of hops, so both analysers later complete their frames on the
    // same pairs and can be compared point by point.
    pushNoise (afterBurst, 20 * afterBurst.getHop(), 5);

    // A -6 dBFS sine at 1 kHz: its Hann skirt falls through -84 dB and on to the floor.
    const auto pairs = 60 * 30 * fresh.getHop();
    for (int i = 0; i < pairs; ++i)
    {
        const auto s = 0.5f * (float) std::sin (twoPi * 1000.0 * (double) i / rate);
        fresh.pushSample (s, s);
        afterBurst.pushSample (s, s);
    }

    const auto& a = fresh.getLevels (Channel::left);
    const auto& b = afterBurst.getLevels (Channel::left);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR (a[i], b[i], 1.0f) << SpectrumAnalyser::pointFrequency ((int) i, (int) a.size()) << " Hz";
}

// A refused size returns false and keeps the current one, even for 512, which is a power of two
// but not an offered size. A window index out of range behaves differently and selects method 2.
TEST (SpectrumAnalyser, BadSettingsHaveDefinedOutcomes)
{
    SpectrumAnalyser analyser;
    // Sizes of 2^30 and above once overflowed the search for the order and never returned.
    for (auto* text : { "", "abc", "512", "999999", "-1024", "1073741824", "2147483647", "99999999999" })
        EXPECT_FALSE (analyser.setFftSizeFromText (text)) << text;
    EXPECT_EQ (analyser.getFftSize(), 2048);

    for (int index : { -1, 8, 1000 })
    {
        // Method 5 is set first so that falling back to 2 can be told apart from keeping the
        // previous choice.
        analyser.setWindowMethod (5);
        analyser.setWindowMethod (index);
        EXPECT_EQ (analyser.getWindowMethod(), 2) << index;
    }
}

// One NaN in a frame would spread to every bin of its transform, so bad samples have to be
// replaced before they are stored. The reference analyser gets a zero in the same places.
TEST (SpectrumAnalyser, NonFiniteSamplesCountAsSilence)
{
    SpectrumAnalyser clean, dirty;
    std::mt19937 random (17);
    std::uniform_real_distribution<float> value (-0.5f, 0.5f);
    const auto inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();

    for (int i = 0; i < 6 * clean.getHop(); ++i)
    {
        // Both values are drawn even when left will be replaced, which keeps the two streams
        // identical everywhere else.
        const auto l = value (random), r = value (random);
        const auto bad = i % 97 == 0;
        clean.pushSample (bad ? 0.0f : l, r);
        // Only the left sample is bad, so the right one of the same pair must still count. Even
        // multiples of 97 give NaN and odd ones minus infinity.
        dirty.pushSample (bad ? (i % 2 == 0 ? nan : -inf) : l, r);
    }
    for (int c = 0; c < Channel::numChannels; ++c)
    {
        EXPECT_EQ (dirty.getLevels (c), clean.getLevels (c));
        // Equality alone would accept matching infinities in both curves, hence the separate
        // check.
        for (auto v : dirty.getLevels (c))
            ASSERT_TRUE (std::isfinite (v));
    }
}

// Reset returns the curves to the floor, but the size, window and analysed flags survive, so an
// analysed flag does not prove that the curve holds data.
TEST (SpectrumAnalyser, ResetEmptiesCurvesButKeepsSettingsAndFlags)
{
    SpectrumAnalyser analyser;
    analyser.setFftSizeFromText ("4096");
    analyser.setWindowMethod (4);
    pushNoise (analyser, 3 * analyser.getHop(), 19);
    analyser.reset();

    EXPECT_EQ (analyser.getFftSize(), 4096);
    EXPECT_EQ (analyser.getHop(), 1638);
    EXPECT_EQ (analyser.getWindowMethod(), 4);
    for (int c = 0; c < Channel::numChannels; ++c)
    {
        EXPECT_TRUE (analyser.isAnalysed (c));
        for (auto v : analyser.getLevels (c))
            ASSERT_EQ (v, -100.0f);
    }

    // The next frame again needs a full hop.
    pushNoise (analyser, analyser.getHop() - 1, 20);
    for (auto v : analyser.getLevels (Channel::left))
        ASSERT_EQ (v, -100.0f);
}
} // namespace spectrum_analyser_test
