/*
 * Finds an image's two dominant hues in a hue histogram and shifts its colourful pixels from those
 * hues toward two targets. sampleAnchors walks a sparse grid of pixels, weights each by saturation
 * × brightness and turns the heaviest bins into anchors; when only one hue stands out it walks the
 * grid again to split it by brightness. recolor turns the anchors into hue shifts and saturation
 * ratios and mixes the two for each pixel by closeness of hue. Hue is a circle in [0, 1), so
 * differences and averages must go through the wrapping helpers. Nothing is kept between calls.
 */
#include "ui/backgrounds/BackgroundImageRecolorer.h"

#include <array>
#include <cmath>

namespace BackgroundImageRecolorer
{
namespace
{
// Each bin covers 10° of hue, so the three-bin distance in heaviestBin is 30°.
constexpr int numBins = 36;
// Least saturation × brightness for a pixel to count: 0.2 × 0.1 = 0.02 is left out, since its hue
// says little.
constexpr float minimumColourfulness = 0.04f;

struct Hsb
{
    float hue, saturation, brightness;
};

/** The framework's HSB of 8-bit channels: brightness max / 255, saturation (max − min) / max,
    the hexagonal hue in [0, 1) (0 for greys). */
Hsb hsbOf (juce::Colour colour) noexcept
{
    float h, s, v;
    colour.getHSB (h, s, v);
    return { h, s, v };
}

// The short way round for a difference of two hues: 0.95 − 0.05 = 0.9 becomes −0.1. One step is
// enough because the inputs lie within (−1, 1).
float wrapHalf (float d) noexcept
{
    if (d > 0.5f)
        return d - 1.0f;
    if (d < -0.5f)
        return d + 1.0f;
    return d;
}

float wrapUnit (float h) noexcept
{
    h -= std::floor (h);
    // A tiny negative hue such as −1e-9 rounds to exactly 1 after the subtraction, which would
    // fall outside [0, 1).
    return h >= 1.0f ? 0.0f : h;
}

// Expects both hues in [0, 1): 0.95 and 0.05 are 0.1 apart, not 0.9.
float circularDistance (float a, float b) noexcept
{
    const auto d = std::abs (a - b);
    return juce::jmin (d, 1.0f - d);
}

// Sums are multiplied by each pixel's weight, so dividing by weight gives the mean.
struct Bin
{
    double weight = 0.0, hueSum = 0.0, satSum = 0.0, valueSum = 0.0;
    int count = 0;
};

template <typename Visit>
void forEachSampledPixel (const juce::Image& image, Visit&& visit)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; y += 4)
        for (int x = 0; x < data.width; x += 4)
            visit (data.getPixelColour (x, y));
}

Anchor anchorFrom (float hue, double saturationSum, double valueSum, double weight)
{
    // The negated test also catches NaN. The default anchor has weight 0, which recolor refuses.
    if (! (weight > 0.0))
        return {};

    Anchor anchor;
    anchor.hue = wrapUnit (hue);
    anchor.saturation = juce::jlimit (0.0f, 1.0f, (float) (saturationSum / weight));
    anchor.brightness = juce::jlimit (0.0f, 1.0f, (float) (valueSum / weight));
    anchor.colour = juce::Colour::fromHSV (anchor.hue, anchor.saturation, anchor.brightness, 1.0f);
    anchor.weight = (float) weight;
    return anchor;
}

/** An anchor from a bin and its two neighbours, their hues unwrapped around the bin's centre. */
Anchor anchorAroundBin (const std::array<Bin, numBins>& bins, int k)
{
    const auto centre = ((float) k + 0.5f) / (float) numBins;
    double weight = 0.0, hue = 0.0, saturation = 0.0, value = 0.0;

    for (int offset = -1; offset <= 1; ++offset)
    {
        // Adding numBins keeps the index from going negative: bin 0's left neighbour is bin 35.
        const auto& bin = bins[(size_t) ((k + offset + numBins) % numBins)];
        if (bin.count <= 0)
            continue;

        weight += bin.weight;
        const auto mean = (float) (bin.hueSum / bin.weight);
        // Averaging raw hues would fail across the seam. For bin 0 (centre 0.014) a neighbour's
        // mean of 0.98 counts as −0.02, so the average stays near red; anchorFrom wraps it back.
        hue += (double) (centre + wrapHalf (mean - centre)) * bin.weight;
        saturation += bin.satSum;
        value += bin.valueSum;
    }

    return weight > 0.0 ? anchorFrom ((float) (hue / weight), saturation, value, weight) : Anchor {};
}

