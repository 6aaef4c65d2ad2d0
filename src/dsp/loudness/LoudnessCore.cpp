/*
 * Measures a stereo block: processEntryPoint brings plugin, meter and filter up to date, weights
 * the samples, squares them and walks the squares twice, once for each window length. Each
 * completed window reports its power to a callback that updates the loudness figures and the
 * gating trackers. The walk positions live in the meter, so results do not depend on how the
 * signal is cut into blocks, apart from rounding. Setup runs from the outside in, because
 * resetImpl hands the rate and weights to the meter before the meter sets itself up.
 */
#include "dsp/loudness/LoudnessCore.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();

// One of the meter's two hop walks (momentary or short-term) over the scaled squares of a block.
struct HopWalk
{
    double* slots;          // hopsPerWindow per channel, channel 1's first
    // These three refer to the meter's own fields, so the walk resumes in the next block where
    // this one stopped.
    double& pending;
    double& slot;
    double& hopCount;
    double hop;
    double hopsPerWindow;
};

// Every slot collects all samples, but the slots are emptied one hop apart, so at each hop end one
// of them holds exactly the last hopsPerWindow hops. With 4 slots, slot 4 completes hops 1 to 4,
// then slot 1, emptied after hop 1, completes hops 2 to 5. No past samples need to be stored.
template <typename OnWindow>
void walkHops (HopWalk w, const double* p1, const double* p2, int n, const double weights[2], OnWindow&& onWindow)
{
    const int slotsPerChannel = (int) w.hopsPerWindow;
    auto addToSlots = [&] (int from, int count)
    {
        const double s1 = blockedSum (p1 + from, count);
        const double s2 = blockedSum (p2 + from, count);
        for (int k = 0; k < slotsPerChannel; ++k)
        {
            w.slots[k] += s1;
            w.slots[slotsPerChannel + k] += s2;
        }
    };

    int p = 0;
    int rows = n;
    // pending stays below hop, so at least one sample is needed. With a hop of 4800 and blocks of
    // 512, nine blocks leave 4608 pending; the tenth takes 192 to finish the hop and leaves 320.
    double need = w.hop - w.pending;

    if ((double) rows >= need)
    {
        do
        {
            const int take = (int) need;
            addToSlots (p, take);
            w.hopCount += 1.0;

            const int k = (int) w.slot - 1;
            // Until hopsPerWindow hops have passed since the last clear, the slot covers less than
            // a full window and is emptied without being reported.
            if (w.hopCount > w.hopsPerWindow - 1.0)
                onWindow (weights[0] * w.slots[k] + weights[1] * w.slots[slotsPerChannel + k]);
            w.slots[k] = 0.0;
            w.slots[slotsPerChannel + k] = 0.0;

            w.slot = w.slot == w.hopsPerWindow ? 1.0 : w.slot + 1.0;
            p += take;
            rows -= take;
            need = w.hop;
        }
        while ((double) rows >= w.hop);
        w.pending = rows;
    }
    else
    {
        w.pending += n;
    }

    // The tail belongs to the next hop and must be added after the finished slot was emptied, or
    // it would be lost from that slot.
    if (rows > 0)
        addToSlots (p, rows);
}

void clearHopRecord (double* slots, int count, double& pending, double& slot, double& loudness, double& hopCount)
{
    std::fill (slots, slots + count, 0.0);
    pending = 0.0;
    slot = 1.0;
    loudness = -inf;
    hopCount = 0.0;
}
} // namespace

