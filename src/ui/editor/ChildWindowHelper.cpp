// The X11 declarations (and JUCE's own X11 function table) come with the module header.
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ui/editor/ChildWindowHelper.h"

#include <limits>
#include <vector>

namespace ChildWindowHelper
{
namespace
{
    // One window kept above one parent. Both pointers become null when their component is deleted,
    // so an entry may outlive either. The transient flag records which of the two mechanisms was
    // used, because release has to undo that same one.
    struct Attachment
    {
        juce::Component::SafePointer<juce::TopLevelWindow> window;
        juce::Component::SafePointer<juce::Component> parentTop;
        bool transient = false;
    };

    // The one list shared by the functions below. It has no lock, so they belong on the message
    // thread like other component calls.
    std::vector<Attachment>& attachments()
    {
        static std::vector<Attachment> list;
        return list;
    }

    juce::Component* topLevelOf (juce::Component* component)
    {
        return component != nullptr ? component->getTopLevelComponent() : nullptr;
    }

#if JUCE_LINUX || JUCE_BSD
    ::Display* display()
    {
        auto* windowSystem = juce::XWindowSystem::getInstance();
        return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
    }

    ::Window windowOf (juce::Component* component)
    {
        // A component has a native handle only while its top-level component has a peer; before
        // that, or after the peer is removed, the result is 0.
        auto* top = topLevelOf (component);
        auto* peer = top != nullptr ? top->getPeer() : nullptr;
        return peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }

    /** Walks up from the window to the child of the root window that holds it. */
    ::Window outermostWindow (::Display* d, ::Window w)
    {
        // For an editor window E inside a host container C inside a frame F on the root, the walk
        // goes E, C, F and returns F. A failed query gives 0. The depth limit bounds the number of
        // server round trips, and reaching it returns the window arrived at so far.
        auto* x = juce::X11Symbols::getInstance();
        for (int depth = 0; w != 0 && depth < 32; ++depth)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (x->xQueryTree (d, w, &root, &parent, &children, &count) == 0)
                return 0;
            // Only the parent is wanted, but Xlib allocates the child list on each query and the
            // caller has to free it.
            if (children != nullptr)
                x->xFree (children);
            if (parent == 0 || parent == root)
                return w;
            w = parent;
        }
        return w;
    }

    // Sets the transient mark, or deletes it when parent is 0. Returns false without touching
    // anything when there is no X11 display or the window has no native window yet.
    bool setTransientFor (juce::TopLevelWindow& window, ::Window parent)
    {
        auto* d = display();
        const auto w = windowOf (&window);
        if (d == nullptr || w == 0)
            return false;

        auto* x = juce::X11Symbols::getInstance();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // Xlib takes format 32 data as an array of longs, and a Window has that width, so its
        // address can be passed directly even where a long has 64 bits.
        if (parent != 0)
            x->xChangeProperty (d, w, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace, (const unsigned char*) &parent, 1);
        else
            x->xDeleteProperty (d, w, XA_WM_TRANSIENT_FOR);
        // Waits until the server has processed the change, so the property is in place before the
        // caller goes on to raise the window.
        x->xSync (d, False);
        return true;
    }
#endif

    // Returns true only if the transient mark was set; false tells the caller to fall back on
    // always-on-top. The mark names the parent's outermost window, since an editor embedded in a
    // host is not itself a child of the root window.
    bool attachNatively (juce::TopLevelWindow& window, juce::Component* parentTop)
    {
#if JUCE_MAC
        juce::ignoreUnused (window, parentTop);
        return false;
#elif JUCE_LINUX || JUCE_BSD
        const auto parent = (::Window) getTopLevelNativeHandle (parentTop);
        return parent != 0 && setTransientFor (window, parent);
#else
        juce::ignoreUnused (window, parentTop);
        return false;
#endif
    }

    void detachNatively (juce::TopLevelWindow& window)
    {
#if JUCE_LINUX || JUCE_BSD
        setTransientFor (window, 0);
#else
        juce::ignoreUnused (window);
#endif
    }

    // Undoes whichever mechanism the entry records. The entry itself stays in the list, so the
    // caller has to erase it.
    void release (Attachment& attachment)
    {
        if (attachment.window == nullptr)
            return;
        if (attachment.transient)
            detachNatively (*attachment.window);
        else
            attachment.window->setAlwaysOnTop (false);
    }
} // namespace

// The reference is weak, so it reads as null once the editor is deleted, and callers have to check
// it.
juce::WeakReference<juce::Component>& pluginEditorRef()
{
    static juce::WeakReference<juce::Component> ref;
    return ref;
}

juce::uint64 getTopLevelNativeHandle (juce::Component* component)
{
#if JUCE_LINUX || JUCE_BSD
    auto* d = display();
    const auto w = windowOf (component);
    return d != nullptr && w != 0 ? (juce::uint64) outermostWindow (d, w) : 0;
#else
    juce::ignoreUnused (component);
    return 0;
#endif
}

