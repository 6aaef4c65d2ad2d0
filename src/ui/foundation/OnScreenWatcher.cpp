#include "ui/foundation/OnScreenWatcher.h"

#include <algorithm>
#include <map>
#include <vector>

/** The one clock that asks the watched windows whether they are minimised. It exists while
    watchers do and keeps the last answer per window, so a watcher reads no window itself. It
    also knows the covering overlays and tells every watcher when one comes or goes.

    While every window is minimised nothing on screen can change and the clock rests: a window
    restored is brought to the front, and a new watcher or window wakes it too. */
class OnScreenWatcher::MinimisedPoller : private juce::Timer
{
public:
    static MinimisedPoller*& instance()
    {
        static MinimisedPoller* poller = nullptr;
        return poller;
    }

    static std::function<bool (juce::ComponentPeer&)>& probe()
    {
        static std::function<bool (juce::ComponentPeer&)> function;
        return function;
    }

    static void add (OnScreenWatcher& watcher)
    {
        auto*& poller = instance();
        if (poller == nullptr)
            poller = new MinimisedPoller();
        poller->watchers.addIfNotAlreadyThere (&watcher);
        wake();
    }

    static void wake()
    {
        if (auto* poller = instance(); poller != nullptr && ! poller->isTimerRunning())
            poller->startTimer (minimisedPollIntervalMs);
    }

    static bool isResting()
    {
        auto* poller = instance();
        return poller == nullptr || ! poller->isTimerRunning();
    }

    static void remove (OnScreenWatcher& watcher)
    {
        auto*& poller = instance();
        if (poller == nullptr)
            return;
        poller->watchers.removeAllInstancesOf (&watcher);
        if (poller->watchers.isEmpty())
        {
            delete poller;
            poller = nullptr;
        }
    }

    /** The last answer for the window, asking it when it has none yet. */
    static bool isMinimised (juce::ComponentPeer& peer)
    {
        auto* poller = instance();
        if (poller == nullptr)
            return ask (peer);
        const auto known = poller->minimised.find (peer.getUniqueID());
        if (known != poller->minimised.end())
            return known->second;
        return poller->minimised[peer.getUniqueID()] = ask (peer);
    }

    /** The overlays that currently cover what lies beneath them (one that was deleted without
        uncovering reads as null and covers nothing). */
    static std::vector<juce::Component::SafePointer<juce::Component>>& coveringOverlays()
    {
        static std::vector<juce::Component::SafePointer<juce::Component>> overlays;
        return overlays;
    }

    /** Lets every watcher read its state again (after something other than a window changed). */
    static void updateAll()
    {
        auto* poller = instance();
        if (poller == nullptr)
            return;

        const auto snapshot = poller->watchers;
        for (auto* watcher : snapshot)
            if (poller->watchers.contains (watcher))
                watcher->update();
    }

    /** Whether some window was not minimised at the last poll. */
    bool poll()
    {
        // Ask every window once; then let the watchers re-read (a watcher may delete others
        // through its callback, so walk a copy and skip the ones that went).
        minimised.clear();
        bool anyWindowShown = false;
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
            {
                const auto iconified = ask (*peer);
                minimised[peer->getUniqueID()] = iconified;
                anyWindowShown = anyWindowShown || ! iconified;
            }

        updateAll();
        return anyWindowShown;
    }

private:
    MinimisedPoller() { startTimer (minimisedPollIntervalMs); }
    ~MinimisedPoller() override { stopTimer(); }

    static bool ask (juce::ComponentPeer& peer)
    {
        const auto& function = probe();
        return function != nullptr ? function (peer) : peer.isMinimised();
    }

    void timerCallback() override
    {
        // Rests only after a whole interval with everything minimised: a restored window is
        // brought to the front before the window manager may have marked it as restored.
        const auto anyWindowShown = poll();
        if (instance() == this && ! anyWindowShown)
            stopTimer();
    }

    juce::Array<OnScreenWatcher*> watchers;
    std::map<juce::uint32, bool> minimised; // by the peers' unique ids, which are never reused
};

OnScreenWatcher::OnScreenWatcher (juce::Component& componentToWatch, std::function<void()> callback)
    : juce::ComponentMovementWatcher (&componentToWatch), watched (componentToWatch), onChange (std::move (callback))
{
    MinimisedPoller::add (*this);
    onScreen = computeOnScreen();
}

OnScreenWatcher::~OnScreenWatcher()
{
    MinimisedPoller::remove (*this);
}

void OnScreenWatcher::componentPeerChanged()
{
    MinimisedPoller::wake();
    update();
    if (onPeerChanged != nullptr)
        onPeerChanged();
}

void OnScreenWatcher::componentParentHierarchyChanged (juce::Component& changed)
{
    juce::ComponentMovementWatcher::componentParentHierarchyChanged (changed);
    update();
}

bool OnScreenWatcher::computeOnScreen() const
{
    for (auto* c = &watched; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    auto* peer = watched.getPeer();
    return peer != nullptr && ! MinimisedPoller::isMinimised (*peer) && ! isUnderCoveringOverlay();
}

bool OnScreenWatcher::isUnderCoveringOverlay() const
{
    for (auto& covering : MinimisedPoller::coveringOverlays())
    {
        auto* overlay = covering.getComponent();
        auto* parent = overlay != nullptr ? overlay->getParentComponent() : nullptr;
        if (parent == nullptr || ! overlay->isVisible() || overlay == &watched || overlay->isParentOf (&watched)
            || ! parent->isParentOf (&watched))
            continue;

        // The watched view's branch among the overlay's siblings must lie behind the overlay.
        auto* branch = &watched;
        while (branch->getParentComponent() != parent)
            branch = branch->getParentComponent();

        if (parent->getIndexOfChildComponent (branch) < parent->getIndexOfChildComponent (overlay)
            && overlay->getBounds().contains (parent->getLocalArea (&watched, watched.getLocalBounds())))
            return true;
    }
    return false;
}

void OnScreenWatcher::update()
{
    const auto now = computeOnScreen();
    if (now == onScreen)
        return;

    onScreen = now;
    if (onChange != nullptr)
        onChange();
}

void OnScreenWatcher::setMinimisedProbe (std::function<bool (juce::ComponentPeer&)> function)
{
    MinimisedPoller::probe() = std::move (function);
    pollMinimisedWindows();
}

void OnScreenWatcher::setCovering (juce::Component& overlay, bool covers)
{
    auto& overlays = MinimisedPoller::coveringOverlays();
    overlays.erase (std::remove_if (overlays.begin(), overlays.end(), [] (const auto& o) { return o == nullptr; }), overlays.end());
    const auto known = std::find (overlays.begin(), overlays.end(), &overlay);
    if (covers == (known != overlays.end()))
        return;

    if (covers)
        overlays.emplace_back (&overlay);
    else
        overlays.erase (known);
    MinimisedPoller::updateAll();
}

void OnScreenWatcher::pollMinimisedWindows()
{
    if (auto* poller = MinimisedPoller::instance())
        poller->poll();
}

void OnScreenWatcher::windowBroughtToFront()
{
    MinimisedPoller::wake();
    pollMinimisedWindows();
}

bool OnScreenWatcher::isMinimisedCheckResting() { return MinimisedPoller::isResting(); }
