/*
 * Checks the spectrum analyser's view and container from the outside: parameters and drop-downs go
 * in, and analyser settings, levels, layer build counts and rendered pixels come out. Tests that
 * need parameters build a processor tree first and hand its state to the container, which reads it
 * during construction and follows it afterwards. Other tests drive a bare view with sample pairs
 * from a sine generator. Repaint clock and click tests put the component in a window, since the
 * clock rests off screen.
 */
#include "analysers/AnalyserTestSupport.h"
#include "support/OnScreenTestSupport.h"

#include "ui/analysers/spectrum/SharedFftContainer.h"
#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace spectrum_view_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

// Pushes a sine at 44.1 kHz whose right channel is 0.3 of the left, so the two channels differ in
// level but not in phase. The phase starts again at 0 on each call. The pair count has to exceed
// the transform size, 1024 by default, before a full block exists; callers here pass 4000 or more.
void feedTone (FFTComponent& view, double hz, int pairs, float gain = 0.5f)
{
    for (int i = 0; i < pairs; ++i)
    {
        const auto s = gain * (float) std::sin (6.283185307179586 * hz * i / 44100.0);
        view.pushSample (s, 0.3f * s);
    }
}

TEST (SpectrumContainer, DefaultsAfterConstruction)
{
    auto processor = makeMainTree();
    SharedFftContainer container (processor->state, false);
    auto& view = container.getAnalyser();
    const auto& analyser = view.getAnalyser();

    // The hop is three quarters of the size, so consecutive blocks share 1024 - 768 = 256 pairs.
    EXPECT_EQ (analyser.getFftSize(), 1024);
    EXPECT_EQ (analyser.getHop(), 768);
    EXPECT_EQ (analyser.getWindowMethod(), 2);
    // The three values match 1 - exp(-1 / (60 t)), one smoothing step of 1/60 s: t = 0.1 s gives
    // 0.1535, 0.01 s gives 0.8111 and 0.05 s gives 0.2835.
    EXPECT_NEAR (analyser.getAveragingCoefficient(), 0.1535f, 5e-5f);
    EXPECT_NEAR (analyser.getAttackCoefficient(), 0.8111f, 5e-5f);
    EXPECT_NEAR (analyser.getReleaseCoefficient(), 0.2835f, 5e-5f);
    EXPECT_EQ (view.getDbFloor(), -100.0f);

    const bool expectedOn[] = { false, false, false, true, true };
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ (view.getChannelButton (c).getToggleState(), expectedOn[c]) << c;

    EXPECT_EQ (container.getDropDown (SharedFftContainer::fftSize).getComboBox().getText(), "1024");
    // Combo box ids start at 1 because JUCE keeps 0 for "nothing selected", so id 2 is the
    // parameter's choice 1.
    EXPECT_EQ (container.getDropDown (SharedFftContainer::averaging).getComboBox().getSelectedId(), 2);
    EXPECT_FALSE (container.isSettingsOverlayVisible());
    EXPECT_FALSE (view.isTimerRunning()) << "off screen the repaint clock rests";
}

TEST (SpectrumContainer, RestoredStateChoosesSizeAndAttack)
{
    auto processor = makeMainTree();
    // These have to be set before the container exists: this half of the test covers what
    // construction reads from stored state. Each size choice doubles the last, so choice 3 is 1024
    // * 2^3 = 8192, and choice 4 further down is 16384.
    setChoice (*processor, "fft_size", 3);   // "8192"
    setChoice (*processor, "fft_attack", 0); // "1ms"
    setChoice (*processor, "yAxisRange", 1); // "-40"
    processor->setFromHost ("leftButton", 1.0f);

    SharedFftContainer container (processor->state, false);
    const auto& analyser = container.getAnalyser().getAnalyser();
    EXPECT_EQ (analyser.getFftSize(), 8192);
    EXPECT_EQ (container.getDropDown (SharedFftContainer::fftSize).getComboBox().getText(), "8192");
    // With t = 1 ms the step is 1 - exp(-1 / 0.06), about 1 - 5.8e-8, which rounds to the largest
    // float below 1. Hence the exact comparison.
    EXPECT_EQ (analyser.getAttackCoefficient(), 0.99999994f);
    EXPECT_EQ (container.getAnalyser().getDbFloor(), -40.0f);
    EXPECT_TRUE (container.getAnalyser().getChannelButton (SpectrumAnalyser::left).getToggleState());

    // A later change of the parameters, as a preset load would make, reaches the analyser too.
    setChoice (*processor, "fft_size", 4);
    setChoice (*processor, "window_type", 7);
    setChoice (*processor, "fft_release", 10);
    // Read back without pumping messages, because a change made on the message thread is applied
    // before the setter returns.
    EXPECT_EQ (analyser.getFftSize(), 16384);
    EXPECT_EQ (analyser.getWindowMethod(), 7);
    EXPECT_FLOAT_EQ (analyser.getReleaseTime(), 0.5f);

    // And the drop-down route sets the parameter.
    container.getDropDown (SharedFftContainer::attack).getComboBox().setSelectedId (8, juce::sendNotificationSync);
    // Id 8 is choice 7, the last attack time, 0.1 s. The next check shows that the parameter moved
    // as well as the analyser.
    EXPECT_FLOAT_EQ (analyser.getAttackTime(), 0.1f);
    EXPECT_EQ (processor->state.getParameter ("fft_attack")->getCurrentValueAsText(), "100ms");
}

