#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

/** Golden images: renders of a view frozen as PNG files in tests/data/golden_images, so that
    a faster way of painting can be held to the look it replaces.

    To write the files afresh (after a deliberate change of look, never to make a failing test
    pass), run the tests with MENDORA_WRITE_GOLDEN_IMAGES=1 in the environment: each check then
    writes its image into the source tree instead of comparing, and commits are made from that. */
namespace mendora::test::ui
{
/** How far a render may stray from its golden image: no channel of any pixel by more than
    maxChannelDifference, and the mean difference over all channels of all pixels no more
    than maxMeanDifference (both in 8-bit levels). */
struct GoldenTolerance
{
    int maxChannelDifference = 0;
    double maxMeanDifference = 0.0;
};

/** Whether the regeneration switch is on. */
bool isWritingGoldenImages();

/** Compares an image with the golden file of that name (or writes it, with the switch on).
    On a mismatch the render and a difference picture go to the test artefacts folder. */
testing::AssertionResult matchesGoldenImage (const juce::Image& image, const juce::String& name, GoldenTolerance tolerance);
} // namespace mendora::test::ui
