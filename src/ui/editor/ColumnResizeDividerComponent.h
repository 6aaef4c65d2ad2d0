#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A thin drag handle that knows nothing of what it resizes: it reports the start of a
    press, the pointer's offset from the press point along its axis on every drag event, and
    the release. Offsets are measured in screen pixels from where the press began, so the
    owner can move the handle itself during the drag without the offsets drifting. The owner
    sets the orientation, bounds, cursor and whether the handle takes clicks. */
class ColumnResizeDividerComponent : public juce::Component
{
public:
    ColumnResizeDividerComponent();
    ~ColumnResizeDividerComponent() override;

    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onDragStart;
    std::function<void (int)> onDrag;
    std::function<void()> onDragEnd;

    /** 0: a vertical grip dragged left and right; 1: a horizontal grip dragged up and down. */
    int orientation = 0;
    bool dragging = false;

    /** The grip's rectangle for a handle of that size and orientation. */
    static juce::Rectangle<float> gripBounds (float width, float height, int orientation) noexcept;

private:
    juce::Point<float> pressScreenPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnResizeDividerComponent)
};
