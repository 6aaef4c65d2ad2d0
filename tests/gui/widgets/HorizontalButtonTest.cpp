/*
 * Tests the horizontal button's caption, colours, opacity and click behaviour in its pill, tab and
 * badge looks. Drawing is checked by painting a chosen hover and pressed state straight into an
 * image and sampling single pixels. Click behaviour goes through a test window instead, so that
 * toggling and callbacks run as they do for a user. Most drawing tests use an empty caption to
 * keep text away from the sampled pixels.
 */
#include "WidgetTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/HorizontalButton.h"

#include <gtest/gtest.h>

namespace horizontal_button_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

TEST (HorizontalButton, CaptionFollowsTheStateOnlyWhenTheOwnerRefreshesIt)
{
    juce::Component content;
    HorizontalButton button ("Mode");
    content.addAndMakeVisible (button);
    button.setBounds (10, 10, 120, 30);
    // Applies the caption for the current state at once, without a separate refresh.
    button.setStateTexts ("OFF", "ON");
    EXPECT_EQ (button.getButtonText(), "OFF");

    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    TestWindow window (content, 140, 50);

    mendora::test::widgets::moveAside (content);
    window.click (button);
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (button.getButtonText(), "OFF") << "a click flips the colours but keeps the caption";

    button.updateButtonText();
    EXPECT_EQ (button.getButtonText(), "ON");

    // Unlike a click, this changes the state and the caption together.
    button.setSelected (false);
    EXPECT_EQ (button.getButtonText(), "OFF");
    EXPECT_EQ (clicks, 1) << "setSelected notifies nobody";

    int changes = 0;
    // The owner's callback is installed and the caption still changes below, so the refresh does
    // not depend on this slot being free. The count is only required to be above 0, as one change
    // may report more than once.
    button.onStateChange = [&] { ++changes; };
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (button.getButtonText(), "ON");
    EXPECT_GT (changes, 0);

    // Equal texts are allowed: the caption stays the same in both states.
    button.setStateTexts ("SAME", "SAME");
    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (button.getButtonText(), "SAME");
}

TEST (HorizontalButton, OnPillIsFilledWithThePinkGradientOverTheDarkBase)
{
    HorizontalButton button ("");
    button.setSize (120, 30);
    button.setToggleState (true, juce::dontSendNotification);
    const auto image = paintState (button, false, false);

    // One point near the start and one near the end of the gradient, so its course is checked and
    // not just one colour.
    for (auto [x, y] : { std::pair { 15, 8 }, std::pair { 100, 20 } })
    {
        const auto expected = TC::Button::DARK_FILL.overlaidWith (
            gradientAt (TC::Button::PINK_GRADIENT_1, { 0, 0 }, TC::Button::PINK_GRADIENT_2, { 120, 30 }, x, y));
        EXPECT_TRUE (coloursClose (pixelAt (image, x, y), expected, 6))
            << x << "," << y << " " << pixelAt (image, x, y).toDisplayString (true) << " vs " << expected.toDisplayString (true);
    }

    // The button is still on and is painted with hover, so both fills would apply here. The plain
    // dark fill must remain.
    button.setAccentTextWhenOn (true);
    EXPECT_TRUE (coloursClose (pixelAt (paintState (button, true, false), 15, 8), TC::Button::DARK_FILL, 2))
        << "accent-text buttons show neither the pink nor the hover fill";
}

TEST (HorizontalButton, DisabledAndPressedDimTheWholePill)
{
    juce::Component parent;
    HorizontalButton button ("");
    parent.addAndMakeVisible (button);
    button.setSize (120, 30);

    EXPECT_EQ (pixelAt (paintState (button, false, false), 15, 15).getAlpha(), 255);
    // A pressed pill is drawn at 80 percent opacity: 0.8 * 255 = 204.
    EXPECT_NEAR (pixelAt (paintState (button, false, true), 15, 15).getAlpha(), 204, 2);

    // Only the parent is disabled. The button must still dim to half, about 128 of 255, and ignore
    // the hover flag passed below.
    parent.setEnabled (false);
    const auto disabled = paintState (button, true, false);
    EXPECT_NEAR (pixelAt (disabled, 15, 15).getAlpha(), 128, 2);
    EXPECT_TRUE (coloursClose (pixelAt (disabled, 15, 15).withAlpha ((juce::uint8) 255), TC::Button::DARK_FILL, 3))
        << "no hover fill while a parent is disabled";
}

