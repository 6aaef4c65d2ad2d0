#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <limits>
#include <utility>
#include <vector>

/** A point of a curve in canvas pixels. */
struct SpectrumCanvasPoint
{
    float x, y;
};

/** A segment of a stroked curve in canvas pixels (a.x < b.x), with what the spans of its
    round-ended stroke need: its unit direction's x, its length, its slope and 1 / its unit
    direction's y. */
struct SpectrumCanvasSegment
{
    float ax, ay, bx, by, tx, length, slope, invTy;
};

/** The spectrum view's picture, composed in an image of its own so that a paint costs one
    blit: the grid layer is copied in, the curves are written straight into the pixels and the
    frame layer is blended over them.

    Each curve is drawn as the view always drew it, in the same order and with the same
    colours (a gradient-filled area under the curve, then a shadow, a glow and a line stroke
    with round joints, all clipped to the rounded plot), but not through paths: a curve has one
    point per pixel column, so the area under it is whole rows of pixels below the curve's
    edge, written a row at a time, and each stroke covers a few pixels per column whose
    coverage is worked out from the distance to the nearby segments. The result stays within a
    few levels of the path rendering it replaces (the golden-image tests hold it there).

    Message thread (paint) only. */
class SpectrumCanvas
{
public:
    /** The points across each pixel column at which a stroke's coverage is sampled. */
    static constexpr int columnSamples = 8;

    /** One curve to draw: its column values in dB (one per column, spread evenly over the plot
        width), its colour and the stroke widths of its glow and line. */
    struct Curve
    {
        const float* columns = nullptr;
        int count = 0;
        juce::Colour colour;
        juce::uint8 glowAlpha = 36, lineAlpha = 189;
        float glowWidth = 1.7f, lineWidth = 0.72f;
    };

    /** What the curves are drawn with: the plot in component units, its corner radius, the dB
        floor at its bottom, the fill factor of the gradient and the shadow colour. */
    struct Frame
    {
        juce::Rectangle<float> plot;
        float cornerRadius = 4.0f;
        float dbFloor = -100.0f;
        float fillFactor = 1.0f;
        juce::Colour shadowColour;
        int layerBuild = 0; // changes whenever the layer images are built anew
    };

    /** Builds the picture for a component of width x height from the two layer images (both
        of the canvas's pixel size) and the curves, in drawing order. When the caller knows the
        part of the component (in its units) outside which these curves look as the ones of the
        last picture did, only that part is composed again; a change of size, frame, layers or
        curve styles composes the whole picture anyway. */
    const juce::Image& compose (const juce::Image& under, const juce::Image& over, float width, float height,
                                const Frame& frame, const std::vector<Curve>& curves,
                                const juce::RectangleList<int>* changedArea = nullptr);

    /** How many times the whole picture was composed (for tests). */
    int getWholeComposeCount() const noexcept { return wholeComposes; }

    const juce::Image& getImage() const noexcept { return image; }

private:
    using Point = SpectrumCanvasPoint;

    struct Stroke
    {
        float halfWidth, yOffset;
        juce::PixelARGB colour;
    };

    /** Spans of heights at the sample points across a pixel column, for three strokes. */
    struct StrokeSpans
    {
        static constexpr int samples = columnSamples;
        std::array<float, 3 * samples> lo, hi;

        void clear()
        {
            lo.fill (std::numeric_limits<float>::max());
            hi.fill (std::numeric_limits<float>::lowest());
        }
    };

    /** A curve made ready for drawing: its points and segments in canvas pixels, its strokes
        and the gradient's colour of each pixel row. */
    struct PreparedCurve
    {
        std::vector<Point> points;
        std::vector<SpectrumCanvasSegment> segments;
        std::vector<juce::PixelARGB> rowColours;
        std::array<Stroke, 3> strokes;
    };

    bool needsWholeCompose (const Frame& frame, const std::vector<Curve>& curves);
    void prepareClip (const Frame& frame, float scaleX, float scaleY);
    void prepareCurve (PreparedCurve& prepared, const Curve& curve, const Frame& frame, float scaleX, float scaleY);
    void copyUnder (const juce::Image& under, juce::Rectangle<int> window);
    void findOverRuns (const juce::Image& over, int layerBuild);
    void blendOver (const juce::Image& over, juce::Rectangle<int> window);
    void fillUnderCurve (juce::Image::BitmapData& pixels, const PreparedCurve& curve, const Frame& frame, float scaleX, float scaleY,
                         juce::Rectangle<int> window);
    void strokeCurve (juce::Image::BitmapData& pixels, const PreparedCurve& curve, juce::Rectangle<int> window);
    void blendStrokeColumn (juce::Image::BitmapData& pixels, const juce::Image::BitmapData& clip, int column, int fromRowLimit,
                            int toRowLimit, const StrokeSpans& spans, const std::array<Stroke, 3>& strokes);

    juce::Image image;

    // The rounded plot as coverage (0 .. 255) in canvas pixels, and the key it was made for.
    juce::Image clipMask;
    juce::Rectangle<float> clipPlot;
    float clipCorner = -1.0f;

    // The runs of pixels the over layer does not leave transparent, row after row (overRowStart
    // holds each row's first run), and the layer build they were found in.
    std::vector<std::pair<int, int>> overRuns;
    std::vector<size_t> overRowStart;
    int overRunsBuild = -1;

    // What the picture was last composed with: anything but the curves' courses changing
    // means composing it whole.
    Frame composedFrame;
    juce::uint32 composedStyles = 0;
    bool composedAny = false;
    int wholeComposes = 0;

    // Per paint: the prepared curves, the parts composed again, the edge per pixel column and
    // the row shares of one stroke column.
    std::vector<PreparedCurve> prepared;
    std::vector<juce::Rectangle<int>> windows;
    std::vector<float> edgeTop, edgeBottom;
    std::vector<int> fullFrom;
    std::vector<float> rowShares, rowSteps;
    juce::HeapBlock<juce::PixelARGB> gradientTable;
};
