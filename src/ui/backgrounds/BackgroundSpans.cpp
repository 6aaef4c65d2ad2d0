#include "ui/backgrounds/BackgroundSpans.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// The loops below keep the two byte pairs of a pixel (red and blue, alpha and green) in the low
// and high halves of 32-bit words, as juce::PixelARGB does, and scale them with one multiply
// each. They avoid branches so that the compiler can run several pixels per instruction.
// On x86-64 Linux each loop is also built for AVX2 and for AVX-512, chosen at load time by what
// the processor has: eight or sixteen pixels per instruction and a native 32-bit multiply.
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)
 #define MENDORA_SPAN_LOOP __attribute__ ((target_clones ("arch=x86-64-v4", "avx2", "default")))
#else
 #define MENDORA_SPAN_LOOP
#endif

namespace BackgroundSpans
{
namespace
{
constexpr Pixel pairMask = 0x00ff00ffu;

inline Pixel scalePair (Pixel pair, Pixel factor) noexcept { return ((pair * factor) >> 8) & pairMask; }

/** A byte pair's sums held at 255, as the renderer does: only a source whose colour exceeds its
    alpha (not premultiplied) reaches past it. */
inline Pixel clampPair (Pixel pair) noexcept { return (pair | (0x01000100u - ((pair >> 8) & pairMask))) & pairMask; }

/** The renderer's PixelARGB::blend: source + destination × (256 − source alpha) / 256. */
inline Pixel over (Pixel destination, Pixel sourceRedBlue, Pixel sourceAlphaGreen) noexcept
{
    const auto remaining = 256u - (sourceAlphaGreen >> 16);
    const auto redBlue = sourceRedBlue + scalePair (destination & pairMask, remaining);
    const auto alphaGreen = sourceAlphaGreen + scalePair ((destination >> 8) & pairMask, remaining);
    return clampPair (redBlue) | (clampPair (alphaGreen) << 8);
}
} // namespace

MENDORA_SPAN_LOOP void fillRow (Pixel* row, int count, Pixel colour) noexcept
{
    for (int i = 0; i < count; ++i)
        row[i] = colour;
}

MENDORA_SPAN_LOOP void blendSolidRow (Pixel* row, int count, Pixel colour, int coverage) noexcept
{
    const auto factor = (Pixel) juce::jlimit (0, fullCoverage, coverage);
    const auto redBlue = scalePair (colour & pairMask, factor), alphaGreen = scalePair ((colour >> 8) & pairMask, factor);

    for (int i = 0; i < count; ++i)
        row[i] = over (row[i], redBlue, alphaGreen);
}

MENDORA_SPAN_LOOP void blendLayerRow (Pixel* row, const Pixel* layer, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        row[i] = over (row[i], layer[i] & pairMask, (layer[i] >> 8) & pairMask);
}

MENDORA_SPAN_LOOP void blendLayerRow (Pixel* row, const Pixel* layer, int count, int extraAlpha) noexcept
{
    const auto factor = (Pixel) extraAlpha;
    for (int i = 0; i < count; ++i)
        row[i] = over (row[i], scalePair (layer[i] & pairMask, factor), scalePair ((layer[i] >> 8) & pairMask, factor));
}

RadialRamp RadialRamp::fromGradient (const juce::ColourGradient& gradient) noexcept
{
    RadialRamp ramp;
    const auto radius = gradient.point1.getDistanceFrom (gradient.point2);
    const auto entries = juce::jlimit (1, 256, 3 * (int) radius) - 1;
    ramp.colour = pixelOf (gradient.getColour (0));
    // The renderer samples each pixel at its centre.
    ramp.centreX = gradient.point1.x - 0.5f;
    ramp.centreY = gradient.point1.y - 0.5f;
    ramp.radiusSquared = radius * radius;

    if (entries <= 0 || ! (radius > 0.0f) || ! std::isfinite (radius) || ramp.colour == 0)
        return ramp; // an empty reach: nothing to draw

    ramp.entriesPerPixel = (float) entries / radius;
    ramp.lastEntry = (float) entries;
    ramp.stepPerEntry = 256.0f / (float) entries;
    const auto left = (int) std::floor (ramp.centreX - radius), top = (int) std::floor (ramp.centreY - radius);
    const auto right = (int) std::ceil (ramp.centreX + radius) + 1, bottom = (int) std::ceil (ramp.centreY + radius) + 1;
    ramp.reach = { left, top, right - left, bottom - top };
    return ramp;
}

MENDORA_SPAN_LOOP void blendRadialRow (Pixel* row, int x, int count, int y, const RadialRamp& ramp, int coverage) noexcept
{
    const auto dy = (float) y - ramp.centreY;
    const auto dySquared = dy * dy;
    const auto colourRedBlue = ramp.colour & pairMask, colourAlphaGreen = (ramp.colour >> 8) & pairMask;
    const auto startX = (float) x - ramp.centreX;

    // The lookup entry nearest the distance; everything at or past the radius is the last,
    // transparent one. Entry e holds the colour scaled by 256 − ⌊256·e / entries⌋.
    auto weightAt = [&] (int i)
    {
        const auto dx = startX + (float) i;
        const auto entry = std::min ((float) (int) (std::sqrt (dx * dx + dySquared) * ramp.entriesPerPixel + 0.5f), ramp.lastEntry);
        return 256u - (Pixel) (int) (entry * ramp.stepPerEntry + 1.0e-3f);
    };

    if (coverage >= fullCoverage)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto weight = weightAt (i);
            row[i] = over (row[i], scalePair (colourRedBlue, weight), scalePair (colourAlphaGreen, weight));
        }
        return;
    }

    const auto coverageFactor = (Pixel) juce::jmax (0, coverage);
    for (int i = 0; i < count; ++i)
    {
        const auto weight = weightAt (i);
        const auto redBlue = scalePair (scalePair (colourRedBlue, weight), coverageFactor);
        const auto alphaGreen = scalePair (scalePair (colourAlphaGreen, weight), coverageFactor);
        row[i] = over (row[i], redBlue, alphaGreen);
    }
}

