/*
 * Supplies the biquad tests with reference maths and golden data. Cascade responses are computed
 * directly from the coefficients in complex arithmetic, to be compared with fitted or displayed
 * levels. Text lines are read whole and turned into numbers by the caller.
 */
#pragma once

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dsp/correction/SosTypes.h"

namespace biquadtest
{
constexpr double pi = 3.141592653589793;

// Complex response of a 31-section cascade (column-by-column coefficient arrays) at f Hz.
inline std::complex<double> cascadeResponse (const double* b, const double* a, double f, double rate)
{
    // This is one sample of delay at f: at a quarter of the rate the angle is -pi / 2 and z1 is
    // -j.
    const std::complex<double> z1 = std::polar (1.0, -2.0 * pi * f / rate);
    const auto z2 = z1 * z1;
    std::complex<double> h (1.0, 0.0);
    for (int s = 0; s < 31; ++s)
        h *= (b[s] + b[s + 31] * z1 + b[s + 62] * z2) / (a[s] + a[s + 31] * z1 + a[s + 62] * z2);
    return h;
}

inline double cascadeDb (const double* b, const double* a, double f, double rate)
{
    return 20.0 * std::log10 (std::abs (cascadeResponse (b, a, f, rate)));
}

// Smooth test curve on the 8,193-point grid; the golden script uses the same formula.
struct CurveShape
{
    double a, w1, p1, b, w2, offset;
};

inline ZARO_PostDSPEQ::SosCurve testCurve (const CurveShape& s)
{
    ZARO_PostDSPEQ::SosCurve c {};
    for (int k = 0; k < ZARO_PostDSPEQ::sosCurveGridSize; ++k)
        c[(size_t) k] = s.a * std::sin (k * s.w1 + s.p1) + s.b * std::cos (k * s.w2) + s.offset;
    return c;
}

inline std::vector<double> parseNumbers (const std::string& line)
{
    // Reading stops at the first text that is not a number, so callers cut off a leading tag
    // first.
    std::vector<double> v;
    std::istringstream in (line);
    double x;
    while (in >> x)
        v.push_back (x);
    return v;
}

inline std::vector<std::string> goldenLines()
{
    // A file that cannot be opened gives an empty list, not an error.
    std::ifstream file (std::string (MENDORA_TEST_DATA_DIR) + "/correction/biquad_solver_golden.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline (file, line);)
        lines.push_back (line);
    return lines;
}
} // namespace biquadtest
