/*
 * Checks a control that splits its width into segments, of which one is selected. The first case
 * compares segmentRects with a separate calculation of the sharing rule. The later ones use those
 * rectangles as click targets and as places to sample pixels, so they rest on that geometry.
 * Selection is tested both through setters, which clamp, and through clicks, which call back only
 * on a change.
 */
#include "WidgetTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/SegmentedPillControl.h"
#include "ui/widgets/WidgetPainting.h"

#include <gtest/gtest.h>

namespace segmented_pill_control_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

// The width a segment asks for: its bold 13 px text rounded up, plus 28 px. The sum of such widths
// is a whole number, so the casts to int below lose nothing.
float natural (const juce::String& label)
{
    return (float) std::ceil (WidgetPainting::boldFont (13.0f).getStringWidthFloat (label)) + 28.0f;
}

TEST (SegmentedPillControl, SegmentsShareSpareWidthEquallyAndShrinkInProportion)
{
    SegmentedPillControl pill;
    const juce::StringArray labels { "Curve", "Target", "Difference" };
    pill.setSegments (labels);
    const auto T = natural ("Curve") + natural ("Target") + natural ("Difference");
    EXPECT_EQ (pill.getPreferredWidth(), (int) T);

    // The widths cover both rules and their border. At T + 90 each segment gains 30 px, at T each
    // keeps its natural width, and below T each is scaled by W / T, down to 1 px for all three
    // together.
    for (auto W : { (int) T + 90, (int) T, (int) T / 2, 1 })
    {
        pill.setSize (W, 24);
        const auto rects = pill.segmentRects();
        ASSERT_EQ (rects.size(), 3);
        auto x = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            const auto n = natural (labels[i]);
            const auto expected = (float) W < T ? n * (float) W / T : n + ((float) W - T) / 3.0f;
            EXPECT_NEAR (rects[i].getWidth(), expected, 1e-3) << W << " segment " << i;
            EXPECT_NEAR (rects[i].getX(), x, 1e-3);
            EXPECT_EQ (rects[i].getHeight(), 24.0f);
            x += rects[i].getWidth();
        }
        EXPECT_NEAR (x, (float) W, 1e-3) << "together they span the width";
    }
}

TEST (SegmentedPillControl, SelectionClampsAndOnlyRealChangesCallBack)
{
    SegmentedPillControl pill;
    pill.setSegments ({ "A", "B", "C", "D" });
    pill.setSelectedIndex (3);
    // Going from four segments to two pulls the selection from 3 back to the last valid index, 1.
    // With no segments the index is 0, not -1.
    pill.setSegments ({ "A", "B" });
    EXPECT_EQ (pill.getSelectedIndex(), 1);
    pill.setSelectedIndex (-3);
    EXPECT_EQ (pill.getSelectedIndex(), 0);
    pill.setSegments ({ "Only" });
    pill.setSelectedIndex (5);
    EXPECT_EQ (pill.getSelectedIndex(), 0);
    pill.setSegments ({});
    EXPECT_EQ (pill.getSelectedIndex(), 0);

    juce::Component content;
    content.addAndMakeVisible (pill);
    pill.setSegments ({ "One", "Two", "Three" });
    pill.setBounds (0, 0, 300, 24);
    std::vector<int> calls;
    pill.onSelectionChanged = [&] (int index) { calls.push_back (index); };

    TestWindow window (content, 300, 30);

    mendora::test::widgets::moveAside (content);
    const auto rects = pill.segmentRects();
    window.click (rects[2].getCentre().toInt());
    // The second click lands on the segment that is already selected and must not call back, so
    // the calls are 2 and then 0.
    window.click (rects[2].getCentre().toInt());
    window.click (rects[0].getCentre().toInt());
    window.click ({ 150, 28 }); // below the control
    EXPECT_EQ (calls, (std::vector<int> { 2, 0 }));

    window.moveTo (rects[1].getCentre().toInt());
    EXPECT_EQ (pill.getHoveredIndex(), 1);

    pill.setEnabled (false);
    window.click (rects[1].getCentre().toInt());
    EXPECT_EQ (pill.getSelectedIndex(), 0);
    EXPECT_EQ (calls.size(), 2u);
}

TEST (SegmentedPillControl, PaintsTheSelectedSegmentPinkAndSeparatorsBetweenUnselected)
{
    SegmentedPillControl pill;
    // Empty labels give equal segments: each asks for 28 px, and the spare 300 - 84 = 216 px adds
    // 72, making 100 px each.
    pill.setSegments ({ "", "", "" });
    pill.setSize (300, 30);
    pill.setSelectedIndex (0);
    const auto image = paintInto (pill);
    const auto rects = pill.segmentRects();

    const int x = (int) rects[0].getCentreX(), y = 22;
    const auto pink = TC::Button::DARK_FILL.overlaidWith (
        gradientAt (TC::Button::PINK_GRADIENT_1, rects[0].getTopLeft(), TC::Button::PINK_GRADIENT_2, rects[0].getBottomRight(), x, y));
    EXPECT_TRUE (coloursClose (pixelAt (image, x, y), pink, 6)) << pixelAt (image, x, y).toDisplayString (true);
    EXPECT_TRUE (coloursClose (pixelAt (image, (int) rects[1].getCentreX(), y), TC::Button::DARK_FILL, 2));

    // Separator between the two unselected segments only.
    const auto separator = TC::Button::DARK_FILL.overlaidWith (TC::Button::BORDER_NORMAL_1.withAlpha ((juce::uint8) 0x59));
    // The third segment starts at x = 200, so the sampled column is 199. The boundary at 100
    // touches the selected segment, which is why this one is used.
    const auto sepX = (int) std::floor (rects[2].getX() - 0.5f);
    EXPECT_FALSE (coloursClose (pixelAt (image, sepX, 15), TC::Button::DARK_FILL, 1)) << "separator drawn";
    // The wide tolerance allows for a line that only partly covers the pixel; the check before it
    // is the one that proves something was drawn.
    EXPECT_TRUE (coloursClose (pixelAt (image, sepX, 15), separator, 40));

    for (auto [w, h] : { std::pair { 0, 30 }, std::pair { 30, 0 }, std::pair { -1, -1 } })
    {
        pill.setSize (w, h);
        paintInto (pill);
    }
}
} // namespace segmented_pill_control_test
