/*
 * Checks the glass card from snapshot to finished picture, and the blur on its own. A capture
 * paints a source component at reduced scale without the overlay, blurs and desaturates the result
 * and keeps it until the card is moved or resized. Painting puts tint, grain, sheen and border
 * over that image or over a fallback colour, and caches the outcome per scale. One flag shared by
 * the cards keeps captures from nesting. The blur is compared byte for byte with a slow direct
 * calculation.
 */
#include "LooksTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/StackBlur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace frosted_glass_card_test
{
using namespace mendora::test::ui;
using looks_test::ScopedValue;

// An opaque backdrop: red on the left half, blue on the right.
struct Backdrop : public juce::Component
{
    Backdrop() { setOpaque (true); }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::red);
        g.setColour (juce::Colours::blue);
        g.fillRect (getLocalBounds().removeFromRight (getWidth() / 2));

        // Runs in the middle of painting, which lets a test act while a capture is under way.
        if (onPaint)
            onPaint();
    }

    int paints = 0;
    std::function<void()> onPaint;
};

// The overlay that shows the glass: bright green, which must never reach the snapshot.
struct Overlay : public juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::lime); }
};

// Counts the calls for its content, so a test can tell whether painting got that far.
struct CountingCard : public FrostedGlassCard
{
    void paintCardContent (juce::Graphics&) override { ++contentPaints; }
    int contentPaints = 0;
};

struct Scene
{
    Scene()
    {
        backdrop.setBounds (0, 0, 400, 200);
        // As a child of the backdrop the overlay would be painted into each snapshot, unless the
        // card hides it during the capture.
        backdrop.addAndMakeVisible (overlay);
        overlay.setBounds (0, 0, 400, 200);
        card.setCaptureHideTarget (&overlay);
        card.setBounds (0, 0, 400, 200);
    }

    // The overlay's bounds are relative to its parent, the backdrop, so they already are the
    // source coordinates a capture expects.
    void capture() { card.captureBackgroundForArea (&backdrop, overlay.getBounds()); }

    // Members are destroyed from the last to the first: the card goes before the overlay it points
    // to, and the overlay before its parent.
    Backdrop backdrop;
    Overlay overlay;
    CountingCard card;
};

TEST (FrostedGlassCard, CaptureBlursAndDesaturatesTheBackdropWithoutTheOverlay)
{
    Scene scene;
    // A value other than 1 shows that the capture puts back the alpha it found.
    scene.overlay.setAlpha (0.6f);
    scene.capture();

    ASSERT_TRUE (scene.card.hasCapturedBackground());
    const auto& background = scene.card.getBackgroundImage();
    savePng (background, "frosted_card_background");
    EXPECT_EQ (background.getFormat(), juce::Image::ARGB);
    // 400 x 200 at the default quarter scale. The seam at x = 200 therefore lies at column 50 of
    // the snapshot.
    EXPECT_EQ (background.getWidth(), 100);
    EXPECT_EQ (background.getHeight(), 50);

    // Far from the seam: the source colour with saturation 0.7 (255, 0, 0 -> 255, 77, 77).
    EXPECT_TRUE (coloursClose (pixelAt (background, 10, 25), juce::Colour (255, 77, 77), 3)) << pixelAt (background, 10, 25).toString();
    EXPECT_TRUE (coloursClose (pixelAt (background, 90, 25), juce::Colour (77, 77, 255), 3)) << pixelAt (background, 90, 25).toString();

    // At the seam the blur mixes both sides; no green from the overlay anywhere.
    const auto seam = pixelAt (background, 50, 25);
    EXPECT_GT (seam.getRed(), 90);
    EXPECT_GT (seam.getBlue(), 90);

    // Desaturation alone raises green to 255 * (1 - 0.7), about 77, so the limit has to lie above
    // that; the lime overlay would go well beyond it.
    for (int x = 0; x < background.getWidth(); x += 3)
        ASSERT_LT (pixelAt (background, x, 25).getGreen(), 100) << x;

    // A component stores its alpha in eight bits, so it may come back one step off.
    EXPECT_NEAR (scene.overlay.getAlpha(), 0.6f, 1.0f / 255.0f);
    EXPECT_FALSE (FrostedGlassCard::isCaptureInProgress());
}

