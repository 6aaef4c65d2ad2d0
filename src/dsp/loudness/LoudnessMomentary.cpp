/*
 * Filters stereo blocks through a two-section cascade chosen by sample rate, gathers the squares
 * in hops of about a tenth of a second and turns the latest four hops into one loudness value. All
 * progress lives in the caller's MomentaryLoudnessState, so the blocks of one stream must arrive
 * in order on the same state. A change of rate restarts the measurement, and the first block after
 * initialise takes the same path. Terminate only marks the filters, which are then set up afresh
 * at their next use.
 */
#include "dsp/loudness/LoudnessMomentary.h"

#include "dsp/loudness/KWeightingFilter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr double fixedRates[MomentaryLoudnessState::numRates] = { 44100.0, 48000.0, 88200.0, 96000.0,
                                                                  176400.0, 192000.0, 352800.0, 384000.0 };
constexpr int lastRecord = MomentaryLoudnessState::numRates - 1;

bool isTabulatedRate (double fs)
{
    return std::find (std::begin (fixedRates), std::end (fixedRates), fs) != std::end (fixedRates);
}

// The last record serves 384 kHz and every rate that has no record of its own; it is designed
// for the actual rate so that such rates get the right weighting.
double lastRecordRateFor (double fs)
{
    if (isTabulatedRate (fs) || ! std::isfinite (fs) || fs <= 0.0)
        return fixedRates[lastRecord];
    return fs;
}

// The loop stops short of the last record because falling through selects it: 48000 gives record
// 1, while 384000 and 50000 both give record 7.
int recordFor (double fs)
{
    for (int i = 0; i < lastRecord; ++i)
        if (fs == fixedRates[i])
            return i;
    return lastRecord;
}

void computeHop (MomentaryLoudnessState& s, double fs)
{
    // With a factor a hair above 0.1 the floor lands on the whole tenth: 48000 gives a hop of 4800
    // and a window just under 19200. The minimum of 1 keeps the hop walk moving at tiny rates.
    s.hop = std::max (1.0, std::floor (0.10000000000000003 * fs));
    if (std::isnan (s.hop))
        s.hop = 1.0;
    s.window = s.hop * 3.999999999999999;
}

void setUpRecord (MomentaryRateFilter& r)
{
    r.state = 1;
    r.setupDone = true;
    r.initialCondition = 0.0;
    r.sectionsState = 1;
    for (auto& z : r.sectionStates)
        z = 0.0;
    for (auto& g : r.scaleValues)
        g = 1.0;
    // Designs from r.sampleRate, so that rate must be in place before the call.
    KWeighting::designCoefficients (r.sampleRate, r.coefficients);
}

// One channel through the two-section cascade in transposed direct form II.
void filterChannel (MomentaryRateFilter& r, int channel, const double* x, double* y, int n)
{
    const double* c = r.coefficients;
    // Each channel owns four states, two per section. Even coefficient indices belong to the first
    // section, odd ones to the second.
    double* z = r.sectionStates + 4 * channel;
    double z11 = z[0], z12 = z[1], z21 = z[2], z22 = z[3];
    const double g1 = r.scaleValues[0], g2 = r.scaleValues[1], g3 = r.scaleValues[2];

    for (int i = 0; i < n; ++i)
    {
        // A non-finite sample would poison the states for good; it counts as silence.
        const double in = std::isfinite (x[i]) ? x[i] : 0.0;
        const double u = g1 * in;
        const double y1 = c[0] * u + z11;
        z11 = c[2] * u - c[8] * y1 + z12;
        z12 = c[4] * u - c[10] * y1;
        const double v = g2 * y1;
        const double y2 = c[1] * v + z21;
        z21 = c[3] * v - c[9] * y2 + z22;
        z22 = c[5] * v - c[11] * y2;
        y[i] = g3 * y2;
    }

    // Written back so that the next block continues the filter without a jump at the boundary.
    z[0] = z11;
    z[1] = z12;
    z[2] = z21;
    z[3] = z22;
}
} // namespace

void loudness_momentary_initialise (MomentaryLoudnessState& s)
{
    for (auto& r : s.rateFilters)
        r.released = true;
    s.constructed = false;
    s.hopReady = false;
    // No valid rate equals -1, so the next call enters the rate-change branch.
    s.lastRate = -1.0;
    s.pending = 0.0;
    s.slot = 1.0;
    s.hopCount = 0.0;
    s.hopSums[0] = s.hopSums[1] = 0.0;
    for (auto& v : s.slotSums)
        v = 0.0;
    s.momentary = -100.0;
}

