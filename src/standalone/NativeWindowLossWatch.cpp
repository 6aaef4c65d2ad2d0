// The X11 declarations (and JUCE's own X11 function table) come with the module header.
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "standalone/NativeWindowLossWatch.h"

NativeWindowLossWatch::NativeWindowLossWatch (juce::Component& windowToWatch, std::function<void()> onWindowLost)
    : window (&windowToWatch), onLost (std::move (onWindowLost))
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstance();
    // Returning here leaves connection null, which turns the other methods into no-ops.
    if (windowSystem == nullptr || ! windowSystem->isX11Available() || windowSystem->getDisplay() == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    // JUCE's own connection gets the notice too but drops it; this one, to the display JUCE
    // opened, is read only here.
    const auto displayName = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    auto* display = x->xOpenDisplay (displayName.isNotEmpty() ? displayName.toRawUTF8() : ":0.0");
    if (display == nullptr)
        return;

    connection = display;
    // Has the message loop call readNotices whenever the connection has data, so onLost runs on
    // the message thread.
    juce::LinuxEventLoop::registerFdCallback (x->xConnectionNumber (display), [this] (int) { readNotices(); });
    watchCurrentWindow();
#endif
}

NativeWindowLossWatch::~NativeWindowLossWatch()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* display = static_cast<::Display*> (connection))
    {
        auto* x = juce::X11Symbols::getInstance();
        // Unregistered before closing, because the descriptor belongs to the connection and the
        // loop must not poll it afterwards.
        juce::LinuxEventLoop::unregisterFdCallback (x->xConnectionNumber (display));
        x->xCloseDisplay (display);
    }
#endif
}

// Gives 0 when the component is deleted, off the desktop or without a peer.
juce::pointer_sized_uint NativeWindowLossWatch::currentHandle() const
{
    auto* component = window.getComponent();
    auto* peer = component != nullptr && component->isOnDesktop() ? component->getPeer() : nullptr;
    return peer != nullptr ? (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

void NativeWindowLossWatch::watchCurrentWindow()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = static_cast<::Display*> (connection);
    const auto handle = currentHandle();
    // A window already being watched is not subscribed to again.
    if (display == nullptr || handle == 0 || handle == watchedHandle)
        return;

    auto* x = juce::X11Symbols::getInstance();
    // This mask brings DestroyNotify. The flush sends the request now; otherwise it could sit in
    // Xlib's buffer while the loop waits for events.
    x->xSelectInput (display, (::Window) handle, StructureNotifyMask);
    x->xFlush (display);
    watchedHandle = handle;
#endif
}

void NativeWindowLossWatch::readNotices()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = static_cast<::Display*> (connection);
    auto* x = juce::X11Symbols::getInstance();
    bool lost = false;

    // Empties the queue, since one wake-up may stand for several events; other event types and
    // windows are skipped.
    while (x->xPending (display) > 0)
    {
        XEvent event;
        x->xNextEvent (display, &event);

        if (event.type != DestroyNotify || event.xdestroywindow.window != (::Window) watchedHandle)
            continue;

        // JUCE destroys its old window itself when it makes a new one; the peer then holds the new one.
        if (currentHandle() == watchedHandle)
            lost = true;
        else
            watchedHandle = 0;
    }

    if (lost && ! reported)
    {
        // Set before the call, so a notice read while onLost runs cannot report twice.
        reported = true;
        if (onLost != nullptr)
            onLost();
        return;
    }

    // After a replacement watchedHandle is 0, so this subscribes to the new window if the peer has
    // one.
    watchCurrentWindow();
#endif
}
