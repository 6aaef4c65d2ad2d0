/*
 * Checks the arrow button and the lock button by rendering them to images and by sending real
 * clicks through a test window. The image helpers reduce a rendering to a pixel count and a widest
 * row, so the arrow's direction can be tested without a reference picture. The lock test moves one
 * button through three bindings on the same processor double, and its steps build on each other:
 * stored value, click, host change, then an id that does not exist.
 */
#include "WidgetTestSupport.h"
#include "support/ProcessorDouble.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/LockButtonComponent.h"

#include <gtest/gtest.h>

namespace arrow_and_lock_test
{
using namespace mendora::test::ui;
namespace TC = TemplateConstantsV2;

/** Mean vertical position of the drawn pixels; the arrow head's side shows which way it points. */
struct InkSummary
{
    int count = 0;
    double meanY = 0, topHalf = 0, bottomHalf = 0;
};

// Pixels with an alpha of 40 or less count as empty, which drops faint antialiased edges. The
// middle row of an odd height falls in the bottom half: with height 5, rows 0 and 1 are top and
// rows 2 to 4 are bottom.
InkSummary ink (const juce::Image& image)
{
    InkSummary s;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 40)
            {
                ++s.count;
                s.meanY += y;
                (y < image.getHeight() / 2 ? s.topHalf : s.bottomHalf) += 1;
            }
    // A blank image keeps meanY at 0 instead of dividing by zero.
    if (s.count > 0)
        s.meanY /= s.count;
    return s;
}

/** Rows with many pixels: the arrow head is the wide part. */
int widestRow (const juce::Image& image)
{
    // Starting the count at -1 makes a blank image return row 0, and an image without rows return
    // -1. The comparison below is strict, so the topmost of equally wide rows wins.
    int best = -1, bestCount = -1;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 40 ? 1 : 0;
        if (count > bestCount)
            bestCount = count, best = y;
    }
    return best;
}

TEST (ArrowButtonComponent, PointsUpWhenOnAndFollowsAForcedDirection)
{
    ArrowButtonComponent arrow;
    arrow.setSize (40, 40);

    // Rendered before the toggle is switched on, so this is the look of the off state.
    const auto downImage = render (arrow);
    arrow.toggleButton.setToggleState (true, juce::dontSendNotification);
    const auto upImage = render (arrow);
    // Must come before the row checks: widestRow returns 0 for a blank image, which would pass as
    // an arrow pointing up.
    ASSERT_GT (ink (upImage).count, 20);
    EXPECT_LT (widestRow (upImage), 20) << "head at the top when up";
    EXPECT_GT (widestRow (downImage), 20) << "head at the bottom when down";
    // Column 19 is next to the centre of the 40 px width. Alpha is forced to 255 so the comparison
    // covers the colour alone, not the edge blending.
    EXPECT_TRUE (coloursClose (pixelAt (upImage, 19, widestRow (upImage)).withAlpha ((juce::uint8) 255), TC::Text::PRIMARY, 4));

    // Forced down: clicks still flip the toggle and call back, the drawing stays down.
    juce::Component content;
    content.addAndMakeVisible (arrow);
    arrow.setBounds (0, 0, 40, 40);
    arrow.directionForced = true;
    arrow.forcedDirection = 1;
    int clicks = 0;
    arrow.toggleButton.onClick = [&] { ++clicks; };
    TestWindow window (content, 40, 40);
    mendora::test::widgets::moveAside (content);
    // The toggle is still on from the first half of the test, so the click below turns it off.
    const auto before = arrow.toggleButton.getToggleState();
    window.click ({ 20, 20 });
    EXPECT_EQ (clicks, 1);
    EXPECT_NE (arrow.toggleButton.getToggleState(), before) << "the toggle still flips";
    EXPECT_GT (widestRow (render (arrow)), 20) << "but the drawing stays down";
    // Switches the toggle back on. This is the telling case, because an unforced arrow would point
    // up in this state.
    arrow.toggleButton.setToggleState (! arrow.toggleButton.getToggleState(), juce::dontSendNotification);
    EXPECT_GT (widestRow (render (arrow)), 20);
}

