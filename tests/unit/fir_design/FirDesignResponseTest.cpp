#include "FirDesignTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fir_design_response_test
{
// The designed filters must do what they are for: their magnitude follows the correction
// curve, up to the common level that the pair normalisation removes.
using namespace mendora::test::fir;
using ZARO_PostDSPEQ::PostDspIr::GRID_POINTS;
using ZARO_PostDSPEQ::PostDspIr::GRID_STEP_HZ;

Curve curveFrom (const std::function<double (double)>& dbAtHz)
{
    Curve curve;

    for (int i = 0; i < GRID_POINTS; ++i)
        curve[(std::size_t) i] = dbAtHz (i * GRID_STEP_HZ);

    return curve;
}

double curveAt (const Curve& curve, double hz)
{
    const double position = std::min (hz / GRID_STEP_HZ, (double) (GRID_POINTS - 1));
    const int i = std::min ((int) position, GRID_POINTS - 2);
    return curve[(std::size_t) i] + (curve[(std::size_t) i + 1] - curve[(std::size_t) i]) * (position - i);
}

// |H(f)| in dB by a direct sum, the phasor advanced by one rotation per sample.
double responseDb (const std::vector<double>& h, int length, double hz, double rate)
{
    const std::complex<double> step = std::polar (1.0, -2.0 * 3.141592653589793 * hz / rate);
    std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);

    for (int i = 0; i < length; ++i)
    {
        sum += h[(std::size_t) i] * phasor;
        phasor *= step;
    }

    return 20.0 * std::log10 (std::abs (sum));
}

// Largest deviation from the curve between 30 Hz and 18 kHz, after removing the median offset.
double worstDeviationDb (const std::vector<double>& h, int length, const Curve& curve, double rate)
{
    std::vector<double> frequencies, deviations;

    for (double hz = 30.0; hz < 18000.0; hz *= 1.05)
        frequencies.push_back (hz);

    for (double hz = 40.0; hz <= 60.0; hz += 0.5) // around the resonance below
        frequencies.push_back (hz);

    for (double hz : frequencies)
        deviations.push_back (responseDb (h, length, hz, rate) - curveAt (curve, hz));

    auto sorted = deviations;
    std::nth_element (sorted.begin(), sorted.begin() + (long) sorted.size() / 2, sorted.end());
    const double offset = sorted[sorted.size() / 2];

    double worst = 0.0;

    for (double d : deviations)
        worst = std::max (worst, std::abs (d - offset));

    return worst;
}

struct ResponseCase
{
    const char* name;
    int n;
    double phaseMode;
    std::function<double (double)> dbAtHz;
};

void PrintTo (const ResponseCase& c, std::ostream* os)
{
    *os << c.name;
}

const auto headphoneLike = [] (double hz)
{
    const double lf = std::log10 (std::max (hz, 20.0));
    return 3.0 * std::sin (2.0 * 3.141592653589793 * lf / 1.3) - 4.0 * std::exp (-std::pow ((lf - 3.5) / 0.15, 2.0));
};

// A narrow +10 dB room resonance at 50 Hz: its correction rings for thousands of samples.
const auto resonance = [] (double hz) { return 10.0 * std::exp (-std::pow ((hz - 50.0) / 3.0, 2.0)); };

class FirDesignResponse : public ::testing::TestWithParam<ResponseCase>
{
};

TEST_P (FirDesignResponse, FollowsTheCurveWithinOneDecibel)
{
    const auto& c = GetParam();
    const auto curve = curveFrom (c.dbAtHz);
    Scratch scratch;
    DesignOutputs out;
    runDesign (scratch, curve, curve, c.phaseMode, c.n, 48000.0, out);

    const auto& h = c.phaseMode == 1.0 ? out.linearLeft : out.minimumLeft;
    EXPECT_LT (worstDeviationDb (h, c.n, curve, 48000.0), 1.0);
}

INSTANTIATE_TEST_SUITE_P (
    Curves, FirDesignResponse,
    ::testing::Values (ResponseCase { "HeadphoneLinear4096", 4096, 1.0, headphoneLike },
                       ResponseCase { "HeadphoneMinimum4096", 4096, 2.0, headphoneLike },
                       ResponseCase { "HeadphoneMinimum65536", 65536, 2.0, headphoneLike },
                       ResponseCase { "ResonanceLinear65536", 65536, 1.0, resonance },
                       ResponseCase { "ResonanceMinimum65536", 65536, 2.0, resonance }),
    [] (const ::testing::TestParamInfo<ResponseCase>& paramInfo) { return std::string (paramInfo.param.name); });
} // namespace fir_design_response_test
