/*
 * Paints background styles into images and checks their pixels, their recorded fills and the state
 * of the style objects. Most tests build a style with makeStyle and paint it with recordPaint,
 * which returns the finished image, the fills in drawing order and the frame as it stood before
 * the closing veil. An empty list of fills means that the style composed nothing. The factory
 * tests question BackgroundStyles directly and paint nothing.
 */
#include "BackgroundTestSupport.h"

#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/AuroraBandsBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BokehBlurBackground.h"
#include "ui/backgrounds/ConcentricRingsBackground.h"
#include "ui/backgrounds/DiagonalStripesBackground.h"
#include "ui/backgrounds/DiamondFieldBackground.h"
#include "ui/backgrounds/DotMatrixBackground.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/backgrounds/ScanlinesBackground.h"
#include "ui/backgrounds/StarburstRaysBackground.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace background_styles_test
{
using namespace mendora::test::ui;
using namespace background_test;

constexpr int proceduralStyles = 22; // 0 … 21 end every frame with the veil

// Exact comparison with no tolerance, so it suits frames drawn by the same code in one run. Two
// null images count as equal, since both report a size of 0 by 0.
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The expected result of the veil for one pixel. The shift drops the fraction: a channel of 0x7C
// (124) gives 124 × 192 = 23808, and 23808 >> 8 = 93. Alpha is passed through, which is right only
// when the pixel below is already opaque.
juce::Colour overVeil (juce::Colour under)
{
    // Black at alpha 0x40 over an opaque pixel: each channel × (256 − 64) / 256, as the renderer
    // blends bytes.
    const auto scale = [] (juce::uint8 c) { return (juce::uint8) ((c * (256 - 0x40)) >> 8); };
    return juce::Colour (scale (under.getRed()), scale (under.getGreen()), scale (under.getBlue()), under.getAlpha());
}

class BackgroundStylesTest : public ::testing::Test
{
protected:
    // Every test starts on the default theme, whatever ran before.
    ScopedSeeds defaultTheme { Theme::ThemeSeeds::defaults() };
};

TEST_F (BackgroundStylesTest, EveryStyleDrawsTheSameFrameTwiceAtEverySize)
{
    // Sizes with a zero side must paint without trouble too. recordPaint makes its image at least
    // one pixel wide and high, so 0 by 300 is compared as 1 by 300.
    const juce::Point<int> sizes[] = { { 400, 300 }, { 1, 1 }, { 0, 0 }, { 0, 300 }, { 400, 0 } };

    for (int index = 0; index < BackgroundStyles::numStyles; ++index)
    {
        for (auto size : sizes)
        {
            SCOPED_TRACE (juce::String (index) + " at " + size.toString());
            auto style = makeStyle (index, size.x, size.y);
            const auto first = recordPaint (*style);
            EXPECT_TRUE (sameImages (first.image, recordPaint (*style).image)); // the kept frame, drawn again
            // A second object starts without a kept frame, so this shows that composing from
            // scratch is repeatable; the repaint above shows only that the kept frame is stable.
            const auto second = recordPaint (*makeStyle (index, size.x, size.y));
            EXPECT_TRUE (sameImages (first.image, second.image));
            EXPECT_EQ (first.fills.size(), second.fills.size());

            if (size == juce::Point<int> (400, 300))
            {
                savePng (first.image, "background_style_" + juce::String (index).paddedLeft ('0', 2));
                const auto frame = BackgroundStyles::renderFrame (index, size.x, size.y, 0.0f);
                EXPECT_TRUE (sameImages (frame, BackgroundStyles::renderFrame (index, size.x, size.y, 0.0f)));
            }
        }
    }

    EXPECT_FALSE (BackgroundStyles::renderFrame (3, 0, 10, 0.0f).isValid());
}

TEST_F (BackgroundStylesTest, ProceduralFramesEndWithTheVeilOverWhatWasDrawn)
{
    for (int index = 0; index < proceduralStyles; ++index)
    {
        for (auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (index) + " at scale " + juce::String (scale));
            auto style = makeStyle (index, 400, 300);
            const auto frame = recordPaint (*style, scale);

            // Calling back() on an empty vector is undefined, so an empty list has to end the test
            // here.
            ASSERT_FALSE (frame.fills.empty());
            const auto& last = frame.fills.back();
            EXPECT_TRUE (last.rectangle && last.fill.isColour());
            EXPECT_EQ (last.fill.colour.getARGB(), 0x40000000u);
            EXPECT_TRUE (last.area.contains (juce::Rectangle<float> (400.0f, 300.0f)));
            ASSERT_TRUE (frame.beforeVeil.isValid());

            for (auto p : { juce::Point<int> (3, 3), juce::Point<int> (200, 150), juce::Point<int> (390, 290) })
            {
                // The images are in physical pixels: at scale 2 the point (390, 290) is read at
                // (780, 580) of an 800 by 600 image.
                const auto at = p * (int) scale;
                const auto under = frame.beforeVeil.getPixelAt (at.x, at.y);
                const auto shown = frame.image.getPixelAt (at.x, at.y);
                // overVeil holds only over opaque pixels, where one step per channel is allowed
                // for rounding. Over a translucent pixel the check asks only that the veil does
                // not brighten it, with 0.01 of slack.
                if (under.getAlpha() == 255)
                {
                    EXPECT_TRUE (coloursClose (shown, overVeil (under), 1)) << shown.toString() << " over " << under.toString();
                }
                else
                {
                    EXPECT_LT (shown.getPerceivedBrightness(), under.getPerceivedBrightness() + 0.01f);
                }
            }
        }
    }
}