// Either setting on its own must leave pure red, where the default saturation would give 255, 77,
// 77.
TEST (FrostedGlassCard, SaturationOneOrEffectsOffKeepColours)
{
    for (int variant = 0; variant < 2; ++variant)
    {
        Scene scene;

        if (variant == 0)
            scene.card.setSaturation (1.0f);
        else
            scene.card.setEffectsEnabled (false);

        scene.capture();
        EXPECT_TRUE (coloursClose (pixelAt (scene.card.getBackgroundImage(), 10, 25), juce::Colours::red, 2)) << variant;
    }
}

TEST (FrostedGlassCard, EmptyOrOutsideAreasKeepTheBackgroundAndScaleZeroClearsIt)
{
    Scene scene;
    scene.capture();
    ASSERT_TRUE (scene.card.hasCapturedBackground());

    // A zero width, an area to the right of the backdrop and one beyond its top left corner: with
    // nothing to capture, the old image stays.
    for (auto area : { juce::Rectangle<int> (0, 0, 0, 50), juce::Rectangle<int> (500, 0, 40, 40), juce::Rectangle<int> (-80, -80, 40, 40) })
    {
        scene.card.captureBackgroundForArea (&scene.backdrop, area);
        EXPECT_TRUE (scene.card.hasCapturedBackground()) << area.toString();
    }

    scene.card.captureBackgroundForArea (nullptr, { 0, 0, 10, 10 });
    EXPECT_TRUE (scene.card.hasCapturedBackground());

    scene.card.setCaptureScale (0.25f);
    scene.card.captureBackgroundForArea (&scene.backdrop, { 0, 0, 1, 40 }); // 0.25 px wide
    EXPECT_FALSE (scene.card.hasCapturedBackground());

    // Fills the card again, so that the capture at scale zero has a background to remove.
    scene.capture();
    scene.card.setCaptureScale (0.0f);
    scene.capture();
    EXPECT_FALSE (scene.card.hasCapturedBackground());
    EXPECT_FALSE (scene.card.getBackgroundImage().isValid());
}

// The restored alpha has to be the earlier one and not simply 1. Zero is exact in eight bits, so
// no tolerance is needed.
TEST (FrostedGlassCard, TransparentHideTargetStaysTransparent)
{
    Scene scene;
    scene.overlay.setAlpha (0.0f);
    scene.capture();
    EXPECT_EQ (scene.overlay.getAlpha(), 0.0f);
}

TEST (FrostedGlassCard, CaptureDuringAnotherCaptureIsDropped)
{
    Scene scene;
    CountingCard other;
    other.setBounds (0, 0, 100, 100);
    bool sawFlag = false;
    scene.backdrop.onPaint = [&]
    {
        sawFlag = FrostedGlassCard::isCaptureInProgress();
        // Asks for a second capture from inside the first. If it were not dropped, it would paint
        // the backdrop again and so call this hook again, without end.
        other.captureBackgroundForArea (&scene.backdrop, { 0, 0, 100, 100 });
    };

    scene.capture();
    EXPECT_TRUE (sawFlag);
    EXPECT_TRUE (scene.card.hasCapturedBackground());
    EXPECT_FALSE (other.hasCapturedBackground());
    EXPECT_FALSE (FrostedGlassCard::isCaptureInProgress());
}

TEST (FrostedGlassCard, ResizeOrMoveDropsTheBackground)
{
    Scene scene;
    scene.capture();
    scene.card.setBounds (0, 0, 300, 200);
    EXPECT_FALSE (scene.card.hasCapturedBackground());

    // A fresh background is needed here because the resize has already dropped the first one.
    scene.capture();
    scene.card.setTopLeftPosition (5, 5);
    EXPECT_FALSE (scene.card.hasCapturedBackground());
}

