/*
 * Runs the registered clients' analysis in turns on one background thread, which the first client
 * starts. Each turn calls the clients under the lock that guards their list, then counts itself
 * and signals its end for waitForCompleteTurn. Between turns the thread sleeps on an event that a
 * new client, a waiter or the destructor can signal early.
 */
#include "processor/visualization/AnalysisThread.h"

#include <algorithm>

namespace ZAROVisualization
{
AnalysisThread::AnalysisThread (int period)
    : juce::Thread ("AnalyserAnalysis"), periodMs (juce::jmax (1, period))
{
}

AnalysisThread::~AnalysisThread()
{
    // The exit flag goes up before the signal, so a thread sleeping without a timeout wakes, sees
    // it and leaves its loop.
    signalThreadShouldExit();
    wakeUp.signal();
    stopThread (2000);
}

void AnalysisThread::addClient (Client& client)
{
    const juce::ScopedLock sl (clientLock);

    if (std::find (clients.begin(), clients.end(), &client) == clients.end())
        clients.push_back (&client);

    if (! isThreadRunning())
        startThread();

    wakeUp.signal();
}

void AnalysisThread::removeClient (Client& client)
{
    // run() holds this lock while it calls clients, so removal from another thread waits for those
    // calls to finish before the client may be destroyed.
    const juce::ScopedLock sl (clientLock);
    clients.erase (std::remove (clients.begin(), clients.end(), &client), clients.end());
}

bool AnalysisThread::hasClient (const Client& client) const
{
    const juce::ScopedLock sl (clientLock);
    return std::find (clients.begin(), clients.end(), &client) != clients.end();
}

int AnalysisThread::getNumClients() const
{
    const juce::ScopedLock sl (clientLock);
    return (int) clients.size();
}

bool AnalysisThread::waitForCompleteTurn (int timeoutMs)
{
    if (! isThreadRunning())
        return false;

    // The turn running now (if any) began before the call; the one after it did not.
    const auto start = turns.load();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    wakeUp.signal();

    // With turns at 7 on entry, 8 may belong to a turn already under way; 9 proves a full one.
    while (turns.load() < start + 2)
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now >= deadline || ! isThreadRunning())
            return false;
        turnEnded.wait ((int) (deadline - now));
        wakeUp.signal();
    }
    return true;
}

void AnalysisThread::run()
{
    while (! threadShouldExit())
    {
        bool anyClient = false;
        {
            const juce::ScopedLock sl (clientLock);
            anyClient = ! clients.empty();

            for (auto* client : clients)
                client->runAnalysis();
        }

        turns.fetch_add (1);
        turnEnded.signal();

        // With nobody to analyse for, the thread sleeps until a client comes or it is stopped.
        wakeUp.wait (anyClient ? periodMs : -1);
    }
}
} // namespace ZAROVisualization
