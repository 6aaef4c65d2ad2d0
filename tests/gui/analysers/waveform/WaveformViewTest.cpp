// The waveform view, its toolbar and its container: intake through the consumer cursors,
// transport, the wheel, the toolbar's hold and fade, and what the drawing shows.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/meters/MeterTextFormat.h"
#include "ui/analysers/waveform/SharedWaveformContainer.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <thread>

namespace waveform_view_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;
using Mode = WaveformComponent::ConsumerMode;

/** Intake ticks until the view's cursor has nothing waiting (each tick has a 3 ms budget). */
void drainAll (WaveformComponent& view, ZAROLimiterAudioProcessor& processor)
{
    // The limit of 1000 ticks ends the loop for a view that takes nothing, for instance while
    // switched off; the caller's own check then fails instead of the test hanging. The mode's
    // number is also the index of the ring cursor the view reads.
    for (int i = 0; i < 1000 && processor.waveformRing.getNumAvailable ((int) view.getConsumerMode()) > 0; ++i)
        view.timerCallback();
}

// A waveform container with its processor, driven without a clock. The order of the members
// matters: p is built before the container that is handed its tree and processor, and is destroyed
// after it.
struct Container
{
    explicit Container (Mode mode = Mode::GraphTile) : container (p.tree(), p.processor(), mode)
    {
        container.setSize (600, 300);
        view().juce::Timer::stopTimer(); // ticked by hand
    }

    WaveformComponent& view() { return *container.waveform; }

    ProcessorAndParent p;
    SharedWaveformContainer container;
};

TEST (WaveformView, ContainersOfDifferentModesEachGetEveryRecordAndOfOneModeSplitThem)
{
    ProcessorAndParent p;
    SharedWaveformContainer tile (p.tree(), p.processor(), Mode::GraphTile);
    SharedWaveformContainer window (p.tree(), p.processor(), Mode::PopOutWindow);
    SharedWaveformContainer secondTile (p.tree(), p.processor(), Mode::GraphTile);
    for (auto* c : { &tile, &window, &secondTile })
        c->waveform->juce::Timer::stopTimer();

    // 1024 records make one point of the history, so 8 * 1024 records give the window exactly 8
    // points, however much the tiles read.
    writeFrames (p.processor().waveformRing, 8 * 1024, 0.5f, 0.5f);
    drainAll (*window.waveform, p.processor());
    EXPECT_EQ (window.waveform->getHistory().outputPointsWritten(), 8);

    // The two tiles take turns at one cursor.
    for (int i = 0; i < 100 && p.processor().waveformRing.getNumAvailable (2) > 0; ++i)
    {
        tile.waveform->timerCallback();
        secondTile.waveform->timerCallback();
    }
    const auto tilePoints = tile.waveform->getHistory().outputPointsWritten();
    const auto secondPoints = secondTile.waveform->getHistory().outputPointsWritten();
    // Each tile can be left with an unfinished point. The two remainders together are less than
    // 2048 and a multiple of 1024, so they cost either no point or exactly one: the sum is 8 or 7.
    EXPECT_LE (tilePoints + secondPoints, 8);
    EXPECT_GE (tilePoints + secondPoints, 7) << "what one took the other did not see";
    EXPECT_GT (tilePoints, 0);
}

TEST (WaveformView, SwitchingOnDropsWaitingRecordsButKeepsTheHistory)
{
    Container t;
    writeFrames (t.p.processor().waveformRing, 3 * 1024, 0.5f, 0.5f);
    drainAll (t.view(), t.p.processor());
    ASSERT_EQ (t.view().getHistory().inputPointsWritten(), 3);

    t.view().setEnabled (false);
    EXPECT_FALSE (t.view().juce::Timer::isTimerRunning());
    // These five points' worth of records arrive while the view is off and are to be skipped:
    // switching on moves the cursor up to the newest record.
    writeFrames (t.p.processor().waveformRing, 5 * 1024, 0.5f, 0.5f);
    t.view().setEnabled (true);
    EXPECT_EQ (t.p.processor().waveformRing.getNumAvailable (2), 0);
    t.view().juce::Timer::stopTimer();

    writeFrames (t.p.processor().waveformRing, 1024, 0.5f, 0.5f);
    drainAll (t.view(), t.p.processor());
    // Three points from before plus the one written after switching on; had the waiting records
    // been kept, it would be 9.
    EXPECT_EQ (t.view().getHistory().inputPointsWritten(), 4) << "new points follow the old ones";
    EXPECT_TRUE (t.view().isEnabled()) << "the component's own enablement is untouched";
}

