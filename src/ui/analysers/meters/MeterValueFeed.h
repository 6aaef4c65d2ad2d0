#pragma once

#include <array>

class MeterSampleRing;
class ZAROLimiterAudioProcessor;

/** The eighteen values the meter card and the meter row show, and where they come from: the
    visualization engine's meter slot of their source once it is ready, else their own cursor
    of the processor's meter ring.

    Order: input peak L/R, input RMS L/R, input RMS again (readouts), output peak L/R, output
    RMS L/R, output RMS again, gain reduction A/B peak, mean, mean again. Levels in dB with
    -100 for silence, gain reduction in positive dB. Message thread only. */
namespace MeterValueFeed
{
using DisplayValues = std::array<float, 18>;
using SlotValues = std::array<float, 12>;

constexpr int ringSize = 65536;
constexpr int attemptsPerTick = 1024;

/** -100 for the twelve levels, 0 for the six gain reductions. */
DisplayValues initialValues() noexcept;

/** Copies a slot: peaks once, each RMS or mean value into both of its entries. */
void copySlot (DisplayValues& values, const SlotValues& slot) noexcept;

/** A sample in dB: -100 for 0 or NaN, else 20 log10 |x| but not below -100. */
float sampleToDb (float sample) noexcept;

/** The fallback: up to 1,024 attempts at the cursor's records. A torn record (odd or
    changing sequence word after one retry) or a missing one uses up an attempt without
    moving the cursor. The input and output peak pairs become the maxima of what was read
    (-100 for an empty ring); every other value stays. Returns the records taken. */
int drainRing (MeterSampleRing& ring, int cursor, DisplayValues& values) noexcept;

/** The engine's meter slot, when the engine exists and has published into it. */
bool readEngineSlot (ZAROLimiterAudioProcessor& processor, int slot, SlotValues& destination) noexcept;

/** One tick's refresh: the engine slot when ready, else the ring fallback. */
void update (ZAROLimiterAudioProcessor& processor, int slot, int cursor, DisplayValues& values) noexcept;
} // namespace MeterValueFeed
