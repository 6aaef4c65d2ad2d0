#pragma once

/** The per-sample scans every block runs over the host's audio (the input's and the output's
    peak, the clean-up of non-finite samples). Compiled to run in vector registers (see the
    top-level CMakeLists.txt), so they cost little next to a plain copy. */
namespace BlockSampleScans
{
/** The largest magnitude among the finite samples; 0 when there is none. */
float finitePeak (const float* samples, int numSamples) noexcept;

/** Replaces every infinite or NaN sample by silence, leaving the others as they are. */
void silenceNonFinite (float* samples, int numSamples) noexcept;
} // namespace BlockSampleScans
