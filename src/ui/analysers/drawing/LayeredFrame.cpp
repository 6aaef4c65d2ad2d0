#include "ui/analysers/drawing/LayeredFrame.h"

#include "ui/analysers/drawing/CoverageBlend.h"
#include "ui/foundation/WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr int frameRunShift = CoverageAccumulator::runShift;
constexpr int frameRunLength = CoverageAccumulator::runLength;

} // namespace

void LayeredFrame::Plane::attach (const juce::Image& image)
{
    if (! image.isValid())
    {
        data = nullptr;
        lineStride = 0;
        return;
    }

    // Software images (the only kind made here) keep their pixels where they are while they live.
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    data = bitmap.data;
    lineStride = bitmap.lineStride;
}

bool LayeredFrame::isSet (const std::vector<std::uint64_t>& bits, int y, int run) const noexcept
{
    return ((bits[(size_t) (y * wordsPerRow + (run >> 6))] >> (run & 63)) & 1u) != 0;
}

void LayeredFrame::set (std::vector<std::uint64_t>& bits, int y, int run) noexcept
{
    bits[(size_t) (y * wordsPerRow + (run >> 6))] |= (std::uint64_t) 1 << (run & 63);
}

void LayeredFrame::prepare (juce::Graphics& g, float width, float height, juce::uint32 colourKey, float extra,
                            const Painter& painter, const juce::Path& dataClip)
{
    scale = AnalyserLayers::physicalPixelScale (g);
    layers.prepare (g, width, height, colourKey, extra, painter);
    if (layers.getBuildCount() != layersBuild || ! frame.isValid())
        rebuild (dataClip);

    underPlane.attach (layers.getUnder());
    overPlane.attach (layers.getOver());
    framePlane.attach (frame);
    clipPlane.attach (clip);
}

