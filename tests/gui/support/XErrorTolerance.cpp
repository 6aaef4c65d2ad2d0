#include <gtest/gtest.h>

#include <dlfcn.h>

// Under a bare Xvfb (no window manager) JUCE reads window-manager properties whose atoms do
// not exist, and Xlib's default handler ends the process on the resulting BadAtom errors.
// JUCE installs a handler that ignores them only in a standalone application, so the GUI test
// program installs an equivalent one before any window is made; it also parks the pointer.
namespace
{
struct XErrorTolerance : public ::testing::Environment
{
    void SetUp() override
    {
        using ErrorHandler = int (*) (void*, void*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
        {
            if (auto set = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });
            parkPointer (x11);
        }
    }

    void TearDown() override
    {
        if (parkingDisplay != nullptr && closeParkingDisplay != nullptr)
            closeParkingDisplay (parkingDisplay);
        parkingDisplay = nullptr;
    }

    // The server's own pointer rests at the screen's centre. A test window mapped over it gets
    // the pointer's entry whenever the loop next runs, which moves the mouse there. Parked in
    // the bottom-right corner, outside the test windows, the pointer enters none of them.
    // The connection that parked it stays open for the whole run: JUCE connects only when it
    // makes its first window, and an X server left with no client resets, pointer and all.
    void parkPointer (void* x11)
    {
        using OpenDisplay = void* (*) (const char*);
        using CloseDisplay = int (*) (void*);
        using DefaultScreen = int (*) (void*);
        using RootWindow = unsigned long (*) (void*, int);
        using DisplaySize = int (*) (void*, int);
        using WarpPointer = int (*) (void*, unsigned long, unsigned long, int, int, unsigned int, unsigned int, int, int);
        using Sync = int (*) (void*, int);

        const auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        const auto close = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
        const auto defaultScreen = reinterpret_cast<DefaultScreen> (dlsym (x11, "XDefaultScreen"));
        const auto rootWindow = reinterpret_cast<RootWindow> (dlsym (x11, "XRootWindow"));
        const auto width = reinterpret_cast<DisplaySize> (dlsym (x11, "XDisplayWidth"));
        const auto height = reinterpret_cast<DisplaySize> (dlsym (x11, "XDisplayHeight"));
        const auto warp = reinterpret_cast<WarpPointer> (dlsym (x11, "XWarpPointer"));
        const auto sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
        if (open == nullptr || close == nullptr || defaultScreen == nullptr || rootWindow == nullptr || width == nullptr
            || height == nullptr || warp == nullptr || sync == nullptr)
            return;

        if (auto* display = open (nullptr))
        {
            const int screen = defaultScreen (display);
            warp (display, 0, rootWindow (display, screen), 0, 0, 0, 0, width (display, screen) - 1, height (display, screen) - 1);
            sync (display, 0);
            parkingDisplay = display;
            closeParkingDisplay = close;
        }
    }

    void* parkingDisplay = nullptr;
    int (*closeParkingDisplay) (void*) = nullptr;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new XErrorTolerance());
} // namespace
