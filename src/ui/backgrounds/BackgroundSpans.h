#pragma once

#include <juce_graphics/juce_graphics.h>

/** Row loops over premultiplied 32-bit ARGB pixels (juce::PixelARGB in memory) for the background
    styles' frames: the per-pixel work of the framework's software renderer for translucent fills,
    radial gradients and image blends, with the same byte arithmetic, but written for whole rows so
    that the compiler can run them in vector registers. A coverage level of 256 means a pixel fully
    inside the shape; 0 … 255 are the edge table's partial levels. */
namespace BackgroundSpans
{
using Pixel = juce::uint32;

constexpr int fullCoverage = 256;

/** A premultiplied colour as one pixel word. */
inline Pixel pixelOf (juce::Colour colour) noexcept { return colour.getPixelARGB().getNativeARGB(); }

/** Runs shorter than this are blended in place rather than through the vector loops, whose call
    costs more than a few pixels of work. */
constexpr int shortRun = 16;

/** The renderer's PixelARGB::blend of a colour scaled by coverage / 256 over one pixel. */
inline void blendPixel (Pixel& pixel, Pixel colour, int coverage) noexcept
{
    constexpr Pixel pairMask = 0x00ff00ffu;
    const auto factor = (Pixel) coverage;
    const auto redBlue = (((colour & pairMask) * factor) >> 8) & pairMask;
    const auto alphaGreen = ((((colour >> 8) & pairMask) * factor) >> 8) & pairMask;
    const auto remaining = 256u - (alphaGreen >> 16);
    const auto clamp = [] (Pixel pair) { return (pair | (0x01000100u - ((pair >> 8) & pairMask))) & pairMask; };
    pixel = clamp (redBlue + ((((pixel & pairMask) * remaining) >> 8) & pairMask))
            | (clamp (alphaGreen + (((((pixel >> 8) & pairMask) * remaining) >> 8) & pairMask)) << 8);
}

/** Sets count pixels to the colour. */
void fillRow (Pixel* row, int count, Pixel colour) noexcept;

/** Blends the colour over count pixels at a coverage (0 … 256). */
void blendSolidRow (Pixel* row, int count, Pixel colour, int coverage) noexcept;

/** Sets count pixels from a row of juce::PixelRGB (3 bytes each), opaque. */
void opaqueRgbToRow (Pixel* row, const juce::uint8* rgb, int count) noexcept;

/** Blends each pixel of a layer row over the row. */
void blendLayerRow (Pixel* row, const Pixel* layer, int count) noexcept;

/** Blends each pixel of a layer row over the row with its opacity scaled by extraAlpha (0 … 255),
    as an image drawn at an opacity. */
void blendLayerRow (Pixel* row, const Pixel* layer, int count, int extraAlpha) noexcept;

/** A radial ramp from a colour at the centre to transparent at a radius, in the renderer's terms:
    a lookup of entries + 1 steps indexed by the rounded distance of each pixel's centre. */
struct RadialRamp
{
    /** The ramp of a two-stop gradient whose second colour is the first made transparent, as the
        renderer would lay it out for a fill in pixel coordinates (its 3-per-pixel lookup size). */
    static RadialRamp fromGradient (const juce::ColourGradient& gradient) noexcept;

    Pixel colour = 0;
    float centreX = 0.0f, centreY = 0.0f;
    float radiusSquared = 0.0f;
    float entriesPerPixel = 0.0f;
    float lastEntry = 1.0f;
    float stepPerEntry = 256.0f;
    /** Whole pixels (x0 … x1 exclusive, y0 … y1 exclusive) outside which nothing is drawn. */
    juce::Rectangle<int> reach;
};

/** Blends the ramp over count pixels of row y starting at x, at a coverage (0 … 256). */
void blendRadialRow (Pixel* row, int x, int count, int y, const RadialRamp& ramp, int coverage) noexcept;

/** Blends the ramp over count pixels of row y starting at x, each at its own coverage from a
    stamp row (a stored value c stands for coverage c + 1, 0 for none). */
void blendRadialMaskRow (Pixel* row, const juce::uint8* mask, int x, int count, int y, const RadialRamp& ramp) noexcept;

/** Blends the colour over count pixels, each at its own coverage from a stamp row. */
void blendSolidMaskRow (Pixel* row, const juce::uint8* mask, int count, Pixel colour) noexcept;

/** One stretch of a linear gradient's lookup along a row: entry ⌊(x·scale − start) / 4096⌋,
    kept within firstEntry … lastEntry, holds the colour tweened from one stop to the next by
    ⌊256·(entry − firstEntry) / entries⌋ / 256, as the renderer lays its table out. */
struct LinearTween
{
    int scale = 0, start = 0;
    int firstEntry = 0, lastEntry = 0;
    Pixel from = 0, to = 0;
    float amountPerEntry = 0.0f;
};

/** Blends the stretch over count pixels starting at x, at a coverage (0 … 256). */
void blendTweenRow (Pixel* row, int x, int count, const LinearTween& tween, int coverage) noexcept;

/** Each pixel the rounded average of the two rows' pixels, byte by byte. */
void averageRows (const Pixel* first, const Pixel* second, Pixel* out, int count) noexcept;

/** Spreads a row of samples over twice as many pixels: pixel 2i is sample i, pixel 2i + 1 the
    rounded average of samples i and i + 1 (count / 2 + 1 samples cover count pixels). */
void widenRow (const Pixel* samples, Pixel* out, int count) noexcept;

/** A layer row (when given) and then the veil over count pixels, written as 24-bit pixels
    (juce::PixelRGB) into rgbRow, for frames that are opaque everywhere. */
void veilToRgbRow (const Pixel* row, const Pixel* layer, juce::uint8* rgbRow, int count, Pixel veil) noexcept;

/** A layer row (when given) and then the veil over count pixels, written to out (may be the row
    itself). */
void veilRow (const Pixel* row, const Pixel* layer, Pixel* out, int count, Pixel veil) noexcept;
} // namespace BackgroundSpans
