#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Hands a latency change from any thread to the message thread, where `report` tells the host.
    Any number of requests before the message thread runs cause one report. */
class PostDSPEQLatencyReporter : private juce::AsyncUpdater
{
public:
    explicit PostDSPEQLatencyReporter (std::function<void()> reportOnMessageThread)
        : report (std::move (reportOnMessageThread)) {}

    ~PostDSPEQLatencyReporter() override { cancelPendingUpdate(); }

    void request() noexcept
    {
        if (! pending.exchange (true))
            triggerAsyncUpdate();
    }

    /** Reports at once when called on the message thread, else later on it. */
    void requestNowOrLater()
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            pending = false;
            report();
        }
        else
        {
            request();
        }
    }

    /** The latency last given to the host; readable from the audio thread. */
    int getReported() const noexcept { return reported.load(); }
    void setReported (int latency) noexcept { reported = latency; }

private:
    void handleAsyncUpdate() override
    {
        pending = false;
        report();
    }

    std::function<void()> report;
    std::atomic<bool> pending { false };
    std::atomic<int> reported { 0 };
};
