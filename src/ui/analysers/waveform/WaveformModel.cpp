/*
 * Turns ring records into level histories and answers questions about the points in them. intake
 * drains a follower in chunks into History::fold, which gathers 1,024 records in the accumulator
 * before appending one point to each of three rings; a noted loss makes the next fold run
 * bridgeLoss first. A mutex guards the rings, but fold and noteLoss change the accumulator outside
 * it, so their callers must keep them and the restarts from overlapping, as WaveformIntake does
 * with its own lock. reduceToColumns and updateCallouts work on plain arrays of points and need no
 * lock.
 */
#include "ui/analysers/waveform/WaveformModel.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace WaveformModel
{
float floorFromPosition (double position) noexcept
{
    // NaN is tested separately because jlimit would pass it through, and converting it to int is
    // undefined.
    const double x = std::isnan (position) ? 0.0 : juce::jlimit (0.0, 9.0, position);
    const int i = juce::jlimit (0, 9, (int) std::floor (x));
    const float a = dbAnchors[(size_t) i];
    // At position 9 both indices are 9, so nothing is read past the table. Position 5.5 takes -30
    // and -36 and gives -33.
    const float b = dbAnchors[(size_t) juce::jmin (i + 1, 9)];
    return a + (b - a) * (float) (x - (double) i);
}

double positionFromFloor (float floorDb) noexcept
{
    // Written as a negation so that NaN also ends here, at position 0.
    if (! (floorDb < highestFloorDb))
        return 0.0;
    if (floorDb <= lowestFloorDb)
        return 9.0;

    // The anchors fall as k grows, so the upper bound of a segment is at k. A floor of -33 lies
    // between -30 and -36 and gives 5 + 3/6 = 5.5.
    for (size_t k = 0; k + 1 < dbAnchors.size(); ++k)
        if (dbAnchors[k + 1] <= floorDb && floorDb <= dbAnchors[k])
            return (double) k + (double) (dbAnchors[k] - floorDb) / (double) (dbAnchors[k] - dbAnchors[k + 1]);

    return 9.0;
}

float floorAfterWheel (float currentFloorDb, float deltaY) noexcept
{
    // The fallback of 18 dB is the span of a -16 dB floor, used when the current floor is not
    // finite.
    const double currentSpan = std::isfinite (currentFloorDb) ? (double) topDb - (double) currentFloorDb : 18.0;
    // A positive delta narrows the span: from -16, a delta of 1 gives 18 * 0.905 = 16.3 dB, so the
    // floor rises to about -14.3.
    double span = std::exp (-0.1 * (double) deltaY) * currentSpan;

    // A huge delta gives 0 or infinity, which the limits absorb; a NaN one changes nothing.
    if (std::isnan (span))
        span = currentSpan;
    span = juce::jlimit (10.0, 62.0, span);

    return (float) ((double) topDb - span);
}

float levelDb (float a, float b, float floorDb) noexcept
{
    // fold passes the same peak twice, and the mean of a value with itself leaves it unchanged.
    // The negated test below catches NaN along with zero, so neither reaches the logarithm.
    const float level = (std::abs (a) + std::abs (b)) * 0.5f;
    if (! (level > 0.0f))
        return floorDb;
    return juce::jlimit (floorDb, topDb, 20.0f * std::log10 (level));
}

float gainReductionDb (float gainA, float gainB) noexcept
{
    // fmin ignores a single NaN; if both gains are NaN, the range test fails and the result is 0.
    // Gains of 0.5 and 0.8 give about -6 dB.
    const float g = std::fmin (gainA, gainB);
    if (g > 0.0f && g < 1.0f)
        return 20.0f * std::log10 (g);
    return 0.0f;
}

std::int64_t nearest (double value) noexcept
{
    // Converting NaN or infinity to an integer is undefined, so they become 0 first.
    if (! std::isfinite (value))
        return 0;
    return (std::int64_t) std::nearbyint (value);
}

double clampWindow (double windowSeconds) noexcept
{
    if (std::isnan (windowSeconds))
        return defaultWindowSeconds;
    return juce::jlimit (minWindowSeconds, maxWindowSeconds, windowSeconds);
}

double stepSeconds (double windowSeconds) noexcept
{
    // The 0.02 s minimum only matters for windows under a third of a second; the shortest clamped
    // window, 0.5 s, already gives 0.03 s.
    return std::max (0.02, 0.06 * windowSeconds);
}

double scrollLimit (std::int64_t pointsWritten, double pointsPerSecond, double windowSeconds) noexcept
{
    if (! (pointsPerSecond > 0.0))
        return 0.0;
    // 400 points at 50 per second are 8 s; a 5 s window leaves 3 s to scroll. A recording shorter
    // than the window gives a negative difference, which is limited to 0.
    return juce::jlimit (0.0, maxScrollSeconds, (double) pointsWritten / pointsPerSecond - clampWindow (windowSeconds));
}

//==============================================================================
HistoryRing::HistoryRing() : points ((size_t) historyCapacity, -16.0f) {}

void HistoryRing::reset (float fill)
{
    std::fill (points.begin(), points.end(), fill);
    writeIndex = 0;
    pointsWritten = 0;
}

// writeIndex is the slot to fill next and wraps; pointsWritten never wraps, so it can serve as a
// point's absolute position.
void HistoryRing::append (float value) noexcept
{
    points[(size_t) writeIndex] = value;
    writeIndex = (writeIndex + 1) % historyCapacity;
    ++pointsWritten;
}

void HistoryRing::copyLatest (int count, std::int64_t offset, float* destination) const noexcept
{
    // Slot of the first point, brought into range whatever the offset.
    auto start = ((std::int64_t) writeIndex - offset - count) % historyCapacity;
    // The remainder keeps the sign of a negative dividend. With writeIndex 10, offset 0 and count
    // 30, start is -20 and becomes 239,980.
    if (start < 0)
        start += historyCapacity;

    // The copy is split where the ring wraps: in that example 20 points come from the end and the
    // remaining 10 from slot 0.
    const auto first = juce::jmin ((std::int64_t) count, (std::int64_t) historyCapacity - start);
    std::copy_n (points.data() + start, (size_t) first, destination);
    std::copy_n (points.data(), (size_t) (count - first), destination + first);
}

//==============================================================================
History::History() = default;

void History::fold (const WaveformSampleRing::Values& record, float floorDb) noexcept
{
    // Must run before this record is folded, since bridgeLoss restarts the accumulator and would
    // discard it.
    if (accumulator.lossPending)
        bridgeLoss (record.sampleIndex, floorDb);

    auto& a = accumulator;
    const auto meanLevel = [] (float x, float y) { return (std::abs (x) + std::abs (y)) * 0.5f; };

    // NaN never wins a comparison, so a bad sample cannot take the place of a peak.
    const float in = meanLevel (record.inputLeft, record.inputRight);
    const float out = meanLevel (record.outputLeft, record.outputRight);
    const float gain = std::fmin (record.gainA, record.gainB);
    if (in > a.inputPeak)
        a.inputPeak = in;
    if (out > a.outputPeak)
        a.outputPeak = out;
    // Zero, negative and NaN gains are passed over, so smallestGain stays above 0 and its
    // logarithm is finite.
    if (gain > 0.0f && gain < a.smallestGain)
        a.smallestGain = gain;
    a.hasLastRecord = true;
    a.lastSampleIndex = record.sampleIndex;

    // The mutex is taken only when a point is complete, not for every record.
    if (++a.records < recordsPerPoint)
        return;

    {
        // All three appends share one hold of the lock, so a reader never sees histories of
        // different lengths.
        const std::lock_guard<std::mutex> guard (lock);
        input.append (levelDb (a.inputPeak, a.inputPeak, floorDb));
        output.append (levelDb (a.outputPeak, a.outputPeak, floorDb));
        gainReduction.append (gainReductionDb (a.smallestGain, a.smallestGain));
    }

    // Not a restart(): the last record's stamp must survive, or a loss right after a finished
    // point could not be measured.
    a.records -= recordsPerPoint;
    a.inputPeak = a.outputPeak = 0.0f;
    a.smallestGain = 1.0f;
}

void History::bridgeLoss (std::uint64_t nextSampleIndex, float floorDb)
{
    const auto& a = accumulator;
    // Without an earlier record, or when the stamps are consecutive or run backwards, no gap is
    // added. The test also keeps the unsigned subtraction below from wrapping.
    if (a.hasLastRecord && nextSampleIndex > a.lastSampleIndex + 1)
    {
        // The records of the dropped point count into the gap, so the points after it stay
        // where their time puts them.
        constexpr auto wholeHistory = (std::uint64_t) historyCapacity * recordsPerPoint;
        // Last stamp 4,999, next 8,000 and 500 records in the dropped point: 3,000 + 500 = 3,500,
        // which rounds to 3 points.
        const auto skipped = nextSampleIndex - a.lastSampleIndex - 1;
        // Capping before the addition keeps a huge stamp jump from overflowing. The sum can still
        // exceed a whole history, so the point count is capped again.
        const auto missing = std::min (skipped, wholeHistory) + (std::uint64_t) a.records;
        const auto points = std::min<std::uint64_t> ((missing + recordsPerPoint / 2) / recordsPerPoint,
                                                     (std::uint64_t) historyCapacity);
        const std::lock_guard<std::mutex> guard (lock);
        for (std::uint64_t i = 0; i < points; ++i)
        {
            input.append (floorDb);
            output.append (floorDb);
            gainReduction.append (0.0f);
        }
    }
    // Done last, as the gap is computed from the accumulator's old values. It also clears
    // lossPending, so a loss is bridged once.
    accumulator.restart();
}

void History::reset (float floorDb)
{
    const std::lock_guard<std::mutex> guard (lock);
    input.reset (floorDb);
    output.reset (floorDb);
    gainReduction.reset (floorDb);
    accumulator.restart();
}

void History::restartAccumulator()
{
    const std::lock_guard<std::mutex> guard (lock);
    accumulator.restart();
}

std::int64_t History::inputPointsWritten() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return input.pointsWritten;
}

