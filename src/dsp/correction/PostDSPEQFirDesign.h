#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The worker's road into the FIR design: two grid curves in, the chosen pair of impulse
    responses out, or a message saying why not. */
namespace PostDSPEQFirDesign
{
bool derive (const double* leftDb,
             const double* rightDb,
             int firSize,
             double sampleRate,
             bool linearPhase,
             std::vector<double>& left,
             std::vector<double>& right,
             juce::String& error);
} // namespace PostDSPEQFirDesign