TEST (WaveformView, TheOnSwitchStopsIntakeAndSampleRatesAboveZeroAreTaken)
{
    Container t;
    t.p.setParameter ("waveformON", 0.0f);
    writeFrames (t.p.processor().waveformRing, 2048, 0.5f, 0.5f);
    t.view().timerCallback();
    // With the parameter off a tick returns without reading, so the records stay waiting at the
    // cursor.
    EXPECT_EQ (t.p.processor().waveformRing.getNumAvailable (2), 2048);

    EXPECT_DOUBLE_EQ (t.view().pointsPerSecond(), 44100.0 / 1024.0) << "before any host gave a rate";
    // NaN compares false with everything, so it gets past a test for "zero or less"; a check for
    // "above zero" turns away all three values.
    for (const double bad : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN() })
        t.view().setSampleRate (bad);
    EXPECT_DOUBLE_EQ (t.view().getSampleRate(), 44100.0);
    t.view().setSampleRate (48000.0);
    EXPECT_DOUBLE_EQ (t.view().getSampleRate(), 48000.0);
}

TEST (WaveformView, StepsPauseOnlyWithHistoryBeyondOneWindowAndResumingJumpsToTheNewest)
{
    Container t;
    t.view().setSampleRate (48000.0);

    // 102,400 records at 48 kHz last about 2.13 s, which fits into the window whole, so a step
    // back has nowhere to go and must not pause the view.
    writeFrames (t.p.processor().waveformRing, 100 * 1024, 0.5f, 0.5f); // about 2.1 s: less than one window
    drainAll (t.view(), t.p.processor());
    t.view().stepBack();
    EXPECT_FALSE (t.view().isPaused()) << "nothing to scroll back to";

    // Now five batches, about 10.7 s in all. Draining after each one keeps at most 102,400 records
    // waiting at the cursor.
    for (int i = 0; i < 4; ++i)
    {
        writeFrames (t.p.processor().waveformRing, 100 * 1024, 0.5f, 0.5f);
        drainAll (t.view(), t.p.processor());
    }
    ASSERT_GT (t.view().getMaxScrollOffsetSeconds(), 0.0);

    t.view().stepBack();
    EXPECT_TRUE (t.view().isPaused());
    // A step is 0.2988 s, cut to what can be scrolled if the history beyond the window is shorter
    // than that.
    EXPECT_NEAR (t.view().getScrollOffsetSeconds(), juce::jmin (0.2988, t.view().getMaxScrollOffsetSeconds()), 1e-9);
    EXPECT_TRUE (t.view().getToolbar()->isPaused());
    EXPECT_TRUE (t.view().getToolbar()->isForwardEnabled());

    // One step forward undoes the one step back and lands on offset 0 exactly, which is what turns
    // the forward button off.
    t.view().stepForward();
    EXPECT_EQ (t.view().getScrollOffsetSeconds(), 0.0);
    EXPECT_FALSE (t.view().getToolbar()->isForwardEnabled()) << "at the newest point forward is off";

    t.view().stepBack();
    // Resuming from a scrolled position drops the offset, so the running view shows the newest
    // points again.
    t.view().applyPause (false);
    EXPECT_EQ (t.view().getScrollOffsetSeconds(), 0.0);
    EXPECT_FALSE (t.view().getToolbar()->isPaused());

    t.view().zoomIn();
    EXPECT_NEAR (t.view().getWindowSeconds(), 3.735, 1e-9);
}

