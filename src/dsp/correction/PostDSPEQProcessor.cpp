/*
 * Manages the correction engine's state around its design worker: start and stop, the stored
 * curve, parameter changes and the data shown to the user. A curve travels from the tree's blob
 * through decoding and normalising into an immutable payload, swapped in under curveMutex. Changes
 * that need a new filter only set rebuildRequested, so the calling thread designs nothing.
 * Dropping a curve clears the flags, raises the generation and empties the pending slot, so that
 * results of earlier designs can be told from current ones. Display data is copied out under
 * separate mutexes.
 */
#include "dsp/correction/PostDSPEQProcessor.h"

#include "dsp/correction/CorrectionCurveBlob.h"
#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "services/LargeStackThread.h"

#include <algorithm>
#include <cmath>

PostDSPEQProcessor::PostDSPEQProcessor (juce::AudioProcessorValueTreeState& treeIn, PostDSPEQParameterManager& managerIn)
    : tree (treeIn), manager (managerIn)
{
    leftConvolver = std::make_unique<ChannelConvolver>();
    rightConvolver = std::make_unique<ChannelConvolver>();

    // Listening brings only later changes, so the values already in the manager are copied by the
    // sync below; the manager should be initialised before this constructor runs.
    for (const auto& parameterID : PostDSPEQValueTreeState::getAllParameterIDs())
        if (tree.getParameter (parameterID) != nullptr)
            tree.addParameterListener (parameterID, this);

    workerStarted = LargeStackThread::create (workerThread, [this] { runDesignWorker(); }, workerStackBytes);

    syncParameterSnapshot();
    // No rebuild is requested yet: prepare() does that once the sample rate and block size are
    // known, if a curve was loaded.
    reloadCorrectionFromVTS (false);
}

PostDSPEQProcessor::~PostDSPEQProcessor()
{
    // The flag and the new generation come first, so that work still under way is already outdated
    // when the worker is told to stop.
    shuttingDown = true;
    raiseGeneration();
    std::atomic_store (&pendingPayload, std::shared_ptr<IRPayload>());

    {
        // workerStop changes under the mutex so that a thread testing it under the same mutex
        // cannot miss the notification that follows.
        const std::lock_guard<std::mutex> lock (taskMutex);
        workerStop = true;

        for (auto& task : taskQueue)
            task.reset();

        queuedTaskCount = 0;
    }

    taskCondition.notify_all();

    // Joining is valid only for a thread that was created. The lists and convolvers below are torn
    // down after it, when the worker can no longer touch them.
    if (workerStarted)
        pthread_join (workerThread, nullptr);

    emptyRetiredList();
    drainDisplacedPayloads();

    for (const auto& parameterID : PostDSPEQValueTreeState::getAllParameterIDs())
        tree.removeParameterListener (parameterID, this);

    leftConvolver->shutdown();
    rightConvolver->shutdown();
    cascade.release();
}

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    namespace ids = PostDSPEQValueTreeState::ids;

    // Gain and wet/dry need nothing more than this store. The snapshot is not written here;
    // syncParameterSnapshot() copies the values over.
    manager.updateParameter (parameterID, newValue);

    if (parameterID == ids::enabled)
    {
        enabled = newValue >= 0.5f;
    }
    else if (parameterID == ids::firSize || parameterID == ids::useSosFilters || parameterID == ids::firLinearPhase
             || parameterID == ids::sosOversample || parameterID == ids::sosFreqSpacing)
    {
        // Without a curve there is nothing to design; the manager keeps the new setting for when
        // one is loaded.
        if (hasCurve.load())
            rebuildRequested = true;
    }
}