namespace coder
{
void loudnessMeter::computeWindowGeometry()
{
    // A hop of at least one sample keeps walkHops moving; a hop of zero would never use up the
    // block. Rounding the quotient gives 4 hops here and 30 below, which match the 8 and 60 slots
    // for two channels.
    momentaryHop = std::max (1.0, std::floor (0.10000000000000003 * sampleRate));
    momentaryWindow = 3.999999999999999 * momentaryHop;
    momentaryHopsPerWindow = std::round (momentaryWindow / momentaryHop);
    shortTermHop = std::max (1.0, std::floor (0.1 * sampleRate));
    shortTermWindow = 30.0 * shortTermHop;
    shortTermHopsPerWindow = std::round (shortTermWindow / shortTermHop);

    // A rate that is not a number would leave the walks without a hop length.
    if (std::isnan (momentaryHop)) { momentaryHop = 1.0; momentaryWindow = 3.999999999999999; momentaryHopsPerWindow = 4.0; }
    if (std::isnan (shortTermHop)) { shortTermHop = 1.0; shortTermWindow = 30.0; shortTermHopsPerWindow = 30.0; }
}

void loudnessMeter::clearMeasurements()
{
    clearHopRecord (momentarySlots, 8, momentaryPending, momentarySlot, momentaryLoudness, momentaryHopCount);
    clearHopRecord (shortTermSlots, 60, shortTermPending, shortTermSlot, shortTermLoudness, shortTermHopCount);
    integrated.integratedLoudness = -inf;
    integrated.gatedPowerSum = 0.0;
    integrated.gatedBlockCount = 0.0;
    // With an infinite gate nothing passes until the first window above -70 LUFS sets a finite
    // one.
    integrated.relativeGate = inf;
    loudnessRange = 0.0;
    integratedGate.clear();
    rangeTracker.clear();
}

void sum (const array<double, 2>& x, double out[2])
{
    const int n = x.size (0);
    out[0] = blockedSum (x.data(), n);
    out[1] = blockedSum (x.data() + n, n);
}
} // namespace coder

void derivedAudioPlugin::resetImpl()
{
    meter.sampleRate = sampleRate;
    std::copy (std::begin (channelWeights), std::end (channelWeights), meter.channelWeights);
    // A meter that is not set up needs only the rate and weights, as its first block does the
    // rest.
    if (meter.state != 1)
        return;

    meter.propertiesChanged = true;
    if (meter.weightingFilter.state == 1)
        KWeighting::reset (meter.weightingFilter);
    meter.weightingFilter.sampleRate = meter.sampleRate;
    meter.computeWindowGeometry();
    // Has to accompany the new geometry: a pending count or slot sum from the old hop length would
    // not fit the new one.
    meter.clearMeasurements();
}

void setLoudnessCoreDefaults (LoudnessMeterPluginPersistentData& pd)
{
    static constexpr double weights[5] = { 1.0, 1.0, 1.0, 1.41, 1.41 };
    auto& plugin = pd.plugin;
    plugin.sampleRate = 44100.0;
    std::copy (std::begin (weights), std::end (weights), plugin.channelWeights);
    plugin.state = 0;
    plugin.released = false;

    auto& m = plugin.meter;
    m.state = 0;
    m.released = false;
    m.sampleRate = 44100.0;
    std::copy (std::begin (weights), std::end (weights), m.channelWeights);
    m.channelCount = -1.0;
    // Later blocks then keep whatever rate and weights the owner has set since.
    pd.defaulted = true;
}

