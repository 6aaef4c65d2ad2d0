/*
 * Turns the records of the processor's meter ring into twelve smoothed meter values and publishes
 * them to slots that readers copy from atomics. Each metering thread drains its own cursor into a
 * MeteringPass local to its run loop, which keeps running sums over the 0.3 s window, converts the
 * results to dB and steps one smoother per value. When records stop arriving, StalledInputSilence
 * turns the elapsed time into silent records, so the same arithmetic lets the meters fall. Reading
 * a slot also keeps its thread awake. The threads hold a raw pointer to the output block, so the
 * block has to outlive them.
 */
#include "processor/visualization/ZAROVisualizationEngine.h"

#include "processor/rings/MeterSampleRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZAROVisualization
{
namespace
{
    constexpr float silenceDb = -100.0f;
    // Both tables run in the order input left, right, output left, right, reduction A, B.
    // computeValues pairs them by position with its own six-entry arrays, so a change of order
    // here must be made there too.
    constexpr int peakIndices[] = { inputPeakLeft, inputPeakRight, outputPeakLeft, outputPeakRight, gainReductionPeakA, gainReductionPeakB };
    constexpr int rampIndices[] = { inputRmsLeft, inputRmsRight, outputRmsLeft, outputRmsRight, gainReductionMeanA, gainReductionMeanB };

    /** A level in dB; silence (and a sample that is not a finite number) reads -100. */
    float levelDb (float x) noexcept
    {
        const auto magnitude = std::abs (x);
        // The comparison keeps zero away from the logarithm and is also false for NaN. A magnitude
        // of 0.5 reads about -6.02 dB; anything under 0.00001 is held at -100.
        return magnitude > 0.0f ? std::max (20.0f * std::log10 (magnitude), silenceDb) : silenceDb;
    }

    float finiteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }

    // The tolerance scales with the larger magnitude, so it covers rounding noise only; the
    // absolute test handles values at or next to zero.
    bool approximatelyEqual (float a, float b) noexcept
    {
        const auto difference = std::abs (a - b);
        return difference <= std::numeric_limits<float>::min()
               || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
} // namespace

//==============================================================================
bool MeterSlot::read (MeterValues& out) const noexcept
{
    // The acquire pairs with the release store in publish: a reader that sees the flag also sees
    // at least the first full set of values.
    if (! ready.load (std::memory_order_acquire))
        return false;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = values[i].load (std::memory_order_relaxed);
    return true;
}

void MeterSlot::publish (const MeterValues& in) noexcept
{
    for (size_t i = 0; i < in.size(); ++i)
        values[i].store (in[i], std::memory_order_relaxed);
    // Stored last, so that the flag can't become visible before the values of the first pass.
    ready.store (true, std::memory_order_release);
}

//==============================================================================
void MeterSmoother::reset (int stepCount, float value) noexcept
{
    // setTarget divides by steps, so it must not be zero.
    steps = std::max (stepCount, 1);
    current = target = value;
    step = 0.0f;
    remaining = 0;
}

void MeterSmoother::setTarget (float newTarget) noexcept
{
    // A target that repeats must leave the ramp alone. Restarting it on every pass would stretch
    // the remaining distance over the full step count again and the value would never arrive.
    if (approximatelyEqual (newTarget, target))
        return;
    target = newTarget;
    remaining = steps;
    // The ramp starts from the current value, even in the middle of an earlier one. With 3 steps,
    // going from -10 to -40 gives a step of -10, and next() returns -20, -30, -40.
    step = (target - current) / (float) steps;
}

void MeterSmoother::setPeak (float reading) noexcept
{
    if (reading > current)
    {
        // Target and remaining are set as well, otherwise a fall already under way would go on
        // pulling the new peak down.
        current = target = reading;
        remaining = 0;
        return;
    }
    setTarget (reading);
}

float MeterSmoother::next() noexcept
{
    if (remaining > 0)
    {
        --remaining;
        // The last step takes the target itself, so the rounding of repeated additions leaves no
        // offset behind.
        current = remaining == 0 ? target : current + step;
    }
    return current;
}

//==============================================================================
MeteringPass::MeteringPass (double sampleRate)
{
    // windowLength is still 0 here and a computed length is at least 1, so this call always fills
    // the window and its sums.
    setSampleRate (sampleRate);
    resetSmoothers();
}

int MeteringPass::windowLengthFor (double sampleRate) noexcept
{
    // A rate that is not finite counts as 1, which ends as a window of one record. The upper bound
    // is applied before the cast, so the result fits an int.
    const auto rate = std::isfinite (sampleRate) ? std::max (sampleRate, 1.0) : 1.0;
    return std::max (1, (int) std::min (std::round (rate * 0.3), 1.0e8));
}

int MeteringPass::passCapFor (double sampleRate) noexcept
{
    // At 48 kHz 20 ms hold 960 records, so the cap stays 2,048; at 192 kHz they hold 3,840, which
    // becomes the cap. The number of ring slots bounds it from above.
    const auto perTwentyMs = std::isfinite (sampleRate) && sampleRate > 0.0 ? std::ceil (sampleRate * 0.02) : 0.0;
    return perTwentyMs > 2048.0 ? (int) std::min (perTwentyMs, (double) MeterSampleRing::numSlots) : 2048;
}

void MeteringPass::setSampleRate (double sampleRate)
{
    const auto length = windowLengthFor (sampleRate);
    if (length == windowLength)
        return;

    windowLength = length;
    // The new window starts as pure silence: levels 0, gains 1. The sums below must match that
    // content exactly (0 and length times 1), because takeRecord only ever corrects them by
    // differences. The smoothers keep their state, so the meters move on from where they stand.
    window.assign ((size_t) length, { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f });
    writePosition = 0;
    sumOfSquares.fill (0.0);
    gainSums.fill ((double) length);
}

void MeteringPass::resetSmoothers() noexcept
{
    // The comparison with gainReductionPeakA tells levels from reductions, which works because the
    // enum lists all reductions after the levels.
    for (auto i : peakIndices)
        smoothers[(size_t) i].reset (3, i >= gainReductionPeakA ? 0.0f : silenceDb);
    for (auto i : rampIndices)
        smoothers[(size_t) i].reset (6, i >= gainReductionPeakA ? 0.0f : silenceDb);
}

void MeteringPass::takeRecord (float inL, float inR, float outL, float outR, float gainA, float gainB) noexcept
{
    // A sample that is not a finite number counts as silence, a gain as no reduction, so one
    // bad record cannot poison the window sums.
    const std::array<float, 6> entry { finiteOr (inL, 0.0f), finiteOr (inR, 0.0f), finiteOr (outL, 0.0f), finiteOr (outR, 0.0f),
                                       std::clamp (finiteOr (gainA, 1.0f), 0.0f, 1.0f), std::clamp (finiteOr (gainB, 1.0f), 0.0f, 1.0f) };

    // The slot about to be overwritten holds the oldest record of the window. Its share is
    // subtracted as the new one is added, so a record costs the same at any window length; old
    // must therefore be assigned only after both loops.
    auto& old = window[(size_t) writePosition];
    for (size_t c = 0; c < 4; ++c)
    {
        passPeaks[c] = std::max (passPeaks[c], std::abs (entry[c]));
        sumOfSquares[c] += (double) entry[c] * entry[c] - (double) old[c] * old[c];
    }
    for (size_t g = 0; g < 2; ++g)
    {
        passLowestGains[g] = std::min (passLowestGains[g], entry[4 + g]);
        gainSums[g] += (double) entry[4 + g] - (double) old[4 + g];
    }
    old = entry;

    if (++writePosition == windowLength)
        writePosition = 0;
}

int MeteringPass::process (MeterSampleRing& ring, int cursor, int maxRecords, MeterValues& out)
{
    // Neutral starting points for the pass: if no record arrives, the peaks read as silence and
    // the reductions as 0 dB.
    passPeaks.fill (0.0f);
    passLowestGains.fill (1.0f);

    const auto taken = ring.drain (cursor, maxRecords, [this] (const MeterSampleRing::Values& v)
                                   { takeRecord (v.inputLeft, v.inputRight, v.outputLeft, v.outputRight, v.gainA, v.gainB); });
    if (taken > 0)
        silentRecords = 0;
    computeValues (out);
    return taken;
}

void MeteringPass::processSilence (int records, MeterValues& out)
{
    passPeaks.fill (0.0f);
    passLowestGains.fill (1.0f);

    // Beyond a window's worth, more silence leaves the same (empty) window.
    const auto count = std::min (std::max (records, 0), windowLength);
    for (int i = 0; i < count; ++i)
        takeRecord (0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Held at the window length, which is all hasSettledInSilence needs and keeps a long stall
    // from overflowing the counter.
    silentRecords = std::min (silentRecords + count, windowLength);

    computeValues (out);
}

bool MeteringPass::hasSettledInSilence() const noexcept
{
    // A full window of silence is not enough: the ramps towards the resting values may still have
    // steps to go.
    return silentRecords >= windowLength
           && std::all_of (smoothers.begin(), smoothers.end(), [] (const MeterSmoother& s) { return s.remaining == 0; });
}

void MeteringPass::computeValues (MeterValues& out)
{
    // The pass's largest level and largest reduction, in dB.
    std::array<float, 6> passMaxima {};
    for (size_t c = 0; c < 4; ++c)
        passMaxima[c] = levelDb (passPeaks[c]);
    // The lowest gain is the largest reduction, and the sign is turned to make it positive: a gain
    // of 0.5 reads about 6.02 dB, a gain of 0 reads 100.
    for (size_t g = 0; g < 2; ++g)
        passMaxima[4 + g] = -(passLowestGains[g] > 0.0f ? std::max (20.0f * std::log10 (passLowestGains[g]), silenceDb) : silenceDb);

    const auto w = (double) windowLength;
    float rmsDb[4];
    for (size_t c = 0; c < 4; ++c)
    {
        // Repeated subtract-and-add can leave a tiny negative sum behind.
        const auto rms = (float) std::sqrt (std::max (sumOfSquares[c], 0.0) / w);
        rmsDb[c] = rms > 0.000001f ? 20.0f * std::log10 (rms) : silenceDb;
    }

    float meanReduction[2];
    for (size_t g = 0; g < 2; ++g)
    {
        // The gains are averaged linearly before the logarithm. The small offset keeps its
        // argument above zero; a mean of exactly 0 fails the test below and reads 100 dB.
        const auto mean = (float) (gainSums[g] / w) + 0.000001f;
        meanReduction[g] = -(mean > 0.000001f ? 20.0f * std::log10 (mean) : silenceDb);
    }

    // Peaks rise at once and fall over three passes; RMS and mean move over six.
    const float ramped[] = { rmsDb[0], rmsDb[1], rmsDb[2], rmsDb[3], meanReduction[0], meanReduction[1] };
    for (size_t i = 0; i < 6; ++i)
    {
        smoothers[(size_t) peakIndices[i]].setPeak (passMaxima[i]);
        smoothers[(size_t) rampIndices[i]].setTarget (ramped[i]);
    }

    // Each smoother advances once per pass, so the speed of the ramps depends on how often passes
    // run.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = smoothers[i].next();
}

//==============================================================================
void StalledInputSilence::recordsArrived (double nowMs) noexcept
{
    anyRecord = true;
    lastRecordMs = silenceFedUntilMs = nowMs;
}

int StalledInputSilence::silenceDue (double nowMs, double sampleRate, int cap) noexcept
{
    // Written as a negated comparison so that a NaN rate is refused too.
    if (! anyRecord || nowMs - lastRecordMs < stallAfterMs || ! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 0;

    // The first silence after a stall covers the whole gap since the last record: 250 ms at 48 kHz
    // make 12,000 records. A call 16 ms later adds 768. Time beyond the cap is dropped, not
    // carried over.
    const auto elapsedMs = std::max (nowMs - silenceFedUntilMs, 0.0);
    silenceFedUntilMs = nowMs;
    return (int) std::min (std::round (elapsedMs * sampleRate / 1000.0), (double) std::max (cap, 0));
}

//==============================================================================
MeteringProcessingThread::MeteringProcessingThread (int id, VisualizationOutputBlock* block)
    : juce::Thread ("MeteringProcessing"), readerId (id), outputBlock (block)
{
}

MeteringProcessingThread::~MeteringProcessingThread()
{
    requestStop();
    stopThread (ZAROVisualizationEngine::stopTimeoutMs);
}

void MeteringProcessingThread::requestStop()
{
    // Both flags are set before the wake-up, so that the woken loop finds them and ends instead of
    // going back to sleep.
    running.store (false);
    signalThreadShouldExit();
    notify();
}

void MeteringProcessingThread::noteRead() noexcept
{
    // The time must be stored before the flag is tested, the mirror image of run(), which sets the
    // flag and then looks at the time. The exchange lets only one of several readers send the
    // wake-up.
    lastReadMs.store (juce::Time::getMillisecondCounterHiRes());
    if (sleepingUnread.exchange (false))
        notify();
}

bool MeteringProcessingThread::isUnread() const noexcept
{
    return juce::Time::getMillisecondCounterHiRes() - lastReadMs.load() > idleAfterUnreadMs;
}

void MeteringProcessingThread::run()
{
    const auto slot = readerId == 7 ? 1 : 0;
    MeteringPass pass (sampleRate.load());
    StalledInputSilence stall;
    MeterValues values {};
    constexpr int halfRing = MeterSampleRing::numSlots / 2;

    lastReadMs.store (juce::Time::getMillisecondCounterHiRes());

    while (! threadShouldExit() && running.load())
    {
        if (isUnread())
        {
            // Announced before the last look, so that a read in between either is seen here
            // or finds the announcement and wakes the wait.
            sleepingUnread.store (true);
            if (isUnread() && ! threadShouldExit())
                wait (-1);
            sleepingUnread.store (false);
            continue;
        }

        const auto rate = sampleRate.load();
        pass.setSampleRate (rate);

        // Loaded once per turn, so one turn works on one ring throughout; a null ring is treated
        // like one without records.
        auto* meterRing = ring.load();
        const auto available = meterRing != nullptr ? meterRing->getNumAvailable (readerId) : 0;
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (available < 1)
        {
            // No block for a while: the meters fall as on silence, then the thread rests.
            const auto silence = stall.silenceDue (now, rate, pass.getWindowLength());
            // silenceDue stays 0 until a first record has arrived, so an idle start publishes
            // nothing.
            if (silence > 0 && ! pass.hasSettledInSilence())
            {
                pass.processSilence (silence, values);
                if (outputBlock != nullptr)
                    outputBlock->meterSlots[(size_t) slot].publish (values);
                ++passCount;
                wait (16);
                continue;
            }
            wait (10);
            continue;
        }
        stall.recordsArrived (now);

        // Far behind (the thread was starved): go on from the newest 0.3 s, at most half a
        // ring, rather than through records the writer is about to overwrite.
        if (available > halfRing)
            skippedRecords += meterRing->skipToNewest (readerId, std::min (pass.getWindowLength(), halfRing - 1));

        // At 48 kHz about 768 records arrive in the 16 ms between passes, well under the cap of
        // 2,048, so a backlog shrinks from pass to pass.
        pass.process (*meterRing, readerId, MeteringPass::passCapFor (rate), values);

        if (outputBlock != nullptr)
            outputBlock->meterSlots[(size_t) slot].publish (values);
        ++passCount;

        wait (16);
    }
}

//==============================================================================
ZAROVisualizationEngine::ZAROVisualizationEngine() : outputBlock (std::make_unique<VisualizationOutputBlock>())
{
    // Made now and kept to the end, so that readers on any thread may reach them at any time.
    for (size_t i = 0; i < meteringThreads.size(); ++i)
        meteringThreads[i] = std::make_unique<MeteringProcessingThread> (i == 0 ? 6 : 7, outputBlock.get());
}

ZAROVisualizationEngine::~ZAROVisualizationEngine()
{
    if (running.load())
    {
        // JUCE ends a thread that overruns its time-out by force: both are woken from their
        // sleeps first, so each returns at once.
        for (auto& thread : meteringThreads)
            if (thread != nullptr)
                thread->requestStop();
        // Waiting starts only after both threads were told to stop, so they wind down side by
        // side.
        for (auto& thread : meteringThreads)
            if (thread != nullptr)
                thread->stopThread (stopTimeoutMs);

        for (auto& s : outputBlock->meterSlots)
            s.ready.store (false);
        running.store (false);
    }

    // The threads go before the output block they write to.
    meteringThreads[1].reset();
    meteringThreads[0].reset();
    outputBlock.reset();
}

void ZAROVisualizationEngine::setMeterRing (MeterSampleRing* ring) noexcept
{
    meterRing.store (ring);
    for (auto& thread : meteringThreads)
        if (thread != nullptr)
            thread->ring.store (ring);
}

void ZAROVisualizationEngine::start (double newSampleRate)
{
    if (running.load())
        return;

    for (auto& s : outputBlock->meterSlots)
        s.ready.store (false);

    for (size_t i = 0; i < meteringThreads.size(); ++i)
    {
        auto& thread = meteringThreads[i];
        if (thread == nullptr)
            thread = std::make_unique<MeteringProcessingThread> (i == 0 ? 6 : 7, outputBlock.get());

        // Everything run() reads at its start is set before startThread. With running still false,
        // the loop could end on its first test.
        thread->ring.store (meterRing.load());
        thread->sampleRate.store (newSampleRate);
        thread->running.store (true);
        thread->startThread();
    }

    running.store (true);
}

bool ZAROVisualizationEngine::readMeterSlot (int slot, MeterValues& out) const noexcept
{
    if (slot < 0 || slot >= 2)
        return false;

    // The read is noted even if nothing has been published yet, so a waiting reader keeps the
    // thread working towards its first pass.
    if (auto* thread = meteringThreads[(size_t) slot].get())
        thread->noteRead();
    return outputBlock->meterSlots[(size_t) slot].read (out);
}

MeteringProcessingThread* ZAROVisualizationEngine::getMeteringThread (int slot) const noexcept
{
    return slot >= 0 && slot < 2 ? meteringThreads[(size_t) slot].get() : nullptr;
}
} // namespace ZAROVisualization
