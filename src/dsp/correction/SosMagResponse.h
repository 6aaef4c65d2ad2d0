#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "dsp/correction/SosDesign.h"
#include "dsp/correction/SosTypes.h"

// Checked entry to the cascade design, used by the correction design worker.
namespace ZARO_PostDSPEQ::SosMagResponse
{
struct Request
{
    SosCurve leftResponseDb {};  // dB on the curve grid
    SosCurve rightResponseDb {};
    std::int32_t firSize = 0;    // sets only the transform length of the level normalisation
    double sampleRate = 0.0;     // host rate, Hz
    std::int32_t freqSpacingType = 0; // 0 standard band layout, 1 alternate
    std::int32_t oversample = 0;      // 0 host rate, 1 or 2 oversampled where possible
};

struct Result
{
    SosCoefficients leftNumerator {};
    SosCoefficients leftDenominator {};
    SosCoefficients rightNumerator {};
    SosCoefficients rightDenominator {};
    double designSampleRate = 0.0; // rate the four arrays were designed for
};

inline void clearResult (Result& result) noexcept
{
    result.leftNumerator.fill (0.0);
    result.leftDenominator.fill (0.0);
    result.rightNumerator.fill (0.0);
    result.rightDenominator.fill (0.0);
    result.designSampleRate = 0.0;
}

// Returns false with a message and a zeroed result when the request or the design is invalid.
inline bool design (const Request& request, Result& result, std::string& errorMessage)
{
    clearResult (result);

    const auto allFinite = [] (const SosCurve& curve)
    {
        return std::all_of (curve.begin(), curve.end(), [] (double v) { return std::isfinite (v); });
    };

    if (request.firSize < 2 || request.firSize > 65536 || (request.firSize % 2) != 0)
    {
        errorMessage = "firSize must be an even integer between 2 and 65536.";
        return false;
    }
    if (! std::isfinite (request.sampleRate) || ! (request.sampleRate > 0.0))
    {
        errorMessage = "sampleRate must be a finite positive value.";
        return false;
    }
    if (static_cast<std::uint32_t> (request.freqSpacingType) > 1u)
    {
        errorMessage = "freqSpacingType must be 0 or 1.";
        return false;
    }
    if (static_cast<std::uint32_t> (request.oversample) > 2u)
    {
        errorMessage = "oversample must be 0, 1, or 2.";
        return false;
    }
    if (! allFinite (request.leftResponseDb) || ! allFinite (request.rightResponseDb))
    {
        errorMessage = "leftResponseDb and rightResponseDb must contain only finite values.";
        return false;
    }

    ensureInitialized();

    std::vector<double> scratch;
    try
    {
        scratch.assign (gensosmagv2_scratchDoubles(), 0.0);
    }
    catch (const std::bad_alloc&)
    {
        errorMessage = "Not enough memory to design the SOS filter.";
        return false;
    }

    generate_sos_from_mag_response_v2 (scratch.data(),
                                       request.leftResponseDb.data(),
                                       request.rightResponseDb.data(),
                                       static_cast<double> (request.firSize),
                                       request.sampleRate,
                                       static_cast<double> (request.freqSpacingType),
                                       static_cast<double> (request.oversample),
                                       result.leftNumerator.data(),
                                       result.leftDenominator.data(),
                                       result.rightNumerator.data(),
                                       result.rightDenominator.data(),
                                       &result.designSampleRate);

    if (! std::isfinite (result.designSampleRate) || ! (result.designSampleRate > 0.0))
    {
        clearResult (result);
        errorMessage = "Generated SOS filter sample rate is invalid.";
        return false;
    }

    // A section that is not finite or not stable would blow up on the audio thread.
    if (! gensosmagv2_isStableAndFinite (result.leftNumerator.data(), result.leftDenominator.data())
        || ! gensosmagv2_isStableAndFinite (result.rightNumerator.data(), result.rightDenominator.data()))
    {
        clearResult (result);
        errorMessage = "Generated SOS filter is unstable or not finite.";
        return false;
    }

    return true;
}
} // namespace ZARO_PostDSPEQ::SosMagResponse