void LayeredFrame::rebuild (const juce::Path& dataClip)
{
    layersBuild = layers.getBuildCount();
    gradientTables.clear();
    verticalGradients.clear();
    const auto& under = layers.getUnder();
    const auto& over = layers.getOver();
    const auto w = under.getWidth(), h = under.getHeight();

    frame = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    shapes.setSize (w, h);
    dots.setSize (w, h);
    lines.setSize (w, h);
    runsPerRow = (w + frameRunLength - 1) >> frameRunShift;
    wordsPerRow = (runsPerRow + 63) / 64;
    runsThisPaint.assign ((size_t) (wordsPerRow * h), 0);
    runsLastPaint.assign ((size_t) (wordsPerRow * h), 0);
    overRunsEmpty.assign ((size_t) (wordsPerRow * h), 0);
    clipRunsFull.assign ((size_t) (wordsPerRow * h), 0);

    clip = {};
    if (! dataClip.isEmpty())
    {
        clip = juce::Image (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
        juce::Graphics clipContext (clip);
        clipContext.setColour (juce::Colours::white);
        clipContext.fillPath (dataClip, juce::AffineTransform::scale (scale));
    }

    // The frame starts as the two layers composed; runs where the over layer is clear skip it,
    // and runs wholly inside the clip skip the clip.
    underPlane.attach (under);
    overPlane.attach (over);
    framePlane.attach (frame);
    clipPlane.attach (clip);
    int left = w, top = h, right = 0, bottom = 0;
    for (int y = 0; y < h; ++y)
    {
        const auto* underRow = underPlane.pixels (0, y);
        const auto* overRow = overPlane.pixels (0, y);
        auto* frameRow = framePlane.pixels (0, y);

        for (int run = 0; run < runsPerRow; ++run)
        {
            const auto x0 = run << frameRunShift, count = std::min (frameRunLength, w - x0);
            bool empty = true;
            for (int i = 0; i < count; ++i)
                empty = empty && overRow[x0 + i].getAlpha() == 0;
            if (empty)
                set (overRunsEmpty, y, run);

            bool inside = clipPlane.data != nullptr;
            for (int i = 0; i < count && inside; ++i)
                inside = clipPlane.levels (x0 + i, y)[0] == 255;
            if (inside)
                set (clipRunsFull, y, run);
        }

        for (int x = 0; x < w; ++x)
        {
            auto pixel = underRow[x];
            pixel.blend (overRow[x]);
            frameRow[x] = pixel;
            if (pixel.getAlpha() != 0)
            {
                left = std::min (left, x);
                right = std::max (right, x + 1);
                top = std::min (top, y);
                bottom = std::max (bottom, y + 1);
            }
        }
    }

    // The layers' visible pixels are drawn every time; the data add their own runs.
    layerArea = right > left ? juce::Rectangle<int> (left, top, right - left, bottom - top) : juce::Rectangle<int>();
}

void LayeredFrame::addFill (const juce::Path& path)
{
    shapes.addPath (path, juce::AffineTransform::scale (scale));
}

void LayeredFrame::addStroke (const juce::Path& path, const juce::PathStrokeType& stroke)
{
    // As the framework strokes for a context at this pixel scale.
    juce::Path outline;
    stroke.createStrokedPath (outline, path, {}, scale);
    shapes.addPath (outline, juce::AffineTransform::scale (scale));
}

void LayeredFrame::addDot (float centreX, float centreY, float diameter)
{
    dots.addDot (centreX * scale, centreY * scale, diameter * scale);
}

void LayeredFrame::addThinLine (juce::Point<float> from, juce::Point<float> to, float width)
{
    lines.addLine (from.x * scale, from.y * scale, to.x * scale, to.y * scale, width * scale);
}

void LayeredFrame::addThinPolyline (const juce::Point<float>* points, int count, float width)
{
    lines.addPolyline (points, count, scale, width);
}

void LayeredFrame::startRun (int y, int run)
{
    // The first data of this paint in a run: it starts again from the under layer.
    set (runsThisPaint, y, run);
    const auto x0 = run << frameRunShift, count = std::min (frameRunLength, frame.getWidth() - x0);
    std::copy_n (underPlane.pixels (x0, y), count, framePlane.pixels (x0, y));
}

juce::uint32 LayeredFrame::leastVisibleLevelOf (juce::PixelARGB colour) noexcept
{
    // A blend at level l adds (l * component) >> 8 of each component and keeps the rest of
    // the pixel at (256 - its alpha share) / 256: all of it while every share is zero.
    const auto strongest = (juce::uint32) std::max ({ colour.getAlpha(), colour.getRed(), colour.getGreen(), colour.getBlue() });
    return strongest == 0 ? 256u : (256u + strongest - 1u) / strongest;
}

template <bool sameAlongRow, typename ColourAt>
void LayeredFrame::paintAdded (ColourAt&& colourAt, juce::uint32 leastVisibleLevel)
{
    const auto blendLevels = [this, &colourAt] (int y, int x, const juce::uint8* levels, int count)
    {
        const auto run = x >> frameRunShift;
        if (! isSet (runsThisPaint, y, run))
            startRun (y, run);

        auto* pixels = framePlane.pixels (x, y);
        const auto* clipLevels = clipPlane.data != nullptr && ! isSet (clipRunsFull, y, run) ? clipPlane.levels (x, y) : nullptr;
        if constexpr (sameAlongRow)
        {
            // Single pixels (thin lines hand them one by one) are blended right here.
            if (count >= 4)
            {
                CoverageBlend::blendColour (pixels, colourAt (y, x), levels, clipLevels, count);
                return;
            }
        }
        for (int i = 0; i < count; ++i)
        {
            auto level = (int) levels[i];
            if (clipLevels != nullptr)
                level = (level * ((int) clipLevels[i] + 1)) >> 8;
            if (level >= 255)
                pixels[i].blend (colourAt (y, x + i));
            else if (level > 0)
                pixels[i].blend (colourAt (y, x + i), (juce::uint32) level);
        }
    };

    if (! frame.isValid())
    {
        lines.resolve ([] (int, int, juce::uint8) {});
        dots.resolve ([] (int, int, const juce::uint8*, int) {});
        shapes.resolve ([] (int, int, const juce::uint8*, int) {});
        return;
    }

    // Thin lines alone go straight to the frame pixel by pixel (hundreds of thousands of them
    // per paint in the busiest views, so this loop is kept apart from the shared one above and
    // inlined whole); with other shapes they merge into one coverage.
    if (shapes.isEmpty() && dots.isEmpty())
    {
        const auto* runsNow = runsThisPaint.data();
        const auto* runsFull = clipRunsFull.data();
        const auto words = wordsPerRow;
        const auto hasClip = clipPlane.data != nullptr;
        lines.resolve ([&, runsNow, runsFull, words, hasClip, leastVisibleLevel] (int y, int x, juce::uint8 coverage)
                       {
                           // Most pixels of the faintest lines take too little to change at
                           // all; the clip could only lower their level further.
                           if (coverage < leastVisibleLevel)
                               return;
                           const auto run = x >> frameRunShift;
                           const auto word = (size_t) (y * words + (run >> 6));
                           const auto bit = (std::uint64_t) 1 << (run & 63);
                           if ((runsNow[word] & bit) == 0)
                               startRun (y, run);

                           auto level = (juce::uint32) coverage;
                           if (hasClip && (runsFull[word] & bit) == 0)
                               level = (level * ((juce::uint32) *clipPlane.levels (x, y) + 1u)) >> 8;

                           // Full coverage blends at 256, which is the plain blend, and none
                           // leaves the pixel as it is: one blend without a branch on the level,
                           // which the lines' edges make hard to predict.
                           CoverageBlend::blendPixel (framePlane.pixels (x, y), colourAt (y, x), level + (level >= 255 ? 1u : 0u));
                       });
        return;
    }
    if (! lines.isEmpty())
        lines.resolveInto (shapes);

    // Dots alone go straight to the frame; with other shapes they merge into one coverage.
    if (shapes.isEmpty())
    {
        dots.resolve (blendLevels);
        return;
    }
    if (! dots.isEmpty())
        dots.resolveInto (shapes);
    shapes.resolve (blendLevels);
}

void LayeredFrame::fill (juce::Colour colour)
{
    const auto pixel = colour.getPixelARGB();
    paintAdded<true> ([pixel] (int, int) { return pixel; }, leastVisibleLevelOf (pixel));
}

void LayeredFrame::fillVertical (const juce::ColourGradient& gradient)
{
    if (! frame.isValid())
    {
        paintAdded<true> ([] (int, int) { return juce::PixelARGB(); });
        return;
    }

    // The gradient's colour of each pixel row, as the framework's gradient fill works it out;
    // views fill with the same few gradients every paint, so the columns are kept until the
    // size or scale changes.
    const auto& column = verticalGradientColumn (gradient);
    paintAdded<true> ([&column] (int y, int) { return column[(size_t) y]; });
}

const std::vector<juce::PixelARGB>& LayeredFrame::verticalGradientColumn (const juce::ColourGradient& gradient)
{
    for (const auto& known : verticalGradients)
        if (known.scale == scale && known.gradient == gradient)
            return known.column;

    // A view whose gradients change every paint would only fill the list.
    constexpr size_t maxKept = 16;
    if (verticalGradients.size() >= maxKept)
        verticalGradients.clear();

    const auto h = frame.getHeight();
    juce::Image image (juce::Image::ARGB, 1, h, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setGradientFill (gradient);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 1.0f / scale, (float) h / scale));
    }
    Plane plane;
    plane.attach (image);
    auto& kept = verticalGradients.emplace_back();
    kept.gradient = gradient;
    kept.scale = scale;
    kept.column.resize ((size_t) h);
    for (int y = 0; y < h; ++y)
        kept.column[(size_t) y] = *plane.pixels (0, y);
    return kept.column;
}

