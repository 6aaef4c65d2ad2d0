#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <vector>

/** The numbers behind a spectrogram paint and its control layout, kept apart from the component
    so they can be checked without a display. nearest() rounds half to even. */
namespace SpectrogramRenderPlan
{
int nearest (double value) noexcept;

/** One drawn spectrum row: which copied frame it shows and how deep it sits. */
struct RenderedFrameSlice
{
    int frameIndex = 0;                // in the copied rows, 0 = oldest
    float age = 0.0f;                  // depth units, 0 = newest
    float depthPosition = 0.0f;        // depth of its points, equal to age
    float sortDepth = 0.0f;            // view depth of its centre; far slices are drawn first
    juce::Point<float> centre;         // component pixels
};

/** Spreads min(slices, frames) slices evenly over the frames, the newest included; fills frame
    index, age and depth position. Reuses the vector's storage. */
void chooseSlices (int frameCount, int renderedSlices, std::vector<RenderedFrameSlice>& slices);

/** Newer slices are drawn stronger: 1 for the newest, 0.85 after 0.08 depth units, then
    linearly to the fade opacity at one depth unit. */
float fadeFactor (float age, float fadeOpacity) noexcept;

/** Opacity of a slice from the level fraction of its peak: 0.1 .. 0.96. */
float sliceAlpha (float peakLevelFraction, float intensityAlpha, float age, float fadeOpacity) noexcept;

/** nearest(255 x alpha). */
juce::uint8 alphaByte (float alpha) noexcept;

/** How many points a slice draws for a front edge of the given pixel length: about one per
    pixel, never more than the row has. */
int pointCount (int rowPoints, float frontEdgeLength) noexcept;

/** Every stride-th display point, so that count points cover the row. */
int pointStride (int rowPoints, int count) noexcept;

/** Label box sizes of the axes for a layout label size. */
struct AxisLabelMetrics
{
    float fontSize = 12.0f;
    int width = 40, height = 16, gap = 48, textOffset = 4, sideOffset = 6;

    static AxisLabelMetrics forLabelSize (float labelSize) noexcept;
};

/** Child bounds of the component's top row and the warp slider. */
struct ControlLayout
{
    juce::Rectangle<int> dbFloorSelector;
    std::array<juce::Rectangle<int>, 5> channelButtons; // stereo, left, right, mid, side
    juce::Rectangle<int> title;                         // empty when hidden
    juce::Rectangle<int> gridWarpSlider;
    float fontSize = 12.0f;
    bool titleShown = false;
};

/** Lays out a component of the size; titleTextWidth gives the title's width in a bold font of a
    size, rounded up to whole pixels, and captionWidth (when given) the width a channel button
    (by index) of a height needs for its caption at a font size: the wide buttons grow to it. */
ControlLayout layoutControls (int width, int height, const std::function<int (float)>& titleTextWidth,
                              const std::function<int (int, int, float)>& captionWidth = nullptr);

/** The strip of the component where the mouse wheel bends the frequency axis. */
juce::Rectangle<int> warpStripBounds (int height) noexcept;
} // namespace SpectrogramRenderPlan
