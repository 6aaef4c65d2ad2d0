#include <gtest/gtest.h>

#include "ui/analysers/spectrogram/SpectrogramOverlayLayout.h"
#include "ui/analysers/spectrogram/SpectrogramRenderPlan.h"

#include <cmath>

namespace spectrogram_render_plan_test
{
using namespace SpectrogramRenderPlan;

TEST (SpectrogramRenderPlan, NearestRoundsHalfToEven)
{
    EXPECT_EQ (nearest (0.5), 0);
    EXPECT_EQ (nearest (1.5), 2);
    EXPECT_EQ (nearest (2.5), 2);
    EXPECT_EQ (nearest (-0.5), 0);
    EXPECT_EQ (nearest (2.6), 3);
    EXPECT_EQ (nearest (std::nan ("")), 0);
}

// Slices spread over the frames with the newest at the front; never more slices than frames.
TEST (SpectrogramRenderPlan, SlicesSpreadEvenlyOverTheFrames)
{
    std::vector<RenderedFrameSlice> slices;

    chooseSlices (360, 160, slices);
    ASSERT_EQ (slices.size(), 160u);
    for (int k = 0; k < 160; ++k)
    {
        EXPECT_EQ (slices[(size_t) k].frameIndex, nearest (k * 359.0 / 159.0)) << k;
        EXPECT_FLOAT_EQ (slices[(size_t) k].age, (float) ((359.0 - k * 359.0 / 159.0) / 179.0));
        EXPECT_EQ (slices[(size_t) k].depthPosition, slices[(size_t) k].age);
    }
    EXPECT_EQ (slices.back().frameIndex, 359);
    EXPECT_EQ (slices.back().age, 0.0f);

    chooseSlices (12, 160, slices);
    ASSERT_EQ (slices.size(), 12u);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (slices[(size_t) k].frameIndex, k);

    chooseSlices (1, 160, slices);
    ASSERT_EQ (slices.size(), 1u);
    EXPECT_EQ (slices[0].frameIndex, 0);
    EXPECT_EQ (slices[0].age, 0.0f);

    chooseSlices (0, 160, slices);
    EXPECT_TRUE (slices.empty());
}

// The newest slice is drawn at full strength; after 0.08 depth units it is at 0.85 and it then
// moves to the fade opacity at one unit.
TEST (SpectrogramRenderPlan, AlphaFollowsAgeLevelAndIntensity)
{
    EXPECT_FLOAT_EQ (fadeFactor (0.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ (fadeFactor (0.04f, 0.3f), 0.925f);
    EXPECT_FLOAT_EQ (fadeFactor (0.08f, 0.3f), 0.85f);
    EXPECT_FLOAT_EQ (fadeFactor (1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ (fadeFactor (5.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ (fadeFactor (0.54f, 0.3f), 0.575f);

    const struct
    {
        float peak, intensity, age, fade, alpha;
    } cases[] = {
        { 0.0f, 1.0f, 0.0f, 1.0f, 0.16f },    // silent newest slice
        { 0.0f, 1.0f, 1.0f, 0.05f, 0.1f },    // silent and faded: never below 0.1
        { 1.0f, 1.0f, 0.0f, 1.0f, 0.96f },    // at the ceiling: never above 0.96
        { 1.0f, 0.4f, 0.0f, 1.0f, 0.56f },
        { 0.5f, 0.8f, 1.0f, 0.5f, 0.28f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (sliceAlpha (c.peak, c.intensity, c.age, c.fade), c.alpha, 1.0e-6f) << c.peak << " " << c.age;

    EXPECT_EQ (alphaByte (0.16f), 41);
    EXPECT_EQ (alphaByte (0.96f), 245);
    EXPECT_EQ (alphaByte (0.1f), 26);
}

// About one drawn point per pixel of the front edge, never more than the row holds.
TEST (SpectrogramRenderPlan, PointBudgetFollowsTheFrontEdge)
{
    EXPECT_EQ (pointCount (512, 760.0f), 512);
    EXPECT_EQ (pointCount (512, 199.6f), 201);
    EXPECT_EQ (pointCount (1024, 0.4f), 2);
    EXPECT_EQ (pointCount (1024, std::numeric_limits<float>::infinity()), 1024);
    EXPECT_EQ (pointCount (1024, std::nanf ("")), 1024);

    EXPECT_EQ (pointStride (512, 201), 2);
    EXPECT_EQ (pointStride (512, 512), 1);
    EXPECT_EQ (pointStride (1024, 2), 512);
}

TEST (SpectrogramRenderPlan, AxisLabelsScaleWithTheLabelSize)
{
    const auto small = AxisLabelMetrics::forLabelSize (9.6f);
    EXPECT_FLOAT_EQ (small.fontSize, 10.0f);
    EXPECT_EQ (small.width, 33);
    EXPECT_EQ (small.height, 13);
    EXPECT_EQ (small.gap, 40);

    const auto normal = AxisLabelMetrics::forLabelSize (12.0f);
    EXPECT_EQ (normal.width, 40);
    EXPECT_EQ (normal.height, 16);
    EXPECT_EQ (normal.gap, 48);
    EXPECT_EQ (normal.textOffset, 4);

    EXPECT_FLOAT_EQ (AxisLabelMetrics::forLabelSize (18.0f).fontSize, 16.0f);
}

// The top row at the reference size and at a small one: floor selector, channel buttons and the
// title only where its text fits.
TEST (SpectrogramRenderPlan, ControlsLayOutAlongTheTopEdge)
{
    const auto reference = layoutControls (340, 250, [] (float) { return 70; });
    EXPECT_EQ (reference.dbFloorSelector, juce::Rectangle<int> (30, 3, 22, 22));
    EXPECT_EQ (reference.channelButtons[0], juce::Rectangle<int> (52, 3, 44, 22));
    EXPECT_EQ (reference.channelButtons[1], juce::Rectangle<int> (101, 3, 22, 22));
    EXPECT_EQ (reference.channelButtons[2], juce::Rectangle<int> (128, 3, 22, 22));
    EXPECT_EQ (reference.channelButtons[3], juce::Rectangle<int> (197, 3, 44, 22));
    EXPECT_EQ (reference.channelButtons[4], juce::Rectangle<int> (246, 3, 44, 22));
    EXPECT_EQ (reference.gridWarpSlider, juce::Rectangle<int> (93, 225, 100, 20));
    EXPECT_FLOAT_EQ (reference.fontSize, 12.0f);
    EXPECT_FALSE (reference.titleShown) << "23 px between R and MID cannot hold the title";
    EXPECT_TRUE (reference.title.isEmpty());

    const auto wide = layoutControls (900, 560, [] (float) { return 70; });
    EXPECT_TRUE (wide.titleShown);
    EXPECT_EQ (wide.title.getX(), wide.channelButtons[2].getRight() + 12);
    EXPECT_EQ (wide.title.getRight() + 12, wide.channelButtons[3].getX());

    // The title needs its width plus 12: exactly enough shows it, one pixel less hides it.
    const int available = wide.channelButtons[3].getX() - wide.title.getX() - 12;
    EXPECT_TRUE (layoutControls (900, 560, [available] (float) { return available - 12; }).titleShown);
    EXPECT_FALSE (layoutControls (900, 560, [available] (float) { return available - 11; }).titleShown);

    const auto small = layoutControls (200, 120, nullptr);
    EXPECT_EQ (small.channelButtons[0].getHeight(), 18);
    EXPECT_FLOAT_EQ (small.fontSize, 10.0f);
    EXPECT_EQ (small.gridWarpSlider, juce::Rectangle<int> (93, 95, 100, 20));

    const auto empty = layoutControls (0, 0, nullptr);
    EXPECT_EQ (empty.channelButtons[0].getHeight(), 22);
}

// Captions longer than a wide button widen it: STEREO pushes L and R right, MID and SIDE grow
// leftwards from the right edge; the narrow L and R keep their size.
TEST (SpectrogramRenderPlan, WideButtonsGrowToTheirCaptions)
{
    const auto grown = layoutControls (900, 560, nullptr, [] (int button, int, float) { return button == 1 ? 90 : 80; });
    const auto plain = layoutControls (900, 560, nullptr);
    EXPECT_EQ (grown.channelButtons[0].withWidth (plain.channelButtons[0].getWidth()), plain.channelButtons[0]);
    EXPECT_EQ (grown.channelButtons[0].getWidth(), 80);
    EXPECT_EQ (grown.channelButtons[1].getWidth(), plain.channelButtons[1].getWidth());
    EXPECT_EQ (grown.channelButtons[1].getX(), plain.channelButtons[1].getX() + 80 - plain.channelButtons[0].getWidth());
    EXPECT_EQ (grown.channelButtons[4].getRight(), plain.channelButtons[4].getRight());
    EXPECT_EQ (grown.channelButtons[4].getWidth(), 80);
    EXPECT_EQ (grown.channelButtons[3].getWidth(), 80);
    EXPECT_EQ (grown.channelButtons[4].getX() - grown.channelButtons[3].getRight(),
               plain.channelButtons[4].getX() - plain.channelButtons[3].getRight());

    // Shorter captions leave the buttons at their own width.
    const auto narrow = layoutControls (900, 560, nullptr, [] (int, int, float) { return 10; });
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (narrow.channelButtons[i], plain.channelButtons[i]) << i;
}

// In a narrow view (the correction strip's) MID and SIDES lay over L and R: they follow R, then
// take a second row, and no button runs into another or past the view's right edge.
TEST (SpectrogramRenderPlan, NarrowViewsKeepTheChannelButtonsApart)
{
    for (const int width : { 150, 200, 240, 280, 340, 900 })
    {
        const auto layout = layoutControls (width, 300, nullptr, [] (int button, int, float) { return button == 0 ? 60 : 50; });
        const auto& b = layout.channelButtons;
        for (size_t i = 0; i < b.size(); ++i)
        {
            EXPECT_LE (b[i].getRight(), width) << width << " button " << i;
            for (size_t j = i + 1; j < b.size(); ++j)
                EXPECT_FALSE (b[i].intersects (b[j])) << width << ": buttons " << i << " and " << j;
        }
        EXPECT_EQ (b[3].getY(), b[4].getY()) << width << ": MID and SIDES stay together";
    }
}

//==============================================================================
TEST (SpectrogramOverlayLayout, SettingsCardHoldsElevenRowsInThreeColumns)
{
    // Too narrow for a fourth column of 80 px.
    const auto layout = SpectrogramOverlayLayout::layoutSettings (400, 560);
    EXPECT_EQ (layout.settingsButton, juce::Rectangle<int> (400 - 30 - 12, 3, 30, 30));
    // Below the gear, its close button in a row of its own at the top right.
    EXPECT_EQ (layout.card, juce::Rectangle<int> (400 - 16 - 284, 37, 284, 256));
    EXPECT_EQ (layout.closeButton, juce::Rectangle<int> (layout.card.getRight() - 26, 43, 20, 20));

    // Columns of (260 - 20) / 3 = 80 px with 10 px gaps; rows of 46 px with 10 px gaps.
    const int x0 = layout.card.getX() + 12, y0 = 37 + 30;
    EXPECT_EQ (layout.labels[0], juce::Rectangle<int> (x0, y0, 80, 18));
    EXPECT_EQ (layout.dropdowns[0], juce::Rectangle<int> (x0, y0 + 18, 80, 28));
    EXPECT_EQ (layout.labels[1].getX(), x0 + 90);
    EXPECT_EQ (layout.dropdowns[2], juce::Rectangle<int> (x0 + 180, y0 + 18, 80, 28));
    EXPECT_EQ (layout.labels[3].getY(), y0 + 56);
    EXPECT_EQ (layout.labels[9].getY(), y0 + 3 * 56);
    EXPECT_EQ (layout.labels[10].getX(), x0 + 135) << "the last row's two share its width";

    // The same rules at the smallest sizes: nothing negative.
    for (auto [w, h] : { std::pair { 40, 30 }, std::pair { 0, 0 }, std::pair { 100, 60 } })
    {
        const auto tiny = SpectrogramOverlayLayout::layoutSettings (w, h);
        EXPECT_GE (tiny.card.getWidth(), 0);
        EXPECT_GE (tiny.card.getHeight(), 0);
        for (int i = 0; i < SpectrogramOverlayLayout::settingsRowCount; ++i)
        {
            EXPECT_GE (tiny.dropdowns[(size_t) i].getWidth(), 0);
            EXPECT_GE (tiny.dropdowns[(size_t) i].getHeight(), 0);
            EXPECT_GE (tiny.labels[(size_t) i].getHeight(), 0);
        }
    }
    EXPECT_EQ (SpectrogramOverlayLayout::layoutSettings (40, 30).card.getWidth(), 0);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutSettings (40, 30).card.getHeight(), 0);
}

// The gear sat over the card's top edge and the close button on the "Average" caption; the
// card's columns were too narrow for "ENVELOPE GRID", in a wide tile it hid the plot, and in a
// small tile it still covered most of it.
TEST (SpectrogramOverlayLayout, TheCardKeepsClearOfItsButtonsAndWidensToItsTexts)
{
    struct Case
    {
        int width, height, columnWidthToFit, columns;
        bool scrolls;
    };
    const Case cases[] { { 360, 260, 150, 1, true },   { 900, 560, 0, 6, false },   { 900, 560, 150, 4, false },
                         { 2488, 1860, 150, 6, false }, { 700, 300, 120, 2, true },  { 340, 250, 0, 1, true },
                         { 1400, 270, 100, 6, false },  { 372, 900, 120, 3, false }, { 372, 500, 165, 3, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", columns of " + juce::String (c.columnWidthToFit));
        const auto layout = SpectrogramOverlayLayout::layoutSettings (c.width, c.height, c.columnWidthToFit);
        EXPECT_GE (layout.settingsButton.getY(), 3);
        EXPECT_FALSE (layout.settingsButton.intersects (layout.card));
        EXPECT_TRUE (layout.card.contains (layout.closeButton));
        EXPECT_FALSE (layout.closeButton.intersects (layout.rowsView)) << "rows scroll under the close button";
        EXPECT_TRUE (juce::Rectangle<int> (c.width, c.height).contains (layout.card));
        EXPECT_TRUE (2 * layout.card.getHeight() <= c.height || 2 * layout.card.getWidth() <= c.width)
            << "the card " << layout.card.toString() << " covers more than half the view both ways";

        EXPECT_EQ (layout.rowsScroll(), c.scrolls);
        EXPECT_TRUE (layout.card.contains (layout.rowsView));
        EXPECT_EQ (layout.rowsContent.getPosition(), layout.rowsView.getPosition());
        EXPECT_EQ (layout.rowsView.getWidth() - layout.rowsContent.getWidth(),
                   c.scrolls ? SpectrogramOverlayLayout::settingsScrollBarThickness : 0) << "room for the scroll bar only when it shows";
        EXPECT_GE (layout.rowsContent.getHeight(), layout.rowsView.getHeight());
        for (int i = 0; i < SpectrogramOverlayLayout::settingsRowCount; ++i)
        {
            EXPECT_FALSE (layout.closeButton.intersects (layout.labels[(size_t) i])) << i;
            EXPECT_FALSE (layout.closeButton.intersects (layout.dropdowns[(size_t) i])) << i;
            EXPECT_TRUE (layout.rowsContent.contains (layout.labels[(size_t) i])) << i;
            EXPECT_TRUE (layout.rowsContent.contains (layout.dropdowns[(size_t) i])) << i;
            EXPECT_GE (layout.dropdowns[(size_t) i].getHeight(), c.scrolls ? 28 : 20) << i;
        }
        EXPECT_EQ (layout.labels[(size_t) c.columns].getX(), layout.labels[0].getX()) << "a new row after " << c.columns;
        if (c.columns > 1)
        {
            EXPECT_GT (layout.labels[(size_t) c.columns - 1].getX(), layout.labels[0].getX());
        }
        if (layout.card.getWidth() >= c.columns * c.columnWidthToFit + (c.columns - 1) * 10 + 24 + (c.scrolls ? 8 : 0))
        {
            EXPECT_GE (layout.dropdowns[0].getWidth(), c.columnWidthToFit);
        }
    }
}

// Held to half the height the card keeps all its columns; held to half the width it keeps the
// view's height and fewer columns: whichever covers less is taken.
TEST (SpectrogramOverlayLayout, ASmallViewsCardTakesTheSmallerOfTwoBounds)
{
    // 372 wide: half the width (186) holds one column, 11 rows scroll in a card as tall as the view.
    const auto narrow = SpectrogramOverlayLayout::layoutSettings (372, 265, 165);
    EXPECT_EQ (narrow.card, juce::Rectangle<int> (372 - 16 - 186, 37, 186, 265 - 37 - 8));
    EXPECT_EQ (narrow.dropdowns[1].getX(), narrow.dropdowns[0].getX());
    EXPECT_EQ (narrow.rowsContent.getHeight(), 11 * 46 + 10 * 10);

    // 900 x 250 with wide columns: three of them in a card of half the height (125 px).
    const auto low = SpectrogramOverlayLayout::layoutSettings (900, 250, 200);
    EXPECT_EQ (low.card.getHeight(), 125);
    EXPECT_EQ (low.card.getWidth(), 3 * 200 + 2 * 10 + 24 + 8);
    EXPECT_EQ (low.labels[1].getY(), low.labels[0].getY());
    EXPECT_EQ (low.labels[2].getY(), low.labels[0].getY());
    EXPECT_EQ (low.rowsView.getHeight(), 125 - 30 - 12);
    EXPECT_EQ (low.rowsContent.getHeight(), 4 * 46 + 3 * 10);
}

TEST (SpectrogramOverlayLayout, ViewPanelNeedsRoomAndSitsTopRight)
{
    for (auto [w, h] : { std::pair { 359, 400 }, std::pair { 400, 259 }, std::pair { 200, 120 } })
    {
        EXPECT_FALSE (SpectrogramOverlayLayout::viewControlsFit (w, h));
        EXPECT_TRUE (SpectrogramOverlayLayout::layoutViewPanel (w, h).panel.isEmpty()) << w << " x " << h;
    }

    EXPECT_TRUE (SpectrogramOverlayLayout::viewControlsFit (360, 260));
    const auto small = SpectrogramOverlayLayout::layoutViewPanel (360, 260);
    EXPECT_EQ (small.panel, juce::Rectangle<int> (360 - 6 - 96, 6 + 42, 96, 260 - 12 - 42 - 14));

    // 900 x 520 is scale 1: 8 px margin, 46 px top reserve, 112 x (5 x 46 + 16 + 16) panel.
    const auto full = SpectrogramOverlayLayout::layoutViewPanel (900, 520);
    EXPECT_EQ (full.panel, juce::Rectangle<int> (900 - 8 - 112, 54, 112, 262));
    EXPECT_EQ (full.rows[0], juce::Rectangle<int> (9, 8, 94, 46));
    EXPECT_EQ (full.rows[1].getY(), 8 + 46 + 4);
    EXPECT_EQ (full.rows[4].getBottom(), 262 - 8);

    // Rows that need more room widen the panel leftwards, up to the component's width.
    const auto widened = SpectrogramOverlayLayout::layoutViewPanel (900, 520, 150);
    EXPECT_EQ (widened.panel, juce::Rectangle<int> (900 - 8 - 168, 54, 168, 262));
    EXPECT_EQ (widened.rows[0].getWidth(), 150);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewPanel (900, 520, 50).panel, full.panel);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewPanel (360, 260, 2000).panel.getWidth(), 360 - 12);
}

TEST (SpectrogramOverlayLayout, ViewRowValueWidthFollowsItsText)
{
    const auto narrow = SpectrogramOverlayLayout::layoutViewRow (94, 46, 15);
    EXPECT_EQ (narrow.value, juce::Rectangle<int> (94 - 28, 0, 28, 15));
    EXPECT_EQ (narrow.name, juce::Rectangle<int> (0, 0, 94 - 28, 15));
    EXPECT_EQ (narrow.slider, juce::Rectangle<int> (0, 16, 94, 29));

    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewRow (94, 46, 30).value.getWidth(), 38);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewRow (94, 46, 60).value.getWidth(), 47);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewRow (20, 10, 60).value.getWidth(), 20);
    EXPECT_EQ (SpectrogramOverlayLayout::layoutViewRow (20, 10, 60).slider.getHeight(), 0);
}
} // namespace spectrogram_render_plan_test
