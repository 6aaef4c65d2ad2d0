/*
 * Draws an animated honeycomb whose cells brighten near moving focus points, in a themed variant
 * and a meter-driven one. Both run the same sequence on the canvas: backdrop, cells, then tint and
 * presentation; when the backdrop step reports no frame, the rest is skipped. The meter-driven
 * variant also eases its levels once per composed frame and uses paintHoneycomb's per-cell
 * callback to add flares. Positions and glow depend on the phase and the component size, while the
 * smoothed levels carry over between frames.
 */
#include "ui/backgrounds/HexagonalGridBackground.h"

#include "ui/backgrounds/BackgroundPainting.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

constexpr float columnPitch = 43.3013f; // 25·√3
constexpr float rowPitch = 37.5f;       // 25·1.5
constexpr float halfWidth = 19.4856f;

struct HexColours
{
    juce::Colour base, glow, cells[4], tintStart, tintEnd;
};

struct Focus
{
    juce::Point<float> position;
    // The largest glow this point can give, reached at its exact position.
    float weight;
};

// A hexagon with its points at top and bottom, centred on (x, y); 11.25 is half of its 22.5 side.
juce::Path hexagonAt (float x, float y)
{
    juce::Path hexagon;
    hexagon.startNewSubPath (x + halfWidth, y - 11.25f);
    hexagon.lineTo (x + halfWidth, y + 11.25f);
    hexagon.lineTo (x, y + 22.5f);
    hexagon.lineTo (x - halfWidth, y + 11.25f);
    hexagon.lineTo (x - halfWidth, y - 11.25f);
    hexagon.lineTo (x, y - 22.5f);
    hexagon.closeSubPath();
    return hexagon;
}

/** The strongest focus contribution, distances measured against half the width. */
float glowValue (juce::Point<float> cell, const Focus* foci, int count, float W) noexcept
{
    if (! (W > 0.0f))
        return 0.0f;

    float best = 0.0f;
    // Takes the maximum, not the sum, so overlapping points cannot push the glow above the largest
    // weight. At W = 800, a cell 200 away from a point of weight 0.7 gets 0.7 × (1 - 200 / 400) =
    // 0.35.
    for (int i = 0; i < count; ++i)
        best = juce::jmax (best, foci[i].weight * juce::jmax (0.0f, 1.0f - cell.getDistanceFrom (foci[i].position) / (W * 0.5f)));
    return best;
}

/** Paints the honeycomb; afterCell, when given, draws over each cell with the cell's fill
    stamp, its centre, glow value × wave, column and row. The cells stay where they are from frame
    to frame, so their coverage is kept on the canvas. */