TEST (HorizontalButton, TabLookDrawsTheAccentBarOnlyWhileOnAndNeverDimsIt)
{
    HorizontalButton button ("");
    button.setTabUnderline (true);
    button.setSize (100, 36);

    // The bar is inset by 15 percent of the width, at least 6 px. A width of 100 gives about 15
    // px, so the sample at barInset - 2 lies just left of the bar.
    const auto barInset = (int) std::ceil (juce::jmax (6.0f, 100 * 0.15f));
    EXPECT_EQ (pixelAt (paintState (button, false, false), 50, 35).getAlpha(), 0) << "no bar while off";
    // With a height of 36 the pill covers rows 0 to 29, so row 31 is clear.
    EXPECT_EQ (pixelAt (paintState (button, false, false), 50, 31).getAlpha(), 0) << "pill ends 6 px above the bottom";

    button.setToggleState (true, juce::dontSendNotification);
    // On and disabled at once: this separates the bar, which keeps its full colour, from the pill,
    // which drops to half opacity.
    button.setEnabled (false);
    const auto on = paintState (button, false, false);
    EXPECT_TRUE (coloursClose (pixelAt (on, 50, 35), TC::CorePalette::ACCENT_PINK, 2));
    EXPECT_EQ (pixelAt (on, barInset - 2, 35).getAlpha(), 0);
    EXPECT_NEAR (pixelAt (on, 50, 10).getAlpha(), 128, 3) << "pill dimmed, bar not";
}

TEST (HorizontalButton, TinyTabAndBadgeSizesAreSafe)
{
    HorizontalButton tab ("");
    tab.setTabUnderline (true);
    tab.setToggleState (true, juce::dontSendNotification);
    // At 7 px the usual 6 px below the pill would leave almost nothing of it, so the pill takes
    // the full height and the bar lies over its lower edge.
    tab.setSize (60, 7);
    const auto image = paintState (tab, false, false);
    EXPECT_TRUE (coloursClose (pixelAt (image, 30, 6), TC::CorePalette::ACCENT_PINK, 2)) << "bar over the bottom 2 px";
    EXPECT_GT (pixelAt (image, 30, 1).getAlpha(), 0) << "7 px tall: pill at full height";

    HorizontalButton badge ("BETA");
    badge.setBadgeStyle (true);
    EXPECT_FALSE (badge.getClickingTogglesState());

    // Covers a width or height of 1 as well as empty and negative sizes. The badge must draw
    // nothing for any of them.
    for (auto [w, h] : { std::pair { 1, 20 }, std::pair { 40, 1 }, std::pair { 0, 0 }, std::pair { -5, 10 } })
    {
        badge.setSize (w, h);
        juce::Image img (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (img);
        // Painted directly with hover and pressed set, on a canvas no smaller than the badge, so
        // drawing outside its bounds is caught too.
        badge.paintButton (g, true, true);
        bool anything = false;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                anything |= img.getPixelAt (x, y).getAlpha() != 0;
        EXPECT_FALSE (anything) << w << "x" << h;
    }

    badge.setSize (80, 24);
    // Sampled near the left end at mid height. The badge fill is the accent colour at alpha 0x2E,
    // about 18 percent, over a transparent image.
    EXPECT_TRUE (coloursClose (pixelAt (paintState (badge, false, false), 6, 12),
                               TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x2E), 8));
}

TEST (HorizontalButton, BadgeClicksReachListenersWithoutToggling)
{
    juce::Component content;
    HorizontalButton badge ("BETA");
    // Called with false here and with true in the test above; in both cases clicks must not toggle
    // the badge.
    badge.setBadgeStyle (false);
    content.addAndMakeVisible (badge);
    badge.setBounds (5, 5, 80, 24);
    int clicks = 0;
    badge.onClick = [&] { ++clicks; };

    TestWindow window (content, 100, 40);

    mendora::test::widgets::moveAside (content);
    window.click (badge);
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (badge.getToggleState());
}

TEST (HorizontalButton, ClicksOnADisabledButtonDoNothing)
{
    juce::Component content;
    HorizontalButton button ("X");
    content.addAndMakeVisible (button);
    button.setBounds (5, 5, 80, 24);
    // Here the button itself is disabled, not a parent. Neither the callback nor the toggle may
    // react to the click.
    button.setEnabled (false);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    TestWindow window (content, 100, 40);

    mendora::test::widgets::moveAside (content);
    window.click (button);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (button.getToggleState());
}
} // namespace horizontal_button_test
