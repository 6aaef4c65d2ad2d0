#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

/** The twelve loudness readings of the loudness panel, input side first, then output; per
    side momentary, short-term and integrated loudness (LUFS), loudness range (LU), true peak
    left and right (dB). */
namespace LoudnessPanelValues
{
constexpr size_t count = 12;
using Values = std::array<float, count>;

/** Where a reading rests without a measurement: -60 for loudness, 0 for the range, -100 for
    true peaks. */
float floorFor (size_t index) noexcept;

/** Every reading at its floor: what the panel shows at start and after a reset. */
Values initial() noexcept;

/** The processor's values, each non-finite one replaced by its floor. */
Values readSanitised (const std::array<std::atomic<float>, count>& published) noexcept;

/** A readout: one decimal (no unit, no plus sign), or "---" at -99 and below and for values
    that are not finite. */
juce::String readoutText (float value);
} // namespace LoudnessPanelValues
