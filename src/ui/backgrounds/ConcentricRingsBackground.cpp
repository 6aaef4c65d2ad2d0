/*
 * Draws three sets of circles that grow outward from moving centres over a backdrop with two
 * glows. Both paint methods pass their colours to paintRings, which computes everything from the
 * phase and keeps no state between frames. Rings seem to travel endlessly because each one grows
 * by one spacing and then starts over where its inner neighbour began.
 */
#include "ui/backgrounds/ConcentricRingsBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

// Filled by position; sets[k] colours ring set k.
struct RingColours
{
    juce::Colour base, glow1, glow2, sets[3];
};

void paintRings (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const RingColours& colours)
{
    // An empty result means there is nothing to draw for this paint.
    const auto frame = startFrame (g, canvas, style);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;

    // The first glow uses the same centre formula as the first ring set, so those rings spread
    // from its middle; the second glow follows a path of its own.
    canvas.fillBackdrop (colours.base, { glowGradient (colours.glow1, 0.2f + 0.12f * std::sin (0.4f * t),
                                       { (0.35f + 0.15f * std::sin (0.2f * t)) * W, (0.45f + 0.1f * std::cos (0.15f * t)) * H }, 0.35f * W),
                         glowGradient (colours.glow2, 0.15f + 0.1f * std::cos (0.35f * t),
                                       { (0.65f + 0.1f * std::cos (0.18f * t)) * W, (0.55f + 0.15f * std::sin (0.22f * t)) * H }, 0.3f * W) });

    struct RingSet
    {
        float x, y, largest;
        int count;
    };
    const auto M = juce::jmax (W, H);
    const RingSet sets[3] = {
        { W * (0.35f + 0.15f * std::sin (0.2f * t)), H * (0.45f + 0.1f * std::cos (0.15f * t)), 0.9f * M, 12 },
        { W * (0.65f + 0.1f * std::sin (0.2f * t + 1.0f)), H * (0.55f + 0.15f * std::cos (0.15f * t + 1.0f)), 0.8f * M, 10 },
        { W * (0.5f + 0.2f * std::sin (0.2f * t + 2.0f)), H * (0.3f + 0.08f * std::cos (0.15f * t + 2.0f)), 0.7f * M, 8 }
    };

    for (int k = 0; k < 3; ++k)
    {
        const auto& set = sets[k];
        // With a longer side of 1000 the three spacings are 75, 80 and 87.5 pixels.
        const auto spacing = set.largest / (float) set.count;
        // The fraction of a spacing the rings have moved. When it wraps from 1 to 0, ring i + 1
        // takes the radius ring i had reached, so the radii show no jump.
        const auto moved = std::fmod (0.5f * t + (float) k, 1.0f);

        for (int i = 0; i < set.count; ++i)
        {
            const auto r = spacing * ((float) i + moved);
            // Leaves out the innermost ring while it is no more than a dot; at moved = 0 its
            // radius is 0.
            if (r <= 5.0f)
                continue;

            // u stays below 1 because i + moved is less than count. Alpha falls from at most 0.25
            // near the centre toward 0.045 to 0.075 at the outer edge.
            const auto u = r / set.largest;
            const auto alpha = 0.25f * (1.0f - 0.7f * u) * (0.6f + 0.4f * (0.5f + 0.5f * std::sin (0.5f * (float) i + 0.8f * t + (float) k)));
            if (alpha <= 0.01f)
                continue;

            // The line thins on its way out, from about 3.5 at the centre to 1.5 at the edge.
            canvas.blendShape (withAlpha (colours.sets[k], alpha),
                               canvas.ellipseOutlineOf ({ set.x - r, set.y - r, 2.0f * r, 2.0f * r }, 1.5f + 2.0f * (1.0f - u)));
        }
    }

    canvas.present (g, darkOverlay(), true);
}
} // namespace

void ConcentricRingsBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintRings (g, canvas, *this, { p.base, p.radialSmall, p.dodgePrimary, { p.overlayGrad1, p.dodgePrimary, p.wavySet2 } });
}

// Each glow shares its colour with a ring set: the first with set 0, the second with set 1.
void ConcentricRingsBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintRings (g, canvas, *this, { p.base, p.radialUpper2, p.dodgeSecondary, { p.radialUpper2, p.dodgeSecondary, p.wavySet2 } });
}