template <typename AfterCell>
void paintHoneycomb (BackgroundCanvas& canvas, const BackgroundStyleBase& style, const HexColours& colours, bool thirdFocus,
                     AfterCell&& afterCell)
{
    const auto w = style.getWidth(), h = style.getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * style.getPhase();

    // The second point uses the same position formula as the glow in paintBackdrop, so the two
    // move together; change both or neither.
    const Focus foci[3] = {
        { { W * (0.3f + 0.4f * std::cos (0.18f * t)), H * (0.6f + 0.25f * std::sin (0.22f * t)) }, 0.7f },
        { { W * (0.5f + 0.35f * std::sin (0.25f * t)), H * (0.5f + 0.3f * std::cos (0.2f * t)) }, 1.0f },
        { { W * (0.7f + 0.2f * std::sin (0.15f * t)), H * (0.4f + 0.35f * std::cos (0.28f * t)) }, 0.5f }
    };

    // Together with the start at -1, this runs one cell past each edge, so cut-off cells fill the
    // border. H = 100 gives rows -1 to 3, with centres from -37.5 to 112.5.
    const auto lastRow = (int) std::floor (H / rowPitch) + 1, lastColumn = (int) std::floor (W / columnPitch) + 1;
    if (lastRow - 1 < -2 || lastColumn - 1 < -2)
        return;

    for (int r = -1; r <= lastRow; ++r)
    {
        for (int c = -1; c <= lastColumn; ++c)
        {
            // Odd rows shift by half a pitch. For row -1 the remainder is -1, so it shifts left
            // instead; the stagger is the same, and that row ends at y = -15, above the top edge.
            const auto x = columnPitch * (float) c + 21.6506f * (float) (r % 2);
            const auto y = rowPitch * (float) r;
            const auto glow = glowValue ({ x, y }, foci, thirdFocus ? 3 : 2, W);
            const auto wave = 0.5f + 0.5f * std::sin (0.005f * (x + y) + 0.8f * t);
            // Runs from 0.08 for an unlit cell to 0.33 at full glow and wave.
            const auto alpha = 0.08f + 0.25f * glow * wave;
            // The second modulo handles negative sums: c + r = -2 gives index 2, not -2.
            const auto colour = colours.cells[((c + r) % 4 + 4) % 4];
            // A unique even number per cell for its fill; the odd number after it is the outline.
            // A row holds lastColumn + 2 cells, so with lastColumn 10 the cell at (0, 0) gets 26
            // and 27.
            const auto cell = 2 * ((r + 1) * (lastColumn + 2) + (c + 1));

            const auto& fill = canvas.stampFor (cell, [&] { return canvas.toPixels (hexagonAt (x, y)); });
            canvas.blendStamp (withAlpha (colour, alpha), fill);
            // Dim cells get no outline, and its stamp is not built until the cell first passes
            // this limit.
            if (glow > 0.25f)
            {
                const auto& outline = canvas.stampFor (cell + 1, [&]
                {
                    juce::Path stroke;
                    juce::PathStrokeType (1.0f).createStrokedPath (stroke, hexagonAt (x, y), {}, canvas.getScale());
                    return canvas.toPixels (stroke);
                });
                canvas.blendStamp (withAlpha (colour, 0.7f * alpha), outline);
            }

            // Uses the fill reference after stampFor may have added the outline, so it relies on
            // stampFor leaving earlier stamps in place.
            afterCell (fill, x, y, glow * wave, c, r);
        }
    }
}

/** The base colour and the glow; false when there is no frame to compose. */
bool paintBackdrop (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const HexColours& colours)
{
    const auto frame = startFrame (g, canvas, style);
    if (! frame)
        return false;
    const auto [w, h, W, H, t] = *frame;
    juce::ignoreUnused (w, h);
    // The glow strength swings between 0.06 and 0.30.
    canvas.fillBackdrop (colours.base, { glowGradient (colours.glow, 0.18f + 0.12f * std::sin (0.5f * t),
                                       { W * (0.5f + 0.35f * std::sin (0.25f * t)), H * (0.5f + 0.3f * std::cos (0.2f * t)) }, 0.4f * W) });
    return true;
}

void paintTintAndVeil (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, const HexColours& colours)
{
    const auto w = style.getWidth(), h = style.getHeight();
    // A faint diagonal tint from bottom left to top right, alpha 20 to 10 of 255. It does not
    // depend on the phase, which is why a cached gradient will do.
    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (colours.tintStart, 20), 0.0f, (float) h,
                                                         withAlphaByte (colours.tintEnd, 10), (float) w, 0.0f, false));
    canvas.present (g, darkOverlay(), true);
}

HexColours coloursOf (const AtmospherePalette& p)
{
    // Follows HexColours' field order; the inner braces are the cell colours picked by (c + r)
    // modulo 4.
    return { p.base, p.radialLarge, { p.overlayGrad1, p.wavySet2, p.radialUpper1, p.dodgePrimary }, p.radialMedium1, p.radialRoam };
}

/** Eases toward a target: quickly upward, slowly downward. */
float ease (float current, float target) noexcept
{
    // One step from -20 toward -10 gives -17; from -10 toward -20 it gives -10.8. The steps are
    // per call, so the speed follows the frame rate.
    return current + (target > current ? 0.3f : 0.08f) * (target - current);
}
} // namespace

