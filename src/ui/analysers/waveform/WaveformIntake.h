#pragma once

#include "processor/rings/RingReaderRegistration.h"
#include "processor/visualization/AnalysisThread.h"
#include "ui/analysers/waveform/WaveformModel.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>

/** The waveform view's intake of its ring cursor into its histories, run on the processor's
    analysis thread while the view takes records, so that a busy message thread never holds it
    up; the paint copies the histories under their own lock.

    takeWaiting does one intake on the calling thread instead (the view's clock does that when
    there is no analysis thread to run it). Changes of the histories' accumulator or of the
    cursor go through whileHeld, which waits for an intake in progress. */
class WaveformIntake : private ZAROVisualization::AnalysisThread::Client
{
public:
    explicit WaveformIntake (WaveformModel::History& historyToFill) noexcept : history (historyToFill) {}
    ~WaveformIntake() override
    {
        setRunning (false);
        setSource (nullptr, 0);
    }

    /** Message thread, while not running: where the records come from. */
    void setSource (WaveformSampleRing* ring, int cursor) noexcept;

    /** Message thread: the thread to run on (null: none, so the intake never runs there). */
    void setThread (ZAROVisualization::AnalysisThread* thread);
    bool hasThread() const noexcept { return analysisThread != nullptr; }

    /** Message thread: takes records on the analysis thread while true (and there is one). */
    void setRunning (bool shouldRun);
    bool isRunning() const noexcept { return running; }

    /** The floor that points below it are held at (the view's, set on the message thread). */
    void setFloor (float floorDb) noexcept { floor.store (floorDb, std::memory_order_relaxed); }

    /** One intake now, on the calling thread: at most 8,192 records. Returns records taken.
        Records the ring overwrote before they were read show as a silent gap. */
    int takeWaiting();

    /** Drops what waits in the ring and the point being built: the next intake starts at
        the newest record, with no gap for what was passed over. */
    void restartAtNewest();

    /** Runs a change with no intake in progress. */
    template <typename Change>
    void whileHeld (Change&& change)
    {
        const juce::ScopedLock sl (lock);
        change();
    }

    juce::int64 getRecordsTaken() const noexcept { return recordsTaken.load (std::memory_order_relaxed); }

private:
    void runAnalysis() override { takeWaiting(); }
    void updateReading() noexcept;

    WaveformModel::History& history;
    WaveformSampleRing* sampleRing = nullptr;
    RingReaderRegistration<WaveformSampleRing> reading; // the ring this intake counts as a reader of
    std::optional<WaveformModel::RingFollower> follower; // owns the cursor, notices laps
    ZAROVisualization::AnalysisThread* analysisThread = nullptr;
    bool running = false;
    juce::CriticalSection lock;
    std::atomic<float> floor { -16.0f };
    std::atomic<juce::int64> recordsTaken { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformIntake)
};
