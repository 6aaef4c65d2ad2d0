/*
 * Paints the scanline picture for two styles that differ only in their palette. Each paint picks
 * its colours and hands them to one shared function, which draws the glow band, the side glow, the
 * lines and the sweeping bar in that order and then presents the canvas. Positions and opacities
 * are computed from the frame's time and size, so no state is carried between frames here.
 */
#include "ui/backgrounds/ScanlinesBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

// Filled by position in both paints; as the members share one type, swapping two still compiles
// and only shows as wrong colours.
struct ScanlineColours
{
    juce::Colour base, bandGlow, sideGlow, lines[3], sweep;
};

void paintScanlines (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const ScanlineColours& colours)
{
    const auto frame = beginFrame (g, canvas, style, colours.base);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;
    const juce::Rectangle<float> bounds (W, H);

    const auto y1 = H * (0.3f + 0.4f * (0.5f + 0.5f * std::sin (0.2f * t)));
    canvas.blendGradient (juce::ColourGradient (withAlpha (colours.bandGlow, 0.18f + 0.12f * std::sin (0.5f * t)), W * 0.5f, y1,
                                                colours.bandGlow.withAlpha ((juce::uint8) 0), W * 0.5f, y1 + 0.4f * H, false),
                          bounds);

    const auto xc = W * (0.2f + 0.6f * (0.5f + 0.5f * std::cos (0.15f * t)));
    canvas.blendGlows ({ glowGradient (colours.sideGlow, 0.12f + 0.1f * std::sin (0.4f * t), { xc, H * 0.5f }, 0.3f * W) });

    // The offset wraps at the line spacing, so the jump back puts each line where its neighbour
    // was. Line -1 fills the gap this opens at the top: an offset of 5 puts it at y = -1.
    const auto offset = std::fmod (20.0f * t, 6.0f);
    const auto n = (int) (H / 6.0f);
    const auto highlighted = ((int) (2.0f * t)) % 8;

    for (int i = -1; i <= n + 1; ++i)
    {
        const auto y = 6.0f * (float) i + offset;
        if (y < -2.0f || y > H)
            continue;

        const auto u = H > 0.0f ? y / H : 0.0f;
        auto alpha = 0.05f + 0.07f * (0.5f + 0.5f * std::sin (10.0f * u + 0.8f * t));
        // Line -1 never matches, since -1 % 8 is -1 and the highlighted index runs from 0 to 7.
        if (i % 8 == highlighted)
            alpha += 0.1f;

        // Picks the colour by thirds of the height; the boundaries drift upwards as t grows,
        // against the movement of the lines.
        const auto f = std::fmod (u + 0.3f * t, 1.0f);
        const auto& colour = f < 0.33f ? colours.lines[0] : (f < 0.66f ? colours.lines[1] : colours.lines[2]);
        canvas.blendRect (withAlpha (colour, alpha), { 0.0f, y, W, 2.0f });
    }

    // The bar fades in over its first 10 px and holds down to m - 20, where the last stop (the
    // transparent one after the stop at 1) takes over.
    const auto m = std::fmod (50.0f * t, H + 40.0f);
    juce::ColourGradient sweep (colours.sweep.withAlpha ((juce::uint8) 0), 0.0f, m - 40.0f,
                                withAlphaByte (colours.sweep, 0x26), 0.0f, m - 20.0f, false);
    sweep.addColour (0.5, withAlphaByte (colours.sweep, 0x26));
    sweep.addColour (1.0, colours.sweep.withAlpha ((juce::uint8) 0));
    canvas.blendGradient (sweep, { 0.0f, m - 40.0f, W, 40.0f });

    canvas.present (g, darkOverlay(), true);
}
} // namespace

void ScanlinesBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintScanlines (g, canvas, *this, { p.base, p.radialLarge, p.radialSmall, { p.overlayGrad1, p.dodgePrimary, p.wavySet2 }, p.dodgeSecondary });
}

void ScanlinesBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintScanlines (g, canvas, *this, { p.base, p.radialLarge, p.radialUpper2, { p.radialUpper2, p.dodgeSecondary, p.wavySet2 }, p.radialSmall });
}
