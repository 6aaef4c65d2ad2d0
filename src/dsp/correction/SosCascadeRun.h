#pragma once

#include <atomic>

#include "dsp/correction/HcProcess.h"
#include "dsp/correction/SosTypes.h"

namespace juce
{
template <typename> class AudioBuffer;
}

// What the correction engine holds for the cascade's run state, and the three operations it
// calls on it. The engine serialises them with its cascade mutex.
namespace ZARO_PostDSPEQ
{
struct SosCascadeRunState
{
    hc_process_v2State record;
    // True while the record is valid; the reset exchanges it with false first.
    std::atomic<bool> initialisedMark { true };
    // Chunk buffers (n x 2 doubles), kept here so the audio thread never allocates.
    std::array<double, 2 * sosMaxChunkFrames> chunkIn {};
    std::array<double, 2 * sosMaxChunkFrames> chunkOut {};

    SosCascadeRunState() noexcept { hc_process_v2_initialize (record); }
};

// Terminates the record if it was valid, marks every converter not set up and the next run to
// start from silence, then marks the record valid again. Used by prepare, release,
// clearCorrection and FIR adoption.
void sosCascadeReset (SosCascadeRunState& state) noexcept;

// Terminates the record for good (engine destructor).
void sosCascadeRelease (SosCascadeRunState& state) noexcept;

// Runs the cascade in place over numChannels float channels of numSamples frames, in chunks of
// at most 512 frames. Left input is channel 0, right input channel 1 (channel 0 again for a
// one-channel buffer, whose right result is dropped); channels from 2 on are not touched.
// A chunk whose float result is not finite is zeroed and the run state reset.
void sosCascadeRun (SosCascadeRunState& state,
                    float* const* channels,
                    int numChannels,
                    int numSamples,
                    double sampleRate,
                    int oversampleMode,
                    const SosCoefficients& leftNumerator,
                    const SosCoefficients& leftDenominator,
                    const SosCoefficients& rightNumerator,
                    const SosCoefficients& rightDenominator) noexcept;

void sosCascadeRun (SosCascadeRunState& state,
                    juce::AudioBuffer<float>& buffer,
                    double sampleRate,
                    int oversampleMode,
                    const SosCoefficients& leftNumerator,
                    const SosCoefficients& leftDenominator,
                    const SosCoefficients& rightNumerator,
                    const SosCoefficients& rightDenominator) noexcept;
} // namespace ZARO_PostDSPEQ
