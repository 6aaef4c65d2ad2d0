/*
 * Computes gated loudness and loudness range in two ways: full functions that scan a whole list,
 * and trackers that take one value at a time and answer from ordered containers. Both ways apply
 * the same gates and percentile ranks, and both add powers in runs of 1024. Values at or below the
 * absolute gate never enter the integrated tracker, while the range tracker accepts a value equal
 * to it.
 */
#include "dsp/loudness/LoudnessGating.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int runLength = 1024;
constexpr double absoluteGate = -70.0;

struct PercentileIndices
{
    int lo, hi; // 1-based
};

// Nearest ranks of the 10th and 95th percentiles, for n of at least 1; callers return early on an
// empty set. For n = 11 the positions 2 and 10.5 give ranks 2 and 11, and for n = 1 both are 1, so
// the range is 0.
PercentileIndices percentileIndices (int n)
{
    const double lo = (double) (n - 1) * 10.0 / 100.0 + 1.0;
    const double hi = (double) (n - 1) * 95.0 / 100.0 + 1.0;
    return { (int) std::round (lo), (int) std::round (hi) };
}
} // namespace

double blockedSum (const double* x, int n)
{
    if (n <= 0)
        return 0.0;

    double total = 0.0;
    const int head = std::min (n, runLength);
    for (int i = 0; i < head; ++i)
        total += x[i];

    // Each later run is summed on its own before it joins the total: 2500 values are added as
    // 1024, 1024 and 452. Another grouping could change the last bits of the result.
    for (int start = runLength; start < n; start += runLength)
    {
        const int end = std::min (n, start + runLength);
        double run = 0.0;
        for (int i = start; i < end; ++i)
            run += x[i];
        total += run;
    }
    return total;
}

// Follows the grouping of blockedSum: the first 1024 values go straight into settled, later ones
// collect in partial until a run is full. The same values in the same order therefore give the
// same sum.
void BlockedRunningSum::add (double v) noexcept
{
    if (n < runLength)
    {
        settled += v;
    }
    else
    {
        partial += v;
        if (++partialCount == runLength)
        {
            settled += partial;
            partial = 0.0;
            partialCount = 0;
        }
    }
    ++n;
}

double BlockedRunningSum::value() const noexcept
{
    return partialCount > 0 ? settled + partial : settled;
}

double loudnessRangeFullSort (const double* values, int n)
{
    std::vector<double> selected;
    for (int i = 0; i < n; ++i)
        if (values[i] >= absoluteGate)
            selected.push_back (values[i]);

    if (selected.empty())
        return 0.0;

    std::vector<double> powers (selected.size());
    for (size_t i = 0; i < selected.size(); ++i)
        powers[i] = std::pow (10.0, selected[i] / 10.0);

    const double mean = blockedSum (powers.data(), (int) powers.size()) / (double) powers.size();
    // The gate is 20 LU below the power mean: for -20 and -50 the mean is about -23, the gate -43,
    // and only -20 remains.
    const double gate = 10.0 * std::log10 (mean) - 20.0;

    std::vector<double> gated;
    for (auto v : selected)
        if (v >= gate)
            gated.push_back (v);

    if (gated.empty())
        return 0.0;

    std::stable_sort (gated.begin(), gated.end());
    const auto idx = percentileIndices ((int) gated.size());
    return gated[(size_t) idx.hi - 1] - gated[(size_t) idx.lo - 1];
}

bool integratedLoudnessFullScan (const double* powers, const double* loudness, int n,
                                 double relativeGate, double& result)
{
    std::vector<double> selected;
    for (int i = 0; i < n; ++i)
        if (loudness[i] > absoluteGate && loudness[i] > relativeGate)
            selected.push_back (powers[i]);

    if (selected.empty())
        return false;

    result = 10.0 * std::log10 (blockedSum (selected.data(), (int) selected.size()) / (double) selected.size()) - 0.691;
    return true;
}

void LoudnessRangeTracker::clear()
{
    values.clear();
    powerSum.clear();
}

void LoudnessRangeTracker::add (double lufs)
{
    // Written as a negation so that NaN is dropped too. The value list and the power sum must take
    // the same entries, because range divides one by the size of the other.
    if (! (lufs >= absoluteGate))
        return;
    values.insert (lufs);
    powerSum.add (std::pow (10.0, lufs / 10.0));
}

double LoudnessRangeTracker::range() const
{
    const int count = values.size();
    if (count == 0)
        return 0.0;

    const double mean = powerSum.value() / (double) count;
    const double gate = 10.0 * std::log10 (mean) - 20.0;
    const int below = values.countLess (gate);
    const int n = count - below;
    if (n <= 0)
        return 0.0;

    const auto idx = percentileIndices (n);
    // The gated values are the upper end of the ordered set, so ranks shift by the number below
    // the gate: with 5 below and 11 left, positions 15 and 6 are subtracted.
    return values.kth (below + idx.hi - 1) - values.kth (below + idx.lo - 1);
}

void IntegratedGateTracker::clear()
{
    blocks.clear();
}

void IntegratedGateTracker::add (double power, double loudness)
{
    if (loudness > absoluteGate)
        blocks.insert (loudness, power);
}

bool IntegratedGateTracker::evaluate (double relativeGate, double& result) const
{
    // A comparison with NaN selects nothing in the full scan, so the answer here is also false,
    // and result stays untouched.
    if (std::isnan (relativeGate))
        return false;
    int n = 0;
    // The higher of the two gates stands for both tests: a relative gate of -75 gives way to -70.
    const double sum = blocks.weightAbove (std::max (relativeGate, absoluteGate), n);
    if (n == 0)
        return false;
    result = 10.0 * std::log10 (sum / (double) n) - 0.691;
    return true;
}
