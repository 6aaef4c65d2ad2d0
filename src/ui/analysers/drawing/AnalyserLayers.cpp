/*
 * Draws the static parts of the analyser plots into cached images and places the stereo-field
 * children. LayerPair::prepare() turns the component size and the context's scale into a pixel
 * size, and runs the painter only if that size, the colour key or the extra value differs from the
 * stored key. A paint therefore calls prepare() first, then drawUnder(), its own data, and
 * drawOver(). The layout functions are separate and hold no state.
 */
#include "ui/analysers/drawing/AnalyserLayers.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace AnalyserLayers
{
float physicalPixelScale (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return scale > 0.0f ? scale : 1.0f;
}

juce::Point<int> layerPixelSize (float width, float height, float scale)
{
    // A size of zero still gives one pixel, so an image can be created. Halves go to the even
    // number in the default rounding mode: 33 x 1.5 = 49.5 gives 50, 35 x 1.5 = 52.5 gives 52.
    return { std::max (1, (int) std::lrint (width * scale)), std::max (1, (int) std::lrint (height * scale)) };
}

juce::uint32 stereoFieldColourKey()
{
    namespace Graph = TemplateConstantsV2::Graph;
    // The different multipliers keep equal colours from cancelling out in the XOR, and make two
    // swapped colours change the key.
    return (Graph::VECTORSCOPE_GRID.getARGB() * 0x9E3779B1u) ^ Graph::PLOT_BACKGROUND.getARGB()
         ^ (Graph::VECTORSCOPE_POINT.getARGB() * 0x9E37u);
}

void drawLayer (juce::Graphics& g, const juce::Image& image, float width, float height)
{
    if (! image.isValid())
        return;

    // The factor comes from the image's real size, not the display scale, because rounding made
    // them differ: 33 units at scale 1.5 became 50 pixels, so the image is drawn at 33 / 50 =
    // 0.66.
    const auto transform = image.getWidth() > 0 && image.getHeight() > 0
                             ? juce::AffineTransform::scale (width / (float) image.getWidth(), height / (float) image.getHeight())
                             : juce::AffineTransform();
    g.drawImageTransformed (image, transform);
}

juce::Path halfDiscPath (float centreX, float centreY, float radius)
{
    juce::Path path;
    path.startNewSubPath (centreX - radius, centreY);
    for (int i = 1; i <= 48; ++i)
    {
        // The angle runs from pi at the left end down to 0 at the right; i = 24 gives pi / 2, the
        // top of the arc. The sine is subtracted because y grows downwards.
        const auto a = juce::MathConstants<float>::pi - (float) i * juce::MathConstants<float>::pi / 48.0f;
        path.lineTo (centreX + radius * std::cos (a), centreY - radius * std::sin (a));
    }
    // Ends the arc exactly on the diameter, whatever rounding the last angle carries.
    path.lineTo (centreX + radius, centreY);
    path.closeSubPath();
    return path;
}

void paintHalfDiscLayers (juce::Graphics& under, juce::Graphics& over, float cx, float cy, float r)
{
    namespace Graph = TemplateConstantsV2::Graph;
    const auto disc = halfDiscPath (cx, cy, r);
    const auto grid = [] (float alpha) { return Graph::VECTORSCOPE_GRID.withAlpha ((juce::uint8) std::lrint (alpha * 255.0f)); };

    juce::ColourGradient fill (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x4C), cx, cy - r,
                               Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x14), cx, cy, false);
    fill.addColour (0.4, Graph::VECTORSCOPE_POINT.withAlpha ((juce::uint8) 0x12));
    fill.addColour (1.0, Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x2E));
    under.setGradientFill (fill);
    under.fillPath (disc);
    {
        const juce::Graphics::ScopedSaveState state (under);
        // Keeps the strokes inside the disc; the outermost ring runs along its edge, so the outer
        // half of that stroke is cut off.
        under.reduceClipRegion (disc);

        const auto halfPi = juce::MathConstants<float>::halfPi;
        for (auto [fraction, alpha] : { std::pair (0.25f, 0.468f), std::pair (0.5f, 0.468f), std::pair (0.75f, 0.468f), std::pair (1.0f, 0.72f) })
        {
            juce::Path arc;
            // Arc angles count clockwise from the top, so -halfPi to halfPi sweeps from left to
            // right over the upper half.
            arc.addCentredArc (cx, cy, r * fraction, r * fraction, 0.0f, -halfPi, halfPi, true);
            under.setColour (grid (alpha));
            under.strokePath (arc, juce::PathStrokeType (0.5f));
        }

        // Spokes counter-clockwise from the right; the first in the outer ring's colour.
        for (int k = 0; k <= 4; ++k)
        {
            const auto a = (float) k * juce::MathConstants<float>::pi / 4.0f;
            under.setColour (grid (k == 0 ? 0.72f : 0.468f));
            under.drawLine (cx, cy, cx + r * std::cos (a), cy - r * std::sin (a), 0.8f);
        }
        // The baseline goes over the spokes k = 0 and k = 4, which already lie on the diameter.
        under.setColour (grid (0.52f));
        under.drawLine (cx - r, cy, cx + r, cy, 0.8f);
    }

    {
        const juce::Graphics::ScopedSaveState state (over);
        over.reduceClipRegion (disc);
        over.setGradientFill (juce::ColourGradient (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0), cx, cy - 0.35f * r,
                                                    Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x3D), cx, cy, false));
        over.fillPath (disc);
    }
    // Stroked after the clip is restored, so the outline keeps its full width on both sides of the
    // edge. The shadow comes first and sits 0.8 lower, leaving the thinner grid-coloured line on
    // top.
    const juce::PathStrokeType shadow (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    over.setColour (Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x7A));
    over.strokePath (disc, shadow, juce::AffineTransform::translation (0.0f, 0.8f));
    over.setColour (Graph::VECTORSCOPE_GRID.withAlpha ((juce::uint8) 0xB8));
    over.strokePath (disc, juce::PathStrokeType (1.05f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void LayerPair::prepare (juce::Graphics& g, float width, float height, juce::uint32 colourKey, float extra,
                         const Painter& painter)
{
    const auto scale = physicalPixelScale (g);
    const auto size = layerPixelSize (width, height, scale);
    const Key wanted { size.x, size.y, colourKey, extra };

    // release() empties the images but leaves the key, so validity is tested too. A painter input
    // that is in neither colourKey nor extra will not trigger a rebuild, and a NaN extra rebuilds
    // on every call.
    if (under.isValid() && wanted == key)
        return;

    key = wanted;
    ++buildCount;
    under = juce::Image (juce::Image::ARGB, size.x, size.y, true);
    over = juce::Image (juce::Image::ARGB, size.x, size.y, true);

    juce::Graphics underContext (under), overContext (over);
    underContext.addTransform (juce::AffineTransform::scale (scale));
    overContext.addTransform (juce::AffineTransform::scale (scale));
    painter (underContext, overContext);
}

StereoFieldLayout stereoFieldLayout (int width, int height, int aspect)
{
    // The 48 is the 8 gap plus the 40 wide correlation meter; the 72 is title 20, two gaps of 8
    // and balance 36. For 500 x 272 at aspect 2, s = min (226, 200) = 200, x0 = 26 and y0 = 0, so
    // the display is 400 x 200 at (26, 28). Too small a container gives s = 0 and may make the
    // origin negative. The aspect must not be 0.
    const auto s = std::max (0, std::min ((width - 48) / aspect, height - 72));
    const auto x0 = (width - aspect * s - 48) / 2;
    const auto y0 = (height - s - 72) / 2;

    return { { x0, y0, aspect * s, 20 },
             { x0, y0 + 28, aspect * s, s },
             { x0 + aspect * s + 8, y0 + 28, 40, s },
             { x0, y0 + s + 36, aspect * s, 36 } };
}

void applyStereoFieldLayout (const StereoFieldLayout& layout, juce::Component& title, juce::Component& display,
                             juce::Component& correlation, juce::Component& balance)
{
    title.setBounds (layout.title);
    display.setBounds (layout.display);
    correlation.setBounds (layout.correlation);
    balance.setBounds (layout.balance);
}
} // namespace AnalyserLayers
