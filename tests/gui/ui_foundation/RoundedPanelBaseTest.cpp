/*
 * Checks the card that a panel paints behind its content: fill, outline, rounded corners, the
 * optional backing and tint, and the cached picture of it all. Panels are rendered into images,
 * and single pixels are compared with colours worked out from the same palette values, so the
 * tests hold for any palette that keeps the colours distinct. Palette values are shared by the
 * whole process, so tests that change them do it through a scoped value that puts the old one
 * back.
 */
#include "LooksTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace rounded_panel_base_test
{
using namespace mendora::test::ui;
using looks_test::diagonalGradientAt;
using looks_test::ScopedValue;
namespace Panel = TemplateConstantsV2::RoundedPanel;

// Draws nothing of its own, so every pixel in the images comes from the card; the counter shows
// how often the base class asked for the content.
struct CountingPanel : public RoundedPanelBase
{
    void paintContent (juce::Graphics&) override { ++contentPaints; }
    int contentPaints = 0;
};

// Runs from the top left to the bottom right corner, the same line that diagonalGradientAt
// projects its points on, so both must be given the same size.
juce::ColourGradient diagonal (juce::Colour a, juce::Colour b, float w, float h)
{
    return juce::ColourGradient (a, 0.0f, 0.0f, b, w, h, false);
}

juce::Image renderPanel (juce::Component& panel) { return paintInto (panel); }

TEST (RoundedPanelBase, DefaultCardIsTheGradientFillInsideRoundedCornersWithAnOutline)
{
    CountingPanel panel;
    panel.setSize (200, 100);
    panel.setBorderThickness (4.0f);
    const auto image = renderPanel (panel);
    savePng (image, "rounded_panel_default");

    EXPECT_EQ (panel.contentPaints, 1);

    const auto fill = diagonal (Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2, 200.0f, 100.0f);

    // All three points lie well away from the outline, so only the fill shows. The half added
    // below moves to the pixel's centre: (100, 50) becomes (100.5, 50.5), which is (20100 + 5050)
    // / 50000 = 0.503 along the gradient.
    for (auto p : { juce::Point<int> (100, 50), juce::Point<int> (40, 30), juce::Point<int> (160, 80) })
    {
        const auto expected = diagonalGradientAt (fill, 200.0f, 100.0f, p.toFloat() + juce::Point<float> (0.5f, 0.5f));
        EXPECT_TRUE (coloursClose (pixelAt (image, p.x, p.y), expected, 4)) << p.toString() << " " << pixelAt (image, p.x, p.y).toString() << " vs " << expected.toString();
    }

    // Corner radius 15: the corner pixel lies outside the card.
    EXPECT_EQ (pixelAt (image, 0, 0).getAlpha(), 0);
    // The centre (2.5, 2.5) is about 17.7 from the corner circle's centre (15, 15), so it lies
    // beyond the radius of 15 plus the outline's outer half of 2.
    EXPECT_EQ (pixelAt (image, 2, 2).getAlpha(), 0);

    // The outline, centred on the edge, covers the top row fully at width 4.
    auto outline = diagonal (Panel::BORDER_GRADIENT_1, Panel::BORDER_GRADIENT_4, 200.0f, 100.0f);
    outline.addColour (0.08, Panel::BORDER_GRADIENT_2);
    outline.addColour (0.87, Panel::BORDER_GRADIENT_3);
    // Position (20100 + 50) / 50000 = 0.403, between the two inner stops, so the expected colour
    // is a blend of the second and third border colours.
    const auto edgeColour = diagonalGradientAt (outline, 200.0f, 100.0f, { 100.5f, 0.5f });
    const auto under = diagonalGradientAt (fill, 200.0f, 100.0f, { 100.5f, 0.5f });
    // The outline may be translucent, so the fill beneath it is part of the expected colour.
    EXPECT_TRUE (coloursClose (pixelAt (image, 100, 0), looks_test::over (under, edgeColour), 6))
        << pixelAt (image, 100, 0).toString() << " vs " << looks_test::over (under, edgeColour).toString();
}

TEST (RoundedPanelBase, CornersShrinkToHalfTheShorterSide)
{
    CountingPanel panel;
    panel.setSize (20, 300);
    panel.setBorderThickness (0.0f);
    const auto image = renderPanel (panel);

    // Radius 10 around (10, 10): the pixel at (1, 1) is outside, the one at (3, 3) fully inside.
    EXPECT_EQ (pixelAt (image, 1, 1).getAlpha(), 0);
    // The pixel's far corner (3, 3) is 7 * 1.414 = 9.9 from (10, 10), just within the radius, so
    // there is no smoothing at the edge. It lies about 1 % along the gradient, which is why the
    // first colour's alpha is expected.
    EXPECT_EQ (pixelAt (image, 3, 3).getAlpha(), Panel::BG_GRADIENT_1.getAlpha());
    EXPECT_GT (pixelAt (image, 1, 150).getAlpha(), 0);
}

TEST (RoundedPanelBase, ZeroSizeAndTransparentBorderlessPanelsDrawNothingButTheirContent)
{
    CountingPanel empty;
    empty.setSize (0, 40);
    juce::Image scratch (juce::Image::ARGB, 4, 4, true);
    {
        juce::Graphics g (scratch);
        // Painted directly, because a component without width has no area to render. The content
        // must still be asked for, once.
        empty.paint (g);
    }
    EXPECT_EQ (empty.contentPaints, 1);

    CountingPanel bare;
    bare.setSize (60, 40);
    bare.setTransparentFill (true);
    bare.setBorderThickness (0.0f);
    bare.setBackingEnabled (true);
    // The backing is now wanted by both the panel and the theme, so the empty image shows that a
    // transparent, borderless card suppresses it.
    ScopedValue<bool> backingOn (Panel::MOBILE_BACKING_ENABLED, true);
    const auto image = renderPanel (bare);
    EXPECT_EQ (bare.contentPaints, 1);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}

TEST (RoundedPanelBase, BackingUsesStackedColoursOnlyInsideAnotherCard)
{
    ScopedValue<bool> backingOn (Panel::MOBILE_BACKING_ENABLED, true);

    // The backing depends on the ancestors: the stacked panel has to look past the transparent
    // middle one to find the opaque card, while the base panel finds no card that counts.
    RoundedPanelBase opaqueOuter, transparentOuter;
    RoundedPanelBase middle; // transparent and borderless: does not count
    middle.setTransparentFill (true);
    middle.setBorderThickness (0.0f);
    transparentOuter.setTransparentFill (true);
    transparentOuter.setBorderThickness (0.0f);

    CountingPanel stacked, base;

    for (auto* p : { &stacked, &base })
    {
        p->setBackingEnabled (true);
        p->setBorderThickness (0.0f);
        p->setSize (100, 60);
    }

    opaqueOuter.addAndMakeVisible (middle);
    middle.addAndMakeVisible (stacked);
    transparentOuter.addAndMakeVisible (base);

    const juce::Point<float> centre (50.5f, 30.5f);
    const auto stackedExpected = diagonalGradientAt (diagonal (Panel::MOBILE_BACKING_STACKED_FILL_1, Panel::MOBILE_BACKING_STACKED_FILL_2, 100, 60), 100, 60, centre);
    const auto baseExpected = diagonalGradientAt (diagonal (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2, 100, 60), 100, 60, centre);
    // Without this the next two checks could pass with the wrong set of colours.
    ASSERT_FALSE (coloursClose (stackedExpected, baseExpected, 4)) << "palette cannot tell the two apart";

    // With the backing drawn and no tinted fill, the card's own fill is left out.
    EXPECT_TRUE (coloursClose (pixelAt (renderPanel (stacked), 50, 30), stackedExpected, 4));
    EXPECT_TRUE (coloursClose (pixelAt (renderPanel (base), 50, 30), baseExpected, 4));

    // Switched off by the theme: the ordinary card fill.
    Panel::MOBILE_BACKING_ENABLED = false;
    // The flag was assigned past the scoped value, which still restores what it saved at the
    // start. No setter is called, so the panel has to read the flag when it paints.
    const auto cardExpected = diagonalGradientAt (diagonal (Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2, 100, 60), 100, 60, centre);
    EXPECT_TRUE (coloursClose (pixelAt (renderPanel (stacked), 50, 30), cardExpected, 4));
}

TEST (RoundedPanelBase, TintedFillUsesTheThemePaletteOverTheBacking)
{
    const auto& palette = Theme::ThemeManager::getInstance().palette;
    EXPECT_EQ (RoundedPanelBase::alphaByte (0.8f), 0xcc);
    // 0.3 * 255 is 76.5 and gives 76 (0x4c), not 77. The inputs below show the limits: values
    // outside 0 to 1 are clamped, and not-a-number counts as 0.
    EXPECT_EQ (RoundedPanelBase::alphaByte (0.3f), 0x4c);
    EXPECT_EQ (RoundedPanelBase::alphaByte (-1.0f), 0);
    EXPECT_EQ (RoundedPanelBase::alphaByte (std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ (RoundedPanelBase::alphaByte (2.0f), 0xff);

    CountingPanel panel;
    panel.setSize (100, 60);
    panel.setBorderThickness (0.0f);
    panel.setTintedFill (0.8f, 0.3f);
    const juce::Point<float> at (30.5f, 20.5f);
    // Alpha blends along the diagonal together with the colour: the point lies (3050 + 1230) /
    // 13600 = 0.31 along, so its alpha is about 204 - 0.31 * 128 = 164.
    const auto tinted = diagonalGradientAt (diagonal (palette.darkPurpleBlack.withAlpha ((juce::uint8) 0xcc),
                                                      palette.backgroundColor1.withAlpha ((juce::uint8) 0x4c), 100, 60), 100, 60, at);
    EXPECT_TRUE (coloursClose (pixelAt (renderPanel (panel), 30, 20), tinted, 4));

    ScopedValue<bool> backingOn (Panel::MOBILE_BACKING_ENABLED, true);
    panel.setBackingEnabled (true);
    // The panel has no parent, so the base colours apply, not the stacked ones.
    const auto backing = diagonalGradientAt (diagonal (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2, 100, 60), 100, 60, at);
    const auto image = renderPanel (panel);
    savePng (image, "rounded_panel_tinted_backing");
    EXPECT_TRUE (coloursClose (pixelAt (image, 30, 20), looks_test::over (backing, tinted), 5))
        << pixelAt (image, 30, 20).toString() << " vs " << looks_test::over (backing, tinted).toString();
}

TEST (RoundedPanelBase, SettersRepaintAndThemeChangesShowAtTheNextPaint)
{
    CountingPanel panel;
    panel.setSize (80, 40);
    panel.setBorderThickness (0.0f);
    // A repaint request leads to a paint only for a component that is on the desktop, hence the
    // window.
    TestWindow window (panel, 80, 40);

    // Opening the window may already have painted the panel, so the count starts again here and
    // only the setter can raise it.
    panel.contentPaints = 0;
    panel.setCornerRadius (4.0f);
    mendora::test::pumpUntil ([&] { return panel.contentPaints > 0; }, 500);
    EXPECT_GT (panel.contentPaints, 0);

    ScopedValue<juce::Colour> fill1 (Panel::BG_GRADIENT_1, juce::Colour (0xff00ff00));
    // Both ends of the gradient get the same colour, so the fill is flat and the pixel can be
    // compared exactly.
    ScopedValue<juce::Colour> fill2 (Panel::BG_GRADIENT_2, juce::Colour (0xff00ff00));
    EXPECT_EQ (pixelAt (render (panel), 40, 20), juce::Colour (0xff00ff00));
}
// Panels under fast views keep their card in a picture; it must look as the card drawn
// directly does, over any backdrop and at any pixel scale, and follow every change of it.
TEST (RoundedPanelBase, CachedCardLooksAsTheDrawnCardAndIsDrawnAgainOnlyWhenItChanges)
{
    // Paints on an opaque backdrop so that errors in the card's alpha show up as colour
    // differences, and scales through the graphics context, from which the panel has to learn the
    // pixel scale.
    const auto paintOver = [] (juce::Component& panel, float scale)
    {
        const auto w = juce::roundToInt ((float) panel.getWidth() * scale), h = juce::roundToInt ((float) panel.getHeight() * scale);
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff203040));
        g.addTransform (juce::AffineTransform::scale (scale));
        panel.paint (g);
        return image;
    };
    // Gives the largest difference in any channel of any pixel, so one bad pixel at a corner is
    // not averaged away. Both images must have the same size.
    const auto largestDifference = [] (const juce::Image& a, const juce::Image& b)
    {
        int largest = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                      p.getAlpha() - q.getAlpha() })
                    largest = std::max (largest, std::abs (d));
            }
        return largest;
    };

    CountingPanel drawn, cached;
    for (auto* panel : { &drawn, &cached })
    {
        panel->setSize (180, 90);
        panel->setBorderThickness (1.4f);
    }
    cached.setCardCached (true);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto expected = paintOver (drawn, scale);
        const auto actual = paintOver (cached, scale);
        EXPECT_LE (largestDifference (expected, actual), 2) << "scale " << scale;
    }
    // One for each scale: only the card is cached, the content is painted every time.
    EXPECT_EQ (cached.contentPaints, 2);

    // Repeated paints reuse the picture; the size, a setting or a palette colour renew it.
    const auto builds = cached.getCardBuildCount();
    // The loop above ended at scale 2, so nothing has changed since the last build and the count
    // must stay.
    paintOver (cached, 2.0f);
    paintOver (cached, 2.0f);
    EXPECT_EQ (cached.getCardBuildCount(), builds);

    cached.setSize (200, 90);
    paintOver (cached, 2.0f);
    EXPECT_EQ (cached.getCardBuildCount(), builds + 1);

    cached.setCornerRadius (6.0f);
    paintOver (cached, 2.0f);
    EXPECT_EQ (cached.getCardBuildCount(), builds + 2);

    ScopedValue<juce::Colour> fill1 (Panel::BG_GRADIENT_1, juce::Colour (0xff00ff00));
    ScopedValue<juce::Colour> fill2 (Panel::BG_GRADIENT_2, juce::Colour (0xff00ff00));
    // Scale and palette differ from the last paint at once, yet the card is built a single time,
    // since changes are looked for when painting.
    const auto recoloured = paintOver (cached, 1.0f);
    EXPECT_EQ (cached.getCardBuildCount(), builds + 3);
    EXPECT_EQ (pixelAt (recoloured, 100, 45), juce::Colour (0xff00ff00));
}
} // namespace rounded_panel_base_test
