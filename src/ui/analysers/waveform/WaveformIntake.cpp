#include "ui/analysers/waveform/WaveformIntake.h"

void WaveformIntake::setSource (WaveformSampleRing* ring, int newCursor) noexcept
{
    {
        const juce::ScopedLock sl (lock);
        sampleRing = ring;
        follower.reset();
        if (sampleRing != nullptr)
            follower.emplace (*sampleRing, newCursor);
    }
    updateReading();
}

void WaveformIntake::updateReading() noexcept
{
    // The ring is written only while someone reads it, so the intake counts as a reader of
    // the ring it takes from for as long as it runs (without a thread, the view's clock takes
    // the records whenever it ticks).
    reading.follow (running || analysisThread == nullptr ? sampleRing : nullptr);
}

void WaveformIntake::setThread (ZAROVisualization::AnalysisThread* thread)
{
    if (thread == analysisThread)
        return;

    const auto wasRunning = running;
    setRunning (false);
    analysisThread = thread;
    setRunning (wasRunning);
    updateReading();
}

void WaveformIntake::setRunning (bool shouldRun)
{
    shouldRun = shouldRun && analysisThread != nullptr;
    if (shouldRun == running)
        return;

    running = shouldRun;
    updateReading();
    if (running)
        analysisThread->addClient (*this);
    else
        analysisThread->removeClient (*this); // returns once a turn in progress has ended
}

int WaveformIntake::takeWaiting()
{
    const juce::ScopedLock sl (lock);
    if (! follower.has_value())
        return 0;

    // The analysis thread comes round every few milliseconds, far more often than 8,192
    // records arrive, so one intake per turn keeps up; no time budget is needed off the
    // message thread.
    const auto taken = WaveformModel::intake (*follower, history, floor.load (std::memory_order_relaxed),
                                              WaveformModel::maxRecordsPerIntake, 1.0e9);
    recordsTaken.fetch_add (taken, std::memory_order_relaxed);
    return taken;
}

void WaveformIntake::restartAtNewest()
{
    const juce::ScopedLock sl (lock);
    if (follower.has_value())
        follower->restart();
    history.restartAccumulator();
}
