#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Makes the web view's child process, while a juce::WebBrowserComponent is being built, a
    fresh run of the small "MendoraWebView" program instead of a forked copy of the host.

    Outside an application JUCE forks the host and runs the web view in that copy without
    starting a new program. A forked copy of a many-threaded host can inherit a lock another
    thread held at the fork (WebKit's allocator then spins for ever), and the editor waits on
    the child's pipe for good. While an instance lives on the message thread, a fork made by
    that thread execs the helper program with the pipe ends JUCE would have handed its own
    child. Anything that does not check out leaves JUCE's own path in place.

    Construct it right before the WebBrowserComponent and let it go right after. */
class WebViewHelperLaunch
{
public:
    /** The two pipes JUCE makes just before it forks: the child writes to the parent through
        `toParent` and reads from the parent through `fromParent`. */
    struct Pipes
    {
        int toParentRead = -1, toParentWrite = -1;
        int fromParentRead = -1, fromParentWrite = -1;
    };

    /** Arms the launch when `helper` is an executable file and this is not the application
        itself (which JUCE already restarts as a fresh program). */
    explicit WebViewHelperLaunch (const juce::File& helper = helperBesideThisBinary());
    ~WebViewHelperLaunch();

    bool isArmed() const noexcept { return armed; }

    /** "MendoraWebView" in the folder of the binary holding this code (the plug-in's .so in its
        bundle, or the test program). */
    static juce::File helperBesideThisBinary();

    /** The descriptors two pipe() calls made now would get: the lowest free ones, in order. */
    static std::optional<Pipes> predictNextPipes();

    /** True when `pipes` are two distinct open pipes with each end open the right way round and
        not closed on exec. Async-signal-safe (fstat and fcntl only): it runs in the forked child. */
    static bool pipesAreInPlace (const Pipes& pipes) noexcept;

private:
    bool armed = false;

    JUCE_DECLARE_NON_COPYABLE (WebViewHelperLaunch)
};
