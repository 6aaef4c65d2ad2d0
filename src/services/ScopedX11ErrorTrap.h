#pragma once

#include <juce_core/juce_core.h>

/** Ignores the X11 errors this process's requests raise while it lives.

    Needed where a window another process owns may have gone (the web view program ended on its
    own) and code not ours still sends requests for it: under a host that keeps Xlib's default
    handler, one such error would end the host. Uses the libX11 already loaded (nothing when
    none is). Message thread; keep the scope short, as the handler is the process's. */
class ScopedX11ErrorTrap
{
public:
    ScopedX11ErrorTrap();
    ~ScopedX11ErrorTrap();

private:
    using Handler = int (*) (void*, void*);
    Handler previous = nullptr;
    bool installed = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedX11ErrorTrap)
};