MENDORA_SPAN_LOOP void blendRadialMaskRow (Pixel* row, const juce::uint8* mask, int x, int count, int y, const RadialRamp& ramp) noexcept
{
    const auto dy = (float) y - ramp.centreY;
    const auto dySquared = dy * dy;
    const auto colourRedBlue = ramp.colour & pairMask, colourAlphaGreen = (ramp.colour >> 8) & pairMask;
    const auto startX = (float) x - ramp.centreX;

    for (int i = 0; i < count; ++i)
    {
        const auto dx = startX + (float) i;
        const auto entry = std::min ((float) (int) (std::sqrt (dx * dx + dySquared) * ramp.entriesPerPixel + 0.5f), ramp.lastEntry);
        const auto weight = 256u - (Pixel) (int) (entry * ramp.stepPerEntry + 1.0e-3f);
        const auto coverage = mask[i] == 0 ? 0u : (Pixel) mask[i] + 1u;
        const auto redBlue = scalePair (scalePair (colourRedBlue, weight), coverage);
        const auto alphaGreen = scalePair (scalePair (colourAlphaGreen, weight), coverage);
        row[i] = over (row[i], redBlue, alphaGreen);
    }
}

MENDORA_SPAN_LOOP void blendSolidMaskRow (Pixel* row, const juce::uint8* mask, int count, Pixel colour) noexcept
{
    const auto colourRedBlue = colour & pairMask, colourAlphaGreen = (colour >> 8) & pairMask;
    for (int i = 0; i < count; ++i)
    {
        const auto coverage = mask[i] == 0 ? 0u : (Pixel) mask[i] + 1u;
        row[i] = over (row[i], scalePair (colourRedBlue, coverage), scalePair (colourAlphaGreen, coverage));
    }
}

MENDORA_SPAN_LOOP void blendTweenRow (Pixel* row, int x, int count, const LinearTween& tween, int coverage) noexcept
{
    const auto factor = (Pixel) juce::jlimit (0, fullCoverage, coverage);
    const auto fromRedBlue = tween.from & pairMask, fromAlphaGreen = (tween.from >> 8) & pairMask;
    // As PixelARGB::tween: the pair differences wrap around in 32 bits and are masked afterwards.
    const auto stepRedBlue = (tween.to & pairMask) - fromRedBlue, stepAlphaGreen = ((tween.to >> 8) & pairMask) - fromAlphaGreen;

    auto blendTweens = [&] (auto covered)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto entry = juce::jlimit (tween.firstEntry, tween.lastEntry, ((x + i) * tween.scale - tween.start) >> 12);
            const auto amount = (Pixel) (int) ((float) (entry - tween.firstEntry) * tween.amountPerEntry + 1.0e-3f);
            auto redBlue = (fromRedBlue + ((stepRedBlue * amount) >> 8)) & pairMask;
            auto alphaGreen = (fromAlphaGreen + ((stepAlphaGreen * amount) >> 8)) & pairMask;
            if constexpr (! decltype (covered)::value)
            {
                redBlue = scalePair (redBlue, factor);
                alphaGreen = scalePair (alphaGreen, factor);
            }
            row[i] = over (row[i], redBlue, alphaGreen);
        }
    };

    // Most runs lie wholly inside the shape: their loop does without the coverage.
    if (factor < (Pixel) fullCoverage)
        blendTweens (std::false_type {});
    else
        blendTweens (std::true_type {});
}

