/*
 * Recolours a hero picture's wave art in the background and hands out the finished layers. A
 * request records its style in the slot of its art, keyed by the art's data pointer, and starts a
 * worker unless one already serves that slot. The worker builds with the mutex released, stores
 * the result and loops while newer styles are pending, then posts the waiting completions to the
 * message thread. Slots, sampled anchors, build count and hook are shared between threads and
 * guarded by the one mutex. That mutex is not recursive, so buildThemedWave, which takes it in
 * anchorsFor, must be called without it.
 */
#include "ui/backgrounds/WaveLayerCache.h"

#include "ui/foundation/ThemeEngine.h"

#include <juce_events/juce_events.h>

namespace HeroBackground
{
juce::Image decodeArt (const WaveArt& art)
{
    if (art.data == nullptr || art.dataSize <= 0)
        return {};
    // The image cache hands out images that share pixels, so callers must copy the result before
    // drawing into it.
    return juce::ImageCache::getFromMemory (art.data, art.dataSize);
}

namespace
{
std::shared_ptr<WaveLayerCache>& sharedInstance()
{
    static auto instance = std::make_shared<WaveLayerCache>();
    return instance;
}

/** Dark pixels pushed toward the lift colour in proportion to how dark they are. */
void liftShadows (juce::Image& image, juce::Colour lift, float amount)
{
    const auto r = lift.getFloatRed(), g = lift.getFloatGreen(), b = lift.getFloatBlue();
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // Fully transparent pixels show no colour and stay as they are.
            if (c.getAlpha() == 0)
                continue;
            // The brightest channel decides how dark a pixel is. With amount 0.5, black gets k =
            // 0.5, a pixel whose brightest channel is 0.2 gets 0.4, and white gets 0 and keeps its
            // colour.
            const auto k = (1.0f - juce::jmax (c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue())) * amount;
            data.setPixelColour (x, y, juce::Colour::fromFloatRGBA (juce::jmin (1.0f, c.getFloatRed() + k * r),
                                                                    juce::jmin (1.0f, c.getFloatGreen() + k * g),
                                                                    juce::jmin (1.0f, c.getFloatBlue() + k * b), 1.0f)
                                           .withAlpha (c.getAlpha()));
        }
}
} // namespace

WaveLayerCache& WaveLayerCache::getInstance() { return *sharedInstance(); }

juce::Image WaveLayerCache::getWaveIfReady (const Style& style) const
{
    if (! style.waveNeedsRetint())
        return decodeArt (style.art);

    const std::lock_guard<std::mutex> scope (lock);
    const auto found = slots.find (style.art.data);
    // The style is compared as well as the art, so after a theme change the old layer is not
    // returned while the new one is being built.
    if (found != slots.end() && found->second.image.isValid() && found->second.readyStyle.waveLayerEquals (style))
        return found->second.image;
    return {};
}

bool WaveLayerCache::hasFailed (const WaveArt& art) const
{
    const std::lock_guard<std::mutex> scope (lock);
    const auto found = slots.find (art.data);
    return found != slots.end() && found->second.failed;
}

int WaveLayerCache::getBuildCount() const
{
    const std::lock_guard<std::mutex> scope (lock);
    return buildCount;
}

void WaveLayerCache::setBuildHookForTesting (std::function<void (const Style&)> hook)
{
    const std::lock_guard<std::mutex> scope (lock);
    buildHook = std::move (hook);
}

void WaveLayerCache::storeLayer (const Style& style, const juce::Image& image)
{
    const std::lock_guard<std::mutex> scope (lock);
    auto& slot = slots[style.art.data];
    slot.image = image;
    slot.readyStyle = style;
    slot.failed = ! image.isValid();
}

BackgroundImageRecolorer::SampledAnchors WaveLayerCache::anchorsFor (const juce::Image& art, const void* key)
{
    {
        const std::lock_guard<std::mutex> scope (lock);
        // Only the anchors of the last sampled art are kept; asking for another art samples again
        // and replaces them.
        if (sampledValid && sampledArt == key)
            return sampledAnchors;
    }

    // Sampled outside the lock, so the message thread never waits for a sampling pass.
    const auto anchors = BackgroundImageRecolorer::sampleAnchors (art);
    const std::lock_guard<std::mutex> scope (lock);
    sampledAnchors = anchors;
    sampledArt = key;
    sampledValid = true;
    return anchors;
}

