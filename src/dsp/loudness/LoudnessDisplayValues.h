#pragma once

#include <array>
#include <cstddef>
#include <atomic>

/** The processor's twelve loudness display values, six per side, input first: momentary,
    short-term and integrated loudness (LUFS), loudness range (LU), true peak slot 0 and slot 1
    (dBTP). Written by the audio thread, read by the loudness panel without a lock. */
struct LoudnessDisplayValues
{
    static constexpr int count = 12;
    static constexpr int perSide = 6;
    enum Index { momentary = 0, shortTerm, integrated, range, truePeak0, truePeak1 };

    LoudnessDisplayValues() { setResetValues(); }

    /** -100, -100, -100, 0, -100, -100 per side. */
    void setResetValues() noexcept;

    float get (int index) const noexcept { return values[(std::size_t) index].load (std::memory_order_relaxed); }
    void set (int index, float v) noexcept { values[(std::size_t) index].store (v, std::memory_order_relaxed); }

    std::array<std::atomic<float>, count> values;
};
