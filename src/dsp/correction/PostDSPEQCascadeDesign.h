#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** The worker's road into the biquad cascade design and its display response. */
namespace PostDSPEQCascadeDesign
{
struct Result
{
    std::array<double, 93> leftB {}, leftA {}, rightB {}, rightA {};
    double designSampleRate = 0.0;
};

bool design (const double* leftDb, const double* rightDb, int firSize, double sampleRate, int freqSpacingType,
             int oversample, Result& result, juce::String& error);

void displayResponse (const std::array<double, 93>& b, const std::array<double, 93>& a, double sampleRate,
                      std::vector<float>& frequencies, std::vector<float>& magnitudesDb);
} // namespace PostDSPEQCascadeDesign
