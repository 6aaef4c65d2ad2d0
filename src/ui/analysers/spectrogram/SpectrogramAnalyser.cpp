/*
 * Turns stereo samples into rows of decibel levels on a logarithmic frequency axis. Samples enter
 * through takeRecords or processAvailableSamples and reach pushSample, which fills one window per
 * derived channel; each full hop runs analyseFrame and smoothChannel, then appendHistoryRow stores
 * the chosen channel in the ring and slideWindows keeps the overlap. Settings and frames share
 * their state under analysisLock, the ring sits under historyLock. Where both are held,
 * analysisLock is taken first, and new code must keep that order or risk a deadlock.
 * copyNewestRows takes historyLock alone, so a reader does not wait for a transform.
 */
#include "ui/analysers/spectrogram/SpectrogramAnalyser.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace
{
// Divides the frame scale so that a full-scale sine at a bin centre reads a little below
// 0 dB at the default size.
constexpr float spectrogramNormalisationGain = 1.25f;

// 10^(dB / 20) and 20 log10 (v) through exp and the natural log, which are cheaper.
constexpr float spectrogramDecibelsToNepers = 0.11512925464970229f;
constexpr float spectrogramNepersToDecibels = 8.685889638065037f;

// Three quarters of a frame, so neighbouring frames overlap by a quarter: 1024 gives a hop of 768
// and 256 shared samples, 2048 gives 1536 and 512.
int spectrogramHopFor (int fftSize)
{
    return (int) std::lround (0.75 * fftSize);
}

// rebuildWindow casts the result straight to JUCE's window enum, so it has to lie in 0..7; 8 or -1
// becomes 2.
int spectrogramWindowTypeOrHann (int type)
{
    return type >= 0 && type < SpectrogramAnalyser::windowTypeCount ? type : SpectrogramAnalyser::hannWindow;
}

// Keeps the front of the source and pads with fill when growing; when shrinking, the tail is
// dropped.
std::vector<float> resizedSpectrogramCopy (const std::vector<float>& source, size_t newSize, float fill)
{
    std::vector<float> result (newSize, fill);
    std::copy_n (source.begin(), std::min (source.size(), newSize), result.begin());
    return result;
}
} // namespace

// The time must be above zero, which the setters check before calling. 0.3 s gives about 0.054,
// 0.05 s about 0.28 and 0.01 s about 0.81. The weight is applied once per frame whatever the hop,
// so the real settling time follows the frame rate: at 44100 Hz about 57 frames a second with a
// hop of 768, about 29 with 1536.
float SpectrogramAnalyser::coefficientForTime (double seconds)
{
    return (float) (1.0 - std::exp (-1.0 / (60.0 * seconds)));
}

SpectrogramAnalyser::SpectrogramAnalyser()
    : averagingCoefficient (coefficientForTime (0.3f)),
      attackCoefficient (coefficientForTime (0.01f)),
      releaseCoefficient (coefficientForTime (0.05f))
{
    transform = std::make_unique<juce::dsp::FFT> (fftOrder);
    rebuildWindow();

    for (int c = 0; c < channelCount; ++c)
    {
        inputBuffers[(size_t) c].assign ((size_t) fftSize, 0.0f);
        fftWorkBuffers[(size_t) c].assign ((size_t) (2 * fftSize), 0.0f);
        smoothedSpectra[(size_t) c].assign ((size_t) displayPointCount, smoothingFloorDb);
    }

    // The row length is still 0 here, so this call is what allocates the ring.
    resetSpectrogramHistory();
    hopSize = spectrogramHopFor (fftSize);
}

SpectrogramAnalyser::~SpectrogramAnalyser() = default;

//==============================================================================
int SpectrogramAnalyser::processAvailableSamples (SharedVisualization::SharedFFTBuffer& ring, int consumer)
{
    // The count waiting when the drain starts is all this call takes, even if the writer adds
    // more meanwhile. Holding the lock across the drain makes each sample's own (recursive)
    // lock a cheap re-entry.
    const juce::ScopedLock sl (analysisLock);
    return ring.drain (consumer, -1, [this] (const SharedVisualization::SharedFFTBuffer::Values& pair)
                       {
                           // The test sits inside the callback so that a disabled analyser still
                           // moves the reader's cursor on and does not meet a backlog when it is
                           // enabled again.
                           if (analysisEnabled)
                               pushSample (pair.left, pair.right);
                       });
}