void LayeredFrame::fillLinear (const juce::ColourGradient& gradient)
{
    if (! frame.isValid())
    {
        paintAdded<true> ([] (int, int) { return juce::PixelARGB(); });
        return;
    }

    // The framework's table for this gradient at this scale; a pixel's entry is its distance
    // along the gradient in table steps, rounded down, from its top-left corner.
    const auto toPixels = juce::AffineTransform::scale (scale);
    const auto lookup = gradientTables.get (gradient, scale);
    const auto last = lookup.size - 1;
    const auto p1 = gradient.point1.transformedBy (toPixels), p2 = gradient.point2.transformedBy (toPixels);
    const auto dx = (double) p2.x - p1.x, dy = (double) p2.y - p1.y;
    const auto squaredLength = dx * dx + dy * dy;
    const auto perLength = squaredLength > 0.0 ? (double) last / squaredLength : 0.0;
    const auto stepX = dx * perLength, stepY = dy * perLength;
    const auto origin = -((double) p1.x * dx + (double) p1.y * dy) * perLength;
    const auto* table = lookup.entries;

    paintAdded<false> ([=] (int y, int x)
                {
                    // Truncation rounds down where it matters: at 0 and above.
                    const auto position = origin + stepX * x + stepY * y;
                    return table[position <= 0.0 ? 0 : (position >= (double) last ? last : (int) position)];
                });
}