// Copies field by field, so a reader on another thread may briefly see new values beside old ones.
// It reads the manager, not the tree, and also overwrites `enabled`.
void PostDSPEQProcessor::syncParameterSnapshot() noexcept
{
    const auto& from = manager.values;
    snapshot.postdspEnabled.store (from.postdspEnabled.load());
    snapshot.postdspGainDb.store (from.postdspGainDb.load());
    snapshot.postdspWetDry.store (from.postdspWetDry.load());
    snapshot.postdspFirSize.store (from.postdspFirSize.load());
    snapshot.postdspUseSosFilters.store (from.postdspUseSosFilters.load());
    snapshot.postdspFirLinearPhase.store (from.postdspFirLinearPhase.load());
    snapshot.postdspSosOversample.store (from.postdspSosOversample.load());
    snapshot.postdspSosFreqSpacing.store (from.postdspSosFreqSpacing.load());
    enabled = snapshot.postdspEnabled.load() != 0;
}

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::raiseGeneration() noexcept
{
    // fetch_add returns the number before the increment, hence the + 1: from 4, both counters end
    // at 5.
    currentGeneration.store (designGeneration.fetch_add (1) + 1);
}

// The two mutexes are taken one after the other and never nested, so this sets no lock order.
// Afterwards copyDisplayResponse() returns false and copyImpulseResponses() gives empty vectors
// and a rate of 0.
void PostDSPEQProcessor::emptyCaches()
{
    {
        const std::lock_guard<std::mutex> lock (irCopyMutex);
        leftIrCopy.clear();
        rightIrCopy.clear();
        irCopySampleRate = 0.0f;
    }

    const std::lock_guard<std::mutex> lock (responseCacheMutex);
    responseFrequencies.clear();
    responseLeftDb.clear();
    responseRightDb.clear();
    responseCacheValid = false;
}

void PostDSPEQProcessor::reloadCorrectionFromVTS (bool rebuild)
{
    syncParameterSnapshot();

    const auto text = tree.state.getProperty (PostDSPEQValueTreeState::curveBlobProperty).toString();
    CorrectionCurveBlob::Curve curve;

    // A blob that decodes but keeps fewer than two usable points is treated like a missing one and
    // drops the current curve.
    if (CorrectionCurveBlob::decode (text, curve)
        && normaliseCorrectionCurves (curve.frequencies, curve.leftDb, curve.rightDb))
    {
        auto payload = std::make_shared<CorrectionCurvePayload>();
        payload->frequencies = std::move (curve.frequencies);
        payload->leftDb = std::move (curve.leftDb);
        payload->rightDb = std::move (curve.rightDb);
        payload->name = curve.name;

        std::shared_ptr<const CorrectionCurvePayload> previous;

        {
            // Only the pointer swap happens under the lock. The old curve is released after it, so
            // readers do not wait while its vectors are freed.
            const std::lock_guard<std::mutex> lock (curveMutex);
            previous = std::exchange (curvePayload, std::move (payload));
        }

        previous.reset();
        hasCurve = true;
        ready = false;
        emptyCaches();
        notifyResponseUpdatedAsync();

        if (rebuild)
            rebuildRequested = true;

        return;
    }

    hasCurve = false;
    ready = false;
    raiseGeneration();
    // The slot is shared with other threads without a mutex, so it is written through the atomic
    // shared_ptr functions. A design left here could otherwise still be adopted for a curve that
    // is gone.
    std::atomic_store (&pendingPayload, std::shared_ptr<IRPayload>());
    cascade.markNotLoaded();
    emptyCaches();

    std::shared_ptr<const CorrectionCurvePayload> previous;

    {
        const std::lock_guard<std::mutex> lock (curveMutex);
        previous = std::exchange (curvePayload, nullptr);
    }

    previous.reset();
    notifyResponseUpdatedAsync();
}

