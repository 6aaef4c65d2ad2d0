// Where the meter card, the meter row and their sections place their parts.
#include "ui/analysers/meters/MeterLayouts.h"

#include <gtest/gtest.h>

namespace meter_layouts_test
{
using Box = juce::Rectangle<int>;

TEST (MeterLayouts, TheCardGivesEachSection101PixelsAndLetsTheLastShrink)
{
    // Sections start every 107 px, 101 of width and a 6 px gap, so the third has 250 - 214 = 36
    // left.
    const auto card = MeterLayouts::card (250, 295, false);
    EXPECT_EQ (card.sections[0], Box (0, 0, 101, 295));
    EXPECT_EQ (card.sections[1], Box (107, 0, 101, 295));
    EXPECT_EQ (card.sections[2], Box (214, 0, 36, 295));
    // A lock sits 3 px right of and 4 px below its section's corner, so the third is at 214 + 3 =
    // 217.
    EXPECT_EQ (card.locks[0], Box (3, 4, 18, 18));
    EXPECT_EQ (card.locks[2], Box (217, 4, 18, 18));

    const auto hosted = MeterLayouts::card (335, 370, true);
    // Laid out in (10, 10, 325, 350): three full sections leave 10 px of it free.
    EXPECT_EQ (hosted.sections[0], Box (10, 10, 101, 350));
    // The inset moves the start: 10 + 2 * 107 = 224, and the height is 370 - 20 = 350.
    EXPECT_EQ (hosted.sections[2], Box (224, 10, 101, 350));

    // The card is smaller than its own inset, so plain subtraction would give negative sizes.
    const auto narrow = MeterLayouts::card (5, 5, true);
    for (const auto& section : narrow.sections)
        EXPECT_TRUE (section.getWidth() >= 0 && section.getHeight() >= 0);
}

TEST (MeterLayouts, TheRowSplitsIntoThreeColumnsAndTheSpacerTakesTheRest)
{
    // Two 6 px gaps leave 388, and 388 / 3 rounds down to 129. The spacer starts at 2 * 135 = 270
    // and takes the odd pixel.
    const auto row = MeterLayouts::row (400, 80, false);
    EXPECT_EQ (row.sections[0], Box (0, 0, 129, 80));
    EXPECT_EQ (row.sections[1], Box (135, 0, 129, 80));
    EXPECT_EQ (row.spacer, Box (270, 0, 130, 80));
    EXPECT_EQ (row.locks[1], Box (138, 4, 18, 18));

    // Eight pixels do not even cover the two gaps, so the columns must stop at zero.
    const auto tiny = MeterLayouts::row (8, 80, false);
    EXPECT_EQ (tiny.sections[0].getWidth(), 0);
    EXPECT_GE (tiny.spacer.getWidth(), 0);
}

TEST (MeterLayouts, AVerticalSectionNarrowerThan101ShrinksItsRightColumnFirst)
{
    // The left column takes 48 px and the gap 5, so the right one starts at 53: at width 80 it
    // keeps 27. Below 53 its start is held at the section's edge, with no width.
    const struct { int width, rightX, rightWidth; } cases[] { { 101, 53, 48 }, { 80, 53, 27 }, { 50, 50, 0 }, { 30, 30, 0 } };
    for (const auto& c : cases)
    {
        const auto s = MeterLayouts::verticalSection (c.width, 295, 40, true, false);
        EXPECT_EQ (s.leftBar.getWidth(), juce::jmin (c.width, 48)) << c.width;
        EXPECT_EQ (s.rightBar.getX(), c.rightX) << c.width;
        EXPECT_EQ (s.rightBar.getWidth(), c.rightWidth) << c.width;
    }
}

TEST (MeterLayouts, AVerticalSectionStacksTitleValueBarsAndReadoutsOrABadge)
{
    // The title is the 40 px text plus 10, centred at (101 - 50) / 2 = 25. The bars get 295 - 40
    // above - 25 below = 230.
    const auto s = MeterLayouts::verticalSection (101, 295, 40, true, false);
    EXPECT_EQ (s.title, Box (25, 0, 50, 20));
    EXPECT_EQ (s.value, Box (0, 20, 101, 18));
    EXPECT_EQ (s.leftBar, Box (0, 40, 48, 230));
    EXPECT_EQ (s.leftReadout, Box (0, 270, 48, 25));
    EXPECT_EQ (s.rightReadout, Box (53, 270, 48, 25));
    EXPECT_EQ (s.slider, Box (40, 55, 20, 190)) << "centred on the gap, 15 px below the bars' top, 25 px short of their bottom";
    EXPECT_EQ (s.rowToggle, Box (77, -2, 24, 24));

    // With the flags swapped the badge takes the readouts' strip at 200 - 25 = 175, and it stays
    // 101 wide although the section has 120.
    const auto badge = MeterLayouts::verticalSection (120, 200, 40, false, true);
    EXPECT_TRUE (badge.value.isEmpty());
    EXPECT_EQ (badge.badge, Box (0, 175, 101, 25));
    EXPECT_TRUE (badge.leftReadout.isEmpty() && badge.rightReadout.isEmpty());

    // A height of 30 is less than the 40 px above the bars, before the slider's own margins are
    // taken off.
    const auto flat = MeterLayouts::verticalSection (101, 30, 40, true, false);
    EXPECT_GE (flat.slider.getHeight(), 0) << "too short for a slider: an empty one, not a negative one";
}

TEST (MeterLayouts, ARowSectionShortensItsTitleBeforeItsValue)
{
    // Title text 60 px, value text 40 px.
    const struct { int width, titleWidth, valueX, valueWidth; } cases[] {
        { 300, 70, 107, 50 },  // room for both
        { 150, 63, 100, 50 },  // the title gives way
        { 90, 3, 40, 50 },
        { 80, 0, 37, 43 },     // no title left; the value is cut at the edge
    };
    for (const auto& c : cases)
    {
        // Both boxes are their text plus 10 px, with 5 px between them. At width 150 the value
        // moves to 150 - 50 = 100 and the title keeps 100 - 5 - 32 = 63. At 80 the value cannot go
        // left of 32 + 5 = 37, so 43 px remain.
        const auto s = MeterLayouts::rowSection (c.width, 80, 60, 40, true);
        EXPECT_EQ (s.title, Box (32, 0, c.titleWidth, 20)) << c.width;
        EXPECT_EQ (s.value, Box (c.valueX, 0, c.valueWidth, 20)) << c.width;
    }

    const auto s = MeterLayouts::rowSection (300, 80, 60, 40, true);
    EXPECT_EQ (s.leftReadout, Box (0, 25, 43, 20));
    EXPECT_EQ (s.leftBar, Box (43, 25, 257, 20));
    EXPECT_EQ (s.rightBar, Box (43, 49, 257, 20));
    // The slider is centred on the gap between the bars: 35 + 12 = 47, midway between 45 and 49.
    EXPECT_EQ (s.slider, Box (65, 35, 235, 24));

    // Without a slider the title keeps its place and width.
    const auto noSlider = MeterLayouts::rowSection (300, 80, 60, 40, false);
    EXPECT_EQ (noSlider.title, Box (32, 0, 70, 20));
    EXPECT_TRUE (noSlider.slider.isEmpty());
}
} // namespace meter_layouts_test
