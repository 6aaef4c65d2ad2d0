#pragma once

#include "processor/visualization/StereoRingTap.h"
#include "processor/visualization/TapSubscription.h"
#include "processor/visualization/TripleBuffer.h"
#include "ui/analysers/stereo/StereoFieldStatistics.h"

#include <juce_core/juce_core.h>

#include <atomic>

/*  The intake of the stereo-field views run off the message thread: the feed (StereoTapFeed) and
    the model shape that adds the correlation and balance windows to a view's own (WithStereoMeters). */

/** A stereo-field view's intake run off the message thread. While the view runs it, the
    analysis thread hands every record of the view's ring tap to the model, and after each
    delivery a copy of what the paint reads reaches the paint through a triple buffer. A slow
    paint or a stalled message loop therefore never makes the view fall behind its ring.

    Model provides a type Snapshot, push (float left, float right) and copyTo (Snapshot&) const.
    pushSample takes a pair on the calling thread instead (for hosts without a tap, tests and
    benchmarks), and change alters the model from the message thread; both hold the lock that
    the analysis thread holds while it takes one delivery. */
template <typename Model>
class StereoTapFeed : private ZAROVisualization::StereoRingSubscriber
{
public:
    using Snapshot = typename Model::Snapshot;

    StereoTapFeed()
    {
        publish();
        snapshots.acquire();
    }

    /** Message thread. The tap to take records from while running (null: none). */
    void setTap (ZAROVisualization::StereoRingTap* tap) { subscription.setTap (tap); }
    ZAROVisualization::StereoRingTap* getTap() const noexcept { return subscription.getTap(); }

    /** Message thread. Subscribes to the tap while true. */
    void setRunning (bool shouldRun) { subscription.setRunning (shouldRun); }
    bool isRunning() const noexcept { return subscription.isRunning(); }

    /** Takes one pair now, on the calling thread; the paint sees it at its next latest(). */
    void pushSample (float left, float right)
    {
        const juce::ScopedLock sl (lock);
        model.push (left, right);
        recordsTaken.fetch_add (1, std::memory_order_relaxed);
        pushedSincePublish.store (true, std::memory_order_release);
    }

    /** Message thread: changes the model under the lock and hands the paint the result. */
    template <typename Change>
    auto change (Change&& applyChange)
    {
        const juce::ScopedLock sl (lock);
        struct Publisher
        {
            ~Publisher() { feed.publish(); }
            StereoTapFeed& feed;
        } publisher { *this };
        return applyChange (model);
    }

    /** Paint side: the newest snapshot (adopted now when there is a newer one). */
    const Snapshot& latest()
    {
        if (pushedSincePublish.exchange (false, std::memory_order_acq_rel))
        {
            const juce::ScopedLock sl (lock);
            publish();
        }
        snapshots.acquire();
        return snapshots.front();
    }

    /** Paint side: whether latest() would bring anything new. */
    bool hasNewSnapshot() const noexcept
    {
        return snapshots.hasNewResult() || pushedSincePublish.load (std::memory_order_acquire);
    }

    /** Pairs the model took since construction, from the tap and from pushSample. */
    juce::int64 getRecordsTaken() const noexcept { return recordsTaken.load (std::memory_order_relaxed); }

    /** The model, for reading settings on the message thread (its data belong to the analysis
        thread while running: read latest() instead). */
    const Model& getModel() const noexcept { return model; }

private:
    void takeRecords (const Pair* pairs, int count) override
    {
        const juce::ScopedLock sl (lock);
        for (int i = 0; i < count; ++i)
            model.push (pairs[i].left, pairs[i].right);
        recordsTaken.fetch_add (count, std::memory_order_relaxed);
        publish();
    }

    // The pairs are independent points: a hole in the signal leaves nothing to mend.
    void recordsLost() override {}

    void publish()
    {
        // Called with the lock held, which makes every caller the single writer.
        model.copyTo (snapshots.back());
        snapshots.publish();
    }

    Model model;
    juce::CriticalSection lock;
    ZAROVisualization::TripleBuffer<Snapshot> snapshots;
    std::atomic<juce::int64> recordsTaken { 0 };
    std::atomic<bool> pushedSincePublish { false };

    ZAROVisualization::TapSubscription subscription { *this }; // last: it stops first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoTapFeed)
};

/** A view's model together with the correlation and balance windows of its meters, fed with
    the same pairs, so one delivery serves the view and the meters beside it. */
template <typename ViewModel>
struct WithStereoMeters
{
    struct Snapshot
    {
        typename ViewModel::Snapshot view {};
        SharedMetering::StereoMeterStatistics::Targets meters;
    };

    void push (float left, float right)
    {
        view.push (left, right);
        meters.add (left, right);
    }

    void copyTo (Snapshot& snapshot) const
    {
        view.copyTo (snapshot.view);
        snapshot.meters = meters.targets();
    }

    ViewModel view;
    SharedMetering::StereoMeterStatistics meters;
};
