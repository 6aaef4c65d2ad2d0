/*
 * Shows three picture layers flattened into one cached image, with the back and middle ones
 * recoloured to the theme's accents. A theme change only sets flags; the next paint starts the
 * worker, whose result returns to the message thread and is installed if the accents are still the
 * same. Until then the previous or merely adjusted layers are shown. The flags and images belong
 * to the message thread, and the worker gets copies of what it needs. Changes of size, layers or
 * theme result lead to a new composite at the next paint.
 */
#include "ui/backgrounds/CrossfeedImageBackground.h"

#include "services/WorkerThreadSet.h"
#include "ui/backgrounds/BackgroundImageRecolorer.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/foundation/ThemeManager.h"

#include <MendoraBinaryData.h>

namespace
{
// The image cache can hand the same pixels to several callers, so a decoded layer must not be
// changed in place; adjustImage works on a copy.
juce::Image decode (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

/** The recolouring workers of every crossfeed picture. */
WorkerThreadSet& recolouringWorkers()
{
    // One set for all instances, created at first use, so waitForRunningRecolourings can wait for
    // the workers of every picture at once.
    static WorkerThreadSet workers;
    return workers;
}

// The anchors are sampled from the layer itself, so each layer is mapped from its own tones.
juce::Image recolourToAccents (const juce::Image& layer, juce::Colour dark, juce::Colour light, float strength)
{
    return BackgroundImageRecolorer::recolor (layer, BackgroundImageRecolorer::sampleAnchors (layer), dark, light, strength);
}
} // namespace

CrossfeedImageBackground::CrossfeedImageBackground() : BackgroundStyleBase (true)
{
    backLayer = decode (MendoraBinaryData::crossfeed_back_png, MendoraBinaryData::crossfeed_back_pngSize);
    midLayer = decode (MendoraBinaryData::crossfeed_middle_png, MendoraBinaryData::crossfeed_middle_pngSize);
    frontLayer = decode (MendoraBinaryData::crossfeed_front_png, MendoraBinaryData::crossfeed_front_pngSize);
    // These versions are shown while no recoloured ones exist. Back and middle use the same
    // factors, 1.28 and 1.35, that the recolouring takes as its strength.
    backAdjusted = adjustImage (backLayer, 1.28f, 1.0f);
    midAdjusted = adjustImage (midLayer, 1.35f, 1.2f);
    frontAdjusted = adjustImage (frontLayer, 1.0f, 1.62f);

    Theme::ThemeManager::getInstance().addChangeListener (this);

    // Under a user theme the picture takes its accents now, not only after the next change.
    if (TemplateConstantsV2::CorePalette::ACCENT_PURPLE != TemplateConstantsV2Default::CorePalette::ACCENT_PURPLE
        || TemplateConstantsV2::CorePalette::ACCENT_PINK != TemplateConstantsV2Default::CorePalette::ACCENT_PINK)
    {
        if (backLayer.isValid())
            refreshRemappedBackground();
    }
}

CrossfeedImageBackground::~CrossfeedImageBackground()
{
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    backLayer = midLayer = frontLayer = {};
    backAdjusted = midAdjusted = frontAdjusted = {};
    backRemapped = midRemapped = composite = {};
}

juce::Image CrossfeedImageBackground::adjustImage (const juce::Image& image, float brightness, float alphaScale)
{
    if (! image.isValid())
        return image;

    auto copy = image.createCopy();
    // Without an alpha channel there is nothing to scale, so alphaScale is ignored.
    const auto scalesAlpha = image.hasAlphaChannel() && alphaScale != 1.0f;
    if (brightness == 1.0f && ! scalesAlpha)
        return copy;

    const juce::Image::BitmapData data (copy, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
        {
            auto c = data.getPixelColour (x, y);
            if (brightness != 1.0f)
                c = c.withMultipliedBrightness (brightness);
            // Alpha 200 scaled by 1.2 becomes 240; 230 would become 276 and is capped at 255.
            if (scalesAlpha)
                c = c.withAlpha ((juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, (float) c.getAlpha() / 255.0f * alphaScale) * 255.0f));
            data.setPixelColour (x, y, c);
        }
    return copy;
}

// Only marks the composite, so several resizes before the next paint cost a single rebuild.
void CrossfeedImageBackground::resized()
{
    compositeDirty = true;
    repaint();
}

void CrossfeedImageBackground::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &Theme::ThemeManager::getInstance())
        return;

    themeChanged = true;
    // The work waits for paint, so several theme changes in a row start one recolouring rather
    // than one each.
    remapRequested = true;
    if (isShowing())
        repaint();
    else if (onAppearanceChanged)
        onAppearanceChanged(); // a still host paints it again, which starts the recolouring
}