void LayeredFrame::composeRun (int y, int run)
{
    const auto x0 = run << frameRunShift, count = std::min (frameRunLength, frame.getWidth() - x0);
    auto* pixels = framePlane.pixels (x0, y);
    const auto* overPixels = overPlane.pixels (x0, y);
    for (int i = 0; i < count; ++i)
        pixels[i].blend (overPixels[i]);
}

void LayeredFrame::draw (juce::Graphics& g)
{
    if (! frame.isValid())
        return;

    const auto h = frame.getHeight();
    int firstRow = h, endRow = 0, firstRun = runsPerRow, endRun = 0;
    for (int y = 0; y < h; ++y)
        for (int word = 0; word < wordsPerRow; ++word)
        {
            const auto index = (size_t) (y * wordsPerRow + word);
            const auto now = runsThisPaint[index], before = runsLastPaint[index];
            if ((now | before) == 0)
                continue;

            for (int bit = 0; bit < 64; ++bit)
            {
                const auto mask = (std::uint64_t) 1 << bit;
                if (((now | before) & mask) == 0)
                    continue;

                const auto run = word * 64 + bit;
                if ((now & mask) == 0)
                    startRun (y, run); // its data are gone: back to the layers alone
                if ((overRunsEmpty[index] & mask) == 0)
                    composeRun (y, run);
                if ((now & mask) != 0)
                {
                    firstRun = std::min (firstRun, run);
                    endRun = std::max (endRun, run + 1);
                    firstRow = std::min (firstRow, y);
                    endRow = std::max (endRow, y + 1);
                }
            }

            // Restored runs hold no data, so only this paint's data runs are carried on.
            runsLastPaint[index] = now;
            runsThisPaint[index] = 0;
        }

    // The layers' visible part and this paint's data; what lies outside them is clear.
    auto area = layerArea;
    if (endRow > firstRow)
        area = area.getUnion (juce::Rectangle<int> (firstRun << frameRunShift, firstRow, (endRun - firstRun) << frameRunShift, endRow - firstRow))
                   .getIntersection (frame.getBounds());

    if (area.isEmpty())
        return;
    // Through the row loops whichever software renderer paints (a plug-in's window too).
    const auto part = frame.getClippedImage (area);
    const auto placed = juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()).scaled (1.0f / scale);
    if (! WindowRenderer::drawImageByRows (g, part, placed))
        g.drawImageTransformed (part, placed);
}

void LayeredFrame::release()
{
    layers.release();
    frame = {};
    clip = {};
    verticalGradients.clear();
    layersBuild = -1;
    underPlane = overPlane = framePlane = clipPlane = {};
}
