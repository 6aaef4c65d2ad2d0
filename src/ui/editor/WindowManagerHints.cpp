// The X11 declarations (and JUCE's own X11 function table) come with the module header.
#if defined (__linux__) || defined (__FreeBSD__) || defined (__NetBSD__) || defined (__OpenBSD__)
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "ui/editor/WindowManagerHints.h"

namespace WindowManagerHints
{
void setSizeLimits (juce::Component& window, juce::Point<int> minimumSize, juce::Point<int> maximumSize, double aspectRatio)
{
#if JUCE_LINUX || JUCE_BSD
    auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr;
    auto* windowSystem = juce::XWindowSystem::getInstance();
    if (peer == nullptr || windowSystem == nullptr || ! windowSystem->isX11Available())
        return;

    auto* display = windowSystem->getDisplay();
    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    if (display == nullptr || handle == 0)
        return;

    const auto scale = peer->getPlatformScaleFactor();
    const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (window.getScreenBounds());
    // X11 sizes are 16-bit; "no limit" constrainers say 0x3fffffff.
    const auto toPhysical = [scale] (int size) { return juce::jlimit (1, 32767, juce::roundToInt (juce::jmin (size, 32767) * scale)); };

    auto* x = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    if (auto* hints = x->xAllocSizeHints())
    {
        // Position and size as JUCE writes them, so a window not yet shown opens where it was put.
        hints->flags = USPosition | USSize | PMinSize | PMaxSize;
        hints->x = physical.getX();
        hints->y = physical.getY();
        hints->width = physical.getWidth();
        hints->height = physical.getHeight();
        auto minimum = minimumSize.toDouble(), maximum = maximumSize.toDouble();

        if (aspectRatio > 0.0)
        {
            // Window managers keep the ratio inside the limits' box but may end below a limit
            // of the other side, so each limit is one the ratio can reach.
            minimum = { juce::jmax (minimum.x, minimum.y * aspectRatio), juce::jmax (minimum.y, minimum.x / aspectRatio) };
            maximum = { juce::jmin (maximum.x, maximum.y * aspectRatio), juce::jmin (maximum.y, maximum.x / aspectRatio) };
        }

        hints->min_width = toPhysical ((int) std::ceil (minimum.x));
        hints->min_height = toPhysical ((int) std::ceil (minimum.y));
        hints->max_width = juce::jmax (hints->min_width, toPhysical ((int) std::floor (maximum.x)));
        hints->max_height = juce::jmax (hints->min_height, toPhysical ((int) std::floor (maximum.y)));

        if (aspectRatio > 0.0)
        {
            constexpr int denominator = 10'000;
            hints->flags |= PAspect;
            hints->min_aspect.x = hints->max_aspect.x = juce::roundToInt (aspectRatio * denominator);
            hints->min_aspect.y = hints->max_aspect.y = denominator;
        }

        x->xSetWMNormalHints (display, handle, hints);
        x->xFree (hints);
    }
#else
    juce::ignoreUnused (window, minimumSize, maximumSize, aspectRatio);
#endif
}

juce::Point<int> frameTopLeft (const juce::Component& window)
{
    const auto position = window.getScreenPosition();
    auto* peer = window.isOnDesktop() ? window.getPeer() : nullptr;
    if (peer == nullptr)
        return position;

    const auto known = peer->getFrameSizeIfPresent();
    auto frame = known ? *known : juce::BorderSize<int>();
#if JUCE_LINUX || JUCE_BSD
    // The peer learns its frame only from some of the window manager's notices and keeps the
    // first one; the frame extents the window manager has put on the window are the truth.
    auto* windowSystem = juce::XWindowSystem::getInstance();
    const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
    if (windowSystem != nullptr && windowSystem->isX11Available() && handle != 0)
        if (const auto extents = windowSystem->getBorderSize (handle))
            frame = extents->multipliedBy (1.0 / peer->getPlatformScaleFactor());
#endif

    return { position.x - frame.getLeft(), position.y - frame.getTop() };
}

bool PaintPauseWatch::paintFollowsPause() noexcept
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto followsPause = ! painted || now - lastPaintMs >= pauseMs;
    painted = true;
    lastPaintMs = now;
    return followsPause;
}
} // namespace WindowManagerHints
