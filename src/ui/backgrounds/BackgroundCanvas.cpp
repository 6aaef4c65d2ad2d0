#include "ui/backgrounds/BackgroundCanvas.h"

#include "ui/foundation/WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
using namespace BackgroundSpans;
using BitmapData = juce::Image::BitmapData;

/** The most glows one pass takes. */
constexpr int maxGlows = 12;

Pixel* rowOf (const BitmapData& data, int y) noexcept { return reinterpret_cast<Pixel*> (data.getLinePointer (y)); }

/** Edge-table callbacks for a solid colour, with the renderer's coverage arithmetic: a partial
    run scales the colour by level + 1, a single partial pixel by level. */
struct SolidFiller
{
    const BitmapData& data;
    Pixel colour;
    Pixel* line = nullptr;

    void blend (int x, int width, int coverage) noexcept
    {
        if (width < shortRun)
            for (int i = 0; i < width; ++i)
                blendPixel (line[x + i], colour, coverage);
        else
            blendSolidRow (line + x, width, colour, coverage);
    }

    void setEdgeTableYPos (int y) noexcept { line = rowOf (data, y); }
    void handleEdgeTablePixel (int x, int level) noexcept { blendPixel (line[x], colour, level); }
    void handleEdgeTablePixelFull (int x) noexcept { blendPixel (line[x], colour, fullCoverage); }
    void handleEdgeTableLine (int x, int width, int level) noexcept { blend (x, width, level + 1); }
    void handleEdgeTableLineFull (int x, int width) noexcept { blend (x, width, fullCoverage); }
};

/** Edge-table callbacks for a radial ramp; partial coverage scales the gradient's colour by the
    level, as the renderer's gradient filler does. */
struct RadialFiller
{
    const BitmapData& data;
    const RadialRamp& ramp;
    Pixel* line = nullptr;
    int y = 0;

    void setEdgeTableYPos (int newY) noexcept
    {
        y = newY;
        line = rowOf (data, y);
    }
    void handleEdgeTablePixel (int x, int level) noexcept { blendRadialRow (line + x, x, 1, y, ramp, level); }
    void handleEdgeTablePixelFull (int x) noexcept { blendRadialRow (line + x, x, 1, y, ramp, fullCoverage); }
    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        blendRadialRow (line + x, x, width, y, ramp, level < 0xff ? level : fullCoverage);
    }
    void handleEdgeTableLineFull (int x, int width) noexcept { blendRadialRow (line + x, x, width, y, ramp, fullCoverage); }
};

/** A linear gradient's lookup table as the renderer builds it, kept as stretches between stops
    so that rows can compute their colours instead of looking each one up. */
struct LinearStretches
{
    LinearStretches (const juce::ColourGradient& gradient, int entries)
    {
        // As juce::ColourGradient::createLookupTable: each stop pair takes its share of the
        // entries; what is left holds the last colour.
        int index = 0;
        auto from = pixelOf (gradient.getColour (0));
        for (int j = 1; j < gradient.getNumColours() && count < maxStretches - 1; ++j)
        {
            const auto numToDo = juce::roundToInt (gradient.getColourPosition (j) * (entries - 1)) - index;
            const auto to = pixelOf (gradient.getColour (j));
            if (numToDo > 0)
                stretches[(size_t) count++] = { index, index + numToDo - 1, from, to, 256.0f / (float) numToDo };
            index += juce::jmax (0, numToDo);
            from = to;
        }
        if (index < entries)
            stretches[(size_t) count++] = { index, entries - 1, from, from, 0.0f };
    }

    struct Stretch
    {
        int firstEntry, lastEntry;
        Pixel from, to;
        float amountPerEntry;
    };

    static constexpr int maxStretches = 8;
    std::array<Stretch, maxStretches> stretches {};
    int count = 0;
};

/** Edge-table callbacks for a linear gradient: a whole row of one colour when the gradient runs
    vertically; otherwise each run is cut where the lookup passes from one stop pair to the next,
    and the pieces are computed as tweens. Partial coverage scales by the level, as the renderer's
    gradient filler does. */
struct LinearFiller
{
    const BitmapData& data;
    juce::RenderingHelpers::GradientPixelIterators::Linear& gradient;
    const LinearStretches& table;
    int lastEntry;
    Pixel* line = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = rowOf (data, y);
        gradient.setY (y);
    }

    int entryAt (int x) const noexcept { return juce::jlimit (0, lastEntry, (x * gradient.scale - gradient.start) >> 12); }

    /** The first pixel after x (up to end) whose entry leaves lo … hi. */
    int pieceEnd (int x, int end, int lo, int hi) const noexcept
    {
        const auto scale = (juce::int64) gradient.scale, start = (juce::int64) gradient.start;
        juce::int64 next = end;
        if (scale > 0 && hi < lastEntry)
            next = floorDivide ((juce::int64) (hi + 1) * 4096 + start + scale - 1, scale);
        else if (scale < 0 && lo > 0)
            next = floorDivide ((juce::int64) lo * 4096 + start, scale) + 1;
        return (int) juce::jlimit ((juce::int64) x + 1, (juce::int64) end, next);
    }

    static juce::int64 floorDivide (juce::int64 a, juce::int64 b) noexcept
    {
        auto q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0)))
            --q;
        return q;
    }

    void blend (int x, int width, int coverage) noexcept
    {
        if (gradient.vertical)
        {
            blendSolidRow (line + x, width, gradient.linePix.getNativeARGB(), coverage);
            return;
        }

        for (const auto end = x + width; x < end;)
        {
            const auto entry = entryAt (x);
            const auto* stretch = &table.stretches[0];
            for (int k = 0; k < table.count; ++k)
                if (entry >= table.stretches[(size_t) k].firstEntry)
                    stretch = &table.stretches[(size_t) k];

            const auto stop = pieceEnd (x, end, stretch->firstEntry, stretch->lastEntry);
            const LinearTween tween { gradient.scale, gradient.start, stretch->firstEntry, stretch->lastEntry,
                                      stretch->from, stretch->to, stretch->amountPerEntry };
            blendTweenRow (line + x, x, stop - x, tween, coverage);
            x = stop;
        }
    }

    void handleEdgeTablePixel (int x, int level) noexcept { blend (x, 1, level); }
    void handleEdgeTablePixelFull (int x) noexcept { blend (x, 1, fullCoverage); }
    void handleEdgeTableLine (int x, int width, int level) noexcept { blend (x, width, level < 0xff ? level : fullCoverage); }
    void handleEdgeTableLineFull (int x, int width) noexcept { blend (x, width, fullCoverage); }
};

