#include "processor/visualization/ZAROVisualizationEngine.h"

#include "processor/rings/MeterSampleRing.h"

#include <cmath>
#include <limits>

namespace ZAROVisualization
{
namespace
{
    constexpr float silenceDb = -100.0f;
    constexpr int peakIndices[] = { inputPeakLeft, inputPeakRight, outputPeakLeft, outputPeakRight, gainReductionPeakA, gainReductionPeakB };
    constexpr int rampIndices[] = { inputRmsLeft, inputRmsRight, outputRmsLeft, outputRmsRight, gainReductionMeanA, gainReductionMeanB };

    /** A level in dB; silence (and a sample that is not a finite number) reads -100. */
    float levelDb (float x) noexcept
    {
        const auto magnitude = std::abs (x);
        return magnitude > 0.0f ? std::max (20.0f * std::log10 (magnitude), silenceDb) : silenceDb;
    }

    float finiteOr (float x, float fallback) noexcept { return std::isfinite (x) ? x : fallback; }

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
    ready.store (true, std::memory_order_release);
}

//==============================================================================
void MeterSmoother::reset (int stepCount, float value) noexcept
{
    steps = std::max (stepCount, 1);
    current = target = value;
    step = 0.0f;
    remaining = 0;
}

void MeterSmoother::setTarget (float newTarget) noexcept
{
    if (approximatelyEqual (newTarget, target))
        return;
    target = newTarget;
    remaining = steps;
    step = (target - current) / (float) steps;
}

void MeterSmoother::setPeak (float reading) noexcept
{
    if (reading > current)
    {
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
        current = remaining == 0 ? target : current + step;
    }
    return current;
}

//==============================================================================
MeteringPass::MeteringPass (double sampleRate)
{
    setSampleRate (sampleRate);
    resetSmoothers();
}

int MeteringPass::windowLengthFor (double sampleRate) noexcept
{
    const auto rate = std::isfinite (sampleRate) ? std::max (sampleRate, 1.0) : 1.0;
    return std::max (1, (int) std::min (std::round (rate * 0.3), 1.0e8));
}

int MeteringPass::passCapFor (double sampleRate) noexcept
{
    const auto perTwentyMs = std::isfinite (sampleRate) && sampleRate > 0.0 ? std::ceil (sampleRate * 0.02) : 0.0;
    return perTwentyMs > 2048.0 ? (int) std::min (perTwentyMs, (double) MeterSampleRing::numSlots) : 2048;
}

void MeteringPass::setSampleRate (double sampleRate)
{
    const auto length = windowLengthFor (sampleRate);
    if (length == windowLength)
        return;

    windowLength = length;
    for (size_t i = 0; i < window.size(); ++i)
        window[i].assign ((size_t) length, i < 4 ? 0.0f : 1.0f);
    writePosition = 0;
    sumOfSquares.fill (0.0);
    gainSums.fill ((double) length);
}

void MeteringPass::resetSmoothers() noexcept
{
    for (auto i : peakIndices)
        smoothers[(size_t) i].reset (3, i >= gainReductionPeakA ? 0.0f : silenceDb);
    for (auto i : rampIndices)
        smoothers[(size_t) i].reset (6, i >= gainReductionPeakA ? 0.0f : silenceDb);
}

void MeteringPass::takeRecord (float inL, float inR, float outL, float outR, float gainA, float gainB) noexcept
{
    // A sample that is not a finite number counts as silence, a gain as no reduction, so one
    // bad record cannot poison the window sums.
    const float levels[4] = { finiteOr (inL, 0.0f), finiteOr (inR, 0.0f), finiteOr (outL, 0.0f), finiteOr (outR, 0.0f) };
    const float gains[2] = { std::clamp (finiteOr (gainA, 1.0f), 0.0f, 1.0f), std::clamp (finiteOr (gainB, 1.0f), 0.0f, 1.0f) };

    const auto p = (size_t) writePosition;
    for (size_t c = 0; c < 4; ++c)
    {
        passMaxima[c] = std::max (passMaxima[c], levelDb (levels[c]));
        const auto old = window[c][p];
        sumOfSquares[c] += (double) levels[c] * levels[c] - (double) old * old;
        window[c][p] = levels[c];
    }

    for (size_t g = 0; g < 2; ++g)
    {
        const auto db = gains[g] > 0.0f ? std::max (20.0f * std::log10 (gains[g]), silenceDb) : silenceDb;
        passMaxima[4 + g] = std::max (passMaxima[4 + g], -db);
        const auto old = window[4 + g][p];
        gainSums[g] += (double) gains[g] - (double) old;
        window[4 + g][p] = gains[g];
    }

    writePosition = (writePosition + 1) % windowLength;
}

int MeteringPass::process (MeterSampleRing& ring, int cursor, int maxRecords, MeterValues& out)
{
    passMaxima = { silenceDb, silenceDb, silenceDb, silenceDb, 0.0f, 0.0f };

    const auto taken = ring.drain (cursor, maxRecords, [this] (const MeterSampleRing::Values& v)
                                   { takeRecord (v.inputLeft, v.inputRight, v.outputLeft, v.outputRight, v.gainA, v.gainB); });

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
        const auto mean = (float) (gainSums[g] / w) + 0.000001f;
        meanReduction[g] = -(mean > 0.000001f ? 20.0f * std::log10 (mean) : silenceDb);
    }

