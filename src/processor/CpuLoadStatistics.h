#pragma once

#include <array>
#include <atomic>
#include <mutex>

/** Processing load of the diagnosed blocks with a 100-entry history, shown by the
    optimisation-data panel. */
class CpuLoadStatistics
{
public:
    static constexpr int historySize = 100;

    /** Audio thread: records one diagnosed block. */
    void record (double elapsedMillis, double blockDurationMillis) noexcept;

    /** Clears every value and the history (release and the panel's statistics reset). */
    void clear() noexcept;

    std::atomic<double> cpuLoadPercent { 0.0 };
    std::atomic<double> cpuLoadLatestPercent { 0.0 };
    std::atomic<double> cpuLoadPeakPercent { 0.0 };
    std::atomic<double> cpuLoadAveragePercent { 0.0 };
    std::atomic<bool> cpuLoadHigh { false };
    std::atomic<double> lastProcessingMillis { 0.0 };
    std::array<double, historySize> cpuLoadHistory {};
    std::atomic<int> cpuLoadHistoryIndex { 0 };
    std::mutex cpuLoadHistoryMutex;
};
