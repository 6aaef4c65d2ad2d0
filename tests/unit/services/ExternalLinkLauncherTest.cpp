/*
 * Checks which addresses may be opened and how outside programs are started to open them. The
 * address rules are tried directly through isSafeLink and again through the shared instance, with
 * a recording launcher swapped in. Most of the other tests build a SystemLinkLauncher from two
 * program paths, an opener and a bus tool, and point these at small recording programs in a
 * temporary folder. Children run beside the test, so it pumps until the running count is zero
 * before it judges the records or the failure counters.
 */
#include <gtest/gtest.h>

#include "services/ExternalLinkLauncher.h"
#include "processor/PathConstants.h"
#include "support/RecordingLinkLauncher.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace external_link_launcher_test
{
using namespace mendora::test;

// Gives each test its own folder for programs, logs and sample files. Both hooks run once per
// test, so nothing recorded by one test can be read by the next.
struct LauncherFolder : public ::testing::Test
{
    void SetUp() override
    {
        // The process id keeps test binaries running side by side apart, and
        // getNonexistentChildFile picks another name if a folder from an earlier run with the same
        // id is still there.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("launcher-test-" + juce::String ((int) ::getpid()), "", false);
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

    // Schemes match in any letter case, but plain http passes only for the loopback address. A
    // leading dash is refused, since a program could read it as an option, and so are raw spaces
    // and control characters. A mailto address needs exactly one @ with a domain after it, and its
    // query is refused: "?attach=" could name a local file.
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

    // Streaming the address into the failure message shows which row broke, because all rows share
    // one assertion.
    for (const auto& c : cases)
        EXPECT_EQ (ExternalLinkLauncher::isSafeLink (c.address), c.safe) << c.address;
}

TEST (LinkSafety, RefusedAddressesNeverReachTheLauncher)
{
    RecordingLinkLauncher launcher;
    // The override must be declared after the launcher it refers to. Locals are destroyed in
    // reverse order, so the override ends while the launcher still exists.
    const ExternalLinkLauncher::ScopedOverride scope (launcher);

    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("$(touch x)"));
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("file:///etc/passwd"));
    // revealFile has its own refusal: a path with no file behind it returns false before the
    // launcher is asked.
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().revealFile (juce::File ("/definitely/not/here.pkg")));
    EXPECT_TRUE (launcher.openedLinks.isEmpty());
    EXPECT_TRUE (launcher.revealedFiles.isEmpty());

    // Shows that the recorder is really connected. Without an accepted address, the empty lists
    // above would also pass if the override had no effect.
    EXPECT_TRUE (ExternalLinkLauncher::getInstance().openLink ("https://mendora.example"));
    EXPECT_EQ (launcher.openedLinks, juce::StringArray ({ "https://mendora.example" }));
}

TEST_F (LauncherFolder, TheOpenerGetsTheAddressAsOneArgumentAndNoShellReadsIt)
{
    // The last argument is the exit code the program ends with, here success. Each call is logged
    // as one line per argument followed by "--end--".
    const RecordingProgram opener (folder, "opener", 0);
    // The second path names a program that does not exist; opening a link has to work without the
    // bus tool.
    SystemLinkLauncher launcher (opener.getFile().getFullPathName(), folder.getChildFile ("no-bus-tool").getFullPathName());
    const ExternalLinkLauncher::ScopedOverride scope (launcher);

    // Holds characters that a shell would act on: a semicolon, an ampersand, a command
    // substitution and both kinds of quote. The space inside the substitution is written as %20,
    // because a raw space would make isSafeLink refuse the address before any program ran.
    const juce::String tricky ("https://mendora.example/p?x=1;touch&y=$(touch%20pwned)&z='\"");
    ASSERT_TRUE (ExternalLinkLauncher::isSafeLink (tricky));
    EXPECT_TRUE (ExternalLinkLauncher::getInstance().openLink (tricky));
    // The path is absolute, so if a shell did run this command the file would appear in the test
    // folder, where the last check looks for it.
    EXPECT_FALSE (ExternalLinkLauncher::getInstance().openLink ("$(touch " + folder.getChildFile ("pwned").getFullPathName() + ")"));

    ASSERT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000)) << "children are reaped";
    // One address line and one end marker prove two things: the address arrived unsplit as a
    // single argument, and the refused address started no second call.
    EXPECT_EQ (opener.recordedLines(), juce::StringArray (tricky, "--end--"));
    EXPECT_FALSE (folder.getChildFile ("pwned").exists());
}

