/*
 * Feeds records through a MeterSampleRing and checks the decibel values, window sizes and record
 * counts that come out. Some tests call MeteringPass directly, where one call is one smoothing
 * step and the results are repeatable. The engine tests run two real metering threads, reading the
 * ring through cursors 6 and 7, so they poll against a deadline instead of expecting a result at a
 * fixed time. In those tests the ring is set before start() and is declared before the engine, so
 * it outlives the threads that read it. Reading a meter slot also matters for control: it keeps
 * that slot's thread awake.
 */
#include <gtest/gtest.h>

#include "processor/rings/MeterSampleRing.h"
#include "processor/visualization/ZAROVisualizationEngine.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace visualization_engine_test
{
using namespace ZAROVisualization;

// The same cursor as the engine's first thread. The tests that use it run no engine, so nothing
// else moves it.
constexpr int cursor = 6;

// A record holds input left and right, output left and right, then the two gains. Gains are
// linear, so the default 1.0 means no reduction and 0.5 means about 6 dB.
void writeFrames (MeterSampleRing& ring, int count, float input, float output, float gain = 1.0f)
{
    for (int i = 0; i < count; ++i)
        ring.write ({ input, input, output, output, gain, gain });
}

/** A pass over whatever the ring holds for the cursor. */
MeterValues pass (MeteringPass& p, MeterSampleRing& ring, int cap = 1 << 20)
{
    // A fresh set of values for each call: what carries over from one pass to the next, such as a
    // falling peak, lives in the MeteringPass.
    MeterValues v {};
    p.process (ring, cursor, cap, v);
    return v;
}

// The reference result: a plain sum over the last window samples, with nothing carried over
// between blocks. There must be at least window samples, or the unsigned start index wraps around.
double directRmsDb (const std::vector<double>& samples, size_t window)
{
    double sum = 0.0;
    for (size_t i = samples.size() - window; i < samples.size(); ++i)
        sum += samples[i] * samples[i];
    return 20.0 * std::log10 (std::sqrt (sum / (double) window));
}

TEST (VisualizationEngine, WindowLengthAndPassCap)
{
    struct Case
    {
        double rate;
        int window, cap;
    };
    // The window is 0.3 s of records: 44100 * 0.3 = 13230. The cap is 20 ms of records but at
    // least 2048: 96000 gives 1920 and is raised, 102400 gives 2048 exactly, 192000 gives 3840. A
    // rate of zero, below zero or NaN gives a window of one record, not none, and the smallest
    // cap.
    for (const auto c : { Case { 44100.0, 13230, 2048 }, Case { 48000.0, 14400, 2048 }, Case { 96000.0, 28800, 2048 },
                          Case { 102400.0, 30720, 2048 }, Case { 176400.0, 52920, 3528 }, Case { 192000.0, 57600, 3840 },
                          Case { 0.0, 1, 2048 }, Case { -5.0, 1, 2048 }, Case { std::nan (""), 1, 2048 } })
    {
        EXPECT_EQ (MeteringPass::windowLengthFor (c.rate), c.window) << c.rate;
        EXPECT_EQ (MeteringPass::passCapFor (c.rate), c.cap) << c.rate;
    }
}

TEST (VisualizationEngine, SilenceReadsAsNoSignal)
{
    auto ring = std::make_unique<MeterSampleRing>();
    MeteringPass p (48000.0);
    writeFrames (*ring, 1000, 0.0f, 0.0f);
    const auto v = pass (p, *ring);

    // The indices below gainReductionPeakA are the levels, which rest at the floor of -100 dB. The
    // gain reductions after them rest at 0 dB.
    for (int i = 0; i < gainReductionPeakA; ++i)
        EXPECT_EQ (v[(size_t) i], -100.0f) << i;
    EXPECT_EQ (v[gainReductionPeakA], 0.0f);
    EXPECT_EQ (v[gainReductionPeakB], 0.0f);
    // The mean gain carries 0.000001 so that silence stays finite.
    EXPECT_NEAR (v[gainReductionMeanA], 0.0f, 0.001f);
}

TEST (VisualizationEngine, AnImpulseJumpsAtOnceAndFallsOverThreePasses)
{
    auto ring = std::make_unique<MeterSampleRing>();
    MeteringPass p (48000.0);
    writeFrames (*ring, 10, 0.0f, 0.0f);
    ring->write ({ 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f });
    writeFrames (*ring, 10, 0.0f, 0.0f);

    EXPECT_FLOAT_EQ (pass (p, *ring)[inputPeakLeft], 0.0f);

    std::vector<float> fall;
    // The peak drops by a third of the way to the floor in each pass, in equal steps of decibels:
    // 0, -33.3, -66.7, -100. The fourth pass shows that it stays there.
    for (int i = 0; i < 4; ++i)
    {
        writeFrames (*ring, 100, 0.0f, 0.0f);
        fall.push_back (pass (p, *ring)[inputPeakLeft]);
    }
    EXPECT_NEAR (fall[0], -100.0f / 3.0f, 0.01f);
    EXPECT_NEAR (fall[1], -200.0f / 3.0f, 0.01f);
    EXPECT_EQ (fall[2], -100.0f);
    EXPECT_EQ (fall[3], -100.0f);

    // The RMS stays raised while the impulse is inside the 0.3 s window, moving over six passes.
    const auto rmsTarget = 20.0f * std::log10 (std::sqrt (1.0f / 14400.0f));
    // A new pass with an empty window. The ring is shared with p, so the cursor is moved to the
    // newest record first and q meets the second impulse as its first record.
    MeteringPass q (48000.0);
    ring->skipToNewest (cursor);
    ring->write ({ 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f });
    std::vector<float> rise;
    for (int i = 0; i < 7; ++i)
    {
        writeFrames (*ring, 10, 0.0f, 0.0f);
        rise.push_back (pass (q, *ring)[inputRmsLeft]);
    }
    // One sample of 1.0 among 14400 gives a mean square of 1/14400, so an RMS of 1/120 or about
    // -41.6 dB. The sum is divided by the full window length even though few records have come
    // yet. The sixth pass reaches that value and the seventh holds it.
    EXPECT_LT (rise[0], rise[1]);
    EXPECT_NEAR (rise[5], rmsTarget, 0.01f);
    EXPECT_NEAR (rise[6], rmsTarget, 0.01f);
}

TEST (VisualizationEngine, ASineMatchesADirectComputationOverThreeTenthsOfASecond)
{
    constexpr double rate = 48000.0;
    const auto amplitude = std::pow (10.0, -6.0 / 20.0);
    auto ring = std::make_unique<MeterSampleRing>();
    MeteringPass p (rate);

    std::vector<double> written;
    MeterValues v {};
    // 60 blocks of 1000 make 60000 samples, more than four windows, so the start of the signal has
    // left the window and the ramps have settled by the last pass.
    for (int block = 0; block < 60; ++block)
    {
        for (int i = 0; i < 1000; ++i)
        {
            // The phase comes from the count of all samples written, so the sine runs on across
            // block borders without a jump.
            const auto x = amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * 997.0 * (double) written.size() / rate);
            written.push_back (x);
            ring->write ({ (float) x, (float) x, (float) (x * 0.5), (float) (x * 0.5), 1.0f, 1.0f });
        }
        v = pass (p, *ring);
    }

    // A sine's RMS lies 3.01 dB below its peak, so about -9.01 dB is expected here. The output is
    // written at half the level, which takes off another 6.02 dB.
    const auto expected = directRmsDb (written, 14400);
    EXPECT_NEAR (v[inputRmsLeft], expected, 0.01);
    EXPECT_NEAR (v[outputRmsRight], expected + 20.0 * std::log10 (0.5), 0.01);
    EXPECT_NEAR (v[inputPeakLeft], -6.0, 0.01);
}