bool isTransparentEndedRadial (const juce::ColourGradient& gradient)
{
    return gradient.isRadial && gradient.getNumColours() == 2 && gradient.getColourPosition (0) == 0.0
           && gradient.getColour (1) == gradient.getColour (0).withAlpha ((juce::uint8) 0);
}

/** Passes on an edge table's callbacks for the rows within a range only, so that a band of rows
    of a shape is filled without cutting a copy of its table. */
template <class Filler>
struct RowsWithin
{
    Filler& filler;
    juce::Range<int> rows;
    bool inside = false;

    void setEdgeTableYPos (int y) noexcept
    {
        inside = rows.contains (y);
        if (inside)
            filler.setEdgeTableYPos (y);
    }
    void handleEdgeTablePixel (int x, int level) noexcept
    {
        if (inside)
            filler.handleEdgeTablePixel (x, level);
    }
    void handleEdgeTablePixelFull (int x) noexcept
    {
        if (inside)
            filler.handleEdgeTablePixelFull (x);
    }
    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        if (inside)
            filler.handleEdgeTableLine (x, width, level);
    }
    void handleEdgeTableLineFull (int x, int width) noexcept
    {
        if (inside)
            filler.handleEdgeTableLineFull (x, width);
    }
};

/** Iterates the shape's rows within the range (all of them when it holds them all). */
template <class Filler>
void iterateRows (const juce::EdgeTable& shape, Filler& filler, juce::Range<int> rows)
{
    const auto reach = shape.getMaximumBounds();
    if (rows.contains ({ reach.getY(), reach.getBottom() }))
        return shape.iterate (filler);

    RowsWithin<Filler> within { filler, rows };
    shape.iterate (within);
}

/** Any other gradient with the renderer's lookup table (points moved to pixel centres, as the
    renderer does); linear ones with the row loops, radial ones with the renderer's own filler. */
void fillWithRendererGradient (const BitmapData& data, const juce::ColourGradient& gradient, const juce::EdgeTable& shape, juce::Range<int> rows)
{
    auto shifted = gradient;
    shifted.point1 -= { 0.5f, 0.5f };
    shifted.point2 -= { 0.5f, 0.5f };

    // Only a vertical gradient (one colour per row) or a radial one reads the table itself.
    juce::HeapBlock<juce::PixelARGB> lookup;
    const auto needsTable = shifted.isRadial || std::abs (shifted.point1.x - shifted.point2.x) < 0.001f;
    const auto entries = needsTable ? shifted.createLookupTable ({}, lookup)
                                    : juce::jlimit (1, juce::jmax (1, (shifted.getNumColours() - 1) << 8),
                                                    3 * (int) shifted.point1.getDistanceFrom (shifted.point2));

    namespace Helpers = juce::RenderingHelpers;
    if (shifted.isRadial)
    {
        Helpers::EdgeTableFillers::Gradient<juce::PixelARGB, Helpers::GradientPixelIterators::Radial> filler (data, shifted, {}, lookup, entries);
        iterateRows (shape, filler, rows);
    }
    else
    {
        Helpers::GradientPixelIterators::Linear iterator (shifted, {}, lookup, entries - 1);
        const LinearStretches stretches (shifted, entries);
        LinearFiller filler { data, iterator, stretches, entries - 1 };
        iterateRows (shape, filler, rows);
    }
}

BackgroundCanvas::FillObserver& fillObserver()
{
    static BackgroundCanvas::FillObserver observer;
    return observer;
}
} // namespace

const juce::Image& BackgroundCanvas::getFrame()
{
    if (pendingBase != nullptr || ! queued.empty())
        (void) frameData (BitmapData::readOnly);
    return frame;
}

void BackgroundCanvas::setFillObserverForTesting (FillObserver observer) { fillObserver() = std::move (observer); }

void BackgroundCanvas::observe (const juce::FillType& fill, juce::Rectangle<float> pixelArea, bool rectangle) const
{
    if (auto& observer = fillObserver())
        observer (fill, pixelArea / scale, rectangle, frame);
}

