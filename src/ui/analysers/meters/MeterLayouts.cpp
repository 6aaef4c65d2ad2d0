/*
 * Computes the rectangles of the meter card, the meter row and their sections as plain arithmetic,
 * without touching a component. Card and row first cut the host area into sections and put a lock
 * in each; the two section functions then divide one section in its own coordinates. Heights are
 * handed out from the top through a remaining amount, so in a small space later parts shrink to
 * nothing instead of overlapping.
 */
#include "ui/analysers/meters/MeterLayouts.h"

namespace MeterLayouts
{
namespace
{
constexpr int titleStrip = 20;
constexpr int valueLine = 18;
constexpr int readoutLine = 25;
constexpr int barColumn = 48;
constexpr int columnGap = 5;
constexpr int badgeWidth = 101;
constexpr int lockFree = 32;
constexpr int rowReadoutWidth = 43;
constexpr int rowBarHeight = 20;
constexpr int sectionWidth = 101;
constexpr int sectionGap = 6;
constexpr int lockSize = 18;
constexpr int hostInset = 10;

/** A rectangle whose size is never negative, whatever the arithmetic gave. */
Box box (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (w, 0), juce::jmax (h, 0) };
}

Box lockOver (Box section, Box area)
{
    // The horizontal place comes from the section, the vertical one from the area.
    return { section.getX() + 3, area.getY() + 4, lockSize, lockSize };
}

Box hostArea (int width, int height, bool inset)
{
    Box area (0, 0, juce::jmax (width, 0), juce::jmax (height, 0));
    if (inset)
    {
        // No inset on the right: a card of fixed width ends before it, and the filling card takes
        // its own margin off in card().
        area.removeFromLeft (hostInset);
        area.removeFromTop (hostInset);
        area.removeFromBottom (hostInset);
    }
    return area;
}
} // namespace

Box cornerToggle (Box panel, int titleHeight)
{
    const int w = panel.getWidth();
    // Centres a 24-pixel square on the title strip, flush with the right edge. For a panel 101
    // wide at the origin and a title height of 20 it starts at x 77, y -2, so it reaches slightly
    // above the panel.
    return { panel.getX() + w - juce::jmin (w, 26) + 2, panel.getY() - (24 - titleHeight) / 2, 24, 24 };
}

VerticalSection verticalSection (int width, int height, int titleTextWidth, bool hasSlider, bool hasBadge)
{
    const int w = juce::jmax (width, 0);
    const int h = juce::jmax (height, 0);
    VerticalSection s;

    const int t = juce::jmin (h, titleStrip);
    s.rowToggle = cornerToggle ({ 0, 0, w, h }, t);

    // Centred, but never under the lock button at the section's top left ("OUTPUT" reached
    // into it): the title moves right of it and gives up its right margin first.
    const int titleWidth = juce::jmax (titleTextWidth, 0) + 10;
    // The lock ends at 21, so the title starts at 24 or later. In a width of 101, a text of 50
    // makes a title of 60; centring would put it at 20, so it moves to 24.
    const int titleX = juce::jmax (lockOver ({ 0, 0, w, h }, { 0, 0, w, h }).getRight() + 3, w / 2 - titleWidth / 2);
    s.title = box (titleX, 0, juce::jmin (titleWidth, w - titleX), t);

    int y = t;
    int rest = h - t;
    if (hasSlider)
    {
        s.value = box (0, y, w, juce::jmin (rest, valueLine));
        y += s.value.getHeight();
        rest -= s.value.getHeight();
    }

    // Gap and readout are served before the bars. At height 300 with a slider, 262 remain below
    // the value: 2 for the gap, 25 for the readout and 235 for the bars, which start at 40.
    const int gap = juce::jmin (rest, 2);
    rest -= gap;
    const int readout = juce::jmin (rest, readoutLine);
    const int bars = rest - readout;
    const int barTop = y + gap;

    // A narrow section keeps its left bar longest, then the gap, then the right bar. At 101 the
    // split is 48, 5 and 48.
    const int leftWidth = juce::jmin (w, barColumn);
    const int gapWidth = juce::jmin (w - leftWidth, columnGap);
    const int rightWidth = juce::jmin (w - leftWidth - gapWidth, barColumn);
    const int rightX = leftWidth + gapWidth;

    // Centred over the gap between the bars: with columns ending at 48 and starting at 53 it spans
    // x 40 to 60. It begins 15 below the bars' top and ends 25 above their bottom.
    if (hasSlider)
        s.slider = box ((leftWidth + rightX) / 2 - 10, barTop + 15, 20, bars - 40);

    s.leftBar = box (0, barTop, leftWidth, bars);
    s.rightBar = box (rightX, barTop, rightWidth, bars);

    if (hasBadge)
    {
        s.badge = box (0, barTop + bars, juce::jmin (w, badgeWidth), readout);
    }
    else
    {
        s.leftReadout = box (0, barTop + bars, leftWidth, readout);
        s.rightReadout = box (rightX, barTop + bars, rightWidth, readout);
    }

    return s;
}