namespace
{
/** The byte-wise average of two pixels, rounded up. */
inline Pixel averageOf (Pixel a, Pixel b) noexcept { return (a | b) - (((a ^ b) >> 1) & 0x7f7f7f7fu); }
} // namespace

MENDORA_SPAN_LOOP void averageRows (const Pixel* first, const Pixel* second, Pixel* out, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        out[i] = averageOf (first[i], second[i]);
}

MENDORA_SPAN_LOOP void widenRow (const Pixel* samples, Pixel* out, int count) noexcept
{
    const auto pairs = count / 2;
    for (int i = 0; i < pairs; ++i)
    {
        out[2 * i] = samples[i];
        out[2 * i + 1] = averageOf (samples[i], samples[i + 1]);
    }
    if ((count & 1) != 0)
        out[count - 1] = samples[pairs];
}

MENDORA_SPAN_LOOP void veilRow (const Pixel* row, const Pixel* layer, Pixel* out, int count, Pixel veil) noexcept
{
    const auto redBlue = veil & pairMask, alphaGreen = (veil >> 8) & pairMask;
    if (layer == nullptr)
    {
        for (int i = 0; i < count; ++i)
            out[i] = over (row[i], redBlue, alphaGreen);
        return;
    }

    for (int i = 0; i < count; ++i)
        out[i] = over (over (row[i], layer[i] & pairMask, (layer[i] >> 8) & pairMask), redBlue, alphaGreen);
}

MENDORA_SPAN_LOOP void veilToRgbRow (const Pixel* row, const Pixel* layer, juce::uint8* rgbRow, int count, Pixel veil) noexcept
{
    constexpr int chunk = 256;
    Pixel veiled[chunk];

    for (int done = 0; done < count; done += chunk)
    {
        const auto n = juce::jmin (chunk, count - done);
        veilRow (row + done, layer != nullptr ? layer + done : nullptr, veiled, n, veil);

        // Byte by byte (the compiler shuffles whole vectors): PixelRGB keeps blue, green, red in
        // memory (red, green, blue on macOS); the pixel words hold blue, green, red, alpha.
        auto* rgb = rgbRow + 3 * done;
       #if JUCE_LITTLE_ENDIAN
        const auto* bytes = reinterpret_cast<const juce::uint8*> (veiled);
        for (int i = 0; i < n; ++i)
        {
           #if JUCE_MAC
            rgb[3 * i] = bytes[4 * i + 2];
            rgb[3 * i + 2] = bytes[4 * i];
           #else
            rgb[3 * i] = bytes[4 * i];
            rgb[3 * i + 2] = bytes[4 * i + 2];
           #endif
            rgb[3 * i + 1] = bytes[4 * i + 1];
        }
       #else
        for (int i = 0; i < n; ++i)
        {
            rgb[3 * i] = (juce::uint8) veiled[i];
            rgb[3 * i + 1] = (juce::uint8) (veiled[i] >> 8);
            rgb[3 * i + 2] = (juce::uint8) (veiled[i] >> 16);
        }
       #endif
    }
}

MENDORA_SPAN_LOOP void opaqueRgbToRow (Pixel* row, const juce::uint8* rgb, int count) noexcept
{
    // PixelRGB keeps blue, green, red in memory (red, green, blue on macOS).
    for (int i = 0; i < count; ++i)
    {
       #if JUCE_MAC
        const Pixel red = rgb[3 * i], blue = rgb[3 * i + 2];
       #else
        const Pixel blue = rgb[3 * i], red = rgb[3 * i + 2];
       #endif
        row[i] = 0xff000000u | (red << 16) | ((Pixel) rgb[3 * i + 1] << 8) | blue;
    }
}
} // namespace BackgroundSpans
