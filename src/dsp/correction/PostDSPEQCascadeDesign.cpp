#include "dsp/correction/PostDSPEQCascadeDesign.h"

namespace PostDSPEQCascadeDesign
{
bool design (const double*, const double*, int, double, int, int, Result& result, juce::String& error)
{
    result = {};
    error = "The biquad cascade design is not available.";
    return false;
}

void displayResponse (const std::array<double, 93>&, const std::array<double, 93>&, double,
                      std::vector<float>& frequencies, std::vector<float>& magnitudesDb)
{
    frequencies.clear();
    magnitudesDb.clear();
}
} // namespace PostDSPEQCascadeDesign