void HexagonalGridBackground::paint (juce::Graphics& g)
{
    // Comes before the early return, so it also runs when no frame is composed.
    keepTicking();
    const auto colours = coloursOf (AtmospherePalette::themed());
    if (! paintBackdrop (g, canvas, *this, colours))
        return;
    paintHoneycomb (canvas, *this, colours, false, [] (const BackgroundStamp&, float, float, float, int, int) {});
    paintTintAndVeil (g, canvas, *this, colours);
}

void HexagonalGridBackgroundLabs::takeMeterLevels()
{
    BackgroundMeterLevels levels;
    // Without a source or a reading, the previous levels stay as they are.
    if (! levelSource || ! levelSource (levels))
        return;

    const auto input = 0.5f * (levels.inputRmsLeftDb + levels.inputRmsRightDb);
    const auto reduction = 0.5f * (levels.reductionPeakADb + levels.reductionPeakBDb);
    // Each smoothed value feeds into its next step, so a single NaN would never leave it.
    if (! std::isfinite (input) || ! std::isfinite (reduction))
        return;

    smoothedInputDb = ease (smoothedInputDb, input);
    // 0.1 up to -20 dB, then linear to 0.4 at -6 dB; -13 dB gives 0.25.
    levelGlow = smoothedInputDb <= -20.0f ? 0.1f : 0.1f + 0.3f * (juce::jmin (smoothedInputDb, -6.0f) + 20.0f) / 14.0f;

    smoothedReductionDb = ease (smoothedReductionDb, reduction);
    // Starts at about 0.1 as soon as there is any reduction and reaches 0.3 at 12 dB; 6 dB gives
    // 0.2.
    reductionGlow = smoothedReductionDb <= 0.01f ? 0.0f : 0.1f + 0.2f * juce::jmin (smoothedReductionDb, 12.0f) / 12.0f;
    // The same range as a plain 0 to 1 share, used for the size of the second flare: 6 dB gives
    // 0.5.
    reductionAmount = smoothedReductionDb < 0.0f ? 0.0f : juce::jmin (smoothedReductionDb, 12.0f) / 12.0f;
}

void HexagonalGridBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    // The levels take one easing step per frame composed (not per repaint of the window).
    const auto colours = coloursOf (AtmospherePalette::fixed());
    if (! paintBackdrop (g, canvas, *this, colours))
        return;
    takeMeterLevels();

    const auto flare = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;
    const auto reductionFlare = TemplateConstantsV2::CorePalette::LEFT_CHANNEL;

    paintHoneycomb (canvas, *this, colours, true, [&] (const BackgroundStamp& hexagon, float x, float y, float lit, int c, int r)
    {
        // True only before the first usable reading, since levelGlow is at least 0.1 afterwards.
        if (levelGlow <= 0.05f)
            return;

        // A fixed per-cell threshold between 0.35 and 0.6 (the integer taken as radians).
        const auto threshold = 0.35f + 0.25f * (0.5f + 0.5f * (float) std::sin ((double) (127 * c + 311 * r)));
        if (! (lit > threshold))
            return;

        // How far the cell is above its threshold, from 0 to 1: threshold 0.475 and lit 0.7375
        // give 0.5.
        const auto k = juce::jmin (1.0f, (lit - threshold) / (1.0f - threshold));
        // The radial fade reaches 30 units, past the cell's 22.5-unit tips, so the stamp's outline
        // cuts it off.
        canvas.blendStamp (juce::ColourGradient (withAlpha (flare, 0.8f * levelGlow * k), x, y,
                                                 flare.withAlpha ((juce::uint8) 0), x + 30.0f, y, true),
                           hexagon);

        // Drawn over the first flare and only in cells that have one. Its radius grows from 21 to
        // 24 units with the reduction.
        if (reductionGlow > 0.02f)
            canvas.blendStamp (juce::ColourGradient (withAlpha (reductionFlare, 0.6f * reductionGlow * k), x, y,
                                                     reductionFlare.withAlpha ((juce::uint8) 0),
                                                     x + 30.0f * (0.7f + 0.1f * reductionAmount), y, true),
                               hexagon);
    });

    paintTintAndVeil (g, canvas, *this, colours);
}
