/*
 * Turns queued design requests into finished correction filters on a background thread. The worker
 * loop takes the newest request, brings its curve onto a fixed frequency grid, smooths it and
 * designs either a biquad cascade or a pair of FIR convolutions. The result leaves as one payload
 * through pendingPayload, which the audio thread empties at the start of a block. Both design
 * paths compare the request's generation with currentGeneration before publishing, so a design
 * found to be superseded is dropped. The same loop destroys the convolutions and payloads that the
 * audio thread parks.
 */
#include "dsp/correction/PostDSPEQProcessor.h"
#include "dsp/correction/SosRateRule.h"

#include "dsp/correction/PostDSPEQCascadeDesign.h"
#include "dsp/correction/PostDSPEQFirDesign.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

namespace
{
// How long a new convolution may take to install its response before the design counts as
// failed; far above the few milliseconds a 65,536-tap response needs.
constexpr double installTimeoutSeconds = 10.0;

// Gives the response in dB from 0 Hz to half the sample rate. Unusable input leaves both vectors
// empty, which updateResponseCache then treats as no valid response.
void computeFirFrequencyResponse (const float* impulse, int length, float sampleRate,
                                  std::vector<float>& frequencies, std::vector<float>& magnitudes)
{
    frequencies.clear();
    magnitudes.clear();

    if (impulse == nullptr || length <= 0 || ! (sampleRate > 0.0f))
        return;

    // The zero-filled tail of the input pads short responses, so the display keeps a fine enough
    // axis: 1000 taps give n = 2048, order 11 and 1025 bins.
    const auto n = juce::jmax (2048, juce::nextPowerOfTwo (length));
    const auto order = juce::roundToInt (std::log2 ((double) n));
    juce::dsp::FFT fft (order);
    std::vector<juce::dsp::Complex<float>> input ((size_t) n), data ((size_t) n);

    for (int i = 0; i < length; ++i)
        input[(size_t) i] = { impulse[i], 0.0f };

    // Out of place: the FFTW-backed transform is planned that way and gives garbage in place.
    fft.perform (input.data(), data.data(), false);

    const auto bins = n / 2 + 1;
    frequencies.resize ((size_t) bins);
    magnitudes.resize ((size_t) bins);

    for (int j = 0; j < bins; ++j)
    {
        frequencies[(size_t) j] = (float) j * (sampleRate / (float) n);
        // The floor keeps the logarithm finite for an empty bin, which then reads -200 dB.
        magnitudes[(size_t) j] = 20.0f * std::log10 (juce::jmax (1.0e-10f, std::abs (data[(size_t) j])));
    }
}

/** Runs silence through a new convolution until it uses the loaded response (JUCE builds the
    engine on its loader thread after the first process call), then ends its crossfade from
    pass-through, so the audio thread never hears unfiltered audio from it. */
bool waitUntilInstalled (juce::dsp::Convolution& convolution, int expectedLength, int blockSize)
{
    juce::AudioBuffer<float> silence (1, juce::jmax (1, blockSize));
    const auto deadline = std::chrono::steady_clock::now()
                        + std::chrono::milliseconds ((int) (installTimeoutSeconds * 1000.0));

    for (;;)
    {
        silence.clear();
        juce::dsp::AudioBlock<float> block (silence);
        juce::dsp::ProcessContextReplacing<float> context (block);
        convolution.process (context);

        // The sizes can match because createPreparedConvolution loads without trimming and at the
        // same rate it prepared for, so the tap count survives the load.
        if (convolution.getCurrentIRSize() == expectedLength)
            break;

        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    convolution.reset();
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::runDesignWorker()
{
    for (;;)
    {
        std::shared_ptr<IRComputeTask> task;

        {
            std::unique_lock<std::mutex> lock (taskMutex);
            // retirePending wakes the worker without a design to do, since the audio thread also
            // relies on it to free what it has parked.
            taskCondition.wait (lock, [this] { return workerStop || queuedTaskCount > 0 || retirePending.load(); });

            // A stop wins over queued requests, which are then not designed.
            if (workerStop)
                break;

            // Only the newest request is designed; the older ones are released here, on the
            // worker, never on the audio thread that queued them.
            for (int i = 0; i < queuedTaskCount; ++i)
            {
                // Each assignment lets go of the request taken one step earlier: with three
                // queued, the loop ends holding the one at index 2.
                task = std::move (taskQueue[(size_t) i]);
                taskQueue[(size_t) i].reset();
            }

            // Must happen under taskMutex, because queueHeldTask uses this count as the index for
            // its next entry.
            queuedTaskCount = 0;
        }

        // Emptied before the design starts, because adoptPendingPayload puts off an installation
        // while the retired list has no room for the outgoing pair.
        emptyRetiredList();

        if (task != nullptr && ! shuttingDown.load())
            designTask (*task);

        // Frees whatever the audio thread parked while the design was running.
        emptyRetiredList();
        task.reset();
    }

    emptyRetiredList();
}

void PostDSPEQProcessor::designTask (const IRComputeTask& task)
{
    const auto& curve = task.curve;

    if (curve == nullptr || curve->frequencies.size() < 2 || curve->leftDb.size() != curve->frequencies.size()
        || curve->rightDb.size() != curve->frequencies.size())
        return;

    // Counts requests that passed the check above, whether or not their design succeeds.
    ++designsStarted;

    // Nothing above this worker could catch an exception: running out of memory anywhere in
    // a design fails that design, and the filter in use stays.
    try
    {
        // Allocated inside the try block so that a failure here is reported like one deeper in the
        // design.
        std::vector<double> left ((size_t) gridSize), right ((size_t) gridSize);
        resampleToDesignGrid (curve->frequencies, curve->leftDb, left.data());
        resampleToDesignGrid (curve->frequencies, curve->rightDb, right.data());
        applyResponseSmoothing (left.data());
        applyResponseSmoothing (right.data());

        if (task.useSosFilters)
            designCascade (task, left.data(), right.data());
        else
            designFir (task, left.data(), right.data());
    }
    catch (const std::bad_alloc&)
    {
        failDesign (task, "Not enough memory to design the correction filter.");
    }
}

// Publishes nothing, so the installed filter keeps running. The message is stored before the
// notification, so a listener that reads it then finds it in place.
void PostDSPEQProcessor::failDesign (const IRComputeTask& task, const juce::String& message)
{
    // Only a current request's failure is news; a stale one was superseded anyway.
    if (shuttingDown.load() || task.generation != currentGeneration.load())
        return;

    {
        const std::lock_guard<std::mutex> lock (designErrorMutex);
        lastDesignError = message;
    }

    notifyResponseUpdatedAsync();
}

void PostDSPEQProcessor::designCascade (const IRComputeTask& task, const double* leftGrid, const double* rightGrid)
{
    PostDSPEQCascadeDesign::Result result;
    juce::String error;

    if (! PostDSPEQCascadeDesign::design (leftGrid, rightGrid, task.firSize, task.sampleRate, task.freqSpacingType,
                                          task.oversample, result, error))
    {
        failDesign (task, error);
        return;
    }

    // The design may have taken a while; a superseded one must not overwrite the cached response
    // below.
    if (shuttingDown.load() || currentGeneration.load() != task.generation)
        return;

    auto payload = std::make_shared<IRPayload>();
    payload->filterType = 1;
    payload->sosLeftB = result.leftB;
    payload->sosLeftA = result.leftA;
    payload->sosRightB = result.rightB;
    payload->sosRightA = result.rightA;
    // The coefficients belong to the design's own rate, which is why the display response is
    // evaluated at it and not at task.sampleRate.
    payload->sosSampleRate = result.designSampleRate;
    payload->sosOversample = task.oversample;
    payload->generation = task.generation;
    payload->latencySamples = ZARO_PostDSPEQ::sosConverterLatencySamples (task.sampleRate, task.oversample);

    // Both channels are evaluated at the same rate, so the left channel's frequency axis serves
    // both and the right one is discarded.
    std::vector<float> frequencies, leftDb, rightDb, unusedAxis;
    PostDSPEQCascadeDesign::displayResponse (result.leftB, result.leftA, result.designSampleRate, frequencies, leftDb);
    PostDSPEQCascadeDesign::displayResponse (result.rightB, result.rightA, result.designSampleRate, unusedAxis, rightDb);
    updateResponseCache (std::move (frequencies), std::move (leftDb), std::move (rightDb));

    {
        // A cascade has no impulse response to offer, so copies from an earlier FIR design are
        // removed.
        const std::lock_guard<std::mutex> lock (irCopyMutex);
        leftIrCopy.clear();
        rightIrCopy.clear();
        irCopySampleRate = 0.0f;
    }

    publish (std::move (payload));
}

void PostDSPEQProcessor::designFir (const IRComputeTask& task, const double* leftGrid, const double* rightGrid)
{
    std::vector<double> left, right;
    juce::String error;

    if (! PostDSPEQFirDesign::derive (leftGrid, rightGrid, task.firSize, task.sampleRate, task.firLinearPhase, left, right, error))
    {
        failDesign (task, error);
        return;
    }

    if (shuttingDown.load() || currentGeneration.load() != task.generation || left.empty() || right.empty())
        return;

    auto payload = std::make_shared<IRPayload>();
    payload->filterType = 0;
    payload->generation = task.generation;
    // A linear-phase response is centred, so it delays by half its length: 16384 taps give 8192
    // samples. The audio thread delays the dry signal by this figure and waits as many samples
    // before fading the filter in.
    payload->latencySamples = task.firLinearPhase ? (int32_t) (left.size() / 2) : 0;

    auto toBuffer = [] (const std::vector<double>& samples)
    {
        juce::AudioBuffer<float> buffer (1, (int) samples.size());
        auto* out = buffer.getWritePointer (0);

        for (size_t i = 0; i < samples.size(); ++i)
            out[i] = (float) samples[i];

        return buffer;
    };

    auto leftBuffer = toBuffer (left);
    auto rightBuffer = toBuffer (right);
    // Read now because the buffers are moved into the convolutions below, while the lengths are
    // still needed to wait for them.
    const auto leftLength = leftBuffer.getNumSamples();
    const auto rightLength = rightBuffer.getNumSamples();

    {
        const std::lock_guard<std::mutex> lock (irCopyMutex);
        leftIrCopy.assign (leftBuffer.getReadPointer (0), leftBuffer.getReadPointer (0) + leftLength);
        rightIrCopy.assign (rightBuffer.getReadPointer (0), rightBuffer.getReadPointer (0) + rightLength);
        irCopySampleRate = (float) task.sampleRate;
    }

    std::vector<float> frequencies, leftDb, rightDb, unusedAxis;
    computeFirFrequencyResponse (leftBuffer.getReadPointer (0), leftLength, (float) task.sampleRate, frequencies, leftDb);
    computeFirFrequencyResponse (rightBuffer.getReadPointer (0), rightLength, (float) task.sampleRate, unusedAxis, rightDb);
    updateResponseCache (std::move (frequencies), std::move (leftDb), std::move (rightDb));

    // Both channels share one loader. Holding it here keeps it alive until the convolutions hold
    // it through their deleters.
    const auto loader = sharedConvolutionLoader();
    payload->leftConvolution = createPreparedConvolution (loader, std::move (leftBuffer), task.sampleRate, task.blockSize);
    payload->rightConvolution = createPreparedConvolution (loader, std::move (rightBuffer), task.sampleRate, task.blockSize);

    if (payload->leftConvolution == nullptr || payload->rightConvolution == nullptr)
        return;

    // The channels are waited for in turn, each with its own timeout. This blocks only the worker;
    // the audio thread goes on with the filter it has.
    if (! waitUntilInstalled (*payload->leftConvolution, leftLength, task.blockSize)
        || ! waitUntilInstalled (*payload->rightConvolution, rightLength, task.blockSize))
    {
        failDesign (task, "The correction filter could not be loaded in time.");
        return;
    }

    // A newer request may have come in while the responses were installed.
    if (shuttingDown.load() || currentGeneration.load() != task.generation)
        return;

    publish (std::move (payload));
}

void PostDSPEQProcessor::publish (std::shared_ptr<IRPayload> payload)
{
    {
        const std::lock_guard<std::mutex> lock (designErrorMutex);
        lastDesignError.clear();
    }

    // The exchange gives each payload a single taker. One that the audio thread had not yet
    // fetched comes back here and is released on the worker.
    auto replaced = std::atomic_exchange (&pendingPayload, std::move (payload));
    replaced.reset();
    notifyResponseUpdatedAsync();
}

// Replaces all three vectors together or clears them all, so a reader holding the mutex never sees
// an axis and curves of different lengths.
void PostDSPEQProcessor::updateResponseCache (std::vector<float>&& frequencies, std::vector<float>&& left, std::vector<float>&& right)
{
    const std::lock_guard<std::mutex> lock (responseCacheMutex);

    if (! frequencies.empty() && left.size() == frequencies.size() && right.size() == frequencies.size())
    {
        responseFrequencies = std::move (frequencies);
        responseLeftDb = std::move (left);
        responseRightDb = std::move (right);
        responseCacheValid = true;
    }
    else
    {
        responseFrequencies.clear();
        responseLeftDb.clear();
        responseRightDb.clear();
        responseCacheValid = false;
    }
}

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::resampleToDesignGrid (const std::vector<float>& frequencies, const std::vector<float>& db, double* grid)
{
    // Interpolates linearly in dB over log frequency. The frequencies must be ascending for the
    // binary search and not empty; designTask has checked for at least two points and matching
    // sizes.
    const auto count = frequencies.size();

    for (int i = 0; i < gridSize; ++i)
    {
        // Grid points lie 2.44140625 Hz apart, so index 4096 is 10000 Hz.
        const auto f = (float) i * 2.44140625f;
        float value;

        // Outside the curve's range the end values are held, not extrapolated.
        if (frequencies.front() >= f)
        {
            value = db.front();
        }
        else if (f >= frequencies.back())
        {
            value = db.back();
        }
        else
        {
            // The two branches above leave f strictly inside the range, so k is at least 1 and k -
            // 1 is valid. With 0 dB at 100 Hz and 6 dB at 1000 Hz, index 128 (312.5 Hz) lies 0.495
            // of the way and gets about 2.97 dB.
            const auto k = (size_t) (std::lower_bound (frequencies.begin(), frequencies.end(), f) - frequencies.begin());
            const auto t = std::log10 (std::max (1.0f, f));
            const auto a = std::log10 (std::max (1.0f, frequencies[k - 1]));
            const auto b = std::log10 (std::max (1.0f, frequencies[juce::jmin (k, count - 1)]));
            // The tiny term prevents a division by zero when both neighbours have the same
            // logarithm, as when both lie below 1 Hz.
            value = db[k - 1] + (db[k] - db[k - 1]) * (t - a) / (b - a + 1e-12f);
        }

        grid[i] = (double) value;
    }
}

// Replaces each point by a weighted mean of its neighbours within 0.015 decades, about 3.5 percent
// in frequency. The weight falls from 1 at the point itself to about 0.05 at the edge. The window
// widens with frequency: near 10 kHz it spans some 140 points each way, while points 0 to 28, up
// to about 68 Hz, have no neighbour in reach and stay unchanged.
void PostDSPEQProcessor::applyResponseSmoothing (double* curve)
{
    // Kept per thread, so later calls reuse the memory; both are refilled on each call.
    thread_local std::vector<float> logFreqs;
    thread_local std::vector<double> src;

    if (logFreqs.size() != (size_t) gridSize)
    {
        logFreqs.resize ((size_t) gridSize);
        src.resize ((size_t) gridSize);
    }

    for (int j = 0; j < gridSize; ++j)
        logFreqs[(size_t) j] = std::log10 (std::max (1.0f, (float) j * 2.44140625f));

    // The means must come from the unsmoothed values, as curve is overwritten point by point.
    std::copy (curve, curve + gridSize, src.begin());

    for (int i = 0; i < gridSize; ++i)
    {
        double sum = src[(size_t) i], weight = 1.0;
        const auto li = (double) logFreqs[(size_t) i];

        for (int j = i + 1; j < gridSize; ++j)
        {
            const auto d = (double) logFreqs[(size_t) j] - li;
            // The logarithms never fall as j rises, so no later point can be back in range.
            if (d > 0.015)
                break;
            const auto w = std::exp (-200.0 * d);
            sum += w * src[(size_t) j];
            weight += w;
        }

        for (int j = i - 1; j >= 0; --j)
        {
            const auto d = li - (double) logFreqs[(size_t) j];
            if (d > 0.015)
                break;
            const auto w = std::exp (-200.0 * d);
            sum += w * src[(size_t) j];
            weight += w;
        }

        // The weight starts at 1 for the point itself, so it cannot be zero.
        curve[i] = sum / weight;
    }
}

// Zero, negative, infinite and NaN rates become 48000; NaN fails the first comparison.
double PostDSPEQProcessor::usableSampleRate (double rate) noexcept
{
    return rate > 0.0 && std::isfinite (rate) ? rate : 48000.0;
}

// Builds a one-channel convolution; an empty impulse gives a null pointer, on which designFir
// gives up without publishing.
std::shared_ptr<juce::dsp::Convolution> PostDSPEQProcessor::createPreparedConvolution (const ConvolutionLoader& loader,
                                                                                      juce::AudioBuffer<float>&& impulse,
                                                                                      double rate,
                                                                                      int blockSize)
{
    if (impulse.getNumSamples() < 1 || impulse.getNumChannels() < 1)
        return {};

    rate = usableSampleRate (rate);
    auto convolution = createConvolution (loader);
    convolution->prepare ({ rate, (juce::uint32) juce::jmax (1, blockSize), 1 });
    // Normalising would change the designed gain, and trimming would change the length that
    // waitUntilInstalled compares and the delay that the reported latency is based on.
    convolution->loadImpulseResponse (std::move (impulse), rate,
                                      juce::dsp::Convolution::Stereo::no,
                                      juce::dsp::Convolution::Trim::no,
                                      juce::dsp::Convolution::Normalise::no);
    convolution->reset();
    return convolution;
}
