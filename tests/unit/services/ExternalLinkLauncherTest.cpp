#include <gtest/gtest.h>

#include "services/ExternalLinkLauncher.h"
#include "support/RecordingLinkLauncher.h"
#include "support/TestSupport.h"

using namespace mendora::test;

namespace
{
/** A stand-in program that writes each argument it gets on a line of its own, then a marker
    line, and exits with the given status. */
juce::File writeRecorder (const juce::File& folder, const juce::String& name, int exitStatus)
{
    const auto log = folder.getChildFile (name + ".log");
    const auto script = folder.getChildFile (name);
    script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.getFullPathName()
                            + "'; done\nprintf '%s\\n' '--end--' >> '" + log.getFullPathName() + "'\nexit " + juce::String (exitStatus) + "\n",
                            false, false, "\n"); // JUCE writes CR LF by default, which no shell line may end in
    script.setExecutePermission (true);
    return script;
}

juce::StringArray recordedCalls (const juce::File& script)
{
    juce::StringArray lines;
    script.getSiblingFile (script.getFileName() + ".log").readLines (lines);
    lines.removeEmptyStrings();
    return lines;
}

struct LauncherFolder : public ::testing::Test
{
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("launcher-test", "", false);
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File folder;
};

TEST (LinkSafety, OnlyHttpsMailtoAndLoopbackHttpPass)
{
    struct Case
    {
        const char* address;
        bool safe;
    };

    const Case cases[] = {
        { "https://mendora.example", true },
        { "https://chat.mendora.example/invite?code=A1", true },
        { "mailto:support@mendora.example", true },
        { "MAILTO:support@mendora.example", true },
        { "http://127.0.0.1:8080/x.pkg", true },
        { "http://mendora.example", false },
        { "$(touch x)", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "-https://mendora.example", false },
        { "--help", false },
        { "https://mendora.example/a b", false },
        { "https://mendora.example/\x1b[2J", false },
        { "https://mendora.example/\nfile:///etc/passwd", false },
        { "mailto:support@mendora.example?attach=/etc/passwd", false },
        { "mailto:a@b@c.example", false },
        { "mailto:someone", false },
        { "mailto:", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ExternalLinkLauncher::isSafeLink (c.address), c.safe) << c.address;
}

TEST (LinkSafety, RefusedAddressesNeverReachTheLauncher)
{
    RecordingLinkLauncher launcher;
    const ExternalLinkLauncher::ScopedOverride scope (launcher);

    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("$(touch x)"));
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("file:///etc/passwd"));
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().revealFile (juce::File ("/definitely/not/here.pkg")));
    EXPECT_TRUE (launcher.openedLinks.isEmpty());
    EXPECT_TRUE (launcher.revealedFiles.isEmpty());

    EXPECT_TRUE (ExternalLinkLauncher::getInstance().openLink ("https://mendora.example"));
    EXPECT_EQ (launcher.openedLinks, juce::StringArray ({ "https://mendora.example" }));
}

TEST_F (LauncherFolder, TheOpenerGetsTheAddressAsOneArgumentAndNoShellReadsIt)
{
    const auto opener = writeRecorder (folder, "opener", 0);
    SystemLinkLauncher launcher (opener.getFullPathName(), folder.getChildFile ("no-bus-tool").getFullPathName());
    const ExternalLinkLauncher::ScopedOverride scope (launcher);

    const juce::String tricky ("https://mendora.example/p?x=1;touch&y=$(touch%20pwned)&z='\"");
    ASSERT_TRUE (ExternalLinkLauncher::isSafeLink (tricky));
    EXPECT_TRUE (ExternalLinkLauncher::getInstance().openLink (tricky));
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("$(touch " + folder.getChildFile ("pwned").getFullPathName() + ")"));

    ASSERT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000)) << "children are reaped";
    EXPECT_EQ (recordedCalls (opener), juce::StringArray (tricky, "--end--"));
    EXPECT_FALSE (folder.getChildFile ("pwned").exists());
}

TEST_F (LauncherFolder, RevealAsksTheFileManagerAndOpensTheFolderWhenThatFails)
{
    const auto opener = writeRecorder (folder, "opener", 0);
    const auto failingBus = writeRecorder (folder, "bus", 1);
    SystemLinkLauncher launcher (opener.getFullPathName(), failingBus.getFullPathName());

    const auto downloads = folder.getChildFile ("Down loads");
    const auto installer = downloads.getChildFile ("Setup a',b.pkg");
    installer.create();

    EXPECT_TRUE (launcher.revealFile (installer));
    ASSERT_TRUE (pumpUntil ([&] { return recordedCalls (opener).size() == 2; }, 5000));
    EXPECT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000));

    const auto busCall = recordedCalls (failingBus);
    ASSERT_GE (busCall.size(), 2);
    EXPECT_TRUE (busCall.contains ("org.freedesktop.FileManager1.ShowItems"));
    EXPECT_TRUE (busCall.contains ("['file://" + downloads.getFullPathName().replace (" ", "%20") + "/Setup%20a%27%2Cb.pkg']"))
        << busCall.joinIntoString (" | ");
    EXPECT_EQ (recordedCalls (opener), juce::StringArray (downloads.getFullPathName(), "--end--"));

    // A file manager that answers: no folder window as well.
    const auto answeringBus = writeRecorder (folder, "bus-ok", 0);
    const auto secondOpener = writeRecorder (folder, "opener-2", 0);
    SystemLinkLauncher answered (secondOpener.getFullPathName(), answeringBus.getFullPathName());
    EXPECT_TRUE (answered.revealFile (installer));
    ASSERT_TRUE (pumpUntil ([&] { return answered.getNumRunningChildren() == 0; }, 5000));
    EXPECT_TRUE (recordedCalls (secondOpener).isEmpty());
}

TEST_F (LauncherFolder, MissingProgramsReportFailure)
{
    SystemLinkLauncher launcher (folder.getChildFile ("absent-opener").getFullPathName(), folder.getChildFile ("absent-bus").getFullPathName());
    const auto file = folder.getChildFile ("x.pkg");
    file.create();

    EXPECT_FALSE (launcher.openLink ("https://mendora.example"));
    EXPECT_FALSE (launcher.revealFile (file));
    EXPECT_EQ (launcher.getNumRunningChildren(), 0);
}

} // namespace