std::int64_t History::outputPointsWritten() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return output.pointsWritten;
}

namespace
{
int copyFrom (const HistoryRing& ring, int count, std::int64_t offset, float* destination)
{
    // Never more than was written or than the ring holds behind the offset.
    const auto available = juce::jmin (ring.pointsWritten - offset, (std::int64_t) historyCapacity - offset);
    // An offset beyond the written points makes available negative, which gives 0. With 100
    // written, offset 30 and count 200, 70 points are copied. The caller must hold the history's
    // lock.
    const int n = (int) juce::jlimit ((std::int64_t) 0, (std::int64_t) juce::jmax (count, 0), available);
    ring.copyLatest (n, offset, destination);
    return n;
}
} // namespace

History::Copied History::copyVisible (int count, std::int64_t offset, float* in, float* out, float* gr) const
{
    const std::lock_guard<std::mutex> guard (lock);
    Copied copied;
    copied.input = copyFrom (input, count, offset, in);
    copied.output = copyFrom (output, count, offset, out);
    copied.gainReduction = copyFrom (gainReduction, count, offset, gr);
    return copied;
}

int History::copyOutput (int count, std::int64_t offset, float* destination, std::int64_t& pointsWritten) const
{
    const std::lock_guard<std::mutex> guard (lock);
    // Read under the same lock as the copy, so absolute indices worked out from this count match
    // the copied points.
    pointsWritten = output.pointsWritten;
    return copyFrom (output, count, offset, destination);
}

