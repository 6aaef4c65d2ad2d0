#include "ui/analysers/drawing/CoverageBlend.h"

#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
/** One pixel, as PixelARGB::blend (colour, level) with level 256 standing for blend (colour). */
inline void blendOne (juce::PixelARGB& pixel, juce::PixelARGB colour, juce::uint32 level) noexcept
{
    if (level >= 256)
        pixel.blend (colour);
    else if (level > 0)
        pixel.blend (colour, level);
}

inline juce::uint32 levelAt (const juce::uint8* levels, const juce::uint8* clipLevels, int i) noexcept
{
    auto level = (juce::uint32) levels[i];
    if (clipLevels != nullptr)
        level = (level * ((juce::uint32) clipLevels[i] + 1)) >> 8;
    return level >= 255 ? 256 : level;
}
} // namespace

void CoverageBlend::blendColour (juce::PixelARGB* pixels, juce::PixelARGB colour, const juce::uint8* levels,
                                 const juce::uint8* clipLevels, int count) noexcept
{
    int i = 0;

#if defined(__SSE2__)
    // Each pixel's two component pairs in 16-bit lanes: blue and red (even), green and alpha
    // (odd). Every product stays below 2^16 (a component times a level of at most 256), so the
    // framework's 32-bit sums per pair are the same numbers lane by lane.
    const auto componentMask = _mm_set1_epi32 (0x00ff00ff);
    const auto colourWord = _mm_set1_epi32 ((int) colour.getNativeARGB());
    const auto colourEven = _mm_and_si128 (colourWord, componentMask);
    const auto colourOdd = _mm_and_si128 (_mm_srli_epi16 (colourWord, 8), componentMask);
    const auto zero = _mm_setzero_si128(), full = _mm_set1_epi16 (255), whole = _mm_set1_epi16 (256), one = _mm_set1_epi16 (1);
    auto* bytes = reinterpret_cast<juce::uint8*> (pixels);

    for (; i + 4 <= count; i += 4)
    {
        juce::uint32 fourLevels;
        std::memcpy (&fourLevels, levels + i, sizeof (fourLevels));
        if (fourLevels == 0)
            continue;

        // Each pixel's level in both lanes of its pairs.
        auto level = _mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) fourLevels), zero);
        if (clipLevels != nullptr)
        {
            juce::uint32 fourClips;
            std::memcpy (&fourClips, clipLevels + i, sizeof (fourClips));
            const auto clip = _mm_add_epi16 (_mm_unpacklo_epi8 (_mm_cvtsi32_si128 ((int) fourClips), zero), one);
            level = _mm_srli_epi16 (_mm_mullo_epi16 (level, clip), 8);
        }
        level = _mm_sub_epi16 (level, _mm_cmpeq_epi16 (level, full)); // 255 covers fully: 256
        level = _mm_unpacklo_epi16 (level, level);

        const auto sourceEven = _mm_srli_epi16 (_mm_mullo_epi16 (colourEven, level), 8);
        const auto sourceOdd = _mm_srli_epi16 (_mm_mullo_epi16 (colourOdd, level), 8);
        auto keep = _mm_shufflelo_epi16 (sourceOdd, _MM_SHUFFLE (3, 3, 1, 1));
        keep = _mm_sub_epi16 (whole, _mm_shufflehi_epi16 (keep, _MM_SHUFFLE (3, 3, 1, 1)));

        auto* target = reinterpret_cast<__m128i*> (bytes + 4 * i);
        const auto destination = _mm_loadu_si128 (target);
        const auto destinationEven = _mm_and_si128 (destination, componentMask);
        const auto destinationOdd = _mm_and_si128 (_mm_srli_epi16 (destination, 8), componentMask);
        const auto even = _mm_min_epi16 (_mm_add_epi16 (sourceEven, _mm_srli_epi16 (_mm_mullo_epi16 (destinationEven, keep), 8)), full);
        const auto odd = _mm_min_epi16 (_mm_add_epi16 (sourceOdd, _mm_srli_epi16 (_mm_mullo_epi16 (destinationOdd, keep), 8)), full);
        _mm_storeu_si128 (target, _mm_or_si128 (even, _mm_slli_epi16 (odd, 8)));
    }
#endif

    for (; i < count; ++i)
        blendOne (pixels[i], colour, levelAt (levels, clipLevels, i));
}