TEST (WaveformView, TheResetIsPostedAndClearsHistoryCalloutsAndPause)
{
    Container t;
    writeFrames (t.p.processor().waveformRing, 2048, 0.5f, 0.5f);
    drainAll (t.view(), t.p.processor());
    // Paused first, so that the check after the reset shows the pause being lifted and not just a
    // view that was running anyway.
    t.view().applyPause (true);

    t.view().resetWaveformData();
    EXPECT_EQ (t.view().getHistory().inputPointsWritten(), 2) << "not before the message runs";
    // The reset runs as a message, so the history keeps its 2 points until the queue is pumped.
    pumpMessages (20);
    EXPECT_EQ (t.view().getHistory().inputPointsWritten(), 0);
    EXPECT_FALSE (t.view().isPaused());
    EXPECT_EQ (t.p.processor().waveformRing.getNumAvailable (2), 0) << "the cursor stays";
}

TEST (WaveformView, TheWheelMovesTheFloorThroughTheParameter)
{
    Container t;
    EXPECT_FLOAT_EQ (t.view().getDbFloor(), -16.0f);

    t.view().applyWheel (1.0f);
    // The wheel writes the parameter and the view's floor follows from it through the message
    // queue, so the test waits for the change instead of reading at once.
    pumpUntil ([&] { return t.view().getDbFloor() != -16.0f; }, 2000);
    // One wheel unit lifts the floor by about 1.7 dB, from -16 to -14.3.
    EXPECT_NEAR (t.view().getDbFloor(), -14.3f, 0.05f);
    EXPECT_NEAR (t.p.tree().getRawParameterValue ("waveform_y_range")->load(), 1.57f, 0.006f);

    for (const float delta : { 1.0e6f, -1.0e6f, std::numeric_limits<float>::quiet_NaN() })
    {
        t.view().applyWheel (delta);
        pumpMessages (10);
        // Huge deltas have to stop at the limits of -60 and -8 dB. A floor that had become NaN
        // would fail here too, since both comparisons would be false.
        EXPECT_TRUE (t.view().getDbFloor() >= -60.0f && t.view().getDbFloor() <= -8.0f) << delta;
    }

    // The mapping is not one straight line: 1.57 gives -14.3 and 2.5 gives -18, which carried on
    // to 9 would be about -44, but 9 gives the lowest floor of -60.
    t.p.setParameter ("waveform_y_range", 9.0f);
    pumpMessages (10);
    EXPECT_FLOAT_EQ (t.view().getDbFloor(), -60.0f);
}

TEST (WaveformView, AContainerTakesItsFirstFloorFromTheParameter)
{
    ProcessorAndParent p;
    p.setParameter ("waveform_y_range", 2.5f);
    SharedWaveformContainer c (p.tree(), p.processor(), Mode::PopOutWindow);
    // No messages are pumped between the construction and this check, so the floor has to be read
    // from the parameter while the container is built and not through a later change notice.
    EXPECT_FLOAT_EQ (c.waveform->getDbFloor(), -18.0f);
    EXPECT_EQ (c.waveform->getInputButton().getButtonText(), "IN");

    EXPECT_FALSE (c.waveform->juce::Timer::isTimerRunning()) << "not on screen: no clock";
    EXPECT_FALSE (c.waveform->isIntakeOnAnalysisThread()) << "nor intake off the message thread";
}

TEST (WaveformView, ScaleLabelsRunFromPlusTwoDownToTheFloor)
{
    // The values go down in steps of 2 dB from +2: (2 + 16) / 2 + 1 = 10 for a floor of -16, and
    // 62 / 2 + 1 = 32 for -60.
    EXPECT_EQ (WaveformComponent::scaleValues (-16.0f).size(), 10u);
    EXPECT_EQ (WaveformComponent::scaleValues (-60.0f).size(), 32u);
    // A floor between two steps gets no label of its own; the last value is the lowest step that
    // still lies above it.
    EXPECT_EQ (WaveformComponent::scaleValues (-15.0f).back(), -14);
    EXPECT_EQ (WaveformComponent::scaleValues (-16.0f).front(), 2);
}