bool BackgroundCanvas::begin (juce::Graphics& g, int width, int height, juce::uint64 signature)
{
    if (width < 1 || height < 1)
        return false;

    const auto newScale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (newScale != scale)
    {
        stamps.clear();
        underlay = underlaidFill.image = {};
        hasPresented = false;
    }
    scale = newScale;
    const auto pixelWidth = juce::roundToInt ((float) width * scale), pixelHeight = juce::roundToInt ((float) height * scale);

    if (frame.getWidth() != pixelWidth || frame.getHeight() != pixelHeight)
    {
        frame = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, false, juce::SoftwareImageType());
        presented = underlay = underlaidFill.image = {};
        for (auto& cached : cachedGradients)
            cached = {};
        stamps.clear();
        hasPresented = false;
    }

    // Other parts of the window repaint far more often than the frame changes (meters): the
    // frame presented last is drawn again until its signature moves on.
    if (hasPresented && signature == presentedSignature)
    {
        drawPresented (g);
        return false;
    }

    hasPresented = false;
    composing = signature;
    pendingSlot = -1;
    queued.clear();
    pendingBase = nullptr;
    underlayPending = hasUnderlay();
    return true;
}

void BackgroundCanvas::drawPicture (juce::Graphics& g, const juce::Image& picture, bool opaque) const
{
    if (scale != 1.0f)
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale));
    else if (! WindowRenderer::drawImageByRows (g, picture, {}, opaque))
        g.drawImageAt (picture, 0, 0);
}

void BackgroundCanvas::release()
{
    frame = presented = underlay = underlaidFill.image = keptLayer = {};
    for (auto& cached : cachedGradients)
        cached = {};
    stamps.clear();
    queued.clear();
    pendingBase = nullptr;
    hasPresented = false;
}

void BackgroundCanvas::setUnderlay (UnderlayPainter painter)
{
    underlayPainter = std::move (painter);
    invalidateUnderlay();
}

void BackgroundCanvas::invalidateUnderlay()
{
    underlay = underlaidFill.image = {};
    for (auto& cached : cachedGradients)
        cached = {};
    hasPresented = false;
}

