#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"
#include "support/TransferMeasurement.h"

#include <juce_dsp/juce_dsp.h>

#include <complex>
#include <functional>
#include <random>

namespace engine_render_test
{
using namespace correction_test;

constexpr double renderRate = 48000.0;
constexpr int renderBlockSize = 512;
constexpr int periodOrder = 17;
constexpr int period = 1 << periodOrder; // longer than any filter plus its latency

struct Measurement
{
    double worstErrorDb[2] {};
    double worstFrequency[2] {};
    double levelOffsetDb = 0.0;
    int delaySamples = -1;
};

enum class Excitation { noise, sweep };

/** One period of the test signal: white noise, or an exponential sine sweep from 10 Hz to
    24 kHz (its spectrum falls 3 dB per octave but nowhere vanishes, so the ratio stays exact). */
std::vector<float> excitationPeriod (Excitation kind)
{
    std::vector<float> one ((size_t) period);

    if (kind == Excitation::noise)
    {
        std::mt19937 random (7);
        std::normal_distribution<float> noise (0.0f, 0.1f);

        for (auto& v : one)
            v = noise (random);

        return one;
    }

    const double f1 = 10.0, f2 = 24000.0, seconds = period / renderRate, k = std::log (f2 / f1);

    for (int i = 0; i < period; ++i)
    {
        const auto t = i / renderRate;
        const auto phase = 2.0 * juce::MathConstants<double>::pi * f1 * seconds / k * (std::exp (t / seconds * k) - 1.0);
        one[(size_t) i] = (float) (0.3 * std::sin (phase));
    }

    return one;
}

/** Renders a periodic signal through the processor and compares the steady-state transfer
    function with the curve in twelfth-octave bands from 30 Hz to 18 kHz. */
Measurement measure (ZAROLimiterAudioProcessor& processor, Excitation kind)
{
    const double lowestHz = 30.0;
    const auto one = excitationPeriod (kind);
    juce::AudioBuffer<float> input (2, 3 * period);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3 * period; ++i)
            input.setSample (c, i, one[(size_t) (i % period)]);

    const auto output = render (processor, input, renderBlockSize);
    const float* const steady[2] { output.getReadPointer (0, 2 * period), output.getReadPointer (1, 2 * period) };
    const auto transfer = mendora::test::measureTransfer (one, steady, periodOrder, renderRate, lowestHz);
    const auto& centres = transfer.centresHz;
    Measurement m;
    m.delaySamples = transfer.delaySamples;
    std::vector<double> errors[2];

    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < centres.size(); ++i)
            errors[c].push_back (transfer.levelDb[c][i] - (c == 0 ? SmoothCurve::leftAt (centres[i]) : SmoothCurve::rightAt (centres[i])));

    // The FIR design normalises the pair's energy, so a level common to both channels is free;
    // the shape of each curve and the difference between the channels are what must hold.
    for (int c = 0; c < 2; ++c)
        for (auto e : errors[c])
            m.levelOffsetDb += e / (double) (errors[0].size() + errors[1].size());

    for (int c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < centres.size(); ++i)
        {
            const auto error = std::abs (errors[c][i] - m.levelOffsetDb);

            if (error > m.worstErrorDb[c])
            {
                m.worstErrorDb[c] = error;
                m.worstFrequency[c] = centres[i];
            }
        }
    }

    return m;
}

/** Stores the smooth test curve and runs silence until its filter is designed and its latency
    reported. */
::testing::AssertionResult loadCurveAndWaitForTheFilter (ZAROLimiterAudioProcessor& processor)
{
    const SmoothCurve curve;

    if (! processor.getPostDSPEQProcessor().storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "smooth"))
        return ::testing::AssertionFailure() << "the curve was not stored";

    if (! processUntilReady (processor, renderBlockSize))
        return ::testing::AssertionFailure() << "the filter was not designed";

    if (! mendora::test::pumpUntil ([&] { return processor.getLatencySamples() == processor.getPostDSPEQProcessor().getActiveLatencySamples(); }, 2000))
        return ::testing::AssertionFailure() << "the latency did not reach the host";

    return ::testing::AssertionSuccess();
}

/** Measures with the sweep, then with noise: each channel's worst band error must stay within
    the tolerance, and each measurement's delay goes to `checkDelay`. */
