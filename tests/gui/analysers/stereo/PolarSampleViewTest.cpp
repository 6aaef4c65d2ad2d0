/*
 * Checks the polar sample display, its perspective panel and the container that joins them to
 * meters and shared parameters. Sample pairs go into the display's ring, a tick turns the ring
 * into points, and painting draws them as a half disc or in three dimensions. View angles travel
 * both ways between panel rows, parameters and display. Many tests call the tick or cache update
 * by hand to get exact step counts, while the repaint tests use a real window and pump messages.
 * Activation empties the ring, so it has to come before feeding.
 */
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/stereo/PolarSampleComponent3D.h"
#include "ui/analysers/stereo/SharedPolarSampleContainer.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace polar_sample_view_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
namespace Graph = TemplateConstantsV2::Graph;

/** Counts what the host would see of a parameter: value changes and gestures. */
struct HostSide : juce::AudioProcessorListener
{
    // Listens from construction to destruction, so the processor has to outlive it; the tests
    // declare it after the processor. The counters are plain ints, which suits changes made on the
    // test's own thread.
    explicit HostSide (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostSide() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }

    juce::AudioProcessor& processor;
    int changes = 0, begins = 0, ends = 0;
};

float value (ui::ProcessorDouble& p, const char* id)
{
    return p.getValue (id);
}

// Pushes 4096 pairs, which the display thins to 2048 points. The right channel mixes part of the
// left with a tone of another frequency, so the points spread out instead of lying on one line.
// Its peak can reach 1.1 * gain: at the largest gain used, 0.9, that is 0.99 and still below full
// scale.
void fillRing (SharedPolarSampleContainer& container, float gain)
{
    for (int i = 0; i < 4096; ++i)
    {
        const auto t = 0.071f * (float) i;
        container.pushSample (gain * std::sin (t), gain * (0.6f * std::sin (t) + 0.5f * std::cos (1.7f * t)));
    }
}

TEST (PolarSampleDisplay, ButtonsAndPanelPlaces)
{
    PolarSampleComponent display;
    display.setSize (352, 176);
    // Two pills of one width, at least 32 and as wide as "PARTY" needs, right-aligned 5 from the edge.
    const auto party = display.getPartyButton().getBounds(), threeD = display.getThreeDButton().getBounds();
    // Setting x and width to 0 leaves the top and height to compare, as the width depends on the
    // font. The second pill starts at 5 + 16 + 2 = 23.
    EXPECT_EQ (party.withX (0).withWidth (0), juce::Rectangle<int> (0, 5, 0, 16));
    EXPECT_EQ (threeD.withX (0).withWidth (0), juce::Rectangle<int> (0, 23, 0, 16));
    EXPECT_EQ (party.getRight(), 347);
    EXPECT_EQ (threeD.getRight(), 347);
    EXPECT_EQ (party.getWidth(), threeD.getWidth());
    EXPECT_GE (party.getWidth(), 32);
    auto& panel = *display.getPerspectivePanel();
    // The panel ends at the pills' right edge, 235 + 112 = 347, starts 4 px below the lower pill
    // (39 + 4 = 43) and stops 5 px above the bottom, at 171 of 176.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (235, 43, 112, 128));

    // Rows are 19 high with 4 between them, so each top is 8 + 23 * i. The last row ends at 119 in
    // a panel 128 high.
    const int rowTops[] = { 8, 31, 54, 77, 100 };
    PolarPerspectiveControlRow* rows[] = { &panel.yawRow, &panel.pitchRow, &panel.rollRow, &panel.viewDepthRow, &panel.perspectiveRow };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (rows[i]->getBounds(), juce::Rectangle<int> (9, rowTops[i], 94, 19)) << i;
        // The perspective row's value box is 4 px wider than the others.
        EXPECT_EQ (rows[i]->getValueLabel().getWidth(), i == 4 ? 44 : 40);
        EXPECT_EQ (rows[i]->getSlider().getBounds(), juce::Rectangle<int> (0, 16, 94, 2));
    }

    // View depth is a fixed row: it shows 1, and neither its slider nor its box accepts input.
    EXPECT_EQ (panel.viewDepthRow.getValueLabel().getText(), "1");
    EXPECT_FALSE (panel.viewDepthRow.getSlider().isEnabled());
    EXPECT_FALSE (panel.viewDepthRow.getValueLabel().isEditableOnSingleClick());
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (display.getPartyButton().getButtonText(), localeText ("polarsample_party"));
}

