/*
 * Copies a rectangle of the X server's root window into a JUCE image, through Xlib functions
 * looked up at run time. The library, the symbols and the display are each checked before the next
 * step relies on them, and a failure returns an invalid image. The display connection lasts for
 * one call.
 */
#include "gui/support/ScreenCapture.h"

#include <dlfcn.h>

namespace mendora::test::ui
{
// Xlib through dlsym with opaque pointers, so that no Xlib header (and none of its macros)
// enters the unity batches of the test program.
juce::Image captureScreenArea (juce::Rectangle<int> area)
{
    using OpenDisplay = void* (*) (const char*);
    using DefaultRootWindow = unsigned long (*) (void*);
    using GetImage = void* (*) (void*, unsigned long, int, int, unsigned int, unsigned int, unsigned long, int);
    using GetPixel = unsigned long (*) (void*, int, int);
    using DestroyImage = int (*) (void*);
    using CloseDisplay = int (*) (void*);
    // Xlib's own constants, spelled out because its header is not included.
    constexpr int zPixmap = 2;
    constexpr unsigned long allPlanes = ~0ul;

    auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (x11 == nullptr || area.isEmpty())
        return {};

    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    const auto rootWindow = reinterpret_cast<DefaultRootWindow> (dlsym (x11, "XDefaultRootWindow"));
    const auto getImage = reinterpret_cast<GetImage> (dlsym (x11, "XGetImage"));
    const auto getPixel = reinterpret_cast<GetPixel> (dlsym (x11, "XGetPixel"));
    const auto destroyImage = reinterpret_cast<DestroyImage> (dlsym (x11, "XDestroyImage"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
    if (! openDisplay || ! rootWindow || ! getImage || ! getPixel || ! destroyImage || ! closeDisplay)
        return {};

    // A null name makes Xlib take the display from the DISPLAY environment variable.
    auto* display = openDisplay (nullptr);
    if (display == nullptr)
        return {};

    juce::Image captured;
    if (auto* image = getImage (display, rootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                (unsigned int) area.getHeight(), allPlanes, zPixmap))
    {
        // The image is not cleared, since the loop sets every pixel.
        captured = juce::Image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                // Coordinates count from the area's corner, not the screen's. The casts keep the
                // low byte: 0x336699 gives red 0x33, green 0x66, blue 0x99.
                const auto pixel = getPixel (image, x, y);
                captured.setPixelAt (x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
            }
        // Frees the client's copy of the pixels, so it comes after the last read.
        destroyImage (image);
    }

    closeDisplay (display);
    return captured;
}
} // namespace mendora::test::ui