TEST_F (BackgroundStylesTest, AThemeChangeAltersTheClassicStylesAndNotTheirTwins)
{
    std::vector<juce::Image> before;
    for (int index = 0; index < proceduralStyles; ++index)
        before.push_back (recordPaint (*makeStyle (index, 240, 160)).image);

    ScopedSeeds otherTheme (otherDarkTheme());
    for (int index = 0; index < proceduralStyles; ++index)
    {
        SCOPED_TRACE (index);
        const auto after = recordPaint (*makeStyle (index, 240, 160)).image;
        // One comparison tests both directions: styles 0 to 10 must differ between the two themes,
        // while 11 to 21 must match pixel for pixel.
        EXPECT_EQ (sameImages (before[(size_t) index], after), index >= 11);
    }
}

// Returns the first match in drawing order, or null when none fits. The pointer refers into
// frame.fills, so the frame must be a named object that outlives it; with a temporary it would
// dangle.
const RecordingContext::Fill* findFill (const RecordedFrame& frame, const std::function<bool (const RecordingContext::Fill&)>& match)
{
    for (auto& fill : frame.fills)
        if (match (fill))
            return &fill;
    return nullptr;
}

TEST_F (BackgroundStylesTest, PhaseZeroFramesPutThingsWhereTheyBelong)
{
    const float W = 400.0f, H = 300.0f;

    // Diamonds: the default palette's first colour 0x650074 is brightened to 0x7C2689 for the
    // bodies; shadows never pass alpha byte 10.
    {
        const auto frame = recordPaint (*makeStyle (1, 400, 300));
        EXPECT_NE (findFill (frame, [] (auto& f) { return f.fill.isColour() && (f.fill.colour.getARGB() & 0xffffffu) == 0x7C2689u; }), nullptr);
        for (auto& f : frame.fills)
        {
            // Shadows are recognised as black fills that are not rectangles. The rectangle test
            // keeps out the veil, which is black too but has alpha 64 and would break the limit of
            // 10.
            if (! f.rectangle && f.fill.isColour() && (f.fill.colour.getARGB() & 0xffffffu) == 0)
            {
                EXPECT_LE (f.fill.colour.getAlpha(), 10);
            }
        }
    }

    // Starburst: the glow disc centred at (0.5 W, 0.65 H), radius 0.2 W, alpha byte 89.
    {
        const auto frame = recordPaint (*makeStyle (3, 400, 300));
        // At 400 by 300 the expected centre is (200, 195). The horizontal distance from point1 to
        // point2 is the gradient's radius, 80, which makes the disc 160 wide.
        const auto* glow = findFill (frame, [] (auto& f) { return f.fill.isGradient() && f.fill.gradient->isRadial; });
        ASSERT_NE (glow, nullptr);
        EXPECT_NEAR (glow->fill.gradient->point1.x, 0.5f * W, 0.01f);
        EXPECT_NEAR (glow->fill.gradient->point1.y, 0.65f * H, 0.01f);
        EXPECT_NEAR (glow->fill.gradient->point2.x - glow->fill.gradient->point1.x, 0.2f * W, 0.01f);
        EXPECT_EQ (glow->fill.gradient->getColour (0).getAlpha(), 89);
        EXPECT_NEAR (glow->area.getWidth(), 0.4f * W, 3.0f); // the disc's edge table reaches a pixel past it
    }

    // Scanlines: the line at y 0 is the highlighted one, alpha byte 47, in the first third's colour.
    {
        const auto frame = recordPaint (*makeStyle (2, 400, 300));
        const auto* line = findFill (frame, [] (auto& f) { return f.rectangle && f.area == juce::Rectangle<float> (0.0f, 0.0f, 400.0f, 2.0f); });
        ASSERT_NE (line, nullptr);
        EXPECT_EQ (line->fill.colour.getAlpha(), 47);
        // Alpha has its own check above, so it is raised to 255 here to compare the remaining
        // channels with the opaque constant.
        EXPECT_EQ (line->fill.colour.withAlpha ((juce::uint8) 255), TemplateConstantsV2::Atmospheric::OVERLAY_GRAD_1);
    }

    // Aurora: the five bands' opacities, and band 0's four stops (alpha bytes 7, 18, 22, 4).
    {
        // The tables are rounded to three or four decimals, hence the tolerance of 5e-4, half a
        // unit of the third decimal.
        const float opacities[] = { 0.0875f, 0.1055f, 0.1191f, 0.1249f, 0.1216f };
        const float tops[] = { 0.100f, 0.288f, 0.467f, 0.630f, 0.773f };
        const float thicknesses[] = { 0.250f, 0.321f, 0.282f, 0.352f, 0.239f };
        for (int b = 0; b < 5; ++b)
        {
            const auto band = AuroraBandsBackground::bandAt (b, 0.0f, 1.0f);
            EXPECT_NEAR (band.opacity, opacities[b], 5e-4f) << b;
            EXPECT_NEAR (band.top, tops[b], 5e-4f) << b;
            EXPECT_NEAR (band.thickness, thicknesses[b], 5e-4f) << b;
        }

        const auto frame = recordPaint (*makeStyle (4, 400, 300));
        // Four stops on a non-rectangular fill single out a band segment. findFill returns the
        // first one drawn, so the check relies on band 0 being painted first.
        const auto* segment = findFill (frame, [] (auto& f) { return ! f.rectangle && f.fill.isGradient() && f.fill.gradient->getNumColours() == 4; });
        ASSERT_NE (segment, nullptr);
        const int expected[] = { 7, 18, 22, 4 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (segment->fill.gradient->getColour (i).getAlpha(), expected[i]) << i;
    }
}

// The steps build on each other: a paint leaves a fresh kept frame, and the next step changes
// something that must make it stale. The fills are the evidence, since drawing a kept frame
// records none.
TEST_F (BackgroundStylesTest, RepaintsFromElsewhereDrawTheKeptFrameUntilPhaseThemeOrSizeChange)
{
    for (int index : { 0, 4, 9, 10, 18, 21 })
    {
        SCOPED_TRACE (index);
        auto style = makeStyle (index, 240, 160);
        // BackgroundStyleBase and AtmosphericBackgroundCore each have their own setPhase, so both
        // casts are tried; a style of neither kind would be left unchanged.
        auto setPhase = [&style] (float phase)
        {
            if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()))
                base->setPhase (phase);
            else if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (style.get()))
                orbs->setPhase (phase);
        };

        const auto first = recordPaint (*style);
        EXPECT_FALSE (first.fills.empty());
        const auto again = recordPaint (*style);
        EXPECT_TRUE (again.fills.empty()) << "a repaint at the same phase composes nothing";
        EXPECT_TRUE (sameImages (first.image, again.image));

        setPhase (0.25f);
        EXPECT_FALSE (recordPaint (*style).fills.empty());

        {
            ScopedSeeds otherTheme (otherDarkTheme());
            const auto themed = recordPaint (*style);
            EXPECT_FALSE (themed.fills.empty());
        }

        style->setSize (200, 160);
        const auto resized = recordPaint (*style);
        EXPECT_FALSE (resized.fills.empty());
        EXPECT_EQ (resized.image.getWidth(), 200);
    }
}

