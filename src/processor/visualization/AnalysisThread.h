#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

namespace ZAROVisualization
{
/** Runs the analysis of the views that are showing on a thread of its own, so that it keeps
    up with the audio whatever the message thread is doing: a long paint or a blocked message
    loop can delay what a view shows, never what its analysis reads from the rings.

    While at least one client is registered the thread calls every client's runAnalysis about
    every periodMs (10 ms: the 8,192-slot rings hold 42 ms even at 192 kHz). With no client it
    sleeps on a wait and costs nothing; the thread itself is started by the first client.

    Clients must never wait for the message thread inside runAnalysis (no MessageManagerLock,
    no synchronous calls into components): removeClient, called from the message thread,
    waits for a running turn to end. */
class AnalysisThread : private juce::Thread
{
public:
    static constexpr int defaultPeriodMs = 10;

    class Client
    {
    public:
        virtual ~Client() = default;

        /** Analysis thread: takes what has arrived since the last turn and analyses it. */
        virtual void runAnalysis() = 0;
    };

    explicit AnalysisThread (int periodMs = defaultPeriodMs);
    ~AnalysisThread() override;

    /** Any thread but the analysis thread. Registers the client (once, however often it is
        added); its first turn comes within one period. */
    void addClient (Client& client);

    /** Any thread but the analysis thread. Once this returns, the client is not running and
        will not be called again. */
    void removeClient (Client& client);

    bool hasClient (const Client& client) const;
    int getNumClients() const;

    /** Whether the thread has been started (by a first client); it then stays, asleep while
        there is no client, until the object is destroyed. */
    bool isStarted() const { return isThreadRunning(); }

    /** Waits until a whole turn that began after this call has ended (for tests that hand
        the analysis some records and then look at its result). False on time-out or when
        the thread is not running. */
    bool waitForCompleteTurn (int timeoutMs);

private:
    void run() override;

    const int periodMs;
    juce::CriticalSection clientLock; // held by the thread for a whole turn
    std::vector<Client*> clients;
    juce::WaitableEvent wakeUp;
    juce::WaitableEvent turnEnded;
    std::atomic<juce::uint64> turns { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalysisThread)
};
} // namespace ZAROVisualization
