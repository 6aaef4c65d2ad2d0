#include <gtest/gtest.h>

#include "ui/correction/GraphAutoRange.h"

#include <limits>

namespace graph_auto_range_test
{
// A fixture that has already fitted a curve from 0 to 6 dB (range -1 .. 7 after the first
// rise with 1 dB of room), standing in for a grid whose range is set.
struct GraphAutoRangeFitted : ::testing::Test
{
    GraphAutoRange range;

    void SetUp() override
    {
        auto first = range.update (0.0f, 6.0f, false, false);
        ASSERT_TRUE (first.apply);
        ASSERT_FLOAT_EQ (first.min, -1.0f);
        ASSERT_FLOAT_EQ (first.max, 7.0f);
    }
};

TEST (GraphAutoRange, FirstFlatCurveGetsRoomByItsSign)
{
    {
        GraphAutoRange range;
        auto d = range.update (4.0f, 4.0f, false, false); // rises above the remembered 0
        EXPECT_TRUE (d.apply);
        EXPECT_FLOAT_EQ (d.min, 3.0f);
        EXPECT_FLOAT_EQ (d.max, 5.0f);
    }
    {
        GraphAutoRange range;
        auto d = range.update (-3.0f, -3.0f, false, false);
        EXPECT_TRUE (d.apply);
        EXPECT_FLOAT_EQ (d.min, -5.0f);
        EXPECT_FLOAT_EQ (d.max, -1.0f);
    }
}

TEST_F (GraphAutoRangeFitted, RiseGetsOneDbOfRoomAndFallGetsTwo)
{
    auto rise = range.update (3.0f, 9.0f, false, true);
    EXPECT_TRUE (rise.apply);
    EXPECT_FLOAT_EQ (rise.min, 2.0f);
    EXPECT_FLOAT_EQ (rise.max, 10.0f);

    auto fall = range.update (0.0f, 6.0f, false, true);
    EXPECT_TRUE (fall.apply);
    EXPECT_FLOAT_EQ (fall.min, -2.0f);
    EXPECT_FLOAT_EQ (fall.max, 8.0f);
}

TEST_F (GraphAutoRangeFitted, SmallChangesLeaveTheAxisStill)
{
    // Gaps 1.5 and 1.5 dB against -1 .. 7: within 2 dB, balanced, not rising.
    auto d = range.update (0.5f, 5.5f, false, true);
    EXPECT_FALSE (d.apply);
    EXPECT_FLOAT_EQ (range.getMin(), -1.0f);
    EXPECT_FLOAT_EQ (range.getMax(), 7.0f);

    // The same data again changes nothing either.
    EXPECT_FALSE (range.update (0.5f, 5.5f, false, true).apply);
}

TEST_F (GraphAutoRangeFitted, LockedAxisNeverMovesButUnlockRefitsSameData)
{
    auto locked = range.update (10.0f, 30.0f, true, true);
    EXPECT_FALSE (locked.apply);
    EXPECT_FLOAT_EQ (range.getLastMax(), 30.0f); // remembered even while locked

    // After unlocking the grid reports its range as unset: the next update fits even unchanged data.
    auto unlocked = range.update (10.0f, 30.0f, false, false);
    EXPECT_TRUE (unlocked.apply);
    EXPECT_FLOAT_EQ (unlocked.min, 8.0f);  // not rising (same maximum): 2 dB of room
    EXPECT_FLOAT_EQ (unlocked.max, 32.0f);
}

TEST (GraphAutoRange, OnlyEqualLengthFiniteSetsAreDrawable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> f3 { 100.0f, 1000.0f, 10000.0f }, l3 { 1.0f, 2.0f, 3.0f };

    EXPECT_TRUE (GraphAutoRange::isDrawable (f3, l3, l3));
    EXPECT_FALSE (GraphAutoRange::isDrawable ({}, {}, {}));
    EXPECT_FALSE (GraphAutoRange::isDrawable (f3, { 1.0f, 2.0f }, l3));           // short left
    EXPECT_FALSE (GraphAutoRange::isDrawable (f3, l3, { 1.0f, 2.0f, 3.0f, 4.0f })); // long right
    EXPECT_FALSE (GraphAutoRange::isDrawable ({ 100.0f, 1000.0f }, l3, l3));       // short frequencies
    EXPECT_FALSE (GraphAutoRange::isDrawable (f3, { 1.0f, nan, 3.0f }, l3));
    EXPECT_FALSE (GraphAutoRange::isDrawable (f3, l3, { 1.0f, 2.0f, -inf }));
    EXPECT_FALSE (GraphAutoRange::isDrawable ({ 100.0f, inf, 10000.0f }, l3, l3));
}

TEST (GraphAutoRange, ExtentCoversBothChannels)
{
    float lo = 0.0f, hi = 0.0f;
    GraphAutoRange::levelExtent ({ -1.0f, 4.0f }, { -6.0f, 2.0f }, lo, hi);
    EXPECT_FLOAT_EQ (lo, -6.0f);
    EXPECT_FLOAT_EQ (hi, 4.0f);
}
} // namespace graph_auto_range_test