TEST (PolarSampleDisplay, PanelFadesWithHoverAndTakesClicksAboveAThird)
{
    PolarSampleComponent display;
    display.setSize (352, 176);
    ui::TestWindow window (display, 352, 176);
    display.getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    ASSERT_EQ (display.getViewMode(), 1);
    display.stopTimer(); // the test makes the ticks itself

    // Each tick with the pointer over the display adds 0.14, so seven ticks give 0.98 and the
    // eighth is capped at 1. The fade-out below therefore starts from exactly 1.
    window.moveTo ({ 100, 100 });
    for (int tick = 1; tick <= 10; ++tick)
    {
        display.update3DPerspectiveControlVisibility();
        EXPECT_NEAR (display.getPanelAlpha(), std::min (1.0f, 0.14f * (float) tick), 1e-5f);
    }
    EXPECT_TRUE (display.getPerspectivePanel()->isVisible());
    EXPECT_TRUE (display.isPanelInterceptingClicks());
    // The toggle and the panel replace each other, so the toggle is hidden while the panel shows.
    EXPECT_FALSE (display.getPerspectiveToggle()->isVisible());

    window.moveTo ({ 900, 900 }); // leave the display
    // Falling by 0.14 a tick, the alpha goes 0.86, 0.72, 0.58, 0.44, 0.30, 0.16, 0.02, 0. Clicks
    // stop at the fifth tick, the first below a third, while the panel stays visible until the
    // eighth reaches 0.
    const bool clickable[] = { true, true, true, true, false, false, false, false };
    const bool visible[] = { true, true, true, true, true, true, true, false };
    for (int tick = 0; tick < 8; ++tick)
    {
        display.update3DPerspectiveControlVisibility();
        EXPECT_EQ (display.isPanelInterceptingClicks(), clickable[tick]) << tick;
        EXPECT_EQ (display.getPerspectivePanel()->isVisible(), visible[tick]) << tick;
    }

    // Back in two dimensions the panel is hidden at once.
    window.moveTo ({ 100, 100 });
    // One tick raises the alpha above 0 again, so the switch back to two dimensions has something
    // to clear. No tick follows the switch: the hiding must not wait for one.
    display.update3DPerspectiveControlVisibility();
    display.getThreeDButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (display.getViewMode(), 0);
    EXPECT_EQ (display.getPanelAlpha(), 0.0f);
    EXPECT_FALSE (display.getPerspectivePanel()->isVisible());
}