bool PostDSPEQProcessor::storeCorrectionBlobInVTS (const std::vector<float>& frequencies,
                                                   const std::vector<float>& leftDb,
                                                   const std::vector<float>& rightDb,
                                                   const juce::String& name,
                                                   bool)
{
    const bool valid = frequencies.size() >= 2 && leftDb.size() == frequencies.size() && rightDb.size() == frequencies.size();

    // Unlike a curve with too many points, one that is too short or has unequal lengths also
    // removes the stored blob, and the reload then drops the curve in use.
    if (! valid)
    {
        tree.state.removeProperty (PostDSPEQValueTreeState::curveBlobProperty, nullptr);
        reloadCorrectionFromVTS (false);
        return false;
    }

    // A curve that could never be loaded back must not replace the one the user has.
    if (frequencies.size() > (size_t) CorrectionCurveBlob::maxPoints)
        return false;

    // The points are stored as given and normalised on the reload. No undo manager is passed, so
    // the change cannot be undone through the tree.
    tree.state.setProperty (PostDSPEQValueTreeState::curveBlobProperty,
                            CorrectionCurveBlob::encode (frequencies, leftDb, rightDb, name),
                            nullptr);
    reloadCorrectionFromVTS (true);
    return true;
}

// Works in place: the first check leaves the vectors untouched, but a false from the end leaves
// them with one point or none. For example, the rows 100: 3 dB, 50: 1 dB, 100: 5 dB become 50: 1
// dB, 100: 5 dB.
bool PostDSPEQProcessor::normaliseCorrectionCurves (std::vector<float>& frequencies,
                                                    std::vector<float>& leftDb,
                                                    std::vector<float>& rightDb)
{
    if (frequencies.size() < 2 || leftDb.size() != frequencies.size() || rightDb.size() != frequencies.size())
        return false;

    struct Point
    {
        float frequency, left, right;
    };

    std::vector<Point> points;
    points.reserve (frequencies.size());

    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        const Point p { frequencies[i], leftDb[i], rightDb[i] };

        // NaN must go before the sort, whose comparison would give no valid order with it.
        if (std::isfinite (p.frequency) && std::isfinite (p.left) && std::isfinite (p.right) && p.frequency > 0.0f)
            points.push_back (p);
    }

    // Stable: of two rows with one frequency, the later in the file must stay later and win.
    std::stable_sort (points.begin(), points.end(), [] (const Point& a, const Point& b) { return a.frequency < b.frequency; });

    frequencies.clear();
    leftDb.clear();
    rightDb.clear();

    for (const auto& p : points)
    {
        // A merged point keeps the earlier frequency and takes the later levels. From 1024 up,
        // neighbouring floats lie more than 0.0001 apart, so only equal frequencies merge there.
        if (! frequencies.empty() && std::abs (p.frequency - frequencies.back()) < 0.0001f)
        {
            leftDb.back() = p.left;
            rightDb.back() = p.right;
            continue;
        }

        frequencies.push_back (p.frequency);
        leftDb.push_back (p.left);
        rightDb.push_back (p.right);
    }

    return frequencies.size() >= 2;
}

juce::String PostDSPEQProcessor::getLoadedFileName() const
{
    const auto curve = getCorrectionCurve();
    return curve != nullptr ? curve->name : juce::String();
}

std::shared_ptr<const PostDSPEQProcessor::CorrectionCurvePayload> PostDSPEQProcessor::getCorrectionCurve() const
{
    // The caller gets its own reference, so the curve it reads stays alive and unchanged if
    // another is swapped in meanwhile.
    const std::lock_guard<std::mutex> lock (curveMutex);
    return curvePayload;
}

// Clears the flags and raises the generation before the curve goes, and unlike a failed reload
// also unloads the cascade. It sends no response notification.
void PostDSPEQProcessor::dropCurveAndFilter()
{
    hasCurve = false;
    ready = false;
    raiseGeneration();
    std::atomic_store (&pendingPayload, std::shared_ptr<IRPayload>());

    std::shared_ptr<const CorrectionCurvePayload> previous;

    {
        const std::lock_guard<std::mutex> lock (curveMutex);
        previous = std::exchange (curvePayload, nullptr);
    }

    previous.reset();
    emptyCaches();
    cascadeActive = false;
    cascade.unloadAndReset();
}

void PostDSPEQProcessor::clearCorrectionCurve()
{
    // The blob stays in the tree, so a later reloadCorrectionFromVTS() brings the curve back.
    dropCurveAndFilter();
}

