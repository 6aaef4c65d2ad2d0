#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Tells a component when it starts or stops being on screen: when it or any parent is shown
    or hidden, when it moves to another parent or window, and when its window is minimised or
    restored. Work that only matters while a view can be seen (its analysis, its timers)
    follows this instead of each host's idea of what is showing. Message thread only. */
class ShowingWatcher : private juce::ComponentMovementWatcher
{
public:
    /** onShowingChanged is called with the new state whenever isShowing() of the component
        changes; the watcher must not outlive the component. */
    ShowingWatcher (juce::Component& componentToWatch, std::function<void (bool)> onShowingChanged);
    ~ShowingWatcher() override;

    bool isShowing() const noexcept { return showing; }

    /** Checks the state again (for changes no listener reports); calls back when it moved. */
    void recheck();

private:
    // The listener overloads stay the movement watcher's; only its own hooks are ours.
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;

    juce::Component& component;
    std::function<void (bool)> callback;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShowingWatcher)
};
