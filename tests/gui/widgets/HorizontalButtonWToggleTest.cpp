/*
 * Checks a pill button that can hold a second, nested toggle at its right end. The first cases
 * compare the geometry and the caption's font height with numbers worked out independently,
 * without a window. The press case then uses a window to show that the pill and the nested toggle
 * keep separate states and callbacks. The final case samples painted pixels to confirm that each
 * of the two surfaces is coloured by its own state.
 */
#include "WidgetTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <gtest/gtest.h>

namespace horizontal_button_w_toggle_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

/** The shrink rule written out: 0.5 px steps from the largest height, never below 9. */
float expectedCaptionHeight (const juce::String& caption, float largest, float available)
{
    // The steps stay exact because multiples of 0.5 have an exact float value. From 16 the loop
    // measures at most 14 heights, 16 down to 9.5, before it reaches the floor.
    for (auto s = largest;; s -= 0.5f)
    {
        // The floor is tested before the text is measured, so a starting height of 8 gives 9, and
        // a caption that fits nowhere still ends the loop.
        if (s <= 9.0f)
            return 9.0f;
        if (juce::Font (s, juce::Font::bold).getStringWidthFloat (caption) <= available)
            return s;
    }
}

TEST (HorizontalButtonWToggle, NestedToggleAndCaptionAreaLayout)
{
    HorizontalButtonWToggle button ("Analyser");
    button.setSize (160, 32);
    EXPECT_EQ (button.getCaptionArea(), juce::Rectangle<float> (0, 0, 160, 32));
    EXPECT_TRUE (button.getNestedToggleBounds().isEmpty()) << "empty while hidden";

    // Known before anything is painted: a click can come first.
    button.setNestedToggleVisible (true);
    // The toggle is 24 px square, 4 px from the right edge and centred vertically: x = 160 - 4 -
    // 24 = 132 and y = (32 - 24) / 2 = 4.
    EXPECT_EQ (button.getNestedToggleBounds(), juce::Rectangle<float> (132, 4, 24, 24));
    button.setSize (200, 40);
    EXPECT_EQ (button.getNestedToggleBounds(), juce::Rectangle<float> (172, 8, 24, 24));
    button.setSize (160, 32);
    // The caption keeps a 4 px margin on the left and ends where the toggle begins: 4 + 128 = 132.
    EXPECT_EQ (button.getCaptionArea(), juce::Rectangle<float> (4, 0, 128, 32));
}

TEST (HorizontalButtonWToggle, CaptionShrinksInHalfPixelStepsDownToNine)
{
    struct Case { const char* caption; float fontHeight; int width; bool nested; };
    const Case cases[] = {
        { "FFT", 16.0f, 200, false },                        // fits at full size
        { "SPECTROGRAM ANALYSER", 16.0f, 150, false },       // shrinks
        { "SPECTROGRAM ANALYSER", 16.0f, 150, true },        // less room beside the toggle
        { "A VERY LONG CAPTION THAT NEVER FITS", 16.0f, 60, false }, // floor
        { "X", 8.0f, 200, false },                           // at or below 9 draws at 9
        { "X", 9.0f, 200, false },
    };

    for (const auto& c : cases)
    {
        HorizontalButtonWToggle button (c.caption);
        button.setFontHeight (c.fontHeight);
        button.setNestedToggleVisible (c.nested);
        button.setSize (c.width, 32);
        // The text gets 4 px less than the caption area. At width 150 that is 146 px, or 150 - 32
        // - 4 = 114 px beside the nested toggle.
        const auto available = button.getCaptionArea().getWidth() - 4.0f;
        EXPECT_FLOAT_EQ (button.computeCaptionFontHeight(), expectedCaptionHeight (c.caption, c.fontHeight, available))
            << c.caption << " in " << c.width;
    }

    HorizontalButtonWToggle withIcon ("LANGUAGE");
    withIcon.setMainIconFromSvg (squareIconSvg());
    ASSERT_TRUE (withIcon.hasMainIcon());
    withIcon.setSize (100, 32);
    // An icon takes its room from the text: 100 - 16 - 6 = 78 px remain, against 96 px for a plain
    // caption at this width.
    EXPECT_FLOAT_EQ (withIcon.computeCaptionFontHeight(), expectedCaptionHeight ("LANGUAGE", 16.0f, 100.0f - 16.0f - 6.0f));
}

