#include <gtest/gtest.h>

#include "processor/BlockSampleScans.h"

#include <cmath>
#include <limits>
#include <vector>

namespace block_sample_scans_test
{
constexpr auto inf = std::numeric_limits<float>::infinity();
constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto largest = std::numeric_limits<float>::max();
constexpr auto tiny = std::numeric_limits<float>::denorm_min();

struct ScanCase
{
    const char* name;
    std::vector<float> samples;
    float expectedPeak;
};

// Lengths around the vector width, with the deciding sample at the start, in the middle and in
// the tail the vector loop leaves over.
std::vector<ScanCase> scanCases()
{
    std::vector<float> longRun (37, 0.25f);
    longRun[36] = -0.75f;
    std::vector<float> nanEverywhereButOne (19, nan);
    nanEverywhereButOne[17] = -0.125f;

    return {
        { "empty", {}, 0.0f },
        { "one negative", { -0.5f }, 0.5f },
        { "peak in the tail", longRun, 0.75f },
        { "negative zero only", { -0.0f, -0.0f, -0.0f }, 0.0f },
        { "denormals", { tiny, -2.0f * tiny, 0.0f }, 2.0f * tiny },
        { "largest finite beside infinities", { inf, -largest, -inf, 1.0f, 0.5f }, largest },
        { "NaNs around a value", { nan, 0.3f, -nan, -0.6f, nan, 0.1f, 0.2f, 0.0f, nan }, 0.6f },
        { "only non-finite", { nan, inf, -inf, -nan, inf }, 0.0f },
        { "one finite among NaNs", nanEverywhereButOne, 0.125f },
    };
}

// The peak counts finite samples only, and cleaning leaves exactly the finite samples as they
// were (bit for bit, signed zeros and denormals included) and silences the others.
TEST (BlockSampleScans, PeakCountsFiniteSamplesAndCleaningSilencesTheRest)
{
    for (const auto& scan : scanCases())
    {
        SCOPED_TRACE (scan.name);
        const auto n = (int) scan.samples.size();
        const auto peak = BlockSampleScans::finitePeak (scan.samples.data(), n);
        EXPECT_EQ (peak, scan.expectedPeak);
        EXPECT_FALSE (std::signbit (peak));

        auto cleaned = scan.samples;
        BlockSampleScans::silenceNonFinite (cleaned.data(), n);

        for (int i = 0; i < n; ++i)
        {
            const auto original = scan.samples[(size_t) i];
            const auto expected = std::isfinite (original) ? original : 0.0f;
            ASSERT_EQ (cleaned[(size_t) i], expected) << "sample " << i;
            ASSERT_EQ (std::signbit (cleaned[(size_t) i]), std::signbit (expected)) << "sample " << i;
        }

        EXPECT_EQ (BlockSampleScans::finitePeak (cleaned.data(), n), scan.expectedPeak);
    }
}
} // namespace block_sample_scans_test