TEST (PolarSampleContainer, LayoutMetersAndActivation)
{
    auto processor = makeMainTree();
    SharedPolarSampleContainer container (processor->state, false);
    container.setSize (400, 300);
    // Title, display and balance meter with gaps of 8 make 20 + 8 + 176 + 8 + 36 = 248, centred in
    // 300 with 26 above. The display's width is 400 - 40 - 8 = 352, and its height is half of
    // that.
    EXPECT_EQ (container.getFrame().title.getBounds(), juce::Rectangle<int> (0, 26, 352, 20));
    EXPECT_EQ (container.getDisplay().getBounds(), juce::Rectangle<int> (0, 54, 352, 176));
    EXPECT_EQ (container.getFrame().correlation.getBounds(), juce::Rectangle<int> (360, 54, 40, 176));
    EXPECT_EQ (container.getFrame().balance.getBounds(), juce::Rectangle<int> (0, 238, 352, 36));
    EXPECT_EQ (container.getFrame().title.getText(), "Polar Sample");

    // A tick without pairs leaves the meters; one after a pair moves them.
    container.setVisible (true);
    container.timerCallback();
    EXPECT_EQ (container.getFrame().correlation.getValue(), 0.0f);
    container.pushSample (0.5f, 0.5f);
    container.timerCallback();
    EXPECT_NE (container.getFrame().correlation.getValue(), 0.0f);

    // Activation empties the ring once; the strip's display keeps the clock it has from
    // construction, which runs while it is on screen.
    EXPECT_FALSE (container.getDisplay().isTimerRunning());
    {
        ui::TestWindow window (container, 400, 300);
        EXPECT_TRUE (container.getDisplay().isTimerRunning());
    }
    // Fills the ring so that the index of 0 after activation can only come from emptying it.
    fillRing (container, 0.5f);
    container.setActive (true);
    EXPECT_EQ (container.getDisplay().getRing().getWriteIndex(), 0);
    container.pushSample (0.2f, 0.2f);
    container.pushSample (0.2f, 0.2f);
    // Already active, so the ring must keep its content. The index is 1 after two pairs because
    // the ring stores one point for every two pairs.
    container.setActive (true);
    EXPECT_EQ (container.getDisplay().getRing().getWriteIndex(), 1);
    container.setActive (false);
    EXPECT_FALSE (container.getDisplay().isTimerRunning());

    // An infinite left value reaches the display clamped but counts as 0 in the meters.
    container.setActive (true);
    // The first pair of two is passed over and the second is stored, so this one has to precede
    // the infinite pair for that to become point 0.
    container.pushSample (0.0f, 0.0f);
    container.pushSample (std::numeric_limits<float>::infinity(), 0.25f);
    EXPECT_EQ (container.getDisplay().getRing().getPoints()[0].left, 1.0f);

    // After the meter's 40 px and the gap nothing is left for the display. It collapses to height
    // 0, and rendering has to cope with that.
    container.setSize (40, 60);
    EXPECT_EQ (container.getDisplay().getHeight(), 0);
    ui::render (container);
}

TEST (PolarSampleContainer, ThreeDFollowsTheSharedParameter)
{
    auto processor = makeMainTree();
    // Two containers on one state stand for two views of the same processor. Toggling one reaches
    // the other through the parameter, as nothing else links them.
    SharedPolarSampleContainer first (processor->state, false), second (processor->state, false);
    first.setSize (400, 300);
    second.setSize (400, 300);

    first.getDisplay().getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (value (*processor, "polar_sample_3d"), 1.0f);
    EXPECT_EQ (first.getDisplay().getViewMode(), 1);
    EXPECT_EQ (second.getDisplay().getViewMode(), 1);

    // A new container (an editor reopened) starts in the stored mode; party mode is its own.
    SharedPolarSampleContainer reopened (processor->state, false);
    EXPECT_EQ (reopened.getDisplay().getViewMode(), 1);
    first.getDisplay().getPartyButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (first.getDisplay().isPartyMode());
    EXPECT_FALSE (second.getDisplay().isPartyMode());

    processor->setFromHost ("polar_sample_3d", 0.0f);
    EXPECT_EQ (second.getDisplay().getViewMode(), 0);

    // Without the parameter the toggle stays unbound and the display two-dimensional.
    ui::ProcessorDouble bare;
    SharedPolarSampleContainer unbound (bare.state, false);
    EXPECT_EQ (unbound.getDisplay().getViewMode(), 0);
    EXPECT_FALSE (unbound.getDisplay().getPerspectivePanel()->yawRow.isBound());
    // The toggle still switches this display when there is no parameter to carry the change.
    unbound.getDisplay().getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (unbound.getDisplay().getViewMode(), 1);
}

