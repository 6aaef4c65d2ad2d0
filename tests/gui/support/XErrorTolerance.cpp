#include <gtest/gtest.h>

#include <dlfcn.h>

// Under a bare Xvfb (no window manager) JUCE reads window-manager properties whose atoms do
// not exist, and Xlib's default handler ends the process on the resulting BadAtom errors.
// JUCE installs a handler that ignores them only in a standalone application, so the GUI test
// program installs an equivalent one before any window is made.
namespace
{
struct XErrorTolerance : public ::testing::Environment
{
    void SetUp() override
    {
        using ErrorHandler = int (*) (void*, void*);
        using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            if (auto set = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new XErrorTolerance());
} // namespace
