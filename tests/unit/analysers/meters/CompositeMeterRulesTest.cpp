// The composite meter's ballistics, texts, colours and bar geometry, as plain rules.
#include "ui/analysers/meters/CompositeMeter.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace composite_meter_rules_test
{
using Meter = Gui::CompositeMeter;
using Layer = Meter::MeterLayerState;
namespace Palette = TemplateConstantsV2;

// Puts level, peak and held value at the same point, as if the input had rested there, so whatever
// moves next comes from the inputs of the test.
Layer settledAt (float db)
{
    Layer layer (-100.0f);
    layer.level = layer.peak = layer.heldValue = db;
    return layer;
}

TEST (CompositeMeterBallistics, RisesFastFallsSlowlyAndThePeakFallsSlowerStill)
{
    // One paint leaves about 3.6 % of the distance: of the 94 dB from -100 to -6, 3.35 dB remain,
    // and 0.12 dB after the second paint.
    Layer rising (-100.0f);
    rising.advance (-6.0f, -100.0f);
    EXPECT_NEAR (rising.level, -9.35f, 0.01f);
    rising.advance (-6.0f, -100.0f);
    EXPECT_NEAR (rising.level, -6.12f, 0.01f);
    EXPECT_FLOAT_EQ (rising.peak, rising.level) << "a rising level carries the peak with it";

    // After 12 paints the level has covered 63.2 of 100 dB, which is 1 - 1/e, so 12 paints are one
    // time constant of the fall. The peak has dropped only 17.2 dB in the same time.
    auto falling = settledAt (0.0f);
    for (int paint = 0; paint < 12; ++paint)
        falling.advance (-100.0f, -100.0f);
    EXPECT_NEAR (falling.level, -63.2f, 0.1f);
    EXPECT_NEAR (falling.peak, -17.2f, 0.1f);
}

TEST (CompositeMeterBallistics, TheHeldValueSamplesThePeakOnEveryFifthPaint)
{
    Layer layer (-100.0f);
    std::vector<int> changes;
    float held = layer.heldValue;

    for (int paint = 1; paint <= 15; ++paint)
    {
        // The input climbs by 3 dB per paint, from -57 up to -15.
        layer.advance (-60.0f + 3.0f * (float) paint, -100.0f); // still rising: every sample is new
        if (layer.heldValue != held)
            changes.push_back (paint);
        held = layer.heldValue;
    }

    EXPECT_EQ (changes, (std::vector<int> { 5, 10, 15 }));
    // Paint 15 is itself a sampling paint, so the held value equals the peak exactly and does not
    // lag behind it.
    EXPECT_FLOAT_EQ (layer.heldValue, layer.peak);
}

TEST (CompositeMeterBallistics, NonFiniteInputsCountAsTheFloorAndNeverStick)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        auto layer = settledAt (-6.0f);
        // Five paints include one that samples the peak, so the held value is also tested for
        // having taken in a bad number.
        for (int paint = 0; paint < 5; ++paint)
            layer.advance (bad, -100.0f);
        ASSERT_TRUE (std::isfinite (layer.level) && std::isfinite (layer.peak) && std::isfinite (layer.heldValue));
        EXPECT_LT (layer.level, -6.0f);

        layer.advance (-6.0f, -100.0f);
        // With the rates from the first test the level has fallen to about -38 dB, and one rising
        // paint brings it back to about -7.1, well within the 4 dB allowed.
        EXPECT_NEAR (layer.level, -6.0f, 4.0f) << "a good value moves it again at once";
    }
}

