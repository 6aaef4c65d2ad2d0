#include "ui/analysers/spectrum/SpectrumCanvas.h"

#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/widgets/WidgetPainting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Where the compiler can build for it, the pixel loops also exist for processors with 8-wide
// vector units (chosen once at load time); they do the same integer arithmetic.
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)
 #define MENDORA_PIXEL_LOOP_CLONES __attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#else
 #define MENDORA_PIXEL_LOOP_CLONES
#endif

namespace
{
using juce::uint32;

// The software renderer's premultiplied src-over, written out so that the loops below blend
// exactly as it does: a coverage of 255 blends the colour as it is, a lower one scales it
// first (coverage 0 leaves the pixel alone).
inline uint32 canvasClamp (uint32 x) noexcept
{
    return (x | (0x01000100u - ((x >> 8) & 0x00ff00ffu))) & 0x00ff00ffu;
}

inline uint32 canvasBlendSplit (uint32 dst, uint32 srcEven, uint32 srcOdd) noexcept
{
    const auto alpha = 0x100u - (srcOdd >> 16);
    const auto even = srcEven + ((((dst & 0x00ff00ffu) * alpha) >> 8) & 0x00ff00ffu);
    const auto odd = srcOdd + (((((dst >> 8) & 0x00ff00ffu) * alpha) >> 8) & 0x00ff00ffu);
    return canvasClamp (even) | (canvasClamp (odd) << 8);
}

inline uint32 canvasBlend (uint32 dst, uint32 src, uint32 coverage) noexcept
{
    const auto scale = coverage + (uint32) (coverage == 255u); // written without a branch
    return canvasBlendSplit (dst, (((src & 0x00ff00ffu) * scale) >> 8) & 0x00ff00ffu, ((((src >> 8) & 0x00ff00ffu) * scale) >> 8) & 0x00ff00ffu);
}

/** One row of one colour under a curve: where the row lies wholly under the curve's edge
    (from row fullFrom[i] on) each pixel gets the plot's own coverage there (the rounded
    clip), elsewhere nothing. */
MENDORA_PIXEL_LOOP_CLONES
void blendColourRowUnderEdge (uint32* __restrict dst, uint32 src, const int* __restrict fullFrom, const juce::uint8* __restrict clip,
                              int row, int count)
{
    for (int i = 0; i < count; ++i)
        dst[i] = canvasBlend (dst[i], src, (uint32) clip[i] & (0u - (uint32) (row >= fullFrom[i])));
}

/** One row of an image over another. */
MENDORA_PIXEL_LOOP_CLONES
void blendImageRow (uint32* __restrict dst, const uint32* __restrict src, int count)
{
    for (int i = 0; i < count; ++i)
        dst[i] = canvasBlendSplit (dst[i], src[i] & 0x00ff00ffu, (src[i] >> 8) & 0x00ff00ffu);
}

/** Share of the pixel row [r, r + 1] that lies below a straight edge running from ya to yb
    across the pixel's width (y grows downwards). */
float shareBelowEdge (float ya, float yb, float r)
{
    const auto below = [r] (float y) // the integral of the covered height from r up to y
    {
        if (y <= r)
            return y - r;
        if (y >= r + 1.0f)
            return 0.5f;
        const auto t = y - r;
        return t - 0.5f * t * t;
    };

    if (std::abs (yb - ya) < 1.0e-4f)
    {
        const auto y = 0.5f * (ya + yb);
        return juce::jlimit (0.0f, 1.0f, r + 1.0f - std::max (r, y));
    }
    return juce::jlimit (0.0f, 1.0f, (below (yb) - below (ya)) / (yb - ya));
}

/** Overlap of the pixel row [r, r + 1] with the span [lo, hi]. */
inline float rowOverlap (float lo, float hi, float r) noexcept
{
    return std::max (0.0f, std::min (hi, r + 1.0f) - std::max (lo, r));
}

/** A pixel's coverage level (0 .. 255 as a float), joined with the clip's as the renderer
    joins two edge tables. */
inline uint32 clippedLevel (float level, juce::uint8 clip) noexcept
{
    const auto whole = (uint32) juce::jlimit (0, 255, (int) (level + 0.5f));
    return whole >= 255u ? (uint32) clip : (whole * ((uint32) clip + 1u)) >> 8;
}
/** The index of a segment that starts before x (0 when none does): where the scans over a
    window's columns may start instead of at the curve's first point. */
size_t segmentBefore (const std::vector<SpectrumCanvasPoint>& points, float x)
{
    const auto after = std::lower_bound (points.begin(), points.end(), x,
                                         [] (const SpectrumCanvasPoint& p, float value) { return p.x < value; });
    return (size_t) std::max<std::ptrdiff_t> (0, (after - points.begin()) - 2);
}

using CapsuleSegment = SpectrumCanvasSegment;

/** A level segment gets a tiny slope, which keeps the arithmetic free of a special case. */
CapsuleSegment makeCapsuleSegment (SpectrumCanvasPoint a, SpectrumCanvasPoint b)
{
    const auto dx = std::max (b.x - a.x, 1.0e-6f), dy = b.y - a.y;
    const auto length = std::sqrt (dx * dx + dy * dy);
    const auto tx = dx / length;
    auto ty = dy / length;
    if (std::abs (ty) < 1.0e-9f)
        ty = ty < 0.0f ? -1.0e-9f : 1.0e-9f;
    return { a.x, a.y, b.x, b.y, tx, length, dy / dx, 1.0f / ty };
}

/** The spans of heights that a segment's capsule (without its end disc at b) covers at the
    sample points across a pixel column, joined into lo and hi, for three half widths. */
MENDORA_PIXEL_LOOP_CLONES
void addCapsuleSpans (const CapsuleSegment& s, float columnX, const float* __restrict halfWidths, float* __restrict lo,
                      float* __restrict hi)
{
    constexpr int samples = SpectrumCanvas::columnSamples;
    float u[samples], centre[samples], slabLo[samples], slabHi[samples];
    for (int k = 0; k < samples; ++k)
    {
        u[k] = columnX + ((float) k + 0.5f) * (1.0f / (float) samples) - s.ax;
        centre[k] = s.ay + u[k] * s.slope;
        // Between the normals through both ends: 0 <= u tx + (y - ay) ty <= length.
        const auto e0 = s.ay - u[k] * s.tx * s.invTy, e1 = s.ay + (s.length - u[k] * s.tx) * s.invTy;
        slabLo[k] = std::min (e0, e1);
        slabHi[k] = std::max (e0, e1);
    }

    for (int t = 0; t < 3; ++t)
    {
        const auto hw = halfWidths[t];
        const auto across = hw / s.tx; // the band's half height at this slope
        auto* l = lo + t * samples;
        auto* m = hi + t * samples;
        for (int k = 0; k < samples; ++k)
        {
            const auto bodyLo = std::max (centre[k] - across, slabLo[k]), bodyHi = std::min (centre[k] + across, slabHi[k]);
            const auto disc = hw * hw - u[k] * u[k];
            const auto h = std::sqrt (std::max (disc, 0.0f));
            auto a = l[k], b = m[k];
            a = bodyLo <= bodyHi ? std::min (a, bodyLo) : a;
            b = bodyLo <= bodyHi ? std::max (b, bodyHi) : b;
            a = disc >= 0.0f ? std::min (a, s.ay - h) : a;
            b = disc >= 0.0f ? std::max (b, s.ay + h) : b;
            l[k] = a;
            m[k] = b;
        }
    }
}

/** The round end at (x, y) of the last segment near a column. */
void addEndDiscSpans (float px, float py, float columnX, const float* halfWidths, float* lo, float* hi)
{
    constexpr int samples = SpectrumCanvas::columnSamples;
    for (int k = 0; k < samples; ++k)
    {
        const auto u = columnX + ((float) k + 0.5f) * (1.0f / (float) samples) - px;
        for (int t = 0; t < 3; ++t)
        {
            const auto disc = halfWidths[t] * halfWidths[t] - u * u;
            if (disc >= 0.0f)
            {
                const auto h = std::sqrt (disc);
                lo[t * samples + k] = std::min (lo[t * samples + k], py - h);
                hi[t * samples + k] = std::max (hi[t * samples + k], py + h);
            }
        }
    }
}
} // namespace

