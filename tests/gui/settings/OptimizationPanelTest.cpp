/*
 * Checks the metrics panel inside the optimization drawer against a real processor. Two tests
 * write the processor's load and block counters directly, refresh the panel or press its reset
 * buttons, then read the label texts, colours, bounds or the counters themselves. The
 * parameterised test instead runs audio through a correction filter and compares the labels with
 * what the processor measured, once per filter path. The labels are checked only after an explicit
 * metrics refresh, so a changed counter needs that call before its label is read.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/settings/OptimizationDataPanel.h"
#include "unit/correction/CorrectionTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace optimization_panel_test
{
using namespace mendora::test;
namespace TC = TemplateConstantsV2;

juce::Colour textColourOf (const juce::Label& label) { return label.findColour (juce::Label::textColourId); }

TEST (OptimizationPanel, ValueColoursFollowTheirThresholds)
{
    // This processor is deliberately never given a sample rate, which is what the "-" latency text
    // further down relies on.
    ZAROLimiterAudioProcessor processor;
    OptimizationDataPanel drawer (processor.getValueTreeState(), processor);
    auto& panel = *drawer.optimizationPanel;
    auto& cpu = processor.cpuLoad;
    const auto contrasting = [] (juce::Colour c) { return OptimizationPanel::getContrastingMetricColour (c); };

    struct Case { double load; juce::Colour colour; };
    // The current load switches colour on reaching a limit: 49.9 is still success, exactly 50.0 is
    // already warning, and exactly 80.0 is danger.
    for (const auto& c : { Case { 49.9, contrasting (TC::Status::SUCCESS) }, Case { 50.0, contrasting (TC::Status::WARNING) },
                           Case { 79.9, contrasting (TC::Status::WARNING) }, Case { 80.0, contrasting (TC::Status::DANGER) } })
    {
        cpu.cpuLoadPercent = c.load;
        panel.updateMetricsDisplay();
        EXPECT_EQ (textColourOf (panel.cpuLoadValue), c.colour) << c.load;
    }

    // Peak and average use strict limits, unlike the current load: exactly 80.0 and 70.0 keep the
    // plain text colour, and only 80.1 and 70.1 are tinted. Turning the comparison into "at or
    // above" would fail here.
    cpu.cpuLoadPeakPercent = 80.0;
    cpu.cpuLoadAveragePercent = 70.0;
    panel.updateMetricsDisplay();
    EXPECT_EQ (textColourOf (panel.peakCpuValue), TC::Text::PRIMARY);
    EXPECT_EQ (textColourOf (panel.averageCpuValue), TC::Text::PRIMARY);
    EXPECT_EQ (panel.peakCpuValue.getText(), "80.0%");
    cpu.cpuLoadPeakPercent = 80.1;
    cpu.cpuLoadAveragePercent = 70.1;
    panel.updateMetricsDisplay();
    EXPECT_EQ (textColourOf (panel.peakCpuValue), contrasting (TC::Status::DANGER));
    EXPECT_EQ (textColourOf (panel.averageCpuValue), contrasting (TC::Status::WARNING));

    // Two clips must tint the spikes value while the untouched dropout count keeps the plain text
    // colour, so each label follows its own counter.
    processor.blockDiagnostics.clipCount = 2;
    panel.updateMetricsDisplay();
    EXPECT_EQ (panel.spikesValue.getText(), "2");
    EXPECT_EQ (textColourOf (panel.spikesValue), contrasting (TC::Status::DANGER));
    EXPECT_EQ (textColourOf (panel.dropoutsValue), TC::Text::PRIMARY);
    EXPECT_EQ (panel.latencyValue.getText(), "-") << "not prepared: no sample rate";

    // A dark text colour (light theme) darkens a bright status colour and blends it towards the text.
    const auto savedPrimary = TC::Text::PRIMARY;
    // The text colour is a mutable global shared with other tests. It is changed for a single call
    // and put back before any expectation runs, so a failed expectation cannot leave the light
    // theme behind.
    TC::Text::PRIMARY = juce::Colour (0xff202020);
    const auto red = OptimizationPanel::getContrastingMetricColour (juce::Colours::red);
    TC::Text::PRIMARY = savedPrimary;
    // Pure red keeps its hue while its brightness drops from 1.0 to 0.38, taking the red channel
    // from 255 to about 97. Blending 18% towards the 0x20 text then brings it to about 85.
    EXPECT_EQ (red, juce::Colour::fromHSV (0.0f, 1.0f, 0.38f, 1.0f).interpolatedWith (juce::Colour (0xff202020), 0.18f));
    EXPECT_EQ (OptimizationPanel::getContrastingMetricColour (juce::Colours::red), juce::Colours::red) << "dark theme: unchanged";
}

TEST (OptimizationPanel, ResetsClearWhatTheyOwnAndLatencyShowsTheBreakdown)
{
    ZAROLimiterAudioProcessor processor;
    // The latency text needs a sample rate to turn samples into milliseconds; full preparation is
    // not required for it.
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    OptimizationDataPanel drawer (processor.getValueTreeState(), processor);
    drawer.setSize (420, 740);
    auto& panel = *drawer.optimizationPanel;
    auto& cpu = processor.cpuLoad;
    auto& d = processor.blockDiagnostics;

    // 512 samples at 48000 Hz are 512 / 48000 * 1000 = 10.67 ms. The whole amount is put on the
    // correction stage, so the breakdown must show it under "peq" and zero elsewhere.
    processor.reportedLatencySamples = 512;
    processor.pendingLatencySamples = 512;
    processor.correctionLatencySamples = 512;
    processor.convolutionLatencySamples = processor.limiterLatencySamples = processor.crossfeedLatencySamples = 0;
    panel.updateMetricsDisplay();
    EXPECT_EQ (panel.latencyValue.getText(), "10.67ms  512 smp  (conv 0 + lim 0 + peq 512 + cf 0)");

    // Every counter starts away from its cleared value, so a reset that skipped one would show.
    d.dropoutCount = 3;
    d.clipCount = 4;
    d.overrunCount = 5;
    cpu.cpuLoadPeakPercent = 90.0;
    cpu.cpuLoadPercent = 33.0;
    cpu.cpuLoadHistoryIndex = 17;
    cpu.cpuLoadHistory.fill (60.0);
    cpu.cpuLoadHigh = true;
    d.glitchCaptured = true;
    d.glitchBlockIndex = 9;
    d.silentBlockTotal = 12;

    panel.glitchResetButton.triggerClick();
    // A triggered click is delivered through the message queue, so the reset has not happened
    // until messages are pumped.
    pumpMessages (10);
    EXPECT_EQ (d.dropoutCount.load() + d.clipCount.load() + d.overrunCount.load(), 0);
    EXPECT_TRUE (d.glitchCaptured.load()) << "the glitch reset leaves the CPU side";

    panel.cpuResetButton.triggerClick();
    pumpMessages (10);
    EXPECT_EQ (cpu.cpuLoadPeakPercent.load(), 0.0);
    EXPECT_EQ (cpu.cpuLoadHistoryIndex.load(), 0);
    // One slot in the middle stands for the history, which was filled with 60.0 beforehand.
    EXPECT_EQ (cpu.cpuLoadHistory[50], 0.0);
    EXPECT_FALSE (cpu.cpuLoadHigh.load());
    EXPECT_FALSE (d.glitchCaptured.load());
    EXPECT_EQ (d.glitchBlockIndex.load(), 0u);
    EXPECT_EQ (d.silentBlockTotal.load(), 0u);
    EXPECT_EQ (cpu.cpuLoadPercent.load(), 33.0) << "the current load waits for the next block";

    // Frame: 34 px title row with the 30 px close button centred in it; narrow drawers clamp at 0.
    EXPECT_EQ (drawer.closeButton.getBounds(), juce::Rectangle<int> (378, 14, 30, 30));
    // With a 12 px margin the button's x is 420 - 12 - 30 = 378 and its y is 12 + (34 - 30) / 2 =
    // 14. The title ends at 370, 8 px before the button.
    EXPECT_EQ (drawer.titleLabel.getBounds(), juce::Rectangle<int> (12, 12, 358, 34));
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (12, 58, 396, 670));
    EXPECT_EQ (panel.cpuLoadValue.getBounds(), juce::Rectangle<int> (264, 12, 118, 22));
    EXPECT_EQ (panel.latencyName.getBounds(), juce::Rectangle<int> (14, 142, 70, 22));
    // At 40 px wide, the two 12 px margins leave 16 px, less than the close button needs, so
    // unclamped subtraction would go negative.
    drawer.setSize (40, 20);
    for (auto* child : drawer.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    for (auto* child : panel.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
}

struct FilterPathCase
{
    const char* name;
    bool biquadCascade;
    // Name expected before the correction stage's latency in the breakdown; it differs between the
    // two filter paths.
    const char* correctionLabel;
};

class OptimizationPanelOnRealBlocks : public ::testing::TestWithParam<FilterPathCase>
{
};

// The figures of a processor that designed, adopted and ran a correction filter: the latency
// breakdown names the path in use, block time is the processing time of the last measured block
// and buffer use is the same percentage as the CPU load.
TEST_P (OptimizationPanelOnRealBlocks, ShowsTheProcessingFiguresAndTheFilterPath)
{
    const auto& param = GetParam();
    ZAROLimiterAudioProcessor processor;
    // The filter path is chosen before the processor is prepared and before the curve is stored,
    // so the filter is designed for it from the start.
    correction_test::setPlain (processor.getPostDSPEQTree(), "postdsp_use_sos_filters", param.biquadCascade ? 1.0f : 0.0f);
    processor.setRateAndBufferSizeDetails (48000.0, 512); // as a host does before preparing
    processor.prepareToPlay (48000.0, 512);
    // The editor turns this parameter on while the data drawer is open, so the blocks run under
    // the same condition here without an editor.
    processor.parameterUpdateManager.updateParameter ("nav4_button", 1.0f);

    const correction_test::SmoothCurve curve;
    ASSERT_TRUE (processor.getPostDSPEQProcessor().storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "Bumps"));
    ASSERT_TRUE (correction_test::processUntilReady (processor, 512));
    // Stops the test if the wrong path is active, since the label expected later would then be
    // meaningless.
    ASSERT_EQ (processor.getPostDSPEQProcessor().isBiquadCascadeActive(), param.biquadCascade);

    // The fixed seed gives the same noise on every run of a build.
    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 20; ++i)
    {
        // Processing works in place, so the block is refilled with fresh noise each round.
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < 512; ++n)
                block.setSample (c, n, noise (random));
        processor.processBlock (block, midi);
    }
    pumpMessages (20); // the latency report reaches the host on the message thread

    OptimizationDataPanel drawer (processor.getValueTreeState(), processor);
    auto& panel = *drawer.optimizationPanel;
    panel.updateMetricsDisplay();

    const auto& cpu = processor.cpuLoad;
    EXPECT_GT (cpu.lastProcessingMillis.load(), 0.0);
    // Real timings vary from run to run, so the expected text is built from the stored measurement
    // with the same rounding. No block runs in between to change it.
    EXPECT_EQ (panel.blockTimeValue.getText(), juce::String (cpu.lastProcessingMillis.load(), 2) + "ms");
    EXPECT_EQ (panel.bufferUtilValue.getText(), panel.cpuLoadValue.getText());
    EXPECT_EQ (panel.cpuLoadValue.getText(), juce::String (cpu.cpuLoadPercent.load(), 1) + "%");

    const auto latency = processor.getLatencySamples();
    EXPECT_EQ (panel.latencyValue.getText(),
               juce::String (latency * 1000.0 / 48000.0, 2) + "ms  " + juce::String (latency) + " smp  (conv 0 + lim 0 + "
                   + param.correctionLabel + " " + juce::String (latency) + " + cf 0)");

    // A reload waits for its new filter: the latency is no longer the cascade's.
    processor.getPostDSPEQProcessor().reloadCorrectionFromVTS (true);
    EXPECT_FALSE (processor.getPostDSPEQProcessor().isBiquadCascadeActive());
}

// The case name becomes the test name's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P (FilterPaths, OptimizationPanelOnRealBlocks,
                          ::testing::Values (FilterPathCase { "FirPair", false, "peq" },
                                             FilterPathCase { "BiquadCascade", true, "peqsrc" }),
                          [] (const ::testing::TestParamInfo<FilterPathCase>& path) { return std::string (path.param.name); });
} // namespace optimization_panel_test