const juce::Image& BackgroundCanvas::underlayPicture()
{
    if (! underlay.isValid() || underlay.getBounds() != bounds())
    {
        underlay = juce::Image (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics ug (underlay);
        ug.addTransform (juce::AffineTransform::scale (scale));
        if (underlayPainter != nullptr)
            underlayPainter (ug);
    }
    return underlay;
}

void BackgroundCanvas::copyUnderlay (const BitmapData& data)
{
    const BitmapData picture (underlayPicture(), BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        std::memcpy (rowOf (data, y), picture.getLinePointer (y), (size_t) data.width * sizeof (Pixel));
}

juce::ColourGradient BackgroundCanvas::toPixels (const juce::ColourGradient& gradient) const
{
    auto scaled = gradient;
    scaled.point1 *= scale;
    scaled.point2 *= scale;
    return scaled;
}

juce::Rectangle<int> BackgroundCanvas::shapeAreaOf (const juce::Path& path) const
{
    // A pixel of margin keeps the table from clamping points that lie on the path's own edge.
    const auto area = path.getBoundsTransformed (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer().expanded (1);
    return bounds().getIntersection (area);
}

juce::EdgeTable BackgroundCanvas::shapeOf (const juce::Path& path) const
{
    return juce::EdgeTable (shapeAreaOf (path), path, juce::AffineTransform::scale (scale));
}

juce::EdgeTable BackgroundCanvas::ellipseOf (juce::Rectangle<float> area) const
{
    juce::Path ellipse;
    ellipse.addEllipse (area);
    return shapeOf (ellipse);
}

juce::EdgeTable BackgroundCanvas::strokeOf (const juce::Path& path, const juce::PathStrokeType& stroke) const
{
    juce::Path outline;
    stroke.createStrokedPath (outline, path, {}, scale);
    return shapeOf (outline);
}

juce::EdgeTable BackgroundCanvas::ellipseOutlineOf (juce::Rectangle<float> area, float thickness) const
{
    juce::Path ellipse;
    if (area.getWidth() == area.getHeight())
    {
        ellipse.addEllipse (area.expanded (thickness * 0.5f));
        ellipse.addEllipse (area.reduced (thickness * 0.5f));
        ellipse.setUsingNonZeroWinding (false);
        return shapeOf (ellipse);
    }

    ellipse.addEllipse (area);
    return strokeOf (ellipse, juce::PathStrokeType (thickness));
}

juce::EdgeTable BackgroundCanvas::lineOf (juce::Line<float> line, float thickness) const
{
    juce::Path segment;
    segment.addLineSegment (line, thickness);
    return shapeOf (segment);
}

juce::Path BackgroundCanvas::toPixels (const juce::Path& path) const
{
    auto scaled = path;
    scaled.applyTransform (juce::AffineTransform::scale (scale));
    return scaled;
}

void BackgroundCanvas::blendStamp (juce::Colour colour, const BackgroundStamp& stamp, juce::Point<int> offset)
{
    observe (colour, (stamp.getBounds() + offset).toFloat(), false);
    const auto placed = stamp.getBounds() + offset;
    const auto area = placed.getIntersection (bounds());
    if (area.isEmpty())
        return;

    const auto data = frameData (BitmapData::readWrite);
    const auto pixel = pixelOf (colour);
    // Only the stretches of each row that hold coverage, clipped to the frame.
    const auto clip = juce::Range<int> (area.getX(), area.getRight()) - placed.getX();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* frameRow = rowOf (data, y);
        const auto* mask = stamp.getRow (y - offset.y);
        auto blendPiece = [&] (juce::Range<int> piece)
        {
            auto* line = frameRow + (placed.getX() + piece.getStart());
            const auto* coverage = mask + piece.getStart();
            if (piece.getLength() >= shortRun)
            {
                blendSolidMaskRow (line, coverage, piece.getLength(), pixel);
                return;
            }

            for (int i = 0; i < piece.getLength(); ++i)
                if (coverage[i] != 0)
                    blendPixel (line[i], pixel, coverage[i] + 1);
        };

        // A stretch at full coverage needs no coverage of its own: the colour goes on as a fill.
        const auto full = stamp.getFullStretch (y - offset.y).getIntersectionWith (clip);
        for (auto* run = stamp.rowRunsBegin (y - offset.y); run != stamp.rowRunsEnd (y - offset.y); ++run)
        {
            const auto piece = run->getIntersectionWith (clip);
            if (piece.isEmpty())
                continue;
            if (full.isEmpty() || ! piece.contains (full))
            {
                blendPiece (piece);
                continue;
            }

            blendPiece ({ piece.getStart(), full.getStart() });
            blendSolidRow (frameRow + (placed.getX() + full.getStart()), full.getLength(), pixel, fullCoverage);
            blendPiece ({ full.getEnd(), piece.getEnd() });
        }
    }
}

void BackgroundCanvas::blendDot (juce::Colour colour, juce::Point<float> centre, float diameter)
{
    const auto pixelCentre = centre * scale;
    const auto wholeCentre = pixelCentre.roundToInt();
    if (pixelCentre != wholeCentre.toFloat() || ! (diameter > 0.0f) || diameter * scale > 64.0f)
    {
        blendShape (colour, ellipseOf ({ centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter }));
        return;
    }

    // Stamps are drawn around the pixel corner (32, 32) and moved onto the centre; keys below
    // zero keep them apart from the styles' own.
    constexpr int stampCentre = 32;
    const auto sizeKey = juce::roundToInt (diameter * scale * 64.0f);
    const auto& stamp = stampFor (-1 - sizeKey, [sizeKey]
    {
        const auto size = (float) sizeKey / 64.0f;
        juce::Path dot;
        dot.addEllipse ((float) stampCentre - size * 0.5f, (float) stampCentre - size * 0.5f, size, size);
        return dot;
    });
    blendStamp (colour, stamp, wholeCentre - juce::Point<int> (stampCentre, stampCentre));
}

const BackgroundStamp& BackgroundCanvas::stampFor (int key, const std::function<juce::Path()>& pixelPath)
{
    auto found = stamps.find (key);
    if (found == stamps.end())
        found = stamps.emplace (key, BackgroundStamp (pixelPath())).first;
    return found->second;
}

void BackgroundCanvas::blendStamp (const juce::ColourGradient& gradient, const BackgroundStamp& stamp)
{
    observe (gradient, stamp.getBounds().toFloat(), false);
    const auto ramp = RadialRamp::fromGradient (toPixels (gradient));
    const auto area = stamp.getBounds().getIntersection (bounds()).getIntersection (ramp.reach);
    if (area.isEmpty())
        return;

    const auto data = frameData (BitmapData::readWrite);
    const auto left = stamp.getBounds().getX();
    const auto clip = juce::Range<int> (area.getX(), area.getRight()) - left;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (auto* run = stamp.rowRunsBegin (y); run != stamp.rowRunsEnd (y); ++run)
        {
            const auto piece = run->getIntersectionWith (clip);
            if (! piece.isEmpty())
                blendRadialMaskRow (rowOf (data, y) + left + piece.getStart(), stamp.getRow (y) + piece.getStart(), left + piece.getStart(),
                                    piece.getLength(), y, ramp);
        }
    }
}

void BackgroundCanvas::fillAll (juce::Colour colour)
{
    observe (colour, bounds().toFloat(), true);
    const auto overUnderlay = underlayPending && ! colour.isOpaque();
    underlayPending = false;
    const auto data = frameData (BitmapData::writeOnly);
    if (overUnderlay)
        copyUnderlay (data);
    for (int y = 0; y < data.height; ++y)
    {
        if (overUnderlay)
            blendSolidRow (rowOf (data, y), data.width, pixelOf (colour), fullCoverage);
        else
            fillRow (rowOf (data, y), data.width, pixelOf (colour));
    }
}

void BackgroundCanvas::fillAll (const juce::ColourGradient& gradient)
{
    const auto scaled = toPixels (gradient);
    observe (gradient, bounds().toFloat(), true);
    const auto overUnderlay = underlayPending;
    underlayPending = false;
    if (overUnderlay)
    {
        // The underlay and a fill of the whole frame both stay from frame to frame: they are
        // kept as one picture and copied.
        if (! underlaidFill.image.isValid() || underlaidFill.image.getBounds() != bounds() || ! (underlaidFill.gradient == gradient))
        {
            underlaidFill.gradient = gradient;
            underlaidFill.image = underlayPicture().createCopy();
            juce::Graphics fg (underlaidFill.image);
            fg.addTransform (juce::AffineTransform::scale (scale));
            fg.setGradientFill (gradient);
            fg.fillRect (juce::Rectangle<float> ((float) frame.getWidth() / scale, (float) frame.getHeight() / scale));
        }
        // Copied in at the next pass over the frame (band by band with queued shapes); what
        // was laid on before is covered.
        queued.clear();
        pendingSlot = -1;
        pendingBase = &underlaidFill.image;
        return;
    }

    if (scaled.isRadial || std::abs (scaled.point1.x - scaled.point2.x) >= 0.001f)
    {
        const auto data = frameData (BitmapData::writeOnly);
        for (int y = 0; y < data.height; ++y)
            fillRow (rowOf (data, y), data.width, 0);
        fillShape (gradient, juce::EdgeTable (bounds()));
        return;
    }

    // A vertical gradient gives each row one colour, which over nothing is the colour itself.
    auto shifted = scaled;
    shifted.point1 -= { 0.5f, 0.5f };
    shifted.point2 -= { 0.5f, 0.5f };
    juce::HeapBlock<juce::PixelARGB> lookup;
    const auto entries = shifted.createLookupTable ({}, lookup);
    juce::RenderingHelpers::GradientPixelIterators::Linear rows (shifted, {}, lookup, entries - 1);

    const auto data = frameData (BitmapData::writeOnly);
    for (int y = 0; y < data.height; ++y)
    {
        rows.setY (y);
        fillRow (rowOf (data, y), data.width, rows.linePix.getNativeARGB());
    }
}

void BackgroundCanvas::blendRect (juce::Colour colour, juce::Rectangle<float> area)
{
    const auto clipped = (area * scale).getIntersection (bounds().toFloat());
    if (clipped.isEmpty())
        return;
    observe (colour, clipped, true);
    fillShape (colour, juce::EdgeTable (clipped));
}

void BackgroundCanvas::blendShape (juce::Colour colour, const juce::EdgeTable& shape)
{
    observe (colour, shape.getMaximumBounds().toFloat(), false);
    fillShape (colour, shape);
}

void BackgroundCanvas::fillShape (juce::Colour colour, const juce::EdgeTable& shape)
{
    const auto data = frameData (BitmapData::readWrite);
    SolidFiller filler { data, pixelOf (colour) };
    shape.iterate (filler);
}

int BackgroundCanvas::collectGlows (const juce::ColourGradient* gradients, int numGradients, RadialRamp* ramps,
                                    juce::Rectangle<int>& rows) const
{
    int count = 0;
    for (int g = 0; g < juce::jmin (numGradients, maxGlows); ++g)
    {
        const auto& gradient = gradients[g];
        const auto ramp = RadialRamp::fromGradient (toPixels (gradient));
        const auto area = ramp.reach.getIntersection (bounds());
        if (area.isEmpty())
            continue;
        observe (gradient, area.toFloat(), true);
        ramps[count++] = ramp;
        rows = rows.isEmpty() ? area : rows.getUnion (area);
    }
    return count;
}

namespace
{
/** Blends a glow over the pixels of row y that lie on the chord of its circle (only those can
    change), within 0 … width. */
void blendGlowChord (Pixel* line, int width, int y, const RadialRamp& ramp, int reachLeft, int reachRight)
{
    const auto dy = (float) y - ramp.centreY;
    const auto chordSquared = ramp.radiusSquared - dy * dy;
    if (chordSquared <= 0.0f)
        return;

    const auto halfChord = std::sqrt (chordSquared);
    const auto left = juce::jmax (0, reachLeft, (int) std::floor (ramp.centreX - halfChord));
    const auto right = juce::jmin (width, reachRight, (int) std::ceil (ramp.centreX + halfChord) + 1);
    if (left < right)
        blendRadialRow (line + left, left, right - left, y, ramp, fullCoverage);
}
} // namespace

void BackgroundCanvas::blendGlows (const juce::ColourGradient* gradients, int numGradients)
{
    std::array<RadialRamp, maxGlows> ramps;
    juce::Rectangle<int> rows;
    const auto count = collectGlows (gradients, numGradients, ramps.data(), rows);
    if (count > 0)
        blendGlowRows (ramps.data(), count, rows);
}

void BackgroundCanvas::blendGlowRows (const RadialRamp* ramps, int count, juce::Rectangle<int> rows)
{
    // Row by row, so that each row stays in the cache while every glow passes over it.
    const auto data = frameData (BitmapData::readWrite);
    for (int y = rows.getY(); y < rows.getBottom(); ++y)
        for (int i = 0; i < count; ++i)
            blendGlowChord (rowOf (data, y), data.width, y, ramps[i], ramps[i].reach.getX(), ramps[i].reach.getRight());
}

namespace
{
/** A glow only a few pixels across changes too fast between two samples: such glows (on a tiny
    frame) are worked out at every pixel. */
bool allWideEnoughToSample (const RadialRamp* ramps, int count)
{
    constexpr float smallestSampledRadius = 32.0f;
    return std::none_of (ramps, ramps + count,
                         [] (const RadialRamp& ramp) { return ramp.radiusSquared < smallestSampledRadius * smallestSampledRadius; });
}
} // namespace

void BackgroundCanvas::sampleGlows (Pixel base, RadialRamp* ramps, int count)
{
    // Sample (i, j) is the frame's pixel (2i, 2j): the ramps in sample units, every length
    // halved (exact in floating point, so each sample takes the very entry its pixel would).
    for (int i = 0; i < count; ++i)
    {
        auto& ramp = ramps[i];
        ramp.centreX *= 0.5f;
        ramp.centreY *= 0.5f;
        ramp.radiusSquared *= 0.25f;
        ramp.entriesPerPixel *= 2.0f;
    }

    // One sample past the last pixel of each row and column, so that every pixel between two
    // samples has both; one row more serves as scratch for the rows between two sampled ones.
    const auto sampleWidth = frame.getWidth() / 2 + 1, sampleHeight = frame.getHeight() / 2 + 1;
    backdropSamples.resize ((size_t) (sampleWidth * (sampleHeight + 1)));
    for (int j = 0; j < sampleHeight; ++j)
    {
        auto* samples = backdropSamples.data() + j * sampleWidth;
        fillRow (samples, sampleWidth, base);
        for (int i = 0; i < count; ++i)
            blendGlowChord (samples, sampleWidth, j, ramps[i], 0, sampleWidth);
    }
}

void BackgroundCanvas::spreadSamples (int y, Pixel* out)
{
    const auto sampleWidth = frame.getWidth() / 2 + 1, sampleHeight = frame.getHeight() / 2 + 1;
    const auto* samples = backdropSamples.data() + (y / 2) * sampleWidth;
    if ((y & 1) != 0)
    {
        auto* between = backdropSamples.data() + sampleHeight * sampleWidth;
        averageRows (samples, samples + sampleWidth, between, sampleWidth);
        samples = between;
    }
    widenRow (samples, out, frame.getWidth());
}

void BackgroundCanvas::fillBackdrop (juce::Colour base, const juce::ColourGradient* gradients, int numGradients)
{
    observe (base, bounds().toFloat(), true);
    std::array<RadialRamp, maxGlows> ramps;
    juce::Rectangle<int> rows;
    const auto count = collectGlows (gradients, numGradients, ramps.data(), rows);

    if (! allWideEnoughToSample (ramps.data(), count))
    {
        const auto data = frameData (BitmapData::writeOnly);
        for (int y = 0; y < data.height; ++y)
        {
            fillRow (rowOf (data, y), data.width, pixelOf (base));
            for (int i = 0; i < count; ++i)
                blendGlowChord (rowOf (data, y), data.width, y, ramps[(size_t) i], ramps[(size_t) i].reach.getX(),
                                ramps[(size_t) i].reach.getRight());
        }
        return;
    }

    sampleGlows (pixelOf (base), ramps.data(), count);
    const auto data = frameData (BitmapData::writeOnly);
    for (int y = 0; y < data.height; ++y)
        spreadSamples (y, rowOf (data, y));
}

void BackgroundCanvas::blendSoftGlows (const juce::ColourGradient* gradients, int numGradients)
{
    std::array<RadialRamp, maxGlows> ramps;
    juce::Rectangle<int> rows;
    const auto count = collectGlows (gradients, numGradients, ramps.data(), rows);
    if (count == 0)
        return;
    if (! allWideEnoughToSample (ramps.data(), count))
    {
        blendGlowRows (ramps.data(), count, rows);
        return;
    }

    // The glows over nothing, as one layer laid over the frame: over is associative, so the
    // layer of all of them blended once gives what blending each in turn gives.
    sampleGlows (0, ramps.data(), count);
    glowRow.resize ((size_t) frame.getWidth());
    const auto data = frameData (BitmapData::readWrite);
    for (int y = rows.getY(); y < rows.getBottom(); ++y)
    {
        spreadSamples (y, glowRow.data());
        blendLayerRow (rowOf (data, y), glowRow.data(), data.width);
    }
}

void BackgroundCanvas::blendGradient (const juce::ColourGradient& gradient, const juce::EdgeTable& shape)
{
    observe (gradient, shape.getMaximumBounds().toFloat(), false);
    fillShape (gradient, shape);
}

void BackgroundCanvas::fillShape (const juce::ColourGradient& gradient, const juce::EdgeTable& shape)
{
    const auto data = frameData (BitmapData::readWrite);
    fillShapeInto (data, gradient, shape, { 0, data.height });
}

void BackgroundCanvas::fillShapeInto (const BitmapData& data, const juce::ColourGradient& gradient, const juce::EdgeTable& shape,
                                      juce::Range<int> rows) const
{
    const auto scaled = toPixels (gradient);

    if (isTransparentEndedRadial (scaled))
    {
        const auto ramp = RadialRamp::fromGradient (scaled);
        if (ramp.reach.isEmpty())
            return;
        RadialFiller filler { data, ramp };
        iterateRows (shape, filler, rows);
    }
    else
    {
        fillWithRendererGradient (data, scaled, shape, rows);
    }
}

void BackgroundCanvas::blendGradient (const juce::ColourGradient& gradient, juce::Rectangle<float> area)
{
    const auto clipped = (area * scale).getIntersection (bounds().toFloat());
    if (clipped.isEmpty())
        return;
    observe (gradient, clipped, true);
    fillShape (gradient, juce::EdgeTable (clipped));
}

void BackgroundCanvas::queueGradient (const juce::ColourGradient& gradient, const juce::Path& path)
{
    // A watcher sees every fill as it happens.
    if (fillObserver())
        return blendGradient (gradient, shapeOf (path));

    auto shape = std::make_unique<juce::EdgeTable> (shapeAreaOf (path), path, juce::AffineTransform::scale (scale));
    const auto area = shape->getMaximumBounds().toFloat();
    queue ({ gradient, std::move (shape), area });
}

void BackgroundCanvas::queueGradient (const juce::ColourGradient& gradient, juce::Rectangle<float> area)
{
    if (fillObserver())
        return blendGradient (gradient, area);

    const auto clipped = (area * scale).getIntersection (bounds().toFloat());
    if (! clipped.isEmpty())
        queue ({ gradient, nullptr, clipped });
}

void BackgroundCanvas::queue (QueuedShape shape)
{
    // A layer waiting to be laid over goes beneath what is queued after it.
    if (pendingSlot >= 0)
        (void) frameData (BitmapData::readOnly);
    queued.push_back (std::move (shape));
}

void BackgroundCanvas::blendQueued (const BitmapData& data, const std::function<void (juce::Range<int>)>& afterBand)
{
    // Bands of about 128 kB: each stays in the processor's cache while the first layer is
    // copied in and every queued shape passes over it. Each pixel lies in one band and takes
    // the shapes in their order, so it comes out as blending them one by one gives.
    const auto bandRows = juce::jmax (8, (128 * 1024) / juce::jmax (1, data.width * (int) sizeof (Pixel)));
    std::optional<BitmapData> base;
    if (pendingBase != nullptr)
        base.emplace (*pendingBase, BitmapData::readOnly);

    for (int top = 0; top < data.height; top += bandRows)
    {
        const juce::Range<int> rows (top, juce::jmin (top + bandRows, data.height));
        if (base)
            for (int y = rows.getStart(); y < rows.getEnd(); ++y)
                std::memcpy (rowOf (data, y), base->getLinePointer (y), (size_t) data.width * sizeof (Pixel));

        for (const auto& [gradient, shape, area] : queued)
        {
            if (! rows.intersects ({ (int) std::floor (area.getY()), (int) std::ceil (area.getBottom()) }))
                continue;

            // A rectangle's rows within the band are the rows of the rectangle cut to the band.
            if (shape == nullptr)
                fillShapeInto (data, gradient, juce::EdgeTable (area.getIntersection ({ 0.0f, (float) rows.getStart(), (float) data.width,
                                                                                          (float) rows.getLength() })),
                               rows);
            else
                fillShapeInto (data, gradient, *shape, rows);
        }

        if (afterBand)
            afterBand (rows);
    }

    queued.clear();
    pendingBase = nullptr;
}

void BackgroundCanvas::blendCachedGradient (int slot, const juce::ColourGradient& gradient, bool replace)
{
    auto& cached = cachedGradients[(size_t) juce::jlimit (0, (int) cachedGradients.size() - 1, slot)];
    // A first layer over the underlay keeps the two as one picture: both stay from frame to frame.
    const auto overUnderlay = replace && underlayPending;
    if (! cached.image.isValid() || cached.image.getBounds() != bounds() || ! (cached.gradient == gradient)
        || cached.overUnderlay != overUnderlay)
    {
        cached.gradient = gradient;
        cached.overUnderlay = overUnderlay;
        cached.image = overUnderlay ? underlayPicture().createCopy()
                                    : juce::Image (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics cg (cached.image);
        cg.addTransform (juce::AffineTransform::scale (scale));
        cg.setGradientFill (gradient);
        cg.fillRect (juce::Rectangle<float> ((float) frame.getWidth() / scale, (float) frame.getHeight() / scale));
    }

    observe (gradient, bounds().toFloat(), true);
    if (! replace)
    {
        // Blended with whatever comes next over the whole frame (the veil), in one pass.
        pendingSlot = (int) (&cached - cachedGradients.data());
        return;
    }

    underlayPending = false;
    const auto data = frameData (BitmapData::writeOnly);
    const BitmapData layer (cached.image, BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        std::memcpy (rowOf (data, y), layer.getLinePointer (y), (size_t) data.width * sizeof (Pixel));
}

juce::Image::BitmapData BackgroundCanvas::frameData (juce::Image::BitmapData::ReadWriteMode mode)
{
    if (underlayPending)
    {
        underlayPending = false;
        copyUnderlay (BitmapData (frame, BitmapData::writeOnly));
    }

    if (pendingBase != nullptr || ! queued.empty())
        blendQueued (BitmapData (frame, BitmapData::readWrite));

    if (pendingSlot >= 0)
    {
        const auto& layerImage = cachedGradients[(size_t) pendingSlot].image;
        pendingSlot = -1;
        const BitmapData data (frame, BitmapData::readWrite);
        const BitmapData layer (layerImage, BitmapData::readOnly);
        for (int y = 0; y < data.height; ++y)
            blendLayerRow (rowOf (data, y), rowOf (layer, y), data.width);
    }
    return BitmapData (frame, mode);
}

BackgroundCanvas::VisibleRuns BackgroundCanvas::VisibleRuns::of (const juce::Image& image)
{
    VisibleRuns result;
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return result;

    const BitmapData data (image, BitmapData::readOnly);
    result.firstRunOfRow.reserve ((size_t) data.height + 1);
    for (int y = 0; y < data.height; ++y)
    {
        result.firstRunOfRow.push_back ((int) result.runs.size());
        const auto* row = rowOf (data, y);
        for (int x = 0; x < data.width;)
        {
            while (x < data.width && row[x] == 0)
                ++x;
            const auto start = x;
            while (x < data.width && row[x] != 0)
                ++x;
            if (x == start)
                break;

            // Transparent pixels blend to nothing: a gap the vector loops would cross faster
            // than a second call is blended with its neighbours.
            if ((int) result.runs.size() > result.firstRunOfRow.back() && start - result.runs.back().getEnd() < shortRun)
                result.runs.back().setEnd (x);
            else
                result.runs.push_back ({ start, x });
        }
    }
    result.firstRunOfRow.push_back ((int) result.runs.size());
    return result;
}

void BackgroundCanvas::blendImage (const juce::Image& image, float opacity, const VisibleRuns* runs)
{
    if (! image.isValid() || image.getBounds() != bounds() || image.getFormat() != juce::Image::ARGB)
        return;
    if (runs != nullptr && (int) runs->firstRunOfRow.size() != image.getHeight() + 1)
        runs = nullptr;

    // The renderer turns an opacity into a colour alpha byte and blends with it plus one.
    const auto alphaByte = juce::Colours::black.withAlpha (opacity).getAlpha();
    if (alphaByte == 0)
        return;

    const auto data = frameData (BitmapData::readWrite);
    const BitmapData layer (image, BitmapData::readOnly);
    const auto factor = alphaByte + 1 >= 0xfe ? fullCoverage : alphaByte + 1;
    auto blendStretch = [&] (int y, int x, int count)
    {
        auto* target = rowOf (data, y) + x;
        const auto* source = rowOf (layer, y) + x;
        if (count < shortRun)
            for (int i = 0; i < count; ++i)
                blendPixel (target[i], source[i], factor);
        else if (factor == fullCoverage)
            blendLayerRow (target, source, count);
        else
            blendLayerRow (target, source, count, factor);
    };

    for (int y = 0; y < data.height; ++y)
    {
        if (runs == nullptr)
        {
            blendStretch (y, 0, data.width);
            continue;
        }

        for (auto r = runs->firstRunOfRow[(size_t) y]; r < runs->firstRunOfRow[(size_t) y + 1]; ++r)
            blendStretch (y, runs->runs[(size_t) r].getStart(), runs->runs[(size_t) r].getLength());
    }
}

void BackgroundCanvas::present (juce::Graphics& g, juce::Colour veil, bool opaque)
{
    // A watcher sees the frame as it stands before the veil.
    if (fillObserver() && (pendingSlot >= 0 || pendingBase != nullptr || ! queued.empty()))
        (void) frameData (BitmapData::readOnly);

    // The queued shapes go beneath a layer that waits for the veil.
    if (pendingSlot >= 0 && (pendingBase != nullptr || ! queued.empty()))
        (void) frameData (BitmapData::readOnly);

    keptLayer = pendingSlot >= 0 ? cachedGradients[(size_t) pendingSlot].image : juce::Image();
    pendingSlot = -1;

    if (underlayPending)
        (void) frameData (BitmapData::readOnly);

    // A frame laid over the underlay is opaque everywhere.
    keptOpaque = opaque || hasUnderlay();
    keptVeil = veil;
    presentedIsCurrent = false;
    observe (veil, bounds().toFloat(), true);

    if (pendingBase != nullptr || ! queued.empty())
    {
        if (keptOpaque && scale == 1.0f && presentQueuedByBands (g))
        {
            presentedSignature = composing;
            hasPresented = true;
            return;
        }
        (void) frameData (BitmapData::readOnly);
    }

    if (! keptOpaque)
    {
        // A translucent frame takes its last layer and the veil in place and is blended itself.
        const BitmapData data (frame, BitmapData::readWrite);
        std::optional<BitmapData> layer;
        if (keptLayer.isValid())
            layer.emplace (keptLayer, BitmapData::readOnly);
        for (int y = 0; y < data.height; ++y)
            veilRow (rowOf (data, y), layer ? rowOf (*layer, y) : nullptr, rowOf (data, y), data.width, pixelOf (veil));
        keptLayer = {};
    }

    presentedSignature = composing;
    hasPresented = true;
    drawPresented (g);
}

bool BackgroundCanvas::presentQueuedByBands (juce::Graphics& g)
{
    // Each band goes to the target's rows with its veil as soon as it is composed, while it is
    // still in the cache. A target that does not take rows takes nothing: the frame is then
    // finished and drawn as any other.
    const BitmapData data (frame, BitmapData::readWrite);
    std::optional<BitmapData> layer;
    if (keptLayer.isValid())
        layer.emplace (keptLayer, BitmapData::readOnly);
    const auto veil = pixelOf (keptVeil);

    auto written = true;
    blendQueued (data, [&] (juce::Range<int> rows)
    {
        written = written
                  && WindowRenderer::writeRows (g, { 0, rows.getStart(), data.width, rows.getLength() },
                                                [&] (Pixel* out, int x, int y, int count)
                                                {
                                                    const auto row = rows.getStart() + y;
                                                    veilRow (rowOf (data, row) + x, layer ? rowOf (*layer, row) + x : nullptr, out, count,
                                                             veil);
                                                });
    });
    return written;
}

void BackgroundCanvas::drawPresented (juce::Graphics& g)
{
    if (! keptOpaque)
        return drawPicture (g, frame, false);

    const BitmapData data (frame, BitmapData::readOnly);
    std::optional<BitmapData> layer;
    if (keptLayer.isValid())
        layer.emplace (keptLayer, BitmapData::readOnly);
    const auto veil = pixelOf (keptVeil);

    // An opaque frame is veiled straight into a 32-bit target's rows, where they show: one pass
    // over the frame instead of one to a picture and one to copy the picture.
    if (scale == 1.0f
        && WindowRenderer::writeRows (g, bounds(), [&] (Pixel* out, int x, int y, int count)
                                      { veilRow (rowOf (data, y) + x, layer ? rowOf (*layer, y) + x : nullptr, out, count, veil); }))
        return;

    // Otherwise through a veiled picture, made once per frame: a 32-bit target takes it as rows
    // it copies; any other one copies a 24-bit picture faster than it blends a 32-bit one.
    const auto format = scale == 1.0f && WindowRenderer::drawsByRows (g) ? juce::Image::ARGB : juce::Image::RGB;
    if (! presented.isValid() || presented.getBounds() != bounds() || presented.getFormat() != format)
    {
        presented = juce::Image (format, frame.getWidth(), frame.getHeight(), false, juce::SoftwareImageType());
        presentedIsCurrent = false;
    }

    if (! presentedIsCurrent)
    {
        const BitmapData target (presented, BitmapData::writeOnly);
        for (int y = 0; y < data.height; ++y)
        {
            if (format == juce::Image::ARGB)
                veilRow (rowOf (data, y), layer ? rowOf (*layer, y) : nullptr, rowOf (target, y), data.width, veil);
            else
                veilToRgbRow (rowOf (data, y), layer ? rowOf (*layer, y) : nullptr, target.getLinePointer (y), data.width, veil);
        }
        presentedIsCurrent = true;
    }
    drawPicture (g, presented, true);
}