//==============================================================================
int intake (RingFollower& follower, History& history, float floorDb, int maxRecords, double budgetMs) noexcept
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    constexpr int chunk = 64; // the clock is read once a chunk: often enough for a 3 ms budget
    std::array<WaveformSampleRing::Values, chunk> records;
    int taken = 0;

    while (taken < maxRecords)
    {
        // Checked between chunks only, so a drain may overrun its budget by the work of one chunk.
        if (juce::Time::getMillisecondCounterHiRes() - start > budgetMs)
            break;

        bool lost = false;
        // The last request shrinks to fit the limit: a maximum of 100 asks for 64, then 36.
        const auto asked = std::min (chunk, maxRecords - taken);
        const auto count = follower.take (records.data(), asked, lost);
        // Noted before folding because the gap lies ahead of this chunk's first record. If the
        // chunk is empty, the flag waits for the next record that arrives.
        if (lost)
            history.noteLoss();

        for (int i = 0; i < count; ++i)
            history.fold (records[(size_t) i], floorDb);

        // Fewer than asked for: the ring is empty, or a record is being written, which ends
        // this drain (the next one finds out whether the writer lapped us).
        taken += count;
        if (count < asked)
            break;
    }

    return taken;
}

int reduceToColumns (const float* points, int n, int m, bool keepMaximum, float* columns) noexcept
{
    if (n <= 0)
        return 0;

    // Points are never stretched: asking for 20 columns from 10 points gives 10, so the caller
    // must use the returned count.
    m = juce::jlimit (1, n, m);
    if (m == n)
    {
        std::copy_n (points, (size_t) n, columns);
        return n;
    }

    // 10 points in 4 columns give r = 2.5 and bounds 0, 2, 5, 7, 10, so the columns hold 2, 3, 2
    // and 3 points.
    const double r = (double) n / (double) m;
    const auto combine = [keepMaximum] (float a, float b) { return keepMaximum ? std::fmax (a, b) : std::fmin (a, b); };
    int end = 0;

    for (int i = 0; i < m; ++i)
    {
        const int begin = (int) std::floor ((double) i * r);
        end = (int) std::floor ((double) (i + 1) * r);
        if (end <= begin)
            end = juce::jmin (n, begin + 1);

        float value = points[begin];
        for (int k = begin + 1; k < end; ++k)
            value = combine (value, points[k]);
        columns[i] = value;
    }

    // Rounding can leave the last bound just short of n; without this the newest point would be
    // missing.
    for (int k = end; k < n; ++k)
        columns[m - 1] = combine (columns[m - 1], points[k]);

    return m;
}

