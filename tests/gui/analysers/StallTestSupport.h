#pragma once

#include "processor/visualization/AnalysisThread.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace mendora::test
{
/** Stands in for an audio device: on a thread of its own it calls writeBlock for one block of
    frames each time that block's time has come at the given frame rate, until stopped. */
class PacedBlockWriter
{
public:
    /** writeBlock (firstFrame, frames) writes frames firstFrame .. firstFrame + frames - 1. */
    using WriteBlock = std::function<void (juce::int64 firstFrame, int frames)>;

    PacedBlockWriter (double framesPerSecond, int framesPerBlock, WriteBlock writeBlockToCall)
        : frameRate (framesPerSecond), blockFrames (framesPerBlock), writeBlock (std::move (writeBlockToCall))
    {
        thread = std::thread ([this] { run(); });
    }

    ~PacedBlockWriter() { stop(); }

    void stop()
    {
        running.store (false);
        if (thread.joinable())
            thread.join();
    }

    juce::int64 getFramesWritten() const noexcept { return written.load(); }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        const auto blockTime = std::chrono::microseconds ((long long) ((double) blockFrames * 1.0e6 / frameRate));
        auto due = Clock::now();

        for (juce::int64 firstFrame = 0; running.load(); firstFrame += blockFrames)
        {
            std::this_thread::sleep_until (due);

            // A device held up (the whole test process descheduled on a loaded machine) delivers
            // its next block late, never the missed ones in a burst faster than real time.
            due = std::max (due, Clock::now() - blockTime) + blockTime;

            writeBlock (firstFrame, blockFrames);
            written.fetch_add (blockFrames);
        }
    }

    const double frameRate;
    const int blockFrames;
    const WriteBlock writeBlock;
    std::atomic<bool> running { true };
    std::atomic<juce::int64> written { 0 };
    std::thread thread;
};
/** Notes the longest time between two turns of an analysis thread while it is registered. A
    stall test runs it beside the views: a machine so loaded that it left the analysis thread
    itself waiting for longer than a ring holds loses records whatever the message thread
    does, and such a run shows nothing about the message thread. */
class AnalysisTurnWatch : private ZAROVisualization::AnalysisThread::Client
{
public:
    explicit AnalysisTurnWatch (ZAROVisualization::AnalysisThread& threadToWatch) : thread (threadToWatch)
    {
        thread.addClient (*this);
    }

    ~AnalysisTurnWatch() override { thread.removeClient (*this); }

    /** The longest wait between two turns so far, in milliseconds. */
    double getLongestGapMs() const noexcept { return longestGapMs.load(); }

private:
    void runAnalysis() override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (lastTurnMs > 0.0)
            longestGapMs.store (std::max (longestGapMs.load(), now - lastTurnMs));
        lastTurnMs = now;
    }

    ZAROVisualization::AnalysisThread& thread;
    double lastTurnMs = 0.0;
    std::atomic<double> longestGapMs { 0.0 };
};
} // namespace mendora::test