TEST (SpectrumContainer, ParameterChangeFromAnotherThreadIsAppliedOnTheMessageThread)
{
    auto processor = makeMainTree();
    SharedFftContainer container (processor->state, false);
    const auto& analyser = container.getAnalyser().getAnalyser();

    // Joining first guarantees that the parameter has already changed when the old coefficient is
    // checked. No messages are pumped in between, so a coefficient that had moved by then could
    // only have been written from the host thread.
    std::thread host ([&] { setChoice (*processor, "fft_averaging", 7); });
    host.join();
    EXPECT_NEAR (analyser.getAveragingCoefficient(), 0.1535f, 5e-5f) << "applied off the message thread";
    // Pumping lets the pending update run. The new value, 0.0165, is 1 - exp(-1 / 60), a time of 1
    // s.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (analyser.getAveragingCoefficient() - 0.0165f) < 5e-5f; }, 5000));
}

TEST (SpectrumContainer, OutOfRangeChoicesAndForeignIdsAreIgnored)
{
    auto processor = makeMainTree();
    SharedFftContainer container (processor->state, false);
    auto& view = container.getAnalyser();
    const auto before = view.getAnalyser().getAttackCoefficient();
    // The listener is called directly, since a real parameter would limit these values before
    // passing them on. Attack choices run from 0 to 7, so 8 is the first one past the end. NaN
    // needs its own case because every ordered comparison with it is false.
    for (auto value : { -1.0f, 8.0f, 1e9f, std::numeric_limits<float>::quiet_NaN() })
        view.parameterChanged ("fft_attack", value);
    // 2 would be a valid size choice, 4096, but the view itself does not act on this id, so the
    // size stays at 1024.
    view.parameterChanged ("fft_size", 2.0f);
    EXPECT_EQ (view.getAnalyser().getAttackCoefficient(), before);
    EXPECT_EQ (view.getAnalyser().getFftSize(), 1024);
}

TEST (SpectrumContainer, WorksWithoutAnyOfItsParameters)
{
    // A processor with none of the spectrum parameters. The averaging time then comes from the
    // drop-down's first item, 0.02 s, not from the choice 1 that the full tree starts with.
    ui::ProcessorDouble bare;
    SharedFftContainer container (bare.state, false);
    container.setSize (340, 250);
    const auto& analyser = container.getAnalyser().getAnalyser();
    // Unbound, the drop-downs' own first items apply.
    EXPECT_EQ (analyser.getFftSize(), 1024);
    EXPECT_FLOAT_EQ (analyser.getAveragingTime(), 0.02f);
    EXPECT_FLOAT_EQ (analyser.getAttackTime(), 0.001f);
    EXPECT_FLOAT_EQ (analyser.getReleaseTime(), 0.01f);
    // There is no expectation on the picture: feeding and rendering without bound parameters just
    // has to get through.
    feedTone (container.getAnalyser(), 1000.0, 4000);
    ui::render (container);
}

TEST (SpectrumContainer, GearOpensAndClosesTheOverlay)
{
    auto processor = makeMainTree();
    SharedFftContainer container (processor->state, false);
    container.setSize (532, 400);
    ui::TestWindow window (container, 532, 400);

    window.click (container.getSettingsButton());
    EXPECT_TRUE (container.isSettingsOverlayVisible());
    EXPECT_TRUE (container.getSettingsButton().getToggleState());
    EXPECT_TRUE (container.getPanel (0).isVisible());
    EXPECT_TRUE (container.getDropDown (SharedFftContainer::release).isVisible());
    // The panel keeps 16 px from the top, right and bottom: 248 + 268 = 516 = 532 - 16, and 368 =
    // 400 - 2 * 16.
    EXPECT_EQ (container.getPanel (0).getBounds(), juce::Rectangle<int> (248, 16, 268, 368));
    ui::snapshotToPng (container, "spectrum_settings_overlay");

    window.click (container.getSettingsButton());
    EXPECT_FALSE (container.isSettingsOverlayVisible());

    // Opens the overlay again to close it by the other route. The close button has to release the
    // gear's toggle too, or the gear would show an open state with no overlay.
    window.click (container.getSettingsButton());
    window.click (container.getCloseButton());
    EXPECT_FALSE (container.isSettingsOverlayVisible());
    EXPECT_FALSE (container.getSettingsButton().getToggleState());
    EXPECT_FALSE (container.getCaption (SharedFftContainer::window).isVisible());
}

