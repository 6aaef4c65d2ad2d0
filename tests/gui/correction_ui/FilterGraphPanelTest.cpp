/*
 * Feeds curve sets into the filter graph panel and checks which points it draws, how its level
 * axis fits them and how its header reacts to clicks. A set is stored by type and drawn only when
 * its view is picked, its vectors match and its values are finite. Complete sets in the shown view
 * also fit the level range, unless the axis is locked. The fixture builds a new English panel for
 * each test, and a TestWindow hosts it where real mouse clicks are needed.
 */
#include "support/DrawnText.h"
#include "support/UiTestHarness.h"
#include "ui/correction/FilterGraphPanel.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace filter_graph_panel_test
{
using namespace mendora::test::ui;

// Spaces n points evenly on a logarithmic scale from 20 Hz to top. With n = 3 and the default top
// this gives 20, about 632 and 20000. n must be at least 2, because n = 1 divides zero by zero.
std::vector<float> logFrequencies (size_t n, float top = 20000.0f)
{
    std::vector<float> f (n);
    for (size_t i = 0; i < n; ++i)
        f[i] = 20.0f * std::pow (top / 20.0f, (float) i / (float) (n - 1));
    return f;
}

struct FilterGraph : ::testing::Test
{
    std::unique_ptr<FilterGraphPanel> graph;

    void SetUp() override
    {
        LocaleManager::getInstance().loadLocale ("en");
        graph = std::make_unique<FilterGraphPanel>();
        graph->setHeaderControlsVisible (true);
        graph->setSize (720, 360);
    }

    // Sends two flat lines, left at lo and right at hi, so the level range to be fitted is exactly
    // lo to hi.
    void show (GraphDataType type, float lo, float hi, size_t n = 64)
    {
        auto f = logFrequencies (n);
        std::vector<float> l (n, lo), r (n, hi);
        graph->setGraphData (type, f, l, r, "set");
    }
};

TEST_F (FilterGraph, HeaderShowsViewsChannelsAndLockSquare)
{
    auto& header = graph->getHeader();
    EXPECT_EQ (header.viewSelector.getSegments(), juce::StringArray ({ "TARGET", "FILTER" }));
    EXPECT_EQ (header.getHeight(), 38);
    // An 18 px square at y = 10 is centred in the 38 px header: (38 - 18) / 2 = 10. With 12 px on
    // either side of it, the pill starts at 12 + 18 + 12 = 42.
    EXPECT_EQ (header.lockSlot, juce::Rectangle<int> (12, 10, 18, 18));
    EXPECT_EQ (header.viewSelector.getX(), 42);
    EXPECT_EQ (header.leftButton->getButtonText(), "L");
    EXPECT_EQ (header.rightButton->getButtonText(), "R");
    EXPECT_EQ (graph->getGrid().getLockButton().getBounds(), header.lockSlot);
    EXPECT_FLOAT_EQ (graph->getGrid().getPlotBounds().getY(), 40.0f);

    // Narrower than the full layout: still 38 high, the pill cut to what is left.
    graph->setSize (header.fullLayoutMinimumWidth() - 40, 360);
    EXPECT_EQ (header.getHeight(), 38);
    EXPECT_LE (header.viewSelector.getRight(), header.leftButton->getX());
}

// The axis starts at 20 Hz, so its first label reads "20", never "0": at the width the widened
// analyser strip leaves the graph, where the warp slider has its own row and every label
// shows, and at the usual widths.
TEST_F (FilterGraph, TheFirstFrequencyLabelIsTheAxisStart)
{
    // The widened strip leaves the graph 360 px wide at every editor size (1521 px high in the
    // largest editor, whose unwidened strip gives it 2336 px).
    for (const auto& size : { juce::Point<int> (360, 300), juce::Point<int> (720, 360), juce::Point<int> (980, 377), juce::Point<int> (360, 1521),
                              juce::Point<int> (2336, 1521) })
    {
        graph->setSize (size.x, size.y);
        auto& grid = graph->getGrid();
        // Text painted by child components is left out by the painter test, and level labels by
        // the position test. A recorded line can hold several labels, so it is split at spaces.
        juce::StringArray labels;
        for (const auto& line : recordDrawnText (grid))
            if (line.painter == &grid && line.getInk().getY() > grid.getPlotBounds().getBottom())
                labels.addTokens (line.text, " ", "");
        labels.removeEmptyStrings();

        // An empty list would pass the check for "0" without proving anything, and labels[0] is
        // read below.
        ASSERT_FALSE (labels.isEmpty()) << size.x;
        EXPECT_FALSE (labels.contains ("0")) << size.x << ": " << labels.joinIntoString (" ");
        // With its own row the slider cannot cover the left end of the axis, so the first label
        // must be there. At other sizes only the absence of "0" is required.
        if (grid.isWarpSliderInOwnRow())
        {
            EXPECT_EQ (labels[0], "20") << size.x << ": " << labels.joinIntoString (" ");
        }
    }
}

TEST_F (FilterGraph, SetForHiddenViewWaitsUntilPicked)
{
    // The panel starts in the target view, so this set is kept but not displayed.
    show (filterResponse, -3.0f, 3.0f);
    EXPECT_TRUE (graph->getDisplayedFrequencies().empty());
    ASSERT_NE (graph->findDataSet (filterResponse), nullptr);

    TestWindow window (*graph, 720, 360);
    auto& pill = graph->getHeader().viewSelector;
    // Segment rectangles are relative to the pill, so the pill's position is added before
    // clicking.
    const auto filterSegment = pill.segmentRects()[1].getCentre().toInt() + pill.getPosition();
    window.click (filterSegment);
    EXPECT_EQ (graph->getCurrentView(), filterResponse);
    EXPECT_EQ (graph->getDisplayedFrequencies().size(), 64u);
    EXPECT_GT (graph->drawnPointCount (true), 0);
}

TEST_F (FilterGraph, FirstSetFitsAndEmptySetClearsKeepingRange)
{
    // Equal channels give a span of zero, which has to be widened before an axis can be drawn.
    show (target, 4.0f, 4.0f);
    auto& grid = graph->getGrid();
    EXPECT_LE (grid.getYMin(), 3.0f); // 3 .. 5 snapped outward to the step
    EXPECT_GE (grid.getYMax(), 5.0f);
    const auto min = grid.getYMin(), max = grid.getYMax();

    // Empty vectors remove the curve but must not refit, so the axis does not jump when a curve is
    // cleared.
    graph->setGraphData (target, {}, {}, {}, "cleared");
    EXPECT_TRUE (graph->getDisplayedFrequencies().empty());
    EXPECT_EQ (graph->drawnPointCount (true), 0);
    EXPECT_FLOAT_EQ (grid.getYMin(), min);
    EXPECT_FLOAT_EQ (grid.getYMax(), max);
}

TEST_F (FilterGraph, MalformedSetsAreIncompleteAndLeaveTheRange)
{
    // A valid set comes first, to give the bad sets both a curve to replace and a range to
    // disturb.
    show (target, -1.0f, 5.0f);
    auto& grid = graph->getGrid();
    const auto min = grid.getYMin(), max = grid.getYMax();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    const std::vector<float> f = logFrequencies (16);
    struct Bad { std::vector<float> f, l, r; };
    // The usable levels are 40, far outside the -1 to 5 already fitted, so a bad set that reached
    // the fitting code would visibly move the range.
    const Bad cases[] = {
        { f, std::vector<float> (8, 40.0f), std::vector<float> (16, 40.0f) },   // short left
        { f, std::vector<float> (16, 40.0f), std::vector<float> (200, 40.0f) }, // long right
        { std::vector<float> (4, 100.0f), std::vector<float> (16, 40.0f), std::vector<float> (16, 40.0f) },
        { f, std::vector<float> (16, nan), std::vector<float> (16, 40.0f) },
        { f, std::vector<float> (16, 40.0f), std::vector<float> (16, -std::numeric_limits<float>::infinity()) },
    };

    for (const auto& bad : cases)
    {
        graph->setGraphData (target, bad.f, bad.l, bad.r, "bad");
        EXPECT_FALSE (graph->findDataSet (target)->complete);
        // The bad set replaces the earlier good one, so the old curve must not stay on display.
        EXPECT_TRUE (graph->getDisplayedFrequencies().empty());
        EXPECT_EQ (graph->drawnPointCount (true) + graph->drawnPointCount (false), 0);
        EXPECT_FLOAT_EQ (grid.getYMin(), min);
        EXPECT_FLOAT_EQ (grid.getYMax(), max);
        (void) render (*graph); // painting an incomplete set must not touch its vectors
    }
}

TEST_F (FilterGraph, LockedAxisStaysAndUnlockRefits)
{
    show (target, 0.0f, 6.0f);
    TestWindow window (*graph, 720, 360);
    auto& grid = graph->getGrid();

    window.click (grid.getLockButton().toggleButton);
    ASSERT_TRUE (grid.isYAxisLocked());
    // The range is read after locking, as the reference for the next set. That set spans 20 to 40,
    // wholly outside the 0 to 6 shown before, so a refit could not go unnoticed.
    const auto min = grid.getYMin(), max = grid.getYMax();

    show (target, 20.0f, 40.0f);
    EXPECT_FLOAT_EQ (grid.getYMin(), min);
    EXPECT_FLOAT_EQ (grid.getYMax(), max);

    window.click (grid.getLockButton().toggleButton);
    // The set is sent again after unlocking, so that there is new data to fit. The limits ask for
    // at least 2 dB of room beyond 20 and 40.
    show (target, 20.0f, 40.0f);
    EXPECT_LE (grid.getYMin(), 18.0f);
    EXPECT_GE (grid.getYMax(), 42.0f);
}

TEST_F (FilterGraph, ChannelTogglesAndPointsAboveTwentyKilohertz)
{
    // The last points lie above 20 kHz at 30 dB: not drawn, but they set the range.
    std::vector<float> f { 100.0f, 1000.0f, 10000.0f, 22000.0f, 24000.0f };
    std::vector<float> l { 0.0f, 1.0f, 2.0f, 30.0f, 30.0f }, r { 0.0f, -1.0f, -2.0f, 30.0f, 30.0f };
    graph->setGraphData (target, f, l, r, "t");
    // The upper limit must clear 30, a level found only in the two points that are not drawn.
    // Three of the five points remain for each channel.
    EXPECT_GE (graph->getGrid().getYMax(), 31.0f);
    EXPECT_EQ (graph->drawnPointCount (true), 3);
    EXPECT_EQ (graph->drawnPointCount (false), 3);

    TestWindow window (*graph, 720, 360);
    window.click (*graph->getHeader().leftButton);
    EXPECT_FALSE (graph->isShowingLeftChannel());
    EXPECT_EQ (graph->drawnPointCount (true), 0);
    // Hiding the left channel leaves the right one's three points untouched.
    EXPECT_EQ (graph->drawnPointCount (false), 3);
    EXPECT_EQ (graph->getHeader().leftButton->getButtonText(), "L");

    window.click (*graph->getHeader().rightButton);
    EXPECT_EQ (graph->drawnPointCount (false), 0);
}

TEST_F (FilterGraph, SpanishChannelLettersFromTheFirstDisplayAndAfterToggling)
{
    // The locale manager is shared with other tests, so a destructor brings English back even if
    // this test ends early. Being declared before the panel, it runs after the panel is destroyed.
    struct BackToEnglish { ~BackToEnglish() { LocaleManager::getInstance().loadLocale ("en"); } } restore;
    LocaleManager::getInstance().loadLocale ("es");

    // The fixture's panel was built in English, so a second one is created after the switch to
    // test the letters from its first display.
    FilterGraphPanel spanish;
    spanish.setHeaderControlsVisible (true);
    auto& header = spanish.getHeader();
    EXPECT_EQ (header.leftButton->getButtonText(), "I");
    EXPECT_EQ (header.rightButton->getButtonText(), "D");

    TestWindow window (spanish, 720, 360);
    window.click (*header.leftButton);
    window.click (*header.rightButton);
    EXPECT_FALSE (spanish.isShowingLeftChannel());
    EXPECT_FALSE (spanish.isShowingRightChannel());
    // Toggling must keep the translated letters and not fall back to "L" and "R".
    EXPECT_EQ (header.leftButton->getButtonText(), "I");
    EXPECT_EQ (header.rightButton->getButtonText(), "D");
}
} // namespace filter_graph_panel_test