TEST (VisualizationEngine, ABadSampleDoesNotPoisonTheWindow)
{
    auto ring = std::make_unique<MeterSampleRing>();
    MeteringPass p (48000.0);
    writeFrames (*ring, 100, 0.5f, 0.5f);
    const auto nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each field gets a NaN or an infinity, the gains included. In a sum kept across passes such a
    // value would stay for good, because subtracting it again gives NaN.
    ring->write ({ nan, inf, -inf, nan, nan, inf });
    writeFrames (*ring, 100, 0.5f, 0.5f);

    MeterValues v {};
    // Eight passes are more than the six an RMS ramp takes and the three of a peak's fall, so the
    // values checked below are those after recovery.
    for (int i = 0; i < 8; ++i)
    {
        v = pass (p, *ring);
        writeFrames (*ring, 100, 0.5f, 0.5f);
    }
    for (const auto value : v)
        EXPECT_TRUE (std::isfinite (value));
    EXPECT_NEAR (v[inputPeakLeft], 20.0f * std::log10 (0.5f), 0.01f);
    // About 900 good records of 0.5 in a window of 14400 come to roughly -18 dB. The loose bound
    // just tells a working RMS from one stuck at the floor.
    EXPECT_GT (v[inputRmsRight], -60.0f);
    EXPECT_NEAR (v[gainReductionMeanB], 0.0f, 0.001f);
}

