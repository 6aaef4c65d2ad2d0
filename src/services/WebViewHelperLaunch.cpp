#include "services/WebViewHelperLaunch.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** What the forked child needs, all made in the parent: the child may only read it. */
struct LaunchPlan
{
    std::atomic<bool> armed { false };
    pthread_t armingThread {};
    WebViewHelperLaunch::Pipes pipes;
    std::string helperPath, childReadArgument, childWriteArgument;
    const char* argv[5] {};
};

LaunchPlan launchPlan;

bool isOpenFifo (int fd, struct stat& info) noexcept
{
    return fd >= 0 && ::fstat (fd, &info) == 0 && S_ISFIFO (info.st_mode);
}

bool isSamePipe (const struct stat& a, const struct stat& b) noexcept
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/** Open in the given direction, and inherited by programs the child starts, as the web view's
    pipes are (pipes other code makes for its own children are usually close-on-exec). */
bool isOpenFor (int fd, int accessMode) noexcept
{
    const auto flags = ::fcntl (fd, F_GETFL);
    const auto descriptorFlags = ::fcntl (fd, F_GETFD);
    return flags != -1 && (flags & O_ACCMODE) == accessMode && descriptorFlags != -1 && (descriptorFlags & FD_CLOEXEC) == 0;
}

void closeOnExecBetween (int first, int last) noexcept
{
    first = std::max (first, 3); // the standard streams stay
    if (first <= last)
        ::close_range ((unsigned) first, (unsigned) last, CLOSE_RANGE_CLOEXEC);
}

/** Lets the helper start with the standard streams and its two pipe ends only: the host's own
    files, sockets and devices are none of its business, and the parent's ends, held open by
    the child, would keep the child from seeing the parent go. */
void closeOnExecAllBut (int first, int second) noexcept
{
    ::fcntl (launchPlan.pipes.toParentRead, F_SETFD, FD_CLOEXEC);
    ::fcntl (launchPlan.pipes.fromParentWrite, F_SETFD, FD_CLOEXEC);

    const auto low = std::min (first, second);
    const auto high = std::max (first, second);
    closeOnExecBetween (0, low - 1);
    closeOnExecBetween (low + 1, high - 1);
    closeOnExecBetween (high + 1, std::numeric_limits<int>::max());
}

/** Runs in the child of every fork of this process, straight after the fork: async-signal-safe
    calls only. When it returns (not armed, another thread's fork, pipes not where predicted,
    exec failed) JUCE's own child code carries on as if it had never run. */
void startHelperInForkedChild() noexcept
{
    auto& plan = launchPlan;
    if (! plan.armed.load (std::memory_order_acquire) || ! ::pthread_equal (::pthread_self(), plan.armingThread))
        return;
    if (! WebViewHelperLaunch::pipesAreInPlace (plan.pipes))
        return;

    closeOnExecAllBut (plan.pipes.toParentWrite, plan.pipes.fromParentRead);
    ::execv (plan.argv[0], const_cast<char* const*> (plan.argv));
}
} // namespace

WebViewHelperLaunch::WebViewHelperLaunch (const juce::File& helper)
{
    if (juce::JUCEApplicationBase::isStandaloneApp() || launchPlan.armed.load())
        return;
    if (helper.getFullPathName().isEmpty() || ! helper.existsAsFile() || ::access (helper.getFullPathName().toRawUTF8(), X_OK) != 0)
        return;

    static std::once_flag registered;
    std::call_once (registered, [] { ::pthread_atfork (nullptr, nullptr, startHelperInForkedChild); });

    auto& plan = launchPlan;
    plan.helperPath = helper.getFullPathName().toStdString();

    // Predicted last, so that nothing this constructor does takes the descriptors first.
    const auto pipes = predictNextPipes();
    if (! pipes)
        return;

    plan.pipes = *pipes;
    plan.childReadArgument = std::to_string (pipes->fromParentRead);
    plan.childWriteArgument = std::to_string (pipes->toParentWrite);
    plan.argv[0] = plan.helperPath.c_str();
    plan.argv[1] = "--juce-gtkwebkitfork-child";
    plan.argv[2] = plan.childReadArgument.c_str();
    plan.argv[3] = plan.childWriteArgument.c_str();
    plan.argv[4] = nullptr;
    plan.armingThread = ::pthread_self();
    plan.armed.store (true, std::memory_order_release);
    armed = true;
}

WebViewHelperLaunch::~WebViewHelperLaunch()
{
    if (armed)
        launchPlan.armed.store (false, std::memory_order_release);
}

juce::File WebViewHelperLaunch::helperBesideThisBinary()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("MendoraWebView");
}

std::optional<WebViewHelperLaunch::Pipes> WebViewHelperLaunch::predictNextPipes()
{
    int first[2], second[2];
    if (::pipe (first) != 0)
        return std::nullopt;
    if (::pipe (second) != 0)
    {
        ::close (first[0]);
        ::close (first[1]);
        return std::nullopt;
    }

    for (auto fd : { first[0], first[1], second[0], second[1] })
        ::close (fd);
    return Pipes { first[0], first[1], second[0], second[1] };
}

bool WebViewHelperLaunch::pipesAreInPlace (const Pipes& pipes) noexcept
{
    struct stat toParentRead, toParentWrite, fromParentRead, fromParentWrite;
    return isOpenFifo (pipes.toParentRead, toParentRead) && isOpenFifo (pipes.toParentWrite, toParentWrite)
        && isOpenFifo (pipes.fromParentRead, fromParentRead) && isOpenFifo (pipes.fromParentWrite, fromParentWrite)
        && isSamePipe (toParentRead, toParentWrite) && isSamePipe (fromParentRead, fromParentWrite)
        && ! isSamePipe (toParentRead, fromParentRead)
        && isOpenFor (pipes.toParentRead, O_RDONLY) && isOpenFor (pipes.toParentWrite, O_WRONLY)
        && isOpenFor (pipes.fromParentRead, O_RDONLY) && isOpenFor (pipes.fromParentWrite, O_WRONLY);
}