TEST (SpectrumView, EveryEnableChangeResetsTheCurves)
{
    FFTComponent view;
    feedTone (view, 1000.0, 20000);
    ASSERT_TRUE (view.getAnalyser().isAnalysed (SpectrumAnalyser::left));
    const auto peak = *std::max_element (view.getAnalyser().getLevels (1).begin(), view.getAnalyser().getLevels (1).end());
    // A sine of amplitude 0.5 lies near -6 dB, so -20 leaves a margin while staying far from the
    // -100 of an empty curve.
    EXPECT_GT (peak, -20.0f);

    view.setEnabled (true); // unchanged: nothing happens
    EXPECT_EQ (*std::max_element (view.getAnalyser().getLevels (1).begin(), view.getAnalyser().getLevels (1).end()), peak);

    view.setEnabled (false);
    EXPECT_FALSE (view.isTimerRunning());
    for (auto v : view.getAnalyser().getLevels (1))
        ASSERT_EQ (v, -100.0f);
    feedTone (view, 1000.0, 20000);
    for (auto v : view.getAnalyser().getLevels (1))
        ASSERT_EQ (v, -100.0f) << "pairs are ignored while disabled";

    // Fed while still disabled, so enabling must neither reveal these pairs nor bring back the old
    // curve.
    feedTone (view, 1000.0, 20000);
    view.setEnabled (true);
    // The flag survives the reset, so it cannot be used to tell whether a curve currently holds
    // data.
    EXPECT_TRUE (view.getAnalyser().isAnalysed (SpectrumAnalyser::left)) << "analysed flags stay";
    for (auto v : view.getAnalyser().getLevels (1))
        ASSERT_EQ (v, -100.0f);
}

TEST (SpectrumView, TheRepaintClockRunsOnlyWhileEnabledOnScreen)
{
    FFTComponent view;
    EXPECT_FALSE (view.isTimerRunning());
    // Being shown is enough to start the clock; no call to setEnabled is needed first.
    ui::TestWindow window (view, 340, 250);
    EXPECT_TRUE (view.isTimerRunning());

    view.setEnabled (false);
    EXPECT_FALSE (view.isTimerRunning());
    view.setEnabled (true);
    EXPECT_TRUE (view.isTimerRunning());

    ui::ScopedMinimisedWindows minimised;
    minimised.set (view, true);
    EXPECT_FALSE (view.isTimerRunning()) << "a minimised window repaints nothing";
    minimised.set (view, false);
    EXPECT_TRUE (view.isTimerRunning());
}

TEST (SpectrumView, NarrowOrLowViewsPaintNothing)
{
    FFTComponent view;
    // Curves exist before the sizes are tried, so a blank picture comes from the size and not from
    // missing data.
    feedTone (view, 1000.0, 20000);
    for (auto [w, h] : { std::pair (100, 250), std::pair (60, 300), std::pair (340, 60) })
    {
        view.setSize (w, h);
        EXPECT_FALSE (paintsAnything (ui::paintInto (view))) << w << "x" << h;
    }
    // One pixel wider than the blank 100 x 250 case: the width has to exceed 100.
    view.setSize (101, 250);
    EXPECT_TRUE (paintsAnything (ui::paintInto (view)));
}

