/*
 * Pins the horizontal offset to 0 at each change of the visible area, switches the enclosing
 * viewport's drag scrolling off at the first change of a movement, and hands it back from a timer.
 */
#include "services/VerticalOnlyViewport.h"

VerticalOnlyViewport::~VerticalOnlyViewport()
{
    stopTimer();
}

juce::Viewport* VerticalOnlyViewport::findEnclosingViewport() const
{
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* viewport = dynamic_cast<juce::Viewport*> (c))
            if (dynamic_cast<VerticalOnlyViewport*> (c) == nullptr)
                return viewport;

    return nullptr;
}

void VerticalOnlyViewport::visibleAreaChanged (const juce::Rectangle<int>&)
{
    if (getViewPositionX() != 0 && getViewedComponent() != nullptr)
        setViewPosition (0, getViewPositionY());

    if (! parentDragSuspended)
    {
        parentDragSuspended = true;
        if (auto* outer = findEnclosingViewport())
            outer->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    }

    // Starting a JUCE timer that already runs resets its countdown, so the callback comes once 200
    // ms pass without a further change.
    startTimer (parentDragPauseMs);
}

void VerticalOnlyViewport::timerCallback()
{
    stopTimer();

    if (parentDragSuspended)
    {
        parentDragSuspended = false;
        if (auto* outer = findEnclosingViewport())
            outer->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    }
}
