#pragma once

#include <juce_graphics/juce_graphics.h>

/** The Stack Blur: an in-place blur close to a Gaussian, in two passes (rows, then columns)
    that cost the same for any radius. Every 8-bit channel is blurred alike, in its stored
    (premultiplied) form; pixels beyond an edge repeat the edge pixel. */
namespace StackBlur
{
inline constexpr int maxRadius = 254;

/** Blurs an image of four bytes per pixel; the radius is limited to maxRadius. Images that
    are invalid, empty or not 32-bit are left alone. */
void apply (juce::Image& image, int radius);

/** The algorithm's published tables: mul[r] / 2^shr[r] is about 1 / (r + 1)^2. */
extern const juce::uint16 stackBlurMul[maxRadius + 1];
extern const juce::uint8 stackBlurShr[maxRadius + 1];
} // namespace StackBlur
