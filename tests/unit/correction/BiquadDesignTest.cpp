/*
 * Runs Sos::design from request to coefficients, and calls the gensosmagv2_ steps on their own to
 * compare them with golden values, a direct transform sum or closed-form curves. The design tests
 * take a valid request from a helper, change the fields under test and read back the result, the
 * message or the design rate. The step tests pass a scratch buffer to the normalisation gain, and
 * some hand that gain on to the band target sampler. Coefficient arrays hold 93 values, 31
 * sections by 3 coefficients, stored column by column: 31 first coefficients, then 31 middle ones,
 * then 31 last ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "correction/BiquadTestHelpers.h"
#include "dsp/correction/SosBandLayout.h"
#include "dsp/correction/SosMagResponse.h"

#include <juce_core/juce_core.h>

namespace biquad_design_test
{
using namespace biquadtest;
namespace Sos = ZARO_PostDSPEQ::SosMagResponse;
using ZARO_PostDSPEQ::SosCurve;

// The request lives on the heap: its two curves of 8,193 doubles take about 131 KB, half of the
// 256 KB stack in RunsOnASmallStack.
std::unique_ptr<Sos::Request> flatRequest (double level = 0.0)
{
    auto r = std::make_unique<Sos::Request>();
    r->leftResponseDb.fill (level);
    r->rightResponseDb.fill (level);
    // LevelNormalisationAndBandTargets passes 4096 and 48000.0 to the gain function by hand, so a
    // change here has to be repeated there.
    r->firSize = 4096;
    r->sampleRate = 48000.0;
    r->freqSpacingType = 0;
    r->oversample = 0;
    return r;
}

std::unique_ptr<Sos::Request> shapedRequest()
{
    auto r = flatRequest();
    // The amplitudes and the offset bound each curve: left stays within -9 to 1 dB and right
    // within -2 to 5 dB, far above the -100 dB floor.
    r->leftResponseDb = testCurve ({ 3.0, 0.0021, 0.3, 2.0, 0.0007, -4.0 });
    r->rightResponseDb = testCurve ({ 2.5, 0.0013, 1.1, 1.0, 0.0031, 1.5 });
    return r;
}

bool allZero (const Sos::Result& r)
{
    // The comparison is exact, with no tolerance: a leftover 7.0 or a NaN fails it.
    const auto zero = [] (const ZARO_PostDSPEQ::SosCoefficients& c)
    { return std::all_of (c.begin(), c.end(), [] (double v) { return v == 0.0; }); };
    return zero (r.leftNumerator) && zero (r.leftDenominator) && zero (r.rightNumerator)
        && zero (r.rightDenominator) && r.designSampleRate == 0.0;
}

void fillWithJunk (Sos::Result& r)
{
    // The value only has to differ from zero. With zeros already in place, allZero would pass even
    // if a failed design never touched the result.
    r.leftNumerator.fill (7.0);
    r.leftDenominator.fill (7.0);
    r.rightNumerator.fill (7.0);
    r.rightDenominator.fill (7.0);
    r.designSampleRate = 7.0;
}

// The length is counted in doubles, not bytes. Tests that reuse the buffer zero it again between
// gain calls, so each call starts from the same state.
std::vector<double> scratch() { return std::vector<double> (gensosmagv2_scratchDoubles(), 0.0); }

TEST (BiquadDesign, InvalidRequestsGetTheirMessageAndAZeroedResult)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The texts are compared in full, so a message reworded in the design has to be reworded here
    // too.
    const std::string firMessage = "firSize must be an even integer between 2 and 65536.";
    const std::string rateMessage = "sampleRate must be a finite positive value.";
    const std::string spacingMessage = "freqSpacingType must be 0 or 1.";
    const std::string oversampleMessage = "oversample must be 0, 1, or 2.";
    const std::string curveMessage = "leftResponseDb and rightResponseDb must contain only finite values.";

    struct Case
    {
        const char* name;
        // std::function gives a common type to the lambdas that capture nan or inf and to those
        // that capture nothing.
        std::function<void (Sos::Request&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        { "odd size", [] (Sos::Request& r) { r.firSize = 4095; }, firMessage },
        { "size too large", [] (Sos::Request& r) { r.firSize = 65538; }, firMessage },
        { "size zero", [] (Sos::Request& r) { r.firSize = 0; }, firMessage },
        { "size negative", [] (Sos::Request& r) { r.firSize = -4096; }, firMessage },
        { "rate zero", [] (Sos::Request& r) { r.sampleRate = 0.0; }, rateMessage },
        { "rate negative", [] (Sos::Request& r) { r.sampleRate = -48000.0; }, rateMessage },
        { "rate infinite", [=] (Sos::Request& r) { r.sampleRate = inf; }, rateMessage },
        { "rate NaN", [=] (Sos::Request& r) { r.sampleRate = nan; }, rateMessage },
        { "spacing -1", [] (Sos::Request& r) { r.freqSpacingType = -1; }, spacingMessage },
        { "spacing 2", [] (Sos::Request& r) { r.freqSpacingType = 2; }, spacingMessage },
        { "oversample 3", [] (Sos::Request& r) { r.oversample = 3; }, oversampleMessage },
        { "oversample -1", [] (Sos::Request& r) { r.oversample = -1; }, oversampleMessage },
        { "NaN in right curve", [=] (Sos::Request& r) { r.rightResponseDb[4000] = nan; }, curveMessage },
        { "infinity in left curve", [=] (Sos::Request& r) { r.leftResponseDb[0] = -inf; }, curveMessage },
        // Checks run in order: the first failing one speaks.
        { "size and rate both bad", [=] (Sos::Request& r) { r.firSize = 3; r.sampleRate = nan; }, firMessage },
        { "spacing and curve both bad", [=] (Sos::Request& r) { r.freqSpacingType = 5; r.leftResponseDb[1] = nan; }, spacingMessage },
        // A design that would not be stable: at 8 kHz the top band is wider than the Nyquist band.
        { "unstable design", [] (Sos::Request& r) { r.sampleRate = 8000.0; }, "Generated SOS filter is unstable or not finite." },
        // At 32 kHz the standard layout's 16 kHz band sits on Nyquist: a pole on the unit circle.
        { "pole on the unit circle", [] (Sos::Request& r) { r.sampleRate = 32000.0; }, "Generated SOS filter is unstable or not finite." },
    };

    for (const auto& c : cases)
    {
        // Each case starts from a new valid request, so a field spoiled by one row cannot cause
        // the failure seen in the next.
        auto request = shapedRequest();
        c.spoil (*request);
        Sos::Result result;
        fillWithJunk (result);
        std::string message;
        EXPECT_FALSE (Sos::design (*request, result, message)) << c.name;
        EXPECT_EQ (message, c.message) << c.name;
        EXPECT_TRUE (allZero (result)) << c.name;
    }
}

TEST (BiquadDesign, AcceptsTheEdgesOfEveryRange)
{
    // 2 and 65536 are the inclusive size limits; 4094 = 2 * 23 * 89 is even without being a power
    // of two.
    for (int size : { 2, 65536, 4094 })
        for (int oversample : { 0, 2 })
        {
            auto request = shapedRequest();
            request->firSize = size;
            request->oversample = oversample;
            // The helper sets 0, so this covers the other accepted value.
            request->freqSpacingType = 1;
            Sos::Result result;
            std::string message;
            EXPECT_TRUE (Sos::design (*request, result, message)) << size << " " << message;
            EXPECT_TRUE (gensosmagv2_isStableAndFinite (result.leftNumerator.data(), result.leftDenominator.data()));
        }
}

// The sections are designed for the rate they run at: x4 from 44.1/48 kHz, x2 from 88.2/96 kHz
// (both oversampling modes), host rate elsewhere, with the rate rounded to decide.
TEST (BiquadDesign, DesignRateIsTheRunRate)
{
    struct Case
    {
        double host;
        int oversample;
        double design;
    };
    // Rounding only picks the factor, which then multiplies the unrounded rate. 44100.4 rounds to
    // 44100 and becomes 176401.6, while 44100.5 rounds to 44101, matches no listed rate and stays
    // as it is. 47999.6 rounds up to 48000 and becomes 191998.4.
    const Case cases[] = {
        { 44100.0, 0, 44100.0 },   { 44100.0, 1, 176400.0 }, { 44100.0, 2, 176400.0 },
        { 48000.0, 1, 192000.0 },  { 88200.0, 1, 176400.0 }, { 96000.0, 0, 96000.0 },
        { 96000.0, 1, 192000.0 },  { 96000.0, 2, 192000.0 }, { 176400.0, 1, 176400.0 },
        { 176400.0, 2, 176400.0 }, { 200000.0, 0, 200000.0 }, { 200000.0, 1, 200000.0 },
        { 200000.0, 2, 200000.0 }, { 44100.4, 1, 4.0 * 44100.4 }, { 44100.5, 1, 44100.5 },
        { 22050.0, 2, 22050.0 },   { 47999.6, 2, 4.0 * 47999.6 },
    };
    for (const auto& c : cases)
    {
        auto request = shapedRequest();
        request->sampleRate = c.host;
        request->oversample = c.oversample;
        Sos::Result result;
        std::string message;
        // A failed design leaves a rate of 0, so the test stops here rather than compare it.
        ASSERT_TRUE (Sos::design (*request, result, message)) << c.host << " " << message;
        EXPECT_DOUBLE_EQ (result.designSampleRate, c.design) << c.host << " mode " << c.oversample;
    }
}

// The level normalisation against numpy's FFT and Kaiser window, including transform lengths
// that are not powers of two and curves below the -100 dB floor.
TEST (BiquadDesign, NormalisationGainMatchesNumpy)
{
    auto work = scratch();
    int cases = 0;
    for (const auto& line : goldenLines())
    {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test that passes over the solver blocks in the same file.
        if (line.rfind ("gain ", 0) != 0)
            continue;
        // After the five-character tag come N, the sample rate, six shape values for the left
        // curve, six for the right and the expected gain: 2 + 6 + 6 + 1 = 15.
        const auto v = parseNumbers (line.substr (5));
        ASSERT_EQ (v.size(), 15u);
        const auto left = testCurve ({ v[2], v[3], v[4], v[5], v[6], v[7] });
        const auto right = testCurve ({ v[8], v[9], v[10], v[11], v[12], v[13] });
        std::fill (work.begin(), work.end(), 0.0);
        const double g = gensosmagv2_normalisation_gain (work.data(), left.data(), right.data(), (int) v[0], v[1]);
        EXPECT_NEAR (g, v[14], 1.0e-9) << "N = " << v[0];
        ++cases;
    }
    // goldenLines returns an empty list when the file cannot be opened, and the loop would then
    // check nothing. The count turns that into a failure.
    EXPECT_EQ (cases, 5);
}

TEST (BiquadDesign, InverseTransformIsExactForAnyLength)
{
    std::mt19937 rng (3);
    std::uniform_real_distribution<double> u (-1.0, 1.0);
    for (int n : { 1, 2, 6, 10, 12, 64, 100, 1024, 3000 })
    {
        std::vector<double> re ((size_t) n), im ((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            re[(size_t) i] = u (rng);
            im[(size_t) i] = u (rng);
        }
        // The reference is the defining sum. It has to be finished first, because gensosmagv2_ifft
        // overwrites re and im with its output.
        std::vector<std::complex<double>> expected ((size_t) n);
        for (int k = 0; k < n; ++k)
        {
            std::complex<double> sum;
            // The product k * m is reduced modulo n before it becomes an angle, which keeps the
            // angle below one turn and the sine and cosine accurate. For n = 10, k = 7, m = 8 it
            // is 56 % 10 = 6, or 0.6 of a turn.
            for (int m = 0; m < n; ++m)
                sum += std::complex<double> (re[(size_t) m], im[(size_t) m])
                     * std::polar (1.0, 2.0 * pi * (double) ((long long) k * m % n) / n);
            expected[(size_t) k] = sum / (double) n;
        }
        // The work area depends on the transform length, so it is sized anew for each n.
        std::vector<double> work (gensosmagv2_ifftWorkDoubles (n));
        gensosmagv2_ifft (re.data(), im.data(), n, work.data());
        for (int k = 0; k < n; ++k)
        {
            EXPECT_NEAR (re[(size_t) k], expected[(size_t) k].real(), 1.0e-13) << n;
            EXPECT_NEAR (im[(size_t) k], expected[(size_t) k].imag(), 1.0e-13) << n;
        }
    }
    // I0 is the Bessel function in the Kaiser window formula, checked here at a single known
    // value.
    EXPECT_NEAR (gensosmagv2_besselI0 (6.0), 67.23440697647798, 1.0e-12);
}

// Flat curves at any level normalise to nearly 0 dB targets, but not below the identity
// threshold; a common offset changes nothing, a channel offset moves only that channel.
TEST (BiquadDesign, LevelNormalisationAndBandTargets)
{
    auto work = scratch();
    const double* centres = sosStandardCentresHz.data();

    for (double level : { -100.0, -20.0, 0.0, 12.0 })
    {
        auto r = flatRequest (level);
        std::fill (work.begin(), work.end(), 0.0);
        const double g = gensosmagv2_normalisation_gain (work.data(), r->leftResponseDb.data(), r->rightResponseDb.data(), 4096, 48000.0);
        double targets[31];
        // The gain is added to the sampled curve in dB, so it has to cancel the level almost
        // completely: for the 12 dB curve g must be close to -12.
        gensosmagv2_sample_target_at_ba (r->leftResponseDb.data(), centres, g, targets);
        double worst = 0.0;
        for (double t : targets)
            worst = std::max (worst, std::abs (t));
        EXPECT_LT (worst, 2.0e-6) << level;
        // The lower bound matters too: BiquadSolverTest shows that targets of 9.0e-10 dB give
        // identity sections, so a larger residue keeps flat curves on the fitting path.
        EXPECT_GT (worst, 1.0e-9) << level;
    }

    // EXPECT_TRUE is needed here: ASSERT_TRUE returns without a value and does not compile in a
    // lambda that returns a result.
    const auto designOf = [] (const Sos::Request& r)
    {
        Sos::Result result;
        std::string message;
        EXPECT_TRUE (Sos::design (r, result, message)) << message;
        return result;
    };

    auto base = shapedRequest();
    auto raised = shapedRequest();
    for (auto& v : raised->leftResponseDb)
        v += 6.0;
    for (auto& v : raised->rightResponseDb)
        v += 6.0;
    const auto a = designOf (*base);
    const auto b = designOf (*raised);
    for (size_t i = 0; i < 93; ++i)
    {
        EXPECT_NEAR (a.leftNumerator[i], b.leftNumerator[i], 1.0e-9);
        EXPECT_NEAR (a.rightDenominator[i], b.rightDenominator[i], 1.0e-9);
    }

    // Right 6 dB above left: right targets 6 dB above left at every band.
    auto pair = shapedRequest();
    pair->rightResponseDb = pair->leftResponseDb;
    for (auto& v : pair->rightResponseDb)
        v += 6.0;
    std::fill (work.begin(), work.end(), 0.0);
    // One gain is computed from both curves together. A separate gain for each channel would level
    // out the 6 dB difference checked below.
    const double g = gensosmagv2_normalisation_gain (work.data(), pair->leftResponseDb.data(), pair->rightResponseDb.data(), 4096, 48000.0);
    double left[31], right[31];
    gensosmagv2_sample_target_at_ba (pair->leftResponseDb.data(), centres, g, left);
    gensosmagv2_sample_target_at_ba (pair->rightResponseDb.data(), centres, g, right);
    for (int k = 0; k < 31; ++k)
        EXPECT_NEAR (right[k] - left[k], 6.0, 1.0e-9) << k;
}

// Below -100 dB a curve counts as -100 dB for the normalisation, but its band targets keep the
// real value.
TEST (BiquadDesign, FloorAppliesToNormalisationOnly)
{
    auto work = scratch();
    SosCurve deep {}, floored {};
    for (int k = 0; k < ZARO_PostDSPEQ::sosCurveGridSize; ++k)
    {
        deep[(size_t) k] = k < 400 ? -130.0 : 0.0; // below ~977 Hz
        floored[(size_t) k] = std::max (deep[(size_t) k], -100.0);
    }
    const double gDeep = gensosmagv2_normalisation_gain (work.data(), deep.data(), deep.data(), 4096, 48000.0);
    std::fill (work.begin(), work.end(), 0.0);
    const double gFloored = gensosmagv2_normalisation_gain (work.data(), floored.data(), floored.data(), 4096, 48000.0);
    EXPECT_DOUBLE_EQ (gDeep, gFloored);

    double targets[31];
    // A gain of 0.0 leaves the sampled values as they are. The 198.4 Hz band falls between grid
    // points 81 and 82 (198.4 / 2.44140625 is about 81.3), both at -130 dB.
    gensosmagv2_sample_target_at_ba (deep.data(), sosStandardCentresHz.data(), 0.0, targets);
    EXPECT_DOUBLE_EQ (targets[10], -130.0); // 198.4 Hz
}

// Band target sampling: log-frequency interpolation inside the grid, extrapolation of the last
// segment's slope for the standard layout's 20,160 Hz band.
TEST (BiquadDesign, BandTargetsInterpolateInLogFrequency)
{
    SosCurve curve {};
    // The grid step is 20000 / 8192 = 2.44140625 Hz, which puts the last point at 20 kHz. The
    // limit of 1 Hz changes only point 0, where the logarithm would be minus infinity.
    for (int k = 0; k < ZARO_PostDSPEQ::sosCurveGridSize; ++k)
        curve[(size_t) k] = 3.0 * std::log10 (std::max (k * 2.44140625, 1.0)) - 5.0;

    double standard[31], alternate[31];
    gensosmagv2_sample_target_at_ba (curve.data(), sosStandardCentresHz.data(), 1.5, standard);
    gensosmagv2_sample_target_at_ba (curve.data(), sosAlternateCentresHz.data(), 0.0, alternate);

    // A curve linear in log frequency is reproduced exactly, extrapolation included.
    for (int k = 0; k < 31; ++k)
    {
        EXPECT_NEAR (standard[k], 3.0 * std::log10 (sosStandardCentresHz[(size_t) k]) - 5.0 + 1.5, 1.0e-9) << k;
        EXPECT_NEAR (alternate[k], 3.0 * std::log10 (sosAlternateCentresHz[(size_t) k]) - 5.0, 1.0e-9) << k;
    }

    // The top band follows the last segment's slope, not the curve beyond it.
    curve[8192] = curve[8191] + 1.0;
    gensosmagv2_sample_target_at_ba (curve.data(), sosStandardCentresHz.data(), 0.0, standard);
    // The last segment rises 1 dB in one grid step, about 18,860 dB per decade, so the band at
    // 20,160 Hz lands some 65 dB above the end point. Holding the end value instead would miss by
    // that much.
    const double slope = 1.0 / (std::log10 (20000.0) - std::log10 (8191 * 2.44140625) + 1.0e-12);
    EXPECT_NEAR (standard[30], curve[8192] + (std::log10 (20160.0) - std::log10 (20000.0)) * slope, 1.0e-9);
}

TEST (BiquadDesign, DisplayResponseFollowsTheCascade)
{
    // Only the first 31 entries, b0 and a0 of each section, are 1. Every section is then 1 / 1,
    // which gives exactly 0 dB.
    ZARO_PostDSPEQ::SosCoefficients identityB {}, identityA {};
    std::fill (identityB.begin(), identityB.begin() + 31, 1.0);
    std::fill (identityA.begin(), identityA.begin() + 31, 1.0);

    std::vector<float> freqs, mags;
    computeSosFrequencyResponse (identityB, identityA, 48000.0, freqs, mags);
    ASSERT_EQ (freqs.size(), 2048u);
    ASSERT_EQ (mags.size(), 2048u);
    EXPECT_EQ (freqs.front(), 20.0f);
    EXPECT_EQ (freqs.back(), 20000.0f);
    for (float m : mags)
        EXPECT_EQ (m, 0.0f);

    auto request = shapedRequest();
    request->oversample = 1;
    Sos::Result result;
    std::string message;
    ASSERT_TRUE (Sos::design (*request, result, message));
    // With a 48 kHz host and oversample 1 the sections are designed for 192 kHz. Passing the host
    // rate here would shift the whole response in frequency.
    computeSosFrequencyResponse (result.leftNumerator, result.leftDenominator, result.designSampleRate, freqs, mags);
    // A step of 97 samples 22 of the 2,048 points, from index 0 to 2037.
    for (size_t i = 0; i < freqs.size(); i += 97)
        EXPECT_NEAR (mags[i], cascadeDb (result.leftNumerator.data(), result.leftDenominator.data(), freqs[i], result.designSampleRate), 1.0e-3);

    // A section with a vanishing denominator is skipped rather than poisoning the sum.
    auto broken = identityA;
    // The other two denominator coefficients of section 3 are already 0, so its denominator
    // vanishes at every frequency.
    broken[3] = 0.0;
    computeSosFrequencyResponse (identityB, broken, 48000.0, freqs, mags);
    for (float m : mags)
        EXPECT_EQ (m, 0.0f);
}

// The design keeps its large arrays in the scratch area, so it runs on a thread with a small
// stack, not only on the worker's large one.
TEST (BiquadDesign, RunsOnASmallStack)
{
    // The thread makes no test assertions itself; it leaves its outcome in ok, which is read only
    // after the thread has ended.
    struct DesignThread : juce::Thread
    {
        DesignThread() : juce::Thread ("small stack design", 256 * 1024) {}
        void run() override
        {
            auto request = shapedRequest();
            request->firSize = 65534; // the longest Bluestein transform
            request->oversample = 1;
            Sos::Result result;
            std::string message;
            ok = Sos::design (*request, result, message);
        }
        // Starting at false means that a run which never reaches the assignment counts as a
        // failure.
        bool ok = false;
    } thread;

    thread.startThread();
    // The limit is 20,000 ms. A timeout ends the test before ok is read, while the thread could
    // still be writing it.
    ASSERT_TRUE (thread.waitForThreadToExit (20000));
    EXPECT_TRUE (thread.ok);
}
} // namespace biquad_design_test
