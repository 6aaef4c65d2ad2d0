/*
 * Splits a pill into text segments, draws them and turns pointer positions into a hovered or
 * selected index. segmentRects() supplies the geometry for both paint() and segmentAt(), so the
 * drawn segments and the clickable ones agree. It works from the current labels, font height and
 * size at each call, so no cached layout has to be invalidated. The mouse handlers store their
 * result in hoveredIndex and selectedIndex, which paint() reads later.
 */
#include "ui/widgets/SegmentedPillControl.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/WidgetPainting.h"

namespace TC = TemplateConstantsV2;

SegmentedPillControl::SegmentedPillControl()
{
    setRepaintsOnMouseActivity (true);
}

int SegmentedPillControl::naturalWidth (const juce::String& label) const
{
    return WidgetPainting::textWidth (WidgetPainting::boldFont (fontHeight), label) + 2 * horizontalPadding;
}

// At exactly this width segmentRects() neither shrinks nor stretches a label. An empty control
// gives 0.
int SegmentedPillControl::getPreferredWidth() const
{
    int total = 0;
    for (const auto& label : segments)
        total += naturalWidth (label);
    return total;
}

juce::Array<juce::Rectangle<float>> SegmentedPillControl::segmentRects() const
{
    juce::Array<juce::Rectangle<float>> rects;
    const auto count = segments.size();

    if (count == 0)
        return rects;

    juce::Array<float> widths;
    auto total = 0.0f;
    for (const auto& label : segments)
    {
        widths.add ((float) naturalWidth (label));
        total += widths.getLast();
    }

    const auto W = (float) getWidth();
    auto x = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        float width;
        // Too little room scales the widths in proportion; spare room is shared equally. Natural
        // widths of 60 and 100 become 30 and 50 in a width of 80, but 80 and 120 in a width of
        // 200.
        if (W < total)
            width = widths[i] * (total > 0.0f ? W / total : 1.0f);
        else
            width = widths[i] + (W - total) / (float) count;

        rects.add ({ x, 0.0f, width, (float) getHeight() });
        x += width;
    }

    return rects;
}

int SegmentedPillControl::segmentAt (juce::Point<float> p) const
{
    const auto rects = segmentRects();

    for (int i = 0; i < rects.size(); ++i)
    {
        const auto& r = rects.getReference (i);
        // The right and bottom edges are excluded, so a point on the border between two segments
        // belongs to the right-hand one.
        if (p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom())
            return i;
    }

    return -1;
}

void SegmentedPillControl::mouseMove (const juce::MouseEvent& e)
{
    hoveredIndex = segmentAt (e.position);
}

void SegmentedPillControl::mouseExit (const juce::MouseEvent&)
{
    hoveredIndex = -1;
}

void SegmentedPillControl::mouseDown (const juce::MouseEvent& e)
{
    if (! WidgetPainting::enabledWithParents (*this))
        return;

    const auto hit = segmentAt (e.position);
    if (hit < 0)
        return;

    // Kept so that a click on the segment already selected repaints but does not call
    // onSelectionChanged.
    const auto previous = selectedIndex;
    selectedIndex = juce::jlimit (0, segments.size() - 1, hit);
    repaint();

    if (selectedIndex != previous && onSelectionChanged)
        onSelectionChanged (selectedIndex);
}

void SegmentedPillControl::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (w <= 0.0f || h <= 0.0f || segments.isEmpty())
        return;

    juce::Path pill;
    // The inset of 0.7 is half the 1.4 border stroke, which keeps the stroke's outer edge inside
    // the component.
    pill.addRoundedRectangle (0.7f, 0.7f, juce::jmax (0.0f, w - 1.4f), juce::jmax (0.0f, h - 1.4f), h / 2.0f);
    g.setColour (TC::Button::DARK_FILL);
    g.fillPath (pill);

    const auto rects = segmentRects();
    const auto enabled = WidgetPainting::enabledWithParents (*this);

    {
        // The fills are plain rectangles, so they are clipped to the pill's round ends. The clip
        // must end with this block, or it would cut off the outer half of the border stroked
        // below.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (pill);

        for (int i = 0; i < rects.size(); ++i)
        {
            const auto& r = rects.getReference (i);

            if (i == selectedIndex)
            {
                g.setGradientFill (WidgetPainting::diagonal (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2, r));
                g.fillRect (r);
            }
            else if (i == hoveredIndex && enabled)
            {
                g.setGradientFill (WidgetPainting::diagonal (TC::Button::HOVER_FILL_1, TC::Button::HOVER_FILL_2, r));
                g.fillRect (r);
            }
        }

        g.setColour (TC::Button::BORDER_NORMAL_1.withAlpha ((juce::uint8) 0x59));
        // A divider sits on the left edge of segment i and is left out on both sides of the
        // selection. With four segments and index 1 selected, only the one before index 3 is
        // drawn.
        for (int i = 1; i < rects.size(); ++i)
            if (i != selectedIndex && i - 1 != selectedIndex)
                g.fillRect (rects.getReference (i).getX() - 0.5f, 5.7f, 1.0f, juce::jmax (0.0f, h - 1.4f) - 10.0f);
    }

    g.setGradientFill (WidgetPainting::linear (TC::Button::BORDER_NORMAL_1, { 0.0f, 0.0f }, TC::Button::BORDER_NORMAL_2, { w, h }));
    g.strokePath (pill, juce::PathStrokeType (1.4f));

    g.setFont (WidgetPainting::boldFont (fontHeight));
    for (int i = 0; i < rects.size(); ++i)
    {
        g.setColour (i == selectedIndex ? TC::Button::TEXT_NORMAL : TC::Button::TEXT_NORMAL.withAlpha ((juce::uint8) 0xD1));
        g.drawFittedText (segments[i], rects.getReference (i).toNearestInt(), juce::Justification::centred, 1, 0.8f);
    }

    if (! enabled)
    {
        // Painted last so that the veil dims the labels as well as the fills.
        g.setColour (TC::Button::DARK_FILL.withAlpha ((juce::uint8) 0x73));
        g.fillPath (pill);
    }
}
