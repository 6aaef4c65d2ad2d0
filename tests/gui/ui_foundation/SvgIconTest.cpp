/*
 * Checks how icons are tinted: SVG text is parsed into a drawable in which placeholder colours are
 * replaced by the tint, while other colours stay. A small test picture with one square for each
 * kind of fill is tinted, drawn at its own size and read back square by square. Which colours are
 * placeholders depends on two shared palette values, so the tinting tests set both first and have
 * them restored at the end.
 */
#include "LooksTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/SvgIcon.h"

#include <gtest/gtest.h>

namespace svg_icon_test
{
using namespace mendora::test::ui;
using looks_test::ScopedValue;

// Four 10 x 10 squares in a row: black, white, 0xff111827, and black at half opacity; a red one below.
const char* const iconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
  <rect x="0" y="0" width="10" height="10" fill="#000000"/>
  <rect x="10" y="0" width="10" height="10" fill="#ffffff"/>
  <rect x="20" y="0" width="10" height="10" fill="#111827"/>
  <rect x="30" y="0" width="10" height="10" fill="#000000" fill-opacity="0.5"/>
  <rect x="0" y="10" width="10" height="10" fill="#ff0000"/>
</svg>)";

// The image has the size of the SVG's view box, so nothing is scaled and each square covers
// exactly 10 x 10 pixels.
juce::Image draw (const juce::Drawable& drawable)
{
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    juce::Graphics g (image);
    drawable.drawWithin (g, { 0.0f, 0.0f, 40.0f, 20.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
    return image;
}

// Reads the middle of a square, away from its edges: column 2, row 0 is pixel (25, 5), and column
// 0, row 1 is (5, 15).
juce::Colour square (const juce::Image& image, int column, int row = 0) { return pixelAt (image, column * 10 + 5, row * 10 + 5); }

TEST (SvgIcon, PlaceholdersTakeTheTintOtherColoursStay)
{
    // The tint equals none of the fills in the picture, so finding it in a square proves that the
    // fill was replaced.
    const auto tint = juce::Colour (0xff20c0a0);

    // Light mode: text and icon colours are the dark 0xff111827, which becomes a placeholder too.
    ScopedValue<juce::Colour> text (TemplateConstantsV2::Text::PRIMARY, juce::Colour (0xff111827));
    ScopedValue<juce::Colour> icon (TemplateConstantsV2::Button::ICON_COLOR, juce::Colour (0xff111827));

    const auto drawable = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvg, tint);
    ASSERT_NE (drawable, nullptr);
    const auto image = draw (*drawable);
    savePng (image, "svg_icon_tinted");

    EXPECT_EQ (square (image, 0), tint);
    EXPECT_EQ (square (image, 1), tint);
    EXPECT_EQ (square (image, 2), tint);
    // Only the opaque black is a placeholder; the half transparent one keeps its colour. Half of
    // 255 is 127.5, so the tolerance allows for either rounding.
    EXPECT_TRUE (coloursClose (square (image, 3), juce::Colour (0x80000000), 2)) << square (image, 3).toString();
    EXPECT_EQ (square (image, 0, 1), juce::Colour (0xffff0000));
}

TEST (SvgIcon, DarkThemeLeavesTheLightModeTextColourAlone)
{
    ScopedValue<juce::Colour> text (TemplateConstantsV2::Text::PRIMARY, juce::Colour (0xffffffff));
    ScopedValue<juce::Colour> icon (TemplateConstantsV2::Button::ICON_COLOR, juce::Colour (0xffffffff));

    const auto image = draw (*Theme::SvgIcon::createTintedDrawableFromSvg (iconSvg, juce::Colour (0xff20c0a0)));
    // With both palette values white, 0xff111827 is neither black, white nor a theme colour, so it
    // is left as drawn.
    EXPECT_EQ (square (image, 2), juce::Colour (0xff111827));
}

TEST (SvgIcon, WhiteTintAndRetintedCopies)
{
    ScopedValue<juce::Colour> text (TemplateConstantsV2::Text::PRIMARY, juce::Colour (0xffffffff));
    ScopedValue<juce::Colour> icon (TemplateConstantsV2::Button::ICON_COLOR, juce::Colour (0xffffffff));

    // White tint: black becomes white, and the later white step keeps it white.
    const auto white = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvg, juce::Colours::white);
    ASSERT_NE (white, nullptr);
    EXPECT_EQ (square (draw (*white), 0), juce::Colours::white);

    // A copy retinted from white: white is a placeholder, so everything tinted follows.
    const auto green = Theme::SvgIcon::createRetintedCopy (white.get(), juce::Colour (0xff00ff00));
    ASSERT_NE (green, nullptr);
    EXPECT_EQ (square (draw (*green), 0), juce::Colour (0xff00ff00));
    EXPECT_EQ (square (draw (*white), 0), juce::Colours::white) << "the source changed";

    // From a tint that is no placeholder only the remaining placeholders move.
    const auto teal = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvg, juce::Colour (0xff20c0a0));
    // The first square is teal by now, neither black nor white, so a second tint no longer finds
    // it. An icon that is to be tinted again has to start from a placeholder colour such as white.
    const auto retinted = Theme::SvgIcon::createRetintedCopy (teal.get(), juce::Colour (0xff0000ff));
    const auto image = draw (*retinted);
    EXPECT_EQ (square (image, 0), juce::Colour (0xff20c0a0));
    EXPECT_EQ (square (image, 0, 1), juce::Colour (0xffff0000));

    EXPECT_EQ (Theme::SvgIcon::createRetintedCopy (nullptr, juce::Colours::red), nullptr);
}

TEST (SvgIcon, BadTextGivesNoIconAndNoCrash)
{
    // Goes from text that is no XML, through unclosed or mismatched tags and a wrong root element,
    // to well-formed SVG with a broken path, an empty view box, extreme sizes, a missing reference
    // and a gradient that refers to itself.
    const char* const cases[] = {
        "",
        "   ",
        "not xml at all",
        "<svg",
        "<svg><rect></svg>",
        "<html><body/></html>",
        "<?xml version=\"1.0\"?>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L 10 Q\"/></svg>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 0\"><rect width=\"1e308\" height=\"-5\" fill=\"#zzzzzz\"/></svg>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><use href=\"#missing\"/><linearGradient id=\"g\" href=\"#g\"/><rect fill=\"url(#g)\" width=\"4\" height=\"4\"/></svg>",
    };

    // Nothing is asserted about the result here, as some of these texts may give a drawable; the
    // loop passes if parsing and drawing both return.
    for (const auto* text : cases)
    {
        const auto drawable = Theme::SvgIcon::createTintedDrawableFromSvg (text, juce::Colours::red);

        if (drawable != nullptr) // well-formed SVG with odd content may still give a drawable: it must draw
            draw (*drawable);
    }

    // For these the outcome is fixed: text that is not well-formed, or whose root is not an svg
    // element, must give null.
    for (auto* text : { "", "not xml at all", "<svg><rect></svg>", "<html><body/></html>" })
        EXPECT_EQ (Theme::SvgIcon::createTintedDrawableFromSvg (text, juce::Colours::red), nullptr) << text;
}
} // namespace svg_icon_test
