#pragma once

#include <atomic>

/** The few host parameters the audio path reads, mirrored as independent atomic flags so the
    audio thread never looks a parameter up by identifier. Defaults equal the parameters'
    defaults, so an untouched snapshot agrees with a fresh parameter set. */
struct MultibandParameterSnapshot
{
    std::atomic<bool> bypassActive { false };        // "bypass" is "out"
    std::atomic<bool> loudnessMeterActive { false }; // "loudnessMeterEnabled"
    std::atomic<bool> inputLevelingActive { false }; // "inputLevelingEnabled"
    std::atomic<bool> diagnosticsActive { false };   // "nav4_button": optimisation drawer open

    MultibandParameterSnapshot() = default;

    /** Copies field by field; fields may reflect changes made at different moments. */
    void copyTo (MultibandParameterSnapshot& destination) const noexcept;
};
