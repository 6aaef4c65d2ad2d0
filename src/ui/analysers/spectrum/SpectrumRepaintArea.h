#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

/** Where a new set of spectrum curves changes the view's picture, so that only that part of the
    plot is painted again. A curve is drawn from its column values (one per pixel column, spread
    evenly over the plot width); a pixel can change only near a segment of a curve that moved,
    between the segment's old and new course. The plot is cut into strips of columns, and each
    strip that holds a moved segment yields one rectangle: from the highest to the lowest place
    its moved segments took before or now, widened by the reach of the strokes. No GUI code
    beyond rectangles. */
namespace SpectrumRepaintArea
{
/** Width of a strip in component units. */
constexpr int stripWidth = 24;

/** How far the drawing of a curve reaches beyond its course: the widest stroke's half width, the
    shadow's drop below the line and a pixel of smoothing, rounded up. */
constexpr float strokeReach = 4.0f;

/** The column values of each channel's curve as drawn (empty: that channel is not drawn). */
using Courses = std::array<std::vector<float>, 5>;

/** The area of the component that changes from before to after, both drawn over the same plot
    with the same floor: the whole plot (rounded out) when a curve came, went or changed its
    number of columns; empty when nothing moved. */
juce::RectangleList<int> changedArea (const Courses& before, const Courses& after, juce::Rectangle<float> plot, float floorDb);
} // namespace SpectrumRepaintArea