// Writes one sample per derived channel and, when the hop is full, runs the whole frame on the
// calling thread. The lock is re-entrant, so callers that already hold it for a block may call
// this.
void SpectrogramAnalyser::pushSample (float left, float right)
{
    const juce::ScopedLock sl (analysisLock);

    const float sum = (left + right) * 0.5f;
    // The order must match SpectrogramChannelMode, because channelMode indexes these channels
    // directly. For left 1 and right -1 the sum is 0 and the side is 1.
    const std::array<float, channelCount> derived { sum, left, right, sum, (left - right) * 0.5f };
    // New samples go behind the overlap kept by slideWindows: at size 1024 they fill 256 to 1023,
    // so the window is complete exactly when inputFill reaches the hop.
    const auto position = (size_t) (fftSize - hopSize + inputFill);

    for (int c = 0; c < channelCount; ++c)
        inputBuffers[(size_t) c][position] = derived[(size_t) c];

    // Counted before the hop test, so the sample that completes the frame counts too. After a
    // break at the start of a hop at size 1024, the first hop leaves 256 missing and gives no row;
    // the second reaches 0 and its window holds only new samples.
    if (samplesUntilWhole > 0)
        --samplesUntilWhole;

    if (++inputFill >= hopSize)
    {
        // A window that still reaches back across a break is moved on without a row.
        if (samplesUntilWhole == 0)
        {
            analyseFrame();
            appendHistoryRow();
        }
        // Runs even when no row was written, since it also resets inputFill; without it the next
        // position would lie past the end of the window.
        slideWindows();
    }
}

void SpectrogramAnalyser::restartAfterBreak()
{
    const juce::ScopedLock sl (analysisLock);
    samplesUntilWhole = fftSize;
}

void SpectrogramAnalyser::takeRecords (const Pair* pairs, int count)
{
    // Held for the whole block, so no setting can change between two of its samples.
    const juce::ScopedLock sl (analysisLock);
    if (! analysisEnabled)
        return;

    for (int i = 0; i < count; ++i)
        pushSample (pairs[i].left, pairs[i].right);
}

void SpectrogramAnalyser::analyseFrame()
{
    // Built lazily here, so a change of rate or size only has to clear the flag. It must happen
    // before smoothChannel reads the table.
    if (! pointSourcesValid)
        rebuildPointSources();

    // The first and the Nyquist bin have no mirrored twin, so they get 1/N; the bins between stand
    // for two halves of the energy and get 2/N.
    const float edgeScale = 1.0f / (float) fftSize;
    const float innerScale = 2.0f / (float) fftSize;
    const int half = fftSize / 2;

    for (int c = 0; c < channelCount; ++c)
    {
        auto* work = fftWorkBuffers[(size_t) c].data();
        // Only the first half of the work area is input; the JUCE transform works in place and
        // needs room for 2N floats.
        std::copy_n (inputBuffers[(size_t) c].data(), fftSize, work);
        juce::FloatVectorOperations::multiply (work, windowTable.data(), fftSize);
        juce::FloatVectorOperations::multiply (work, frameScale, fftSize);

        // Only bins 0 .. N/2 are read, so the mirrored upper half is not computed (its
        // entries stay zero, the lower half is the same either way).
        transform->performFrequencyOnlyForwardTransform (work, true);

        work[0] *= edgeScale;
        work[half] *= edgeScale;
        juce::FloatVectorOperations::multiply (work + 1, innerScale, half - 1);

        smoothChannel (c);
        hasData[(size_t) c].store (true, std::memory_order_relaxed);
    }
}

