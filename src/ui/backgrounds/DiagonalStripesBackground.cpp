/*
 * Paints soft glows, a set of sliding stripes, a sparser second set and a gradient tint, in that
 * order. Both paint methods pick a palette and pass it with their canvas to paintStripes, which
 * keeps no state: movement comes from the frame's time alone. startFrame must run first, as it
 * supplies size and time, and present last.
 */
#include "ui/backgrounds/DiagonalStripesBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

struct StripeColours
{
    // Both paint methods fill these by position, and a swapped pair of colours still compiles:
    // keep the order in step with them.
    juce::Colour base, glow1, glow2, stripes[5], cross, tintStart, tintEnd;
};

void paintStripes (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const StripeColours& colours)
{
    const auto frame = startFrame (g, canvas, style);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;

    canvas.fillBackdrop (colours.base, { glowGradient (colours.glow1, 38 / 255.0f, { (0.3f + 0.2f * std::sin (0.2f * t)) * W, (0.4f + 0.2f * std::cos (0.15f * t)) * H }, 0.5f * W),
                         glowGradient (colours.glow2, 31 / 255.0f, { (0.7f + 0.15f * std::cos (0.18f * t)) * W, (0.5f + 0.25f * std::sin (0.22f * t)) * H }, 0.45f * W) });

    const auto d = std::sqrt (W * W + H * H);
    // At 800 by 600, d is 1000 and n is 25, so i runs from -14 to 13. At zero size n + 4 is still
    // 4, which keeps the division in the opacity wave valid.
    const auto n = (int) std::floor (d / 40.0f);
    const auto slide = std::fmod (30.0f * t, 40.0f);
    // The slope swings 5 degrees to either side of 45.
    const auto tilt = juce::MathConstants<float>::pi / 4.0f + 0.0872665f * std::sin (0.1f * t);

    // A stripe is a long rectangle turned about the centre.
    auto blendStripe = [&canvas] (juce::Colour colour, juce::Rectangle<float> stripe, const juce::AffineTransform& turn)
    {
        juce::Path shape;
        shape.addRectangle (stripe);
        shape.applyTransform (turn);
        canvas.blendShape (colour, canvas.shapeOf (shape));
    };

    {
        const auto turn = juce::AffineTransform::rotation (tilt, W * 0.5f, H * 0.5f);
        const auto half = (n + 4) / 2;
        for (int i = (-4 - n) / 2; i < half; ++i)
        {
            auto alpha = 0.06f + 0.12f * (0.5f + 0.5f * std::sin (6.0f * (float) (i + half) / (float) (n + 4) + 0.5f * t));
            auto width = 2.0f;
            // The mask finds multiples of four among negative i too, such as -4. These stripes
            // peak at an opacity of 0.27, the others at 0.18.
            if ((i & 3) == 0)
            {
                alpha *= 1.5f;
                width = 4.0f;
            }
            const auto x = 40.0f * (float) i + W * 0.5f + slide - d * 0.5f;
            // The second % 5 keeps the index in 0 to 4 when i is below -100: -101 gives -1, then
            // 4. A length of 2d keeps the stripe's ends outside the picture, as its corners lie d
            // / 2 from the centre.
            blendStripe (withAlpha (colours.stripes[((i + 100) % 5 + 5) % 5], alpha), { x - width * 0.5f, -d * 0.5f, width, 2.0f * d }, turn);
        }
    }

    {
        const auto turn = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi - tilt, W * 0.5f, H * 0.5f);
        // Spaced 80 apart, this set drifts the other way at half the speed.
        for (int j = (-4 - n) / 4; j < (n + 4) / 4; ++j)
            blendStripe (withAlpha (colours.cross, 0.04f + 0.06f * (0.5f + 0.5f * std::sin (0.4f * (float) j + 0.3f * t))),
                         { 80.0f * (float) j + W * 0.5f - slide * 0.5f - d * 0.5f - 1.0f, -d * 0.5f, 2.0f, 2.0f * d }, turn);
    }

    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (colours.tintStart, 15), 0.0f, 0.0f,
                                                         withAlphaByte (colours.tintEnd, 10), W, H, false));
    canvas.present (g, darkOverlay(), true);
}
} // namespace

void DiagonalStripesBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintStripes (g, canvas, *this, { p.base, p.radialLarge, p.dodgePrimary,
                              { p.overlayGrad1, p.wavySet2, p.radialUpper1, p.dodgePrimary, p.radialUpper2 },
                              p.radialMedium2, p.radialRoam, p.radialMedium1 });
}

void DiagonalStripesBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintStripes (g, canvas, *this, { p.base, p.radialLarge, p.radialUpper2,
                              { p.radialUpper2, p.dodgeSecondary, p.wavySet2, p.radialSmall, p.radialLarge },
                              p.radialUpper2, p.radialMedium1, p.radialMedium2 });
}
