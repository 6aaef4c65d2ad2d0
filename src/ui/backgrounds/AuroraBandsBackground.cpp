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

struct AuroraColours
{
    juce::Colour top, bottom, bandA[5], bandB[5], topGlow;
};

void paintAurora (juce::Graphics& g, const BackgroundStyleBase& style, const AuroraColours& colours)
{
    const auto w = style.getWidth(), h = style.getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * style.getPhase();

    style.applyRoundedClipIfEnabled (g);

    // No opaque fill first: toward the bottom what lies behind shows through.
    g.setGradientFill (juce::ColourGradient (colours.top, 0.0f, 0.0f, withAlphaByte (colours.bottom, 0x4F), 0.0f, H, false));
    g.fillRect (0, 0, w, h);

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

            juce::Path segment;
            segment.startNewSubPath (x0, y0);
            segment.lineTo (x1, y1);
            segment.lineTo (x1, y1 + band.thickness);
            segment.lineTo (x0, y0 + band.thickness);
            segment.closeSubPath();
            g.setGradientFill (fill);
            g.fillPath (segment);
        }
    }

    g.setGradientFill (juce::ColourGradient (withAlpha (colours.topGlow, 0.06f + 0.035f * std::sin (0.3f * t)), W * 0.5f, 0.0f,
                                             colours.topGlow.withAlpha ((juce::uint8) 0), W * 0.5f, 0.3f * H, false));
    g.fillRect (0, 0, w, h);
    fillDarkOverlay (g, w, h);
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
    const auto p = AtmospherePalette::themed();
    paintAurora (g, *this, { p.base, p.radialMedium1,
                             { p.radialLarge, p.radialMedium2, p.wavySet2, p.radialRoam, p.radialUpper2 },
                             { p.radialSmall, p.dodgePrimary, p.radialUpper1, p.overlayGrad1, p.dodgeSecondary },
                             p.radialSmall });
}

void AuroraBandsBackgroundLabs::paint (juce::Graphics& g)
{
    const auto p = AtmospherePalette::fixed();
    paintAurora (g, *this, { p.base, p.radialMedium2,
                             { p.radialLarge, p.radialMedium2, p.radialRoam, p.radialUpper2, p.dodgeSecondary },
                             { p.radialMedium2, p.radialUpper1, p.radialUpper2, p.dodgeSecondary, p.radialSmall },
                             p.radialSmall });
}
