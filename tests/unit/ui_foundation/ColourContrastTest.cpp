#include "ui/foundation/ColourContrast.h"

#include <gtest/gtest.h>

namespace colour_contrast_test
{
namespace Contrast = Theme::Contrast;

// Reference values of the WCAG 2 definitions.
TEST (ColourContrast, RatiosFollowTheWcagDefinition)
{
    struct Case
    {
        juce::uint32 first, second;
        float ratio;
    };
    const Case cases[] = { { 0xffffffffu, 0xff000000u, 21.0f }, { 0xff000000u, 0xffffffffu, 21.0f }, { 0xff777777u, 0xffffffffu, 4.48f },
                           { 0xff767676u, 0xffffffffu, 4.54f }, { 0xff336699u, 0xff336699u, 1.0f },  { 0xff008000u, 0xff000000u, 4.09f } };
    for (const auto& c : cases)
        EXPECT_NEAR (Contrast::ratio (juce::Colour (c.first), juce::Colour (c.second)), c.ratio, 0.01f)
            << juce::String::toHexString ((int) c.first) << " on " << juce::String::toHexString ((int) c.second);

    EXPECT_NEAR (Contrast::relativeLuminance (juce::Colours::white), 1.0f, 1.0e-6f);
    EXPECT_NEAR (Contrast::relativeLuminance (juce::Colours::black), 0.0f, 1.0e-6f);
}

// A readable colour stays; an unreadable one turns to the other side of its background with its
// hue kept, and reaches the ratio asked for whenever white or black could.
TEST (ColourContrast, ReadableColoursKeepTheirHueAndReachTheRatio)
{
    struct Case
    {
        juce::uint32 text, background;
        float minimum;
    };
    const Case cases[] = {
        { 0xff111827u, 0xff0c0213u, 4.5f }, // dark text on a dark picture
        { 0xffffffffu, 0xfff9faffu, 4.5f }, // white on a pale surface
        { 0xff11394du, 0xff0b061du, 4.5f }, // dark teal status on near-black
        { 0xff008000u, 0xff341154u, 7.0f }, // green status on violet, with a margin
        { 0xffff0000u, 0xff3c155bu, 4.5f }, // red status on violet
    };
    for (const auto& c : cases)
    {
        const juce::Colour text (c.text), background (c.background);
        const auto readable = Contrast::readableOn (text, background, c.minimum);
        const auto where = juce::String::toHexString ((int) c.text) + " on " + juce::String::toHexString ((int) c.background);
        EXPECT_GE (Contrast::ratio (readable, background), c.minimum) << where;
        if (text.getSaturation() > 0.2f && readable.getSaturation() > 0.05f)
        {
            EXPECT_NEAR (readable.getHue(), text.getHue(), 0.02f) << where;
        }
        EXPECT_EQ (readable.getAlpha(), text.getAlpha()) << where;
    }

    const juce::Colour fine (0xffe6e6e6u), dark (0xff101010u);
    EXPECT_EQ (Contrast::readableOn (fine, dark), fine) << "already readable: unchanged";

    // On a mid grey neither black nor white reaches 7:1: the stronger end is taken. (Some end
    // always reaches 4.5:1.)
    const juce::Colour midGrey (0xff777777u);
    const auto best = Contrast::readableOn (midGrey, midGrey, 7.0f);
    EXPECT_NEAR (Contrast::ratio (best, midGrey), std::max (Contrast::ratio (juce::Colours::white, midGrey), Contrast::ratio (juce::Colours::black, midGrey)), 0.05f);
}
} // namespace colour_contrast_test
