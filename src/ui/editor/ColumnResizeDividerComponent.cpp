#include "ui/editor/ColumnResizeDividerComponent.h"

#include "ui/constants/TemplateConstantsV2.h"

ColumnResizeDividerComponent::ColumnResizeDividerComponent()
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setRepaintsOnMouseActivity (false);
}

void ColumnResizeDividerComponent::paint (juce::Graphics& g)
{
    namespace TC = TemplateConstantsV2;
    const auto area = getLocalBounds().toFloat();
    const float gripHeight = juce::jmin (48.0f, area.getHeight() * 0.3f);
    const auto grip = juce::Rectangle<float> (2.0f, gripHeight).withCentre (area.getCentre());
    g.setColour ((hovered || dragging ? TC::CorePalette::ACCENT_PINK : TC::Text::HINT).withMultipliedAlpha (0.8f));
    g.fillRoundedRectangle (grip, 1.0f);
}

void ColumnResizeDividerComponent::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void ColumnResizeDividerComponent::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void ColumnResizeDividerComponent::mouseDown (const juce::MouseEvent& e)
{
    dragStartScreenX = localPointToGlobal (e.position).x;
    dragging = true;
    repaint();
    if (onDragStart)
        onDragStart();
}

void ColumnResizeDividerComponent::mouseDrag (const juce::MouseEvent& e)
{
    // Screen positions, the start kept from the press: the handle moves with the column while
    // it is dragged, so positions relative to it would drift.
    const auto distance = juce::roundToInt (localPointToGlobal (e.position).x - dragStartScreenX);
    if (onDrag)
        onDrag (distance);
}

void ColumnResizeDividerComponent::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
    if (onDragEnd)
        onDragEnd();
}
