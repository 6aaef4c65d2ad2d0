#pragma once

#include "dsp/fir_design/GeneratePostdspIr.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

// The correction engine's way into the FIR design: it checks the request, provides the work
// storage, picks the phase mode, and checks what the design returns before anything of it is
// handed on. Called by the engine's design worker only.
namespace ZARO_PostDSPEQ::PostDspIr
{
/** One FIR design request. The curves are dB values on the design grid (GRID_POINTS each). */
struct Request
{
    std::array<double, GRID_POINTS> leftResponseDb {};
    std::array<double, GRID_POINTS> rightResponseDb {};
    std::int32_t firSize = 0;
    double sampleRate = 0.0;
    /** 1 designs the minimum-phase pair, 0 the linear-phase pair. */
    std::int32_t minimumPhase = 0;
};

/** A designed pair: the left and right impulse responses, and the latency the pair adds
    (half the left length, rounded down, for linear phase; 0 for minimum phase). */
struct DerivationResult
{
    std::vector<double> left;
    std::vector<double> right;
    std::int32_t latencySamples = 0;
};

/** Signature of the design routine, so that tests can stand in for it. */
using DesignRoutine = void (*) (void*, const double*, const double*, double, double, double,
                                double*, std::int32_t&, double*, std::int32_t&,
                                double*, std::int32_t&, double*, std::int32_t&);

inline std::once_flag initOnce;

/** The design routine needs no set-up; the once-only step is kept as the place for it. */
inline void ensureInitialized()
{
    std::call_once (initOnce, [] {});
}

namespace detail
{
    inline void* zeroedAllocation (std::size_t bytes) noexcept { return std::calloc (1, bytes); }

    /** Where the work area comes from; tests point it at an allocator that fails. */
    inline std::atomic<void* (*) (std::size_t) noexcept> scratchAllocator { &zeroedAllocation };

    struct FreeDeleter
    {
        void operator() (void* block) const noexcept { std::free (block); }
    };

    inline bool allFinite (const double* values, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (! std::isfinite (values[i]))
                return false;

        return true;
    }
} // namespace detail

/** derive() with the design routine passed in. On failure it returns false with the message
    set and leaves the result empty: no filter comes out of a rejected request. */
inline bool deriveWith (const Request& request, DerivationResult& result, std::string& errorMessage,
                        DesignRoutine routine)
{
    result = DerivationResult {};

    if (request.firSize < 2 || request.firSize > MAX_FIR_SIZE || request.firSize % 2 != 0)
    {
        errorMessage = "firSize must be an even integer between 2 and 65536.";
        return false;
    }

    if (! std::isfinite (request.sampleRate) || request.sampleRate <= 0.0)
    {
        errorMessage = "sampleRate must be a finite positive value.";
        return false;
    }

    // Checked before anything is designed, so no NaN or infinity reaches the transforms.
    if (! detail::allFinite (request.leftResponseDb.data(), request.leftResponseDb.size())
        || ! detail::allFinite (request.rightResponseDb.data(), request.rightResponseDb.size()))
    {
        errorMessage = "leftResponseDb and rightResponseDb must contain only finite values.";
        return false;
    }

    ensureInitialized();

    // calloc: the area must be zero-filled, and large blocks come zeroed from the system
    // without this thread having to write 30 MB. The design runs on a worker thread that
    // nothing above could catch an exception on, so a failed allocation is a failed design.
    std::unique_ptr<void, detail::FreeDeleter> scratch (detail::scratchAllocator.load() (SCRATCH_BYTES));
    std::vector<double> linearLeft, linearRight, minimumLeft, minimumRight;

    try
    {
        if (scratch == nullptr)
            throw std::bad_alloc();

        linearLeft.assign ((std::size_t) MAX_FIR_SIZE, 0.0);
        linearRight.assign ((std::size_t) MAX_FIR_SIZE, 0.0);
        minimumLeft.assign ((std::size_t) MAX_FIR_SIZE, 0.0);
        minimumRight.assign ((std::size_t) MAX_FIR_SIZE, 0.0);
    }
    catch (const std::bad_alloc&)
    {
        errorMessage = "Not enough memory to design the PostDSPEQ IR.";
        return false;
    }

    std::int32_t linearLeftLength = 0, linearRightLength = 0;
    std::int32_t minimumLeftLength = 0, minimumRightLength = 0;

    const bool linearPhase = request.minimumPhase == 0;
    constexpr double phaseModeByLinearFlag[2] = { 2.0, 1.0 };

    routine (scratch.get(), request.leftResponseDb.data(), request.rightResponseDb.data(),
             phaseModeByLinearFlag[linearPhase ? 1 : 0], (double) request.firSize,
             request.sampleRate,
             linearLeft.data(), linearLeftLength, linearRight.data(), linearRightLength,
             minimumLeft.data(), minimumLeftLength, minimumRight.data(), minimumRightLength);

    scratch.reset();

    auto& left = linearPhase ? linearLeft : minimumLeft;
    auto& right = linearPhase ? linearRight : minimumRight;
    const std::int32_t leftLength = linearPhase ? linearLeftLength : minimumLeftLength;
    const std::int32_t rightLength = linearPhase ? linearRightLength : minimumRightLength;

    if (leftLength < 1 || leftLength > MAX_FIR_SIZE || rightLength < 1 || rightLength > MAX_FIR_SIZE)
    {
        errorMessage = "Generated PostDSPEQ IR size is invalid.";
        return false;
    }

    left.resize ((std::size_t) leftLength);
    right.resize ((std::size_t) rightLength);

    if (! detail::allFinite (left.data(), left.size()) || ! detail::allFinite (right.data(), right.size()))
    {
        errorMessage = "Generated PostDSPEQ IR contains non-finite values.";
        return false;
    }

    result.left = std::move (left);
    result.right = std::move (right);
    result.latencySamples = linearPhase ? leftLength / 2 : 0;
    return true;
}

/** Designs the FIR pair for a request. Returns true with the pair in result, or false with
    the reason in errorMessage (the texts are fixed; checks run in the order below):
    - "firSize must be an even integer between 2 and 65536."
    - "sampleRate must be a finite positive value."
    - "leftResponseDb and rightResponseDb must contain only finite values."
    - "Generated PostDSPEQ IR size is invalid."
    - "Generated PostDSPEQ IR contains non-finite values."
    - "Not enough memory to design the PostDSPEQ IR." (the work storage could not be had)
    Allocates about 33 MB of work storage for the call and frees it before returning; runs
    for milliseconds, so call it from a worker thread, never the audio thread. */
inline bool derive (const Request& request, DerivationResult& result, std::string& errorMessage)
{
    return deriveWith (request, result, errorMessage, &generate_postdsp_ir_v1);
}
} // namespace ZARO_PostDSPEQ::PostDspIr