TEST (ArrowAndLock, ZeroAndNegativeSizesDrawNothing)
{
    ArrowButtonComponent arrow;
    LockButtonComponent lock;

    // JUCE clamps negative sizes to 0, so the last pair is laid out as 0 x 10.
    for (auto [w, h] : { std::pair { 0, 0 }, std::pair { 0, 30 }, std::pair { -4, 10 } })
    {
        arrow.setSize (w, h);
        lock.setSize (w, h);
        // A fixed 10 x 10 canvas, cleared to transparent, stands apart from the widget size, so
        // stray drawing from an empty widget would show up in it.
        juce::Image image (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (image);
        arrow.toggleButton.paintEntireComponent (g, false);
        lock.toggleButton.paintEntireComponent (g, false);
        EXPECT_EQ (ink (image).count, 0);
    }
}

TEST (LockButtonComponent, FollowsTheBoundParameterAndRebindsCleanly)
{
    ProcessorDouble processor;
    // Set before the button is bound, so the toggle can be on below just by reading the stored
    // value at binding time.
    processor.setFromHost ("input_lock", 1.0f);

    LockButtonComponent lock;
    EXPECT_EQ (lock.getTooltip(), "Lock parameter during preset loading");
    lock.setParameterAttachment (processor.state, "input_lock");
    EXPECT_TRUE (lock.toggleButton.getToggleState()) << "stored value shown without a click";

    lock.setParameterAttachment (processor.state, "output_lock");
    EXPECT_FALSE (lock.toggleButton.getToggleState());

    juce::Component content;
    content.addAndMakeVisible (lock);
    lock.setBounds (0, 0, 30, 30);
    TestWindow window (content, 30, 30);
    mendora::test::widgets::moveAside (content);
    window.click ({ 15, 15 });
    EXPECT_EQ (processor.getValue ("output_lock"), 1.0f);
    EXPECT_EQ (processor.getValue ("input_lock"), 1.0f) << "the first binding is gone";
    // The toggle is on from the click. It must stay on here, which shows that the old parameter no
    // longer drives the button.
    processor.setFromHost ("input_lock", 0.0f);
    EXPECT_TRUE (lock.toggleButton.getToggleState());

    processor.setFromHost ("output_lock", 0.0f);
    // Runs the message loop briefly so that an update delivered asynchronously has arrived before
    // the check.
    mendora::test::pumpMessages (20);
    EXPECT_FALSE (lock.toggleButton.getToggleState());

    // An unknown id leaves no attachment behind, so the toggle set below for the drawing check is
    // not tied to a parameter.
    lock.setParameterAttachment (processor.state, "no_such_parameter");
    EXPECT_EQ (lock.parameterAttachment, nullptr);

    // Locked: pink padlock.
    lock.toggleButton.setToggleState (true, juce::dontSendNotification);
    const auto image = render (lock);
    bool pinkFound = false;
    const auto pink = TC::CorePalette::GRADIENT_PINK_START.withAlpha ((juce::uint8) 255);
    for (int y = 0; y < 30 && ! pinkFound; ++y)
        for (int x = 0; x < 30 && ! pinkFound; ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Pixels below alpha 0xB0 are skipped, as their colour is unreliable at soft edges.
            // The rest are made opaque so the tolerance of 6 applies to the colour.
            pinkFound = p.getAlpha() >= 0xB0 && coloursClose (p.withAlpha ((juce::uint8) 255), pink, 6);
        }
    EXPECT_TRUE (pinkFound) << pixelAt (image, 15, 20).toDisplayString (true) << " " << pixelAt (image, 15, 13).toDisplayString (true);
}
} // namespace arrow_and_lock_test