TEST (PolarPerspectiveControls, DragsTypingAndDoubleClick)
{
    auto processor = makeMainTree();
    SharedPolarSampleContainer container (processor->state, false);
    auto& display = container.getDisplay();
    auto& panel = *display.getPerspectivePanel();
    HostSide host (*processor);

    // Rows live in the panel; drive one row in a window of its own.
    auto& yaw = panel.yawRow;
    // Takes the row out of the panel so that a window can hold it. The panel still owns the object
    // and its parameter binding remains, so drags go on reaching the parameter and the display.
    panel.removeChildComponent (&yaw);
    yaw.setSize (94, 40);
    ui::TestWindow window (yaw, 94, 40);
    const auto sliderCentre = yaw.getSlider().getBounds().getCentre();

    // From the default of 0, 90 px to the right carries the yaw to 180 degrees.
    window.drag (sliderCentre, sliderCentre + juce::Point<int> (90, 0), 6);
    EXPECT_NEAR (yaw.getValue(), 180.0, 1e-6);
    EXPECT_NEAR (value (*processor, "polar_sample_yaw"), 180.0f, 1e-3f);
    EXPECT_NEAR (display.getViewYaw(), 180.0f, 1e-3f);
    // One begin and one end for the whole drag, however many moves it had, so the host sees a
    // single gesture.
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);

    // A click alone does not move the value; with shift 90 px cover 39.6 degrees.
    processor->setFromHost ("polar_sample_yaw", 0.5f);
    EXPECT_NEAR (yaw.getValue(), 0.0, 1e-4);
    window.click (sliderCentre);
    EXPECT_NEAR (yaw.getValue(), 0.0, 1e-4);
    // A click that changes nothing still opens a gesture, so the count goes up from 1 to 2.
    EXPECT_EQ (host.begins, 2);
    {
        // The window's made-up events carry no keyboard state: hand the slider shifted events.
        auto& slider = yaw.getSlider();
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        // Builds an event at a given x with the press position fixed at x = 10, since JUCE
        // measures the drag distance from there. The drag to 100 is thus 90 px, and with shift
        // held each pixel counts 0.44 degrees: 90 * 0.44 = 39.6.
        const auto at = [&] (float x, juce::ModifierKeys mods)
        {
            const juce::Point<float> position (x, 3.0f);
            return juce::MouseEvent (source, position, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider,
                                     juce::Time::getCurrentTime(), { 10.0f, 3.0f }, juce::Time::getCurrentTime(), 1, false);
        };
        const auto shifted = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
        slider.mouseDown (at (10.0f, shifted));
        slider.mouseDrag (at (100.0f, shifted));
        // The left button is no longer among the modifiers on release; shift is still held.
        slider.mouseUp (at (100.0f, juce::ModifierKeys (juce::ModifierKeys::shiftModifier)));
    }
    EXPECT_NEAR (yaw.getValue(), 39.6, 0.05);

    // Double click: the parameter's default.
    window.click (sliderCentre);
    window.click (sliderCentre);
    EXPECT_NEAR (yaw.getValue(), 0.0, 1e-4);

    auto& perspective = panel.perspectiveRow;
    // Moved away from 1.15 first, otherwise a double click that did nothing would pass too.
    perspective.setValue (2.0, juce::sendNotificationSync);
    panel.removeChildComponent (&perspective);
    perspective.setSize (94, 40);
    ui::TestWindow perspectiveWindow (perspective, 94, 40);
    const auto perspectiveCentre = perspective.getSlider().getBounds().getCentre();
    perspectiveWindow.click (perspectiveCentre);
    perspectiveWindow.click (perspectiveCentre);
    EXPECT_NEAR (perspective.getValue(), 1.15, 1e-3);
    EXPECT_NEAR (value (*processor, "polar_sample_perspective"), 1.15f, 1e-3f);
}

