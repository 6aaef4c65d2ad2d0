#include "ui/foundation/ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& componentToWatch, std::function<void (bool)> onShowingChanged)
    : juce::ComponentMovementWatcher (&componentToWatch),
      component (componentToWatch),
      callback (std::move (onShowingChanged)),
      showing (componentToWatch.isShowing())
{
}

ShowingWatcher::~ShowingWatcher() = default;

void ShowingWatcher::recheck()
{
    const auto now = component.isShowing();
    if (now == showing)
        return;

    showing = now;
    if (callback)
        callback (now);
}

void ShowingWatcher::componentMovedOrResized (bool, bool) {}

// A new window (or none) changes what isShowing() sees, and the movement watcher reports a
// window's minimising as a visibility change of its top-level component.
void ShowingWatcher::componentPeerChanged() { recheck(); }

void ShowingWatcher::componentVisibilityChanged() { recheck(); }