TEST_F (LauncherFolder, RevealAsksTheFileManagerAndOpensTheFolderWhenThatFails)
{
    const RecordingProgram opener (folder, "opener", 0);
    const RecordingProgram failingBus (folder, "bus", 1);
    SystemLinkLauncher launcher (opener.getFile().getFullPathName(), failingBus.getFile().getFullPathName());

    const auto downloads = folder.getChildFile ("Down loads");
    // The space, apostrophe and comma each need percent-encoding in the file address, as %20, %27
    // and %2C. An unencoded apostrophe would close the quoted string that the bus tool is given.
    const auto installer = downloads.getChildFile ("Setup a',b.pkg");
    installer.create();

    EXPECT_TRUE (launcher.revealFile (installer));
    // The opener starts only after the bus tool has failed, so this waits for its complete record:
    // the folder path and the end marker make two lines.
    ASSERT_TRUE (pumpUntil ([&] { return opener.recordedLines().size() == 2; }, 5000));
    EXPECT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000));

    const auto busCall = failingBus.recordedLines();
    ASSERT_GE (busCall.size(), 2);
    EXPECT_TRUE (busCall.contains ("org.freedesktop.FileManager1.ShowItems"));
    EXPECT_TRUE (busCall.contains ("['file://" + downloads.getFullPathName().replace (" ", "%20") + "/Setup%20a%27%2Cb.pkg']"))
        << busCall.joinIntoString (" | ");
    // The fallback opens the containing folder, not the installer itself, and passes it as a plain
    // path with its space unencoded.
    EXPECT_EQ (opener.recordedLines(), juce::StringArray (downloads.getFullPathName(), "--end--"));

    // A file manager that answers: no folder window as well.
    const RecordingProgram answeringBus (folder, "bus-ok", 0);
    const RecordingProgram secondOpener (folder, "opener-2", 0);
    SystemLinkLauncher answered (secondOpener.getFile().getFullPathName(), answeringBus.getFile().getFullPathName());
    // With exit code 0 from the bus tool the fallback must stay unused, so the second opener's log
    // is still empty once no child is running.
    EXPECT_TRUE (answered.revealFile (installer));
    ASSERT_TRUE (pumpUntil ([&] { return answered.getNumRunningChildren() == 0; }, 5000));
    EXPECT_TRUE (secondOpener.recordedLines().isEmpty());
}

TEST_F (LauncherFolder, MissingProgramsReportFailure)
{
    SystemLinkLauncher launcher (folder.getChildFile ("absent-opener").getFullPathName(), folder.getChildFile ("absent-bus").getFullPathName());
    const auto file = folder.getChildFile ("x.pkg");
    // The file has to exist, otherwise revealFile could return false for the missing file and not
    // for the missing programs.
    file.create();

    EXPECT_FALSE (launcher.openLink ("https://mendora.example"));
    EXPECT_FALSE (launcher.revealFile (file));
    // A program that could not be started must not stay in the count, or code waiting for zero
    // would wait until its timeout.
    EXPECT_EQ (launcher.getNumRunningChildren(), 0);
}