/** The heaviest bin with weight above 0 (lowest index on a tie), optionally only among bins at
    least three bins from another; -1 when none qualifies. */
int heaviestBin (const std::array<Bin, numBins>& bins, int awayFrom)
{
    int best = -1;
    for (int i = 0; i < numBins; ++i)
    {
        if (! (bins[(size_t) i].weight > 0.0))
            continue;
        if (awayFrom >= 0)
        {
            // Bins 1 and 35 are 2 apart around the circle, not 34. At three or more apart, the two
            // groups of three bins that anchorAroundBin sums share no bin.
            const auto d = std::abs (i - awayFrom);
            if (juce::jmin (d, numBins - d) < 3)
                continue;
        }
        if (best < 0 || bins[(size_t) i].weight > bins[(size_t) best].weight)
            best = i;
    }
    return best;
}
} // namespace

SampledAnchors sampleAnchors (const juce::Image& image)
{
    SampledAnchors result;
    if (! image.isValid())
        return result;

    std::array<Bin, numBins> bins {};
    forEachSampledPixel (image, [&] (juce::Colour colour)
    {
        const auto hsb = hsbOf (colour);
        const auto w = hsb.saturation * hsb.brightness;
        if (w < minimumColourfulness)
            return;

        // Hue 0.5 goes to bin 18; the clamp keeps the index inside the array at the upper end.
        auto& bin = bins[(size_t) juce::jlimit (0, numBins - 1, (int) std::floor (hsb.hue * (float) numBins))];
        bin.weight += w;
        bin.hueSum += (double) (hsb.hue * w);
        bin.satSum += (double) (hsb.saturation * w);
        bin.valueSum += (double) (hsb.brightness * w);
        ++bin.count;
    });

    const auto first = heaviestBin (bins, -1);
    // No colourful pixel was found: both anchors keep weight 0, and recolor then returns its
    // input.
    if (first < 0)
        return result;

    const auto second = heaviestBin (bins, first);
    if (second >= 0)
    {
        const auto a = anchorAroundBin (bins, first), b = anchorAroundBin (bins, second);
        // Weight chose the bins, but brightness decides the roles. On equal brightness the heavier
        // bin becomes the dark anchor.
        if (a.brightness > b.brightness)
            result = { b, a };
        else
            result = { a, b };
        return result;
    }

    // One hue only: split its pixels at brightness 0.35.
    const auto centre = ((float) first + 0.5f) / (float) numBins;
    double weight[2] {}, hue[2] {}, saturation[2] {}, value[2] {};
    // The bins hold only sums, so splitting by brightness needs the pixels again.
    forEachSampledPixel (image, [&] (juce::Colour colour)
    {
        const auto hsb = hsbOf (colour);
        const auto w = hsb.saturation * hsb.brightness;
        if (w < minimumColourfulness || circularDistance (hsb.hue, centre) > 0.1f)
            return;

        const auto group = hsb.brightness < 0.35f ? 0 : 1;
        weight[group] += w;
        hue[group] += (double) ((centre + wrapHalf (hsb.hue - centre)) * w);
        saturation[group] += (double) (hsb.saturation * w);
        value[group] += (double) (hsb.brightness * w);
    });

    for (int group = 0; group < 2; ++group)
    {
        auto& anchor = group == 0 ? result.dark : result.light;
        // If every counted pixel is at 0.35 or brighter, the dark anchor stays empty and recolor
        // leaves the image as it is.
        anchor = weight[group] > 0.0 ? anchorFrom ((float) (hue[group] / weight[group]), saturation[group], value[group], weight[group])
                                     : Anchor {};
    }
    return result;
}

