/*
 * Runs the loudness pipeline from input and output blocks to the twelve display values, in full
 * metering, momentary-only metering and with both switched off. Each block goes through
 * measureInput, then measureOutputAndPublish with a quieter copy as the output. Full metering uses
 * the two modules and their rings; momentary-only metering uses the two momentary meters. The
 * modules have no worker threads here, so the fixture drains them itself and the results do not
 * depend on timing.
 */
#include <gtest/gtest.h>

#include "dsp/loudness/LoudnessPipeline.h"
#include "LoudnessTestSignals.h"

#include <vector>

namespace loudness_pipeline_test
{
using loudness_test::Programme;

struct Fixture
{
    LoudnessMeterModule inputModule, outputModule;
    ZARO_LoudnessMomentary::MomentaryLoudnessMeter inputMeter, outputMeter;
    LoudnessDisplayValues display;
    // Built from the members above, so it has to be declared after them. The tests read results
    // from those same objects.
    LoudnessPipeline::Meters meters { inputModule, outputModule, inputMeter, outputMeter, display };

    Fixture()
    {
        LoudnessDisplay::setResetValues (display);
        // The request to fail has to come before prepare, which would otherwise start the workers.
        // They would then drain the rings at the same time as the test does.
        inputModule.failNextWorkerStartForTesting();
        outputModule.failNextWorkerStartForTesting();
        LoudnessPipeline::prepare (meters, 48000.0, 512);
    }

    // One block through the pipeline: input measured, output scaled by -6 dB, then published.
    void block (const float* l, const float* r, int n, int channels, bool full, bool momentaryOnly)
    {
        // Both pointers are passed whatever the channel count; with channels = 1 the second one is
        // there but does not count.
        const float* in[2] = { l, r };
        LoudnessPipeline::measureInput (meters, in, channels, n, full, momentaryOnly);
        std::vector<float> ol (l, l + n), orr (r, r + n);
        // A gain of 0.5 is 20 * log10 (0.5) = -6.02 dB, so an input at -20 gives an output at
        // -26.02.
        for (auto& v : ol) v *= 0.5f;
        for (auto& v : orr) v *= 0.5f;
        const float* out[2] = { ol.data(), orr.data() };
        if (full)
        {
            // Stand-in for the workers: measure the input's blocks before the output is pushed.
            inputModule.drainAvailableBlocks();
        }
        LoudnessPipeline::measureOutputAndPublish (meters, out, channels, n, full, momentaryOnly);
        if (full)
        {
            outputModule.drainAvailableBlocks();
            // The publish above ran before the output module was drained, so the display is filled
            // once more to show this block's output figures as well.
            LoudnessPipeline::fillFromModules (display, inputModule, outputModule);
        }
    }

    void run (const Programme& p, int channels, bool full, bool momentaryOnly)
    {
        // Only whole blocks are run. One second at 48 kHz gives 93 blocks, and the last 384 frames
        // are left out.
        for (int start = 0; start + 512 <= p.frames(); start += 512)
            block (p.left.data() + start, p.right.data() + start, 512, channels, full, momentaryOnly);
    }
};

TEST (LoudnessPipeline, ResetValuesAtConstruction)
{
    LoudnessDisplayValues d;
    LoudnessDisplay::setResetValues (d);
    // The first six values belong to the input, and the last six repeat the same order for the
    // output.
    const float expected[12] = { -100, -100, -100, 0, -100, -100, -100, -100, -100, 0, -100, -100 };
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (LoudnessDisplay::get (d, i), expected[i]) << i;
}

TEST (LoudnessPipeline, FullMeteringFillsAllTwelveValues)
{
    Programme p;
    p.appendSine (4.0, 997.0, -20.0, -20.0);
    Fixture f;
    f.run (p, 2, true, true);

    EXPECT_NEAR (LoudnessDisplay::get (f.display, 0), -20.0f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 1), -20.0f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 2), -20.0f, 0.05f);
    // A steady sine has no spread of short-term levels, so the range stays at 0 although it has
    // been measured.
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 3), 0.0f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 4), -20.0f, 0.1f);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 4), LoudnessDisplay::get (f.display, 5));
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 6), -26.02f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 8), -26.02f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 10), -26.02f, 0.1f);
    // The momentary meters were not used.
    EXPECT_EQ (f.inputMeter.getLastMomentary(), -100.0f);
}

