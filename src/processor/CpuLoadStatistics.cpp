/*
 * Turns the time spent on a block into a percentage of the block's duration and keeps the latest,
 * peak and average values. The history is a ring written under a mutex, while the single values
 * are atomics that can be read without it.
 */
#include "processor/CpuLoadStatistics.h"

#include <cmath>

void CpuLoadStatistics::record (double elapsedMillis, double blockDurationMillis) noexcept
{
    // A block without a usable duration (no rate, no samples) counts as no load rather than
    // putting a NaN or infinity into the history.
    auto load = blockDurationMillis > 0.0 && std::isfinite (blockDurationMillis) ? elapsedMillis / blockDurationMillis * 100.0 : 0.0;

    if (! std::isfinite (load))
        load = 0.0;

    cpuLoadPercent.store (load, std::memory_order_relaxed);
    lastProcessingMillis.store (elapsedMillis, std::memory_order_relaxed);

    if (load > cpuLoadPeakPercent.load (std::memory_order_relaxed))
        cpuLoadPeakPercent.store (load, std::memory_order_relaxed);

    cpuLoadLatestPercent.store (load, std::memory_order_relaxed);
    cpuLoadHigh.store (load >= 90.0);

    auto index = cpuLoadHistoryIndex.load();

    {
        const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);

        if (index < 0 || index >= historySize)
            index = 0;

        cpuLoadHistory[(size_t) index] = load;

        double sum = 0.0;
        for (auto value : cpuLoadHistory)
            sum += value;

        // The divisor is the full 100 entries even before the history has filled: after a clear, a
        // first load of 50 gives an average of 0.5, which climbs as blocks arrive.
        cpuLoadAveragePercent.store (sum / historySize, std::memory_order_relaxed);
    }

    // Index 99 wraps to 0, so the oldest entry is the next to be overwritten.
    cpuLoadHistoryIndex.store ((index + 1) % historySize);
}

void CpuLoadStatistics::clear() noexcept
{
    cpuLoadPercent.store (0.0);
    cpuLoadPeakPercent.store (0.0);
    cpuLoadAveragePercent.store (0.0);
    lastProcessingMillis.store (0.0);
    cpuLoadLatestPercent.store (0.0);
    cpuLoadHigh.store (false);

    const std::lock_guard<std::mutex> lock (cpuLoadHistoryMutex);
    cpuLoadHistory.fill (0.0);
    cpuLoadHistoryIndex.store (0);
}
