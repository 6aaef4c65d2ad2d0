/*
 * Exercises the path from a ring to its analysers on a background thread. AnalysisThread calls its
 * registered clients in turns; a StereoRingTap joins it with its first subscriber, drains one ring
 * cursor and hands the records, or a notice of loss, to every subscriber. TripleBuffer is tested
 * alone, passing whole results from a writer thread to a reader. The tap tests write keys first,
 * then wait for a complete turn, and only then look at what the subscribers received.
 */
#include <gtest/gtest.h>

#include "processor/rings/SharedFFTBuffer.h"
#include "processor/visualization/AnalysisThread.h"
#include "processor/visualization/StereoRingTap.h"
#include "processor/visualization/TripleBuffer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace analysis_thread_test
{
using namespace ZAROVisualization;

using FftRing = SharedVisualization::SharedFFTBuffer;

// The counters are atomic because runAnalysis runs on the analysis thread while the test reads and
// sets them from its own.
struct CountingClient : AnalysisThread::Client
{
    void runAnalysis() override
    {
        if (removed.load())
            calledAfterRemoval.store (true);
        calls.fetch_add (1);
        // A turn that takes a while, so a removal often arrives in the middle of one.
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    std::atomic<int> calls { 0 };
    std::atomic<bool> removed { false }, calledAfterRemoval { false };
};

/** Keeps every key it is given (left = key) and each loss as a -1. */
struct RecordingSubscriber : StereoRingSubscriber
{
    void takeRecords (const Pair* pairs, int count) override
    {
        for (int i = 0; i < count; ++i)
            keys.push_back ((long) pairs[i].left);
    }
    void recordsLost() override { keys.push_back (-1); }

    // A plain vector, filled during the thread's turns; the test may read it only when no turn can
    // be appending, hence the waitForCompleteTurn before each check.
    std::vector<long> keys;
};

// The keys travel as floats, which hold whole numbers exactly up to 16,777,216, far above the
// largest key used here, 12099.
void writeKeys (FftRing& ring, long first, int count)
{
    for (int i = 0; i < count; ++i)
        ring.write ({ (float) (first + i), 0.0f });
}

std::vector<long> keysFrom (long first, int count)
{
    std::vector<long> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back (first + i);
    return keys;
}

TEST (AnalysisThread, StartsWithItsFirstClientAndNeverCallsARemovedOne)
{
    AnalysisThread thread;
    EXPECT_FALSE (thread.isStarted()) << "no thread before anyone needs one";

    CountingClient client;
    thread.addClient (client);
    thread.addClient (client);
    EXPECT_EQ (thread.getNumClients(), 1);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    EXPECT_GT (client.calls.load(), 0);

    thread.removeClient (client);
    // Set only once removeClient has returned, so a call that starts after the removal finds the
    // flag and records itself. Set any earlier, it would also catch calls that are still allowed.
    client.removed.store (true);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    EXPECT_FALSE (client.calledAfterRemoval.load());
    EXPECT_EQ (thread.getNumClients(), 0);
}

TEST (AnalysisThread, SleepsWithoutClients)
{
    AnalysisThread thread (1);
    CountingClient client;
    thread.addClient (client);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    thread.removeClient (client);

    // With a 1 ms period a polling thread would make dozens of turns here; a waiting one none.
    const auto before = client.calls.load();
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_EQ (client.calls.load(), before);
    EXPECT_TRUE (thread.isStarted());
}

TEST (StereoRingTap, EverySubscriberGetsEveryRecordFromTheNewestOnWhenItStarts)
{
    auto ring = std::make_unique<FftRing>();
    AnalysisThread thread;
    StereoRingTap tap (thread, *ring, FftRing::SpectrumPanel);
    RecordingSubscriber first, second;

    writeKeys (*ring, 0, 500); // waited while nobody listened: never delivered
    EXPECT_FALSE (ring->hasReaders());
    tap.subscribe (first);
    EXPECT_TRUE (ring->hasReaders()) << "the audio thread writes the ring from the next block on";
    tap.subscribe (second);
    EXPECT_EQ (thread.getNumClients(), 1) << "one tap, however many subscribers";

    // Delivery must start at key 500: the subscription skips the 500 older records, and both
    // subscribers get 500 to 3499 through the one cursor.
    writeKeys (*ring, 500, 3000);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    EXPECT_EQ (first.keys, keysFrom (500, 3000));
    EXPECT_EQ (second.keys, keysFrom (500, 3000));

    tap.unsubscribe (first);
    writeKeys (*ring, 3500, 10);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    EXPECT_EQ (first.keys.size(), 3000u) << "nothing after unsubscribe";
    EXPECT_EQ (second.keys.size(), 3010u);

    EXPECT_TRUE (ring->hasReaders());
    tap.unsubscribe (second);
    EXPECT_EQ (thread.getNumClients(), 0) << "the last subscriber takes the tap off the thread";
    EXPECT_FALSE (ring->hasReaders()) << "and stops the ring's writing";
}

TEST (StereoRingTap, ALapIsReportedToEverySubscriberAndNeverDeliveredAsSignal)
{
    auto ring = std::make_unique<FftRing>();
    AnalysisThread thread;
    StereoRingTap tap (thread, *ring, FftRing::SpectrumWindow);
    RecordingSubscriber subscriber;
    tap.subscribe (subscriber);
    writeKeys (*ring, 0, 100);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));
    ASSERT_EQ (subscriber.keys, keysFrom (0, 100));

    // Another client holds the thread while the writer runs a ring and a half ahead, as a
    // starved reader would fall behind.
    struct Blocker : AnalysisThread::Client
    {
        void runAnalysis() override
        {
            inside.store (true);
            while (! release.load())
                std::this_thread::yield();
        }
        std::atomic<bool> inside { false }, release { false };
    } blocker;
    thread.addClient (blocker);
    // Once the blocker is inside its call, the tap cannot run on the same thread, so none of the
    // 12000 records below is drained before the ring has lapped.
    while (! blocker.inside.load())
        std::this_thread::yield();
    writeKeys (*ring, 100, 12000);
    // The blocker spins until this is set, so it must come before the removal and the wait, which
    // needs the turn to end.
    blocker.release.store (true);
    thread.removeClient (blocker);
    ASSERT_TRUE (thread.waitForCompleteTurn (2000));

    const auto lossAt = std::find (subscriber.keys.begin(), subscriber.keys.end(), -1L);
    ASSERT_NE (lossAt, subscriber.keys.end());
    EXPECT_EQ (tap.getLossCount(), 1);
    const std::vector<long> beforeLoss (subscriber.keys.begin(), lossAt);
    const std::vector<long> afterLoss (lossAt + 1, subscriber.keys.end());
    EXPECT_EQ (beforeLoss, keysFrom (0, (int) beforeLoss.size()));
    ASSERT_FALSE (afterLoss.empty());
    EXPECT_EQ (afterLoss.back(), 12099);
    // How many records survive the lap is left open, but they must be the newest without a gap:
    // 500 of them would have to run from 12100 - 500 = 11600 to 12099.
    EXPECT_EQ (afterLoss, keysFrom (12100 - (long) afterLoss.size(), (int) afterLoss.size()));
    // The subscriber is declared after the tap and so destroyed before it; it has to be off the
    // tap by then.
    tap.unsubscribe (subscriber);
}

