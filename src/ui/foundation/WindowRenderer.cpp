/*
 * Draws images that land on whole pixels of a 32-bit picture with row loops, and lets a caller
 * write rows into such a picture directly. Both image entry points go through drawAtWholePixel,
 * which checks the draw, then feeds a RowImageFill either from the clip's rectangles or from an
 * edge table. Its result is a contract: true means the draw is finished, even if nothing showed,
 * and false means no pixel was touched and the caller must draw another way. writeRows keeps the
 * same contract but hands the destination memory to a callback instead of blending.
 */
#include "ui/foundation/WindowRenderer.h"

#include "ui/backgrounds/BackgroundSpans.h"

#include <cmath>
#include <cstring>

namespace
{
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using EdgeTableRegion = juce::RenderingHelpers::ClipRegions<State>::EdgeTableRegion;
using RectangleListRegion = juce::RenderingHelpers::ClipRegions<State>::RectangleListRegion;
using BackgroundSpans::Pixel;

/** The edge-table callback of the framework's image fill (no tiling) over a 32-bit picture: the
    same levels and thresholds, with full and uniformly covered runs handed to row loops. */
template <class SourcePixel>
struct RowImageFill
{
    // Both are references, so the two BitmapData objects must outlive the fill.
    const juce::Image::BitmapData& destination;
    const juce::Image::BitmapData& source;
    // Ranges from 1 to 256, so that (level * extraAlpha) >> 8 leaves a level unchanged at full
    // opacity: 128 * 256 >> 8 is 128. With a fill alpha of 127 it is 128, and a level of 200
    // becomes 100.
    int extraAlpha; // the fill colour's alpha + 1
    // Where the image's top left corner lies in the destination; subtracting it turns destination
    // coordinates into source ones.
    int xOffset, yOffset;
    /** Every source pixel is opaque (the caller's word for it): a run at full strength is a copy. */
    bool opaqueSource = false;
    Pixel* line = nullptr;
    const juce::uint8* sourceLine = nullptr;

    // Has to run before any pixel or run of row y is drawn, since the other callbacks get only an
    // x and use the two line pointers set here.
    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<Pixel*> (destination.getLinePointer (y));
        sourceLine = source.getLinePointer (y - yOffset);
    }

    juce::PixelARGB& destinationAt (int x) const noexcept { return *reinterpret_cast<juce::PixelARGB*> (line + x); }
    // Steps by the size of the pixel type, which is right only because drawAtWholePixel has
    // compared the source's pixel stride with that size.
    const juce::uint8* sourceBytesAt (int x) const noexcept { return sourceLine + (size_t) (x - xOffset) * sizeof (SourcePixel); }
    const SourcePixel& sourceAt (int x) const noexcept { return *reinterpret_cast<const SourcePixel*> (sourceBytesAt (x)); }

    void handleEdgeTablePixel (int x, int level) const noexcept
    {
        destinationAt (x).blend (sourceAt (x), (juce::uint32) ((level * extraAlpha) >> 8));
    }

    void handleEdgeTablePixelFull (int x) const noexcept { destinationAt (x).blend (sourceAt (x), (juce::uint32) extraAlpha); }

    void handleEdgeTableLine (int x, int width, int level) const noexcept
    {
        level = (level * extraAlpha) >> 8;
        // Levels of 254 and 255 count as full coverage; 253 is still blended.
        if (level < 0xfe)
            blendRun (x, width, level);
        else
            copyRun (x, width);
    }

    void handleEdgeTableLineFull (int x, int width) const noexcept
    {
        // Fill alphas from 253 up take the copy, as they give an extraAlpha of at least 254.
        // Single pixels are still scaled by extraAlpha, so the two differ slightly unless the
        // alpha is 255.
        if (extraAlpha < 0xfe)
            blendRun (x, width, extraAlpha);
        else
            copyRun (x, width);
    }

    void handleEdgeTableRectangle (int x, int y, int width, int height, int level) noexcept
    {
        for (int row = 0; row < height; ++row)
        {
            setEdgeTableYPos (y + row);
            handleEdgeTableLine (x, width, level);
        }
    }

    void handleEdgeTableRectangleFull (int x, int y, int width, int height) noexcept
    {
        for (int row = 0; row < height; ++row)
        {
            setEdgeTableYPos (y + row);
            handleEdgeTableLineFull (x, width);
        }
    }