TEST (LoudnessPipeline, MomentaryOnlyMeteringFillsMomentaryValuesAndFloors)
{
    Programme p;
    p.appendSine (1.0, 997.0, -20.0, -300.0);
    Fixture f;
    f.run (p, 1, false, true);   // one channel: measured as left = right

    // Had the nearly silent right channel been measured, half the power would be missing and this
    // would read -23.01.
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 0), -20.0f, 0.05f);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 6), -26.02f, 0.05f);
    for (int i : { 1, 2, 4, 5, 7, 8, 10, 11 })
        EXPECT_EQ (LoudnessDisplay::get (f.display, i), -100.0f) << i;
    EXPECT_EQ (LoudnessDisplay::get (f.display, 3), 0.0f);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 9), 0.0f);
    EXPECT_EQ (f.inputModule.drainAvailableBlocks(), 0);   // nothing pushed to the modules
}

TEST (LoudnessPipeline, BothSwitchesOffLeaveTheValues)
{
    Programme p;
    p.appendSine (1.0, 997.0, -20.0, -20.0);
    Fixture f;
    // Each slot gets its own number, so a write to any of them, or a swap, would show.
    for (int i = 0; i < 12; ++i)
        LoudnessDisplay::set (f.display, i, (float) i);
    f.run (p, 2, false, false);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (LoudnessDisplay::get (f.display, i), (float) i);
}

TEST (LoudnessPipeline, NoChannelsMeasuresNothingButStillPublishes)
{
    Fixture f;
    // The 5 is a marker: reading -100 afterwards proves that the value was published although
    // there was no channel to measure.
    LoudnessDisplay::set (f.display, 0, 5.0f);
    LoudnessPipeline::measureInput (f.meters, nullptr, 0, 512, false, true);
    LoudnessPipeline::measureOutputAndPublish (f.meters, nullptr, 0, 512, false, true);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 0), -100.0f);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 6), -100.0f);
}

TEST (LoudnessPipeline, PanelResetHandsRestartsOverAndShowsResetValues)
{
    Programme p;
    p.appendSine (2.0, 997.0, -20.0, -20.0);
    Fixture f;
    f.run (p, 2, true, true);
    // Full metering leaves the momentary meters untouched, so a second run fills them too. The
    // reset then has both the modules and the meters to clear.
    f.run (p, 2, false, true);
    EXPECT_NEAR (LoudnessDisplay::get (f.display, 0), -20.0f, 0.05f);

    LoudnessPipeline::panelReset (f.meters);
    const float expected[12] = { -100, -100, -100, 0, -100, -100, -100, -100, -100, 0, -100, -100 };
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (LoudnessDisplay::get (f.display, i), expected[i]) << i;
    // The module's own default is -60, while the display's reset value is -100. The checks below
    // use this difference to tell an unmeasured module from a measured one.
    EXPECT_EQ (f.inputModule.integratedLufs[0].load(), -60.0f);

    // The next blocks start from nothing: no momentary value before 400 ms.
    f.block (p.left.data(), p.right.data(), 512, 2, false, true);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 0), -100.0f);
    // The module's worker drops what waited in its ring when it serves the reset and shows its
    // defaults until its first new block.
    f.block (p.left.data(), p.right.data(), 512, 2, true, false);
    // The drain inside block() serves the reset first, so the 512 frames pushed just before it are
    // dropped too and the default is still showing.
    EXPECT_EQ (LoudnessDisplay::get (f.display, 0), -60.0f);
    f.block (p.left.data(), p.right.data(), 512, 2, true, false);
    // This block is measured, but 512 frames are far short of the 19200 a momentary window needs,
    // so the module publishes its floor instead of the default.
    EXPECT_EQ (LoudnessDisplay::get (f.display, 0), -100.0f);
    EXPECT_EQ (LoudnessDisplay::get (f.display, 2), -100.0f);
}
} // namespace loudness_pipeline_test
