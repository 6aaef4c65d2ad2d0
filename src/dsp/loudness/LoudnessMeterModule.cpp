#include "dsp/loudness/LoudnessMeterModule.h"

#include "dsp/loudness/LoudnessCore.h"

#include <cmath>
#include <new>
#include <system_error>

namespace
{
float publishable (double value)
{
    const auto f = (float) value;
    return std::isfinite (f) ? f : -100.0f;
}

void storeBoth (std::atomic<float> (&slots)[2], float value)
{
    slots[0].store (value, std::memory_order_relaxed);
    slots[1].store (value, std::memory_order_relaxed);
}
} // namespace

LoudnessMeterModule::LoudnessMeterModule()
    : stackData (std::make_unique<LoudnessMeterPluginStackData>()),
      persistentData (std::make_unique<LoudnessMeterPluginPersistentData>()),
      ring ((size_t) ringCapacityFloats, 0.0f),
      leftBlock ((size_t) blockFrames, 0.0),
      rightBlock ((size_t) blockFrames, 0.0),
      outputScratchLeft ((size_t) blockFrames, 0.0),
      outputScratchRight ((size_t) blockFrames, 0.0)
{
    stackData->pd = persistentData.get();
    peakInput.set_size (blockFrames, 2);
    publishDefaults();
}

LoudnessMeterModule::~LoudnessMeterModule()
{
    release();
}

void LoudnessMeterModule::publishDefaults()
{
    storeBoth (momentaryLufs, -60.0f);
    storeBoth (shortTermLufs, -60.0f);
    storeBoth (integratedLufs, -60.0f);
    storeBoth (loudnessRangeLu, 0.0f);
    storeBoth (truePeakDb, -100.0f);
}

void LoudnessMeterModule::stopWorker()
{
    stopRequested.store (true);
    wakeSignal.signal();
    if (worker != nullptr && worker->joinable())
        worker->join();
    worker.reset();
}

void LoudnessMeterModule::prepare (double rate, int /*blockSize*/)
{
    // The worker reads the rate when it serves a reset, so it stops before the rate changes.
    // A rate of 0 or NaN would make every sample a hop; such a host gets 48 kHz windows.
    stopWorker();
    measurementFailed.store (false);
    sampleRate = std::isfinite (rate) && rate > 0.0 ? rate : 48000.0;
    rate = sampleRate;

    auto& pd = *persistentData;
    if (! coreSetUp)
    {
        setLoudnessCoreDefaults (pd);
        pd.plugin.state = 1;
        pd.plugin.setupDone = true;
        coreSetUp = true;
    }

    pd.plugin.sampleRate = rate;
    if (pd.plugin.state == 1)
        pd.plugin.resetImpl();

    writeIndex.store (0);
    readIndex.store (0);
    std::fill (ring.begin(), ring.end(), 0.0f);
    resetRequested.store (false);
    workerWaiting.store (false);
    blocksMeasured.store (0);
    publishDefaults();

    stopRequested.store (false);
    try
    {
        if (failNextWorkerStart)
        {
            failNextWorkerStart = false;
            throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again),
                                     "thread constructor failed");
        }
        worker = std::make_unique<std::thread> ([this] { processingThreadMain(); });
    }
    catch (const std::system_error&)
    {
        // Without a worker the module measures nothing until the next prepare; the audio
        // thread's pushes keep filling the ring and are dropped once it is full.
        worker.reset();
    }
}

void LoudnessMeterModule::release()
{
    stopWorker();
    if (coreSetUp)
    {
        auto& plugin = persistentData->plugin;
        plugin.released = true;
        if (plugin.state == 1)
            plugin.state = 2;
        plugin.meter.released = true;
        if (plugin.meter.state == 1)
            plugin.meter.state = 2;
        KWeighting::release (plugin.meter.weightingFilter);
        coreSetUp = false;
    }
}

void LoudnessMeterModule::reset()
{
    publishDefaults();
    resetRequested.store (true);
    wakeWorker();
}

void LoudnessMeterModule::pushSamples (const float* left, const float* right, int n)
{
    if (n <= 0 || left == nullptr)
        return;
    if (right == nullptr)
        right = left;

    const int r = readIndex.load (std::memory_order_acquire);
    const int w = writeIndex.load (std::memory_order_relaxed);
    int free = r - w;
    if (free <= 0)
        free += ringCapacity;
    free -= 1;

    if ((long long) free < 2LL * n)
        return;

    int index = w;
    for (int i = 0; i < n; ++i)
    {
        ring[(size_t) index] = left[i];
        ring[(size_t) index + 1] = right[i];
        index += 2;
        if (index >= ringCapacity)
            index = 0;
    }

    // Sequentially consistent, as is the worker's announcement that it waits: either the worker
    // sees these frames before it sleeps, or this thread sees it sleeping and wakes it.
    writeIndex.store (index);
    if (availableFloats() >= 2 * blockFrames)
        wakeWorker();
}