    /** The framework's copyRow: each source pixel blended (or, opaque, set) at full strength. */
    void copyRun (int x, int width) const noexcept
    {
        if constexpr (std::is_same_v<SourcePixel, juce::PixelARGB>)
        {
            // An opaque pixel blended at full strength replaces what lies beneath.
            if (opaqueSource)
                return (void) std::memcpy (line + x, sourceBytesAt (x), (size_t) width * sizeof (Pixel));
            // Shorter runs fall through to the pixel loop at the end.
            if (width >= BackgroundSpans::shortRun)
                return BackgroundSpans::blendLayerRow (line + x, reinterpret_cast<const Pixel*> (sourceBytesAt (x)), width);
        }
        else
        {
            if (width >= BackgroundSpans::shortRun)
                return BackgroundSpans::opaqueRgbToRow (line + x, sourceBytesAt (x), width);
        }

        for (int i = 0; i < width; ++i)
            destinationAt (x + i).blend (sourceAt (x + i));
    }

    void blendRun (int x, int width, int level) const noexcept
    {
        // Only ARGB sources have a row loop for partial strength; RGB runs of any length go
        // through the pixel loop below.
        if constexpr (std::is_same_v<SourcePixel, juce::PixelARGB>)
        {
            if (width >= BackgroundSpans::shortRun)
                return BackgroundSpans::blendLayerRow (line + x, reinterpret_cast<const Pixel*> (sourceBytesAt (x)), width, level);
        }

        for (int i = 0; i < width; ++i)
            destinationAt (x + i).blend (sourceAt (x + i), (juce::uint32) level);
    }
};

bool isWholePixelTranslation (const juce::AffineTransform& t) noexcept
{
    // Keeps the later casts to int in range, and floats of this size still hold whole numbers
    // exactly. An offset of 12.0 passes and 12.5 fails; a NaN fails the comparisons too.
    constexpr float limit = 1.0e6f;
    return t.mat00 == 1.0f && t.mat11 == 1.0f && t.mat01 == 0.0f && t.mat10 == 0.0f
           && std::abs (t.mat02) < limit && std::abs (t.mat12) < limit
           && t.mat02 == std::floor (t.mat02) && t.mat12 == std::floor (t.mat12);
}

/** False when the draw is not one the row loops take (then the framework draws it). */
bool drawAtWholePixel (State& state, const juce::Image& image, const juce::AffineTransform& transform, bool opaqueSource = false)
{
    if (state.clip == nullptr || state.fillType.colour.isTransparent())
        return false;

    const auto sourceFormat = image.getFormat();
    if (state.image.getFormat() != juce::Image::ARGB || (sourceFormat != juce::Image::ARGB && sourceFormat != juce::Image::RGB))
        return false;

    // The image's own transform is applied first, then the context's, so a scaled context is
    // refused even if the image is only moved.
    const auto placed = state.transform.getTransformWith (transform);
    if (! isWholePixelTranslation (placed))
        return false;

    const auto x = (int) placed.mat02, y = (int) placed.mat12;
    // An image of 100 by 50 placed at (-10, 5) on a 400 by 300 picture gives the area (0, 5, 90,
    // 50), and destination column 0 then reads source column 10. This cut keeps all later row and
    // column accesses inside both pictures.
    const auto area = juce::Rectangle<int> (x, y, image.getWidth(), image.getHeight()).getIntersection (state.image.getBounds());
    if (area.isEmpty())
        return true;

    const juce::Image::BitmapData destination (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);
    // The loops step through tightly packed pixels, so an image whose storage spaces them
    // differently is left to the framework.
    const auto sourceStride = sourceFormat == juce::Image::ARGB ? (int) sizeof (juce::PixelARGB) : (int) sizeof (juce::PixelRGB);
    if (destination.pixelStride != (int) sizeof (juce::PixelARGB) || source.pixelStride != sourceStride)
        return false;

    const auto extraAlpha = (int) state.fillType.colour.getAlpha() + 1;

    // A clip of rectangles (the parts of a window that views asked to repaint) is walked one
    // rectangle at a time: cutting the image's edge table down to many rectangles would cost
    // far more than the blend itself. Only at full opacity: there the edge table's first pixel
    // of a run and the rest blend alike, so where one rectangle meets the next changes nothing.
    auto* rectangles = dynamic_cast<RectangleListRegion*> (state.clip.get());
    // Above 0xff means exactly 256, a fill alpha of 255.
    if (rectangles != nullptr && extraAlpha > 0xff)
    {
        // Generic because the two source formats need different fill types. A clip rectangle (0,
        // 0, 50, 20) and an area (10, 5, 100, 100) leave (10, 5, 40, 15) to fill.
        const auto fillRectangles = [&] (auto& fill)
        {
            for (const auto& rectangle : rectangles->clip)
                if (const auto part = rectangle.getIntersection (area); ! part.isEmpty())
                    fill.handleEdgeTableRectangleFull (part.getX(), part.getY(), part.getWidth(), part.getHeight());
        };
        if (sourceFormat == juce::Image::ARGB)
        {
            RowImageFill<juce::PixelARGB> fill { destination, source, extraAlpha, x, y, opaqueSource };
            fillRectangles (fill);
        }
        else
        {
            // opaqueSource is left out because the RGB path doesn't read it.
            RowImageFill<juce::PixelRGB> fill { destination, source, extraAlpha, x, y };
            fillRectangles (fill);
        }
        return true;
    }

    // The new region starts as the whole area and is cut down by the clip; the state's own clip
    // stays as it was. The reference-counted pointer takes ownership of the region. A null result
    // means that image and clip don't meet.
    const auto clipped = state.clip->applyClipTo (*new EdgeTableRegion (area));
    if (clipped == nullptr)
        return true;
    auto* region = dynamic_cast<EdgeTableRegion*> (clipped.get());
    if (region == nullptr)
        return false;

    if (sourceFormat == juce::Image::ARGB)
    {
        RowImageFill<juce::PixelARGB> fill { destination, source, extraAlpha, x, y, opaqueSource };
        // The table calls setEdgeTableYPos for a row before it reports that row's pixels and runs.
        region->edgeTable.iterate (fill);
    }
    else
    {
        RowImageFill<juce::PixelRGB> fill { destination, source, extraAlpha, x, y };
        region->edgeTable.iterate (fill);
    }
    return true;
}

