#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <sys/types.h>

/** The "MendoraWebView" program behind a web view, and the socket it talks over: it announces
    its window ("plug <id>") and takes addresses to show ("load <address>"), one line each.

    Nothing here waits for the program: reads and writes never block, and stop() ends it at once
    (the program keeps nothing worth a goodbye), so a viewer can go whatever the page is doing.
    Not thread-safe: one thread (the message thread) owns it. */
class WebViewProcess
{
public:
    WebViewProcess() = default;
    ~WebViewProcess();

    /** Starts `program --embed 3` with the socket as its descriptor 3 and no other descriptor
        of this process (a host's files, sockets and devices are none of its business). False
        when it could not start; running a second time stops the first run. */
    bool start (const juce::File& program);

    /** Asks the program to show the address; queued while the socket is full. */
    void load (const juce::String& address);

    /** Asks the program to run the script in the page it shows, without an answer. */
    void runScript (const juce::String& script);

    /** The window the program announced, once it has (reads what arrived without waiting).
        Once the program has closed its end, this also reaps it as soon as it has exited. */
    std::optional<unsigned long> pollWindowId();

    /** True once the program has closed its end (ended, or crashed) or was never started. */
    bool hasEnded() const noexcept { return socket < 0 || peerClosed; }

    bool hasPendingOutput() const noexcept { return ! outgoing.empty(); }

    /** Ends the program (socket closed, then SIGTERM, SIGKILL when it lingers) and reaps it. */
    void stop();

    /** The program's process, 0 once it has been reaped (here or by a host reaping children). */
    pid_t getProcessId() const noexcept { return processId; }

    /** How the program ended, once it has been reaped here: its exit status, or 128 + the
        signal that ended it; nothing while it runs or when someone else reaped it. */
    std::optional<int> getExitStatus() const noexcept { return exitStatus; }

    /** "load <address>" with every byte that could end or bend the line percent-encoded. */
    static juce::String loadLine (const juce::String& address);

    /** "script <text>" with every control character a space (a script for one line escapes
        its own, so only a broken one loses anything). */
    static juce::String scriptLine (const juce::String& script);

    /** The window id in a "plug <id>" line, or nothing for any other text. */
    static std::optional<unsigned long> parseAnnouncement (const juce::String& line);

private:
    void send (const juce::String& line);
    void flush();
    void readAvailable();
    bool reapNow();
    bool reapWithin (int milliseconds);
    void signal (int number);
    void forgetProcess();

    int socket = -1;
    pid_t processId = 0;
    int processHandle = -1; // pidfd: signals and waits reach this child, never a later owner of its pid
    std::optional<int> exitStatus;
    bool peerClosed = false;
    std::string incoming, outgoing;
    std::optional<unsigned long> windowId;

    JUCE_DECLARE_NON_COPYABLE (WebViewProcess)
};
