#include "services/ScopedX11ErrorTrap.h"

#include <dlfcn.h>

namespace
{
using SetErrorHandler = int (*(*) (int (*) (void*, void*))) (void*, void*);

int ignoreError (void*, void*) { return 0; }

SetErrorHandler loadedSetErrorHandler()
{
    // JUCE opens libX11 itself at run time; take the copy it loaded, never load another.
    static const auto function = []() -> SetErrorHandler
    {
        auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        return library != nullptr ? reinterpret_cast<SetErrorHandler> (::dlsym (library, "XSetErrorHandler")) : nullptr;
    }();
    return function;
}
} // namespace

ScopedX11ErrorTrap::ScopedX11ErrorTrap()
{
    if (auto set = loadedSetErrorHandler())
    {
        previous = set (ignoreError);
        installed = true;
    }
}

ScopedX11ErrorTrap::~ScopedX11ErrorTrap()
{
    if (installed)
        loadedSetErrorHandler() (previous);
}
