#pragma once

// What several analyser views share for their pixels: cached layers, coverage of thin lines,
// dots and fills, their blending and gradients, and the thinning of axis labels.
// Reads only what a view hands it; knows no view, parameter, ring or processor.

#include "ui/analysers/drawing/AnalyserLayers.h"
#include "ui/analysers/drawing/CoverageAccumulator.h"
#include "ui/analysers/drawing/DotCoverage.h"
#include "ui/analysers/drawing/GradientTableCache.h"
#include "ui/analysers/drawing/ThinLineCoverage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <vector>

/** One paint of an analyser view done in software: the view's cached layers under and over
    its data, the data of the frame drawn between them into an image of the view's own, and
    that image handed to the graphics context in one draw.

    Data are added in component coordinates as filled paths, stroked paths and dots; each fill
    call paints everything added since the previous one in one colour (or vertical gradient),
    clipped to the data clip, as one path filled in that colour would be painted. Only the
    32-pixel runs of a row that data covered in this paint or the one before are composed
    again, so a paint costs in proportion to its data, not to the view's area. */
class LayeredFrame
{
public:
    using Painter = AnalyserLayers::LayerPair::Painter;

    /** Starts a paint: rebuilds the layers when their key changed (see LayerPair::prepare) and
        with them the data clip, a path in component coordinates (empty: no clip). */
    void prepare (juce::Graphics& g, float width, float height, juce::uint32 colourKey, float extra,
                  const Painter& painter, const juce::Path& dataClip);

    void addFill (const juce::Path& path);
    void addStroke (const juce::Path& path, const juce::PathStrokeType& stroke);
    void addDot (float centreX, float centreY, float diameter);

    /** A straight piece of a thin line (a pixel or two wide), added as coverage worked out per
        pixel column (or row, for steep pieces) instead of through a stroked outline; the pieces
        of one polyline meet without seams. Its ends are cut across those columns (or rows), not
        square to the line, and where pieces meet at an angle there is no mitred corner. */
    void addThinLine (juce::Point<float> from, juce::Point<float> to, float width);

    /** The thin pieces between consecutive points, each as addThinLine adds it. */
    void addThinPolyline (const juce::Point<float>* points, int count, float width);

    /** Paints what was added since the last fill. */
    void fill (juce::Colour colour);

    /** The least coverage level at which a blend of this premultiplied colour changes a pixel
        at all (above 255: none does). Fainter shares scale every component of the colour
        to zero, and the blend then leaves the pixel exactly as it was. */
    static juce::uint32 leastVisibleLevelOf (juce::PixelARGB colour) noexcept;

    /** The same with a gradient whose two points lie above each other (its colour changes
        with y only). */
    void fillVertical (const juce::ColourGradient& gradient);

    /** The same with any linear gradient: each pixel takes the colour of the framework's
        gradient table at the pixel's place along the gradient, as a gradient fill picks it. */
    void fillLinear (const juce::ColourGradient& gradient);

    /** Ends the paint: the over layer goes on top and the frame into the context. */
    void draw (juce::Graphics& g);

    /** Drops everything; the next paint rebuilds it. */
    void release();

    const AnalyserLayers::LayerPair& getLayers() const noexcept { return layers; }
    float getScale() const noexcept { return scale; }

private:
    /** Direct access to an image's pixels for the length of a paint. */
    struct Plane
    {
        juce::uint8* data = nullptr;
        int lineStride = 0;

        void attach (const juce::Image& image);
        juce::PixelARGB* pixels (int x, int y) const noexcept
        {
            return reinterpret_cast<juce::PixelARGB*> (data + (size_t) y * (size_t) lineStride) + x;
        }
        juce::uint8* levels (int x, int y) const noexcept { return data + (size_t) y * (size_t) lineStride + x; }
    };

    void rebuild (const juce::Path& dataClip);
    void composeRun (int y, int run);
    void startRun (int y, int run);
    bool isSet (const std::vector<std::uint64_t>& bits, int y, int run) const noexcept;
    void set (std::vector<std::uint64_t>& bits, int y, int run) noexcept;

    /** Blends what was added; colourAt (y, x) gives the colour of a pixel, the same for every
        pixel of a row when sameAlongRow (which blends whole spans at once). Thin-line pixels
        covered below leastVisibleLevel are left alone (see leastVisibleLevelOf). */
    template <bool sameAlongRow, typename ColourAt>
    void paintAdded (ColourAt&& colourAt, juce::uint32 leastVisibleLevel = 1);

    AnalyserLayers::LayerPair layers;
    int layersBuild = -1;
    float scale = 1.0f;
    juce::Image frame, clip;
    Plane underPlane, overPlane, framePlane, clipPlane;
    juce::Rectangle<int> layerArea;
    CoverageAccumulator shapes;
    DotCoverage dots;
    ThinLineCoverage lines;

    int runsPerRow = 0, wordsPerRow = 0;
    std::vector<std::uint64_t> runsThisPaint, runsLastPaint, overRunsEmpty, clipRunsFull;
    /** The colour of each pixel row for a vertical gradient, worked out once per size. */
    const std::vector<juce::PixelARGB>& verticalGradientColumn (const juce::ColourGradient& gradient);

    struct VerticalGradient
    {
        juce::ColourGradient gradient;
        float scale = 1.0f;
        std::vector<juce::PixelARGB> column;
    };
    std::vector<VerticalGradient> verticalGradients;
    GradientTableCache gradientTables;
};