TEST (FrostedGlassCard, PaintsTheCapturedGlassWithTintBorderAndSheen)
{
    Scene scene;
    scene.capture();
    const auto image = paintInto (scene.card);
    savePng (image, "frosted_card_dialog");
    EXPECT_EQ (scene.card.contentPaints, 1);

    // Corner radius 12: the corner is clear.
    EXPECT_EQ (pixelAt (image, 0, 0).getAlpha(), 0);

    // Left centre: the desaturated red, darkened by the 40 % black tint, the faint grain and
    // the sheen (mostly faded at 0.6 h from the centre of a 400-wide card: radius 120).
    const auto glass = pixelAt (image, 40, 100);
    EXPECT_EQ (glass.getAlpha(), 255);
    // Under 40 % black, 255 becomes 153 and the other channels go from 77 to about 46. The point
    // is 160 pixels from the centre, outside the sheen's radius of 120.
    EXPECT_NEAR (glass.getRed(), 255 * 0.6, 12);
    EXPECT_LT (glass.getGreen(), 70);

    // Centre: the sheen adds RADIAL_CENTER over the seam.
    const auto centre = pixelAt (image, 200, 100);
    EXPECT_GT (centre.getRed() + centre.getBlue(), 120);
}

TEST (FrostedGlassCard, FallbackColoursWithoutABackground)
{
    namespace Palette = TemplateConstantsV2;

    // Dialog style: the fixed dark fallback, under the default tint and sheen.
    {
        CountingCard card;
        card.setBounds (0, 0, 200, 100);
        // Sheen and grain would shift the pixel, so both are off and only fallback and tint are
        // compared.
        card.setSheenEnabled (false);
        card.setNoiseOpacity (0.0f);
        const auto expected = looks_test::over (Palette::FrostedGlass::FALLBACK_BG, Palette::FrostedGlass::TINT_DEFAULT);
        EXPECT_TRUE (coloursClose (pixelAt (paintInto (card), 100, 50), expected, 2)) << pixelAt (paintInto (card), 100, 50).toString();
    }

    // Panel style: light fill for dark text (largest channel 127), dark fill otherwise.
    struct Case { juce::uint32 text; juce::uint32 fill; };

    // 0x7f is 127 and still counts as dark text, 0x80 is 128 and already as light. In 0xff111827
    // the largest channel is 0x27, or 39, so it gets the light fill.
    for (const auto c : { Case { 0xff7f0000, 0xccffffff }, Case { 0xff800000, 0xd9000000 }, Case { 0xff111827, 0xccffffff } })
    {
        // Has to be in place before the card is styled and painted, since the fill follows this
        // colour.
        ScopedValue<juce::Colour> text (Palette::Text::PRIMARY, juce::Colour (c.text));
        CountingCard card;
        card.applyPanelStyle();
        card.setSheenEnabled (false);
        card.setNoiseOpacity (0.0f);
        card.setBorderEnabled (false);
        card.setBounds (0, 0, 200, 100);
        EXPECT_TRUE (coloursClose (pixelAt (paintInto (card), 100, 50), juce::Colour (c.fill), 2)) << juce::String::toHexString ((int) c.text);
    }

    // No fallback: neither grain nor tint, only what border and sheen add.
    CountingCard bare;
    bare.setBounds (0, 0, 200, 100);
    // Grain and tint keep their defaults here, so clear pixels show that both are left out when
    // there is nothing beneath them.
    bare.setFallbackEnabled (false);
    bare.setSheenEnabled (false);
    bare.setBorderEnabled (false);
    const auto image = paintInto (bare);

    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ (pixelAt (image, x, y).getAlpha(), 0);
}

