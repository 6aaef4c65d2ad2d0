#include "ui/backgrounds/AuroraBandsBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

struct BandRow
{
    float topFraction, thicknessFraction, offset, speed;
};

constexpr BandRow bandTable[5] = { { 0.10f, 0.25f, 0.0f, 1.0f },
                                   { 0.25f, 0.30f, 0.5f, 0.8f },
                                   { 0.40f, 0.25f, 1.0f, 1.2f },
                                   { 0.55f, 0.30f, 1.5f, 0.9f },
                                   { 0.70f, 0.20f, 2.0f, 1.1f } };

/** Fills the band segment with vertical sides at x0 and x1, top edge from (x0, y0) to (x1, y1)
    and the given thickness. Its slanted edges lie in a few rows only: they are rasterised as
    two thin strips around a plain rectangle, which gives the very same coverage as the whole
    four-sided shape while keeping the edge tables small. The pieces are queued: the bands are
    laid over the frame together, a few rows at a time. */
void blendSegment (BackgroundCanvas& canvas, const juce::ColourGradient& fill, float x0, float y0, float x1, float y1, float thickness)
{
    auto quad = [] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
    {
        juce::Path path;
        path.startNewSubPath (a);
        path.lineTo (b);
        path.lineTo (c);
        path.lineTo (d);
        path.closeSubPath();
        return path;
    };

    const auto firstFullRow = std::ceil (juce::jmax (y0, y1)), lastFullRowEnd = std::floor (juce::jmin (y0, y1) + thickness);
    if (lastFullRowEnd - firstFullRow < 1.0f)
    {
        canvas.queueGradient (fill, quad ({ x0, y0 }, { x1, y1 }, { x1, y1 + thickness }, { x0, y0 + thickness }));
        return;
    }

    canvas.queueGradient (fill, quad ({ x0, y0 }, { x1, y1 }, { x1, firstFullRow }, { x0, firstFullRow }));
    canvas.queueGradient (fill, juce::Rectangle<float> (x0, firstFullRow, x1 - x0, lastFullRowEnd - firstFullRow));
    canvas.queueGradient (fill, quad ({ x0, lastFullRowEnd }, { x1, lastFullRowEnd }, { x1, y1 + thickness }, { x0, y0 + thickness }));
}

struct AuroraColours
{
    juce::Colour top, bottom, bandA[5], bandB[5], topGlow;
};

void paintAurora (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const AuroraColours& colours)
{
    const auto w = style.getWidth(), h = style.getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * style.getPhase();

    style.applyRoundedClipIfEnabled (g);
    if (! canvas.begin (g, w, h, frameSignature (style.getPhase())))
        return;

    // No opaque fill first: toward the bottom what lies behind shows through.
    canvas.fillAll (juce::ColourGradient (colours.top, 0.0f, 0.0f, withAlphaByte (colours.bottom, 0x4F), 0.0f, H, false));
    const juce::Rectangle<float> bounds (W, H);

    for (int b = 0; b < 5; ++b)
    {
        const auto band = AuroraBandsBackground::bandAt (b, style.getPhase(), H);
        const auto a = band.opacity;
        const auto& colourA = colours.bandA[b];
        const auto& colourB = colours.bandB[b];

        for (int k = 0; k < 8; ++k)
        {
            const auto x0 = (float) k * W / 8.0f, x1 = (float) (k + 1) * W / 8.0f;
            const auto theta = 0.3f * (float) k + 0.2f * t + bandTable[b].offset;
            const auto y0 = band.top + 0.03f * H * std::sin (theta);
            const auto y1 = band.top + 0.03f * H * std::sin (theta + 0.3f);

            // Stops 0: A, 0.5: A–B, 1: B, then A at 1 again, which shows at and past the end.
            juce::ColourGradient fill (withAlpha (colourA, 0.3f * a), x0, y0, withAlpha (colourB, a), x1, y0 + band.thickness * 0.5f, false);
            fill.addColour (0.5, withAlpha (colourA.interpolatedWith (colourB, 0.5f), 0.8f * a));
            fill.addColour (1.0, withAlpha (colourA, 0.2f * a));

            blendSegment (canvas, fill, x0, y0, x1, y1, band.thickness);
        }
    }

    // Below its end the glow is transparent and blends to nothing: only the rows above are filled.
    canvas.queueGradient (juce::ColourGradient (withAlpha (colours.topGlow, 0.06f + 0.035f * std::sin (0.3f * t)), W * 0.5f, 0.0f,
                                                colours.topGlow.withAlpha ((juce::uint8) 0), W * 0.5f, 0.3f * H, false),
                          bounds.withHeight (juce::jmin (H, std::ceil (0.3f * H) + 2.0f)));
    canvas.present (g, darkOverlay(), false);
}
} // namespace

AuroraBandsBackground::Band AuroraBandsBackground::bandAt (int band, float phase, float H) noexcept
{
    const auto& row = bandTable[juce::jlimit (0, 4, band)];
    const auto t = twoPi * phase;
    return { row.topFraction * H + 0.08f * H * std::sin (0.3f * t * row.speed + row.offset),
             row.thicknessFraction * H * (0.8f + 0.4f * (0.5f + 0.5f * std::sin (0.4f * t * row.speed + 0.7f * row.offset))),
             0.05f + 0.075f * (0.5f + 0.5f * std::sin (0.5f * t + row.offset)) };
}

void AuroraBandsBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintAurora (g, canvas, *this, { p.base, p.radialMedium1,
                             { p.radialLarge, p.radialMedium2, p.wavySet2, p.radialRoam, p.radialUpper2 },
                             { p.radialSmall, p.dodgePrimary, p.radialUpper1, p.overlayGrad1, p.dodgeSecondary },
                             p.radialSmall });
}

void AuroraBandsBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintAurora (g, canvas, *this, { p.base, p.radialMedium2,
                             { p.radialLarge, p.radialMedium2, p.radialRoam, p.radialUpper2, p.dodgeSecondary },
                             { p.radialMedium2, p.radialUpper1, p.radialUpper2, p.dodgeSecondary, p.radialSmall },
                             p.radialSmall });
}
