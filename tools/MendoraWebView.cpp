// MendoraWebView: the process behind the plug-in's web view (the user manual). The plug-in
// starts it in place of a forked copy of the host and talks to it over the two pipes named on
// its command line; it is not meant to be started by hand.
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstring>

namespace juce
{
int juce_gtkWebkitMain (int argc, const char* argv[]);
}

int main (int argc, char** argv)
{
    if (argc >= 4 && std::strcmp (argv[1], "--juce-gtkwebkitfork-child") == 0)
        return juce::juce_gtkWebkitMain (argc, const_cast<const char**> (argv));

    std::fputs ("MendoraWebView shows MendoraEQ's web pages inside the plug-in and is started by it, not by hand.\n", stderr);
    return 2;
}