TEST (WaveformView, ThePlotFrameNeedsAtLeast76By71Pixels)
{
    Container t;
    const auto labelInk = [&t] (int w, int h)
    {
        t.container.setSize (w, h);
        const auto image = ui::render (t.container);
        // Bright text in the scale strip left of the plot, below the on switch and inside the card's outline.
        int bright = 0;
        for (int y = 36; y < h - 3; ++y)
            for (int x = 10; x < 60; ++x)
                if (ui::pixelAt (image, x, y).getBrightness() > 0.6f)
                    ++bright;
        return bright;
    };

    // The first two sizes each miss the limit by one pixel in one direction, so width and height
    // are proved separately; with both met, the labels appear.
    EXPECT_EQ (labelInk (75, 71), 0);
    EXPECT_EQ (labelInk (76, 70), 0);
    EXPECT_GT (labelInk (76, 71), 0);
}

TEST (WaveformView, CardScaleAndEdgeFadesAreRedrawnOnlyForANewSize)
{
    Container t;
    writeFrames (t.p.processor().waveformRing, 4 * 1024, 0.5f, 0.5f);
    drainAll (t.view(), t.p.processor());

    ui::render (t.container);
    // The count is taken after a first render, so the test does not depend on how often the layers
    // were built until then.
    const int builds = t.view().getStaticLayerBuilds();
    ui::render (t.container);
    EXPECT_EQ (t.view().getStaticLayerBuilds(), builds);
    t.container.setSize (601, 300);
    ui::render (t.container);
    // One pixel more in width is a new size, and it raises the count by exactly one.
    EXPECT_EQ (t.view().getStaticLayerBuilds(), builds + 1);
}

TEST (WaveformView, AHistoryOfOnePointDrawsNoTrace)
{
    Container t;
    // Rendered before there is a point, as the picture to compare with; card, scale and buttons
    // are in both and cancel out.
    const auto empty = ui::render (t.container);
    t.view().getHistory().fold ({}, -16.0f);
    // Starts at 1 because the line above folded the first record; together they make exactly the
    // number that completes one point.
    for (int i = 1; i < WaveformModel::recordsPerPoint; ++i)
        t.view().getHistory().fold ({}, -16.0f);
    ASSERT_EQ (t.view().getHistory().outputPointsWritten(), 1);

    const auto onePoint = ui::render (t.container);
    int differences = 0;
    for (int y = 0; y < empty.getHeight(); ++y)
        for (int x = 0; x < empty.getWidth(); ++x)
            differences += empty.getPixelAt (x, y) != onePoint.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differences, 0);
}

