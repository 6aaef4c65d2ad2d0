#pragma once

#include <atomic>

/** The four main parameters the audio path reads, mirrored into atomics so the audio thread
    never looks a parameter up. */
struct MultibandParameterSnapshot
{
    std::atomic<bool> bypassActive { false };
    std::atomic<bool> loudnessMeterActive { false };
    std::atomic<bool> inputLevelingActive { false };
    std::atomic<bool> diagnosticsActive { false };

    void copyTo (MultibandParameterSnapshot& destination) const noexcept
    {
        destination.bypassActive.store (bypassActive.load());
        destination.loudnessMeterActive.store (loudnessMeterActive.load());
        destination.inputLevelingActive.store (inputLevelingActive.load());
        destination.diagnosticsActive.store (diagnosticsActive.load());
    }
};
