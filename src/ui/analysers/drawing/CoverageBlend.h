#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

/** Blending one colour over a span of pixels through their coverage levels, four pixels at a
    time where the processor allows, with the framework's own pixel arithmetic: every pixel ends
    as juce::PixelARGB::blend (colour, level) leaves it (blend (colour) at level 255), so a view
    that fills its data this way paints the same pixels as it did pixel by pixel. */
namespace CoverageBlend
{
/** Blends colour over count pixels; levels[i] is pixel i's coverage (0 leaves it alone, 255
    covers it). With clipLevels, each level is first scaled by the clip's: level * (clip + 1) / 256. */
void blendColour (juce::PixelARGB* pixels, juce::PixelARGB colour, const juce::uint8* levels, const juce::uint8* clipLevels,
                  int count) noexcept;

/** pixel->blend (colour, extraAlpha) for one pixel (extraAlpha 0 .. 256), with its four
    components worked out side by side: thin lines blend their pixels one by one, hundreds of
    thousands of them per paint. */
inline void blendPixel (juce::PixelARGB* pixel, juce::PixelARGB colour, juce::uint32 extraAlpha) noexcept
{
#if defined(__SSE2__)
    // Every product fits sixteen bits (255 x 256 at most), and the sums saturate at 255 as the
    // framework's clamp does.
    const auto zero = _mm_setzero_si128();
    auto source = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) colour.getNativeARGB()), zero);
    source = _mm_srli_epi16 (_mm_mullo_epi16 (source, _mm_set1_epi16 ((short) extraAlpha)), 8);
    const auto keep = _mm_sub_epi16 (_mm_set1_epi16 (0x100), _mm_shufflelo_epi16 (source, _MM_SHUFFLE (3, 3, 3, 3)));
    void* const address = pixel;
    juce::uint32 before;
    std::memcpy (&before, address, sizeof (before));
    auto below = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) before), zero);
    below = _mm_srli_epi16 (_mm_mullo_epi16 (below, keep), 8);
    const auto after = (juce::uint32) _mm_cvtsi128_si32 (_mm_packus_epi16 (_mm_add_epi16 (source, below), zero));
    std::memcpy (address, &after, sizeof (after));
#else
    pixel->blend (colour, extraAlpha);
#endif
}
} // namespace CoverageBlend