int LoudnessMeterModule::availableFloats() const noexcept
{
    int available = writeIndex.load() - readIndex.load();
    if (available < 0)
        available += ringCapacity;
    return available;
}

bool LoudnessMeterModule::hasWork() const noexcept
{
    return stopRequested.load() || resetRequested.load() || availableFloats() >= 2 * blockFrames;
}

void LoudnessMeterModule::wakeWorker()
{
    // One post per announced sleep; a post never blocks the audio thread.
    if (workerWaiting.exchange (false))
        wakeSignal.signal();
}

void LoudnessMeterModule::waitForWork()
{
    if (wayToSleepHook)
        wayToSleepHook (false);
    workerWaiting.store (true);
    if (wayToSleepHook)
        wayToSleepHook (true);
    // Looked at again after the announcement: a push just before it did not wake anyone.
    if (hasWork())
    {
        workerWaiting.store (false);
        return;
    }

    wakeSignal.wait();
    workerWaiting.store (false);
}

void LoudnessMeterModule::resetCore()
{
    if (! coreSetUp)
        return;
    auto& plugin = persistentData->plugin;
    plugin.sampleRate = sampleRate;
    if (plugin.state == 1)
        plugin.resetImpl();
}

void LoudnessMeterModule::serveResetRequest()
{
    if (! resetRequested.exchange (false, std::memory_order_acq_rel))
        return;

    resetCore();
    // Only the reader moves the read index: what waits in the ring is dropped by catching up.
    readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    publishDefaults();
}

void LoudnessMeterModule::measureBlock()
{
    if (failNextMeasurement.exchange (false))
        throw std::bad_alloc();

    const int n = blockFrames;
    int index = readIndex.load (std::memory_order_relaxed);
    for (int i = 0; i < n; ++i)
    {
        leftBlock[(size_t) i] = (double) ring[(size_t) index];
        rightBlock[(size_t) i] = (double) ring[(size_t) index + 1];
        index += 2;
        if (index >= ringCapacity)
            index = 0;
    }
    readIndex.store (index, std::memory_order_release);

    // Non-finite samples count as silence, so that one bad sample cannot leave the loudness
    // or the true-peak history dead until the next prepare.
    for (int i = 0; i < n; ++i)
    {
        if (! std::isfinite (leftBlock[(size_t) i]))
            leftBlock[(size_t) i] = 0.0;
        if (! std::isfinite (rightBlock[(size_t) i]))
            rightBlock[(size_t) i] = 0.0;
    }

    const int size = n;
    int outLeft = 0, outRight = 0;
    processEntryPoint (stackData.get(), (double) n, leftBlock.data(), &size, rightBlock.data(), &size,
                       outputScratchLeft.data(), &outLeft, outputScratchRight.data(), &outRight);

    const auto& meter = persistentData->plugin.meter;
    storeBoth (momentaryLufs, publishable (meter.momentaryLoudness));
    storeBoth (shortTermLufs, publishable (meter.shortTermLoudness));
    storeBoth (integratedLufs, publishable (meter.integrated.integratedLoudness));
    storeBoth (loudnessRangeLu, publishable (meter.loudnessRange));

    double* column = peakInput.data();
    std::copy (leftBlock.begin(), leftBlock.end(), column);
    std::copy (rightBlock.begin(), rightBlock.end(), column + n);
    persistentData->plugin.meter.computeTruePeak (stackData.get(), peakInput, peakResult);

    if (peakResult.numel() == 1)
    {
        storeBoth (truePeakDb, (float) peakResult[0]);
    }
    else if (peakResult.numel() >= 2)
    {
        truePeakDb[0].store ((float) peakResult[0], std::memory_order_relaxed);
        truePeakDb[1].store ((float) peakResult[1], std::memory_order_relaxed);
    }
}

int LoudnessMeterModule::drainAvailableBlocks()
{
    serveResetRequest();
    if (! coreSetUp)
        return 0;

    int measured = 0;
    for (;;)
    {
        const int w = writeIndex.load (std::memory_order_acquire);
        const int r = readIndex.load (std::memory_order_relaxed);
        int available = w - r;
        if (available < 0)
            available += ringCapacity;
        if (available < 2 * blockFrames)
            break;

        measureBlock();
        ++measured;
        blocksMeasured.fetch_add (1, std::memory_order_release);

        // A reset that arrives meanwhile takes effect before the next block.
        serveResetRequest();
        if (stopRequested.load (std::memory_order_relaxed))
            break;
    }
    return measured;
}

void LoudnessMeterModule::processingThreadMain()
{
    // The core's lists and work blocks grow as it measures. An allocation failure must not
    // escape this thread (that would end the host): the meter stops publishing until the next
    // prepare, and the audio thread's pushes are dropped once the ring is full.
    try
    {
        while (! stopRequested.load())
        {
            drainAvailableBlocks();
            waitForWork();
        }
    }
    catch (const std::bad_alloc&)
    {
        publishDefaults();
        measurementFailed.store (true);
    }
}