TEST (FrostedGlassCard, ZeroSizePaintsNothingNotEvenContent)
{
    CountingCard card;
    juce::Image scratch (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (scratch);
    // Called directly, with a context on a scratch image, to reach the method with a card that was
    // never given a size.
    card.paint (g);
    EXPECT_EQ (card.contentPaints, 0);
}

TEST (FrostedGlassCard, CacheIsReusedUntilTheScaleChangesByAHundredth)
{
    CountingCard card;
    card.setBounds (0, 0, 100, 50);

    // The transform stands in for a display scale. The card takes the scale from the context and
    // builds its cache in physical pixels: 100 wide at scale 2 gives 200.
    const auto paintAt = [&] (float scale)
    {
        juce::Image target (juce::Image::ARGB, 300, 150, true);
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        card.paint (g);
    };

    paintAt (2.0f);
    ASSERT_TRUE (card.isCacheValid());
    const auto first = card.getCachedImage();
    EXPECT_EQ (first.getWidth(), 200);

    paintAt (2.005f);
    // Comparing images tests whether they share the same pixel data, not whether they look alike,
    // so equality proves that nothing was rebuilt.
    EXPECT_TRUE (card.getCachedImage() == first) << "rebuilt for a tiny scale change";

    paintAt (2.5f);
    EXPECT_FALSE (card.getCachedImage() == first);
    EXPECT_EQ (card.getCachedImage().getWidth(), 250);

    // Changing a look setting drops the cache at once, without waiting for the next paint.
    card.setTint (juce::Colours::red);
    EXPECT_FALSE (card.isCacheValid());
}

TEST (FrostedGlassCard, NoiseTextureIsTheSameEveryTime)
{
    const auto a = FrostedGlassCard::createNoiseTexture (64, 64);
    const auto b = FrostedGlassCard::createNoiseTexture (64, 64);
    // Repeats the texture's own sequence: seed 42 and one number per pixel, row by row. Another
    // loop order or an extra draw would put the two out of step.
    juce::Random random (42);

    const juce::Image::BitmapData data (const_cast<juce::Image&> (a), juce::Image::BitmapData::readOnly);

    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const auto v = random.nextInt (256);
            // Reads the stored, premultiplied bytes. Going through getPixelAt would divide by the
            // alpha again and lose precision.
            const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
            ASSERT_EQ (pixel->getAlpha(), 0x28);
            // A grey v is premultiplied by alpha 40 with rounding: 128 gives (5120 + 127) / 256 =
            // 20, and 255 gives 40.
            ASSERT_EQ (pixel->getRed(), (v * 40 + 127) / 256) << x << "," << y;
            ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y));
        }
    }
}

// Stack Blur is, per pass, the triangle-weighted sum over 2r + 1 pixels (edges repeated),
// scaled by the table's multiplier and shift: rows first, then columns of the rounded rows.
juce::Image referenceBlur (const juce::Image& source, int radius)
{
    // Copies of an image share their pixels, so a real copy is needed to leave the source for the
    // blur under test.
    auto image = source.createCopy();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const juce::uint64 mul = StackBlur::stackBlurMul[radius];
    const int shr = StackBlur::stackBlurShr[radius];

    const auto pass = [&] (bool rows)
    {
        const int lines = rows ? data.height : data.width;
        const int length = rows ? data.width : data.height;
        std::vector<juce::uint8> line ((size_t) length * 4);

        for (int l = 0; l < lines; ++l)
        {
            const auto at = [&] (int i) { return rows ? data.getPixelPointer (i, l) : data.getPixelPointer (l, i); };

            // Sums must read the values from before this pass, but results are written back in
            // place; without the saved line, each pixel would blend neighbours already blurred.
            for (int i = 0; i < length; ++i)
                std::memcpy (&line[(size_t) i * 4], at (i), 4);

            for (int i = 0; i < length; ++i)
                for (int c = 0; c < 4; ++c)
                {
                    juce::uint64 sum = 0;
                    // Radius 1 weighs the pixels 1, 2, 1. A lone 255 in the middle sums to 510,
                    // and 510 * 512 >> 11 gives 127, a quarter of the sum rounded down.
                    for (int k = -radius; k <= radius; ++k)
                        sum += (juce::uint64) line[(size_t) juce::jlimit (0, length - 1, i + k) * 4 + (size_t) c] * (juce::uint64) (radius + 1 - std::abs (k));
                    at (i)[c] = (juce::uint8) ((sum * mul) >> shr);
                }
        }
    };

    // The order matters for an exact match, because the row results are cut to whole bytes before
    // the columns are summed.
    pass (true);
    pass (false);
    return image;
}