// On screen the analysis thread takes the records in, whatever the message thread does; out of
// sight, paused or switched off nothing is taken.
TEST (WaveformView, OnScreenTheAnalysisThreadTakesTheRecordsIn)
{
    ProcessorAndParent p;
    SharedWaveformContainer c (p.tree(), p.processor(), Mode::GraphTile);
    c.setSize (600, 300);
    auto& thread = p.processor().getAnalyserTaps().getThread();
    {
        ui::TestWindow window (c, 600, 300);
        ASSERT_TRUE (c.waveform->isIntakeOnAnalysisThread());
        EXPECT_TRUE (c.waveform->juce::Timer::isTimerRunning());

        writeFrames (p.processor().waveformRing, 6 * 1024, 0.5f, 0.5f);
        // The wait lets the analysis thread finish a whole turn after the write, so the history
        // can be compared at once. No message is pumped in between, so the view's timer cannot
        // have done the work.
        ASSERT_TRUE (thread.waitForCompleteTurn (5000));
        EXPECT_EQ (c.waveform->getHistory().outputPointsWritten(), 6);

        c.waveform->applyPause (true);
        EXPECT_FALSE (c.waveform->isIntakeOnAnalysisThread());
        writeFrames (p.processor().waveformRing, 2 * 1024, 0.5f, 0.5f);
        // Pausing has taken the view off the analysis thread, so the two points' worth of records
        // stay at the cursor.
        EXPECT_EQ (p.processor().waveformRing.getNumAvailable (2), 2 * 1024) << "nothing is read while paused";
        c.waveform->applyPause (false);
        EXPECT_TRUE (c.waveform->isIntakeOnAnalysisThread());
    }
    EXPECT_FALSE (c.waveform->isIntakeOnAnalysisThread()) << "off screen";
    EXPECT_FALSE (c.waveform->juce::Timer::isTimerRunning());
    // The container still exists but is off screen, and it must no longer be registered with the
    // thread.
    EXPECT_EQ (thread.getNumClients(), 0);
}

TEST (WaveformToolbar, HoldingRewindStepsSixteenTimesInOneSecond)
{
    WaveformTransportToolbar toolbar;
    toolbar.setSize (192, 38);
    std::vector<int> stepTicks;
    int tick = 0;
    toolbar.onStepBack = [&] { stepTicks.push_back (tick); };

    toolbar.getRewindButton().setState (juce::Button::buttonDown);
    // The press starts the toolbar's timer; it is stopped so that the loop alone decides how many
    // ticks pass. 62 ticks of 16 ms are 992 ms.
    toolbar.stopTimer(); // ticked by hand, 16 ms each
    for (tick = 1; tick <= 62; ++tick)
        toolbar.timerCallback();
    toolbar.getRewindButton().setState (juce::Button::buttonNormal);

    // One step at the press, then one at 288 ms and every 48 ms up to 960 ms, which are 15 more.
    // The next would be due at 1008 ms, after the loop has ended.
    EXPECT_EQ (stepTicks.size(), 16u);
    EXPECT_EQ (stepTicks[0], 0) << "once at the press";
    EXPECT_EQ (stepTicks[1] * 16, 288);
    EXPECT_EQ (stepTicks[2] * 16, 336);
    EXPECT_EQ (stepTicks.back() * 16, 960);
    EXPECT_FALSE (toolbar.isHoldActive());
}

TEST (WaveformToolbar, AForwardHoldEndsWhenForwardIsDisabled)
{
    WaveformTransportToolbar toolbar;
    int steps = 0;
    toolbar.onStepForward = [&] { ++steps; };

    toolbar.getForwardButton().setState (juce::Button::buttonDown);
    EXPECT_EQ (steps, 0) << "disabled at first: a press does nothing";

    // The button has to be let go first: setting a JUCE button to the state it already has changes
    // nothing, so the second press would go unseen.
    toolbar.getForwardButton().setState (juce::Button::buttonNormal);
    toolbar.setForwardEnabled (true);
    toolbar.getForwardButton().setState (juce::Button::buttonDown);
    EXPECT_EQ (steps, 1);
    EXPECT_TRUE (toolbar.isHoldActive() && toolbar.isHoldForward());

    // Forward can be disabled while the button is still held, as when scrolling reaches the newest
    // point; the hold must end then without waiting for the release.
    toolbar.setForwardEnabled (false);
    EXPECT_FALSE (toolbar.isHoldActive());
    EXPECT_FLOAT_EQ (toolbar.getForwardButton().getAlpha(), 0.4f);
}

