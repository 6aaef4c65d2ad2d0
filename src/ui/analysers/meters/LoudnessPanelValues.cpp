/*
 * Ties each loudness reading to a resting value, which fills a fresh set and stands in for
 * unusable input.
 */
#include "ui/analysers/meters/LoudnessPanelValues.h"

#include "ui/analysers/meters/MeterTextFormat.h"

#include <cmath>

namespace LoudnessPanelValues
{
float floorFor (size_t index) noexcept
{
    // Both sides share one layout of six: index 10 gives 4, the output's left true peak, hence
    // -100.
    switch (index % 6)
    {
        case 3: return 0.0f;
        case 4:
        case 5: return -100.0f;
        default: return -60.0f;
    }
}

Values initial() noexcept
{
    Values values {};
    for (size_t i = 0; i < count; ++i)
        values[i] = floorFor (i);
    return values;
}

Values readSanitised (const std::array<std::atomic<float>, count>& published) noexcept
{
    Values values {};
    for (size_t i = 0; i < count; ++i)
    {
        // Each load is separate and relaxed, so one set may mix values of different moments.
        const auto v = published[i].load (std::memory_order_relaxed);
        values[i] = std::isfinite (v) ? v : floorFor (i);
    }
    return values;
}

juce::String readoutText (float value)
{
    if (! std::isfinite (value) || value <= -99.0f)
        return "---";
    return MeterTextFormat::oneDecimal (value);
}
} // namespace LoudnessPanelValues
