#pragma once

#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "services/WorkerThreadSet.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace HeroBackground
{
/** The process-wide store of recoloured wave layers, one slot per wave art, shared by every
    hero picture of every editor of the process. Builds run on worker threads; requests made
    during a build are merged into one more build with the newest style; completions are called
    on the message thread once the slot settles. Workers hold the cache through a shared pointer,
    so it outlives every build; waitForRunningBuilds lets the last processor of a plug-in wait
    for them before its code can be unloaded. An art that cannot be decoded is marked failed
    and never built again. */
class WaveLayerCache : public std::enable_shared_from_this<WaveLayerCache>
{
public:
    static WaveLayerCache& getInstance();

    /** The built layer for the style, or an empty image while there is none. For the default
        theme at neutral brightness the art itself. Any thread. */
    juce::Image getWaveIfReady (const Style& style) const;

    /** Asks for the style's layer; the completion (may be empty) runs on the message thread,
        at once when the layer is ready, else when the slot settles. Nothing is started, and
        the completion is dropped, for an art that failed. Message thread. */
    void buildThemedWaveAsync (const Style& style, std::function<void()> completion);

    /** Builds the layer now, on the calling thread: the decoded art recoloured to the seeds and
        lifted toward the background; empty when the art cannot be decoded. */
    juce::Image buildThemedWave (const Style& style);

    /** Stores a layer built on the message thread, as a worker would. */
    void storeLayer (const Style& style, const juce::Image& image);

    /** True once a build found the style's art undecodable. */
    bool hasFailed (const WaveArt& art) const;

    /** Blocks until no build is running and every worker thread has ended, or the time-out
        passes; true when none runs. */
    bool waitForRunningBuilds (int timeoutMs);

    /** Builds started since the process began, for tests and benchmarks. */
    int getBuildCount() const;

    /** Called on the worker before each build, outside the lock; tests hold builds with it. */
    void setBuildHookForTesting (std::function<void (const Style&)> hook);

    WaveLayerCache() = default;

private:
    struct Slot
    {
        juce::Image image;
        Style readyStyle;
        Style pendingStyle;
        bool hasPending = false;
        bool building = false;
        bool failed = false;
        std::vector<std::function<void()>> waiters;
    };

    void runWorker (const void* key);
    BackgroundImageRecolorer::SampledAnchors anchorsFor (const juce::Image& art, const void* key);

    mutable std::mutex lock;
    std::map<const void*, Slot> slots;
    BackgroundImageRecolorer::SampledAnchors sampledAnchors;
    const void* sampledArt = nullptr;
    bool sampledValid = false;
    int buildCount = 0;
    std::function<void (const Style&)> buildHook;

    // Last member: its destruction joins the workers before anything they use goes.
    WorkerThreadSet workers;
};

/** The art decoded through the framework's image cache; empty without data. */
juce::Image decodeArt (const WaveArt& art);
} // namespace HeroBackground