//==============================================================================
void updateCallouts (Callouts& callouts, const float* visible, int n, std::int64_t pointsWritten, std::int64_t offsetPoints,
                     double windowSeconds, double pps, float floorDb)
{
    if (! (pps > 0.0))
        return;

    const double w = clampWindow (windowSeconds);
    // Absolute index of the newest visible point: 1,000 written and an offset of 50 give 949.
    const auto right = juce::jmax ((std::int64_t) 0, pointsWritten - offsetPoints - 1);

    for (auto& slot : callouts)
        if (slot.active)
        {
            // Age is measured from the visible right edge, so scrolling back can make it negative
            // for a point newer than that edge.
            slot.ageSeconds = (double) (right - slot.pointIndex) / pps;
            if (slot.ageSeconds > w + 0.25)
                slot.active = false;
        }

    struct Cand
    {
        float level;
        double age;
        int agePoints;
        std::int64_t pointIndex;
    };

    // A local maximum needs two neighbours. The check comes after the ageing, so existing callouts
    // still expire.
    if (n < 3)
        return;

    std::vector<Cand> candidates;
    // Absolute index of visible[0]; with n = 200 in the example above it is 750, and the last
    // point is again 949.
    const auto base = pointsWritten - n - offsetPoints;

    for (int j = 1; j <= n - 2; ++j)
    {
        const double age = (double) (n - 1 - j) / pps;
        if (age < 0.05 * w || age > 0.25 * w)
            continue;
        // A stretch of silence is flat at the floor, where every point would count as a maximum.
        if (visible[j] > floorDb && visible[j] >= visible[j - 1] && visible[j] >= visible[j + 1])
            candidates.push_back ({ visible[j], age, n - 1 - j, base + j });
    }

    // Loudest first, so the best peaks get the slots. Five are kept for three slots because some
    // may be too close to an existing callout.
    std::sort (candidates.begin(), candidates.end(), [] (const Cand& a, const Cand& b) { return a.level > b.level; });
    if (candidates.size() > 5)
        candidates.resize (5);

    for (const auto& c : candidates)
    {
        // Slots filled earlier in this loop count too, so a flat peak with several equal points
        // gets one callout, and a peak already marked is not marked again.
        const bool crowded = std::any_of (callouts.begin(), callouts.end(), [&] (const PeakCallout& slot)
                                          { return slot.active && std::abs (slot.ageSeconds - c.age) < 0.07 * w; });
        if (crowded)
            continue;

        PeakCallout* target = nullptr;
        for (auto& slot : callouts)
            if (! slot.active)
            {
                target = &slot;
                break;
            }

        if (target == nullptr)
        {
            // All taken: only the oldest, once it has nearly left the window, makes room.
            PeakCallout* oldest = nullptr;
            // Slots more than a second newer than the right edge, as after scrolling back, are not
            // considered for replacement.
            for (auto& slot : callouts)
                if (slot.ageSeconds > -1.0 && (oldest == nullptr || slot.ageSeconds > oldest->ageSeconds))
                    oldest = &slot;

            // In a 5 s window a callout gives way only from 4.75 s on; until then even a louder
            // peak is passed over.
            if (oldest == nullptr || oldest->ageSeconds < 0.95 * w)
                continue;
            target = oldest;
        }

        target->active = true;
        target->levelDb = c.level;
        // The age is needed at once by the crowding test for the remaining candidates; later calls
        // recompute it from pointIndex.
        target->ageSeconds = c.age;
        target->pointIndex = c.pointIndex;
    }
}
} // namespace WaveformModel