TEST (PolarPerspectiveControls, RollStopsAtTheTopAndTypedValuesAreLimited)
{
    auto processor = makeMainTree();
    SharedPolarSampleContainer container (processor->state, false);
    auto& panel = *container.getDisplay().getPerspectivePanel();

    auto& roll = panel.rollRow;
    // Ten degrees below the top, so a long drag to the right has to stop at 360 rather than start
    // again from 0.
    roll.setValue (350.0, juce::sendNotificationSync);
    panel.removeChildComponent (&roll);
    roll.setSize (94, 40);
    ui::TestWindow window (roll, 94, 40);
    const auto centre = roll.getSlider().getBounds().getCentre();
    window.drag (centre, centre + juce::Point<int> (90, 0));
    EXPECT_EQ (roll.getValue(), 360.0);
    EXPECT_NEAR (container.getDisplay().getViewRoll(), 360.0f, 1e-3f);

    struct Typed { const char* text; double expected; };
    auto& pitch = panel.pitchRow;
    // The order matters. "abc" reads as 0 and follows 180, so the change can be seen, and -30.4
    // comes last because the loop after this one expects it to remain. 500 is cut to 180, and the
    // spaces around the last number are ignored.
    for (const auto& t : { Typed { "45", 45.0 }, Typed { "500", 180.0 }, Typed { "abc", 0.0 }, Typed { " -30.4 ", -30.4 } })
    {
        pitch.getValueLabel().showEditor();
        pitch.getValueLabel().getCurrentTextEditor()->setText (t.text, false);
        // Passing false keeps the typed text, as pressing return would; true would discard it.
        pitch.getValueLabel().hideEditor (false);
        // The typed value may reach the display after the editor closes, so the test pumps
        // messages until it does. The tolerance is just over half of the one decimal shown.
        ASSERT_TRUE (pumpUntil ([&] { return std::abs (container.getDisplay().getViewPitch() - (float) t.expected) < 0.051f; }, 2000)) << t.text;
        EXPECT_NEAR (pitch.getValue(), t.expected, 0.051) << t.text;
        EXPECT_EQ (pitch.getValueLabel().getText(), pitch.textFor (pitch.getValue()));
    }

    // A number that cannot be shown puts the box back.
    for (auto* text : { "inf", "-inf", "nan" })
    {
        pitch.getValueLabel().showEditor();
        pitch.getValueLabel().getCurrentTextEditor()->setText (text, false);
        pitch.getValueLabel().hideEditor (false);
        // Nothing is supposed to change here, so there is no condition to wait for, just a short
        // time in which a wrong value could arrive.
        pumpMessages (20);
        EXPECT_NEAR (pitch.getValue(), -30.4, 0.051) << text;
        EXPECT_EQ (pitch.getValueLabel().getText(), "-30.4") << text;
    }
}

TEST (PolarPerspectiveControls, HostChangesMoveRowsWithoutAnEcho)
{
    auto processor = makeMainTree();
    SharedPolarSampleContainer container (processor->state, false);
    auto& display = container.getDisplay();
    HostSide host (*processor);

    // setFromHost takes a normalised value, so the degrees are converted through the parameter's
    // own range first.
    processor->setFromHost ("polar_sample_pitch", processor->state.getParameter ("polar_sample_pitch")->convertTo0to1 (-30.0f));
    EXPECT_NEAR (display.getPerspectivePanel()->pitchRow.getValue(), -30.0, 1e-3);
    EXPECT_NEAR (display.getViewPitch(), -30.0f, 1e-3f);
    // The single change is the host's own. A row that wrote the value back while following it
    // would make it 2.
    EXPECT_EQ (host.changes, 1) << "the row did not send the value back";
    EXPECT_EQ (host.begins, 0);

    // The handler limits what it stores and ignores repeats.
    display.applyViewValues (0.0f, 18.0f, 0.0f, 3.0f);
    EXPECT_EQ (display.getViewPerspective(), 2.5f);
    EXPECT_EQ (display.getPerspectivePanel()->perspectiveRow.getValue(), 2.5);
}

TEST (PolarSample3D, WireframeIsBuiltOncePerViewChange)
{
    PolarSampleComponent display;
    display.setSize (400, 300);
    display.getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    ui::paintInto (display);
    ui::paintInto (display);
    EXPECT_EQ (display.getWireframeBuildCount(), 1);

    display.applyViewValues (0.0f, 18.0f, 90.0f, 1.15f);
    ui::paintInto (display);
    ui::paintInto (display);
    EXPECT_EQ (display.getWireframeBuildCount(), 2);
    // Equal values do not count as a view change, so the wireframe from the previous build is used
    // again.
    display.applyViewValues (0.0f, 18.0f, 90.0f, 1.15f);
    ui::paintInto (display);
    EXPECT_EQ (display.getWireframeBuildCount(), 2);
}

