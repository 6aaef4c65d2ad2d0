/*
 * Holds CoverageBlend's span and single-pixel blends to exact equality with
 * juce::PixelARGB::blend, with no rounding tolerance. For spans, blendOneByOne is the reference:
 * it and blendColour start from equal pixels, levels and clip, and the packed results are
 * compared. For single pixels the framework's blend is called directly at each extra opacity. The
 * random generators have fixed seeds, so a failing pixel comes back on the next run.
 */
#include "ui/analysers/drawing/CoverageBlend.h"

#include <gtest/gtest.h>

#include <vector>

namespace coverage_blend_test
{
/** Pixel by pixel, as the views blended before spans were blended at once. */
void blendOneByOne (std::vector<juce::PixelARGB>& pixels, juce::PixelARGB colour, const std::vector<juce::uint8>& levels,
                    const juce::uint8* clip)
{
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        auto level = (int) levels[i];
        // The + 1 makes a clip of 255 keep the level whole (level * 256 >> 8), while a clip of 0
        // still gives 0. Level 200 under clip 127 becomes 200 * 128 >> 8 = 100.
        if (clip != nullptr)
            level = (level * ((int) clip[i] + 1)) >> 8;
        // Full cover needs the plain blend: an extra opacity of 255 counts as 255 of 256 and would
        // turn a channel of 255 into 254.
        if (level >= 255)
            pixels[i].blend (colour);
        else if (level > 0)
            pixels[i].blend (colour, (juce::uint32) level);
    }
}

TEST (CoverageBlend, LeavesEveryPixelAsTheFrameworksBlendDoes)
{
    // Every level (with the edge values 0, 1, 254 and 255 among them), clipped and not, over
    // translucent, opaque and clear pixels, in spans whose lengths leave a tail of 0 to 3 pixels.
    juce::Random random (17);
    for (const auto colour : { juce::Colour (0xe6ff8040u), juce::Colour (0xffffffffu), juce::Colour (0x03102030u), juce::Colour (0x00000000u) })
        for (const bool clipped : { false, true })
            for (const int count : { 1, 3, 4, 7, 32, 259 })
            {
                std::vector<juce::PixelARGB> expected ((size_t) count), actual;
                std::vector<juce::uint8> levels ((size_t) count), clip ((size_t) count);
                for (int i = 0; i < count; ++i)
                {
                    const auto pick = random.nextInt (6);
                    // Half the picks force an edge value, which evenly random levels would seldom
                    // hit: pick 2 gives 1 at i = 4 but 254 at i = 5.
                    levels[(size_t) i] = (juce::uint8) (pick == 0 ? 0 : pick == 1 ? 255 : pick == 2 ? (i % 4 == 0 ? 1 : 254) : random.nextInt (256));
                    clip[(size_t) i] = (juce::uint8) (random.nextBool() ? 255 : random.nextInt (256));
                    const auto alpha = (juce::uint8) (i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : random.nextInt (256));
                    // getPixelARGB premultiplies, so a pixel of alpha 0 is all zero whatever its
                    // random channels were.
                    expected[(size_t) i] = juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                         (juce::uint8) random.nextInt (256), alpha).getPixelARGB();
                }
                // Both blends work in place, so the copy must be taken before either runs.
                actual = expected;

                blendOneByOne (expected, colour.getPixelARGB(), levels, clipped ? clip.data() : nullptr);
                CoverageBlend::blendColour (actual.data(), colour.getPixelARGB(), levels.data(), clipped ? clip.data() : nullptr, count);

                for (int i = 0; i < count; ++i)
                    ASSERT_EQ (actual[(size_t) i].getNativeARGB(), expected[(size_t) i].getNativeARGB())
                        << "pixel " << i << " of " << count << ", level " << (int) levels[(size_t) i] << (clipped ? ", clipped" : "");
            }
}
TEST (CoverageBlend, SinglePixelsBlendAsTheFrameworksBlendDoes)
{
    // Every extra opacity from none to 256 (a full blend), with colours at the ends of the
    // range (clear, faint, opaque white) and random ones, over clear, opaque and random pixels.
    juce::Random random (29);
    std::vector<juce::PixelARGB> colours { juce::Colour (0x00000000u).getPixelARGB(), juce::Colour (0x01ffffffu).getPixelARGB(),
                                           juce::Colour (0xffffffffu).getPixelARGB(), juce::Colour (0xe6ff8040u).getPixelARGB() };
    std::vector<juce::PixelARGB> below { juce::Colour (0x00000000u).getPixelARGB(), juce::Colour (0xffffffffu).getPixelARGB(),
                                         juce::Colour (0xff000000u).getPixelARGB() };
    for (int i = 0; i < 24; ++i)
    {
        // Captured by reference so that the draws move the shared generator on; a copy would
        // repeat the same colours in each turn of the loop.
        const auto randomColour = [&random]
        {
            return juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                 (juce::uint8) random.nextInt (256))
                .getPixelARGB();
        };
        colours.push_back (randomColour());
        below.push_back (randomColour());
    }

    // 28 colours over 27 pixels at 257 opacities make 194,292 blends.
    for (const auto& colour : colours)
        for (const auto& pixel : below)
            for (juce::uint32 extraAlpha = 0; extraAlpha <= 256; ++extraAlpha)
            {
                // Fresh copies for each opacity keep one blend's result from becoming the next
                // one's background.
                auto expected = pixel, actual = pixel;
                expected.blend (colour, extraAlpha);
                CoverageBlend::blendPixel (&actual, colour, extraAlpha);
                ASSERT_EQ (actual.getNativeARGB(), expected.getNativeARGB())
                    << "colour " << std::hex << colour.getNativeARGB() << " over " << pixel.getNativeARGB() << std::dec << " at " << extraAlpha;
            }
}
} // namespace coverage_blend_test
