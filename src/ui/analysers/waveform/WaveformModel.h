#pragma once

#include "processor/rings/SequencedRingFollower.h"
#include "processor/rings/WaveformSampleRing.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

/** The waveform view's data and rules without any drawing: three level histories built from
    the processor's waveform ring (1,024 records per point), the dB floor and its anchors, the
    time window with pause, scroll and zoom, and the peak callouts. Plain data, so it can be
    checked and timed without a display. */
namespace WaveformModel
{
constexpr int historyCapacity = 240000;
constexpr int recordsPerPoint = 1024;
constexpr int ringSize = WaveformSampleRing::numSlots;
constexpr float topDb = 2.0f;
constexpr float highestFloorDb = -8.0f;
constexpr float lowestFloorDb = -60.0f;
constexpr double minWindowSeconds = 0.5;
constexpr double maxWindowSeconds = 60.0;
constexpr double defaultWindowSeconds = 4.98;
constexpr double maxScrollSeconds = 5.0;
constexpr int maxRecordsPerIntake = 8192;
constexpr double intakeBudgetMs = 3.0;

/** The floors of the y-range positions 0 to 9. */
constexpr std::array<float, 10> dbAnchors { -8.0f, -12.0f, -16.0f, -20.0f, -24.0f, -30.0f, -36.0f, -42.0f, -50.0f, -60.0f };

/** Position 0..9 to floor, linear between the anchors (2 gives -16, 2.5 -18, 9 -60). Not a
    number counts as position 0. */
float floorFromPosition (double position) noexcept;

/** The inverse, clamped to 0..9. */
double positionFromFloor (float floorDb) noexcept;

/** The floor after a wheel delta over the scale: the span from +2 dB to the floor is scaled
    by exp(-0.1 deltaY) and kept within 10..62 dB. Huge or non-finite deltas keep the floor
    within -60..-8. */
float floorAfterWheel (float currentFloorDb, float deltaY) noexcept;

/** Mean of the two magnitudes in dB, limited to floor..+2; the floor for silence. */
float levelDb (float a, float b, float floorDb) noexcept;

/** Gain reduction of the smaller gain: 20 log10 g for 0 < g < 1, else 0. */
float gainReductionDb (float gainA, float gainB) noexcept;

/** Nearest integer, halves to even. */
std::int64_t nearest (double value) noexcept;

double clampWindow (double windowSeconds) noexcept;

/** One step back or forward: 6 % of the window, at least 0.02 s. */
double stepSeconds (double windowSeconds) noexcept;

/** How far back the view may scroll: the recorded time beyond one window, at most 5 s. */
double scrollLimit (std::int64_t pointsWritten, double pointsPerSecond, double windowSeconds) noexcept;

/** Preallocated ring of history points with a 64-bit count of the points appended. */
struct HistoryRing
{
    HistoryRing();

    void reset (float fill);
    void append (float value) noexcept;

    /** Copies the count points that end offset points before the newest, oldest first.
        count is at most pointsWritten and the capacity. */
    void copyLatest (int count, std::int64_t offset, float* destination) const noexcept;

    std::vector<float> points;
    int writeIndex = 0;
    std::int64_t pointsWritten = 0;
};

/** The point being built: records so far, the two peaks and the smallest gain reduction.
    The peaks are kept as linear levels and the reduction as the smallest gain below 1, and
    turned into dB once per point: dB is monotonic in both, so the result is the same as
    taking the extremes of the per-record dB values, at a thousandth of the logarithms. */
struct PointAccumulator
{
    void restart() noexcept { *this = PointAccumulator(); }

    int records = 0;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    float smallestGain = 1.0f;
    bool hasLastRecord = false;        // since the last restart
    std::uint64_t lastSampleIndex = 0; // the stamp of that record
    bool lossPending = false;          // records were lost before the next one
};

/** The three histories and their accumulator behind one lock. The view's intake appends,
    its paint and callouts copy the visible points; nothing else touches them. */
class History
{
public:
    History();

    /** Folds one ring record in; every 1,024th appends a point to each history. */
    void fold (const WaveformSampleRing::Values& record, float floorDb) noexcept;

    /** Records were lost before the next one folded: that fold drops the point being built
        and first appends the time they covered as silence (floor, no gain reduction; at most
        a whole history, from the stamps), so what follows keeps its true place in time.
        Without a record since the last restart there is no span to fill. */
    void noteLoss() noexcept { accumulator.lossPending = true; }

    /** Every point set to the floor, counts and accumulator cleared. */
    void reset (float floorDb);
    void restartAccumulator();

    std::int64_t inputPointsWritten() const;
    std::int64_t outputPointsWritten() const;

    /** Counts of points the three copies got. */
    struct Copied
    {
        int input = 0, output = 0, gainReduction = 0;
    };

    /** Copies up to count points of each history, ending offset points before the newest. */
    Copied copyVisible (int count, std::int64_t offset, float* input, float* output, float* gainReduction) const;

    /** The callout search's copy: up to count output points, and the output point count. */
    int copyOutput (int count, std::int64_t offset, float* destination, std::int64_t& pointsWritten) const;

    const PointAccumulator& getAccumulator() const noexcept { return accumulator; }
    std::mutex& getLock() const noexcept { return lock; }

private:
    void bridgeLoss (std::uint64_t nextSampleIndex, float floorDb);

    HistoryRing input, output, gainReduction;
    PointAccumulator accumulator;
    mutable std::mutex lock;
};

using RingFollower = SequencedRingFollower<WaveformSampleRing>;

/** One drain of the ring through a follower: at most 8,192 records and no longer than the
    budget, stopping at an empty ring or a record being written. When the writer lapped the
    follower, the lost stretch becomes a silent gap (History::bridgeLoss) and the intake goes
    on from the newest half of the ring. Returns the records taken. */
int intake (RingFollower& follower, History& history, float floorDb,
            int maxRecords = maxRecordsPerIntake, double budgetMs = intakeBudgetMs) noexcept;

/** n points to m columns, each holding the maximum (or minimum) of its points; the points
    past the last column's end fold into the last column. m = n copies. Returns m. */
int reduceToColumns (const float* points, int n, int m, bool keepMaximum, float* columns) noexcept;

struct PeakCallout
{
    bool active = false;
    float levelDb = -1000.0f;
    double ageSeconds = 0.0;
    std::int64_t pointIndex = -1;
};

using Callouts = std::array<PeakCallout, 3>;

/** Ages the callouts and places new ones on the loudest local maxima between 5 % and 25 % of
    the window behind the newest visible point. visible holds the n newest visible output
    points, oldest first; the newest lies offsetPoints before pointsWritten. Points at the
    floor are silence, not peaks: they get no callout. */
void updateCallouts (Callouts& callouts, const float* visible, int n, std::int64_t pointsWritten, std::int64_t offsetPoints,
                     double windowSeconds, double pointsPerSecond, float floorDb);
} // namespace WaveformModel
