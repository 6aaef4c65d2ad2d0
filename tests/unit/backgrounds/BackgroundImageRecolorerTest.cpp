/*
 * Paints small banded images, samples a dark and a light anchor from them and checks what recolor
 * makes of the pixels. sampleAnchors reduces an image to two colours with weights, and recolor
 * shifts hues from those anchors towards two target colours while a strength factor scales
 * brightness. Colours are given as hue in degrees, but the anchors and getHSB use hues from 0 to
 * 1, so expected values are divided by 360. Bands are 16 rows high, which is why pixels are read
 * at multiples of 16.
 */
#include "ui/backgrounds/BackgroundImageRecolorer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace background_image_recolorer_test
{
using namespace BackgroundImageRecolorer;

/** An ARGB image of horizontal bands, one colour each, of equal height. */
juce::Image bands (std::initializer_list<juce::Colour> colours, int width = 64, int bandHeight = 16)
{
    // The image is cleared on creation, because filling a band with a transparent colour paints
    // nothing and must leave alpha 0 there.
    juce::Image image (juce::Image::ARGB, width, bandHeight * (int) colours.size(), true);
    juce::Graphics g (image);
    int y = 0;
    for (auto colour : colours)
    {
        g.setColour (colour);
        g.fillRect (0, y, width, bandHeight);
        y += bandHeight;
    }
    return image;
}

juce::Colour hsv (float hueDegrees, float saturation, float brightness)
{
    return juce::Colour::fromHSV (hueDegrees / 360.0f, saturation, brightness, 1.0f);
}

// Distance on the hue circle, at most 0.5: for 0.98 and 0.02 the plain difference is 0.96, and the
// result is 0.04.
float hueDistance (float a, float b)
{
    const auto d = std::abs (a - b);
    return std::min (d, 1.0f - d);
}

TEST (BackgroundImageRecolorer, OneHueIsSplitIntoDarkAndLightAtBrightnessPointThreeFive)
{
    const auto image = bands ({ hsv (270, 0.8f, 0.2f), hsv (270, 0.8f, 0.3f), hsv (270, 0.8f, 0.8f) });
    const auto anchors = sampleAnchors (image);
    // The bands at 0.2 and 0.3 both fall below the split and average to 0.25, while 0.8 stands
    // alone as light.
    EXPECT_NEAR (anchors.dark.brightness, 0.25f, 0.02f);
    EXPECT_NEAR (anchors.light.brightness, 0.8f, 0.01f);
    EXPECT_NEAR (anchors.dark.hue, 0.75f, 0.01f);
    EXPECT_NEAR (anchors.light.hue, 0.75f, 0.01f);
    EXPECT_GT (anchors.dark.weight, 0.0f);
    EXPECT_GT (anchors.light.weight, 0.0f);
}

TEST (BackgroundImageRecolorer, SecondAnchorOnlyFromHuesThirtyDegreesApart)
{
    // 20° apart: one hue family, split by brightness, so the lighter anchor is the brighter band.
    {
        const auto anchors = sampleAnchors (bands ({ hsv (252, 0.9f, 0.3f), hsv (252, 0.9f, 0.3f), hsv (272, 0.9f, 0.9f) }));
        // 0.06 is 21.6°, wide enough for a hue blended within the family or even 252° itself,
        // which is 0.056 away.
        EXPECT_LT (hueDistance (anchors.light.hue, 272.0f / 360.0f), 0.06f);
        EXPECT_NEAR (anchors.dark.brightness, 0.3f, 0.01f);
    }
    // 30° apart: two anchors with their own hues, the darker one as dark.
    {
        // A distance of exactly 30° already counts as apart. The tolerance of 0.01 below is 3.6°,
        // too tight for a blend of the two hues.
        const auto anchors = sampleAnchors (bands ({ hsv (252, 0.9f, 0.3f), hsv (252, 0.9f, 0.3f), hsv (282, 0.9f, 0.9f) }));
        EXPECT_NEAR (anchors.dark.hue, 252.0f / 360.0f, 0.01f);
        EXPECT_NEAR (anchors.light.hue, 282.0f / 360.0f, 0.01f);
        EXPECT_NEAR (anchors.dark.brightness, 0.3f, 0.01f);
        EXPECT_NEAR (anchors.light.brightness, 0.9f, 0.01f);
    }
}

TEST (BackgroundImageRecolorer, RedAcrossTheWrapStaysRed)
{
    // A plain mean of 356 and 4 would be 180°, the opposite side of the circle, so the hues have
    // to be averaged around the wrap.
    const auto anchors = sampleAnchors (bands ({ hsv (356, 0.9f, 0.3f), hsv (4, 0.9f, 0.3f), hsv (2, 0.9f, 0.9f) }));
    EXPECT_LT (hueDistance (anchors.dark.hue, 0.0f), 0.02f);
    EXPECT_LT (hueDistance (anchors.light.hue, 0.0f), 0.02f);
    // Holds when red is at least as large as blue.
    EXPECT_EQ (anchors.dark.colour.getRed(), juce::jmax (anchors.dark.colour.getRed(), anchors.dark.colour.getBlue()));
}

TEST (BackgroundImageRecolorer, AnchorsAsTargetsAtStrengthOneKeepEveryPixel)
{
    auto image = bands ({ hsv (250, 0.8f, 0.3f), hsv (262, 0.6f, 0.5f), hsv (310, 0.9f, 0.9f), juce::Colour (0xff777777),
                          juce::Colours::transparentBlack, hsv (300, 0.7f, 0.8f).withAlpha ((juce::uint8) 128) });
    const auto anchors = sampleAnchors (image);
    // Each target is the anchor's own colour, so there is no shift to apply, and strength 1 leaves
    // the brightness as it is.
    const auto result = recolor (image, anchors, anchors.dark.colour, anchors.light.colour, 1.0f);
    // Separate pixel data shows that the recolouring really ran; had the input come back, the
    // comparisons below would pass without testing anything.
    ASSERT_NE (result.getPixelData(), image.getPixelData());

    for (int y = 0; y < image.getHeight(); y += 16)
    {
        // Opaque pixels keep every channel within 1; the half-transparent one loses one more
        // step to the premultiplied storage.
        const auto before = image.getPixelAt (5, y), after = result.getPixelAt (5, y);
        const auto tolerance = before.getAlpha() == 255 ? 1 : 2;
        EXPECT_NEAR (before.getRed(), after.getRed(), tolerance) << y;
        EXPECT_NEAR (before.getGreen(), after.getGreen(), tolerance) << y;
        EXPECT_NEAR (before.getBlue(), after.getBlue(), tolerance) << y;
        EXPECT_EQ (before.getAlpha(), after.getAlpha()) << y;
    }
    EXPECT_EQ (result.getPixelAt (5, 48), image.getPixelAt (5, 48)); // grey: untouched
    EXPECT_EQ (result.getPixelAt (5, 64).getAlpha(), 0);             // transparent stays so
}

TEST (BackgroundImageRecolorer, TargetsMoveHuesAndStrengthScalesBrightness)
{
    // Anchors half a hue circle apart, so each pixel follows its own anchor only.
    const auto image = bands ({ hsv (250, 0.8f, 0.3f), hsv (70, 0.9f, 0.8f), juce::Colour (0xff646464) });
    const auto anchors = sampleAnchors (image);
    // The dark anchor goes from 250° to 30° and the light one from 70° to 180°.
    const auto result = recolor (image, anchors, hsv (30, 0.8f, 0.5f), hsv (180, 0.45f, 0.5f), 1.15f);

    float h, s, v;
    result.getPixelAt (5, 0).getHSB (h, s, v);
    EXPECT_LT (hueDistance (h, 30.0f / 360.0f), 0.02f);
    // Brightness follows the strength and not the target's 0.5: 0.3 becomes 0.345 here, and 0.8
    // becomes 0.92 in the light band.
    EXPECT_NEAR (v, 0.3f * 1.15f, 0.01f);
    result.getPixelAt (5, 16).getHSB (h, s, v);
    EXPECT_LT (hueDistance (h, 0.5f), 0.02f);
    // Saturation does follow the target, from 0.9 down to 0.45.
    EXPECT_NEAR (s, 0.45f, 0.02f);
    EXPECT_NEAR (v, 0.92f, 0.01f);
    // A hue between the anchors takes a share of both shifts.
    const auto between = recolor (bands ({ hsv (250, 0.8f, 0.3f), hsv (70, 0.9f, 0.8f), hsv (290, 0.8f, 0.5f) }), anchors,
                                  hsv (30, 0.8f, 0.5f), hsv (180, 0.45f, 0.5f), 1.0f);
    // The third band, at 290°, is 40° from the dark anchor and 140° from the light one. The
    // anchors are those of the first image, not sampled again.
    between.getPixelAt (5, 32).getHSB (h, s, v);
    EXPECT_GT (hueDistance (h, 290.0f / 360.0f), 0.05f);
    // 0x64 is 100, and 100 * 1.15 = 115.
    EXPECT_NEAR (result.getPixelAt (5, 32).getRed(), 115, 1); // neutral grey brightened by 15 %
}

TEST (BackgroundImageRecolorer, UnusableAnchorsGiveBackTheImageItself)
{
    const auto image = bands ({ hsv (250, 0.8f, 0.9f) }); // one bright hue: no dark group
    const auto sampled = sampleAnchors (image);
    // Weight 0 marks an anchor that no pixels stand behind.
    EXPECT_FLOAT_EQ (sampled.dark.weight, 0.0f);

    Anchor usable;
    usable.hue = 0.7f;
    usable.saturation = 0.5f;
    usable.brightness = 0.5f;
    usable.weight = 1.0f;
    auto greyish = usable;
    greyish.saturation = 0.01f;
    auto empty = usable;
    empty.weight = 0.0f;

    // One unusable anchor in either place is enough. The shared pixel data shows that the input
    // itself is returned, so the strength of 1.3 is not applied either.
    for (const auto& anchors : { sampled, SampledAnchors { usable, greyish }, SampledAnchors { empty, usable } })
        EXPECT_EQ (recolor (image, anchors, juce::Colours::red, juce::Colours::blue, 1.3f).getPixelData(), image.getPixelData());

    // An invalid image stays invalid even with two usable anchors.
    EXPECT_FALSE (recolor ({}, { usable, usable }, juce::Colours::red, juce::Colours::blue, 1.0f).isValid());
    EXPECT_FLOAT_EQ (sampleAnchors ({}).light.weight, 0.0f);
    // Grey and black have no hue to sample, so they add no weight.
    EXPECT_FLOAT_EQ (sampleAnchors (bands ({ juce::Colour (0xff808080), juce::Colours::black })).light.weight, 0.0f);
}
} // namespace background_image_recolorer_test
