#pragma once

#include <atomic>
#include <cstdint>

/** The correction stage's eight parameter values as the audio thread reads them: lock-free
    copies, each field valid on its own. */
struct PostDSPEQParameterSnapshot
{
    std::atomic<int32_t> postdspEnabled { 1 };
    std::atomic<float> postdspGainDb { 0.0f };
    std::atomic<float> postdspWetDry { 100.0f };
    std::atomic<int32_t> postdspFirSize { 2 };
    std::atomic<int32_t> postdspUseSosFilters { 0 };
    std::atomic<int32_t> postdspFirLinearPhase { 0 };
    std::atomic<int32_t> postdspSosOversample { 1 };
    std::atomic<int32_t> postdspSosFreqSpacing { 0 };
};
