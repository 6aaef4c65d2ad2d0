#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "services/VersionCheckService.h"
#include "support/RecordingHttpServer.h"
#include "support/RecordingLinkLauncher.h"
#include "support/TestSupport.h"

// Every test program starts JUCE once on the main thread, which is the message thread for
// the whole run, and points HOME at a temporary folder so no test touches the user's files.
// Editors check for updates when they open: that check, and any link a test clicks, stays
// inside the process (tests that exercise them install their own server or launcher).
// Web views run in the MendoraWebView program the build puts beside each test program, as in
// the plug-in's bundles.
int main (int argc, char** argv)
{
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
