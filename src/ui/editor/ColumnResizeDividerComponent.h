#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The drag handle between the main panel and the right column. Reports a drag as the
    horizontal distance from where it started (screen pixels, rounded, positive to the right),
    so the owner can resize the column while the handle itself moves. */
class ColumnResizeDividerComponent : public juce::Component
{
public:
    ColumnResizeDividerComponent();

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    std::function<void()> onDragStart;
    std::function<void (int)> onDrag;
    std::function<void()> onDragEnd;

private:
    bool hovered = false, dragging = false;
    float dragStartScreenX = 0.0f;
};
