/*
 * Draws drifting, softly fading light discs over a diagonal gradient. The two paint methods differ
 * in the colours they gather; paintBokeh does the drawing for both. It derives each disc's place,
 * size and strength from the phase alone, so one phase and size give the same geometry again.
 * Layers go onto the canvas from back to front: backdrop, glows, thin rings, vignette, and then
 * the frame is presented.
 */
#include "ui/backgrounds/BokehBlurBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
using namespace BackgroundPainting;

// One disc's motion: centre (cx, cy) and swing (ax, ay) as fractions of the width and height,
// angle offsets (ox, oy), speeds (sx, sy), radius k as a fraction of the width, and the base
// alpha, peak.
struct Disc
{
    float cx, cy, ax, ay, ox, oy, sx, sy, k, peak;
};

// Row i takes its colour from BokehColours::discs[i], and the first five rows also get a ring, so
// reordering rows changes the look.
constexpr Disc discs[10] = {
    { 0.2f, 0.3f, 0.15f, 0.12f, 0.0f, 0.3f, 0.15f, 0.18f, 0.25f, 0.12f },
    { 0.75f, 0.6f, 0.12f, 0.15f, 1.2f, 0.8f, 0.12f, 0.14f, 0.22f, 0.1f },
    { 0.5f, 0.2f, 0.2f, 0.1f, 2.1f, 1.5f, 0.1f, 0.12f, 0.18f, 0.14f },
    { 0.15f, 0.7f, 0.18f, 0.15f, 0.5f, 2.0f, 0.18f, 0.2f, 0.15f, 0.1f },
    { 0.85f, 0.25f, 0.1f, 0.18f, 1.8f, 0.4f, 0.14f, 0.16f, 0.14f, 0.12f },
    { 0.4f, 0.8f, 0.15f, 0.1f, 2.5f, 1.2f, 0.16f, 0.14f, 0.12f, 0.08f },
    { 0.65f, 0.15f, 0.12f, 0.08f, 0.8f, 1.8f, 0.2f, 0.22f, 0.1f, 0.1f },
    { 0.3f, 0.55f, 0.1f, 0.12f, 1.5f, 0.6f, 0.22f, 0.18f, 0.08f, 0.06f },
    { 0.9f, 0.8f, 0.08f, 0.1f, 2.2f, 1.0f, 0.12f, 0.15f, 0.09f, 0.08f },
    { 0.1f, 0.1f, 0.1f, 0.08f, 0.3f, 2.3f, 0.18f, 0.16f, 0.07f, 0.07f }
};

// Filled by position in the paint methods, so the order of the fields matters.
struct BokehColours
{
    juce::Colour backgroundStart, backgroundEnd, discs[10], vignetteCentre, vignetteRim;
};

void paintBokeh (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const BokehColours& colours)
{
    const auto w = style.getWidth(), h = style.getHeight();
    const auto W = (float) w, H = (float) h;
    // The phase counts minutes, so t grows by one full turn a minute; a disc with speed 0.15 needs
    // 1 / 0.15, about 6.7 minutes, for one swing.
    const auto t = twoPi * style.getPhase();

    style.applyRoundedClipIfEnabled (g);
    // The size and a signature of the phase go to the canvas; when begin returns false, this paint
    // ends before any layer is drawn.
    if (! canvas.begin (g, w, h, frameSignature (style.getPhase())))
        return;

    // The backdrop is translucent toward its far corner: the frame keeps its alpha.
    canvas.blendCachedGradient (0, juce::ColourGradient (colours.backgroundStart, 0.0f, 0.0f, withAlphaByte (colours.backgroundEnd, 76), W, H, false),
                                true);

    // The discs fade to nothing at their rims: soft glows, laid over as one layer, with the
    // thin rings of the first five over them.
    std::array<juce::ColourGradient, 10> discLights;
    std::array<std::pair<juce::Colour, juce::Rectangle<float>>, 5> rings;
    for (int i = 0; i < 10; ++i)
    {
        const auto& disc = discs[i];
        const auto fi = (float) i;
        // At phase 0 the first disc has sin(0) = 0, so x = 0.2 W, and y = H * (0.3 + 0.12 *
        // cos(0.3)), about 0.41 H.
        const auto x = W * (disc.cx + disc.ax * std::sin (disc.sx * t + disc.ox));
        const auto y = H * (disc.cy + disc.ay * std::cos (disc.sy * t + disc.oy));
        // Swings between 0.7 and 1.1 times k * W: for k = 0.25 and a width of 800, from 140 to 220
        // pixels. Height plays no part, so the discs stay round.
        const auto r = disc.k * W * (0.9f + 0.2f * std::sin (0.4f * t + 0.5f * fi));
        // The factor runs from 0.7 to 1.3, so the strongest peak, 0.14, reaches at most about
        // 0.18.
        const auto alpha = disc.peak * (0.7f + 0.6f * (0.5f + 0.5f * std::sin (0.7f * fi + 0.3f * t)));
        const auto colour = colours.discs[i];

        discLights[(size_t) i] = juce::ColourGradient (withAlpha (colour, alpha), x, y, colour.withAlpha ((juce::uint8) 0), x + r, y, true);
        // The box is 1.6 r wide around the centre, which puts the ring at 0.8 r, inside the glow,
        // with 0.3 of its alpha.
        if (i < (int) rings.size())
            rings[(size_t) i] = { withAlpha (colour, 0.3f * alpha), { x - 0.8f * r, y - 0.8f * r, 1.6f * r, 1.6f * r } };
    }

    canvas.blendSoftGlows (discLights.data(), (int) discLights.size());
    for (const auto& [colour, area] : rings)
        canvas.blendShape (colour, canvas.ellipseOutlineOf (area, 1.5f));

    // The radius is 0.7 of the longer side: in 1000 x 600 it is 700, while a corner lies about 583
    // from the centre, so the corners get some 83 % of the way to the rim colour.
    canvas.blendCachedGradient (1, juce::ColourGradient (colours.vignetteCentre, W * 0.5f, H * 0.5f, withAlphaByte (colours.vignetteRim, 76),
                                                         W * 0.5f + 0.7f * juce::jmax (W, H), H * 0.5f, true));
    canvas.present (g, darkOverlay(), false);
}
} // namespace

void BokehBlurBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintBokeh (g, canvas, *this, { p.base, p.radialMedium1,
                            { p.radialLarge, p.radialMedium2, p.radialSmall, p.radialRoam, p.radialUpper1, p.dodgePrimary,
                              p.radialUpper2, p.dodgeSecondary, p.overlayGrad1, p.wavySet2 },
                            p.base.withAlpha ((juce::uint8) 0), p.base });
}

// The fixed palette has fewer colours in use here than there are discs, so three of them serve two
// discs each.
void BokehBlurBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintBokeh (g, canvas, *this, { p.base, p.radialMedium2,
                            { p.radialLarge, p.radialRoam, p.radialUpper1, p.radialUpper2, p.dodgeSecondary, p.wavySet2,
                              p.radialSmall, p.radialUpper2, p.dodgeSecondary, p.radialSmall },
                            juce::Colours::transparentBlack, p.radialMedium1 });
}
