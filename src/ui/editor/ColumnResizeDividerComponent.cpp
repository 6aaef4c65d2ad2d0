/*
 * Turns mouse presses on a thin handle into start, offset and end callbacks, and draws its grip.
 * mouseDown stores the press point and raises dragging, which mouseDrag and mouseUp require before
 * they report anything.
 */
#include "ui/editor/ColumnResizeDividerComponent.h"

#include "ui/constants/TemplateConstantsV2.h"

ColumnResizeDividerComponent::ColumnResizeDividerComponent()
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setRepaintsOnMouseActivity (false);
}

ColumnResizeDividerComponent::~ColumnResizeDividerComponent()
{
    onDragStart = nullptr;
    onDrag = nullptr;
    onDragEnd = nullptr;
}

juce::Rectangle<float> ColumnResizeDividerComponent::gripBounds (float w, float h, int orientation) noexcept
{
    // Centred across, inset 14 px along: an upright handle of 8 by 100 gets a 2 by 72 grip at x 3.
    // Below 28 px the length stays 0.
    if (orientation == 1)
        return { 14.0f, 1.0f + juce::jmax (h - 4.0f, 0.0f) / 2.0f, juce::jmax (w - 28.0f, 0.0f), 2.0f };
    return { 1.0f + juce::jmax (w - 4.0f, 0.0f) / 2.0f, 14.0f, 2.0f, juce::jmax (h - 28.0f, 0.0f) };
}

void ColumnResizeDividerComponent::paint (juce::Graphics& g)
{
    // The uint8 cast selects the 0 to 255 alpha overload.
    g.setColour (TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) (dragging ? 0x52 : 0x29)));
    g.fillRoundedRectangle (gripBounds ((float) getWidth(), (float) getHeight(), orientation), 1.0f);
}

void ColumnResizeDividerComponent::mouseExit (const juce::MouseEvent&)
{
    if (! dragging)
        setMouseCursor (orientation == 1 ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::LeftRightResizeCursor);
}

void ColumnResizeDividerComponent::mouseDown (const juce::MouseEvent& e)
{
    // Position and flag are set before onDragStart, so the callback already sees a running drag.
    pressScreenPosition = localPointToGlobal (e.mouseDownPosition);
    dragging = true;
    if (onDragStart)
        onDragStart();
    repaint();
}

void ColumnResizeDividerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || ! onDrag)
        return;

    // Screen positions, the start kept from the press: the handle moves with what it
    // resizes, so positions relative to it would drift.
    const auto now = localPointToGlobal (e.position);
    // A pointer moved from screen x 400 to 385.6 reports -14.
    const auto delta = orientation == 1 ? now.y - pressScreenPosition.y : now.x - pressScreenPosition.x;
    onDrag (juce::roundToInt (delta));
}

void ColumnResizeDividerComponent::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    dragging = false;
    if (onDragEnd)
        onDragEnd();
    repaint();
}
