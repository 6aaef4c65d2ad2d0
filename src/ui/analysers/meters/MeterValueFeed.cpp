/*
 * Fills the eighteen display values from one of two sources on each call of update(). A meter slot
 * published by the visualization engine wins: readEngineSlot() copies its twelve values and
 * copySlot() spreads them over the display array. If that slot can't be read, drainRing() takes
 * samples from the processor's ring, moves the caller's cursor on and writes the four peak levels.
 */
#include "ui/analysers/meters/MeterValueFeed.h"

#include "processor/ZaroLimiterProcessor.h"
#include "processor/rings/MeterSampleRing.h"
#include "processor/visualization/ZAROVisualizationEngine.h"

#include <algorithm>
#include <cmath>

namespace MeterValueFeed
{
namespace
{
constexpr float silenceDb = -100.0f;
} // namespace

DisplayValues initialValues() noexcept
{
    DisplayValues values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i < 12 ? silenceDb : 0.0f;
    return values;
}

// For side 1, slot[6] lands in both values[8] and values[10].
void copySlot (DisplayValues& values, const SlotValues& slot) noexcept
{
    // Per side: peak pair, RMS pair, RMS pair again for the readouts.
    for (size_t side = 0; side < 3; ++side)
    {
        const auto* in = slot.data() + side * 4;
        auto* out = values.data() + side * 6;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = out[4] = in[2];
        out[3] = out[5] = in[3];
    }
}

float sampleToDb (float sample) noexcept
{
    // log10 of 0 is minus infinity, and a NaN would spoil the maxima in drainRing(), so both leave
    // here as silence.
    if (sample == 0.0f || std::isnan (sample))
        return silenceDb;
    return juce::jmax (20.0f * std::log10 (std::abs (sample)), silenceDb);
}

int drainRing (MeterSampleRing& ring, int cursor, DisplayValues& values) noexcept
{
    if (! ring.isValidCursor (cursor))
        return 0;

    auto& cursorWord = ring.readIndex[(size_t) cursor];
    // Taken once, so records that arrive while the loop runs cannot prolong it.
    const auto available = ring.getNumAvailable (cursor);

    float inputLeft = silenceDb, inputRight = silenceDb, outputLeft = silenceDb, outputRight = silenceDb;
    int taken = 0;

    // Attempts, not records: a record being written costs one and is tried again next.
    for (int attempt = 0; attempt < juce::jmin (available, attemptsPerTick); ++attempt)
    {
        if (ring.getNumAvailable (cursor) < 1)
            continue;

        const auto r = cursorWord.load (std::memory_order_acquire);
        MeterSampleRing::Values record;
        if (! ring.readSlot (r, record) && ! ring.readSlot (r, record))
            continue;

        // Only a complete record moves the cursor. The mask wraps it, 65535 + 1 becoming 0, which
        // needs ringSize to stay a power of two.
        cursorWord.store ((r + 1) & (ringSize - 1), std::memory_order_release);
        ++taken;

        inputLeft = juce::jmax (inputLeft, sampleToDb (record.inputLeft));
        inputRight = juce::jmax (inputRight, sampleToDb (record.inputRight));
        outputLeft = juce::jmax (outputLeft, sampleToDb (record.outputLeft));
        outputRight = juce::jmax (outputRight, sampleToDb (record.outputRight));
    }

    values[0] = inputLeft;
    values[1] = inputRight;
    values[6] = outputLeft;
    values[7] = outputRight;
    return taken;
}

bool readEngineSlot (ZAROLimiterAudioProcessor& processor, int slot, SlotValues& destination) noexcept
{
    const auto* engine = processor.visualizationEngine.get();
    ZAROVisualization::MeterValues published;

    if (engine == nullptr || ! engine->readMeterSlot (slot, published))
        return false;

    static_assert (std::tuple_size<ZAROVisualization::MeterValues>::value == std::tuple_size<SlotValues>::value,
                   "a slot holds the twelve values in the engine's order");
    std::copy (published.begin(), published.end(), destination.begin());
    return true;
}

void update (ZAROLimiterAudioProcessor& processor, int slot, int cursor, DisplayValues& values) noexcept
{
    // Left uninitialised, so it may be read only after readEngineSlot() has returned true.
    SlotValues slotValues;
    if (readEngineSlot (processor, slot, slotValues))
    {
        copySlot (values, slotValues);
        return;
    }

    drainRing (processor.meterRing, cursor, values);
}
} // namespace MeterValueFeed
