/*
 * Runs the web view program as a child process and exchanges text lines with it over a socket
 * pair. start() spawns it and keeps one end; load() and runScript() queue a line and try to write
 * it at once. pollWindowId() is meant to be called repeatedly: it writes what was left over, reads
 * replies and reaps a program that has gone. A broken or closed connection only sets peerClosed;
 * stop() closes the socket, ends the process and clears the buffers for another start().
 */
#include "services/WebViewProcess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <csignal>
#include <chrono>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// Debian 12's <sys/pidfd.h> lacks the C linkage its functions have.
extern "C"
{
#include <sys/pidfd.h>
}

namespace
{
constexpr int programSocket = 3;

/** The line ending: "text" with the bytes below 0x20 and 0x7f passed through `replace`. */
template <typename Replace>
juce::String oneLine (const char* command, const juce::String& text, Replace replace)
{
    std::string line (command);
    for (auto* byte = text.toRawUTF8(); *byte != 0; ++byte)
    {
        // Bytes from 0x80 up are kept, so UTF-8 sequences stay whole; a raw newline would end the
        // command early and make the rest a command of its own.
        const auto value = (unsigned char) *byte;
        if (value < 0x20 || value == 0x7f)
            line += replace (value);
        else
            line += (char) value;
    }
    return juce::String::fromUTF8 (line.data(), (int) line.size());
}
} // namespace

WebViewProcess::~WebViewProcess() { stop(); }

