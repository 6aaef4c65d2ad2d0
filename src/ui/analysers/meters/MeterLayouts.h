#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where the parts of the meter sections, the meter card and the meter row go, as plain
    integer arithmetic on the sizes (divisions truncate). Text widths come in measured, so the
    rules can be checked without fonts. */
namespace MeterLayouts
{
using Box = juce::Rectangle<int>;

/** A titled vertical section: title strip, optional value line, two bar columns with their
    readouts (or a badge under them), the slider in the gap between the bars. */
struct VerticalSection
{
    Box rowToggle, title, value, slider, badge;
    Box leftBar, rightBar, leftReadout, rightReadout;
};

VerticalSection verticalSection (int width, int height, int titleTextWidth, bool hasSlider, bool hasBadge);

/** A horizontal row section: title and value on the title line after 32 free pixels, two
    bars one above the other with their readouts to the left, the slider across the gap. */
struct RowSection
{
    Box title, value, slider;
    Box leftBar, rightBar, leftReadout, rightReadout;
};

RowSection rowSection (int width, int height, int titleTextWidth, int valueTextWidth, bool hasSlider);

/** The card's three sections side by side, with the lock buttons over their title lines.
    Cards in analyser hosts keep 10 px free on the left, top and bottom. The sections are of
    a fixed width, or with fillWidth share the whole width (and keep the margin on the right
    too), never narrower than the fixed width. */
struct Card
{
    std::array<Box, 3> sections;
    std::array<Box, 3> locks;
};

Card card (int width, int height, bool inset, bool fillWidth = false);

/** The row's two sections and the spacer card that fills the rest. */
struct Row
{
    std::array<Box, 2> sections;
    std::array<Box, 2> locks;
    Box spacer;
};

Row row (int width, int height, bool inset);

/** The 24-pixel layout arrow in the top right corner of a panel with a 20-pixel title strip. */
Box cornerToggle (Box panel, int titleHeight);
} // namespace MeterLayouts