// Smooths in two stages that share one stored value per point: an average of linear magnitudes,
// then an attack or release step in decibels. From silence, a magnitude of 1 with a weight of
// 0.054 averages to about -25 dB, and the attack of 0.81 then moves the point from -100 to about
// -39 dB.
void SpectrogramAnalyser::smoothChannel (int channel)
{
    const auto* bins = fftWorkBuffers[(size_t) channel].data();
    auto& smoothed = smoothedSpectra[(size_t) channel];
    const float alpha = averagingCoefficient;

    for (int l = 0; l < displayPointCount; ++l)
    {
        const auto& source = pointSources[(size_t) l];
        float m = 0.0f;

        // Points at or above Nyquist keep magnitude 0 and so fall towards the floor. For bin N/2
        // the upper neighbour is still inside the 2N work area.
        if (source.belowNyquist)
            m = (1.0f - source.fraction) * bins[source.bin] + source.fraction * bins[source.bin + 1];

        const float previous = smoothed[(size_t) l];
        // A point resting at the floor counts as true zero, not as the tiny magnitude of -100 dB.
        const float previousMagnitude = previous > smoothingFloorDb ? std::exp (previous * spectrogramDecibelsToNepers) : 0.0f;
        const float v = alpha * m + (1.0f - alpha) * previousMagnitude;

        // Written so that a magnitude that is not a number (a sample that was not) reads as
        // the floor instead of sticking in the spectrum.
        float level = smoothingFloorDb;
        if (v > 0.0f)
        {
            const float db = spectrogramNepersToDecibels * std::log (v);
            level = db > smoothingFloorDb ? db : smoothingFloorDb;
        }
        level = std::min (level, smoothingCeilingDb);

        // Compared with the stored level, not the raw magnitude, so a point rises fast and falls
        // at the release time.
        const float c = level > previous ? attackCoefficient : releaseCoefficient;
        smoothed[(size_t) l] = previous + (level - previous) * c;
    }
}

// Called with analysisLock held; historyLock is added only for this copy, after the transform is
// done.
void SpectrogramAnalyser::appendHistoryRow()
{
    const juce::ScopedLock sl (historyLock);

    if (spectrogramHistory.empty() || historyRowLength != displayPointCount)
        sizeHistory();

    // All channels are smoothed on each frame, but only this one is stored, so older rows keep the
    // channel they were written with.
    const auto& source = smoothedSpectra[(size_t) juce::jlimit (0, channelCount - 1, channelMode)];
    auto* row = spectrogramHistory.data() + (size_t) historyWriteIndex * (size_t) historyRowLength;

    for (int l = 0; l < historyRowLength; ++l)
    {
        float value = l < (int) source.size() ? source[(size_t) l] : dbFloor;

        if (! std::isfinite (value) || value < dbFloor)
            value = dbFloor;
        else
            value = std::min (value, dbCeiling);

        row[l] = value;
    }

    historyWriteIndex = (historyWriteIndex + 1) % historyCapacity;
    historyFilledCount = std::min (historyFilledCount + 1, historyCapacity);
    // Counts on through history resets, and the release order pairs with the acquire in
    // getRowsWritten.
    rowsWritten.fetch_add (1, std::memory_order_release);
}

void SpectrogramAnalyser::slideWindows()
{
    inputFill = 0;
    const int kept = fftSize - hopSize;

    for (auto& window : inputBuffers)
    {
        // The ranges may overlap, which a forward copy allows because the destination starts
        // before the source.
        std::copy (window.begin() + hopSize, window.end(), window.begin());
        std::fill (window.begin() + kept, window.end(), 0.0f);
    }
}

//==============================================================================
void SpectrogramAnalyser::rebuildWindow()
{
    windowTable.assign ((size_t) fftSize, 0.0f);
    juce::dsp::WindowingFunction<float>::fillWindowingTables (windowTable.data(), (size_t) fftSize,
                                                              (juce::dsp::WindowingFunction<float>::WindowingMethod) windowType,
                                                              true, 0.0f);
    windowPower = 0.0;
    for (auto w : windowTable)
        windowPower += (double) w * (double) w;

    // JUCE normalises the table to a mean of 1, so its power depends on the window type, and the
    // scale must be recomputed whenever the table is. The power grows roughly with N, so the scale
    // about doubles from 1024 to 2048.
    frameScale = (float) ((double) fftSize * (double) fftSize
                          / (1024.0 * (double) spectrogramNormalisationGain * (double) spectrogramNormalisationGain * windowPower));
}

