#pragma once

#include "dsp/fir_design/GeneratePostdspIr.h"

#include <array>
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
    // without this thread having to write 30 MB.
    std::unique_ptr<void, detail::FreeDeleter> scratch (std::calloc (1, SCRATCH_BYTES));

    if (scratch == nullptr)
        throw std::bad_alloc();

    std::vector<double> linearLeft ((std::size_t) MAX_FIR_SIZE, 0.0);
    std::vector<double> linearRight ((std::size_t) MAX_FIR_SIZE, 0.0);
    std::vector<double> minimumLeft ((std::size_t) MAX_FIR_SIZE, 0.0);
    std::vector<double> minimumRight ((std::size_t) MAX_FIR_SIZE, 0.0);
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
    Allocates about 33 MB of work storage for the call and frees it before returning; runs
    for milliseconds, so call it from a worker thread, never the audio thread. */
inline bool derive (const Request& request, DerivationResult& result, std::string& errorMessage)
{
    return deriveWith (request, result, errorMessage, &generate_postdsp_ir_v1);
}
} // namespace ZARO_PostDSPEQ::PostDspIr