TEST (CompositeMeterTexts, ReadoutsRoundHalvesAwayFromZeroAndShowMinusInfWithoutSignal)
{
    // The limit applies before rounding: -99 already reads "-inf", while -98.6 still rounds to
    // "-99". A value that rounds to zero loses its minus sign, so -0.4 gives "0".
    const struct { float value; const char* text; } cases[] {
        { -99.0f, "-inf" }, { -120.0f, "-inf" }, { std::numeric_limits<float>::quiet_NaN(), "-inf" },
        { -98.6f, "-99" }, { -12.5f, "-13" }, { -12.4f, "-12" }, { -0.4f, "0" }, { 0.0f, "0" }, { 2.5f, "3" }, { 3.0f, "3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Meter::readoutText (c.value), juce::String (c.text)) << c.value;

    const struct { float value; const char* text; } held[] { { -12.34f, "-12.3" }, { 0.0f, "0.0" }, { 1.5f, "1.5" }, { -0.04f, "0.0" } };
    for (const auto& c : held)
        EXPECT_EQ (Meter::valueText (c.value), juce::String (c.text)) << c.value;
}

TEST (CompositeMeterColours, ValueTextAndReadoutColoursFollowSignalRangeAndKind)
{
    const auto primary = Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0xe6);
    // The held value sets off the warning colour, here at 0.5 with the level still at -6. In the
    // last row a level of 3 does not help: an inverted reduction meter holding 0 hides its text.
    const struct { float level, held; bool inverted, reduction; juce::Colour expected; } cases[] {
        { -99.0f, -99.0f, false, false, Palette::Meter::TEXT_HIDDEN },  // no signal
        { -6.0f, 0.5f, false, false, Palette::Meter::TEXT_POSITIVE },   // over range
        { -6.0f, 0.01f, false, false, primary },                        // not above 0.01
        { -6.0f, -6.0f, false, false, primary },
        { 3.0f, 0.5f, false, true, primary },                           // reduction meters never warn
        { 3.0f, 0.0f, true, true, Palette::Meter::TEXT_HIDDEN },        // inverted without reduction
    };
    for (const auto& c : cases)
        EXPECT_EQ (Meter::valueTextColour (c.level, c.held, c.inverted, c.reduction), c.expected) << c.level << " " << c.held;

    // With the second argument false a level of -99 hides the readout; with true it is hidden at 0
    // and appears at 0.5.
    EXPECT_EQ (Meter::readoutColour (-99.0f, false), Palette::Button::TRANSPARENT_BG);
    EXPECT_EQ (Meter::readoutColour (0.0f, true), Palette::Button::TRANSPARENT_BG);
    EXPECT_EQ (Meter::readoutColour (0.5f, true), Palette::Text::PRIMARY);
    EXPECT_EQ (Meter::readoutColour (-20.0f, false), Palette::Text::PRIMARY);
}

TEST (CompositeMeterGeometry, ABarIsFullSlightlyBelowTheTopAndAnchoredAtItsStart)
{
    const juce::Rectangle<int> area (10, 20, 48, 300);

    // The length is scaled on the outer 300 px and limited to the inner 296. At 4.5 dB it is 104.5
    // / 106 * 300 = 295.75 px, just short; at 4.6 dB it would be 296.04 and is cut to 296.
    const auto justBelow = Meter::barGeometry (area, 4.5f, -100.0f, 6.0f, false, false);
    const auto full = Meter::barGeometry (area, 4.6f, -100.0f, 6.0f, false, false);
    EXPECT_LT (justBelow.bar.getHeight(), 296.0f);
    EXPECT_FLOAT_EQ (full.bar.getHeight(), 296.0f) << "full from about 4.59 dB: the inner area is 4 px shorter";
    EXPECT_FLOAT_EQ (full.bar.getBottom(), 318.0f);
    EXPECT_FLOAT_EQ (full.bar.getX(), 12.0f);
    EXPECT_FLOAT_EQ (full.bar.getWidth(), 44.0f);

    const auto silent = Meter::barGeometry (area, -100.0f, -100.0f, 6.0f, false, false);
    EXPECT_TRUE (silent.bar.isEmpty());
    const auto nan = Meter::barGeometry (area, std::numeric_limits<float>::quiet_NaN(), -100.0f, 6.0f, false, false);
    EXPECT_TRUE (nan.bar.isEmpty()) << "a non-finite level draws as an empty bar";
}

TEST (CompositeMeterGeometry, InvertedAndHorizontalBarsStartWhereTheirKindSays)
{
    // Inverted vertical (gain reduction, 0..20 dB): from the top, below a 4.2 % cut.
    const auto down = Meter::barGeometry ({ 0, 0, 48, 204 }, 10.0f, 0.0f, 20.0f, false, true);
    // The inner area is 204 - 4 = 200 px high and begins at 2, so the cut of 8.4 px moves its top
    // to 10.4.
    EXPECT_NEAR (down.inner.getY(), 2.0f + 0.042f * 200.0f, 1e-4f);
    EXPECT_FLOAT_EQ (down.bar.getY(), down.inner.getY());
    // 10 of 20 dB is half of the outer 204 px, not half of what remains below the cut.
    EXPECT_NEAR (down.bar.getHeight(), 102.0f, 1e-4f);
    EXPECT_LT (down.gradientStart.y, down.gradientEnd.y) << "the gradient runs the other way";

    // Horizontal: from the left; inverted horizontal: from the right, before the cut.
    const auto right = Meter::barGeometry ({ 0, 0, 104, 20 }, -47.0f, -100.0f, 6.0f, true, false);
    EXPECT_FLOAT_EQ (right.bar.getX(), 2.0f);
    // -47 dB lies 53 dB above the floor in a range of 106, so the bar takes half of the outer 104
    // px.
    EXPECT_NEAR (right.bar.getWidth(), 52.0f, 1e-4f);

    const auto left = Meter::barGeometry ({ 0, 0, 104, 20 }, 10.0f, 0.0f, 20.0f, true, true);
    // The inner right edge is at 102, and 4.2 % of the inner width of 100 puts the start of the
    // bar at 97.8.
    EXPECT_NEAR (left.bar.getRight(), 102.0f - 0.042f * 100.0f, 1e-4f);
    EXPECT_GT (left.gradientStart.x, left.gradientEnd.x);

    // An area with no size or a negative width must give an empty bar, even though 0 dB would fill
    // most of a normal one.
    EXPECT_TRUE (Meter::barGeometry ({ 0, 0, 0, 0 }, 0.0f, -100.0f, 6.0f, false, false).bar.isEmpty());
    EXPECT_TRUE (Meter::barGeometry ({ 0, 0, -5, 40 }, 0.0f, -100.0f, 6.0f, false, false).bar.isEmpty());
}
} // namespace composite_meter_rules_test