juce::uint64 getTransientParentHandle (juce::TopLevelWindow* window)
{
#if JUCE_LINUX || JUCE_BSD
    auto* d = display();
    const auto w = windowOf (window);
    if (d == nullptr || w == 0)
        return 0;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // Asks for a single item of type XA_WINDOW without deleting it. Xlib hands format 32 items
    // back as longs, hence the unsigned long read below once type, count and format have been
    // checked.
    juce::XWindowSystemUtilities::GetXProperty property (d, w, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);
    if (! property.success || property.numItems != 1 || property.actualFormat != 32 || property.data == nullptr)
        return 0;
    return (juce::uint64) *reinterpret_cast<const unsigned long*> (property.data);
#else
    juce::ignoreUnused (window);
    return 0;
#endif
}

bool isAttached (juce::TopLevelWindow* window)
{
    // An entry whose parent has been deleted does not count, even though it stays in the list
    // until the next detach.
    for (const auto& a : attachments())
        if (window != nullptr && a.window == window && a.parentTop != nullptr)
            return true;
    return false;
}

void orderWindowAboveParent (juce::TopLevelWindow* window, juce::Component* parent)
{
    if (window == nullptr)
        return;

    // A parent without a peer has no window to stay above, so the registered editor's top-level
    // component takes its place. If that is missing too, the call does nothing.
    auto* top = topLevelOf (parent);
    if (top == nullptr || top->getPeer() == nullptr)
        top = topLevelOf (pluginEditorRef().get());
    // A window is never ordered against itself.
    if (top == nullptr || top == window)
        return;

    auto& list = attachments();
    // Drops an earlier entry for this window, so each window has at most one and a new parent
    // replaces the old.
    for (auto it = list.begin(); it != list.end();)
        it = it->window == window ? list.erase (it) : it + 1;

    Attachment attachment { window, top, attachNatively (*window, top) };
    if (! attachment.transient)
        window->setAlwaysOnTop (true);
    // Raises the window without giving it the keyboard focus.
    window->toFront (false);
    list.push_back (attachment);
}

void renewAttachment (juce::TopLevelWindow* window)
{
    // At most one entry matches, so the loop can stop there. The transient flag is written anew
    // because the outcome may differ for the new native window, and release relies on it.
    for (auto& a : attachments())
        if (window != nullptr && a.window == window && a.parentTop != nullptr)
        {
            // The new native window has none of the old one's marks.
            a.transient = attachNatively (*window, a.parentTop);
            if (! a.transient)
                window->setAlwaysOnTop (true);
            return;
        }
}