void loudness_momentary_terminate (MomentaryLoudnessState* s)
{
    for (int i = lastRecord; i >= 0; --i)
    {
        auto& r = s->rateFilters[i];
        if (r.released)
            continue;
        r.released = true;
        // loudness_momentary accepts only state 1 as ready, so a record left at 2 goes through
        // setUpRecord again.
        if (r.state == 1)
            r.state = 2;
        if (r.setupDone && r.sectionsState == 1)
            r.sectionsState = 2;
    }
}

double loudness_momentary (MomentaryLoudnessState** handle, const double* x, const int32_t size[2], double fs)
{
    auto& s = **handle;
    // The stack buffers below hold 512 samples per channel. With no frames the loops do nothing
    // and the held value is returned.
    const int n = std::clamp (size[0], 0, 512);

    if (! s.constructed)
    {
        for (int i = 0; i < MomentaryLoudnessState::numRates; ++i)
        {
            s.rateFilters[i].state = 0;
            s.rateFilters[i].released = false;
            s.rateFilters[i].sampleRate = fixedRates[i];
        }
        s.constructed = true;
    }

    if (! s.hopReady)
    {
        computeHop (s, fs);
        s.hopReady = true;
    }

    if (fs != s.lastRate)
    {
        // Has to precede the loop below and setUpRecord, since both design from this rate.
        s.rateFilters[lastRecord].sampleRate = lastRecordRateFor (fs);

        for (auto& r : s.rateFilters)
        {
            // Records not set up yet are designed by setUpRecord when first used.
            if (r.state != 1)
                continue;
            if (r.sectionsState == 1)
                for (auto& z : r.sectionStates)
                    z = r.initialCondition;
            KWeighting::designCoefficients (r.sampleRate, r.coefficients);
        }

        computeHop (s, fs);
        // Sums gathered so far were scaled by the old window, so none may carry over; the result
        // stays at -100 until four new hops are complete.
        s.pending = 0.0;
        s.slot = 1.0;
        s.hopCount = 0.0;
        s.hopSums[0] = s.hopSums[1] = 0.0;
        for (auto& v : s.slotSums)
            v = 0.0;
        s.momentary = -100.0;
        s.lastRate = fs;
    }

    auto& record = s.rateFilters[recordFor (fs)];
    if (record.state != 1)
    {
        setUpRecord (record);
    }
    else if (record.sectionsState != 1)
    {
        for (auto& z : record.sectionStates)
            z = record.initialCondition;
        record.sectionsState = 1;
    }

    double y1[512], y2[512];
    filterChannel (record, 0, x, y1, n);
    filterChannel (record, 1, x + n, y2, n);

    int i = 0;
    while (i < n)
    {
        // A block may end inside a hop or span several. With a hop of 4800 and blocks of 512, nine
        // blocks leave 4608 pending; the tenth gives 192 samples to finish the hop and its other
        // 320 start the next.
        const double room = s.hop - s.pending;
        int take = n - i;
        if (! std::isnan (room))
            take = (int) std::min ((double) take, std::max (0.0, room));

        for (int k = i; k < i + take; ++k)
        {
            // Dividing by the four-hop window here makes the plain sum of the four slots a
            // channel's mean square.
            s.hopSums[0] += y1[k] * y1[k] / s.window;
            s.hopSums[1] += y2[k] * y2[k] / s.window;
        }
        s.pending += take;
        i += take;

        if (s.pending >= s.hop)
        {
            const int k = (int) s.slot - 1;
            // Overwrites the oldest hop, so the eight slots hold the latest four hops of both
            // channels.
            s.slotSums[k] = s.hopSums[0];
            s.slotSums[4 + k] = s.hopSums[1];
            s.hopCount += 1.0;

            if (s.hopCount > 3.0)
            {
                double p = 0.0;
                for (auto v : s.slotSums)
                    p += v;
                // A summed power of 0.01 gives -20 - 0.691 = -20.691. Digital silence has no
                // logarithm and reads -100.
                s.momentary = p > 0.0 ? 10.0 * std::log10 (p) - 0.691 : -100.0;
            }

            s.pending = 0.0;
            s.hopSums[0] = s.hopSums[1] = 0.0;
            s.slot = s.slot == 4.0 ? 1.0 : s.slot + 1.0;
        }
        else if (take == 0)
        {
            break; // cannot happen with H >= 1; guards against a stuck walk
        }
    }

    return s.momentary;
}