void expectFollowsTheCurve (ZAROLimiterAudioProcessor& processor, double toleranceDb,
                            const std::function<void (const Measurement&)>& checkDelay)
{
    for (const auto kind : { Excitation::sweep, Excitation::noise })
    {
        const std::string signal = kind == Excitation::noise ? "Noise" : "Sweep";
        SCOPED_TRACE (signal);
        const auto m = measure (processor, kind);
        ::testing::Test::RecordProperty ("worstLeftDb" + signal, juce::String (m.worstErrorDb[0], 3).toStdString());
        ::testing::Test::RecordProperty ("worstRightDb" + signal, juce::String (m.worstErrorDb[1], 3).toStdString());
        EXPECT_LT (m.worstErrorDb[0], toleranceDb) << "left worst at " << m.worstFrequency[0] << " Hz";
        EXPECT_LT (m.worstErrorDb[1], toleranceDb) << "right worst at " << m.worstFrequency[1] << " Hz";
        checkDelay (m);
    }
}

struct FirCase
{
    int sizeIndex;
    bool linear;
    const char* name;
    double toleranceDb; // what the design reaches on this curve, with a margin
};

class EngineFirRender : public ::testing::TestWithParam<FirCase> {};

struct CascadeCase
{
    int oversample;
    const char* name;
    double toleranceDb;
};

class EngineCascadeRender : public ::testing::TestWithParam<CascadeCase> {};

TEST_P (EngineFirRender, FollowsTheCurveWithTheReportedLatency)
{
    const auto& param = GetParam();
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getPostDSPEQTree();
    setPlain (tree, "postdsp_fir_size", (float) param.sizeIndex);
    setPlain (tree, "postdsp_fir_linear_phase", param.linear ? 1.0f : 0.0f);
    processor.prepareToPlay (renderRate, renderBlockSize);

    ASSERT_TRUE (loadCurveAndWaitForTheFilter (processor));

    const auto taps = 4096 << param.sizeIndex;
    EXPECT_EQ (processor.getLatencySamples(), param.linear ? taps / 2 : 0);

    expectFollowsTheCurve (processor, param.toleranceDb, [&] (const Measurement& m)
    {
        if (param.linear)
            EXPECT_EQ (m.delaySamples, processor.getLatencySamples());
        else
            EXPECT_LE (m.delaySamples, 2); // a minimum-phase response peaks at its start
    });

    // The panel's response is the spectrum of the responses in use.
    auto& engine = processor.getPostDSPEQProcessor();
    std::vector<float> irs[2], freqs, shown[2];
    float irRate = 0.0f;
    engine.copyImpulseResponses (irs[0], irs[1], irRate);
    ASSERT_TRUE (engine.copyDisplayResponse (freqs, shown[0], shown[1]));
    ASSERT_EQ ((int) irs[0].size(), taps);
    ASSERT_EQ ((int) freqs.size(), taps / 2 + 1);

    for (int c = 0; c < 2; ++c)
    {
        for (const int bin : { 0, 3, 17, taps / 64, taps / 5, taps / 2 })
        {
            std::complex<double> sum;

            for (int i = 0; i < taps; ++i)
                sum += (double) irs[c][(size_t) i] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * bin * i / taps);

            EXPECT_NEAR (shown[c][(size_t) bin], 20.0 * std::log10 (std::abs (sum)), 0.01) << "channel " << c << " bin " << bin;
        }
    }

}

// All from 30 Hz to 18 kHz. At 4,096 taps (85 ms at 48 kHz) the linear-phase window smears the
// spectrum over about +-25 Hz, which shows where the curve bends fastest in linear frequency,
// at the low end; the longer responses and the minimum-phase design follow it closely.
INSTANTIATE_TEST_SUITE_P (Fir, EngineFirRender,
                          ::testing::Values (FirCase { 0, false, "Minimum4096", 0.15 }, FirCase { 0, true, "Linear4096", 0.4 },
                                             FirCase { 4, false, "Minimum65536", 0.05 }, FirCase { 4, true, "Linear65536", 0.05 }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

TEST_P (EngineCascadeRender, FollowsTheCurveWithTheReportedLatency)
{
    const auto& param = GetParam();
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getPostDSPEQTree();
    setPlain (tree, "postdsp_use_sos_filters", 1.0f);
    setPlain (tree, "postdsp_sos_oversample", (float) param.oversample);
    processor.prepareToPlay (renderRate, renderBlockSize);

    ASSERT_TRUE (loadCurveAndWaitForTheFilter (processor));
    EXPECT_EQ (processor.getLatencySamples(), param.oversample > 0 ? 35 : 0);

    expectFollowsTheCurve (processor, param.toleranceDb, [&] (const Measurement& m)
    {
        EXPECT_NEAR (m.delaySamples, processor.getLatencySamples(), 1);
    });
}

INSTANTIATE_TEST_SUITE_P (Cascade, EngineCascadeRender,
                          ::testing::Values (CascadeCase { 0, "OversamplingOff", 0.15 }, CascadeCase { 1, "Oversampled192k", 0.25 }),
                          [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });
} // namespace engine_render_test
