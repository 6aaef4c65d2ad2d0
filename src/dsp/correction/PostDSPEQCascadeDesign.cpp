/*
 * Passes two response curves and their settings to the cascade design and hands the coefficients
 * back in a plain result. The result is cleared first and filled only once the design has
 * succeeded. The display response is forwarded unchanged to the shared response routine.
 */
#include "dsp/correction/PostDSPEQCascadeDesign.h"

#include "dsp/correction/SosDesign.h"
#include "dsp/correction/SosMagResponse.h"

#include <algorithm>
#include <memory>

namespace PostDSPEQCascadeDesign
{
bool design (const double* leftDb, const double* rightDb, int firSize, double sampleRate, int freqSpacingType,
             int oversample, Result& result, juce::String& error)
{
    namespace sos = ZARO_PostDSPEQ::SosMagResponse;

    result = {};

    // The request holds two grid curves; keep it off the worker's frame.
    auto request = std::make_unique<sos::Request>();
    // The request's own array sizes set how much is read, not firSize, so both curves must hold at
    // least that many values.
    std::copy (leftDb, leftDb + request->leftResponseDb.size(), request->leftResponseDb.begin());
    std::copy (rightDb, rightDb + request->rightResponseDb.size(), request->rightResponseDb.begin());
    request->firSize = firSize;
    request->sampleRate = sampleRate;
    request->freqSpacingType = freqSpacingType;
    request->oversample = oversample;

    sos::Result designed;
    std::string message;

    if (! sos::design (*request, designed, message))
    {
        // The result stays cleared here, with zero coefficients and a design rate of 0.
        error = juce::String (message);
        return false;
    }

    result.leftB = designed.leftNumerator;
    result.leftA = designed.leftDenominator;
    result.rightB = designed.rightNumerator;
    result.rightA = designed.rightDenominator;
    result.designSampleRate = designed.designSampleRate;
    return true;
}

void displayResponse (const std::array<double, 93>& b, const std::array<double, 93>& a, double sampleRate,
                      std::vector<float>& frequencies, std::vector<float>& magnitudesDb)
{
    computeSosFrequencyResponse (b, a, sampleRate, frequencies, magnitudesDb);
}
} // namespace PostDSPEQCascadeDesign