TEST (StackBlur, MatchesTheTriangleWeightedSumExactly)
{
    juce::Random random (3);

    // The last two cases have a radius larger than the image is wide, so most of the weight falls
    // on repeated edge pixels; 254 is also the largest radius in the tables.
    for (const auto& [width, height, radius] : { std::tuple { 17, 9, 1 }, std::tuple { 40, 31, 5 }, std::tuple { 6, 50, 20 }, std::tuple { 3, 2, 254 } })
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()));

        // Calculated first, since the blur overwrites its image.
        const auto expected = referenceBlur (image, radius);
        StackBlur::apply (image, radius);

        const juce::Image::BitmapData a (image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (const_cast<juce::Image&> (expected), juce::Image::BitmapData::readOnly);

        // Compares pixel by pixel because rows may end in padding bytes whose content means
        // nothing.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ (std::memcmp (a.getPixelPointer (x, y), b.getPixelPointer (x, y), 4), 0) << width << "x" << height << " r" << radius << " at " << x << "," << y;
    }
}

TEST (StackBlur, TablesAndEdgeCases)
{
    const int mul[] = { 512, 512, 456, 512, 328, 456, 335, 512 };
    const int shr[] = { 9, 11, 12, 13, 13, 14, 14, 15 };

    for (int r = 0; r < 8; ++r)
    {
        EXPECT_EQ (StackBlur::stackBlurMul[r], mul[r]);
        EXPECT_EQ (StackBlur::stackBlurShr[r], shr[r]);
    }

    // Multiplier and shift together stand for a division by the weight sum (r + 1)². For radius 2
    // that is 456 / 4096 * 9 = 1.002.
    for (int r = 0; r <= StackBlur::maxRadius; ++r)
    {
        const auto ratio = StackBlur::stackBlurMul[r] / std::pow (2.0, StackBlur::stackBlurShr[r]) * (r + 1) * (r + 1);
        ASSERT_NEAR (ratio, 1.0, 0.01) << r;
    }

    // A flat image stays flat at any radius, including radii beyond the limit.
    for (int radius : { 1, 5, 254, 1000 })
    {
        juce::Image flat (juce::Image::ARGB, 7, 3, true);
        flat.clear (flat.getBounds(), juce::Colour (0x80402010));
        // Read back from the image, since storing a half-transparent colour premultiplied may
        // already change its channels slightly.
        const auto before = flat.getPixelAt (3, 1);
        StackBlur::apply (flat, radius);
        EXPECT_TRUE (coloursClose (flat.getPixelAt (3, 1), before, 1)) << radius;
        // The corner shows that the edges are repeated; treating the outside as empty would darken
        // it.
        EXPECT_TRUE (coloursClose (flat.getPixelAt (0, 0), before, 1)) << radius;
    }

    // A single bright pixel spreads symmetrically and keeps its energy.
    juce::Image dot (juce::Image::ARGB, 21, 21, true);
    dot.setPixelAt (10, 10, juce::Colours::white);
    StackBlur::apply (dot, 3);
    EXPECT_EQ (dot.getPixelAt (8, 10).getAlpha(), dot.getPixelAt (12, 10).getAlpha());
    EXPECT_EQ (dot.getPixelAt (10, 7).getAlpha(), dot.getPixelAt (10, 13).getAlpha());
    EXPECT_GT (dot.getPixelAt (10, 10).getAlpha(), dot.getPixelAt (12, 10).getAlpha());
    // Each pass reaches exactly three pixels, so five below the dot nothing arrives.
    EXPECT_EQ (dot.getPixelAt (10, 15).getAlpha(), 0);

    int total = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            total += reinterpret_cast<const juce::PixelARGB*> (juce::Image::BitmapData (dot, juce::Image::BitmapData::readOnly).getPixelPointer (x, y))->getAlpha();
    // Each pass rounds down, so a little of a lone pixel's weight is lost.
    EXPECT_GT (total, 180);
    // The row pass alone turns 255 into 63 + 2 * (47 + 31 + 15) = 249. With rounding only
    // downwards, the total can never grow.
    EXPECT_LE (total, 255);

    // These last calls have no expectations: an image without pixels, one smaller than the radius
    // and one in another format only have to return normally.
    juce::Image invalid;
    StackBlur::apply (invalid, 5);
    juce::Image single (juce::Image::ARGB, 1, 1, true);
    StackBlur::apply (single, 254);
    juce::Image rgb (juce::Image::RGB, 4, 4, true); // three bytes per pixel: left alone
    StackBlur::apply (rgb, 2);
}
} // namespace frosted_glass_card_test