void PostDSPEQProcessor::clearCorrection()
{
    dropCurveAndFilter();
    tree.state.removeProperty (PostDSPEQValueTreeState::curveBlobProperty, nullptr);
}

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::prepare (double newSampleRate, int newMaxBlockSize, int numChannels)
{
    sampleRate = usableSampleRate (newSampleRate);
    maxBlockSize = juce::jmax (1, newMaxBlockSize);

    // This drops the installed convolutions, which is why a rebuild is requested at the end when a
    // curve is loaded.
    leftConvolver->initialize (maxBlockSize);
    rightConvolver->initialize (maxBlockSize);
    cascade.resetRunState();

    dryDelay.prepare (juce::jmax (2, numChannels));
    wetBuffer.setSize (juce::jmax (2, numChannels), maxBlockSize, false, true, false);
    gapBuffer.setSize (juce::jmax (2, numChannels), maxBlockSize, false, true, false);

    // Equal gain: both sides of a switch carry the same signal, filtered or not.
    const auto fadeSteps = juce::jmax (1, (int) std::lround (switchFadeSeconds * sampleRate));
    // At 48 kHz, 0.01 s gives 480 steps and 481 entries: 0 at the start, 0.5 at step 240 and 1 at
    // step 480. At least one step is kept, so the division below is never by zero.
    switchRamp.resize ((size_t) fadeSteps + 1);
    for (int i = 0; i <= fadeSteps; ++i)
        switchRamp[(size_t) i] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / fadeSteps));
    // The convolvers are empty again: whatever was heard last, the next filter fades in.
    switchStep = 0;
    fillSamplesLeft = 0;

    syncParameterSnapshot();

    if (hasCurve.load())
        rebuildRequested = true;
}

void PostDSPEQProcessor::resetProcessingState()
{
    leftConvolver->reset();
    rightConvolver->reset();
    cascade.resetRunState();
}

int PostDSPEQProcessor::getActiveLatencySamples() const noexcept
{
    // A reload clears `ready`, so the latency reads 0 until a new filter is in place.
    if (enabled.load() && hasCurve.load() && ready.load())
        return juce::jmax (0, (int) currentLatencySamples.load());

    return 0;
}

// ---------------------------------------------------------------------------------------------
void PostDSPEQProcessor::setResponseUpdatedCallback (std::function<void()> callback)
{
    const std::lock_guard<std::mutex> lock (responseCallbackMutex);
    responseUpdatedCallback = std::move (callback);
}

void PostDSPEQProcessor::notifyResponseUpdatedAsync()
{
    // Several notifications before the message thread runs give one call.
    responseNotifier.triggerAsyncUpdate();
}

void PostDSPEQProcessor::ResponseNotifier::handleAsyncUpdate()
{
    std::function<void()> callback;

    {
        const std::lock_guard<std::mutex> lock (engine.responseCallbackMutex);
        // Called from a copy outside the lock, so the callback may itself call
        // setResponseUpdatedCallback() without deadlock. A callback replaced just after the copy
        // can still run once more.
        callback = engine.responseUpdatedCallback;
    }

    if (callback)
        callback();
}

bool PostDSPEQProcessor::copyDisplayResponse (std::vector<float>& frequencies, std::vector<float>& leftDb, std::vector<float>& rightDb) const
{
    const std::lock_guard<std::mutex> lock (responseCacheMutex);

    // On false the caller's vectors are left as they were.
    if (! responseCacheValid)
        return false;

    frequencies = responseFrequencies;
    leftDb = responseLeftDb;
    rightDb = responseRightDb;
    return true;
}

void PostDSPEQProcessor::copyImpulseResponses (std::vector<float>& left, std::vector<float>& right, float& rate) const
{
    const std::lock_guard<std::mutex> lock (irCopyMutex);
    left = leftIrCopy;
    right = rightIrCopy;
    rate = irCopySampleRate;
}

juce::String PostDSPEQProcessor::getLastDesignError() const
{
    const std::lock_guard<std::mutex> lock (designErrorMutex);
    return lastDesignError;
}