juce::Image WaveLayerCache::buildThemedWave (const Style& style)
{
    const auto art = decodeArt (style.art);
    if (! art.isValid() || ! style.waveNeedsRetint())
        return art;

    const auto anchors = anchorsFor (art, style.art.data);
    const auto adjusted = Theme::Detail::applyPastelAmount (style.seeds);
    const auto targetDark = Theme::Detail::deriveColour (adjusted, { 3, anchors.dark.colour });
    const auto targetLight = Theme::Detail::deriveColour (adjusted, { 2, anchors.light.colour });

    auto result = BackgroundImageRecolorer::recolor (art, anchors, targetDark, targetLight, style.brightness);

    if (style.shadowLift > 1e-4f)
    {
        // The image cache's copy of the art must stay untouched.
        if (result.getPixelData() == art.getPixelData())
            result = art.createCopy();
        liftShadows (result, style.backgroundColour.withMultipliedBrightness (style.brightness), juce::jlimit (0.0f, 1.0f, style.shadowLift));
    }
    return result;
}

void WaveLayerCache::buildThemedWaveAsync (const Style& style, std::function<void()> completion)
{
    if (getWaveIfReady (style).isValid())
    {
        if (completion)
            completion();
        return;
    }

    const auto key = style.art.data;
    {
        const std::lock_guard<std::mutex> scope (lock);
        auto& slot = slots[key];
        // A failed slot returns before the completion is queued, as no build would ever release
        // it.
        if (slot.failed)
            return;

        slot.pendingStyle = style;
        slot.hasPending = true;
        if (completion)
            slot.waiters.push_back (std::move (completion));
        // The running worker finds hasPending set when it finishes its build and goes round again,
        // so one worker per slot is enough.
        if (slot.building)
            return;

        slot.building = true;
    }

    // The thread is started after the lock is released, since the worker takes the same lock
    // first. If it cannot start, building is cleared so that a later request can try again.
    if (! workers.launch ([cache = shared_from_this(), key] { cache->runWorker (key); }))
    {
        const std::lock_guard<std::mutex> scope (lock);
        slots[key].building = false;
    }
}

void WaveLayerCache::runWorker (const void* key)
{
    std::vector<std::function<void()>> waiters;

    for (;;)
    {
        Style style;
        std::function<void (const Style&)> hook;
        {
            const std::lock_guard<std::mutex> scope (lock);
            auto& slot = slots[key];
            style = slot.pendingStyle;
            // Cleared before the build, so a request that arrives while it runs sets the flag
            // again and is noticed below.
            slot.hasPending = false;
            ++buildCount;
            hook = buildHook;
        }

        if (hook)
            hook (style);

        const auto image = buildThemedWave (style);

        const std::lock_guard<std::mutex> scope (lock);
        auto& slot = slots[key];
        slot.image = image;
        slot.readyStyle = style;
        slot.failed = ! image.isValid();
        if (slot.hasPending && ! slot.failed)
            continue;

        // Done under the same lock as the hasPending test: a request comes either before it and is
        // built by this loop, or after it and finds building false, which starts a new worker.
        waiters.swap (slot.waiters);
        slot.hasPending = false;
        slot.building = false;
        break;
    }

    if (! waiters.empty())
    {
        // A worker must not create the message manager itself; when there is none, the completions
        // are not called.
        if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating(); messageManager != nullptr)
            juce::MessageManager::callAsync ([waiters = std::move (waiters)]
                                             {
                                                 for (auto& waiter : waiters)
                                                     waiter();
                                             });
    }
}

bool WaveLayerCache::waitForRunningBuilds (int timeoutMs)
{
    return workers.waitForAll (timeoutMs);
}
} // namespace HeroBackground