TEST_F (BackgroundStylesTest, RoundedClipLeavesTheCornersTransparentUnlessTheRadiusIsZero)
{
    // With radius 15 the middle of pixel (0, 0) lies about 20.5 from the arc's centre at (15, 15),
    // outside the curve, so it must stay clear. With radius 0 the clip is still enabled but must
    // cut nothing away.
    for (auto radius : { 15.0f, 0.0f })
    {
        auto style = makeStyle (5, 120, 80);
        auto& base = dynamic_cast<BackgroundStyleBase&> (*style);
        base.roundedClipEnabled = true;
        base.cornerRadius = radius;
        const auto image = recordPaint (*style).image;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), radius > 0.0f ? 0 : 255);
        EXPECT_EQ (image.getPixelAt (60, 40).getAlpha(), 255);
    }
}

TEST (BackgroundStyleFactory, BuildsTheTabledClassForEveryIndex)
{
    // The entry at i is the class expected for index i, and its twin sits at i + 11. The table is
    // read for each index below proceduralStyles, so the two must grow together.
    const std::type_info* classes[] = {
        &typeid (AtmosphericBackground), &typeid (DiamondFieldBackground), &typeid (ScanlinesBackground),
        &typeid (StarburstRaysBackground), &typeid (AuroraBandsBackground), &typeid (DotMatrixBackground),
        &typeid (ConcentricRingsBackground), &typeid (HexagonalGridBackground), &typeid (DiagonalStripesBackground),
        &typeid (BokehBlurBackground), &typeid (NoiseGrainBackground), &typeid (AtmosphericBackgroundLabs),
        &typeid (DiamondFieldBackgroundLabs), &typeid (ScanlinesBackgroundLabs), &typeid (StarburstRaysBackgroundLabs),
        &typeid (AuroraBandsBackgroundLabs), &typeid (DotMatrixBackgroundLabs), &typeid (ConcentricRingsBackgroundLabs),
        &typeid (HexagonalGridBackgroundLabs), &typeid (DiagonalStripesBackgroundLabs), &typeid (BokehBlurBackgroundLabs),
        &typeid (NoiseGrainBackgroundLabs)
    };

    // The loop goes one past each end of the range, where create must still return an object: an
    // unknown index gets the diamond style.
    for (int index = -1; index <= BackgroundStyles::numStyles; ++index)
    {
        SCOPED_TRACE (index);
        auto style = BackgroundStyles::create (static_cast<BackgroundStyle> (index), false);
        ASSERT_NE (style, nullptr);
        auto& component = *style;
        if (index < 0 || index >= BackgroundStyles::numStyles)
        {
            EXPECT_EQ (typeid (component), typeid (DiamondFieldBackground));
        }
        else if (index < proceduralStyles)
        {
            EXPECT_EQ (typeid (component), *classes[index]);
        }

        // Asked for an animated style, every index but the five pictures animates.
        const auto* base = dynamic_cast<BackgroundStyleBase*> (style.get());
        // A style belongs to one of two families that answer the same queries, so whichever
        // pointer is not null is asked.
        const auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (style.get());
        ASSERT_TRUE (base != nullptr || orbs != nullptr);
        const auto isStatic = base != nullptr ? base->isStatic() : orbs->isStatic();
        const auto timerRuns = base != nullptr ? base->isAnimationTimerRunning() : orbs->isAnimationTimerRunning();
        // An index out of range counts as animated, because it falls back to a procedural style.
        EXPECT_EQ (isStatic, index >= proceduralStyles && index < BackgroundStyles::numStyles);
        EXPECT_EQ (timerRuns, ! isStatic);
    }
}

TEST (BackgroundStyleFactory, NamesAndLocaleKeysMatchTheEnglishTable)
{
    LocaleManager::getInstance().loadLocale ("en");
    for (int index = 0; index < BackgroundStyles::numStyles; ++index)
        EXPECT_EQ (LocaleManager::getInstance().getString (BackgroundStyles::getLocaleKey (index)), BackgroundStyles::getDisplayName (index)) << index;

    // An index outside the table gives an empty string. The 27 is written out, so it has to move
    // when styles are added at the end.
    EXPECT_TRUE (BackgroundStyles::getLocaleKey (27).isEmpty());
    EXPECT_TRUE (BackgroundStyles::getDisplayName (-1).isEmpty());
}
} // namespace background_styles_test
