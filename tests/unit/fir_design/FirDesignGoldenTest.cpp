/*
 * Runs the complete design on three synthetic curve pairs and compares each result with stored
 * reference values. The reference file is parsed into cases first; each case names a curve pair, a
 * size, a rate and a phase mode, which are fed to the design, and the matching output pair is
 * checked channel by channel. A channel is judged at selected samples and by sums over its whole
 * length, so an error between the stored samples still shows. The curve formulas and the reference
 * file belong together: changing one without the other makes the comparison fail.
 */
#include "FirDesignTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fir_design_golden_test
{
// Compares the design with references that an independent numpy implementation wrote
// (tests/data/fir_design/generate_golden.py). The test curves are rebuilt here exactly as the
// script builds them.
using namespace mendora::test::fir;
using ZARO_PostDSPEQ::PostDspIr::GRID_POINTS;
using ZARO_PostDSPEQ::PostDspIr::GRID_STEP_HZ;

constexpr double pi = 3.141592653589793;

struct CurvePair
{
    Curve left, right;
};

CurvePair smoothCurves()
{
    CurvePair pair;

    for (int i = 0; i < GRID_POINTS; ++i)
    {
        // The clamp to 20 Hz keeps the logarithm finite at grid point 0. The dip in the left curve
        // is centred at 10^3.5, about 3162 Hz, the peak in the right one at 10^2.2, about 158 Hz.
        const double lf = std::log10 (std::max (i * GRID_STEP_HZ, 20.0));
        const double dip = (lf - 3.5) / 0.15;
        const double peak = (lf - 2.2) / 0.05;
        pair.left[(std::size_t) i] = 3.0 * std::sin (2.0 * pi * lf / 1.3) - 4.0 * std::exp (-(dip * dip));
        pair.right[(std::size_t) i] = -2.0 * (lf - 3.0) + 6.0 * std::exp (-(peak * peak));
    }

    return pair;
}

// Hard steps and extreme levels instead of smooth shapes, with the last grid point set apart from
// its neighbours.
CurvePair edgeCurves()
{
    CurvePair pair;

    for (int i = 0; i < GRID_POINTS; ++i)
    {
        pair.left[(std::size_t) i] = i < 40 ? -200.0 : (i < 1500 ? 12.0 : -6.0);
        pair.right[(std::size_t) i] = i < 2000 ? 6.0 : -6.0;
    }

    // Has to follow the loop, which also writes the last point.
    pair.left[GRID_POINTS - 1] = 9.0;
    pair.right[GRID_POINTS - 1] = -150.0;
    return pair;
}

CurvePair randomCurves()
{
    CurvePair pair;
    // The state runs on from the left curve into the right one, so the order of the two curves is
    // part of the sequence.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;

    for (auto* curve : { &pair.left, &pair.right })
    {
        double level = 0.0;

        for (int i = 0; i < GRID_POINTS; ++i)
        {
            // Unsigned arithmetic wraps modulo 2^64, which the recurrence relies on.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top 31 bits divided by 2^31 give [0, 1), shifted to [-0.5, 0.5). With the decay
            // of 0.98 the level stays within 1 / 0.02 = 50 dB of zero.
            const double step = (double) (state >> 33) / 2147483648.0 - 0.5;
            level = 0.98 * level + 2.0 * step;
            (*curve)[(std::size_t) i] = level;
        }
    }

    return pair;
}

struct ChannelReference
{
    double energy = 0, sum = 0, absSum = 0, moment = 0;
    std::vector<std::pair<int, double>> samples;
};

struct CaseReference
{
    std::string curve;
    int n = 0;
    double rate = 0;
    int mode = 0;
    ChannelReference left, right;
};

// Reads a name, four labelled sums, then a sample count and that many index and value pairs. The
// labels of the sums are read and dropped; only the channel name and the word "samples" are
// checked.
bool readChannel (std::istream& in, const std::string& expectedName, ChannelReference& channel)
{
    std::string name, key;
    int count = 0;
    in >> name >> key >> channel.energy >> key >> channel.sum >> key >> channel.absSum >> key >> channel.moment;
    in >> key >> count;

    // Checked before the resize, since the count means nothing if the stream has already failed.
    if (! in || name != expectedName || key != "samples")
        return false;

    channel.samples.resize ((std::size_t) count);

    for (auto& sample : channel.samples)
        in >> sample.first >> sample.second;

    return (bool) in;
}

// Stops at the first malformed case and returns those read before it; a file that cannot be opened
// gives an empty list. The caller detects both by the number of cases.
std::vector<CaseReference> readReferences()
{
    const auto path = mendora::test::testDataFolder().getChildFile ("fir_design/fir_golden.txt");
    std::ifstream in (path.getFullPathName().toStdString());
    std::vector<CaseReference> cases;
    std::string word;

    while (in >> word)
    {
        if (word == "#")
        {
            // Swallows the rest of the comment line; the word is overwritten by the next read.
            std::getline (in, word);
            continue;
        }

        if (word != "case")
            break;

        CaseReference c;
        in >> c.curve >> c.n >> c.rate >> c.mode;

        if (! readChannel (in, "left", c.left) || ! readChannel (in, "right", c.right))
            break;

        cases.push_back (std::move (c));
    }

    return cases;
}

void compareChannel (const std::vector<double>& actual, int length, const ChannelReference& expected)
{
    double peak = 0.0;

    for (const auto& sample : expected.samples)
        peak = std::max (peak, std::abs (sample.second));

    // Relative to the response's peak: far-off tail samples are many decades smaller, and
    // their rounding is judged against the samples that carry the response.
    const double tolerance = 1e-9 * peak;
    double worst = 0.0;

    for (const auto& sample : expected.samples)
    {
        const double difference = std::abs (actual[(std::size_t) sample.first] - sample.second);
        worst = std::max (worst, difference);
        // A failed assertion leaves only this function, so the sums of this channel are skipped
        // while the test goes on with the next one.
        ASSERT_LE (difference, tolerance) << "sample " << sample.first << ": " << actual[(std::size_t) sample.first]
                                          << " vs " << sample.second;
    }

    // For the samples {3, 4} these give energy 25, sum 7, absolute sum 7 and moment (0 * 9 + 1 *
    // 16) / 2 = 8. The moment shows where in the filter the energy sits.
    double energy = 0, sum = 0, absSum = 0, moment = 0;

    for (int i = 0; i < length; ++i)
    {
        const double v = actual[(std::size_t) i];
        energy += v * v;
        sum += v;
        absSum += std::abs (v);
        moment += i * v * v;
    }

    moment /= length;

    EXPECT_NEAR (energy, expected.energy, 1e-9 * expected.energy);
    // Measured against the absolute sum, because positive and negative samples can cancel and
    // leave a sum close to zero.
    EXPECT_NEAR (sum, expected.sum, 1e-9 * expected.absSum);
    EXPECT_NEAR (absSum, expected.absSum, 1e-9 * expected.absSum);
    // The energy serves as a floor: a response concentrated at its start has a very small moment,
    // which would make a purely relative limit too strict.
    EXPECT_NEAR (moment, expected.moment, 1e-9 * std::max (expected.moment, expected.energy));
}

TEST (FirDesignGolden, MatchesTheNumpyReference)
{
    const auto references = readReferences();
    ASSERT_EQ (references.size(), 22u) << "fir_golden.txt is missing or unreadable";

    const std::map<std::string, CurvePair> curves { { "smooth", smoothCurves() },
                                                    { "edges", edgeCurves() },
                                                    { "random", randomCurves() } };
    // Scratch area and outputs are shared by all cases without being cleared, so a design must not
    // depend on what the previous one left behind.
    Scratch scratch;
    DesignOutputs out;
    int sizesSeen[4] = {};

    for (const auto& reference : references)
    {
        SCOPED_TRACE (reference.curve + " N=" + std::to_string (reference.n) + " rate="
                      + std::to_string (reference.rate) + " mode=" + std::to_string (reference.mode));
        const auto& pair = curves.at (reference.curve);
        runDesign (scratch, pair.left, pair.right, reference.mode, reference.n, reference.rate, out);

        const bool linear = reference.mode == 1;
        const auto& left = linear ? out.linearLeft : out.minimumLeft;
        const auto& right = linear ? out.linearRight : out.minimumRight;
        ASSERT_EQ (linear ? out.linearLeftLength : out.minimumLeftLength, reference.n);

        compareChannel (left, reference.n, reference.left);
        compareChannel (right, reference.n, reference.right);

        // Each comparison adds 0 or 1, counting how many cases ran per size.
        sizesSeen[0] += reference.n == 2;
        sizesSeen[1] += reference.n == 8;
        sizesSeen[2] += reference.n == 4096;
        sizesSeen[3] += reference.n == 65536;
    }

    for (int seen : sizesSeen)
        EXPECT_GE (seen, 4); // each size in both phases for at least two curves
}
} // namespace fir_design_golden_test
