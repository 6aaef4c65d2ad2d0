#include <gtest/gtest.h>

#include "dsp/loudness/LoudnessCore.h"
#include "dsp/loudness/LoudnessMeterModule.h"
#include "LoudnessTestSignals.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace loudness_meter_module_test
{
using loudness_test::Core;
using loudness_test::Programme;

float larger (const std::atomic<float> (&slots)[2]) { return std::max (slots[0].load(), slots[1].load()); }

/** A module prepared without its worker: the test drains the ring itself, so every step is
    deterministic. */
struct ManualModule
{
    LoudnessMeterModule module;

    explicit ManualModule (double rate)
    {
        module.failNextWorkerStartForTesting();
        module.prepare (rate, 512);
    }

    void push (const Programme& p, int blockSize, int from = 0, int to = -1)
    {
        if (to < 0)
            to = p.frames();
        for (int start = from; start < to; start += blockSize)
            module.pushSamples (p.left.data() + start, p.right.data() + start, std::min (blockSize, to - start));
    }

    /** Pushes and measures block by block, as a worker that keeps up would. */
    void feed (const Programme& p, int from = 0, int to = -1)
    {
        if (to < 0)
            to = p.frames();
        for (int start = from; start < to; start += 512)
        {
            module.pushSamples (p.left.data() + start, p.right.data() + start, std::min (512, to - start));
            module.drainAvailableBlocks();
        }
    }
};

TEST (LoudnessMeterModule, WorkerStartFailureLeavesAudioRunning)
{
    LoudnessMeterModule module;
    module.failNextWorkerStartForTesting();
    EXPECT_NO_THROW (module.prepare (48000.0, 512));
    EXPECT_FALSE (module.isWorkerRunning());

    // The audio thread's pushes go on; once the ring is full they are dropped.
    std::vector<float> x (4096, 0.1f);
    for (int i = 0; i < 30; ++i)
        module.pushSamples (x.data(), x.data(), 4096);

    module.prepare (48000.0, 512);
    EXPECT_TRUE (module.isWorkerRunning());
    module.release();
    EXPECT_FALSE (module.isWorkerRunning());
}

// The worker runs out of memory while measuring: it stops publishing and ends quietly,
// pushes go on, and the next prepare measures again.
TEST (LoudnessMeterModule, WorkerOutOfMemoryStopsTheMeterNotTheHost)
{
    Programme p;
    p.appendSine (2.0, 997.0, -10.0, -10.0);
    LoudnessMeterModule module;
    module.prepare (48000.0, 512);
    module.failNextMeasurementForTesting();

    auto pushAll = [&]
    {
        for (int start = 0; start + 512 <= p.frames(); start += 512)
            module.pushSamples (p.left.data() + start, p.right.data() + start, 512);
    };

    pushAll();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (! module.hasMeasurementFailed() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    ASSERT_TRUE (module.hasMeasurementFailed());
    EXPECT_EQ (module.momentaryLufs[0].load(), -60.0f);
    for (int i = 0; i < 3; ++i)
        pushAll(); // the ring fills up and later pushes are dropped

    module.prepare (48000.0, 512);
    EXPECT_FALSE (module.hasMeasurementFailed());
    pushAll();
    const auto measured = [&] { return std::abs (module.momentaryLufs[0].load() - -10.0f) < 0.1f; };
    const auto secondDeadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (! measured() && std::chrono::steady_clock::now() < secondDeadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_TRUE (measured());
    module.release();
}

// A host that prepares with no rate, or NaN, gets the windows of 48 kHz rather than a hop
// per sample.
TEST (LoudnessMeterModule, UnusableRatesMeasureAsFortyEightKilohertz)
{
    Programme p;
    p.appendSine (1.0, 997.0, -20.0, -20.0);

    for (double rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        ManualModule m (rate);
        EXPECT_EQ (m.module.getSampleRate(), 48000.0) << rate;
        m.feed (p);
        const auto& meter = m.module.getCoreState().plugin.meter;
        EXPECT_EQ (Core::windowsCompleted (meter.momentaryHopCount, meter.momentaryHopsPerWindow), 6) << rate;
        EXPECT_NEAR (larger (m.module.momentaryLufs), -20.0f, 0.1f) << rate;
    }
}

TEST (LoudnessMeterModule, RingStoresWholeBlocksOrNone)
{
    Programme p;
    p.appendSine (1.0, 997.0, -20.0, -20.0);

    {
        ManualModule m (48000.0);
        m.module.pushSamples (p.left.data(), p.right.data(), 48000);   // one float must stay free
        EXPECT_EQ (m.module.drainAvailableBlocks(), 0);
        m.module.pushSamples (p.left.data(), p.right.data(), 47999);
        EXPECT_EQ (m.module.drainAvailableBlocks(), 47999 / 512);
    }
    {
        ManualModule m (48000.0);
        m.module.pushSamples (p.left.data(), p.right.data(), 511);
        EXPECT_EQ (m.module.drainAvailableBlocks(), 0);
        m.module.pushSamples (p.left.data() + 511, p.right.data() + 511, 1);
        EXPECT_EQ (m.module.drainAvailableBlocks(), 1);
        EXPECT_EQ (m.module.drainAvailableBlocks(), 0);
    }
}

TEST (LoudnessMeterModule, EveryCompleteBlockIsMeasuredAtTheHighestRates)
{
    // At 384 kHz a device block of 512 frames arrives every 1.33 ms; one 2 ms turn must measure
    // every block that waits, or the ring overflows and blocks are lost.
    for (double rate : { 352800.0, 384000.0 })
    {
        Programme p;
        p.sampleRate = rate;
        p.appendSine (6.0, 997.0, -23.0, -23.0);
        ManualModule m (rate);

        int measured = 0;
        for (int start = 0; start + 512 <= p.frames(); start += 512 * 3)
        {
            m.push (p, 512, start, std::min (p.frames(), start + 512 * 3));
            measured += m.module.drainAvailableBlocks();
        }
        EXPECT_EQ (measured, p.frames() / 512) << rate;
        const auto& meter = m.module.getCoreState().plugin.meter;
        EXPECT_EQ (Core::windowsCompleted (meter.momentaryHopCount, meter.momentaryHopsPerWindow),
                   (int) (p.frames() / 512 * 512 / (rate / 10)) - 3) << rate;
        EXPECT_NEAR (larger (m.module.integratedLufs), -23.0f, 0.05f);
    }
}

TEST (LoudnessMeterModule, PublishesDefaultsThenMeasurements)
{
    Programme p;
    p.appendSine (4.0, 997.0, 0.0, -300.0);
    ManualModule m (48000.0);
    EXPECT_EQ (m.module.momentaryLufs[0].load(), -60.0f);
    EXPECT_EQ (m.module.integratedLufs[1].load(), -60.0f);
    EXPECT_EQ (m.module.loudnessRangeLu[0].load(), 0.0f);
    EXPECT_EQ (m.module.truePeakDb[0].load(), -100.0f);

    m.push (p, 512, 0, 512);
    m.module.drainAvailableBlocks();
    EXPECT_EQ (m.module.momentaryLufs[0].load(), -100.0f);   // no full window yet
    EXPECT_EQ (m.module.shortTermLufs[1].load(), -100.0f);
    EXPECT_NEAR (m.module.truePeakDb[0].load(), 0.0f, 0.05f);
    EXPECT_EQ (m.module.truePeakDb[0].load(), m.module.truePeakDb[1].load());

    m.feed (p, 512);
    EXPECT_NEAR (m.module.momentaryLufs[0].load(), -3.01f, 0.02f);
    EXPECT_NEAR (m.module.shortTermLufs[0].load(), -3.01f, 0.02f);
    EXPECT_NEAR (m.module.integratedLufs[1].load(), -3.01f, 0.02f);
}

TEST (LoudnessMeterModule, TheWorkerSleepsUntilAPushCompletesABlock)
{
    const auto waitFor = [] (const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (! condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return condition();
    };

    LoudnessMeterModule module;
    module.prepare (48000.0, 256);
    ASSERT_TRUE (module.isWorkerRunning());
    ASSERT_TRUE (waitFor ([&] { return module.isWorkerWaiting(); })) << "nothing to measure: it sleeps";

    std::vector<float> half (256, 0.5f);
    module.pushSamples (half.data(), half.data(), 256);
    EXPECT_TRUE (module.isWorkerWaiting()) << "half a block wakes nobody";
    EXPECT_EQ (module.truePeakDb[0].load(), -100.0f);

    module.pushSamples (half.data(), half.data(), 256);
    EXPECT_TRUE (waitFor ([&] { return module.truePeakDb[0].load() > -10.0f; })) << "the completed block is measured";
    EXPECT_TRUE (waitFor ([&] { return module.isWorkerWaiting(); })) << "and it sleeps again";

    // A sleeping worker is woken to stop.
    const auto before = std::chrono::steady_clock::now();
    module.release();
    EXPECT_FALSE (module.isWorkerRunning());
    EXPECT_LT (std::chrono::steady_clock::now() - before, std::chrono::seconds (1));
}

// The audio thread's push lands where the worker goes to sleep: after its last look at the ring
// but before it announces the sleep (so it must look again after announcing), or after the
// announcement (so the push must wake it). Either way the block is measured at once.
TEST (LoudnessMeterModule, APushAsTheWorkerAnnouncesItsSleepIsMeasured)
{
    for (const bool afterAnnouncement : { false, true })
    {
        LoudnessMeterModule module;
        std::vector<float> block (512, 0.25f);
        std::atomic<bool> armed { false };
        // Runs on the worker, while the test's own pushes are done: one writer at a time.
        module.setWayToSleepHookForTesting ([&] (bool announced)
        {
            if (announced == afterAnnouncement && armed.exchange (false))
                module.pushSamples (block.data(), block.data(), 512);
        });
        module.prepare (48000.0, 512);
        ASSERT_TRUE (module.isWorkerRunning());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (! module.isWorkerWaiting() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        ASSERT_TRUE (module.isWorkerWaiting());

        // The first block wakes the worker; on its way back to sleep the second one arrives.
        armed = true;
        module.pushSamples (block.data(), block.data(), 512);
        deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (module.getBlocksMeasured() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        EXPECT_FALSE (armed.load()) << afterAnnouncement;
        EXPECT_EQ (module.getBlocksMeasured(), 2)
            << "the worker slept with a complete block in the ring (pushed " << (afterAnnouncement ? "after" : "before")
            << " it announced its sleep)";
        module.release();
    }
}

TEST (LoudnessMeterModule, SilencePublishesMinusInfinityTruePeak)
{
    ManualModule m (48000.0);
    std::vector<float> zeros (512, 0.0f);
    m.module.pushSamples (zeros.data(), zeros.data(), 512);
    m.module.drainAvailableBlocks();
    EXPECT_EQ (m.module.truePeakDb[0].load(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ (m.module.momentaryLufs[0].load(), -100.0f);
}

TEST (LoudnessMeterModule, ResetIsServedByTheWorkerAndDropsWaitingSamples)
{
    Programme loud, quiet;
    loud.appendSine (5.0, 997.0, -10.0, -10.0);
    quiet.appendSine (5.0, 997.0, -30.0, -30.0);
    ManualModule m (48000.0);

    m.feed (loud);
    EXPECT_NEAR (larger (m.module.integratedLufs), -10.0f, 0.1f);

    // Loud samples that wait in the ring when the panel resets are not measured afterwards.
    m.push (loud, 512, 0, 512 * 20);
    m.module.reset();
    EXPECT_EQ (m.module.integratedLufs[0].load(), -60.0f);
    EXPECT_EQ (m.module.loudnessRangeLu[0].load(), 0.0f);
    EXPECT_EQ (m.module.drainAvailableBlocks(), 0);
    EXPECT_EQ (m.module.integratedLufs[0].load(), -60.0f);

    m.feed (quiet);
    EXPECT_NEAR (larger (m.module.integratedLufs), -30.0f, 0.05f);
    EXPECT_NEAR (larger (m.module.momentaryLufs), -30.0f, 0.05f);
}

TEST (LoudnessMeterModule, ReleaseClearsTheTruePeakHistoryASecondPrepareKeepsIt)
{
    std::vector<float> x (512, 0.5f);
    auto historyValue = [] (const LoudnessMeterModule& module)
    {
        return module.getCoreState().plugin.meter.truePeakHistory[6 * 46 + 22];
    };

    ManualModule m (48000.0);
    m.module.pushSamples (x.data(), x.data(), 512);
    m.module.drainAvailableBlocks();
    EXPECT_EQ (historyValue (m.module), 0.5);

    m.module.failNextWorkerStartForTesting();
    m.module.prepare (48000.0, 512);
    EXPECT_EQ (historyValue (m.module), 0.5);

    m.module.release();
    m.module.failNextWorkerStartForTesting();
    m.module.prepare (48000.0, 512);
    std::vector<float> zeros (512, 0.0f);
    m.module.pushSamples (zeros.data(), zeros.data(), 512);
    m.module.drainAvailableBlocks();
    EXPECT_EQ (historyValue (m.module), 0.0);
}

TEST (LoudnessMeterModule, NonFiniteSamplesDoNotSilenceTheFigures)
{
    Programme p;
    p.appendSine (5.0, 997.0, -20.0, -20.0);
    p.left[3000] = std::numeric_limits<float>::quiet_NaN();
    p.right[70000] = std::numeric_limits<float>::infinity();
    ManualModule m (48000.0);
    m.feed (p);
    EXPECT_NEAR (larger (m.module.momentaryLufs), -20.0f, 0.05f);
    EXPECT_NEAR (larger (m.module.integratedLufs), -20.0f, 0.1f);
    EXPECT_NEAR (m.module.truePeakDb[0].load(), -20.0f, 0.1f);
}

TEST (LoudnessMeterModule, BeforePrepareAndAfterReleaseNothingIsMeasured)
{
    LoudnessMeterModule module;
    std::vector<float> x (512, 0.5f);
    module.pushSamples (x.data(), x.data(), 512);
    EXPECT_EQ (module.drainAvailableBlocks(), 0);
    module.pushSamples (x.data(), nullptr, 0);
    module.pushSamples (nullptr, nullptr, 512);
    EXPECT_EQ (module.truePeakDb[0].load(), -100.0f);
}

// Audio thread pushing, the worker measuring, the panel resetting and a reader polling, all at
// once (run under ThreadSanitizer as well).
TEST (LoudnessMeterModule, PushDrainPublishAndResetRunTogether)
{
    Programme p;
    p.appendPinkNoise (2.0, -20.0, 11);
    LoudnessMeterModule module;
    module.prepare (48000.0, 256);
    ASSERT_TRUE (module.isWorkerRunning());

    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        for (int round = 0; round < 20; ++round)
            for (int start = 0; start + 256 <= p.frames(); start += 256)
                module.pushSamples (p.left.data() + start, p.right.data() + start, 256);
        done = true;
    });

    float sink = 0.0f;
    int resets = 0;
    while (! done.load())
    {
        sink += larger (module.momentaryLufs) + module.truePeakDb[1].load();
        if (++resets % 1000 == 0)
            module.reset();
        std::this_thread::yield();
    }
    audio.join();

    // Whatever happened meanwhile, the worker keeps measuring after the last reset. The deadline
    // is generous because a sanitizer build runs the worker many times slower.
    module.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (module.isResetPending() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    for (int start = 0; start + 256 <= 48000; start += 256)
        module.pushSamples (p.left.data() + start, p.right.data() + start, 256);
    while (module.momentaryLufs[0].load() <= -60.0f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_GT (module.momentaryLufs[0].load(), -60.0f);
    EXPECT_TRUE (std::isfinite (sink));
    module.release();
}
} // namespace loudness_meter_module_test