TEST (VisualizationEngine, ASecondStartKeepsTheWindowAndTheThreadsStopWithinASecond)
{
    auto ring = std::make_unique<MeterSampleRing>();
    auto engine = std::make_unique<ZAROVisualizationEngine>();
    MeterValues v {};
    // With no ring and no thread yet there is nothing to show, and the read reports that by
    // returning false.
    EXPECT_FALSE (engine->readMeterSlot (0, v));

    engine->setMeterRing (ring.get());
    engine->start (48000.0);
    // Starting a running engine again changes nothing: the threads keep the first rate, and with
    // it the window they have filled.
    engine->start (192000.0);
    ASSERT_TRUE (engine->isRunning());
    EXPECT_EQ (engine->getMeteringThread (0)->sampleRate.load(), 48000.0);
    EXPECT_EQ (engine->getMeteringThread (0)->readerId, 6);
    EXPECT_EQ (engine->getMeteringThread (1)->readerId, 7);

    writeFrames (*ring, 500, 0.25f, 0.25f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    // Slot 1 is read in a round only if slot 0 already had values, so the loop ends once both have
    // delivered.
    while (! (engine->readMeterSlot (0, v) && engine->readMeterSlot (1, v)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    ASSERT_TRUE (engine->readMeterSlot (1, v));
    EXPECT_NEAR (v[inputPeakLeft], 20.0f * std::log10 (0.25f), 0.01f);

    // Both threads read their own cursors: each saw every record.
    EXPECT_EQ (ring->getNumAvailable (6), 0);
    EXPECT_EQ (ring->getNumAvailable (7), 0);

    const auto before = std::chrono::steady_clock::now();
    // Destroying the engine ends its threads. It is held by pointer so that this can be timed
    // while the ring still exists.
    engine.reset();
    EXPECT_LT (std::chrono::steady_clock::now() - before, std::chrono::milliseconds (1000));
}

// 10 s of audio at 192 kHz, written one pass's worth (16 ms) at a time, in step with the
// engine's passes and read as the meters read: every record reaches it, none is skipped.
TEST (VisualizationEngine, EveryRecordAt192kHzReachesTheEngine)
{
    auto ring = std::make_unique<MeterSampleRing>();
    ZAROVisualizationEngine engine;
    engine.setMeterRing (ring.get());
    engine.start (192000.0);
    auto& first = *engine.getMeteringThread (0);
    auto& second = *engine.getMeteringThread (1);

    constexpr int perPass = 3072; // 16 ms at 192 kHz
    juce::int64 written = 0;
    // 625 batches of 3072 are 1,920,000 records, which is 10 s. A batch is below the pass cap of
    // 3840 at this rate, so one pass can take it whole.
    for (int p = 0; p < 625; ++p)
    {
        writeFrames (*ring, perPass, 0.1f, 0.1f);
        written += perPass;
        // Waiting until both counts have moved keeps the writer from running ahead. Without it the
        // backlog could grow until the threads skip records.
        const auto passesFirst = first.passCount.load(), passesSecond = second.passCount.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        MeterValues shown {};
        while ((first.passCount.load() == passesFirst || second.passCount.load() == passesSecond)
               && std::chrono::steady_clock::now() < deadline)
        {
            // The values are not used. The reads keep both threads awake, as a thread whose slot
            // goes unread stops making passes.
            engine.readMeterSlot (0, shown);
            engine.readMeterSlot (1, shown);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while ((ring->getNumAvailable (6) > 0 || ring->getNumAvailable (7) > 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    EXPECT_EQ (ring->getNumAvailable (6), 0);
    EXPECT_EQ (ring->getNumAvailable (7), 0);
    EXPECT_EQ (first.skippedRecords.load(), 0);
    EXPECT_EQ (second.skippedRecords.load(), 0);
    EXPECT_EQ (written, 625 * perPass);
}

TEST (VisualizationEngine, AThreadFarBehindResumesFromTheNewestRecords)
{
    auto ring = std::make_unique<MeterSampleRing>();
    ZAROVisualizationEngine engine;
    // Written before the start, so the thread finds the whole backlog at once. It keeps the newest
    // 14400 records, one window at 48 kHz, and counts the other 25600 as skipped.
    writeFrames (*ring, 40000, 0.1f, 0.1f); // more than half of the 65,536 slots
    engine.setMeterRing (ring.get());
    engine.start (48000.0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (ring->getNumAvailable (6) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    EXPECT_EQ (engine.getMeteringThread (0)->skippedRecords.load(), 40000 - 14400);
}

// No meter shows a slot (the editor is closed or minimised): its thread sleeps on a wait
// instead of working for nobody, and the next read wakes it.
TEST (VisualizationEngine, AThreadWhoseSlotGoesUnreadSleepsUntilTheNextRead)
{
    auto ring = std::make_unique<MeterSampleRing>();
    ZAROVisualizationEngine engine;
    engine.setMeterRing (ring.get());
    engine.start (48000.0);
    auto& thread = *engine.getMeteringThread (0);

    // The condition is asked once more after the loop, so it must bear being called again after it
    // was met.
    const auto waitFor = [] (const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (! condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        return condition();
    };

    ASSERT_TRUE (waitFor ([&] { return thread.isSleepingUnread(); })) << "nobody reads slot 0";
    const auto passes = thread.passCount.load();
    writeFrames (*ring, 4800, 0.5f, 0.5f);
    EXPECT_TRUE (thread.isSleepingUnread()) << "new audio alone does not wake it";
    EXPECT_EQ (thread.passCount.load(), passes);

    MeterValues v {};
    // The read inside the condition is what wakes the thread. 0.5 is -6.02 dB, so -7 separates the
    // new audio from the silence shown before.
    EXPECT_TRUE (waitFor ([&] { return engine.readMeterSlot (0, v) && v[outputPeakLeft] > -7.0f; }))
        << "a read wakes it, and it takes what came meanwhile";
    EXPECT_FALSE (thread.isSleepingUnread());
}

TEST (VisualizationEngine, SilenceIsDueOnlyOnceNoRecordCameForLongerThanABlock)
{
    StalledInputSilence stall;
    EXPECT_EQ (stall.silenceDue (5000.0, 48000.0, 14400), 0) << "nothing before the first record";

    stall.recordsArrived (1000.0);
    // The last record came at 1000 ms. At 1250 the 250 ms are reached and 250 * 48 = 12000 records
    // are due; 16 ms later 768 more. Asking again at the same time gives 0, as that silence was
    // already handed out. A further 1000 ms would be 48000 and is limited to the window of 14400.
    struct Step
    {
        double nowMs;
        int due;
    };
    // 250 ms without a record: the silence of those 250 ms at once, then what each wait adds.
    for (const auto step : { Step { 1100.0, 0 }, Step { 1249.0, 0 }, Step { 1250.0, 12000 }, Step { 1266.0, 768 },
                             Step { 1266.0, 0 }, Step { 2266.0, 14400 } })
        EXPECT_EQ (stall.silenceDue (step.nowMs, 48000.0, 14400), step.due) << step.nowMs;

    EXPECT_EQ (stall.silenceDue (3000.0, 0.0, 14400), 0) << "no rate, no duration";
    // An arrival restarts the wait, so 100 ms later nothing is due.
    stall.recordsArrived (3000.0);
    EXPECT_EQ (stall.silenceDue (3100.0, 48000.0, 14400), 0) << "records came again";
}

TEST (VisualizationEngine, FedSilenceBringsEveryLevelDownAndThenRests)
{
    auto ring = std::make_unique<MeterSampleRing>();
    MeteringPass p (48000.0);
    // Fills the whole window, so that all of it has to be replaced by silence before the RMS can
    // reach the floor.
    writeFrames (*ring, 14400, 0.5f, 0.5f, 0.5f);
    auto v = pass (p, *ring);
    for (int settle = 0; settle < 6; ++settle) // the RMS and mean ramps reach the signal
        v = pass (p, *ring);
    ASSERT_GT (v[outputRmsLeft], -10.0f);
    ASSERT_GT (v[gainReductionMeanA], 1.0f);

    // 16 ms of silence a pass, as the metering thread feeds it while no block arrives.
    int passes = 0;
    while (! p.hasSettledInSilence() && passes < 100)
    {
        p.processSilence (768, v);
        ++passes;
    }
    // Emptying the window takes 19 passes of 768 and the ramps about six more. The bound works out
    // at 18 + 10 = 28.
    EXPECT_LT (passes, 14400 / 768 + 10) << "the window empties, then the smoothing ends";
    for (const auto index : { inputPeakLeft, inputPeakRight, inputRmsLeft, inputRmsRight, outputPeakLeft, outputPeakRight,
                              outputRmsLeft, outputRmsRight })
        EXPECT_FLOAT_EQ (v[(size_t) index], -100.0f) << index;
    for (const auto index : { gainReductionPeakA, gainReductionPeakB, gainReductionMeanA, gainReductionMeanB })
        EXPECT_NEAR (v[(size_t) index], 0.0f, 0.001f) << index;

    // A real record starts the count again.
    writeFrames (*ring, 10, 0.5f, 0.5f);
    pass (p, *ring);
    EXPECT_FALSE (p.hasSettledInSilence());
}

// The device is lost: no record arrives any more, and both meter slots fall to silence instead
// of holding the last level.
TEST (VisualizationEngine, SlotsFallToSilenceWhenNoBlockArrives)
{
    auto ring = std::make_unique<MeterSampleRing>();
    ZAROVisualizationEngine engine;
    engine.setMeterRing (ring.get());
    engine.start (48000.0);

    MeterValues v {};
    // Both slots must meet the condition in the same round. Slot 0 goes into the outer v so that a
    // failure can print the level it was held at.
    const auto waitForSlots = [&] (const std::function<bool (const MeterValues&)>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            MeterValues second {};
            if (engine.readMeterSlot (0, v) && engine.readMeterSlot (1, second) && condition (v) && condition (second))
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        return false;
    };

    // 100 ms of audio and then nothing more. The threads must first show it, or the fall to
    // silence below would prove nothing.
    writeFrames (*ring, 4800, 0.5f, 0.5f);
    ASSERT_TRUE (waitForSlots ([] (const MeterValues& m) { return m[outputPeakLeft] > -7.0f; }));
    EXPECT_TRUE (waitForSlots ([] (const MeterValues& m)
                               { return m[outputPeakLeft] == -100.0f && m[outputRmsRight] == -100.0f && m[inputRmsLeft] == -100.0f; }))
        << "held at " << v[outputPeakLeft] << " dB";
}
} // namespace visualization_engine_test
