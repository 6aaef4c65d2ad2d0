#include "support/DrawnText.h"
#include "support/UiTestHarness.h"
#include "ui/correction/GridAxisMath.h"
#include "ui/correction/GridComponent.h"
#include "ui/foundation/UiTypeface.h"

#include <gtest/gtest.h>

#include <limits>

namespace grid_component_test
{
using namespace mendora::test::ui;

// A grid as the filter graph configures it, 600 by 300 with the default margins: plot
// (50, 30) to (580, 270), 240 pixels high.
struct GridInDb : ::testing::Test
{
    GridComponent grid;

    void SetUp() override
    {
        grid.configureYAxis (-2.0f, 10.0f, 2.0f, "dB", true);
        grid.setSize (600, 300);
    }
};

TEST_F (GridInDb, RangeIsSnappedOutwardUnlessInteractive)
{
    grid.setYAxisRange (-3.0f, 7.0f, false);
    EXPECT_FLOAT_EQ (grid.getYStep(), 2.0f);
    EXPECT_FLOAT_EQ (grid.getYMin(), -4.0f);
    EXPECT_FLOAT_EQ (grid.getYMax(), 8.0f);
    EXPECT_TRUE (grid.isYRangeSet());

    grid.setYAxisRange (-3.0f, 7.0f, true);
    EXPECT_FLOAT_EQ (grid.getYStep(), 1.0f);
    EXPECT_FLOAT_EQ (grid.getYMin(), -3.0f);
    EXPECT_FLOAT_EQ (grid.getYMax(), 7.0f);

    // An empty span becomes 1 dB before snapping; non-finite ends are ignored.
    grid.setYAxisRange (5.0f, 5.0f, true);
    EXPECT_FLOAT_EQ (grid.getYMin(), 5.0f);
    EXPECT_FLOAT_EQ (grid.getYMax(), 6.0f);
    grid.setYAxisRange (std::numeric_limits<float>::quiet_NaN(), 3.0f, false);
    grid.setYAxisRange (0.0f, std::numeric_limits<float>::infinity(), false);
    EXPECT_FLOAT_EQ (grid.getYMin(), 5.0f);
    EXPECT_FLOAT_EQ (grid.getYMax(), 6.0f);
}

// The axis at a size depends on that size and the asked range only: shrinking to a coarse step
// and growing again does not leave the range widened by the coarse step.
TEST (GridAxisAfterResizes, SameSizeShowsTheSameAxisWhateverCameBefore)
{
    struct Axis
    {
        float min, max, step;
    };
    const auto axisOf = [] (const GridComponent& g) { return Axis { g.getYMin(), g.getYMax(), g.getYStep() }; };
    const auto expectSame = [] (const Axis& a, const Axis& b, const std::string& what)
    {
        EXPECT_FLOAT_EQ (a.min, b.min) << what;
        EXPECT_FLOAT_EQ (a.max, b.max) << what;
        EXPECT_FLOAT_EQ (a.step, b.step) << what;
    };

    // Plot heights 40, 110, 240 and 860 px (30 px margins above and below).
    const std::vector<std::vector<int>> histories { { 100 }, { 920, 100 }, { 300, 170, 100 }, { 100, 920, 300, 170, 100, 920, 100 } };

    for (const bool byUser : { false, true })
    {
        const auto askFor = [byUser] (GridComponent& g)
        {
            g.configureYAxis (-2.0f, 10.0f, 2.0f, "dB", true);
            g.setSize (600, 300);
            g.setYAxisRange (-11.3f, 1.7f, ! byUser); // the filter graph's fit, or a user's zoom
        };

        for (const int finalHeight : { 100, 170, 300, 920 })
        {
            GridComponent direct;
            askFor (direct);
            direct.setSize (600, finalHeight);
            const auto expected = axisOf (direct);

            for (const auto& history : histories)
            {
                GridComponent grid;
                askFor (grid);
                for (const int height : history)
                    grid.setSize (600, height);
                grid.setSize (600, finalHeight);
                expectSame (axisOf (grid), expected,
                            (byUser ? "user range, height " : "fitted range, height ") + std::to_string (finalHeight)
                                + " after " + std::to_string (history.size()) + " sizes");
            }
        }
    }

    // The fitted range at a tall plot is the asked one snapped to 2 dB; a 40 px plot shows 10 dB steps.
    GridComponent grid;
    grid.configureYAxis (-2.0f, 10.0f, 2.0f, "dB", true);
    grid.setSize (600, 920);
    grid.setYAxisRange (-11.3f, 1.7f, false);
    expectSame (axisOf (grid), { -12.0f, 2.0f, 2.0f }, "tall");
    grid.setSize (600, 100);
    expectSame (axisOf (grid), { -20.0f, 10.0f, 10.0f }, "short");
    grid.setSize (600, 920);
    expectSame (axisOf (grid), { -12.0f, 2.0f, 2.0f }, "tall again");
}

TEST_F (GridInDb, WarpSliderMovesOneKilohertz)
{
    const auto plot = grid.getPlotBounds();
    ASSERT_FLOAT_EQ (plot.getX(), 50.0f);
    ASSERT_FLOAT_EQ (plot.getWidth(), 530.0f);

    EXPECT_NEAR (grid.frequencyToX (1000.0f), 50.0f + 0.35f * 530.0f, 1e-2f);
    EXPECT_FLOAT_EQ (grid.frequencyToX (20.0f), 50.0f);
    EXPECT_FLOAT_EQ (grid.frequencyToX (20000.0f), 580.0f);

    grid.getWarpSlider().setValue (-1.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (grid.getFrequencyWarp(), -1.0f);
    EXPECT_NEAR (grid.frequencyToX (1000.0f), 50.0f + 0.69f * 530.0f, 1e-2f);
}

TEST_F (GridInDb, DragPansWheelZoomsAndBothLockTheAxis)
{
    TestWindow window (grid, 600, 300);

    // Down by half the plot height: a 12 dB range moves up by 6 dB.
    window.drag ({ 20, 100 }, { 20, 220 });
    EXPECT_FLOAT_EQ (grid.getYMin(), -2.0f + 6.0f);
    EXPECT_FLOAT_EQ (grid.getYMax(), 10.0f + 6.0f);
    EXPECT_TRUE (grid.isYAxisLocked());
    EXPECT_TRUE (grid.getLockButton().toggleButton.getToggleState());

    // Unlocking with the toggle clears the "range set" mark so the owner fits again.
    window.click (grid.getLockButton().toggleButton);
    EXPECT_FALSE (grid.isYAxisLocked());
    EXPECT_FALSE (grid.isYRangeSet());

    // Wheel over the level strip zooms about the centre, never below 4 dB of span.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 50.0f;
    const auto centre = 0.5f * (grid.getYMin() + grid.getYMax());
    auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 150.0f },
                                   {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &grid, &grid, juce::Time::getCurrentTime(),
                                   { 20.0f, 150.0f }, juce::Time::getCurrentTime(), 1, false);
    grid.mouseWheelMove (event, wheel);
    EXPECT_FLOAT_EQ (grid.getYMax() - grid.getYMin(), 4.0f);
    EXPECT_FLOAT_EQ (0.5f * (grid.getYMin() + grid.getYMax()), centre);
    EXPECT_TRUE (grid.isYAxisLocked());

    // Over the warp slider the wheel turns the slider instead (asynchronously).
    const auto box = grid.getWarpSliderBox().getCentre().toFloat();
    auto overSlider = event.withNewPosition (box);
    wheel.deltaY = 1.0f;
    grid.mouseWheelMove (overSlider, wheel);
    mendora::test::pumpUntil ([&] { return grid.getFrequencyWarp() != 0.0f; }, 2000);
    EXPECT_FLOAT_EQ (grid.getFrequencyWarp(), -0.25f);
}

// The frequency labels the grid draws under its plot, left to right.
juce::StringArray drawnFrequencyLabels (GridComponent& grid)
{
    juce::StringArray texts;
    for (const auto& line : recordDrawnText (grid))
        if (line.painter == &grid && line.getInk().getY() > grid.getPlotBounds().getBottom())
            texts.addTokens (line.text, " ", "");
    texts.removeEmptyStrings();
    return texts;
}

// Every plot keeps a readable frequency axis next to the warp slider: the graph at the width the
// expanded analyser strip leaves it (360) used to lose every label up to 1 kHz under the slider.
TEST (GridLabels, WarpSliderLeavesTheFrequencyLabelsReadable)
{
    struct Case
    {
        int width, height;
        bool sliderInOwnRow;
        int labelsBelowOneKilohertz; // at least; which ones depends on the font's widths
    };
    const Case cases[] = {
        { 360, 300, true, 3 },
        { 450, 300, true, 3 },
        { 600, 300, false, 1 },
        { 1000, 300, false, 2 },
        // Too low to give the slider a row: the plot keeps its height.
        { 360, 150, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        GridComponent grid;
        grid.configureYAxis (-2.0f, 10.0f, 2.0f, "dB", true);
        grid.setSize (c.width, c.height);

        EXPECT_EQ (grid.isWarpSliderInOwnRow(), c.sliderInOwnRow);
        const auto plot = grid.getPlotBounds();
        const auto box = grid.getWarpSliderBox();
        EXPECT_EQ (box.getBottom(), c.height - 5);
        EXPECT_FLOAT_EQ (plot.getBottom(), (float) (c.height - 30 - (c.sliderInOwnRow ? GridComponent::sliderRowHeight : 0)));
        // Its own row starts below the labels' boxes (plot bottom + 5, 20 high).
        if (c.sliderInOwnRow)
        {
            EXPECT_GE ((float) box.getY(), plot.getBottom() + 25.0f);
        }

        const auto labels = drawnFrequencyLabels (grid);
        int below = 0;
        for (const auto& text : labels)
            below += text.containsOnly ("0123456789") ? 1 : 0;
        EXPECT_GE (below, c.labelsBelowOneKilohertz) << labels.joinIntoString (" ");
        EXPECT_TRUE (labels.contains ("20k")) << labels.joinIntoString (" ");
        if (c.sliderInOwnRow)
        {
            EXPECT_TRUE (labels.contains ("20")) << "the left end, " << labels.joinIntoString (" ");
        }
    }
}

TEST (GridLabels, FrequencyAndLevelTexts)
{
    EXPECT_EQ (GridComponent::frequencyLabel (0.0f), "0");
    EXPECT_EQ (GridComponent::frequencyLabel (500.0f), "500");
    EXPECT_EQ (GridComponent::frequencyLabel (1000.0f), "1k");
    EXPECT_EQ (GridComponent::frequencyLabel (1500.0f), "1.5k");
    EXPECT_EQ (GridComponent::frequencyLabel (10000.0f), "10k");

    EXPECT_EQ (GridComponent::levelLabel (-2.0f, 2.0f, "dB"), "-2 dB");
    EXPECT_EQ (GridComponent::levelLabel (0.0f, 2.0f, "dB"), "0 dB");
    EXPECT_EQ (GridComponent::levelLabel (1.5f, 0.5f, "dB"), "1.5 dB");
}

// A curve reaching +-100 dB showed "-100..." and "-120...": each level label of the axis is
// drawn whole, left of the plot, at a readable size, for small to wide ranges and graph sizes.
TEST (GridLabels, LevelLabelsAreWholeBesideThePlotForWideRanges)
{
    UiTypeface::installAsDefault(); // as the editor's looks do
    struct Range
    {
        float min, max;
    };
    const Range ranges[] { { -2.0f, 10.0f }, { -24.0f, 24.0f }, { -100.0f, 100.0f }, { -120.0f, 120.0f }, { -120.0f, 0.0f } };
    const juce::Point<int> sizes[] { { 360, 150 }, { 600, 300 }, { 2500, 1200 } };

    for (const auto& range : ranges)
        for (const auto size : sizes)
        {
            const auto where = juce::String (range.min) + ".." + juce::String (range.max) + " dB at " + juce::String (size.x) + " x "
                               + juce::String (size.y);
            GridComponent grid;
            grid.configureYAxis (range.min, range.max, 2.0f, "dB", true);
            grid.setSize (size.x, size.y);
            grid.setYAxisRange (range.min, range.max, false);
            const auto plot = grid.getPlotBounds();

            const auto lines = recordDrawnText (grid);
            for (const auto& fault : findTextFaults (lines, KnownTexts::ofInterface()))
                ADD_FAILURE() << where << ": " << fault;

            int levelLabels = 0;
            for (const auto& line : lines)
            {
                const auto ink = line.getInk();
                if (line.painter != &grid || ink.getBottom() > plot.getBottom() + 8.0f || ! line.text.endsWith ("dB"))
                    continue;
                ++levelLabels;
                EXPECT_FALSE (line.text.contains ("..")) << where << ": " << line.text;
                EXPECT_LE (ink.getRight(), plot.getX() - 2.0f) << where << ": " << line.text;
                EXPECT_GE (ink.getX(), 0.0f) << where << ": " << line.text;
                EXPECT_GE (line.fontHeight, 9.0f) << where << ": " << line.text;
            }
            int inPlot = 0;
            for (const auto v : GridAxisMath::levelGridValues (grid.getYMin(), grid.getYMax(), grid.getYStep()))
            {
                const float y = plot.getBottom() - (v - grid.getYMin()) / (grid.getYMax() - grid.getYMin()) * plot.getHeight();
                inPlot += y >= plot.getY() && y <= plot.getBottom() ? 1 : 0;
            }
            EXPECT_EQ (levelLabels, inPlot) << where;
        }
}
} // namespace grid_component_test