//==============================================================================
const juce::Image& SpectrumCanvas::compose (const juce::Image& under, const juce::Image& over, float width, float height,
                                            const Frame& frame, const std::vector<Curve>& curves,
                                            const juce::RectangleList<int>* changedArea)
{
    if (! under.isValid() || width <= 0.0f || height <= 0.0f)
        return image;

    auto whole = changedArea == nullptr;
    if (! image.isValid() || image.getBounds() != under.getBounds())
    {
        image = juce::Image (juce::Image::ARGB, under.getWidth(), under.getHeight(), false, juce::SoftwareImageType());
        whole = true;
    }
    whole = needsWholeCompose (frame, curves) || whole;

    const auto scaleX = (float) under.getWidth() / width, scaleY = (float) under.getHeight() / height;
    prepareClip (frame, scaleX, scaleY);

    prepared.resize (std::max (prepared.size(), curves.size()));
    for (size_t c = 0; c < curves.size(); ++c)
        prepareCurve (prepared[c], curves[c], frame, scaleX, scaleY);

    const auto withOver = over.isValid() && over.getBounds() == image.getBounds();
    if (withOver)
        findOverRuns (over, frame.layerBuild);

    windows.clear();
    if (whole)
    {
        windows.push_back (image.getBounds());
        ++wholeComposes;
    }
    else
    {
        for (const auto& part : *changedArea)
        {
            const auto pixels = juce::Rectangle<float> ((float) part.getX() * scaleX, (float) part.getY() * scaleY,
                                                        (float) part.getWidth() * scaleX, (float) part.getHeight() * scaleY)
                                    .getSmallestIntegerContainer()
                                    .getIntersection (image.getBounds());
            if (! pixels.isEmpty())
                windows.push_back (pixels);
        }
    }

    // Each part is laid down from the layers up, as the whole picture would be.
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    for (const auto& window : windows)
    {
        copyUnder (under, window);
        for (size_t c = 0; c < curves.size(); ++c)
        {
            if (prepared[c].points.size() < 2)
                continue;
            fillUnderCurve (pixels, prepared[c], frame, scaleX, scaleY, window);
            strokeCurve (pixels, prepared[c], window);
        }
        if (withOver)
            blendOver (over, window);
    }
    return image;
}

