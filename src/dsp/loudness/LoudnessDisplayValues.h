#pragma once

#include <array>
#include <atomic>
#include <cstddef>

/** The processor's twelve loudness display values, six per side, input first: momentary,
    short-term and integrated loudness (LUFS), loudness range (LU), true peak slot 0 and slot 1
    (dBTP). Written by the audio thread, read by the loudness panel without a lock. */
using LoudnessDisplayValues = std::array<std::atomic<float>, 12>;

namespace LoudnessDisplay
{
constexpr int perSide = 6;
enum Index { momentary = 0, shortTerm, integrated, range, truePeak0, truePeak1 };

/** -100, -100, -100, 0, -100, -100 per side. */
void setResetValues (LoudnessDisplayValues& values) noexcept;

inline float get (const LoudnessDisplayValues& values, int index) noexcept
{
    return values[(std::size_t) index].load (std::memory_order_relaxed);
}

inline void set (LoudnessDisplayValues& values, int index, float v) noexcept
{
    values[(std::size_t) index].store (v, std::memory_order_relaxed);
}
} // namespace LoudnessDisplay