TEST (WaveformToolbar, FadesOutInNineTicksAndIgnoresClicksBelow035)
{
    WaveformTransportToolbar toolbar;
    toolbar.setTargetAlpha (0.0f);
    toolbar.stopTimer();

    int ticks = 0;
    bool clickableAtHalf = false;
    // The limit of 50 keeps a fade that stalls from looping forever; the tick count checked below
    // would then be wrong.
    while (toolbar.getCurrentAlpha() > 0.0f && ticks < 50)
    {
        toolbar.timerCallback();
        ++ticks;
        bool clicks = false, children = false;
        toolbar.getInterceptsMouseClicks (clicks, children);
        if (toolbar.getCurrentAlpha() > 0.45f && toolbar.getCurrentAlpha() < 0.55f)
            clickableAtHalf = clicks;
        // Clicks are taken exactly while the alpha is above 0.35, checked after each tick, so a
        // nearly invisible toolbar does not catch clicks meant for the view under it.
        EXPECT_EQ (clicks, toolbar.getCurrentAlpha() > 0.35f) << toolbar.getCurrentAlpha();
    }

    EXPECT_EQ (ticks, 9);
    // The flag starts as false, so this also fails if no tick lands between 0.45 and 0.55.
    EXPECT_TRUE (clickableAtHalf);
    EXPECT_EQ (toolbar.getAlpha(), 0.0f);

    // The alpha stands at 0, and a target 0.0005 away is too close to start the timer again.
    toolbar.setTargetAlpha (0.0005f);
    EXPECT_FALSE (toolbar.isTimerRunning()) << "a change below 0.001 is no change";
}

TEST (WaveformToolbar, PauseTogglesAndReportsAndTheOtherButtonsCallBack)
{
    WaveformTransportToolbar toolbar;
    std::vector<juce::String> calls;
    toolbar.onPauseChanged = [&] (bool p) { calls.push_back (p ? "paused" : "running"); };
    toolbar.onZoomIn = [&] { calls.push_back ("in"); };
    toolbar.onZoomOut = [&] { calls.push_back ("out"); };
    toolbar.onReset = [&] { calls.push_back ("reset"); };

    // Pause is in the list twice: the first click reports "paused", the second "running".
    for (auto* button : { &toolbar.getPauseButton(), &toolbar.getPauseButton(), &toolbar.getZoomInButton(), &toolbar.getZoomOutButton(),
                          &toolbar.getResetButton() })
        button->triggerClick();
    // triggerClick posts the click as a message, so the callbacks run here and not inside the
    // loop.
    pumpMessages (20);

    EXPECT_EQ (calls, (std::vector<juce::String> { "paused", "running", "in", "out", "reset" }));
    EXPECT_FALSE (toolbar.getPauseButton().getToggleState()) << "icon buttons that do not toggle";
}
} // namespace waveform_view_test

