#include "ui/analysers/drawing/GradientTableCache.h"

#include <gtest/gtest.h>

namespace gradient_table_cache_test
{
juce::ColourGradient gradientOf (juce::uint8 alpha, float endX = 300.0f)
{
    juce::ColourGradient gradient (juce::Colour (0xff6020ff).withAlpha (alpha), 10.0f, 5.0f,
                                   juce::Colour (0xffff40a0).withAlpha (alpha), endX, 180.0f, false);
    gradient.addColour (0.3, juce::Colour (0xff20c0ff).withAlpha (alpha));
    return gradient;
}

/** Whether a cached table holds what the framework makes for the gradient at the scale. */
bool isFrameworksTable (const GradientTableCache::Table& table, const juce::ColourGradient& gradient, float scale)
{
    juce::HeapBlock<juce::PixelARGB> expected;
    const auto size = gradient.createLookupTable (juce::AffineTransform::scale (scale), expected);
    if (size != table.size || table.entries == nullptr)
        return false;
    for (int i = 0; i < size; ++i)
        if (expected[i].getNativeARGB() != table.entries[i].getNativeARGB())
            return false;
    return true;
}

// Each gradient and scale gets the framework's own table, made once while it keeps coming back.
TEST (GradientTableCache, GivesEachGradientTheFrameworksTableOnce)
{
    GradientTableCache cache;
    const auto faint = gradientOf (0x30), strong = gradientOf (0xd0), longer = gradientOf (0x30, 600.0f);

    const auto first = cache.get (faint, 1.0f);
    EXPECT_TRUE (isFrameworksTable (first, faint, 1.0f));
    EXPECT_TRUE (isFrameworksTable (cache.get (strong, 1.0f), strong, 1.0f));
    EXPECT_TRUE (isFrameworksTable (cache.get (longer, 1.0f), longer, 1.0f));
    EXPECT_TRUE (isFrameworksTable (cache.get (faint, 2.0f), faint, 2.0f));
    EXPECT_EQ (cache.size(), 4u);

    EXPECT_EQ (cache.get (faint, 1.0f).entries, first.entries) << "made again";
    EXPECT_EQ (cache.size(), 4u);
}

// Gradients that never come back do not pile up.
TEST (GradientTableCache, StartsAgainWhenFull)
{
    GradientTableCache cache;
    for (int i = 0; i < (int) GradientTableCache::capacity + 10; ++i)
    {
        const auto gradient = gradientOf (0x80, 100.0f + (float) i);
        EXPECT_TRUE (isFrameworksTable (cache.get (gradient, 1.0f), gradient, 1.0f));
        ASSERT_LE (cache.size(), GradientTableCache::capacity);
    }
    EXPECT_EQ (cache.size(), 10u);
}
} // namespace gradient_table_cache_test
