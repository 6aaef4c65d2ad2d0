// The X11 declarations (and JUCE's own X11 function table) come with the module header.
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ui/editor/WindowEventDrain.h"

#if JUCE_LINUX || JUCE_BSD
 // The framework's way to run a file descriptor's callback from outside its own loop (its VST3
 // wrapper runs them so from the host's loop).
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace
{
#if JUCE_LINUX || JUCE_BSD
    ::Display* x11Display()
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
    }
#endif
} // namespace

WindowEventDrain::WindowEventDrain (juce::Component& component)
    : blankAttachment (&component, [this]
                       {
                           if (getNumWaitingEvents() > 0)
                               triggerAsyncUpdate();
                       })
{
}

WindowEventDrain::~WindowEventDrain()
{
    cancelPendingUpdate();
}

int WindowEventDrain::getNumWaitingEvents()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* display = x11Display())
    {
        // QueuedAlready only counts what Xlib holds: no round trip to the display.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
    }
#endif
    return 0;
}

void WindowEventDrain::dispatchWaitingEvents()
{
#if JUCE_LINUX || JUCE_BSD
    if (auto* display = x11Display())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
#endif
}

void WindowEventDrain::handleAsyncUpdate()
{
    dispatchWaitingEvents();
}