TEST (PolarSample3D, LevelLiftsThePointsAndSilenceKeepsThemOnTheFloor)
{
    PolarSampleComponent display;
    display.setSize (400, 300);
    // Activated before feeding, because activation empties the ring.
    display.setActive (true);
    for (int i = 0; i < 4096; ++i)
        display.pushSample (0.4f, 0.45f);
    display.getThreeDButton().setToggleState (true, juce::sendNotificationSync);

    // Smoothed level still near 0 after one tick: everything in bucket 0, no stems.
    EXPECT_NEAR (display.getSmoothedLevel(), 0.14f * PolarSample::SmoothedLevel::targetFor (display.getRing()), 1e-5f);
    display.setSmoothedLevelForTest (0.0f);
    display.update3DCache();
    const auto rise = display.getSmoothedLevel();
    EXPECT_GT (rise, 0.0f);

    // Sets the level directly, as reaching full height through the smoothing would take many
    // updates. Points lifted off the floor get stems.
    display.setSmoothedLevelForTest (1.0f);
    display.update3DCache();
    int stems = 0, dots = 0;
    // Counts the buckets that hold something, not the stems or dots themselves.
    for (int b = 0; b < 24; ++b)
    {
        stems += display.getStemPaths()[(size_t) b].isEmpty() ? 0 : 1;
        dots += display.get3DDots()[(size_t) b].empty() ? 0 : 1;
    }
    EXPECT_GT (stems, 0);
    EXPECT_GT (dots, 0);

    // A NaN pair in the ring never blanks the view.
    display.pushSample (0.0f, 0.0f);
    display.pushSample (std::numeric_limits<float>::quiet_NaN(), 0.2f);
    display.update3DCache();
    EXPECT_TRUE (std::isfinite (display.getSmoothedLevel()));
    // Fails only if both buckets are empty; dots in either one show that the good points are still
    // drawn.
    EXPECT_FALSE (display.get3DDots()[11].empty() && display.get3DDots()[10].empty());

    // Without any width there is no plot. The update has to clear the old dots rather than leave
    // them to be painted.
    display.setSize (0, 10);
    display.update3DCache();
    for (const auto& group : display.get3DDots())
        EXPECT_TRUE (group.empty());
    EXPECT_FALSE (paintsAnything (ui::paintInto (display)));
}

TEST (PolarSampleDisplay, OnScreenItPaintsOnlyWhenNewPairsArrive)
{
    PolarSampleComponent display;
    ui::PaintCounter counter;
    juce::Component root;
    root.addAndMakeVisible (display);
    root.addAndMakeVisible (counter);
    ui::TestWindow window (root, 400, 220);
    display.setBounds (0, 0, 400, 200);
    // The counter lies over the display with the same bounds, so a repaint of the display beneath
    // makes it paint as well and count.
    counter.setBounds (display.getBounds());
    display.setActive (true);

    for (const auto threeD : { false, true })
    {
        display.getThreeDButton().setToggleState (threeD, juce::sendNotificationSync);
        pumpMessages (300); // the first ticks place the points once
        const auto settled = counter.paints;
        pumpMessages (300);
        EXPECT_EQ (counter.paints, settled) << "no new pairs: no paint (3D " << threeD << ")";

        for (int i = 0; i < 800; ++i)
            display.pushSample (0.3f * std::sin (0.05f * (float) i), 0.2f);
        EXPECT_TRUE (pumpUntil ([&] { return counter.paints > settled; }, 2000)) << "new pairs are drawn (3D " << threeD << ")";
        // Off and on again empties the ring for the next mode; activating while already active
        // would keep the old points.
        display.setActive (false);
        display.setActive (true);
    }
}