juce::Image recolor (const juce::Image& image, const SampledAnchors& anchors, juce::Colour targetDark,
                     juce::Colour targetLight, float strength)
{
    if (! image.isValid())
        return image;

    // The saturation limit also keeps the ratios below from dividing by zero or growing without
    // bound.
    const auto usable = [] (const Anchor& a) { return a.weight > 0.0f && a.saturation > 0.01f; };
    if (! usable (anchors.dark) || ! usable (anchors.light))
        return image;

    const auto darkTarget = hsbOf (targetDark), lightTarget = hsbOf (targetLight);
    const auto shiftDark = wrapHalf (darkTarget.hue - anchors.dark.hue);
    const auto shiftLight = wrapHalf (lightTarget.hue - anchors.light.hue);
    // A factor rather than an offset, so paler pixels stay paler: target 0.6 over anchor 0.3 gives
    // 2, taking a pixel from 0.2 to 0.4.
    const auto ratioDark = darkTarget.saturation / anchors.dark.saturation;
    const auto ratioLight = lightTarget.saturation / anchors.light.saturation;

    // A juce::Image shares its pixels when copied by value; the deep copy keeps the writes below
    // off the input.
    auto result = image.createCopy();
    const juce::Image::BitmapData data (result, juce::Image::BitmapData::readWrite);

    // Artwork has long runs of one colour: a pixel like the one before takes its result.
    juce::Colour previousIn, previousOut;
    bool havePrevious = false;

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            const auto colour = data.getPixelColour (x, y);
            if (colour.getAlpha() == 0)
                continue;
            // The result depends on the pixel's colour alone, so a run may continue from one row
            // into the next.
            if (havePrevious && colour == previousIn)
            {
                data.setPixelColour (x, y, previousOut);
                continue;
            }

            const auto hsb = hsbOf (colour);
            const auto maxChannel = juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue());

            // Near-greys and near-blacks have no dependable hue; shifting it would tint them.
            auto neutral = maxChannel == 0 || hsb.saturation < 0.02f || hsb.brightness < 0.005f;
            float gDark = 0.0f, gLight = 0.0f;
            if (! neutral)
            {
                const auto dD = circularDistance (hsb.hue, anchors.dark.hue);
                const auto dL = circularDistance (hsb.hue, anchors.light.hue);
                // The pull of an anchor is 1 at its own hue, about 0.61 at a distance of 0.08 and
                // 0.04 at 0.2.
                gDark = std::exp (-78.125f * dD * dD);
                gLight = std::exp (-78.125f * dL * dL);
                // A hue about 0.43 or more from both anchors belongs to neither, and the weights
                // below would divide by almost nothing.
                neutral = gDark + gLight <= 1e-6f;
            }

            auto out = colour;
            if (neutral)
            {
                if (strength != 1.0f)
                    out = colour.withMultipliedBrightness (strength);
            }
            else
            {
                // The shares add up to 1. A pixel on the dark hue with the light one 0.2 away
                // takes about 96% of the dark shift; one midway takes half of each.
                const auto wDark = gDark / (gDark + gLight), wLight = gLight / (gDark + gLight);
                const auto hue = wrapUnit (hsb.hue + wDark * shiftDark + wLight * shiftLight);
                const auto saturation = juce::jlimit (0.0f, 1.0f, hsb.saturation * (wDark * ratioDark + wLight * ratioLight));
                const auto brightness = juce::jlimit (0.0f, 1.0f, hsb.brightness * strength);
                // The colour is built opaque and then given the pixel's own alpha, so soft edges
                // stay soft.
                out = juce::Colour::fromHSV (hue, saturation, brightness, 1.0f).withAlpha (colour.getAlpha());
            }

            if (out != colour)
                data.setPixelColour (x, y, out);
            previousIn = colour;
            previousOut = out;
            havePrevious = true;
        }
    }

    return result;
}
} // namespace BackgroundImageRecolorer
