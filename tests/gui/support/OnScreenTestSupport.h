#pragma once

#include "ui/foundation/OnScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

namespace mendora::test::ui
{
/** Minimises windows for a test, which a display without a window manager cannot do: while it
    lives, the on-screen watchers read a window as minimised when the test says so. */
class ScopedMinimisedWindows
{
public:
    ScopedMinimisedWindows()
    {
        OnScreenWatcher::setMinimisedProbe ([this] (juce::ComponentPeer& peer) { return minimised.count (peer.getUniqueID()) > 0; });
    }

    ~ScopedMinimisedWindows() { OnScreenWatcher::setMinimisedProbe ({}); }

    /** Minimises or restores the window that holds the component; the watchers hear of it at
        once unless tellWatchers is false (then at their next check). */
    void set (juce::Component& inWindow, bool shouldBeMinimised, bool tellWatchers = true)
    {
        if (auto* peer = inWindow.getPeer())
        {
            if (shouldBeMinimised)
                minimised.insert (peer->getUniqueID());
            else
                minimised.erase (peer->getUniqueID());
        }
        if (tellWatchers)
            OnScreenWatcher::pollMinimisedWindows();
    }

private:
    std::set<juce::uint32> minimised;
};
} // namespace mendora::test::ui
