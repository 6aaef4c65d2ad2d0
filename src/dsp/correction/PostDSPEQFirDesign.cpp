/*
 * Packs two grid curves and the design settings into a request, runs the FIR design on it and
 * moves the resulting pair of impulse responses to the caller.
 */
#include "dsp/correction/PostDSPEQFirDesign.h"

#include "dsp/fir_design/PostDspIr.h"

#include <algorithm>

namespace PostDSPEQFirDesign
{
bool derive (const double* leftDb,
             const double* rightDb,
             int firSize,
             double sampleRate,
             bool linearPhase,
             std::vector<double>& left,
             std::vector<double>& right,
             juce::String& error)
{
    namespace ir = ZARO_PostDSPEQ::PostDspIr;

    // The request's two grid curves are large; keep them off the worker's frame.
    auto request = std::make_unique<ir::Request>();
    // The request's array sizes set how much is read, so both inputs must hold at least that many
    // values.
    std::copy (leftDb, leftDb + request->leftResponseDb.size(), request->leftResponseDb.begin());
    std::copy (rightDb, rightDb + request->rightResponseDb.size(), request->rightResponseDb.begin());
    request->firSize = firSize;
    request->sampleRate = sampleRate;
    request->minimumPhase = linearPhase ? 0 : 1;

    ir::DerivationResult result;
    std::string message;

    if (! ir::derive (*request, result, message))
    {
        // On failure `left` and `right` keep what they held; on success `error` does.
        error = juce::String (message);
        return false;
    }

    left = std::move (result.left);
    right = std::move (result.right);
    return true;
}
} // namespace PostDSPEQFirDesign