TEST (TripleBuffer, TheReaderAlwaysGetsAWholeResultAndTheNewest)
{
    TripleBuffer<std::vector<int>> buffer;
    EXPECT_FALSE (buffer.acquire()) << "nothing published yet";
    EXPECT_TRUE (buffer.front().empty());

    for (int value : { 1, 2, 3 })
    {
        buffer.back().assign (4, value);
        buffer.publish();
    }
    // Three results were published without a read, so one acquire jumps straight to the 3 and the
    // next finds nothing new.
    ASSERT_TRUE (buffer.acquire());
    EXPECT_EQ (buffer.front(), std::vector<int> (4, 3)) << "results in between are skipped";
    EXPECT_FALSE (buffer.acquire());

    // A writer thread publishes uniform buffers of rising values while the reader adopts them.
    std::atomic<bool> stop { false };
    std::thread writer ([&]
                        {
                            for (int value = 4; ! stop.load(); ++value)
                            {
                                buffer.back().assign (64, value);
                                buffer.publish();
                            }
                        });
    int last = 3, adopted = 0, torn = 0, backwards = 0;
    // At least 200 ms of reading; on a busy machine the writer may not run that soon, so reading
    // goes on until the first adoption, within a bound.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds (200), limit = start + std::chrono::seconds (20);
    for (auto now = start; (now < deadline || adopted == 0) && now < limit && adopted < 20000; now = std::chrono::steady_clock::now())
    {
        if (! buffer.acquire())
            continue;
        const auto& front = buffer.front();
        ++adopted;
        // The writer fills each buffer with a single value, so an element that differs from the
        // first means two results were mixed.
        for (auto v : front)
            torn += v != front.front() ? 1 : 0;
        backwards += front.front() < last ? 1 : 0;
        last = front.front();
    }
    stop.store (true);
    // The checks come after the join, since destroying a std::thread that is still joinable ends
    // the program.
    writer.join();

    EXPECT_GT (adopted, 0);
    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
}
} // namespace analysis_thread_test