    smoothers[inputPeakLeft].setPeak (passMaxima[0]);
    smoothers[inputPeakRight].setPeak (passMaxima[1]);
    smoothers[inputRmsLeft].setTarget (rmsDb[0]);
    smoothers[inputRmsRight].setTarget (rmsDb[1]);
    smoothers[outputPeakLeft].setPeak (passMaxima[2]);
    smoothers[outputPeakRight].setPeak (passMaxima[3]);
    smoothers[outputRmsLeft].setTarget (rmsDb[2]);
    smoothers[outputRmsRight].setTarget (rmsDb[3]);
    smoothers[gainReductionPeakA].setPeak (passMaxima[4]);
    smoothers[gainReductionPeakB].setPeak (passMaxima[5]);
    smoothers[gainReductionMeanA].setTarget (meanReduction[0]);
    smoothers[gainReductionMeanB].setTarget (meanReduction[1]);

    for (size_t i = 0; i < out.size(); ++i)
        out[i] = smoothers[i].next();

    return taken;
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
    running.store (false);
    signalThreadShouldExit();
    notify();
}

void MeteringProcessingThread::run()
{
    const auto slot = readerId == 7 ? 1 : 0;
    MeteringPass pass (sampleRate.load());
    MeterValues values {};
    constexpr int halfRing = MeterSampleRing::numSlots / 2;

    while (! threadShouldExit() && running.load())
    {
        const auto rate = sampleRate.load();
        pass.setSampleRate (rate);

        auto* meterRing = ring.load();
        const auto available = meterRing != nullptr ? meterRing->getNumAvailable (readerId) : 0;
        if (available < 1)
        {
            wait (10);
            continue;
        }

        // Far behind (the thread was starved): go on from the newest 0.3 s, at most half a
        // ring, rather than through records the writer is about to overwrite.
        if (available > halfRing)
            skippedRecords += meterRing->skipToNewest (readerId, std::min (pass.getWindowLength(), halfRing - 1));

        pass.process (*meterRing, readerId, MeteringPass::passCapFor (rate), values);

        if (outputBlock != nullptr)
            outputBlock->meterSlots[(size_t) slot].publish (values);
        ++passCount;

        wait (16);
    }
}

//==============================================================================
ZAROVisualizationEngine::ZAROVisualizationEngine() : outputBlock (std::make_unique<VisualizationOutputBlock>()) {}

ZAROVisualizationEngine::~ZAROVisualizationEngine()
{
    if (running.load())
    {
        // JUCE ends a thread that overruns its time-out by force: both are woken from their
        // sleeps first, so each returns at once.
        for (auto& thread : meteringThreads)
            if (thread != nullptr)
                thread->requestStop();
        for (auto& thread : meteringThreads)
            if (thread != nullptr)
                thread->stopThread (stopTimeoutMs);

        for (auto& s : outputBlock->meterSlots)
            s.ready.store (false);
        running.store (false);
    }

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

        thread->ring.store (meterRing.load());
        thread->sampleRate.store (newSampleRate);
        thread->running.store (true);
        thread->startThread();
    }

    running.store (true);
}

bool ZAROVisualizationEngine::readMeterSlot (int slot, MeterValues& out) const noexcept
{
    return slot >= 0 && slot < 2 && outputBlock->meterSlots[(size_t) slot].read (out);
}

MeteringProcessingThread* ZAROVisualizationEngine::getMeteringThread (int slot) const noexcept
{
    return slot >= 0 && slot < 2 ? meteringThreads[(size_t) slot].get() : nullptr;
}
} // namespace ZAROVisualization
