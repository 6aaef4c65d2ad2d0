/*
 * Checks the hand-over from a web view's fork to a helper program. The first tests compare
 * predicted and checked descriptor numbers with real pipes; the fixture tests fork for real and
 * judge the child by the text in the pipe to the parent and by its exit code. Code 0 with the
 * argument text means the helper script ran, 42 means the forked copy carried on. Descriptor
 * numbers are the shared state, so in a successful launch nothing may open or close one between
 * the prediction and the two pipes.
 */
#include <gtest/gtest.h>

#include "services/WebViewHelperLaunch.h"

#include <array>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace webview_helper_launch_test
{
using Pipes = WebViewHelperLaunch::Pipes;

/** Two pipes laid out the way the web view makes them before it forks, closed on leaving. */
struct WebViewPipes
{
    WebViewPipes()
    {
        // pipe() puts the read end in element 0 and the write end in element 1. The pipe to the
        // parent has to be made first: with 3 as the lowest free number it gets 3 and 4, the other
        // one 5 and 6, and the prediction names them in that order.
        int toParent[2], fromParent[2];
        EXPECT_EQ (::pipe (toParent), 0);
        EXPECT_EQ (::pipe (fromParent), 0);
        pipes = { toParent[0], toParent[1], fromParent[0], fromParent[1] };
    }

    ~WebViewPipes()
    {
        for (auto fd : { pipes.toParentRead, pipes.toParentWrite, pipes.fromParentRead, pipes.fromParentWrite })
            if (fd >= 0)
                ::close (fd);
    }

    Pipes pipes;
};

TEST (WebViewHelperLaunch, PredictsTheDescriptorsOfTheNextTwoPipes)
{
    // Has to run before the pipes exist. It can work because the system hands out the lowest free
    // number, and it must leave no descriptor of its own open, or the real pipes would land
    // elsewhere.
    const auto predicted = WebViewHelperLaunch::predictNextPipes();
    ASSERT_TRUE (predicted.has_value());
    const WebViewPipes made;
    EXPECT_EQ (made.pipes.toParentRead, predicted->toParentRead);
    EXPECT_EQ (made.pipes.toParentWrite, predicted->toParentWrite);
    EXPECT_EQ (made.pipes.fromParentRead, predicted->fromParentRead);
    EXPECT_EQ (made.pipes.fromParentWrite, predicted->fromParentWrite);
    EXPECT_TRUE (WebViewHelperLaunch::pipesAreInPlace (made.pipes));
}

TEST (WebViewHelperLaunch, RejectsDescriptorsThatAreNotTheTwoPipesTheRightWayRound)
{
    const WebViewPipes made;
    const auto& p = made.pipes;
    // Connected sockets are open and can be read and written, yet they are not a pipe.
    int socketPair[2];
    ASSERT_EQ (::socketpair (AF_UNIX, SOCK_STREAM, 0, socketPair), 0);
    const int notOpen = ::dup (p.toParentRead);
    ::close (notOpen);
    // These ends come in the right order; what disqualifies them is the close-on-exec flag, which
    // would take them away from a program started by exec.
    int closedOnExec[2];
    ASSERT_EQ (::pipe2 (closedOnExec, O_CLOEXEC), 0);

    // The values follow the order toParentRead, toParentWrite, fromParentRead, fromParentWrite. In
    // the third case each pair still has a read end before a write end, but the two belong to
    // different pipes; in the fourth each pair is right on its own.
    const struct
    {
        const char* what;
        Pipes pipes;
    } cases[] = {
        { "ends of the first pipe swapped", { p.toParentWrite, p.toParentRead, p.fromParentRead, p.fromParentWrite } },
        { "ends of the second pipe swapped", { p.toParentRead, p.toParentWrite, p.fromParentWrite, p.fromParentRead } },
        { "ends of different pipes paired", { p.toParentRead, p.fromParentWrite, p.fromParentRead, p.toParentWrite } },
        { "one pipe in both places", { p.toParentRead, p.toParentWrite, p.toParentRead, p.toParentWrite } },
        { "a closed descriptor", { notOpen, p.toParentWrite, p.fromParentRead, p.fromParentWrite } },
        { "no descriptor", { -1, p.toParentWrite, p.fromParentRead, p.fromParentWrite } },
        { "sockets in place of a pipe", { p.toParentRead, p.toParentWrite, socketPair[0], socketPair[1] } },
        { "a pipe closed on exec", { p.toParentRead, p.toParentWrite, closedOnExec[0], closedOnExec[1] } },
    };
    for (const auto& c : cases)
        EXPECT_FALSE (WebViewHelperLaunch::pipesAreInPlace (c.pipes)) << c.what;

    for (auto fd : { socketPair[0], socketPair[1], closedOnExec[0], closedOnExec[1] })
        ::close (fd);
}

/** A stand-in for the helper program that writes its arguments into the pipe to the parent. */
class WebViewChildStart : public ::testing::Test
{
protected:
    // Differs from the script's 0 and from the -1 of a result without an exit code, so the three
    // outcomes can't be mixed up.
    static constexpr int exitOfForkedCopy = 42;

    struct ChildResult
    {
        std::string written;
        // Stays -1 when no pipe could be made or the child was ended by a signal; a real exit code
        // is 0 to 255.
        int exitCode = -1;
    };

    void SetUp() override
    {
        helper = juce::File::createTempFile ("webview-helper");
        // The third argument is the number of the write end to the parent. The script reopens it
        // through /proc/self/fd, which works for numbers of more than one digit too, and prints
        // each argument followed by a space.
        helper.replaceWithText ("#!/bin/sh\nprintf '%s ' \"$@\" > /proc/self/fd/$3\n", false, false, "\n");
        // Without the execute bit the script couldn't be started. A failure here skips the test
        // body, while TearDown still deletes the file.
        ASSERT_EQ (::chmod (helper.getFullPathName().toRawUTF8(), 0700), 0);
    }

    void TearDown() override { helper.deleteFile(); }

    /** Does what the web view does when it starts its child: two pipes, a fork, and a child
        that (when nothing replaced it) closes the parent's ends and ends as the forked copy. */
    static ChildResult startChildTheWayTheWebViewDoes()
    {
        int toParent[2], fromParent[2];
        if (::pipe (toParent) != 0 || ::pipe (fromParent) != 0)
            return {};
        // A child that became the helper doesn't reach the branch below. The forked copy leaves by
        // _exit, so it runs no exit handlers and flushes no output buffers inherited from the test
        // program.
        const auto pid = ::fork();
        if (pid == 0)
        {
            ::close (toParent[0]);
            ::close (fromParent[1]);
            ::_exit (exitOfForkedCopy);
        }
        ::close (toParent[1]);
        ::close (fromParent[0]);

        ChildResult result;
        char buffer[256];
        // Reads until the end of the pipe, which comes once no write end is left open. That is why
        // the parent closed its own copy above; otherwise this loop would wait for ever.
        for (ssize_t got; (got = ::read (toParent[0], buffer, sizeof (buffer))) > 0;)
            result.written.append (buffer, (size_t) got);
        ::close (toParent[0]);
        ::close (fromParent[1]);

        // Collecting the child after the pipe is drained means it can't be stuck on a full pipe
        // while the parent waits for it.
        int status = 0;
        if (::waitpid (pid, &status, 0) == pid && WIFEXITED (status))
            result.exitCode = WEXITSTATUS (status);
        return result;
    }

    static std::string expectedArguments (const Pipes& pipes)
    {
        // For pipes 3, 4, 5 and 6 this gives "--juce-gtkwebkitfork-child 5 4 ", with the last
        // space coming from the script's format.
        return "--juce-gtkwebkitfork-child " + std::to_string (pipes.fromParentRead) + " " + std::to_string (pipes.toParentWrite) + " ";
    }

    juce::File helper;
};

TEST_F (WebViewChildStart, TheArmingThreadsForkRunsTheHelperWithTheChildsPipeEnds)
{
    const auto predicted = WebViewHelperLaunch::predictNextPipes();
    ASSERT_TRUE (predicted.has_value());
    // Declared outside the block so that it outlives the launch, which ends before the results are
    // judged.
    ChildResult result;
    {
        const WebViewHelperLaunch launch (helper);
        ASSERT_TRUE (launch.isArmed());
        result = startChildTheWayTheWebViewDoes();
    }
    EXPECT_EQ (result.written, expectedArguments (*predicted));
    EXPECT_EQ (result.exitCode, 0);
}

TEST_F (WebViewChildStart, OtherForksAndMisplacedPipesKeepTheForkedCopy)
{
    {
        SCOPED_TRACE ("a fork on another thread");
        const WebViewHelperLaunch launch (helper);
        ASSERT_TRUE (launch.isArmed());
        ChildResult result;
        // The launch was armed on the test's thread but the fork happens on this one. The join
        // comes before the result is read, so the two threads don't touch it together.
        std::thread ([&] { result = startChildTheWayTheWebViewDoes(); }).join();
        EXPECT_EQ (result.written, "");
        EXPECT_EQ (result.exitCode, exitOfForkedCopy);
    }
    {
        SCOPED_TRACE ("a descriptor opened after arming moves the pipes");
        const WebViewHelperLaunch launch (helper);
        ASSERT_TRUE (launch.isArmed());
        // Takes the lowest free number, the one foreseen for the first read end. If 3 to 6 were
        // foreseen, the pipes now get 4 to 7 and number 3 is no pipe.
        const int intruder = ::open ("/dev/null", O_RDONLY);
        const auto result = startChildTheWayTheWebViewDoes();
        ::close (intruder);
        EXPECT_EQ (result.written, "");
        EXPECT_EQ (result.exitCode, exitOfForkedCopy);
    }
    {
        SCOPED_TRACE ("a fork after the launch ended");
        { const WebViewHelperLaunch launch (helper); }
        // The launch above was destroyed at its closing brace, so this fork on the same thread
        // must be left alone.
        const auto result = startChildTheWayTheWebViewDoes();
        EXPECT_EQ (result.exitCode, exitOfForkedCopy);
    }
    {
        SCOPED_TRACE ("no helper program");
        // A launch without a program to run stays unarmed, and the fork goes on as if there were
        // no launch.
        const WebViewHelperLaunch launch (helper.getSiblingFile ("no-such-webview-helper"));
        EXPECT_FALSE (launch.isArmed());
        const auto result = startChildTheWayTheWebViewDoes();
        EXPECT_EQ (result.exitCode, exitOfForkedCopy);
    }
}
} // namespace webview_helper_launch_test
