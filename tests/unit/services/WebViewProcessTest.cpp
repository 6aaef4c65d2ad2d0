#include "services/WebViewProcess.h"
#include "support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace web_view_process_test
{
using namespace mendora::test;

TEST (WebViewProcessProtocol, LoadLinesKeepTheAddressOnOneLine)
{
    const struct
    {
        const char* address;
        const char* line;
    } cases[] = {
        { "file:///home/u/manual.html#search=latency", "load file:///home/u/manual.html#search=latency" },
        { "file:///a b/x.html", "load file:///a b/x.html" },
        { "file:///x.html#search=a\nload file:///evil", "load file:///x.html#search=a%0Aload file:///evil" },
        { "file:///x.html\r\t\x7f", "load file:///x.html%0D%09%7F" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (WebViewProcess::loadLine (c.address), c.line) << c.address;

    const auto japanese = juce::String::fromUTF8 ("file:///\xe6\x97\xa5\xe6\x9c\xac.html");
    EXPECT_EQ (WebViewProcess::loadLine (japanese), "load " + japanese);
}

// A script goes on one line; one written for a line (as the search call is) arrives unchanged.
TEST (WebViewProcessProtocol, ScriptLinesKeepTheScriptOnOneLine)
{
    const struct
    {
        const char* script;
        const char* line;
    } cases[] = {
        { "juceSearchManual(\"a\\nb\");", "script juceSearchManual(\"a\\nb\");" },
        { "x = 1;\nload file:///evil", "script x = 1; load file:///evil" },
        { "a\r\t\x7f", "script a   " },
    };
    for (const auto& c : cases)
        EXPECT_EQ (WebViewProcess::scriptLine (c.script), c.line) << c.script;
}

TEST (WebViewProcessProtocol, OnlyAPlugLineWithAWindowNumberAnnouncesAWindow)
{
    const struct
    {
        const char* line;
        unsigned long id;
    } cases[] = {
        { "plug 4242", 4242 }, { "plug 4294967295", 4294967295ul }, { "plug 0", 0 }, { "plug", 0 }, { "plug ", 0 },
        { "plug -5", 0 },      { "plug 12x", 0 },                   { "plug 99999999999", 0 }, { "load 5", 0 }, { "", 0 },
    };
    for (const auto& c : cases)
    {
        const auto id = WebViewProcess::parseAnnouncement (c.line);
        EXPECT_EQ (id.value_or (0), c.id) << c.line;
    }
}

/** A stand-in for the web view program: a shell script that announces a window, then writes
    each line it reads to a log; `ignoreEnd` makes it deaf to SIGTERM and to the socket closing. */
struct FakeWebViewProgram
{
    explicit FakeWebViewProgram (bool ignoreEnd)
    {
        folder.createDirectory();
        const auto logPath = log.getFullPathName();
        const juce::String body = ignoreEnd
                                      ? "trap '' TERM\necho 'plug 4242' >&3\nexec sleep 60\n"
                                      : "echo 'plug 4242' >&3\nwhile IFS= read -r line <&3; do printf '%s\\n' \"$line\" >> '" + logPath
                                            + "'; done\n";
        script.replaceWithText ("#!/bin/sh\n" + body, false, false, "\n");
        script.setExecutePermission (true);
    }
    ~FakeWebViewProgram() { folder.deleteRecursively(); }

    juce::StringArray loggedLines() const
    {
        juce::StringArray lines;
        log.readLines (lines);
        lines.removeEmptyStrings();
        return lines;
    }

    // Named by process: the test programs run in parallel and each deletes its own folder.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("fake-web-view-" + juce::String ((int) ::getpid()), "", false) };
    juce::File script { folder.getChildFile ("MendoraWebView") }, log { folder.getChildFile ("lines.log") };
};

template <typename Condition>
bool waitUntil (Condition condition, int milliseconds = 10000)
{
    for (int waited = 0; waited < milliseconds; waited += 5)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return condition();
}

bool isChild (pid_t pid) { return childProcesses().count ((int) pid) != 0; }

/** What each open descriptor of the process points at, by number. */
std::map<juce::String, juce::String> openDescriptors (pid_t pid)
{
    std::map<juce::String, juce::String> targets;
    const juce::File folder ("/proc/" + juce::String (pid) + "/fd");
    for (const auto& entry : folder.findChildFiles (juce::File::findFiles | juce::File::findDirectories, false))
    {
        char target[512] {};
        const auto length = ::readlink (entry.getFullPathName().toRawUTF8(), target, sizeof (target) - 1);
        targets[entry.getFileName()] = length > 0 ? juce::String::fromUTF8 (target, (int) length) : juce::String();
    }
    return targets;
}

// The program announces its window, takes addresses line by line (queued before and after the
// announcement alike), and is gone, reaped, once stopped.
TEST (WebViewProcessRun, AnnouncesItsWindowTakesAddressesAndEndsWhenStopped)
{
    FakeWebViewProgram program (false);
    WebViewProcess process;
    ASSERT_TRUE (process.start (program.script));
    const auto pid = process.getProcessId();
    EXPECT_TRUE (isChild (pid));

    process.load ("file:///manual.html");
    std::optional<unsigned long> id;
    ASSERT_TRUE (waitUntil ([&] { return (id = process.pollWindowId()).has_value(); }));
    EXPECT_EQ (*id, 4242ul);

    process.load ("file:///manual.html#search=a\nload file:///elsewhere");
    process.runScript ("find(\"gain\");");
    process.runScript ("find(\"gain\");"); // the same request twice reaches the program twice
    ASSERT_TRUE (waitUntil ([&] { process.pollWindowId(); return program.loggedLines().size() >= 4; }));
    EXPECT_EQ (program.loggedLines(),
               juce::StringArray ({ "load file:///manual.html", "load file:///manual.html#search=a%0Aload file:///elsewhere",
                                    "script find(\"gain\");", "script find(\"gain\");" }));
    EXPECT_FALSE (process.hasEnded());

    process.stop();
    EXPECT_FALSE (isChild (pid)) << "stopped, yet still a child (or an unreaped one)";
    EXPECT_EQ (process.getProcessId(), 0);
    EXPECT_TRUE (process.hasEnded());
}

// A program that ignores both the socket closing and SIGTERM is still ended, and stopping never
// waits for anything the program does.
TEST (WebViewProcessRun, StoppingEndsAProgramThatIgnoresEveryRequestToEnd)
{
    FakeWebViewProgram program (true);
    WebViewProcess process;
    ASSERT_TRUE (process.start (program.script));
    const auto pid = process.getProcessId();
    ASSERT_TRUE (waitUntil ([&] { return process.pollWindowId().has_value(); }));

    process.stop();
    EXPECT_FALSE (isChild (pid));
}

// The program gets descriptor 3 for its socket and none of this process's other descriptors.
TEST (WebViewProcessRun, TheProgramInheritsOnlyItsSocket)
{
    FakeWebViewProgram program (false);
    const auto privateFile = program.folder.getChildFile ("host-private.dat");
    ASSERT_TRUE (privateFile.replaceWithText ("host"));
    const auto hostDescriptor = ::open (privateFile.getFullPathName().toRawUTF8(), O_RDONLY); // inheritable
    ASSERT_GE (hostDescriptor, 0);

    WebViewProcess process;
    ASSERT_TRUE (process.start (program.script));
    ASSERT_TRUE (waitUntil ([&] { return process.pollWindowId().has_value(); }));

    const auto descriptors = openDescriptors (process.getProcessId());
    for (const auto& [number, target] : descriptors)
        EXPECT_NE (target, privateFile.getFullPathName()) << "descriptor " << number << " leaked into the program";
    ASSERT_EQ (descriptors.count ("3"), (size_t) 1);
    EXPECT_TRUE (descriptors.at ("3").startsWith ("socket:"));

    process.stop();
    ::close (hostDescriptor);
}

bool isZombie (pid_t pid)
{
    const auto status = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
    return status.fromLastOccurrenceOf (")", false, false).trimStart().startsWithChar ('Z');
}

// A program that ends on its own (exits, or crashes) is reaped as soon as its end of the socket
// closes, not left a zombie until the viewer goes, and how it ended is kept.
TEST (WebViewProcessRun, AProgramThatEndsOnItsOwnIsReapedOnceItsSocketCloses)
{
    const struct
    {
        const char* ending;
        int status;
    } cases[] = { { "exit 3", 3 }, { "kill -9 $$", 128 + 9 }, { "exit 127", 127 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ending);
        FakeWebViewProgram program (false);
        program.script.replaceWithText (juce::String ("#!/bin/sh\necho 'plug 4242' >&3\nsleep 0.2\n") + c.ending + "\n", false, false, "\n");
        program.script.setExecutePermission (true);

        WebViewProcess process;
        ASSERT_TRUE (process.start (program.script));
        const auto pid = process.getProcessId();
        ASSERT_TRUE (waitUntil ([&] { process.pollWindowId(); return process.hasEnded() && process.getProcessId() == 0; }));
        EXPECT_FALSE (isChild (pid)) << (isZombie (pid) ? "left a zombie" : "still running");
        EXPECT_EQ (process.getExitStatus().value_or (-1), c.status);
        process.stop();
    }
}

// A host that reaps children itself may take the program first: from then on the pid is no
// longer this program's, so it is forgotten and never signalled.
TEST (WebViewProcessRun, AProgramReapedByTheHostIsForgotten)
{
    FakeWebViewProgram program (true);
    WebViewProcess process;
    ASSERT_TRUE (process.start (program.script));
    const auto pid = process.getProcessId();
    ASSERT_TRUE (waitUntil ([&] { return process.pollWindowId().has_value(); }));

    ::kill (pid, SIGKILL);
    ASSERT_EQ (::waitpid (pid, nullptr, 0), pid); // the host's own reaping
    ASSERT_TRUE (waitUntil ([&] { process.pollWindowId(); return process.getProcessId() == 0; }));
    EXPECT_FALSE (process.getExitStatus().has_value()) << "the host has the status, not this process";
    process.stop();
}

// A program that cannot run, or ends at once, leaves a process that has ended, and nothing waits.
TEST (WebViewProcessRun, AMissingOrFailingProgramEndsCleanly)
{
    WebViewProcess missing;
    EXPECT_FALSE (missing.start (juce::File ("/nonexistent/MendoraWebView")));
    EXPECT_TRUE (missing.hasEnded());
    missing.load ("file:///x.html");
    EXPECT_FALSE (missing.pollWindowId().has_value());

    WebViewProcess failing;
    ASSERT_TRUE (failing.start (juce::File ("/bin/false")));
    ASSERT_TRUE (waitUntil ([&] { failing.pollWindowId(); return failing.hasEnded(); }));
    failing.load ("file:///x.html"); // no SIGPIPE: the test program would die here
    failing.stop();
}
} // namespace web_view_process_test
