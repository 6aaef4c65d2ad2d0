#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Follows whether a component is on screen: the component and all its parents are visible, no
    covering overlay lies over it and the top one sits on the desktop in a window that is not
    minimised. Views that draw on a clock run the clock only while this holds, so a hidden page,
    a view covered by another page or a minimised window costs no wake-ups.

    Visibility and parent changes arrive as component notifications, and so does a window
    brought to the front (as a restored window is). Minimising sends a component nothing on
    every platform, so while watchers exist one shared clock asks their windows every
    minimisedPollIntervalMs whether they are minimised (one query per window); it rests while
    every window is minimised, until one is brought to the front or a window or watcher comes.

    Message thread only. The watcher must not outlive the component it watches. */
class OnScreenWatcher : private juce::ComponentMovementWatcher
{
public:
    /** onChange is called after the state changed, with the watcher already updated. */
    OnScreenWatcher (juce::Component& componentToWatch, std::function<void()> onChange);
    ~OnScreenWatcher() override;

    bool isOnScreen() const noexcept { return onScreen; }
    juce::Component& getWatched() const noexcept { return watched; }

    /** Called after the component's window changed, whether or not that changed the state. */
    std::function<void()> onPeerChanged;

    /** Reads the state again now and calls onChange when it changed. */
    void update();

    static constexpr int minimisedPollIntervalMs = 250;

    /** How a window's minimised state is read (the peer's own answer unless a test replaces it;
        an empty function restores it). Windows cannot be minimised without a window manager,
        which test displays do not have. */
    static void setMinimisedProbe (std::function<bool (juce::ComponentPeer&)> probe);

    /** Runs the shared minimised check at once, as its clock would. */
    static void pollMinimisedWindows();

    /** Whether the shared check's clock is stopped (every window was minimised through a whole
        interval, or there are no watchers). */
    static bool isMinimisedCheckResting();

    /** Declares that an overlay hides whatever lies beneath it within its bounds (a sheet fully in
        place over a page) or no longer does (it starts to leave). Views under a covering overlay,
        in its parent and behind it in z-order, count as off screen; views inside it or in front
        of it do not. A deleted overlay covers nothing. Watchers read a change of the overlay's
        bounds or z-order at the next shared check. */
    static void setCovering (juce::Component& overlay, bool covers);

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override { update(); }
    // Any visibility change up the chain, without the base class's own minimised query.
    void componentVisibilityChanged (juce::Component&) override { update(); }
    void componentParentHierarchyChanged (juce::Component& changed) override;
    // A window restored from minimised is mapped again, which brings it to the front.
    void componentBroughtToFront (juce::Component&) override { windowBroughtToFront(); }
    static void windowBroughtToFront();

    bool computeOnScreen() const;
    bool isUnderCoveringOverlay() const;

    juce::Component& watched;
    std::function<void()> onChange;
    bool onScreen = false;

    class MinimisedPoller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnScreenWatcher)
};
