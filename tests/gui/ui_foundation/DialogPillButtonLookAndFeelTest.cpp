/*
 * Checks the pill button's look through its colour table and through rendered pixels. Fill and
 * outline come from the theme constants at paint time, while the text colour is stored in the look
 * and changes only when it is refreshed. Tests that need another fill therefore set the constant
 * before they build or refresh the look.
 */
#include "LooksTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/DialogPillButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace dialog_pill_button_look_and_feel_test
{
using namespace mendora::test::ui;
using looks_test::ScopedValue;
namespace DialogOverlay = TemplateConstantsV2::DialogOverlay;

TEST (DialogPillButtonLook, TextColourFollowsThePerceivedBrightnessOfTheFill)
{
    // The alpha is forced to full because the look gives opaque text colours, whatever alpha the
    // constants carry.
    const auto light = TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 0xff);
    const auto dark = TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xff);

    struct Case { juce::uint32 fill; bool lightText; };
    // For a grey the brightness is just the channel over 255, so 140 / 255 = 0.549 and 141 / 255 =
    // 0.553 enclose the switch from light to dark text as tightly as eight bits allow.
    const Case cases[] = {
        { 0xffffffff, false }, // p = 1
        { 0xff000000, true },  // p = 0
        { 0xff8c8c8c, true },  // grey 140: p = 0.549
        { 0xff8d8d8d, false }, // grey 141: p = 0.553
        { 0x00ffffff, false }, // alpha plays no part
        { 0x20000000, true },
        { 0xff0c0213, true },  // the default pill fill
    };

    for (const auto& c : cases)
    {
        // Has to come before the look below, whose constructor reads the fill to choose the text
        // colour.
        ScopedValue<juce::Colour> fill (DialogOverlay::PILL_FILL, juce::Colour (c.fill));
        EXPECT_EQ (DialogPillButtonLookAndFeel::pillTextColour(), c.lightText ? light : dark) << juce::String::toHexString ((int) c.fill);

        DialogPillButtonLookAndFeel look;
        EXPECT_EQ (look.findColour (juce::TextButton::textColourOffId), c.lightText ? light : dark);
        EXPECT_EQ (look.findColour (juce::TextButton::textColourOnId), c.lightText ? light : dark);
        EXPECT_EQ (look.findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
    }
}

struct PillFixture : public ::testing::Test
{
    PillFixture()
    {
        button.setLookAndFeel (&look);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 120, 36);
        parent.setSize (120, 36);
    }

    // The body runs before the members are destroyed, so the button lets go of the look while both
    // exist, whatever order the members are declared in.
    ~PillFixture() override { button.setLookAndFeel (nullptr); }

    juce::Image renderButton() { return render (button); }

    // Largest difference from the pill fill inside the text area, in the red channel.
    int strongestText (const juce::Image& image)
    {
        int strongest = 0;
        // The scanned area leaves out the outline and the round ends, which differ from the fill
        // even without text.
        for (int y = 8; y < 28; ++y)
            for (int x = 25; x < 95; ++x)
                strongest = juce::jmax (strongest, std::abs ((int) pixelAt (image, x, y).getRed() - (int) DialogOverlay::PILL_FILL.getRed()));
        return strongest;
    }

    DialogPillButtonLookAndFeel look;
    juce::Component parent;
    juce::TextButton button { "WWWW" };
};

TEST_F (PillFixture, PillHasItsFillRoundEndsAndGradientOutlineInEveryState)
{
    const auto normal = renderButton();
    savePng (normal, "dialog_pill_button");

    EXPECT_EQ (pixelAt (normal, 0, 0).getAlpha(), 0);                          // round end
    EXPECT_TRUE (coloursClose (pixelAt (normal, 10, 18), DialogOverlay::PILL_FILL, 2)); // fill beside the text
    // Column 60 of 120 is halfway along the gradient, hence the even mix of both border colours.
    // The tolerance is wide because the outermost row is blended at the edge.
    EXPECT_TRUE (coloursClose (pixelAt (normal, 60, 0), DialogOverlay::PILL_BORDER_1.interpolatedWith (DialogOverlay::PILL_BORDER_2, 0.5f), 40))
        << pixelAt (normal, 60, 0).toString();

    button.setState (juce::Button::buttonOver);
    const auto hovered = renderButton();
    button.setState (juce::Button::buttonDown);
    const auto pressed = renderButton();
    button.setState (juce::Button::buttonNormal);

    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 120; ++x)
        {
            ASSERT_EQ (hovered.getPixelAt (x, y), normal.getPixelAt (x, y)) << x << "," << y;
            ASSERT_EQ (pressed.getPixelAt (x, y), normal.getPixelAt (x, y)) << x << "," << y;
        }
}

TEST_F (PillFixture, DisabledButtonsOrParentsHalveTheTextAlpha)
{
    const auto enabled = strongestText (renderButton());
    // A strong signal is needed for the halving to mean anything: from 240, half is 120 and the
    // tolerance of 20 still excludes both full and missing text.
    EXPECT_GT (enabled, 150);

    button.setEnabled (false);
    const auto disabled = strongestText (renderButton());
    // Enabled again so that the next rendering shows the effect of the parent alone.
    button.setEnabled (true);

    parent.setEnabled (false);
    const auto disabledParent = strongestText (renderButton());
    parent.setEnabled (true);

    EXPECT_NEAR (disabled, enabled / 2, 20);
    EXPECT_NEAR (disabledParent, enabled / 2, 20);
}

TEST_F (PillFixture, NarrowButtonsShowNoText)
{
    button.setSize (40, 36);
    const auto image = renderButton();

    // The area stays clear of the outline, so one pixel off the fill means that some text was
    // drawn.
    for (int y = 6; y < 30; ++y)
        for (int x = 8; x < 32; ++x)
            ASSERT_TRUE (coloursClose (pixelAt (image, x, y), DialogOverlay::PILL_FILL, 2)) << x << "," << y;
}

TEST_F (PillFixture, ThemeChangeReachesFillAtOnceAndTextOnRefresh)
{
    ScopedValue<juce::Colour> fill (DialogOverlay::PILL_FILL, juce::Colour (0xfff0f0f0));
    const auto before = renderButton();
    EXPECT_TRUE (coloursClose (pixelAt (before, 10, 18), juce::Colour (0xfff0f0f0), 2));
    // The fixture built its look before the fill changed, so the stored text colour is still the
    // light one although the pill is already painted light.
    EXPECT_EQ (look.findColour (juce::TextButton::textColourOffId), TemplateConstantsV2Default::Text::PRIMARY.withAlpha ((juce::uint8) 0xff));

    look.refreshThemeColours();
    EXPECT_EQ (look.findColour (juce::TextButton::textColourOffId), TemplateConstantsV2Default::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0xff));
    const auto after = renderButton();
    // The fill has a brightness of 0.94, so a pixel below 0.3 in the text area can only come from
    // dark letters.
    bool darkText = false;
    for (int y = 8; y < 28 && ! darkText; ++y)
        for (int x = 25; x < 95; ++x)
            darkText = darkText || pixelAt (after, x, y).getBrightness() < 0.3f;
    EXPECT_TRUE (darkText);
}
} // namespace dialog_pill_button_look_and_feel_test