/** Reaches the current state of any software renderer: its stack is only open to subclasses,
    and a pointer to the member taken through one applies to every renderer. */
struct RendererStateAccess : juce::LowLevelGraphicsSoftwareRenderer
{
    // The reference is to the current state, so use it at once and don't keep it across a
    // restoreState.
    static State& of (juce::LowLevelGraphicsSoftwareRenderer& renderer) noexcept { return *(renderer.*(&RendererStateAccess::stack)); }
};
} // namespace

WindowRenderer::WindowRenderer (const juce::Image& imageToRenderOn, juce::Point<int> origin, const juce::RectangleList<int>& initialClip)
    : juce::LowLevelGraphicsSoftwareRenderer (imageToRenderOn, origin, initialClip)
{
}

void WindowRenderer::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    // Nothing here vouches for the image being opaque, so ARGB pixels are blended.
    if (! drawAtWholePixel (*stack, image, transform))
        juce::LowLevelGraphicsSoftwareRenderer::drawImage (image, transform);
}

bool WindowRenderer::drawImageByRows (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform, bool opaque)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    return renderer != nullptr && image.isValid() && drawAtWholePixel (RendererStateAccess::of (*renderer), image, transform, opaque);
}

bool WindowRenderer::drawsByRows (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    // Tests only the target. drawImageByRows can still refuse a draw, for example under a scale or
    // with a transparent fill.
    return renderer != nullptr && RendererStateAccess::of (*renderer).image.getFormat() == juce::Image::ARGB;
}

bool WindowRenderer::writeRows (juce::Graphics& g, juce::Rectangle<int> area, const RowWriter& writeRow)
{
    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return false;

    auto& state = RendererStateAccess::of (*renderer);
    if (state.clip == nullptr)
        return true; // nothing of it shows
    // The writer's pixels replace what is there, with no blending step that could apply an
    // opacity.
    if (state.fillType.colour.getAlpha() != 0xff || state.image.getFormat() != juce::Image::ARGB)
        return false;

    const auto placed = state.transform.getTransformWith (juce::AffineTransform::translation (area.getPosition().toFloat()));
    auto* rectangles = dynamic_cast<RectangleListRegion*> (state.clip.get());
    if (rectangles == nullptr || ! isWholePixelTranslation (placed))
        return false;

    const juce::Image::BitmapData destination (state.image, juce::Image::BitmapData::readWrite);
    if (destination.pixelStride != (int) sizeof (Pixel))
        return false;

    const auto x = (int) placed.mat02, y = (int) placed.mat12;
    const auto target = juce::Rectangle<int> (x, y, area.getWidth(), area.getHeight()).getIntersection (state.image.getBounds());
    // A row crossed by several clip rectangles is written in several calls, each with its own x.
    // For an area placed at (100, 40) and a part (120, 50, 30, 10), the writer gets x = 20, y from
    // 10 to 19 and count = 30.
    for (const auto& rectangle : rectangles->clip)
    {
        const auto part = rectangle.getIntersection (target);
        for (int row = part.getY(); row < part.getBottom(); ++row)
            writeRow (reinterpret_cast<Pixel*> (destination.getPixelPointer (part.getX(), row)), part.getX() - x, row - y, part.getWidth());
    }
    return true;
}
