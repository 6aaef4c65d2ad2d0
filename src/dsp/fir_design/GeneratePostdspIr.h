#pragma once

#include <cstddef>
#include <cstdint>

namespace ZARO_PostDSPEQ::PostDspIr
{
/** Points of the design grid: point i stands for i * GRID_STEP_HZ, 0 to 20,000 Hz. */
constexpr int GRID_POINTS = 8193;
constexpr double GRID_STEP_HZ = 2.44140625;

/** Room of each output array, and the longest FIR the routine designs. */
constexpr int MAX_FIR_SIZE = 65536;

/** Bytes of the zero-filled scratch area that the caller hands to generate_postdsp_ir_v1. */
constexpr std::size_t SCRATCH_BYTES = 31457312;
} // namespace ZARO_PostDSPEQ::PostDspIr

/** Designs FIR correction responses from a left and a right target curve (GRID_POINTS dB values
    each on the design grid).

    phaseMode 1.0 designs the linear-phase pair (centred on N/2, latency N/2), 2.0 the
    minimum-phase pair, 3.0 both; any other value designs nothing. N is firSize truncated
    (0 below 1). On return every length is N, the first N entries of each array hold a designed
    response or zeros, and entries from N onwards are untouched. Each designed pair is scaled by
    one common gain to a combined energy of 2, so only the curves' shape and their difference
    reach it.

    Preconditions, which the caller checks (see PostDspIr.h): every dB value finite, sampleRate
    finite and positive, firSize an even integer from 2 to MAX_FIR_SIZE, scratch a zero-filled,
    8-byte aligned area of SCRATCH_BYTES, and each output array MAX_FIR_SIZE doubles, all
    distinct. The routine allocates nothing, keeps no state, and has no error path; calls with
    separate scratch and outputs may run concurrently. */
void generate_postdsp_ir_v1 (void* scratch,
                             const double* leftResponseDb,
                             const double* rightResponseDb,
                             double phaseMode,
                             double firSize,
                             double sampleRate,
                             double* linearLeft, std::int32_t& linearLeftLength,
                             double* linearRight, std::int32_t& linearRightLength,
                             double* minimumLeft, std::int32_t& minimumLeftLength,
                             double* minimumRight, std::int32_t& minimumRightLength);
