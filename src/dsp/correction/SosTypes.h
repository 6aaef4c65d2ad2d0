#pragma once

#include <array>

// Shapes shared by the 31-section peaking cascade: its design, display and processing.
namespace ZARO_PostDSPEQ
{
// Sections per channel; one per band of the band layout, section 0 the lowest band.
constexpr int sosSectionCount = 31;

// 31 x 3 coefficient table stored column by column: element s is section s's z^0
// coefficient, s + 31 its z^-1 coefficient, s + 62 its z^-2 coefficient.
constexpr int sosCoefficientCount = 3 * sosSectionCount;
using SosCoefficients = std::array<double, sosCoefficientCount>;

// Curves reach the design on a fixed grid of 8,193 points, k * 20,000 / 8,192 Hz.
constexpr int sosCurveGridSize = 8193;
constexpr double sosCurveGridStepHz = 2.44140625;
using SosCurve = std::array<double, sosCurveGridSize>;

// Longest block the cascade routine takes in one call; longer buffers are run in chunks.
constexpr int sosMaxChunkFrames = 512;
} // namespace ZARO_PostDSPEQ
