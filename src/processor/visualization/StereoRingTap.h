#pragma once

#include "processor/rings/SequencedRingFollower.h"
#include "processor/rings/SequencedRing.h"
#include "processor/visualization/AnalysisThread.h"

#include <array>
#include <memory>
#include <vector>

namespace ZAROVisualization
{
/** What a view's analysis implements to be fed from a StereoRingTap. Both calls come from the
    analysis thread, one subscriber at a time, never after unsubscribe has returned. */
class StereoRingSubscriber
{
public:
    using Pair = RingPayloads::StereoPair::Values;

    virtual ~StereoRingSubscriber() = default;

    /** The next count records of the ring, in order and contiguous with the previous call
        unless recordsLost came in between. */
    virtual void takeRecords (const Pair* pairs, int count) = 0;

    /** Records were lost (the writer overwrote them before the tap read them): what comes
        next does not continue what came before. */
    virtual void recordsLost() = 0;
};

/** One reader cursor of a stereo ring (the spectrum buffer, the vectorscope or polar rings),
    drained on the analysis thread while any view subscribes to it. Every subscriber gets
    every record, so two views of one kind that share the cursor (a tile and the correction
    panel's strip, or the main and the inspector panel) both see the whole signal.

    The first subscriber starts the tap at the newest record; the last one to leave stops it,
    and the cursor then stays where it was until the next start. While the tap has subscribers
    it counts as a reader of its ring, so the audio thread writes the ring only then. subscribe and unsubscribe
    are for the message thread (unsubscribe waits for a running delivery to end). */
class StereoRingTap : private AnalysisThread::Client
{
public:
    template <typename Ring>
    StereoRingTap (AnalysisThread& analysisThread, Ring& ring, int cursor)
        : thread (analysisThread), source (std::make_unique<Source<Ring>> (ring, cursor))
    {
    }

    ~StereoRingTap() override;

    void subscribe (StereoRingSubscriber& subscriber);
    void unsubscribe (StereoRingSubscriber& subscriber);
    bool isSubscribed (const StereoRingSubscriber& subscriber) const;
    int getNumSubscribers() const;

    /** Records lost to the writer since construction (each loss counts once). */
    int getLossCount() const noexcept { return losses.load(); }

    AnalysisThread& getThread() noexcept { return thread; }

    /** Records handed over in one delivery at most. */
    static constexpr int blockSize = 1024;

private:
    void runAnalysis() override;

    struct SourceBase
    {
        virtual ~SourceBase() = default;
        virtual void restart() = 0;
        virtual void setReading (bool reading) = 0;
        virtual int take (StereoRingSubscriber::Pair* destination, int maxRecords, bool& lost) = 0;
    };

    template <typename Ring>
    struct Source final : SourceBase
    {
        Source (Ring& ringToRead, int cursor) : ring (ringToRead), follower (ringToRead, cursor) {}
        ~Source() override { setReading (false); }
        void restart() override { follower.restart(); }
        void setReading (bool shouldRead) override
        {
            if (shouldRead != reading)
                shouldRead ? ring.addReader() : ring.removeReader();
            reading = shouldRead;
        }
        int take (StereoRingSubscriber::Pair* destination, int maxRecords, bool& lost) override
        {
            return follower.take (destination, maxRecords, lost);
        }
        Ring& ring;
        SequencedRingFollower<Ring> follower;
        bool reading = false;
    };

    AnalysisThread& thread;
    std::unique_ptr<SourceBase> source;
    juce::CriticalSection subscriberLock; // held for a whole turn of deliveries
    std::vector<StereoRingSubscriber*> subscribers;
    std::array<StereoRingSubscriber::Pair, (size_t) blockSize> block {};
    std::atomic<int> losses { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoRingTap)
};
} // namespace ZAROVisualization
