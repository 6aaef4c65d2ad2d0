// The waveform view's rules without drawing: floor, intake, time window, columns, callouts.
#include "ui/analysers/waveform/WaveformModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace waveform_model_test
{
namespace WM = WaveformModel;

WaveformSampleRing::Values record (float input, float output, float gain = 1.0f)
{
    WaveformSampleRing::Values v;
    v.inputLeft = v.inputRight = input;
    v.outputLeft = v.outputRight = output;
    v.gainA = v.gainB = gain;
    return v;
}

std::vector<float> slope (int n)
{
    std::vector<float> points ((size_t) n);
    for (int i = 0; i < n; ++i)
        points[(size_t) i] = -40.0f - 0.001f * (float) i;
    return points;
}

TEST (WaveformFloor, PositionsFollowTheAnchorsBothWays)
{
    const struct { double position; float floor; } cases[] {
        { 0.0, -8.0f }, { 2.0, -16.0f }, { 2.5, -18.0f }, { 7.5, -46.0f }, { 9.0, -60.0f }, { -3.0, -8.0f }, { 12.0, -60.0f },
        { std::numeric_limits<double>::quiet_NaN(), -8.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (WM::floorFromPosition (c.position), c.floor) << c.position;
        if (c.position >= 0.0 && c.position <= 9.0)
        {
            EXPECT_NEAR (WM::positionFromFloor (c.floor), c.position, 1e-6) << c.position;
        }
    }
    EXPECT_EQ (WM::positionFromFloor (-4.0f), 0.0);
    EXPECT_EQ (WM::positionFromFloor (-75.0f), 9.0);
}

TEST (WaveformFloor, TheWheelScalesTheSpanAndNeverLeavesTheLimits)
{
    EXPECT_NEAR (WM::floorAfterWheel (-16.0f, 1.0f), 2.0f - 18.0f * std::exp (-0.1f), 1e-4f);
    EXPECT_NEAR (WM::floorAfterWheel (-16.0f, 1.0f), -14.29f, 0.01f);
    EXPECT_LT (WM::floorAfterWheel (-16.0f, -1.0f), -16.0f);

    for (const float delta : { 1.0e9f, -1.0e9f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), 40.0f, -40.0f })
        for (const float floor : { -8.0f, -16.0f, -60.0f, std::numeric_limits<float>::quiet_NaN() })
        {
            const auto f = WM::floorAfterWheel (floor, delta);
            EXPECT_TRUE (f >= -60.0f && f <= -8.0f) << floor << " " << delta << " gave " << f;
        }
}

TEST (WaveformIntake, EveryThousandTwentyFourRecordsMakeOnePointOfPeaksAndTheSmallestGain)
{
    WM::History history;
    for (int i = 0; i < 2 * WM::recordsPerPoint - 1; ++i)
    {
        const bool loud = i == 100;
        history.fold (record (loud ? 0.5f : 0.01f, loud ? 4.0f : 0.0f, i == 200 ? 0.5f : 1.0f), -16.0f);
    }

    ASSERT_EQ (history.outputPointsWritten(), 1);
    EXPECT_EQ (history.getAccumulator().records, WM::recordsPerPoint - 1);

    std::vector<float> in (1), out (1), gr (1);
    history.copyVisible (1, 0, in.data(), out.data(), gr.data());
    EXPECT_NEAR (in[0], 20.0f * std::log10 (0.5f), 1e-4f);
    EXPECT_FLOAT_EQ (out[0], 2.0f) << "levels above +2 dBFS are stored at +2";
    EXPECT_NEAR (gr[0], 20.0f * std::log10 (0.5f), 1e-4f) << "gain reduction is not limited by the floor";

    EXPECT_FLOAT_EQ (WM::levelDb (0.0f, 0.0f, -16.0f), -16.0f) << "silence is stored at the floor";
    EXPECT_FLOAT_EQ (WM::levelDb (1.0e-4f, 0.0f, -16.0f), -16.0f);
    EXPECT_FLOAT_EQ (WM::levelDb (std::numeric_limits<float>::quiet_NaN(), 0.0f, -16.0f), -16.0f);
    EXPECT_FLOAT_EQ (WM::gainReductionDb (1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (WM::gainReductionDb (0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (WM::gainReductionDb (2.0f, 1.5f), 0.0f);
}

TEST (WaveformIntake, ADrainStopsAtATornRecordAndAtItsCap)
{
    auto ring = std::make_unique<WaveformSampleRing>();
    WM::History history;
    WM::RingFollower follower (*ring, 2);
    for (int i = 0; i < 3000; ++i)
        ring->write (record (0.5f, 0.5f));

    ring->slots[2000].sequence.fetch_add (1);
    // A budget no loaded machine runs out of: the time limit has its own benchmark.
    const double budget = 1.0e9;
    EXPECT_EQ (WM::intake (follower, history, -16.0f, 8192, budget), 2000);
    ring->slots[2000].sequence.fetch_sub (1); // whole again, in the lap the reader expects
    EXPECT_EQ (WM::intake (follower, history, -16.0f, 500, budget), 500);
    EXPECT_EQ (WM::intake (follower, history, -16.0f, 8192, budget), 500);
    EXPECT_EQ (history.outputPointsWritten(), 2);
    EXPECT_EQ (ring->getNumAvailable (1), 3000) << "each consumer mode has its own cursor";

    WM::RingFollower outOfRange (*ring, 7);
    EXPECT_EQ (WM::intake (outOfRange, history, -16.0f), 0);
}

// A tone that is on for 43 points' worth of records and off for as long, stamped as the
// processor stamps them.
struct ToneWriter
{
    static constexpr std::uint64_t block = 43 * WM::recordsPerPoint;

    static bool isOn (std::uint64_t sampleIndex) { return (sampleIndex / block) % 2 == 0; }

    void write (std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count; ++i, ++next)
        {
            auto v = record (isOn (next) ? 0.5f : 0.0f, isOn (next) ? 0.5f : 0.0f);
            v.sampleIndex = next;
            ring.write (v);
        }
    }

    WaveformSampleRing& ring;
    std::uint64_t next = 0;
};

// The view stops reading for longer than the ring holds (a pause, a page over it): what the
// writer overwrote shows as silence for the time it covered, and every point after it shows
// the signal of its own time. Read as if continuous, the ring's mixed laps would draw on and
// off blocks that were never in the signal, and the time axis would shrink.
TEST (WaveformIntake, ALappedCursorShowsTheLostTimeAsAGapAndTheRestInItsPlace)
{
    auto ring = std::make_unique<WaveformSampleRing>();
    WM::History history;
    ToneWriter writer { *ring };
    writer.write (1000); // before the view starts: not shown
    WM::RingFollower follower (*ring, 2);
    const auto firstShown = writer.next;
    const auto drain = [&]
    {
        while (WM::intake (follower, history, -40.0f, WM::maxRecordsPerIntake, 1.0e9) > 0)
        {
        }
    };

    writer.write (100 * WM::recordsPerPoint);
    drain();
    const auto pointsBefore = history.outputPointsWritten();
    ASSERT_EQ (pointsBefore, 100);

    writer.write ((std::uint64_t) (2.3 * WM::ringSize)); // over two laps unread
    drain();

    const auto expectedPoints = (std::int64_t) ((writer.next - firstShown) / WM::recordsPerPoint);
    const auto points = history.outputPointsWritten();
    EXPECT_NEAR ((double) points, (double) expectedPoints, 1.0) << "the time axis keeps the lost time";

    std::vector<float> out ((size_t) points), in ((size_t) points), gr ((size_t) points);
    ASSERT_EQ (history.copyVisible ((int) points, 0, in.data(), out.data(), gr.data()).output, (int) points);

    // Point p covers about the records from firstShown + 1,024 p on (a point either way where
    // the gap's length is rounded); where the tone is the same all around, the point shows it.
    const auto onDb = 20.0f * std::log10 (0.5f);
    const auto lostFrom = firstShown + 100 * WM::recordsPerPoint; // the first record never read
    const auto lostTo = writer.next - (std::uint64_t) WM::ringSize / 2; // the newest half ring is kept
    int gapPoints = 0, checked = 0;
    for (std::int64_t p = 1; p < points; ++p)
    {
        const auto from = firstShown + (std::uint64_t) (p - 1) * WM::recordsPerPoint;
        const auto to = firstShown + (std::uint64_t) (p + 2) * WM::recordsPerPoint - 1;
        if (from >= lostFrom && to < lostTo)
        {
            ASSERT_FLOAT_EQ (out[(size_t) p], -40.0f) << "lost time reads as silence, point " << p;
            ASSERT_FLOAT_EQ (gr[(size_t) p], 0.0f);
            ++gapPoints;
        }
        else if ((to < lostFrom || from >= lostTo) && ToneWriter::isOn (from) == ToneWriter::isOn (to))
        {
            ASSERT_NEAR (out[(size_t) p], ToneWriter::isOn (from) ? onDb : -40.0f, 1e-4f) << "point " << p;
            ++checked;
        }
    }
    EXPECT_GT (gapPoints, 200);
    EXPECT_GT (checked, 150);
}

// A loss with nothing folded since the last restart has no span to fill, and a loss is filled
// at most with a whole history.
TEST (WaveformIntake, ALossFillsOnlyAKnownSpanAndAtMostAHistory)
{
    WM::History history;
    auto v = record (0.5f, 0.5f);
    history.noteLoss();
    v.sampleIndex = 1u << 30;
    history.fold (v, -30.0f);
    EXPECT_EQ (history.outputPointsWritten(), 0);

    history.noteLoss();
    v.sampleIndex = std::numeric_limits<std::uint64_t>::max();
    history.fold (v, -30.0f);
    EXPECT_EQ (history.outputPointsWritten(), WM::historyCapacity);
    EXPECT_EQ (history.getAccumulator().records, 1) << "the record after the gap starts the next point";
}

TEST (WaveformHistory, CountsPastTwoToTheThirtyOneAndWrapsItsSlots)
{
    WM::HistoryRing ring;
    ring.pointsWritten = std::numeric_limits<std::int32_t>::max() - 1;
    ring.writeIndex = WM::historyCapacity - 2;
    for (int i = 0; i < 5; ++i)
        ring.append ((float) i);

    EXPECT_EQ (ring.pointsWritten, (std::int64_t) std::numeric_limits<std::int32_t>::max() + 4);
    EXPECT_EQ (ring.writeIndex, 3);

    float latest[5];
    ring.copyLatest (5, 0, latest);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (latest[i], (float) i);

    float older[2];
    ring.copyLatest (2, 3, older);
    EXPECT_EQ (older[0], 0.0f);
    EXPECT_EQ (older[1], 1.0f);
}

TEST (WaveformTimeWindow, ZoomStepAndScrollLimitsFollowTheWindow)
{
    std::vector<double> zoomedIn { WM::defaultWindowSeconds };
    while (zoomedIn.back() > WM::minWindowSeconds)
        zoomedIn.push_back (WM::clampWindow (0.75 * zoomedIn.back()));
    EXPECT_NEAR (zoomedIn[1], 3.735, 1e-9);
    EXPECT_NEAR (zoomedIn[2], 2.80125, 1e-9);
    EXPECT_EQ (zoomedIn.back(), 0.5);

    double out = WM::defaultWindowSeconds;
    for (int i = 0; i < 40; ++i)
        out = WM::clampWindow (out * 4.0 / 3.0);
    EXPECT_EQ (out, 60.0);

    EXPECT_NEAR (WM::stepSeconds (4.98), 0.2988, 1e-12);
    EXPECT_NEAR (WM::stepSeconds (0.5), 0.03, 1e-12);
    EXPECT_EQ (WM::nearest (4.98 * 48000.0 / 1024.0), 233);
    EXPECT_EQ (WM::nearest (2.5), 2) << "halves to even";
    EXPECT_EQ (WM::nearest (3.5), 4);

    const double pps = 48000.0 / 1024.0;
    EXPECT_EQ (WM::scrollLimit (100, pps, 4.98), 0.0) << "no more than one window recorded";
    EXPECT_NEAR (WM::scrollLimit (300, pps, 4.98), 300.0 / pps - 4.98, 1e-9);
    EXPECT_EQ (WM::scrollLimit (100000, pps, 4.98), 5.0);
    EXPECT_EQ (WM::scrollLimit (100000, 0.0, 4.98), 0.0);
}

TEST (WaveformColumns, ShortSpikesSurviveAsTheColumnExtreme)
{
    const float points[10] { 0, 0, 0, 9, 0, 0, 0, 0, 0, -7 };
    float columns[10];

    ASSERT_EQ (WM::reduceToColumns (points, 10, 20, true, columns), 10) << "more pixels than points: every point its own column";
    EXPECT_EQ (columns[3], 9.0f);

    ASSERT_EQ (WM::reduceToColumns (points, 10, 3, true, columns), 3);
    EXPECT_EQ (columns[0], 0.0f);
    EXPECT_EQ (columns[1], 9.0f) << "column 1 covers points 3 to 5";

    ASSERT_EQ (WM::reduceToColumns (points, 10, 3, false, columns), 3);
    EXPECT_EQ (columns[2], -7.0f) << "the minimum for gain reduction, and the last point folds into the last column";

    EXPECT_EQ (WM::reduceToColumns (points, 0, 3, true, columns), 0);
}

TEST (WaveformCallouts, PeaksAreLabelledOnlyInTheirAgeBandAndNotTooCloseTogether)
{
    const double pps = 100.0; // one point per 10 ms: a 10 s window holds 1,000 points
    const double window = 10.0;
    const int n = 1000;

    // Age (s) and level of single-point peaks over a slope that falls towards the newest point,
    // so that it holds no local maxima of its own.
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, float>> peaks;
        std::vector<float> labelled;
    };
    const Case cases[] {
        { "newest 5 % gets none yet", { { 0.3, -3.0f } }, {} },
        { "inside the band", { { 1.0, -3.0f } }, { -3.0f } },
        { "older than 25 % gets none any more", { { 3.0, -3.0f } }, {} },
        { "closer than 7 %: only the louder", { { 1.0, -6.0f }, { 1.5, -3.0f } }, { -3.0f } },
        { "far enough apart: both", { { 0.6, -6.0f }, { 2.0, -3.0f } }, { -3.0f, -6.0f } },
    };

    for (const auto& c : cases)
    {
        auto visible = slope (n);
        for (const auto& [age, level] : c.peaks)
            visible[(size_t) (n - 1 - (int) std::lround (age * pps))] = level;

        WM::Callouts callouts;
        WM::updateCallouts (callouts, visible.data(), n, 5000, 0, window, pps, -60.0f);

        std::vector<float> labelled;
        for (const auto& slot : callouts)
            if (slot.active)
                labelled.push_back (slot.levelDb);
        std::sort (labelled.begin(), labelled.end(), std::greater<>());
        EXPECT_EQ (labelled, c.labelled) << c.what;
    }
}

TEST (WaveformCallouts, ACalloutAgesWithNewPointsAndLeavesAfterTheWindowPlusAQuarterSecond)
{
    const double pps = 100.0;
    const int n = 1000;
    auto visible = slope (n);
    visible[(size_t) (n - 1 - 100)] = -3.0f;

    WM::Callouts callouts;
    WM::updateCallouts (callouts, visible.data(), n, 5000, 0, 10.0, pps, -60.0f);
    ASSERT_TRUE (callouts[0].active);
    EXPECT_EQ (callouts[0].pointIndex, 5000 - 1 - 100);

    const auto quiet = slope (n);
    WM::updateCallouts (callouts, quiet.data(), n, 5000 + 500, 0, 10.0, pps, -60.0f);
    EXPECT_NEAR (callouts[0].ageSeconds, 6.0, 1e-9);
    EXPECT_TRUE (callouts[0].active);

    WM::updateCallouts (callouts, quiet.data(), n, 5000 + 926, 0, 10.0, pps, -60.0f);
    EXPECT_FALSE (callouts[0].active) << "10.26 s is past 10 + 0.25";

    WM::updateCallouts (callouts, visible.data(), 2, 5000, 0, 10.0, pps, -60.0f);
    EXPECT_FALSE (callouts[0].active) << "fewer than three points: no candidates";
}

TEST (WaveformCallouts, SilenceAtTheFloorIsNotAPeak)
{
    // Flat at the floor, every point equals its neighbours; a real peak among it still counts.
    std::vector<float> silence (1000, -16.0f);
    WM::Callouts callouts;
    WM::updateCallouts (callouts, silence.data(), 1000, 5000, 0, 10.0, 100.0, -16.0f);
    for (const auto& slot : callouts)
        EXPECT_FALSE (slot.active);

    silence[1000 - 1 - 100] = -4.0f;
    WM::updateCallouts (callouts, silence.data(), 1000, 5000, 0, 10.0, 100.0, -16.0f);
    EXPECT_TRUE (callouts[0].active);
    EXPECT_FALSE (callouts[1].active || callouts[2].active);
}
} // namespace waveform_model_test