// A tick repaints where the points are and were, not the whole half disc: mono pairs lie on
// the upright spoke, so the half disc's left end is left alone.
TEST (PolarSampleDisplay, TicksRepaintWhereThePointsAre)
{
    PolarSampleComponent display;
    // Places one paint counter over the left end of the half disc and one over the upright spoke,
    // to tell local repaints from full ones.
    HalfDiscRepaintWatch watch (display, { 50, 150, 20, 15 });
    // The half disc keeps clear of the toggles in the corner: its upright spoke moves left.
    watch.overSpoke.setBounds (juce::roundToInt (display.plotGeometry().centreX) - 5, 60, 10, 20);
    auto& overSpoke = watch.overSpoke;
    auto& overLeftEnd = watch.overLeftEnd;
    display.setActive (true); // repaints the whole display once
    // Both counters must have painted once, which proves that the left one would notice a repaint
    // if it came.
    ASSERT_TRUE (pumpUntil ([&] { return overSpoke.paints > 0 && overLeftEnd.paints > 0; }, 2000));
    pumpMessages (300);

    for (const auto party : { false, true })
    {
        display.getPartyButton().setToggleState (party, juce::sendNotificationSync);
        pumpMessages (100);
        // Ten frames of new pairs each repaint the spoke; a stray repaint of the whole window
        // may reach the left end once, the ticks do not.
        const auto spokePaints = overSpoke.paints, leftEndPaints = overLeftEnd.paints;
        for (int frame = 0; frame < 10; ++frame)
        {
            // Waiting for a paint before the next batch keeps the batches from merging into a
            // single repaint, so ten frames give at least ten paints.
            const auto before = overSpoke.paints;
            for (int i = 0; i < 400; ++i)
            {
                // The level swings between 0.1 and 0.9 and is equal on both channels, so the
                // points move along the spoke and never leave it.
                const auto level = 0.5f + 0.4f * std::sin (0.05f * (float) i);
                display.pushSample (level, level);
            }
            ASSERT_TRUE (pumpUntil ([&] { return overSpoke.paints > before; }, 2000)) << "party " << party;
        }
        EXPECT_GE (overSpoke.paints - spokePaints, 10) << "party " << party;
        EXPECT_LE (overLeftEnd.paints - leftEndPaints, 1) << "party " << party;
    }
}

TEST (PolarSampleViews, RenderedForPeople)
{
    auto processor = makeMainTree();
    SharedPolarSampleContainer container (processor->state, false);
    container.setSize (560, 380);
    container.setActive (true);
    fillRing (container, 0.9f);

    auto& display = container.getDisplay();
    display.getPartyButton().setToggleState (true, juce::sendNotificationSync);
    for (int tick = 0; tick < 12; ++tick)
    {
        // The index runs on across ticks, so the signal does not restart with each batch. Loud
        // pairs in party mode are what the spark check below relies on.
        for (int i = 0; i < 40; ++i)
            container.pushSample (0.95f * std::sin ((float) (tick * 40 + i)), 0.9f * std::cos ((float) (tick * 40 + i)));
        display.timerCallback();
    }
    EXPECT_FALSE (display.getSparks().getParticles().empty());
    // At one point for two pairs, fillRing alone supplies 4096 / 2 = 2048.
    EXPECT_GT (display.getCachedPoints().size(), 2000u);
    const auto twoD = ui::snapshotToPng (container, "polar_sample_2d_party");
    EXPECT_TRUE (paintsAnything (twoD));

    display.getThreeDButton().setToggleState (true, juce::sendNotificationSync);
    // Starts at full level so that the picture shows raised points at once, not after many
    // smoothing steps.
    display.setSmoothedLevelForTest (1.0f);
    display.update3DCache();
    ui::snapshotToPng (container, "polar_sample_3d_full_level");

    // (0.5, 0.5) and (-0.5, -0.5) land on the same spot in two colours.
    PolarSampleComponent colours;
    colours.setSize (400, 200);
    colours.setVisible (true);
    for (int i = 0; i < 2048; ++i)
    {
        colours.pushSample (0.5f, 0.5f);
        // The second pair of each two is the one stored, so the ring gets 1024 points at (0.5,
        // 0.5) and then 1024 at (-0.5, -0.5).
        colours.pushSample (i < 1024 ? 0.5f : -0.5f, i < 1024 ? 0.5f : -0.5f);
    }
    colours.timerCallback();
    const auto image = ui::paintInto (colours);
    const auto plot = colours.plotGeometry(); // clear of the toggles in the corner
    // Equal channels lie straight above the centre at (0.5 + 0.5) / sqrt(2) = 0.7071 of the
    // radius.
    const auto spot = ui::pixelAt (image, juce::roundToInt (plot.centreX), (int) (plot.centreY - 0.70710677f * plot.radius));
    // Either colour is accepted, as the two groups cover each other on this spot.
    EXPECT_TRUE (ui::coloursClose (spot, Graph::POLAR_ACCENT, 60) || ui::coloursClose (spot, Graph::VECTORSCOPE_POINT, 60))
        << spot.toDisplayString (true);
}
} // namespace polar_sample_view_test
