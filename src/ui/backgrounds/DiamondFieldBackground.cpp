/*
 * Paints a grid of 12 by 8 diamonds whose place, size and opacity follow the frame's time. The two
 * paint methods differ in palette and in the shadowed flag, and share paintDiamondField for the
 * rest. It gets size and time from beginFrame, blends the diamonds row by row into the canvas,
 * lays a tint over them and presents the result.
 */
#include "ui/backgrounds/DiamondFieldBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

struct DiamondColours
{
    juce::Colour base, diamonds[5], tintStart, tintEnd;
    bool shadowed;
};

void paintDiamondField (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const DiamondColours& colours)
{
    const auto frame = beginFrame (g, canvas, style, colours.base);
    if (! frame)
        return;
    const auto [w, h, W, H, t] = *frame;

    const juce::Point<float> focus (W * (0.5f + 0.4f * std::sin (0.3f * t)), H * (0.5f + 0.3f * std::cos (0.25f * t)));
    const auto cw = W / 12.0f, ch = H / 8.0f;
    const auto halfDiagonal = 0.5f * std::sqrt (W * W + H * H);

    for (int r = 0; r < 8; ++r)
    {
        for (int c = 0; c < 12; ++c)
        {
            const auto fr = (float) r, fc = (float) c;
            // The phase grows with column and row, so neighbours move slightly out of step; the
            // sway stays within 15% of a cell either way.
            const auto phi = 0.4f * t + 0.3f * fc + 0.5f * fr;
            const auto x = (fc + 0.5f) * cw + 0.15f * cw * std::sin (phi);
            const auto y = (fr + 0.5f) * ch + 0.15f * ch * std::cos (0.7f * phi);
            // Proximity is 1 at the focus and falls to 0 at half the diagonal. The clamp matters
            // because a far corner can lie beyond that when the focus is off centre; the size test
            // avoids dividing by zero.
            const auto proximity = halfDiagonal > 0.0f ? juce::jlimit (0.0f, 1.0f, 1.0f - focus.getDistanceFrom ({ x, y }) / halfDiagonal) : 0.0f;
            const auto pulse = 0.5f + 0.5f * std::sin (0.4f * fc + 1.5f * t + 0.3f * fr);
            // The pulse scales by 0.5 to 1 and the proximity term runs from 0.05 to 0.25, so
            // opacity lies between 0.025 and 0.25.
            const auto alpha = juce::jlimit (0.0f, 1.0f, (0.5f + 0.5f * pulse) * (0.05f + 0.2f * proximity));
            // Half the diamond's width, taken from the cell width alone: a cell 100 wide gives 12
            // to 30.
            const auto d = 0.3f * cw * (0.7f + 0.3f * std::sin (0.25f * fr + 0.2f * fc + 0.8f * t));
            // Cells with the same r + c share a colour, which forms diagonal bands.
            const auto colour = colours.diamonds[(r + c) % 5];

            juce::Path diamond;
            diamond.startNewSubPath (x, y - d);
            diamond.lineTo (x + d, y);
            diamond.lineTo (x, y + d);
            diamond.lineTo (x - d, y);
            diamond.closeSubPath();

            if (colours.shadowed)
            {
                auto shadow = diamond;
                // The offset grows with d, so the shadow keeps its proportion as the diamond
                // swells. It is blended before the body, which would otherwise be darkened by it.
                shadow.applyTransform (juce::AffineTransform::translation (0.08f * d, 0.11f * d));
                canvas.blendShape (withAlpha (TemplateConstantsV2::DialogOverlay::BACKGROUND, 0.16f * alpha), canvas.shapeOf (shadow));
                canvas.blendShape (withAlpha (colour.brighter (0.18f), 1.18f * alpha), canvas.shapeOf (diamond));
            }
            else
            {
                canvas.blendShape (withAlpha (colour, alpha), canvas.shapeOf (diamond));
            }
        }
    }

    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (colours.tintStart, 0x14), W, H,
                                                         withAlphaByte (colours.tintEnd, 0x08), 0.0f, 0.0f, false));
    canvas.present (g, darkOverlay(), true);
}
} // namespace

void DiamondFieldBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::themed();
    paintDiamondField (g, canvas, *this, { p.base, { p.radialLarge, p.radialMedium2, p.radialSmall, p.radialRoam, p.radialUpper1 },
                                   p.overlayGrad1, p.dodgeSecondary, true });
}

void DiamondFieldBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    const auto p = AtmospherePalette::fixed();
    paintDiamondField (g, canvas, *this, { p.base, { p.radialUpper2, p.dodgeSecondary, p.wavySet2, p.radialLarge, p.radialSmall },
                                   p.radialMedium1, p.radialMedium2, false });
}
