#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"
#include "support/AllocationProbe.h"

#include <cmath>
#include <vector>

namespace engine_stage_test
{
using namespace correction_test;

constexpr double stageRate = 48000.0;
constexpr int stageBlockSize = 256;

juce::AudioBuffer<float> tone (int numSamples)
{
    juce::AudioBuffer<float> b (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        b.setSample (0, i, 0.25f * (float) std::sin (0.05 * i));
        b.setSample (1, i, 0.2f * (float) std::cos (0.031 * i));
    }

    return b;
}

//==============================================================================
// Without a curve the stage still applies its gain and its wet/dry mix to the audio.
TEST (EngineStage, GainAndMixReachTheAudio)
{
    struct Case
    {
        float gainDb, wetDry;
    };

    for (const auto c : { Case { 6.0f, 100.0f }, Case { -12.0f, 100.0f }, Case { 0.0f, 100.0f }, Case { 6.0f, 50.0f },
                          Case { -6.0f, 0.0f } })
    {
        ZAROLimiterAudioProcessor processor;
        auto& tree = processor.getPostDSPEQTree();
        setPlain (tree, "postdsp_enabled", 1.0f);
        setPlain (tree, "postdsp_gain_db", c.gainDb);
        setPlain (tree, "postdsp_wet_dry", c.wetDry);
        processor.prepareToPlay (stageRate, stageBlockSize);

        const auto input = tone (4 * stageBlockSize);
        const auto output = render (processor, input, stageBlockSize);
        const auto gain = std::pow (10.0f, c.gainDb / 20.0f);
        const auto mix = c.wetDry / 100.0f;
        const auto expected = (1.0f - mix) + mix * gain;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); i += 7)
                ASSERT_NEAR (output.getSample (ch, i), expected * input.getSample (ch, i), 1.0e-5f)
                    << c.gainDb << " dB at " << c.wetDry << " %, channel " << ch << " sample " << i;
    }
}

//==============================================================================
// The design grid: 8,193 points i x 2.44140625 Hz. The references below are written from the
// rules, in double precision and in another form than the engine's loops.
double gridFrequency (int i) { return i * 2.44140625; }

double resampledReference (const std::vector<float>& f, const std::vector<float>& db, double at)
{
    if (at <= f.front())
        return db.front();
    if (at >= f.back())
        return db.back();

    size_t k = 1;
    while (f[k] < at)
        ++k;

    const auto logOf = [] (double x) { return std::log10 (std::max (1.0, x)); };
    const auto t = (logOf (at) - logOf (f[k - 1])) / (logOf (f[k]) - logOf (f[k - 1]));
    return db[k - 1] + t * (db[k] - db[k - 1]);
}

std::vector<double> smoothedReference (const std::vector<double>& curve)
{
    // Every point within 0.015 decades on either side, weighted exp(-200 d).
    const auto n = (int) curve.size();
    std::vector<double> logF ((size_t) n), out ((size_t) n);

    for (int j = 0; j < n; ++j)
        logF[(size_t) j] = std::log10 (std::max (1.0, gridFrequency (j)));

    for (int i = 0; i < n; ++i)
    {
        double sum = 0.0, weight = 0.0;

        for (int j = 0; j < n; ++j)
        {
            const auto d = std::abs (logF[(size_t) j] - logF[(size_t) i]);

            if (d <= 0.015)
            {
                const auto w = std::exp (-200.0 * d);
                sum += w * curve[(size_t) j];
                weight += w;
            }
        }

        out[(size_t) i] = sum / weight;
    }

    return out;
}

TEST (EngineStage, ResamplingAndSmoothingMatchAnIndependentComputation)
{
    // Uneven points, a first point above 0 Hz and a last one below the grid's end, so that
    // both flat ends and the log interpolation take part.
    const std::vector<float> f { 15.0f, 40.0f, 41.0f, 300.0f, 1000.0f, 1010.0f, 4000.0f, 12000.0f, 18000.0f };
    const std::vector<float> db { 3.0f, -2.0f, 4.0f, 0.5f, -6.0f, 6.0f, 1.0f, -3.0f, 2.0f };

    std::vector<double> grid ((size_t) PostDSPEQProcessor::gridSize);
    PostDSPEQProcessor::resampleToDesignGrid (f, db, grid.data());

    for (int i = 0; i < PostDSPEQProcessor::gridSize; ++i)
        // The engine works in single precision; steep steps amplify its rounding.
        ASSERT_NEAR (grid[(size_t) i], resampledReference (f, db, gridFrequency (i)), 2.0e-3) << "grid point " << i;

    const auto expected = smoothedReference (grid);
    PostDSPEQProcessor::applyResponseSmoothing (grid.data());

    for (int i = 0; i < PostDSPEQProcessor::gridSize; ++i)
        ASSERT_NEAR (grid[(size_t) i], expected[(size_t) i], 5.0e-4) << "grid point " << i;

    // The steps at 40/41 Hz and 1000/1010 Hz are softened; far from them nothing moves.
    EXPECT_LT (std::abs (grid[410] - grid[416]), 6.0);
    EXPECT_NEAR (grid[(size_t) std::lround (15000.0 / 2.44140625)], resampledReference (f, db, 15000.0), 0.05);
}

//==============================================================================
// Each adopted filter parks the one it replaces in the retired list; the worker frees it.
// The audio thread neither allocates nor frees while it adopts, filter after filter.
TEST (EngineStage, AdoptingFiltersParksTheOldOnesWithoutTouchingTheHeap)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    processor.prepareToPlay (stageRate, stageBlockSize);

    const std::vector<float> f { 20.0f, 1000.0f, 20000.0f };
    juce::AudioBuffer<float> buffer (2, stageBlockSize);
    juce::MidiBuffer midi;

    for (int design = 0; design < 4; ++design)
    {
        const auto level = (float) design;
        ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, { level, 0.0f, -level }, { 0.0f, level, 0.0f }, "step"));

        // This block takes the request (the request itself is made here); the next ones wait
        // for the design and adopt it.
        buffer.clear();
        processor.processBlock (buffer, midi);
        ASSERT_FALSE (engine.ready.load());

        int allocations = 0, releases = 0;
        const auto adopted = mendora::test::pumpUntil ([&]
        {
            buffer.clear();
            mendora::test::AllocationProbe probe;
            processor.processBlock (buffer, midi);
            allocations += probe.allocationCount();
            releases += probe.releaseCount();
            return engine.ready.load();
        }, 20000);

        ASSERT_TRUE (adopted) << "design " << design;
        EXPECT_EQ (allocations, 0) << "design " << design;
        EXPECT_EQ (releases, 0) << "design " << design << ": a replaced filter was freed on the audio thread";
    }
}
} // namespace engine_stage_test