TEST (HorizontalButtonWToggle, BadIconTextsGiveNoIconAndStillPaint)
{
    HorizontalButtonWToggle button ("X");
    button.setSize (80, 30);

    for (auto svg : { "", "not svg at all", "<html><body/></html>" })
    {
        // A good icon is set first, so a false hasMainIcon shows that the bad text removed it.
        // Empty text clears the icon here, while ToggleIconButtonComponent keeps its old one.
        button.setMainIconFromSvg (squareIconSvg());
        button.setMainIconFromSvg (svg);
        EXPECT_FALSE (button.hasMainIcon()) << svg;
        paintState (button, true, true);
    }

    button.setMainIconFromSvg ("<svg width=\"24\"><path d=\"M0 0 L"); // truncated: never a crash
    paintState (button, true, true);

    // The last size, 20 x 3, is smaller than the 24 px nested toggle in both directions, so the
    // layout has to cope with a toggle that does not fit.
    for (auto [w, h] : { std::pair { 0, 0 }, std::pair { -10, -10 }, std::pair { 20, 3 } })
    {
        button.setNestedToggleVisible (true);
        button.setSize (w, h);
        paintState (button, true, false);
    }
}

TEST (HorizontalButtonWToggle, NestedTogglePressFlipsOnlyTheNestedState)
{
    juce::Component content;
    HorizontalButtonWToggle button ("Analyser");
    content.addAndMakeVisible (button);
    button.setBounds (10, 10, 160, 32);
    button.setNestedToggleVisible (true);

    std::vector<bool> powerCalls;
    button.onNestedPowerToggled = [&] (bool on) { powerCalls.push_back (on); };
    int pillClicks = 0;
    button.onClick = [&] { ++pillClicks; };

    TestWindow window (content, 200, 60);
    mendora::test::widgets::moveAside (content);
    // Enters over the pill but outside the nested toggle, so the hover below has to come from a
    // move within the same button.
    window.moveTo ({ 20, 20 });

    // Window coordinates: the button sits at (10, 10) and the toggle's centre is at (132 + 12, 4 +
    // 12) inside it.
    const juce::Point<int> nestedCentre { 10 + 144, 10 + 16 };
    window.moveTo (nestedCentre);
    EXPECT_TRUE (button.isNestedToggleHovered());

    // Press and release are separate here so that isDown can be read while the mouse button is
    // held.
    window.press (nestedCentre);
    EXPECT_FALSE (button.isDown()) << "the pill is not pressed";
    window.release (nestedCentre);
    EXPECT_EQ (powerCalls, std::vector<bool> { true });
    EXPECT_TRUE (button.isNestedToggleOn());
    EXPECT_EQ (pillClicks, 0);
    EXPECT_FALSE (button.getToggleState());

    window.click ({ 40, 26 });
    EXPECT_EQ (pillClicks, 1);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (button.isNestedToggleOn());

    // Chevron without a callback: flips and repaints only.
    button.setNestedToggleKind (HorizontalButtonWToggle::NestedToggleKind::Chevron);
    // The nested toggle was on, so this click turns it off. onNestedPowerToggled belongs to the
    // power kind and must stay silent, hence still one call.
    window.click (nestedCentre);
    EXPECT_FALSE (button.isNestedToggleOn());
    EXPECT_EQ (powerCalls.size(), 1u);

    // Hidden: the same spot presses the pill.
    button.setNestedToggleVisible (false);
    window.click (nestedCentre);
    EXPECT_EQ (pillClicks, 2);
    EXPECT_FALSE (button.isNestedToggleOn());

    // Mirroring a parameter never calls back.
    button.setNestedToggleOn (true);
    EXPECT_EQ (powerCalls.size(), 1u);

    // Disabled: nothing at all.
    button.setNestedToggleVisible (true);
    button.setEnabled (false);
    window.click (nestedCentre);
    window.click ({ 40, 26 });
    EXPECT_EQ (pillClicks, 2);
    EXPECT_TRUE (button.isNestedToggleOn());
}

TEST (HorizontalButtonWToggle, NestedToggleOnIsPinkAndThePillFillFollowsItsOwnState)
{
    // The empty caption keeps text away from the sampled pixels.
    HorizontalButtonWToggle button ("");
    button.setSize (160, 32);
    button.setNestedToggleVisible (true);
    button.setNestedToggleOn (true);
    const auto image = paintState (button, false, false);

    // A spot of the nested disc outside its 12 px icon.
    const int x = 132 + 4, y = 4 + 12;
    const auto expected = TC::Button::DARK_FILL.overlaidWith (
        gradientAt (TC::Button::PINK_GRADIENT_1, { 132, 4 }, TC::Button::PINK_GRADIENT_2, { 156, 28 }, x, y));
    EXPECT_TRUE (coloursClose (pixelAt (image, x, y), expected, 8)) << pixelAt (image, x, y).toDisplayString (true);
    EXPECT_TRUE (coloursClose (pixelAt (image, 20, 16), TC::Button::DARK_FILL, 2)) << "pill off: dark";
}
} // namespace horizontal_button_w_toggle_test
