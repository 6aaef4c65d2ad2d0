/*
 * Exercises the crossfade picture: its per-layer brightness and alpha adjustment, and the
 * recolouring that runs in the background when the theme is not the default one. The recolouring
 * tests put a theme in place first, start the work by construction or by a paint, then pump
 * messages until the result is installed. ScopedSeeds comes before the background in these tests,
 * so the theme outlasts it. Results are read from the install counter and the installed accent
 * rather than from pixels.
 */
#include "BackgroundTestSupport.h"

#include "ui/backgrounds/CrossfeedImageBackground.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

namespace crossfeed_image_background_test
{
using namespace mendora::test::ui;
using namespace background_test;
using mendora::test::pumpUntil;

TEST (CrossfeedImage, LayerAdjustmentsScaleBrightnessAndAlpha)
{
    const struct
    {
        juce::Image::PixelFormat format;
        float brightness, alphaScale;
        int expectedBlue, expectedAlpha;
    } cases[] = {
        { juce::Image::RGB, 1.28f, 1.0f, 192, 255 },   // back layer: 150 × 1.28
        { juce::Image::ARGB, 1.35f, 1.2f, 203, 120 },  // middle layer: 150 × 1.35, alpha 100 × 1.2
        { juce::Image::ARGB, 1.0f, 1.62f, 150, 162 },  // front layer: alpha 100 × 1.62
        { juce::Image::RGB, 1.0f, 1.62f, 150, 255 },   // no alpha channel: no alpha factor
        { juce::Image::ARGB, 2.0f, 3.0f, 255, 255 },   // both capped
    };

    for (auto c : cases)
    {
        juce::Image image (c.format, 8, 8, true);
        const auto alpha = c.format == juce::Image::RGB ? 255 : 100;
        // The casts pick the Colour constructor that takes alpha as a byte. Pixels are stored
        // premultiplied, so at alpha 100 one stored step is about 2.55 of colour, hence the
        // tolerance of 2 on blue.
        image.clear (image.getBounds(), juce::Colour ((juce::uint8) 100, 50, 150, (juce::uint8) alpha));
        const auto adjusted = CrossfeedImageBackground::adjustImage (image, c.brightness, c.alphaScale);
        // juce::Image is a shared handle, so different pixel data shows that a new picture was
        // made and not a second handle to the source.
        ASSERT_NE (adjusted.getPixelData(), image.getPixelData());
        const auto pixel = adjusted.getPixelAt (3, 3);
        EXPECT_NEAR (pixel.getBlue(), c.expectedBlue, 2) << c.brightness;
        EXPECT_NEAR (pixel.getAlpha(), c.expectedAlpha, 1) << c.alphaScale;
        EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), alpha); // the source is untouched
    }
    EXPECT_FALSE (CrossfeedImageBackground::adjustImage ({}, 1.3f, 1.2f).isValid());
}

TEST (CrossfeedImage, UnderTheDefaultThemeNothingIsRecolouredUntilTheThemeChanges)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    CrossfeedImageBackground crossfeed;
    EXPECT_FALSE (crossfeed.isRemapInFlight());
    crossfeed.setSize (400, 300);
    const auto before = recordPaint (crossfeed).image;
    EXPECT_FALSE (crossfeed.isRemapInFlight());
    savePng (before, "crossfeed_default_theme");

    // Stretched to any aspect, covering the whole area over the base colour.
    EXPECT_EQ (before.getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_EQ (before.getPixelAt (399, 299).getAlpha(), 255);
}

TEST (CrossfeedImage, BuiltUnderAUserThemeItIsRecolouredAtOnce)
{
    ScopedSeeds theme (otherDarkTheme());
    juce::Component parent;
    CrossfeedImageBackground crossfeed;
    parent.addAndMakeVisible (crossfeed);
    crossfeed.setSize (400, 300);
    int appearanceChanges = 0;
    crossfeed.onAppearanceChanged = [&] { ++appearanceChanges; };
    // Construction alone has started the work: nothing has been painted and no messages have been
    // pumped yet.
    EXPECT_TRUE (crossfeed.isRemapInFlight());

    ASSERT_TRUE (pumpUntil ([&] { return crossfeed.hasRemappedLayers(); }, 10000));
    EXPECT_EQ (crossfeed.getInstalledRemapAccent(), TemplateConstantsV2::CorePalette::ACCENT_PINK);
    EXPECT_EQ (appearanceChanges, 1);
    savePng (recordPaint (crossfeed).image, "crossfeed_other_theme");
}

TEST (CrossfeedImage, TwoQuickThemeChangesInstallOnlyTheNewerResult)
{
    ScopedSeeds theme (Theme::ThemeSeeds::defaults());
    CrossfeedImageBackground crossfeed;
    crossfeed.setSize (320, 240);

    auto first = otherDarkTheme();
    Theme::ThemeManager::getInstance().setSeeds (first);
    mendora::test::pumpMessages (20); // the broadcast
    (void) recordPaint (crossfeed);   // starts the first recolouring
    ASSERT_TRUE (crossfeed.isRemapInFlight());

    auto second = first;
    second.accentPrimary = juce::Colour (0xff20e0a0);
    second.accentSecondary = juce::Colour (0xffe0d020);
    Theme::ThemeManager::getInstance().setSeeds (second);

    // Both conditions matter: if the first result were installed, the count would already be 1
    // while the second was still running. The extra 50 ms below would let a late result raise the
    // count to 2.
    ASSERT_TRUE (pumpUntil ([&] { return crossfeed.getInstalledRemapCount() > 0 && ! crossfeed.isRemapInFlight(); }, 15000));
    mendora::test::pumpMessages (50);
    EXPECT_EQ (crossfeed.getInstalledRemapCount(), 1);
    EXPECT_EQ (crossfeed.getInstalledRemapAccent(), TemplateConstantsV2::CorePalette::ACCENT_PINK);
}

TEST (CrossfeedImage, DestroyedWhileRecolouringLeavesTheResultUnused)
{
    ScopedSeeds theme (otherDarkTheme());
    for (int i = 0; i < 3; ++i)
    {
        auto crossfeed = std::make_unique<CrossfeedImageBackground>();
        EXPECT_TRUE (crossfeed->isRemapInFlight());
        crossfeed.reset();
    }
    // Waiting first lets the three orphaned recolourings finish; pumping then delivers whatever
    // they posted to backgrounds that no longer exist. The test passes by not crashing.
    EXPECT_TRUE (CrossfeedImageBackground::waitForRunningRecolourings (15000));
    mendora::test::pumpMessages (20);
}

TEST (CrossfeedImage, ZeroSizeFillsWithTheBaseColourOnly)
{
    CrossfeedImageBackground crossfeed;
    // One empty side is enough: painting must cope, and no composite is made for a size without
    // pixels.
    crossfeed.setSize (0, 200);
    EXPECT_NO_THROW ((void) recordPaint (crossfeed));
    EXPECT_FALSE (crossfeed.getComposite().isValid());
}
} // namespace crossfeed_image_background_test