namespace waveform_view_test
{
// A size to try the view at; the name goes into the failure messages, so that a failing case can
// be told from the others.
struct ViewSize
{
    const char* name;
    int width, height;
};

// The view in the smallest waveform tile (320 x 140 less the tile's title band), in a tile of
// the largest editor and in its window.
constexpr ViewSize viewSizes[] { { "smallest tile", 308, 100 }, { "five tiles", 405, 135 }, { "largest tile", 2500, 1900 }, { "window", 800, 400 } };

// At the smallest tile height the ten labels of the scale piled into one block: those that
// would run into each other give way, the top and the floor stay.
TEST (WaveformView, ScaleLabelsKeepClearOfEachOtherAndKeepTheirEnds)
{
    const juce::Font font; // the scale is drawn in the context's default font
    for (const auto& size : viewSizes)
        for (const float floorDb : { -16.0f, -15.0f, -60.0f })
        {
            const auto labels = WaveformComponent::scaleLabels (size.width, size.height, floorDb, font);
            const auto values = WaveformComponent::scaleValues (floorDb);
            // Both ends of the scale must survive the thinning, so fewer than two labels is
            // already wrong, and the checks on front and back below need a list that is not empty.
            ASSERT_GE (labels.size(), 2u) << size.name;
            EXPECT_EQ (labels.front().text, juce::String (values.front()) + " dB") << size.name;
            EXPECT_EQ (labels.back().text, juce::String (values.back()) + " dB") << size.name;
            for (size_t i = 0; i + 1 < labels.size(); ++i)
            {
                const auto upper = AxisLabelThinning::inkOf (labels[i], font), lower = AxisLabelThinning::inkOf (labels[i + 1], font);
                // The drawn ink is compared, not the label's layout box, so two labels may touch
                // but not overlap.
                EXPECT_LE (upper.getBottom(), lower.getY()) << labels[i].text << " / " << labels[i + 1].text << " in " << size.name;
            }
        }

    // With room for every step, every step is labelled.
    EXPECT_EQ (WaveformComponent::scaleLabels (800, 400, -16.0f, font).size(), 10u);
}

// Three peaks of one level close together read "-6.0 d-6.0 d-6.0 dB": callouts whose boxes
// would meet are left out, the loudest kept.
TEST (WaveformView, PeakCalloutsNeverRunIntoEachOther)
{
    for (const auto& size : viewSizes)
    {
        Container t;
        t.container.setSize (size.width, size.height);
        auto& view = t.view();
        view.setSampleRate (48000.0);
        auto& history = view.getHistory();

        // Peaks every 8 % of the window (the callout rule keeps 7 % between them), a louder
        // one among them.
        const auto windowPoints = (int) std::lround (view.getWindowSeconds() * view.pointsPerSecond());
        const int spacing = (int) (0.08 * windowPoints);
        WaveformSampleRing::Values v;
        v.gainA = v.gainB = 1.0f;
        for (int point = 0; point < windowPoints; ++point)
        {
            // Points are folded oldest first, so this counts back from the newest point, which is
            // 0.
            const int fromNewest = windowPoints - 1 - point;
            // The newest 6 % stay free of peaks; without that, point 0 would count as one, because
            // 0 is a multiple of the spacing.
            const bool peak = fromNewest >= (int) (0.06 * windowPoints) && fromNewest % spacing == 0;
            // The second peak from the newest end is the loud one: 0.7 is about -3.1 dB, the other
            // peaks at 0.5 are about -6.0 dB and the ground at 0.05 is about -26 dB.
            const float level = peak ? (fromNewest / spacing == 2 ? 0.7f : 0.5f) : 0.05f;
            v.inputLeft = v.inputRight = v.outputLeft = v.outputRight = level;
            // One point takes recordsPerPoint records; the same record is folded that many times,
            // so the point has exactly this level.
            for (int i = 0; i < WaveformModel::recordsPerPoint; ++i)
                history.fold (v, view.getDbFloor());
        }
        t.p.parent.addAndMakeVisible (t.container);
        view.updatePeakCallouts();

        int active = 0;
        float loudest = -1000.0f;
        for (const auto& c : view.getCallouts())
            if (c.active)
            {
                ++active;
                loudest = std::max (loudest, c.levelDb);
            }
        // With fewer than two active callouts there would be nothing that could collide, and the
        // test would prove nothing.
        ASSERT_GE (active, 2) << size.name;

        const auto placed = view.calloutPlacements();
        ASSERT_FALSE (placed.empty()) << size.name;
        // The loudest callout is placed first, so it is the others that give way when boxes meet.
        EXPECT_EQ (placed.front().text, MeterTextFormat::oneDecimal (loudest) + " dB") << size.name;
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE (placed[i].box.intersects (placed[j].box))
                    << placed[i].text << " " << placed[i].box.toString() << " / " << placed[j].box.toString() << " in " << size.name;
        // Of the four sizes only the 2500 px wide tile gets here; there the boxes have room, so a
        // missing callout would mean the rule drops too many.
        if (size.width > 1000)
        {
            EXPECT_EQ (placed.size(), (size_t) active) << "with room, every callout is drawn";
        }
        // The container is taken out of the parent while both still exist, before t is destroyed
        // at the end of this round.
        t.p.parent.removeChildComponent (&t.container);
    }
}
} // namespace waveform_view_test