TEST_F (LauncherFolder, AnOpenerThatFailsCallsBackAndOneThatSucceedsDoesNot)
{
    // Any non-zero exit code stands for failure here; 4 shows that the callback does not depend on
    // the code being 1.
    const RecordingProgram failing (folder, "failing-opener", 4);
    const RecordingProgram working (folder, "working-opener", 0);
    SystemLinkLauncher failingLauncher (failing.getFile().getFullPathName(), "gdbus");
    SystemLinkLauncher workingLauncher (working.getFile().getFullPathName(), "gdbus");

    int failures = 0, workingFailures = 0;
    // openLink returns true for both, since it reports only that the program started. The exit
    // code arrives later and reaches the caller through the callback.
    EXPECT_TRUE (failingLauncher.openLink ("https://mendora.example", [&] { ++failures; }));
    EXPECT_TRUE (workingLauncher.openLink ("https://mendora.example", [&] { ++workingFailures; }));
    // The callbacks change local counters by reference, so both launchers must be finished before
    // the counters are read and go out of scope.
    ASSERT_TRUE (pumpUntil ([&] { return failingLauncher.getNumRunningChildren() == 0 && workingLauncher.getNumRunningChildren() == 0; },
                            5000));
    EXPECT_EQ (failures, 1);
    EXPECT_EQ (workingFailures, 0);
    EXPECT_EQ (failing.recordedLines(), juce::StringArray ("https://mendora.example", "--end--"));
}

// The product's own page copies may be opened as files; nothing else on the disk may, however
// the address is dressed up.
TEST_F (LauncherFolder, FileAddressesPassOnlyForTheProductsOwnFilesInItsCacheFolder)
{
    const auto cache = PathConstants::getCacheDirectory().getChildFile ("manual");
    ASSERT_TRUE (cache.createDirectory());
    const auto page = cache.getChildFile ("Manual page, en.html");
    ASSERT_TRUE (page.replaceWithText ("<html></html>"));

    // The real file lies outside the cache folder, and two symbolic links inside the cache lead to
    // it: one to the file, one to its whole folder. Both addresses look like cache paths, so only
    // resolving the links can tell them apart from the page.
    const auto outside = folder.getChildFile ("secret.html");
    ASSERT_TRUE (outside.replaceWithText ("secret"));
    const auto link = cache.getChildFile ("link.html");
    ASSERT_TRUE (outside.createSymbolicLink (link, true));
    const auto folderLink = cache.getChildFile ("elsewhere");
    ASSERT_TRUE (folder.createSymbolicLink (folderLink, true));

    const auto pageAddress = SystemLinkLauncher::fileUri (page);
    const auto cacheAddress = SystemLinkLauncher::fileUri (cache);
    ASSERT_TRUE (pageAddress.contains ("Manual%20page%2C%20en.html"));

    struct Case
    {
        juce::String address;
        bool safe;
    };

    const Case cases[] = {
        { pageAddress, true },
        { "FILE://" + pageAddress.substring (7), true },
        { cacheAddress + "/../manual/Manual%20page%2C%20en.html", true },
        { SystemLinkLauncher::fileUri (link), false },
        { SystemLinkLauncher::fileUri (folderLink.getChildFile ("secret.html")), false },
        { SystemLinkLauncher::fileUri (outside), false },
        { cacheAddress + "/../../../../../../../../etc/passwd", false },
        { cacheAddress + "/%2E%2E/%2E%2E/%2E%2E/%2E%2E/%2E%2E/%2E%2E/etc/passwd", false },
        { cacheAddress, false },
        { cacheAddress + "/", false },
        { cacheAddress + "/missing.html", false },
        { pageAddress + "?x=1", false },
        { pageAddress + "#top", false },
        { cacheAddress + "/Manual%20page%2C%20en.html%00.txt", false },
        { cacheAddress + "/Manual%2", false },
        { "file://localhost" + pageAddress.substring (7), false },
        { "file:" + pageAddress.substring (7), false },
        { "file:///etc/passwd", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ExternalLinkLauncher::isSafeLink (c.address), c.safe) << c.address;

    const RecordingProgram opener (folder, "opener", 0);
    SystemLinkLauncher launcher (opener.getFile().getFullPathName(), "gdbus");
    // Called on the launcher directly, without the shared instance in between, so the launcher
    // must apply the file rule by itself. The record below then holds the page alone.
    EXPECT_FALSE (launcher.openLink (SystemLinkLauncher::fileUri (link)));
    EXPECT_TRUE (launcher.openLink (pageAddress));
    ASSERT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000));
    EXPECT_EQ (opener.recordedLines(), juce::StringArray (pageAddress, "--end--"));
}
// The opener (and the browser it starts) gets the standard streams and nothing else the host
// holds open: not its files, devices or sockets.
TEST_F (LauncherFolder, TheOpenerInheritsNoDescriptorOfTheHost)
{
    const auto privateFile = folder.getChildFile ("host-lock.dat");
    ASSERT_TRUE (privateFile.replaceWithText ("host"));
    // Without O_CLOEXEC a descriptor survives exec, so it would show up in the opener unless the
    // launcher closes it or keeps it back.
    const auto hostDescriptor = ::open (privateFile.getFullPathName().toRawUTF8(), O_RDONLY); // inheritable
    ASSERT_GE (hostDescriptor, 0);

    const auto opener = folder.getChildFile ("fd-opener"), log = folder.getChildFile ("fds.log");
    // The script lists its own open descriptors from /proc, one per line as number and target,
    // such as "0 /dev/null". Plain "\n" endings and no byte-order mark are needed, or the kernel
    // would not find the interpreter named in the first line.
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nfor f in /proc/$$/fd/*; do printf '%s %s\\n' \"${f##*/}\" \"$(readlink \"$f\")\"; done > '"
                                             + log.getFullPathName() + "'\n",
                                         false, false, "\n"));
    opener.setExecutePermission (true);

    SystemLinkLauncher launcher (opener.getFullPathName(), "gdbus");
    EXPECT_TRUE (launcher.openLink ("https://mendora.example"));
    ASSERT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000));
    ::close (hostDescriptor);

    juce::StringArray lines;
    log.readLines (lines);
    lines.removeEmptyStrings();
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE (lines.isEmpty());
    for (const auto& line : lines)
        EXPECT_FALSE (line.contains (privateFile.getFullPathName())) << "leaked into the opener: " << line;
    // Standard input is tied to /dev/null, so the opener cannot read the host's input.
    EXPECT_TRUE (lines.contains ("0 /dev/null"));
}

