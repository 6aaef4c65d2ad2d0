#pragma once

#include "dsp/loudness/OrderedValueList.h"

/** Sum of n values: the first 1,024 left to right, then every further run of 1,024 (the last
    may be shorter) summed on its own and added to the running total. */
double blockedSum (const double* x, int n);

/** The same sum built one value at a time, equal to blockedSum over the values so far. */
class BlockedRunningSum
{
public:
    void clear() noexcept { *this = {}; }
    void add (double v) noexcept;
    double value() const noexcept;
    int count() const noexcept { return n; }

private:
    double settled = 0.0;   // the first run and every completed later run
    double partial = 0.0;   // the current, incomplete later run
    int n = 0;
    int partialCount = 0;
};

/** Loudness range of a list of short-term values (LUFS), recomputed from scratch: absolute gate
    -70 LUFS and relative gate 20 LU below the power mean (both inclusive), sorted, and the
    10th to 95th percentile spread with the indices rounded half away from zero. 0 when no value
    passes. The reference for LoudnessRangeTracker. */
double loudnessRangeFullSort (const double* values, int n);

/** Integrated loudness over the block lists, recomputed from scratch: the blocks above -70 LUFS
    and above relativeGate (both strict). Returns false when no block passes. The reference for
    IntegratedGateTracker. */
bool integratedLoudnessFullScan (const double* powers, const double* loudness, int n,
                                 double relativeGate, double& result);

/** The loudness range kept up to date one short-term value at a time; its result equals
    loudnessRangeFullSort over the same values. */
class LoudnessRangeTracker
{
public:
    void clear();
    void add (double shortTermLufs);
    double range() const;
    int gatedCount() const noexcept { return values.size(); }

private:
    OrderedValueList values;    // the values that passed -70 LUFS
    BlockedRunningSum powerSum; // their powers, in arrival order
};

/** The integrated loudness kept cheap per block: the blocks that passed -70 LUFS in loudness
    order with their powers, so each new relative gate costs a walk over chunks, not blocks. */
class IntegratedGateTracker
{
public:
    void clear();
    void add (double power, double loudness);

    /** Loudness of the blocks above both gates; false when none passes. */
    bool evaluate (double relativeGate, double& result) const;

private:
    OrderedValueList blocks;
};