TEST (SpectrumView, GridLinesSitAtTheLabelledFrequencies)
{
    FFTComponent view;
    view.setSize (800, 600);
    const auto image = ui::paintInto (view);
    const auto plot = SpectrumLayout::viewGeometry (800, 600).plot;
    const auto y = (int) (plot.getY() + plot.getHeight() * 0.3f); // between dB lines

    for (const auto& f : SpectrumLayout::gridFrequencies())
    {
        const auto x = juce::roundToInt (SpectrumLayout::frequencyToX (f.hz, plot));
        if (f.hz == 20.0f || f.hz == 20000.0f)
            continue; // under the frame's border and shades
        // Comparing with a pixel 3 px away in the same row cancels the background shading, which
        // an absolute brightness would not.
        EXPECT_GT (brightness (image, x, y), brightness (image, x - 3, y) + 8) << f.hz << " Hz";
    }
    const auto x2k = juce::roundToInt (SpectrumLayout::frequencyToX (2000.0f, plot));
    EXPECT_LE (std::abs (brightness (image, x2k, y) - brightness (image, x2k - 3, y)), 3) << "no line at 2 kHz";

    // The 20 Hz and 20 kHz lines still show in the grid layer itself.
    const auto& layer = view.getLayers().getUnder();
    for (float hz : { 20.0f, 20000.0f })
    {
        // 20 kHz maps to the plot's right edge, which is one past its last pixel column, hence the
        // limit.
        const auto x = std::min (juce::roundToInt (SpectrumLayout::frequencyToX (hz, plot)), (int) plot.getRight() - 1);
        // The neighbour is taken inwards, to the right of 20 Hz and to the left of 20 kHz, so both
        // samples stay inside the plot.
        EXPECT_GT (brightness (layer, x, y), brightness (layer, x + (hz < 100 ? 3 : -3), y) + 8) << hz;
    }
}

TEST (SpectrumView, LayersAreRebuiltOnlyWhenTheirKeyChanges)
{
    FFTComponent view;
    view.setSize (340, 250);
    feedTone (view, 1000.0, 20000);
    ui::paintInto (view);
    ui::paintInto (view);
    EXPECT_EQ (view.getLayers().getBuildCount(), 1);

    view.getRangeDropDown().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (view.getDbFloor(), -40.0f);
    ui::paintInto (view);
    EXPECT_EQ (view.getLayers().getBuildCount(), 2);

    view.setSize (400, 250);
    ui::paintInto (view);
    EXPECT_EQ (view.getLayers().getBuildCount(), 3);

    // The physical pixel scale is part of the key: a 2x context gets 2x layers.
    ui::paintInto (view, 2.0f);
    EXPECT_EQ (view.getLayers().getBuildCount(), 4);
    EXPECT_EQ (view.getLayers().getUnder().getWidth(), 800);
    EXPECT_EQ (view.getLayers().getUnder().getHeight(), 500);

    {
        // The colour is a global shared with the other tests, so it is put back before the next
        // expectation runs.
        const auto saved = TemplateConstantsV2::Graph::GRID_LINE;
        TemplateConstantsV2::Graph::GRID_LINE = juce::Colours::red;
        ui::paintInto (view, 2.0f);
        TemplateConstantsV2::Graph::GRID_LINE = saved;
    }
    EXPECT_EQ (view.getLayers().getBuildCount(), 5);
    ui::paintInto (view, 2.0f);
    // The restored colour gives the same key as build 4, yet the layers are built again: just the
    // latest set is kept, not one for each key.
    EXPECT_EQ (view.getLayers().getBuildCount(), 6);

    // A curve change alone redraws from the cached layers.
    feedTone (view, 3000.0, 5000);
    ui::paintInto (view, 2.0f);
    EXPECT_EQ (view.getLayers().getBuildCount(), 6);
}

TEST (SpectrumView, RendersCurvesForPeople)
{
    auto processor = makeMainTree();
    for (auto* id : { "stereoButton", "leftButton", "rightButton" })
        processor->setFromHost (id, 1.0f);
    SharedFftContainer container (processor->state, false);
    container.setSize (800, 600);
    auto& view = container.getAnalyser();
    for (int i = 0; i < 60000; ++i)
    {
        const auto t = i / 44100.0;
        const auto l = 0.5f * (float) std::sin (6.283185307179586 * 440.0 * t) + 0.1f * (float) std::sin (6.283185307179586 * 5000.0 * t);
        const auto r = 0.3f * (float) std::sin (6.283185307179586 * 880.0 * t);
        view.pushSample (l, r);
    }
    const auto image = ui::snapshotToPng (container, "spectrum_view_800x600");

    // The 440 Hz peak of the left curve rises well above the plot's bottom.
    const auto plot = SpectrumLayout::viewGeometry (800, 600).plot;
    const auto x = juce::roundToInt (SpectrumLayout::frequencyToX (440.0f, plot));
    // Starts at the plot's bottom, so a column without the left curve's colour fails the check
    // below. The scan runs downwards, and its first match is the top of the curve.
    int highest = (int) plot.getBottom();
    for (int y = (int) plot.getY(); y < (int) plot.getBottom(); ++y)
        if (ui::coloursClose (ui::pixelAt (image, x, y), TemplateConstantsV2::Graph::FFT_LEFT, 60))
        {
            highest = y;
            break;
        }
    EXPECT_LT (highest, (int) (plot.getY() + 0.25f * plot.getHeight()));
}
} // namespace spectrum_view_test
