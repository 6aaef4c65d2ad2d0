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

namespace
{
constexpr int programSocket = 3;

/** Reaps the child within the time, true when it has gone (or was reaped elsewhere). */
bool reapWithin (pid_t pid, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;)
    {
        const auto result = ::waitpid (pid, nullptr, WNOHANG);
        if (result == pid || (result < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}
} // namespace

WebViewProcess::~WebViewProcess() { stop(); }

bool WebViewProcess::start (const juce::File& program)
{
    stop();

    int ends[2];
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
    peerClosed = false;
    return true;
}

juce::String WebViewProcess::loadLine (const juce::String& address)
{
    std::string line ("load ");
    for (auto* byte = address.toRawUTF8(); *byte != 0; ++byte)
    {
        const auto value = (unsigned char) *byte;
        if (value < 0x20 || value == 0x7f)
        {
            char escaped[4];
            std::snprintf (escaped, sizeof (escaped), "%%%02X", (unsigned) value);
            line += escaped;
        }
        else
        {
            line += (char) value;
        }
    }
    return juce::String::fromUTF8 (line.data(), (int) line.size());
}

std::optional<unsigned long> WebViewProcess::parseAnnouncement (const juce::String& line)
{
    if (! line.startsWith ("plug "))
        return std::nullopt;

    const auto number = line.substring (5);
    if (number.isEmpty() || number.length() > 10 || ! number.containsOnly ("0123456789"))
        return std::nullopt;

    const auto id = (unsigned long) number.getLargeIntValue();
    return id != 0 ? std::optional<unsigned long> (id) : std::nullopt;
}

void WebViewProcess::load (const juce::String& address)
{
    if (socket < 0)
        return;

    outgoing += loadLine (address).toStdString();
    outgoing += '\n';
    flush();
}

void WebViewProcess::flush()
{
    while (socket >= 0 && ! outgoing.empty())
    {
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
    return windowId;
}

void WebViewProcess::stop()
{
    if (socket >= 0)
    {
        ::close (socket);
        socket = -1;
    }

    if (processId > 0)
    {
        ::kill (processId, SIGTERM);
        if (! reapWithin (processId, std::chrono::milliseconds (500)))
        {
            ::kill (processId, SIGKILL);
            reapWithin (processId, std::chrono::milliseconds (2000));
        }
        processId = 0;
    }

    incoming.clear();
    outgoing.clear();
    windowId.reset();
    peerClosed = false;
}
