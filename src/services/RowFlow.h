#pragma once

#include <juce_graphics/juce_graphics.h>

/** Lays rows out from the top of a content column. Each row takes what is left of its height,
    then its gap takes what is left after it, so that in a short area the rows shrink to zero
    height from the bottom of the flow instead of overlapping. */
struct RowFlow
{
    RowFlow (int left, int top, int columnWidth, int columnHeight)
        : x (left), y (top), width (juce::jmax (columnWidth, 0)), remaining (juce::jmax (columnHeight, 0))
    {
    }

    /** The next row, full column width. */
    juce::Rectangle<int> take (int rowHeight, int gap)
    {
        const auto row = juce::jmin (rowHeight, remaining);
        const auto rowY = y;
        remaining -= row;
        const auto g = juce::jmin (gap, remaining);
        remaining -= g;
        y += row + g;
        return { x, rowY, width, row };
    }

    int x, y, width, remaining;
};
