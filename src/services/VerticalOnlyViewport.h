#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A viewport that scrolls only up and down (a sideways trackpad swipe snaps back), and that
    keeps an enclosing viewport from scrolling by drag while it moves itself: the outer drag
    returns 200 ms after this one stops. */
class VerticalOnlyViewport : public juce::Viewport,
                             private juce::Timer
{
public:
    VerticalOnlyViewport() = default;
    ~VerticalOnlyViewport() override;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

    bool isParentDragSuspended() const noexcept { return parentDragSuspended; }

    static constexpr int parentDragPauseMs = 200;

private:
    void timerCallback() override;
    juce::Viewport* findEnclosingViewport() const;

    bool parentDragSuspended = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalOnlyViewport)
};