void SpectrogramAnalyser::rebuildPointSources()
{
    pointSources.assign ((size_t) displayPointCount, {});
    const float binWidth = (float) (sampleRate / (double) fftSize);
    const double nyquist = sampleRate / 2.0;

    for (int l = 0; l < displayPointCount; ++l)
    {
        // Point 256 of 512 lies at about 632 Hz; at 44100 Hz and size 1024 a bin is about 43.07 Hz
        // wide, so x is about 14.69: bin 14 with a fraction of 0.69.
        const float f = 20.0f * std::pow (1000.0f, (float) l / (float) displayPointCount);
        auto& source = pointSources[(size_t) l];
        source.belowNyquist = (double) f < nyquist;

        if (source.belowNyquist)
        {
            const float x = f / binWidth;
            // x can round up to the Nyquist bin itself; its upper neighbour then has weight 0.
            source.bin = std::min ((int) x, fftSize / 2);
            source.fraction = x - (float) source.bin;
        }
    }

    pointSourcesValid = true;
}

void SpectrogramAnalyser::sizeHistory()
{
    spectrogramHistory.assign ((size_t) historyCapacity * (size_t) displayPointCount, dbFloor);
    historyRowLength = displayPointCount;
}

//==============================================================================
void SpectrogramAnalyser::configureFft (int order, int newWindowType)
{
    order = juce::jlimit (minimumOrder, maximumOrder, order);
    newWindowType = spectrogramWindowTypeOrHann (newWindowType);

    if (order == fftOrder)
        return;

    // Held to the end, so no frame can run while the size, window, buffers and hop disagree.
    const juce::ScopedLock sl (analysisLock);

    fftOrder = order;
    fftSize = 1 << order;
    windowType = newWindowType;
    transform = std::make_unique<juce::dsp::FFT> (fftOrder);
    rebuildWindow();

    // Must be set before the spectra are resized and the history is reset, as both take their
    // length from it.
    displayPointCount = fftSize / 2;

    for (int c = 0; c < channelCount; ++c)
    {
        // Going from 1024 to 2048, the next sample lands at index 512, so of the kept samples only
        // the first 512 reach the next frame.
        inputBuffers[(size_t) c] = resizedSpectrogramCopy (inputBuffers[(size_t) c], (size_t) fftSize, 0.0f);
        fftWorkBuffers[(size_t) c] = resizedSpectrogramCopy (fftWorkBuffers[(size_t) c], (size_t) (2 * fftSize), 0.0f);
        smoothedSpectra[(size_t) c] = resizedSpectrogramCopy (smoothedSpectra[(size_t) c], (size_t) displayPointCount, smoothingFloorDb);
    }

    pointSourcesValid = false;
    resetSpectrogramHistory();
    inputFill = 0;
    samplesUntilWhole = 0;
    hopSize = spectrogramHopFor (fftSize);
}

void SpectrogramAnalyser::setWindowType (int newWindowType)
{
    const juce::ScopedLock sl (analysisLock);
    windowType = spectrogramWindowTypeOrHann (newWindowType);
    rebuildWindow();
}

void SpectrogramAnalyser::setAveragingTime (float seconds)
{
    if (std::isfinite (seconds) && seconds > 0.0f)
    {
        const juce::ScopedLock sl (analysisLock);
        averagingTime = seconds;
        averagingCoefficient = coefficientForTime (seconds);
    }
}

void SpectrogramAnalyser::setReleaseTime (float seconds)
{
    if (std::isfinite (seconds) && seconds > 0.0f)
    {
        const juce::ScopedLock sl (analysisLock);
        releaseTime = seconds;
        releaseCoefficient = coefficientForTime (seconds);
    }
}

void SpectrogramAnalyser::setDbFloor (float db)
{
    if (std::isfinite (db))
    {
        const juce::ScopedLock sl (analysisLock);
        dbFloor = db;
        dbCeiling = 0.0f;
    }
}

void SpectrogramAnalyser::setSampleRate (double rate)
{
    if (std::isfinite (rate) && rate > 0.0 && rate != sampleRate)
    {
        const juce::ScopedLock sl (analysisLock);
        sampleRate = rate;
        pointSourcesValid = false;
    }
}

void SpectrogramAnalyser::setChannelMode (int mode)
{
    const juce::ScopedLock sl (analysisLock);
    channelMode = juce::jlimit (0, channelCount - 1, mode);
}

bool SpectrogramAnalyser::setEnabled (bool shouldBeEnabled)
{
    const juce::ScopedLock sl (analysisLock);
    if (shouldBeEnabled == analysisEnabled)
        return false;

    analysisEnabled = shouldBeEnabled;
    // The lock is still held, so no frame can slip in between the switch and the clearing.
    clearAnalysisState();
    return true;
}

