/*
 * Paints a drifting glow with two sets of rays turning around it, for two styles that differ only
 * in their palette. Both paints pass their colours to one shared function, which layers the glow,
 * 24 main rays, 12 thinner secondary rays and a diagonal tint, then presents the canvas. The glow
 * and both sets of rays share one moving centre.
 */
#include "ui/backgrounds/StarburstRaysBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

// Filled by position in both paints, so the order of the members must match the two lists.
struct StarburstColours
{
    juce::Colour base, glow, mainRays[4], secondaryRays, tintStart, tintEnd;
};

void paintStarburst (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const StarburstColours& colours)
{
    const auto frame = beginFrame (g, canvas, style, colours.base);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;

    const juce::Point<float> centre (W * (0.5f + 0.2f * std::sin (0.25f * t)), H * (0.5f + 0.15f * std::cos (0.2f * t)));
    // Stays between 0.08 and 0.32 of the width, so it never turns negative.
    const auto glowRadius = W * (0.2f + 0.12f * std::sin (0.6f * t));
    canvas.blendGradient (juce::ColourGradient (withAlpha (colours.glow, 0.35f + 0.2f * std::sin (0.8f * t)), centre,
                                                colours.glow.withAlpha ((juce::uint8) 0), { centre.x + glowRadius, centre.y }, true),
                          canvas.ellipseOf ({ centre.x - glowRadius, centre.y - glowRadius, 2.0f * glowRadius, 2.0f * glowRadius }));

    // The centre keeps within 0.3 to 0.7 of the width and 0.35 to 0.65 of the height, so no corner
    // is farther than about 0.96 of the longer side. Even the secondary rays, at 1.2 times that
    // side, end outside the picture.
    const auto length = 1.5f * juce::jmax (W, H);
    for (int i = 0; i < 24; ++i)
    {
        const auto fi = (float) i;
        const auto angle = twoPi * fi / 24.0f + 0.1f * t;
        const auto alpha = 0.12f + 0.18f * (0.5f + 0.5f * std::sin (0.5f * t + 0.2f * fi));
        const auto thickness = 1.0f + 2.0f * (0.5f + 0.5f * std::sin (0.7f * (0.5f * t + 0.2f * fi)));
        canvas.blendShape (withAlpha (colours.mainRays[i % 4], alpha),
                           canvas.lineOf ({ centre, centre + juce::Point<float> (length * std::cos (angle), length * std::sin (angle)) }, thickness));
    }

    for (int j = 0; j < 12; ++j)
    {
        const auto fj = (float) j;
        // The added angle is 7.5°, half the 15° between main rays, so at t = 0 these rays lie
        // midway between them. They turn at half the speed, and the main rays keep passing over
        // them.
        const auto angle = twoPi * fj / 12.0f + 0.05f * t + 0.1308997f;
        canvas.blendShape (withAlpha (colours.secondaryRays, 0.08f + 0.12f * (0.5f + 0.5f * std::cos (0.3f * fj + 0.3f * t))),
                           canvas.lineOf ({ centre, centre + juce::Point<float> (0.8f * length * std::cos (angle), 0.8f * length * std::sin (angle)) }, 1.5f));
    }

    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (colours.tintStart, 0x1A), 0.0f, 0.0f,
                                                         withAlphaByte (colours.tintEnd, 0x0D), W, H, false));
    canvas.present (g, darkOverlay(), true);
}
} // namespace

void StarburstRaysBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintStarburst (g, canvas, *this, { p.base, p.radialSmall, { p.overlayGrad1, p.dodgePrimary, p.wavySet2, p.radialUpper1 },
                                p.dodgeSecondary, p.radialRoam, p.radialMedium1 });
}

void StarburstRaysBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintStarburst (g, canvas, *this, { p.base, p.radialUpper2, { p.radialUpper2, p.dodgeSecondary, p.wavySet2, p.radialSmall },
                                p.radialSmall, p.radialMedium1, p.radialMedium2 });
}