void detachChildWindowsForParent (juce::Component* parent)
{
    auto* top = topLevelOf (parent);
    auto& list = attachments();
    for (auto it = list.begin(); it != list.end();)
    {
        // Entries whose window or parent no longer exists are cleared out along the way, whichever
        // parent was asked for. The top-level component is looked up at the time of the call, so
        // the given component still has to be inside the parent's window for its entries to match.
        if (it->window == nullptr || it->parentTop == nullptr || it->parentTop.getComponent() == top)
        {
            release (*it);
            it = list.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

juce::Rectangle<int> getCoveredScreenArea (const juce::Component& window)
{
    if (! window.isShowing())
        return {};
    auto area = window.getScreenBounds();
    // Without a known frame size the plain component bounds are returned.
    if (auto* peer = window.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            area = frame->addedTo (area);
    return area;
}

// Tries the four sides first and falls back on covering as little as possible. Take a 300 x 200
// frame, a parent at (100, 100) of 800 x 600 and a user area of 1000 x 1080 from the origin. The
// right side is pushed back from x = 900 to 700 and the left from -200 to 0, so both overlap the
// parent. Below, at (100, 700), fits whole and is chosen if no other window is covered there.
juce::Rectangle<int> placeClearOf (juce::Point<int> frameSize, juce::Rectangle<int> parentArea, juce::Rectangle<int> userArea,
                                   const std::vector<juce::Rectangle<int>>& otherWindows)
{
    const juce::Rectangle<int> sized { frameSize.x, frameSize.y };
    const auto side = [&] (int x, int y) { return sized.withPosition (x, y); };
    const juce::Rectangle<int> sides[] = {
        side (parentArea.getRight(), parentArea.getY()),
        side (parentArea.getX() - frameSize.x, parentArea.getY()),
        side (parentArea.getX(), parentArea.getBottom()),
        side (parentArea.getX(), parentArea.getY() - frameSize.y),
    };
    // The top bars hold the most used controls, so a window that must cover some of the
    // parent goes low first.
    const juce::Rectangle<int> corners[] = {
        side (userArea.getRight() - frameSize.x, userArea.getBottom() - frameSize.y),
        side (userArea.getX(), userArea.getBottom() - frameSize.y),
        side (userArea.getRight() - frameSize.x, userArea.getY()),
        side (userArea.getX(), userArea.getY()),
    };

    // Kept on the screen; the top-left corner wins where the window is larger than it.
    const auto onScreen = [&] (juce::Rectangle<int> r)
    {
        return r.withPosition (juce::jmax (userArea.getX(), juce::jmin (r.getX(), userArea.getRight() - frameSize.x)),
                               juce::jmax (userArea.getY(), juce::jmin (r.getY(), userArea.getBottom() - frameSize.y)));
    };
    const auto coveredOf = [] (juce::Rectangle<int> r, juce::Rectangle<int> other)
    {
        const auto overlap = r.getIntersection (other);
        // Widened before multiplying, so the area of a large overlap cannot overflow an int.
        // Rectangles that do not meet give 0.
        return (juce::int64) overlap.getWidth() * overlap.getHeight();
    };
    const auto covered = [&] (juce::Rectangle<int> r)
    {
        // Overlaps are summed per window, so a spot where two other windows lie on each other
        // counts twice.
        auto amount = coveredOf (r, parentArea);
        for (const auto& other : otherWindows)
            amount += coveredOf (r, other);
        return amount;
    };

    juce::Rectangle<int> best;
    // The maximum doubles as the sign that no side has qualified yet. Comparisons are strict, so
    // on a tie the earlier candidate wins, which makes the order of the arrays a preference.
    auto leastCovered = std::numeric_limits<juce::int64>::max();

    // A side with room for the whole window, the one that covers least of the other windows.
    for (const auto& beside : sides)
        if (const auto candidate = onScreen (beside); coveredOf (candidate, parentArea) == 0 && covered (candidate) < leastCovered)
        {
            leastCovered = covered (candidate);
            best = candidate;
        }
    if (leastCovered != std::numeric_limits<juce::int64>::max())
        return best;

    // Reached with leastCovered still at its maximum, so the first corner is accepted and best is
    // set in any case. The inner loop counts to 4 for both arrays, so their sizes have to stay
    // equal to that.
    for (const auto* list : { std::data (corners), std::data (sides) })
        for (int i = 0; i < 4; ++i)
            if (const auto candidate = onScreen (list[i]); covered (candidate) < leastCovered)
            {
                leastCovered = covered (candidate);
                best = candidate;
            }
    return best;
}

// The window needs its final size before this call, because the position is worked out from its
// current width and height.
void placeNewWindowClearOf (juce::TopLevelWindow& window, juce::Component* parent)
{
    auto* top = topLevelOf (parent);
    if (top == nullptr || ! top->isShowing())
        top = topLevelOf (pluginEditorRef().get());
    if (top == nullptr || top == &window || ! top->isShowing())
        return;

    const auto parentArea = getCoveredScreenArea (*top);
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (parentArea);
    if (display == nullptr)
        return;

    // The new window gets a frame like the parent's; the window manager puts the frame's corner
    // where the window asks to be.
    const auto parentBounds = top->getScreenBounds();
    // The width and height the frame adds in total. A parent of 800 x 600 that covers 802 x 632
    // gives (2, 32), so a 300 x 200 window is placed as 302 x 232. With no known frame this is (0,
    // 0).
    const juce::Point<int> frame { parentArea.getWidth() - parentBounds.getWidth(), parentArea.getHeight() - parentBounds.getHeight() };
    std::vector<juce::Rectangle<int>> others;
    // Only showing windows with a native title bar are counted. The parent is left out because
    // placeClearOf weighs it separately.
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* other = juce::TopLevelWindow::getTopLevelWindow (i); other != nullptr && other != &window && other != top)
            if (auto* peer = other->getPeer(); peer != nullptr && other->isShowing()
                                               && (peer->getStyleFlags() & juce::ComponentPeer::windowHasTitleBar) != 0)
                others.push_back (getCoveredScreenArea (*other));

    const auto placed = placeClearOf (juce::Point<int> (window.getWidth(), window.getHeight()) + frame, parentArea, display->userArea, others);
    // Only the position is taken; the size of placed includes the frame and must not be applied to
    // the window.
    window.setTopLeftPosition (placed.getPosition());
}

void repaintWindowsUnder (juce::Rectangle<int> screenArea)
{
    if (screenArea.isEmpty())
        return;

    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);
        auto& component = peer->getComponent();
        if (! component.isShowing())
            continue;

        // Converts from screen to component coordinates and clips to the component, so windows
        // outside the uncovered area are skipped and the others repaint just the affected part.
        const auto local = component.getLocalArea (nullptr, screenArea).getIntersection (component.getLocalBounds());
        if (local.isEmpty())
            continue;

        // repaint only marks the area as dirty, so it has to come before the call that makes the
        // peer paint what is pending.
        component.repaint (local);
        peer->performAnyPendingRepaintsNow();
    }
}
} // namespace ChildWindowHelper