RowSection rowSection (int width, int height, int titleTextWidth, int valueTextWidth, bool hasSlider)
{
    const int w = juce::jmax (width, 0);
    const int h = juce::jmax (height, 0);
    RowSection s;

    const int t = juce::jmin (h, titleStrip);

    if (hasSlider)
    {
        // The title gives way first, down to nothing, before the value does.
        const int usable = juce::jmax (w - lockFree, 0);
        // The 15 makes a shortened title leave exactly the value's space. With width 120, title
        // text 50 and value text 40, usable is 88 and the title gets 33; the value starts at 70,
        // is 50 wide and ends at 120.
        const int titleWidth = juce::jmax (juce::jmin (titleTextWidth + 10, usable - valueTextWidth - 15), 0);
        const int valueX = titleWidth + 37;
        // Once the title is at zero the value is cut at the section's edge: width 80 with value
        // text 40 leaves 43 from x 37.
        const int valueWidth = titleWidth + valueTextWidth + 10 + 37 <= w ? valueTextWidth + 10 : juce::jmax (w - valueX, 0);
        s.title = box (lockFree, 0, titleWidth, t);
        s.value = box (valueX, 0, valueWidth, t);
    }
    else
    {
        s.title = box (lockFree, 0, titleTextWidth + 10, t);
    }

    int rest = h - t;
    const int gap1 = juce::jmin (rest, 5);
    const int y1 = t + gap1;
    rest -= gap1;
    const int h1 = juce::jmin (rest, rowBarHeight);

    const int readoutWidth = juce::jmin (w, rowReadoutWidth);
    const int barWidth = w - readoutWidth;

    // Straddles both bars. At full height they cover y 25 to 45 and 49 to 69, and the slider 35 to
    // 59, ten pixels into each.
    if (hasSlider)
        s.slider = box (readoutWidth + 22, y1 + h1 - 10, barWidth - 22, 24);

    rest -= h1;
    const int gap2 = juce::jmin (rest, 4);
    rest -= gap2;
    // Takes what the upper bar left, so in a low section the lower bar shrinks first; both are
    // full from height 69.
    const int h2 = juce::jmin (rest, rowBarHeight);
    const int y2 = y1 + h1 + gap2;

    s.leftBar = box (readoutWidth, y1, barWidth, h1);
    s.rightBar = box (readoutWidth, y2, barWidth, h2);
    s.leftReadout = box (0, y1, readoutWidth, h1);
    s.rightReadout = box (0, y2, readoutWidth, h2);
    return s;
}

Card card (int width, int height, bool inset, bool fillWidth)
{
    auto area = hostArea (width, height, inset);
    Card c;
    auto columnWidth = sectionWidth;

    if (fillWidth)
    {
        // Mirrors the left inset, which is the area's x: 10 with inset, 0 without. An inset width
        // of 400 leaves 380, so each column gets (380 - 12) / 3 = 122.
        area.removeFromRight (juce::jmin (area.getWidth(), area.getX()));
        // Columns never ask for less than their fixed width; in a narrower window removeFromLeft
        // cuts the last ones short.
        columnWidth = juce::jmax (sectionWidth, (area.getWidth() - 2 * sectionGap) / 3);
    }

    for (size_t i = 0; i < c.sections.size(); ++i)
    {
        if (i > 0)
            area.removeFromLeft (sectionGap);
        c.sections[i] = area.removeFromLeft (columnWidth);
        c.locks[i] = lockOver (c.sections[i], c.sections[i]);
    }

    return c;
}

Row row (int width, int height, bool inset)
{
    auto area = hostArea (width, height, inset);
    Row r;
    // Whole-pixel division: a width of 601 gives three columns of 196, and the odd pixel goes to
    // no section.
    const int column = juce::jmax ((area.getWidth() - 2 * sectionGap) / 3, 0);

    for (size_t i = 0; i < r.sections.size(); ++i)
    {
        r.sections[i] = area.removeFromLeft (column);
        area.removeFromLeft (sectionGap);
        r.locks[i] = lockOver (r.sections[i], r.sections[i]);
    }

    r.spacer = area;
    return r;
}
} // namespace MeterLayouts