bool WebViewProcess::start (const juce::File& program)
{
    stop();

    int ends[2];
    // Close-on-exec keeps other programs this process starts from inheriting an end; a stray copy
    // of ends[1] would hold back the end-of-stream that marks the program as gone.
    if (::socketpair (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init (&actions);
    // dup2 onto its own number clears close-on-exec, as the program needs.
    ::posix_spawn_file_actions_adddup2 (&actions, ends[1], programSocket);
    ::posix_spawn_file_actions_addclosefrom_np (&actions, programSocket + 1);
    ::posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const auto path = program.getFullPathName().toStdString();
    const std::string embed = "--embed", socketNumber = std::to_string (programSocket);
    char* const argv[] = { const_cast<char*> (path.c_str()), const_cast<char*> (embed.c_str()),
                           const_cast<char*> (socketNumber.c_str()), nullptr };

    pid_t pid = 0;
    // The error comes back as the return value, not in errno. The parent's copy of ends[1] is
    // closed on success and failure alike: while it stayed open, recv would report no
    // end-of-stream after the program exits.
    const auto spawned = ::posix_spawn (&pid, path.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy (&actions);
    ::close (ends[1]);

    if (spawned != 0)
    {
        ::close (ends[0]);
        return false;
    }

    socket = ends[0];
    processId = pid;
    exitStatus.reset();
    // Not yet reaped (only a wait does that), so the pid still names this child.
    processHandle = ::pidfd_open (pid, 0);
    peerClosed = false;
    return true;
}

juce::String WebViewProcess::loadLine (const juce::String& address)
{
    return oneLine ("load ", address, [] (unsigned char value)
                    {
                        // Percent sign, two hex digits and the terminating null: a newline (0x0a)
                        // becomes %0A.
                        char escaped[4];
                        std::snprintf (escaped, sizeof (escaped), "%%%02X", (unsigned) value);
                        return std::string (escaped);
                    });
}

juce::String WebViewProcess::scriptLine (const juce::String& script)
{
    return oneLine ("script ", script, [] (unsigned char) { return std::string (" "); });
}

std::optional<unsigned long> WebViewProcess::parseAnnouncement (const juce::String& line)
{
    if (! line.startsWith ("plug "))
        return std::nullopt;

    // Ten digits stay far inside the 64-bit range, so the conversion cannot overflow. "plug
    // 4194307" gives 4194307; "plug 0" and "plug 12a" give nothing.
    const auto number = line.substring (5);
    if (number.isEmpty() || number.length() > 10 || ! number.containsOnly ("0123456789"))
        return std::nullopt;

    const auto id = (unsigned long) number.getLargeIntValue();
    return id != 0 ? std::optional<unsigned long> (id) : std::nullopt;
}

void WebViewProcess::load (const juce::String& address) { send (loadLine (address)); }

void WebViewProcess::runScript (const juce::String& script) { send (scriptLine (script)); }

void WebViewProcess::send (const juce::String& line)
{
    if (socket < 0 || peerClosed)
        return;

    outgoing += line.toStdString();
    outgoing += '\n';
    flush();
}

void WebViewProcess::flush()
{
    while (socket >= 0 && ! outgoing.empty())
    {
        // May take only part of the queue, hence the loop and the erase. MSG_NOSIGNAL turns a
        // write to a closed peer into an error instead of a SIGPIPE, which by default would end
        // the host.
        const auto sent = ::send (socket, outgoing.data(), outgoing.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // full: the rest goes on the next poll
        if (sent <= 0)
        {
            peerClosed = true;
            outgoing.clear();
            return;
        }
        outgoing.erase (0, (size_t) sent);
    }
}

void WebViewProcess::readAvailable()
{
    char buffer[512];
    while (socket >= 0 && ! peerClosed)
    {
        const auto got = ::recv (socket, buffer, sizeof (buffer), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0)
        {
            peerClosed = true;
            return;
        }

        incoming.append (buffer, (size_t) got);
        for (auto end = incoming.find ('\n'); end != std::string::npos; end = incoming.find ('\n'))
        {
            // One read may bring half a line or several; the unfinished tail stays in incoming for
            // the next read. The first valid id stands until stop() resets it.
            if (const auto id = parseAnnouncement (juce::String::fromUTF8 (incoming.data(), (int) end)); id && ! windowId)
                windowId = id;
            incoming.erase (0, end + 1);
        }

        // A program that talks without ever ending a line is not the one we started.
        if (incoming.size() > 4096)
            incoming.clear();
    }
}

std::optional<unsigned long> WebViewProcess::pollWindowId()
{
    flush();
    readAvailable();

    // A program that has gone (a crash, say) is reaped now, not left a zombie until stop().
    if (peerClosed && processId > 0 && reapNow())
        forgetProcess();

    return windowId;
}

bool WebViewProcess::reapNow()
{
    siginfo_t info {};
    for (;;)
    {
        // With WNOHANG, a child that still runs gives result 0 and si_pid 0. The plain pid is the
        // fallback when pidfd_open failed and processHandle is -1.
        const auto result = processHandle >= 0 ? ::waitid ((idtype_t) P_PIDFD, (id_t) processHandle, &info, WEXITED | WNOHANG)
                                               : ::waitid (P_PID, (id_t) processId, &info, WEXITED | WNOHANG);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return true; // ECHILD: a host that reaps children itself has taken it

        if (info.si_pid == 0)
            return false; // still running

        // A program that exits with 3 gives 3; one ended by SIGTERM (15) gives 128 + 15 = 143.
        exitStatus = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
        return true;
    }
}

bool WebViewProcess::reapWithin (int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    while (! reapNow())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

void WebViewProcess::signal (int number)
{
    if (processHandle >= 0)
        ::pidfd_send_signal (processHandle, number, nullptr, 0);
    else
        ::kill (processId, number);
}

void WebViewProcess::forgetProcess()
{
    if (processHandle >= 0)
        ::close (processHandle);
    processHandle = -1;
    processId = 0;
}

// Can block for about 2.5 s at worst: 500 ms after SIGTERM, then 2000 ms after SIGKILL. exitStatus
// is kept, so it can still be read afterwards; start() resets it.
void WebViewProcess::stop()
{
    if (socket >= 0)
    {
        ::close (socket);
        socket = -1;
    }

    if (processId > 0)
    {
        signal (SIGTERM);
        if (! reapWithin (500))
        {
            signal (SIGKILL);
            reapWithin (2000);
        }
        forgetProcess();
    }

    incoming.clear();
    outgoing.clear();
    windowId.reset();
    peerClosed = false;
}