void processEntryPoint (LoudnessMeterPluginStackData* work, double samplesPerFrame,
                        const double* left, const int* leftSize,
                        const double* right, const int* /*rightSize*/,
                        double* leftOut, int* leftOutSize,
                        double* rightOut, int* rightOutSize)
{
    auto& pd = *work->pd;
    if (! pd.defaulted)
        setLoudnessCoreDefaults (pd);

    // The left size counts for both channels, so right and both outputs must hold at least n
    // samples.
    const int n = std::max (0, *leftSize);

    // Non-finite samples count as silence: in the filter states they would silence every
    // figure until the meter is set up again.
    auto& x = work->block;
    x.resize ((size_t) (2 * n));
    for (int i = 0; i < n; ++i)
    {
        x[(size_t) i] = std::isfinite (left[i]) ? left[i] : 0.0;
        x[(size_t) (n + i)] = std::isfinite (right[i]) ? right[i] : 0.0;
    }

    auto& plugin = pd.plugin;
    if (plugin.state != 1)
    {
        plugin.state = 1;
        plugin.setupDone = true;
        plugin.resetImpl();
    }

    auto& m = plugin.meter;
    if (m.state != 1)
    {
        m.state = 1;
        m.channelCount = 2.0;
        m.activeWeights[0] = m.channelWeights[0];
        m.activeWeights[1] = m.channelWeights[1];
        // Makes prepareRun set the filter up from nothing, with the rate assigned below.
        m.weightingFilter.state = 0;
        m.weightingFilter.released = false;
        std::fill (std::begin (m.truePeakHistory), std::end (m.truePeakHistory), 0.0);
        m.weightingFilter.sampleRate = m.sampleRate;
        m.computeWindowGeometry();
        m.clearMeasurements();
        m.setupDone = true;
        m.propertiesChanged = false;
    }
    else if (m.propertiesChanged)
    {
        m.propertiesChanged = false;
        m.activeWeights[0] = m.channelWeights[0];
        m.activeWeights[1] = m.channelWeights[1];
    }

    KWeighting::prepareRun (m.weightingFilter);

    auto& y = work->weighted;
    y.resize ((size_t) (2 * n));
    KWeighting::runChannel (m.weightingFilter, 0, x.data(), y.data(), n);
    KWeighting::runChannel (m.weightingFilter, 1, x.data() + n, y.data() + n, n);

    auto& squares = work->squares;
    squares.resize ((size_t) (2 * n));

    // Dividing by the window length first turns each slot sum into a mean square. A constant
    // weighted level of 0.1 in both channels, with weights of 1, gives a power of 0.02 and so
    // -17.68 LUFS.
    for (int i = 0; i < 2 * n; ++i)
        squares[(size_t) i] = y[(size_t) i] * y[(size_t) i] / m.momentaryWindow;

    walkHops ({ m.momentarySlots, m.momentaryPending, m.momentarySlot, m.momentaryHopCount, m.momentaryHop, m.momentaryHopsPerWindow },
              squares.data(), squares.data() + n, n, m.activeWeights,
              [&m] (double power)
              {
                  auto& rec = m.integrated;
                  const double loudness = 10.0 * std::log10 (power) - 0.691;
                  m.momentaryLoudness = loudness;

                  if (loudness > -70.0)
                  {
                      rec.gatedPowerSum += power;
                      rec.gatedBlockCount += 1.0;
                      // The gate lies 10 LU below the mean of all windows above -70 and already
                      // includes this one. Powers of 0.01 and 0.0001 average 0.00505, which puts
                      // the gate at -33.66; the second window, at -40.69, drops out and the
                      // integrated value is -20.69.
                      rec.relativeGate = 10.0 * std::log10 (rec.gatedPowerSum / rec.gatedBlockCount) - 0.691 - 10.0;
                  }

                  m.integratedGate.add (power, loudness);
                  double value = 0.0;
                  if (m.integratedGate.evaluate (rec.relativeGate, value))
                      rec.integratedLoudness = value;
              });

    // The buffer is reused, so the momentary walk must be finished by now.
    for (int i = 0; i < 2 * n; ++i)
        squares[(size_t) i] = y[(size_t) i] * y[(size_t) i] / m.shortTermWindow;

    walkHops ({ m.shortTermSlots, m.shortTermPending, m.shortTermSlot, m.shortTermHopCount, m.shortTermHop, m.shortTermHopsPerWindow },
              squares.data(), squares.data() + n, n, m.activeWeights,
              [&m] (double power)
              {
                  const double loudness = 10.0 * std::log10 (power) - 0.691;
                  m.shortTermLoudness = loudness;
                  m.rangeTracker.add (loudness);
                  m.loudnessRange = m.rangeTracker.range();
              });

    const int outCount = samplesPerFrame < 1.0 ? 0 : (int) samplesPerFrame;
    // The outputs receive the input as it came, including any non-finite samples.
    std::copy (left, left + n, leftOut);
    std::copy (right, right + n, rightOut);
    *leftOutSize = outCount;
    *rightOutSize = outCount;
}
