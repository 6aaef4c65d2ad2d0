// The loudness panel's value rules: floors, the six-step ramp and the readout text.
#include "ui/analysers/meters/LinearRampSmoother.h"
#include "ui/analysers/meters/LoudnessPanelValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace loudness_panel_values_test
{
TEST (LoudnessPanelValues, NonFiniteReadingsFallToTheirFloors)
{
    // The element type is atomic, so the readings are stored one by one before readSanitised loads
    // them.
    std::array<std::atomic<float>, 12> published;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and both infinities are treated alike, and the floor depends on the position: -60 at 0,
    // 2 and 7, 0 at 3 and 9, -100 at 4 and 10. Finite readings pass unchanged, even 0.5 above
    // zero.
    const float raw[12] { nan, -23.0f, -inf, inf, -inf, 0.5f, -18.0f, nan, -20.0f, nan, nan, -1.0f };
    for (size_t i = 0; i < 12; ++i)
        published[i].store (raw[i]);

    const auto values = LoudnessPanelValues::readSanitised (published);
    const LoudnessPanelValues::Values expected { -60.0f, -23.0f, -60.0f, 0.0f, -100.0f, 0.5f, -18.0f, -60.0f, -20.0f, 0.0f, -100.0f, -1.0f };
    EXPECT_EQ (values, expected);

    // The starting values match the floors checked above, so a position without a reading looks
    // the same as one with a non-finite reading.
    const LoudnessPanelValues::Values initial { -60, -60, -60, 0, -100, -100, -60, -60, -60, 0, -100, -100 };
    EXPECT_EQ (LoudnessPanelValues::initial(), initial);
}

TEST (LoudnessPanelValues, ReadoutsShowDashesFromMinus99Down)
{
    // The limit itself already gives dashes, and -98.9 is shown. Numbers are rounded to one
    // decimal, so 4.26 reads 4.3.
    const struct { float value; const char* text; } cases[] {
        { -99.0f, "---" }, { -100.0f, "---" }, { std::numeric_limits<float>::quiet_NaN(), "---" },
        { std::numeric_limits<float>::infinity(), "---" }, { -98.9f, "-98.9" }, { -23.04f, "-23.0" }, { 0.0f, "0.0" }, { 4.26f, "4.3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (LoudnessPanelValues::readoutText (c.value), juce::String (c.text)) << c.value;
}

TEST (LinearRampSmoother, ReachesANewTargetInSixEqualStepsAndIgnoresTheSameTargetAgain)
{
    LinearRampSmoother smoother;
    smoother.setCurrentAndTarget (-60.0f);

    std::vector<float> seen;
    // The seventh tick is one more than the ramp needs and shows that the value then rests.
    for (int tick = 0; tick < 7; ++tick)
    {
        smoother.setTarget (-20.0f); // the same reading every tick does not restart the ramp
        seen.push_back (smoother.next());
    }

    // Each step is 40 / 6, about 6.67, so the third reaches -40, halfway.
    const std::vector<float> expected { -60.0f + 40.0f / 6.0f, -60.0f + 80.0f / 6.0f, -40.0f, -60.0f + 160.0f / 6.0f,
                                        -60.0f + 200.0f / 6.0f, -20.0f, -20.0f };
    ASSERT_EQ (seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR (seen[i], expected[i], 1e-4f) << i;
    // Compared exactly, because six rounded steps added up could end slightly beside -20.
    EXPECT_EQ (seen[5], -20.0f) << "the last step lands exactly";

    // Floats near -20 are about 1.9e-6 apart, so this target is the neighbouring float and not an
    // equal one.
    smoother.setTarget (-20.0f + 1.0e-6f);
    EXPECT_EQ (smoother.remaining, 0) << "within float tolerance of the target: no new ramp";
}
} // namespace loudness_panel_values_test