void CrossfeedImageBackground::refreshRemappedBackground()
{
    // Read here on the message thread and carried along, so the worker never touches the palette
    // and installRemap can tell which accents the result was made for.
    const auto dark = TemplateConstantsV2::CorePalette::ACCENT_PURPLE;
    const auto light = TemplateConstantsV2::CorePalette::ACCENT_PINK;
    // Cleared before the launch: a theme change during the run sets it again and is not lost.
    remapRequested = false;
    remapInFlight = true;

    // The worker holds its own references to the layers, so the component may go at any time.
    const auto started = recolouringWorkers().launch ([safe = juce::Component::SafePointer<CrossfeedImageBackground> (this), back = backLayer,
                           middle = midLayer, dark, light]
    {
        auto backResult = recolourToAccents (back, dark, light, 1.28f);
        juce::Image middleResult;
        // The extra alpha factor of 1.2 matches midAdjusted, so the middle layer keeps its density
        // when the recoloured version replaces it.
        if (middle.isValid())
            middleResult = adjustImage (recolourToAccents (middle, dark, light, 1.35f), 1.0f, 1.2f);

        // With no message manager there is no thread to deliver to, and the result is dropped. The
        // component pointer is looked up only inside the posted call, on the message thread, where
        // it is null if the component has gone.
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            juce::MessageManager::callAsync ([safe, backResult, middleResult, dark, light, hadMiddle = middle.isValid()]
            {
                if (auto* component = safe.getComponent())
                    component->installRemap (backResult, middleResult, dark, light, hadMiddle);
            });
    });

    // No worker means no installRemap to clear the flag, and paint would hold back later
    // recolourings for good.
    if (! started)
        remapInFlight = false;
}

bool CrossfeedImageBackground::waitForRunningRecolourings (int timeoutMs)
{
    return recolouringWorkers().waitForAll (timeoutMs);
}

void CrossfeedImageBackground::installRemap (juce::Image back, juce::Image middle, juce::Colour dark, juce::Colour light, bool hadMiddle)
{
    remapInFlight = false;

    // The accents may have changed while the worker ran. hadMiddle tells a middle layer that was
    // absent from the start, which is fine, from one whose recolouring gave no image.
    const auto stale = dark != TemplateConstantsV2::CorePalette::ACCENT_PURPLE || light != TemplateConstantsV2::CorePalette::ACCENT_PINK
                       || (hadMiddle && ! middle.isValid()) || ! back.isValid();
    if (stale)
    {
        remapRequested = true;
        // After a theme change the next run starts at once with the current accents instead of
        // waiting for a paint.
        if (themeChanged && ! remapInFlight && backLayer.isValid())
            refreshRemappedBackground();
        return;
    }

    // Both layers are replaced together, so no composite mixes two sets of accents.
    backRemapped = back;
    midRemapped = middle;
    ++installedRemaps;
    installedAccent = light;
    compositeDirty = true;
    repaint();
    if (onAppearanceChanged)
        onAppearanceChanged();
}

void CrossfeedImageBackground::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    applyRoundedClipIfEnabled (g);

    // At most one recolouring per picture runs at a time; a request made during a run stays
    // pending.
    if (themeChanged && remapRequested && ! remapInFlight && backLayer.isValid())
        refreshRemappedBackground();

    const juce::Rectangle<int> bounds (w, h);
    // Resampling three layers is costly, so repaints at an unchanged size reuse the composite.
    if (compositeDirty || ! composite.isValid() || compositeBounds != bounds)
    {
        compositeBounds = bounds;
        if (w <= 0 || h <= 0)
        {
            composite = {};
        }
        else
        {
            // Over an opaque base the picture is opaque: 24-bit pixels are copied, not blended.
            const auto base = TemplateConstantsV2::Atmospheric::BASE;
            composite = juce::Image (base.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, w, h, true);
            juce::Graphics cg (composite);
            cg.fillAll (base);
            cg.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

            // Returns the first valid image of a list in order of preference, or null when none is
            // valid.
            const auto pick = [] (std::initializer_list<const juce::Image*> images) -> const juce::Image*
            {
                for (auto* image : images)
                    if (image->isValid())
                        return image;
                return nullptr;
            };

            // Drawn from back to front. The front layer has no recoloured version, so its accents
            // do not follow the theme.
            for (auto* layer : { pick ({ &backRemapped, &backAdjusted, &backLayer }), pick ({ &midRemapped, &midAdjusted, &midLayer }),
                                 pick ({ &frontAdjusted, &frontLayer }) })
            {
                if (layer == nullptr)
                    continue;
                // Width and height scale separately, so the layer fills the area without keeping
                // its proportions: 1600 x 900 in 800 x 600 gives 0.5 and about 0.67.
                const auto transform = layer->getWidth() > 0 && layer->getHeight() > 0
                                           ? juce::AffineTransform::scale ((float) w / (float) layer->getWidth(), (float) h / (float) layer->getHeight())
                                           : juce::AffineTransform();
                cg.drawImageTransformed (*layer, transform);
            }
        }
        compositeDirty = false;
    }

    // Reached for an empty area, where no composite is made.
    if (! composite.isValid())
    {
        g.fillAll (TemplateConstantsV2::Atmospheric::BASE);
        return;
    }

    if (! g.isClipEmpty())
        g.drawImageAt (composite, 0, 0);
}