bool SpectrumCanvas::needsWholeCompose (const Frame& frame, const std::vector<Curve>& curves)
{
    juce::uint32 styles = 2166136261u;
    const auto add = [&styles] (juce::uint32 value) { styles = (styles ^ value) * 16777619u; };
    add ((juce::uint32) curves.size());
    for (const auto& curve : curves)
    {
        add (curve.colour.getARGB());
        add (((juce::uint32) curve.glowAlpha << 8) | curve.lineAlpha);
        add ((juce::uint32) juce::roundToInt (curve.glowWidth * 1000.0f));
        add ((juce::uint32) juce::roundToInt (curve.lineWidth * 1000.0f));
    }

    const auto same = composedAny && composedStyles == styles && composedFrame.plot == frame.plot
                      && composedFrame.cornerRadius == frame.cornerRadius && composedFrame.dbFloor == frame.dbFloor
                      && composedFrame.fillFactor == frame.fillFactor && composedFrame.shadowColour == frame.shadowColour
                      && composedFrame.layerBuild == frame.layerBuild;
    composedFrame = frame;
    composedStyles = styles;
    composedAny = true;
    return ! same;
}

void SpectrumCanvas::prepareClip (const Frame& frame, float scaleX, float scaleY)
{
    if (clipMask.isValid() && clipMask.getBounds() == image.getBounds() && clipPlot == frame.plot && clipCorner == frame.cornerRadius)
        return;

    // The same rounded rectangle the path drawing clipped to, at the same scale.
    clipMask = juce::Image (juce::Image::SingleChannel, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (clipMask);
    juce::Path rounded;
    rounded.addRoundedRectangle (frame.plot, frame.cornerRadius);
    g.setColour (juce::Colours::white);
    g.fillPath (rounded, juce::AffineTransform::scale (scaleX, scaleY));
    clipPlot = frame.plot;
    clipCorner = frame.cornerRadius;
}

void SpectrumCanvas::copyUnder (const juce::Image& under, juce::Rectangle<int> window)
{
    const juce::Image::BitmapData source (under, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (image, juce::Image::BitmapData::readWrite);
    for (int y = window.getY(); y < window.getBottom(); ++y)
        std::memcpy (target.getPixelPointer (window.getX(), y), source.getPixelPointer (window.getX(), y), (size_t) window.getWidth() * 4);
}

void SpectrumCanvas::findOverRuns (const juce::Image& over, int layerBuild)
{
    if (overRunsBuild == layerBuild && overRowStart.size() == (size_t) over.getHeight() + 1)
        return;

    // The frame layer is transparent over most of the plot: only its runs need blending.
    overRuns.clear();
    overRowStart.assign (1, 0);
    const juce::Image::BitmapData source (over, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < over.getHeight(); ++y)
    {
        const auto* row = reinterpret_cast<const uint32*> (source.getLinePointer (y));
        for (int x = 0; x < over.getWidth();)
        {
            if (row[x] == 0)
            {
                ++x;
                continue;
            }
            const auto start = x;
            while (x < over.getWidth() && row[x] != 0)
                ++x;
            overRuns.emplace_back (start, x);
        }
        overRowStart.push_back (overRuns.size());
    }
    overRunsBuild = layerBuild;
}

void SpectrumCanvas::blendOver (const juce::Image& over, juce::Rectangle<int> window)
{
    const juce::Image::BitmapData source (over, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (image, juce::Image::BitmapData::readWrite);
    for (int y = window.getY(); y < window.getBottom(); ++y)
    {
        auto* targetRow = reinterpret_cast<uint32*> (target.getLinePointer (y));
        const auto* sourceRow = reinterpret_cast<const uint32*> (source.getLinePointer (y));
        for (auto run = overRowStart[(size_t) y]; run < overRowStart[(size_t) y + 1]; ++run)
        {
            const auto start = std::max (overRuns[run].first, window.getX());
            const auto end = std::min (overRuns[run].second, window.getRight());
            if (end > start)
                blendImageRow (targetRow + start, sourceRow + start, end - start);
        }
    }
}

void SpectrumCanvas::prepareCurve (PreparedCurve& curve, const Curve& source, const Frame& frame, float scaleX, float scaleY)
{
    const auto count = source.count;
    curve.points.clear();
    curve.segments.clear();
    if (count < 2 || source.columns == nullptr)
        return;

    const auto& plot = frame.plot;
    curve.points.resize ((size_t) count);
    for (int j = 0; j < count; ++j)
    {
        const auto x = plot.getX() + (float) j / (float) (count - 1) * plot.getWidth();
        const auto y = SpectrumLayout::curveY (source.columns[j], plot, frame.dbFloor);
        curve.points[(size_t) j] = { x * scaleX, y * scaleY };
    }

    curve.segments.resize ((size_t) count - 1);
    for (size_t i = 0; i + 1 < curve.points.size(); ++i)
        curve.segments[i] = makeCapsuleSegment (curve.points[i], curve.points[i + 1]);

    // Strokes as the paths drew them: shadow (moved down 0.9), glow, line; round joints.
    const auto strokeScale = 0.5f * (scaleX + scaleY);
    curve.strokes = { Stroke { 1.2f * strokeScale, 0.9f * scaleY, frame.shadowColour.getPixelARGB() },
                      Stroke { 0.5f * source.glowWidth * strokeScale, 0.0f, source.colour.withAlpha (source.glowAlpha).getPixelARGB() },
                      Stroke { 0.5f * source.lineWidth * strokeScale, 0.0f, source.colour.withAlpha (source.lineAlpha).getPixelARGB() } };

    // The gradient as the renderer looks it up per pixel row for a vertical linear gradient.
    const auto top = plot.getY() * scaleY, bottom = plot.getBottom() * scaleY;
    const auto midX = 0.5f * (plot.getX() + plot.getRight()) * scaleX;
    const auto e = frame.fillFactor;
    const auto colour = source.colour;
    juce::ColourGradient gradient (colour.withAlpha (WidgetPainting::alphaByte (0.34f * e)), midX, top,
                                   colour.withAlpha ((juce::uint8) 5), midX, bottom, false);
    gradient.addColour (0.38, colour.withAlpha (WidgetPainting::alphaByte (0.2f * e)));
    gradient.addColour (0.78, colour.withAlpha (WidgetPainting::alphaByte (0.07f * e)));
    const auto entries = gradient.createLookupTable ({}, gradientTable) - 1;
    const auto gradientScale = juce::roundToInt ((double) ((juce::int64) entries << 12) / (double) (bottom - top));
    const auto gradientStart = juce::roundToInt (top * (float) gradientScale);
    const auto rows = image.getHeight();
    curve.rowColours.resize ((size_t) rows);
    for (int r = 0; r < rows; ++r)
        curve.rowColours[(size_t) r] = gradientTable[juce::jlimit (0, entries, (r * gradientScale - gradientStart) >> 12)];
}

MENDORA_PIXEL_LOOP_CLONES
void SpectrumCanvas::fillUnderCurve (juce::Image::BitmapData& pixels, const PreparedCurve& curve, const Frame& frame, float scaleX,
                                     float scaleY, juce::Rectangle<int> window)
{
    const auto& plot = frame.plot;
    const auto& points = curve.points;
    const auto& rowColours = curve.rowColours;
    const auto bottom = plot.getBottom() * scaleY;
    const auto left = plot.getX() * scaleX, right = plot.getRight() * scaleX;

    const auto rows = pixels.height;
    const auto firstColumn = juce::jlimit (window.getX(), window.getRight(), (int) std::floor (left));
    const auto endColumn = juce::jlimit (window.getX(), window.getRight(), (int) std::ceil (right));
    const auto width = endColumn - firstColumn;
    if (width <= 0)
        return;

    // The edge per pixel column: its highest and lowest point, and the first row wholly under it.
    edgeTop.resize ((size_t) width);
    edgeBottom.resize ((size_t) width);
    fullFrom.resize ((size_t) width);
    const auto fullEnd = juce::jlimit (0, rows, (int) std::floor (bottom));
    int firstFullRow = fullEnd;
    const auto firstSegment = segmentBefore (points, (float) firstColumn);
    auto segment = firstSegment;

    for (int c = 0; c < width; ++c)
    {
        const auto x0 = std::max (left, (float) (firstColumn + c)), x1 = std::min (right, (float) (firstColumn + c + 1));
        while (segment + 2 < points.size() && points[segment + 1].x <= x0)
            ++segment;

        auto lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (auto s = segment; s + 1 < points.size() && points[s].x < x1; ++s)
        {
            const auto& a = points[s];
            const auto& b = points[s + 1];
            const auto span = b.x - a.x;
            for (const auto x : { std::max (x0, a.x), std::min (x1, b.x) })
            {
                const auto y = span > 0.0f ? a.y + (b.y - a.y) * (x - a.x) / span : a.y;
                lo = std::min (lo, y);
                hi = std::max (hi, y);
            }
        }
        edgeTop[(size_t) c] = lo;
        edgeBottom[(size_t) c] = hi;
        fullFrom[(size_t) c] = std::min (fullEnd, (int) std::ceil (hi));
        firstFullRow = std::min (firstFullRow, fullFrom[(size_t) c]);
    }

    // Whole rows under the edge, a row at a time.
    const juce::Image::BitmapData clip (clipMask, juce::Image::BitmapData::readOnly);
    for (int r = std::max (window.getY(), firstFullRow); r < std::min (fullEnd, window.getBottom()); ++r)
        blendColourRowUnderEdge (reinterpret_cast<uint32*> (pixels.getLinePointer (r)) + firstColumn, rowColours[(size_t) r].getNativeARGB(),
                                 fullFrom.data(), clip.getLinePointer (r) + firstColumn, r, width);

    // The rows the edge crosses, pixel by pixel, from the exact area under each of its pieces.
    segment = firstSegment;
    for (int c = 0; c < width; ++c)
    {
        const auto column = firstColumn + c;
        const auto x0 = std::max (left, (float) column), x1 = std::min (right, (float) (column + 1));
        while (segment + 2 < points.size() && points[segment + 1].x <= x0)
            ++segment;

        const auto fromRow = std::max (window.getY(), (int) std::floor (edgeTop[(size_t) c]));
        const auto toRow = std::min (window.getBottom(), fullFrom[(size_t) c]);
        for (int r = fromRow; r < toRow; ++r)
        {
            float share = 0.0f;
            for (auto s = segment; s + 1 < points.size() && points[s].x < x1; ++s)
            {
                const auto& a = points[s];
                const auto& b = points[s + 1];
                const auto pieceLeft = std::max (x0, a.x), pieceRight = std::min (x1, b.x);
                if (pieceRight <= pieceLeft)
                    continue;
                const auto span = b.x - a.x;
                const auto ya = a.y + (b.y - a.y) * (pieceLeft - a.x) / span;
                const auto yb = a.y + (b.y - a.y) * (pieceRight - a.x) / span;
                share += (pieceRight - pieceLeft) * shareBelowEdge (ya, yb, (float) r);
            }
            share = std::min (share, std::max (0.0f, bottom - (float) r));
            const auto level = clippedLevel (share * 255.0f, clip.getLinePointer (r)[column]);
            if (level > 0)
            {
                auto* pixel = reinterpret_cast<uint32*> (pixels.getLinePointer (r)) + column;
                *pixel = canvasBlend (*pixel, rowColours[(size_t) r].getNativeARGB(), level);
            }
        }

        // A plot bottom between two pixel rows leaves the last row partly covered.
        if (fullEnd < rows && fullEnd >= window.getY() && fullEnd < window.getBottom() && bottom > (float) fullEnd
            && fullFrom[(size_t) c] >= fullEnd)
        {
            const auto level = clippedLevel ((bottom - (float) fullEnd) * 255.0f, clip.getLinePointer (fullEnd)[column]);
            auto* pixel = reinterpret_cast<uint32*> (pixels.getLinePointer (fullEnd)) + column;
            *pixel = canvasBlend (*pixel, rowColours[(size_t) fullEnd].getNativeARGB(), level);
        }
    }
}

void SpectrumCanvas::strokeCurve (juce::Image::BitmapData& pixels, const PreparedCurve& curve, juce::Rectangle<int> window)
{
    // A round-jointed stroke of a polyline is the union of its segments' capsules. At a few
    // points across each pixel column, the capsules near it cover one span of heights; a
    // pixel's coverage is its row's mean overlap with those spans. The three strokes share the
    // segments, so their spans are found together.
    const auto& points = curve.points;
    const auto& segments = curve.segments;
    const auto& strokes = curve.strokes;
    const juce::Image::BitmapData clip (clipMask, juce::Image::BitmapData::readOnly);

    float reach = 0.0f;
    std::array<float, 3> halfWidths {};
    for (size_t t = 0; t < strokes.size(); ++t)
    {
        halfWidths[t] = strokes[t].halfWidth;
        reach = std::max (reach, strokes[t].halfWidth);
    }

    const auto firstColumn = std::max (window.getX(), (int) std::floor (points.front().x - reach));
    const auto endColumn = std::min (window.getRight(), (int) std::ceil (points.back().x + reach));
    size_t first = segmentBefore (points, (float) firstColumn - reach);
    StrokeSpans spans;

    for (int column = firstColumn; column < endColumn; ++column)
    {
        const auto left = (float) column - reach, right = (float) column + 1.0f + reach;
        while (first + 1 < segments.size() && segments[first].bx < left)
            ++first;

        spans.clear();
        auto last = first;
        for (auto s = first; s < segments.size() && segments[s].ax <= right; ++s)
        {
            addCapsuleSpans (segments[s], (float) column, halfWidths.data(), spans.lo.data(), spans.hi.data());
            last = s;
        }
        addEndDiscSpans (segments[last].bx, segments[last].by, (float) column, halfWidths.data(), spans.lo.data(), spans.hi.data());

        blendStrokeColumn (pixels, clip, column, window.getY(), window.getBottom(), spans, strokes);
    }
}

MENDORA_PIXEL_LOOP_CLONES
void SpectrumCanvas::blendStrokeColumn (juce::Image::BitmapData& pixels, const juce::Image::BitmapData& clip, int column,
                                        int fromRowLimit, int toRowLimit, const StrokeSpans& spans, const std::array<Stroke, 3>& strokes)
{
    constexpr auto samples = StrokeSpans::samples;
    auto columnLo = std::numeric_limits<float>::max(), columnHi = std::numeric_limits<float>::lowest();
    for (size_t t = 0; t < strokes.size(); ++t)
        for (int k = 0; k < samples; ++k)
        {
            const auto i = t * samples + (size_t) k;
            if (spans.lo[i] <= spans.hi[i])
            {
                columnLo = std::min (columnLo, spans.lo[i] + strokes[t].yOffset);
                columnHi = std::max (columnHi, spans.hi[i] + strokes[t].yOffset);
            }
        }
    if (columnLo > columnHi)
        return;

    const auto fromRow = std::max (fromRowLimit, (int) std::floor (columnLo)), toRow = std::min (toRowLimit, (int) std::ceil (columnHi));
    if (toRow <= fromRow)
        return;

    // Each sample's span adds its overlap to the rows it meets: whole rows through a running
    // sum of steps, its two end rows directly; one table pair per stroke.
    const auto span = (size_t) (toRow - fromRow) + 1;
    rowShares.assign (3 * span, 0.0f);
    rowSteps.assign (3 * span, 0.0f);
    for (size_t t = 0; t < strokes.size(); ++t)
    {
        auto* shares = rowShares.data() + t * span;
        auto* steps = rowSteps.data() + t * span;
        for (int k = 0; k < samples; ++k)
        {
            const auto i = t * samples + (size_t) k;
            if (spans.lo[i] > spans.hi[i])
                continue;
            const auto kLo = spans.lo[i] + strokes[t].yOffset, kHi = spans.hi[i] + strokes[t].yOffset;
            if (kHi <= (float) fromRow || kLo >= (float) toRow)
                continue; // outside the rows being composed
            const auto firstRow = std::max (fromRow, (int) std::floor (kLo)), lastRow = std::min (toRow - 1, (int) std::floor (kHi));
            shares[firstRow - fromRow] += rowOverlap (kLo, kHi, (float) firstRow);
            if (lastRow > firstRow)
            {
                shares[lastRow - fromRow] += rowOverlap (kLo, kHi, (float) lastRow);
                steps[firstRow + 1 - fromRow] += 1.0f; // rows firstRow + 1 .. lastRow - 1 are whole
                steps[lastRow - fromRow] -= 1.0f;
            }
        }
    }

    // Shadow, glow and line over each pixel in turn, as the three strokes lay over each other.
    const std::array<uint32, 3> sources { strokes[0].colour.getNativeARGB(), strokes[1].colour.getNativeARGB(),
                                          strokes[2].colour.getNativeARGB() };
    std::array<float, 3> whole {};
    constexpr auto toLevel = 255.0f / (float) samples;
    for (int r = fromRow; r < toRow; ++r)
    {
        const auto row = (size_t) (r - fromRow);
        const auto clipLevel = clip.getLinePointer (r)[column];
        auto* pixel = reinterpret_cast<uint32*> (pixels.getLinePointer (r)) + column;
        auto value = *pixel;
        for (size_t t = 0; t < 3; ++t)
        {
            whole[t] += rowSteps[t * span + row];
            const auto level = clippedLevel ((rowShares[t * span + row] + whole[t]) * toLevel, clipLevel);
            if (level != 0)
                value = canvasBlend (value, sources[t], level);
        }
        *pixel = value;
    }
}