// A host that ignores SIGCHLD has its children reaped by the kernel, status and all: an opener
// that ran is then no reason to tell the user it failed.
TEST_F (LauncherFolder, UnderAHostIgnoringChildSignalsAWorkingOpenerIsNoFailure)
{
    const RecordingProgram opener (folder, "opener", 0);
    SystemLinkLauncher launcher (opener.getFile().getFullPathName(), "gdbus");

    // Restores the former handler on every way out, including a failed ASSERT that returns early.
    // It is declared after the launcher and so destroyed first, but it covers both the start of
    // the child and the wait for it.
    struct IgnoredChildSignals
    {
        IgnoredChildSignals() { previous = std::signal (SIGCHLD, SIG_IGN); }
        ~IgnoredChildSignals() { std::signal (SIGCHLD, previous); }
        void (*previous) (int) = nullptr;
    } ignored;

    int failures = 0;
    EXPECT_TRUE (launcher.openLink ("https://mendora.example", [&] { ++failures; }));
    ASSERT_TRUE (pumpUntil ([&] { return launcher.getNumRunningChildren() == 0; }, 5000));
    EXPECT_EQ (opener.recordedLines(), juce::StringArray ("https://mendora.example", "--end--"));
    // When the kernel has already reaped the child, waiting for it yields no exit status. That
    // unknown result must count as no failure, and the record above proves that the opener did
    // run.
    EXPECT_EQ (failures, 0);
}
} // namespace external_link_launcher_test
