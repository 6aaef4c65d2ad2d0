#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "services/VersionCheckService.h"
#include "support/RecordingHttpServer.h"
#include "support/RecordingLinkLauncher.h"
#include "support/TestSupport.h"

#include <cstring>

#if JUCE_LINUX && JUCE_WEB_BROWSER
 #include <pthread.h>

namespace juce
{
int juce_gtkWebkitMain (int argc, const char* argv[]);
}

namespace
{
// JUCE runs a web view (the user manual) in a child process. Outside an application it forks
// without starting a new program, and the child of this many-threaded program can inherit a
// lock another thread held at that moment: WebKit's allocator then spins for ever and the
// parent waits on the child's pipe. A forked child of the test program counts as an
// application instead, so JUCE starts the web view in a fresh copy of this program, which
// main below hands straight to JUCE's web view loop.
juce::JUCEApplicationBase* noApplication() { return nullptr; }
void forkedChildStartsFreshWebViews() { juce::JUCEApplicationBase::createInstance = &noApplication; }
} // namespace
#endif

// Every test program starts JUCE once on the main thread, which is the message thread for
// the whole run, and points HOME at a temporary folder so no test touches the user's files.
// Editors check for updates when they open: that check, and any link a test clicks, stays
// inside the process (tests that exercise them install their own server or launcher).
int main (int argc, char** argv)
{
#if JUCE_LINUX && JUCE_WEB_BROWSER
    if (argc >= 2 && std::strcmp (argv[1], "--juce-gtkwebkitfork-child") == 0)
        return juce::juce_gtkWebkitMain (argc, const_cast<const char**> (argv));
    pthread_atfork (nullptr, nullptr, forkedChildStartsFreshWebViews);
#endif

    testing::InitGoogleTest (&argc, argv);
    mendora::test::TemporaryHome home;
    juce::ScopedJuceInitialiser_GUI juce;

    VersionCheckService::setEndpoint ({ "https://offline.invalid/", mendora::test::makeOfflineHttpClient() });
    mendora::test::RecordingLinkLauncher launcher;
    ExternalLinkLauncher::ScopedOverride noDesktopLaunches (launcher);

    const auto result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
