/*
 * Paints a grid of dots over two moving glows. The glow centres c1 and c2 are also the sources of
 * two ripples, whose average sets the size and opacity of a dot, while slower waves mix its
 * colour. Both paint methods supply a palette and share paintDotMatrix, which derives the whole
 * picture from the frame's size and time.
 */
#include "ui/backgrounds/DotMatrixBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

struct DotColours
{
    juce::Colour base, glow1, glow2, dotStart, dotMix1, dotMix2;
};

/** A distance estimate without a square root: 0.96 of the larger offset plus 0.4 of the smaller. */
float approximateDistance (float dx, float dy) noexcept
{
    dx = std::abs (dx);
    dy = std::abs (dy);
    // Offsets of 3 and 4 give 5.04 instead of 5. The error stays within about 4%, which merely
    // bends the ripples slightly.
    return 0.96f * juce::jmax (dx, dy) + 0.4f * juce::jmin (dx, dy);
}

void paintDotMatrix (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const DotColours& colours)
{
    const auto frame = startFrame (g, canvas, style);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;

    const juce::Point<float> c1 (W * (0.3f + 0.4f * (0.5f + 0.5f * std::sin (0.2f * t))), H * (0.4f + 0.2f * (0.5f + 0.5f * std::cos (0.15f * t))));
    const juce::Point<float> c2 (W * (0.7f + 0.2f * (0.5f + 0.5f * std::cos (0.25f * t))), H * (0.6f + 0.3f * (0.5f + 0.5f * std::sin (0.18f * t))));
    canvas.fillBackdrop (colours.base, { glowGradient (colours.glow1, 0x40 / 255.0f, c1, 0.35f * W),
                         glowGradient (colours.glow2, 0x33 / 255.0f, c2, 0.25f * W) });

    const auto diagonal = std::sqrt (W * W + H * H);
    const auto rows = (int) (H / 24.0f), columns = (int) (W / 24.0f);

    // The bounds are inclusive to fill a partial last cell: at a width of 110, columns is 4 and
    // the dot at 108 still shows. The loops therefore run once even at zero size, hence the zero
    // tests below.
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const auto x = 24.0f * (float) i + 12.0f, y = 24.0f * (float) j + 12.0f;
            const auto d1 = approximateDistance (x - c1.x, y - c1.y);
            const auto d2 = approximateDistance (x - c2.x, y - c2.y);
            // Subtracting time makes the crests move outward, at 0.15 / 0.025 = 6 px per unit of
            // t. They lie about 251 px apart here and 209 px for the second centre.
            const auto r1 = 0.5f + 0.5f * std::sin (0.025f * d1 - 0.15f * t);
            const auto r2 = 0.5f + 0.5f * std::sin (0.03f * d2 - 0.2f * t);
            const auto wave = (r1 + r2) * 0.5f;
            const auto alpha = 0.25f + 0.35f * wave;
            // With wave between 0 and 1, size runs from 2.55 to 3.75 and opacity from 0.25 to 0.6.
            const auto size = 3.0f * (0.85f + 0.4f * wave);

            const auto across = (W > 0.0f ? x / W : 0.0f), down = (H > 0.0f ? y / H : 0.0f);
            const auto m1 = 0.5f + 0.5f * std::sin (3.14159f * across + 2.0f * down + 0.1f * t);
            const auto n = diagonal > 0.0f ? ((d1 + d2) * 0.5f) / diagonal : 0.0f;
            const auto m2 = 0.5f + 0.5f * std::cos (6.28f * n + 0.08f * t);

            // The first mix can replace the start colour entirely; the second adds at most 40% of
            // its own.
            const auto colour = colours.dotStart.interpolatedWith (colours.dotMix1, m1).interpolatedWith (colours.dotMix2, 0.4f * m2);
            canvas.blendDot (withAlpha (colour, alpha), { x, y }, size);
        }
    }

    canvas.present (g, darkOverlay(), true);
}
} // namespace

void DotMatrixBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintDotMatrix (g, canvas, *this, { p.base, p.radialLarge, p.dodgePrimary, p.overlayGrad1, p.dodgePrimary, p.wavySet2 });
}

void DotMatrixBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintDotMatrix (g, canvas, *this, { p.base, p.radialLarge, p.radialUpper2, p.radialUpper2, p.dodgeSecondary, p.wavySet2 });
}