void SpectrogramAnalyser::clearAnalysisState()
{
    {
        const juce::ScopedLock sl (analysisLock);

        for (int c = 0; c < channelCount; ++c)
        {
            inputBuffers[(size_t) c].assign ((size_t) fftSize, 0.0f);
            fftWorkBuffers[(size_t) c].assign ((size_t) (2 * fftSize), 0.0f);
            smoothedSpectra[(size_t) c].assign ((size_t) displayPointCount, smoothingFloorDb);
        }

        inputFill = 0;
        // No break is pending afterwards, so the first row comes after one hop, with silence in
        // the overlap part of its window.
        samplesUntilWhole = 0;
    }

    resetSpectrogramHistory();
}

void SpectrogramAnalyser::resetSpectrogramHistory()
{
    const juce::ScopedLock sl (historyLock);

    // Refilled in place while the row length holds, so a reset allocates only after a size
    // change.
    if (historyRowLength == displayPointCount && ! spectrogramHistory.empty())
        std::fill (spectrogramHistory.begin(), spectrogramHistory.end(), dbFloor);
    else
        sizeHistory();

    historyWriteIndex = 0;
    historyFilledCount = 0;
}

//==============================================================================
bool SpectrogramAnalyser::channelHasData (int channel) const noexcept
{
    // The flag is raised by analyseFrame and not lowered by a clear, so it tells that a frame was
    // analysed at some time.
    return channel >= 0 && channel < channelCount && hasData[(size_t) channel].load (std::memory_order_relaxed);
}

bool SpectrogramAnalyser::anyChannelHasData() const noexcept
{
    return std::any_of (hasData.begin(), hasData.end(), [] (const auto& b) { return b.load (std::memory_order_relaxed); });
}

int SpectrogramAnalyser::getHistoryWriteIndex() const
{
    const juce::ScopedLock sl (historyLock);
    return historyWriteIndex;
}

int SpectrogramAnalyser::getHistoryFilledCount() const
{
    const juce::ScopedLock sl (historyLock);
    return historyFilledCount;
}

// Takes a raw ring position, not an age; an index outside the ring gives an empty vector.
std::vector<float> SpectrogramAnalyser::getHistoryRow (int ringIndex) const
{
    const juce::ScopedLock sl (historyLock);

    if (ringIndex < 0 || ringIndex >= historyCapacity || historyRowLength == 0)
        return {};

    const auto* row = spectrogramHistory.data() + (size_t) ringIndex * (size_t) historyRowLength;
    return { row, row + historyRowLength };
}

std::vector<float> SpectrogramAnalyser::getSmoothedSpectrum (int channel) const
{
    const juce::ScopedLock sl (analysisLock);
    return channel >= 0 && channel < channelCount ? smoothedSpectra[(size_t) channel] : std::vector<float> {};
}

std::vector<float> SpectrogramAnalyser::getInputWindow (int channel) const
{
    const juce::ScopedLock sl (analysisLock);
    return channel >= 0 && channel < channelCount ? inputBuffers[(size_t) channel] : std::vector<float> {};
}

int SpectrogramAnalyser::copyNewestRows (int maxRows, std::vector<float>& destination, int& pointsPerRow) const
{
    const juce::ScopedLock sl (historyLock);

    // A negative maxRows gives 0 rows; pointsPerRow is set even then.
    const int n = std::max (0, std::min ({ historyFilledCount, historyCapacity, maxRows }));
    pointsPerRow = historyRowLength;
    destination.resize ((size_t) n * (size_t) historyRowLength);

    for (int k = 0; k < n; ++k)
    {
        // The second modulo lifts negative positions back into the ring: with the write index at 3
        // and 5 rows wanted, the oldest is -2, which becomes 1078.
        const int ringIndex = ((historyWriteIndex - n + k) % historyCapacity + historyCapacity) % historyCapacity;
        const auto* row = spectrogramHistory.data() + (size_t) ringIndex * (size_t) historyRowLength;
        std::copy_n (row, historyRowLength, destination.data() + (size_t) k * (size_t) historyRowLength);
    }

    return n;
}
