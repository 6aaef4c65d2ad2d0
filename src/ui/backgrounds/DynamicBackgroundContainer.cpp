/*
 * Keeps one background style as a child and shows it either live or as a stored image. Parameter
 * callbacks pass through relays to showRequestedStyle and syncSnapshotState, which rebuild the
 * style or switch between the two modes. In live mode the child paints itself; in still mode it is
 * hidden and the container draws snapshotImage. Changes to style, corners, underlay or sources
 * must be applied before the snapshot is rendered, because the image holds whatever was set at
 * that moment.
 */
#include "ui/backgrounds/DynamicBackgroundContainer.h"

#include "processor/rings/SharedFFTBuffer.h"
#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"

#include <cmath>
#include <limits>

namespace
{
const juce::String styleParameterId { "backgroundStyle" };
const juce::String pausedParameterId { "bgAnimationPaused" };

/** A notified value as a style index: truncated toward zero; a value that is not a finite
    number, or lies beyond any index, counts as out of range. */
int truncatedIndex (float value) noexcept
{
    // Casting a NaN or a float beyond the range of int is undefined, so such values are caught
    // first. The -1 later becomes the fallback in usableIndex; 2.7 gives 2.
    if (! std::isfinite (value) || std::abs (value) > 1.0e6f)
        return -1;
    return static_cast<int> (value);
}

int usableIndex (int index) noexcept
{
    return index >= 0 && index < BackgroundStyles::numStyles ? index : BackgroundStyles::fallbackIndex;
}
} // namespace

DynamicBackgroundContainer::DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool isStatic)
    : valueTreeState (state), staticMode (isStatic)
{
    setInterceptsMouseClicks (false, false);

    const auto index = parameterStyleIndex();
    currentStyleIndex.store (index);
    // Recorded as already requested, so a notification repeating the starting index posts nothing.
    requestedStyleIndex.store (index);
    createBackground (index);

    // Listening starts last, since a callback may come from another thread as soon as it is
    // registered.
    valueTreeState.addParameterListener (styleParameterId, this);
    valueTreeState.addParameterListener (pausedParameterId, this);
}

DynamicBackgroundContainer::~DynamicBackgroundContainer()
{
    // Listeners go first, so that no new request arrives during teardown. The style is reset
    // before updateSpectrumReader, which then finds no grain and ends the reader registration.
    valueTreeState.removeParameterListener (styleParameterId, this);
    valueTreeState.removeParameterListener (pausedParameterId, this);
    snapshotImage = {};
    background.reset();
    updateSpectrumReader();
}

int DynamicBackgroundContainer::parameterStyleIndex() const
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter (styleParameterId)))
        return choice->getIndex();
    return BackgroundStyles::fallbackIndex;
}

void DynamicBackgroundContainer::createBackground (int index)
{
    if (background != nullptr)
        removeChildComponent (background.get());

    // The index is stored as asked for, even if out of range, and mapped at the point of use.
    // parentHierarchyChanged can then compare it with the parameter directly.
    currentStyleIndex.store (index);
    background = BackgroundStyles::create (static_cast<BackgroundStyle> (usableIndex (index)), staticMode);
    updateSpectrumReader();
    if (background == nullptr)
    {
        updateOpacity();
        return;
    }

    background->setVisible (true);
    addChildComponent (*background);
    background->setBounds (0, 0, getWidth(), getHeight());

    if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
        style->onAppearanceChanged = [weak = selfReference]
        {
            if (auto* container = weak.getComponent())
            {
                container->refreshSnapshotCache();
                container->repaint();
                if (! container->snapshotActive)
                    container->notifyPictureChanged();
            }
        };

    applyRoundedCornersToBackground();
    // Sources are handed over before syncSnapshotState, which may render the snapshot at once.
    handOnSources();
    syncSnapshotState();
}

void DynamicBackgroundContainer::updateOpacity()
{
    // An opaque style spares the painting of everything behind it; its snapshot is then a
    // 24-bit picture, which the renderer copies instead of blending.
    auto* style = dynamic_cast<BackgroundStyleBase*> (background.get());
    const auto underlaid = style != nullptr && style->hasUnderlay();
    // Rounded corners rule out opacity, as the parent must show through them. Otherwise a
    // see-through style counts as covering while it has an underlay and stops doing so when the
    // underlay is removed for a snapshot.
    const auto covers = background != nullptr && ! roundedCorners
                        && (underlaid || BackgroundStyles::coversItsArea (usableIndex (currentStyleIndex.load())));
    if (background != nullptr)
        background->setOpaque (covers);
    setOpaque (covers);
}

void DynamicBackgroundContainer::updateUnderlay()
{
    // The underlay is settled before updateOpacity, which reads hasUnderlay. Call this again after
    // a change to the style, the corners, the snapshot mode or the parents, since the decision
    // depends on all four.
    auto* style = dynamic_cast<BackgroundStyleBase*> (background.get());
    if (style == nullptr)
        return updateOpacity();

    // A snapshot keeps the style's own transparency; only the live frames take the underlay.
    const auto wanted = ! snapshotActive && ! roundedCorners && ! BackgroundStyles::coversItsArea (usableIndex (currentStyleIndex.load()))
                        && ! ancestorsBehind().isEmpty();
    if (wanted)
        style->setUnderlay ([this] (juce::Graphics& g) { paintWhatLiesBehind (g); });
    else if (style->hasUnderlay())
        style->setUnderlay (nullptr);
    updateOpacity();
}

juce::Array<juce::Component*> DynamicBackgroundContainer::ancestorsBehind() const
{
    juce::Array<juce::Component*> chain;
    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
    {
        // Inserting at the front puts the outermost ancestor first, so painting in list order goes
        // from back to front. With parent P inside an opaque G the result is G, P.
        chain.insert (0, ancestor);
        if (ancestor->isOpaque())
            return chain;
    }
    return {};
}

void DynamicBackgroundContainer::paintWhatLiesBehind (juce::Graphics& g) const
{
    // The container is its parent's rearmost child: behind it lies only its parents' painting.
    for (auto* ancestor : ancestorsBehind())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Moves the origin to the ancestor's top left corner as seen from here: if the container
        // sits at (10, 20) in its parent, that is (-10, -20). The clip confines the ancestor to
        // its own area, and the saved state undoes both before the next one.
        g.setOrigin (getLocalPoint (ancestor, juce::Point<int>()));
        g.reduceClipRegion (ancestor->getLocalBounds());
        ancestor->paint (g);
    }
}

void DynamicBackgroundContainer::handOnSources()
{
    // The container keeps both sources, so a style built later receives them too, whichever order
    // the owner calls things in.
    if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (background.get()))
    {
        if (visualizationOutput)
            grain->setGlowScale (0.38f);
        if (spectrumSource != nullptr)
            grain->setSpectrumSource (spectrumSource);
    }
    else if (auto* hexagons = dynamic_cast<HexagonalGridBackgroundLabs*> (background.get()))
    {
        if (visualizationOutput)
            hexagons->setLevelSource (visualizationOutput);
    }
}

void DynamicBackgroundContainer::setRoundedCorners (bool enabled, float radius)
{
    roundedCorners = enabled;
    cornerRadius = radius;
    applyRoundedCornersToBackground();
    refreshSnapshotCache();
    repaint();
}

void DynamicBackgroundContainer::setVisualizationOutput (BackgroundLevelSource source)
{
    visualizationOutput = std::move (source);
    if (background != nullptr)
        handOnSources();
    refreshSnapshotCache();
}

void DynamicBackgroundContainer::setSpectrumSource (SharedVisualization::SharedFFTBuffer* source)
{
    spectrumSource = source;
    // Null is passed on here, unlike in handOnSources, so that withdrawing the ring reaches the
    // grain on show.
    if (auto* grain = dynamic_cast<NoiseGrainBackgroundLabs*> (background.get()))
        grain->setSpectrumSource (source);
    updateSpectrumReader();
    refreshSnapshotCache();
}

void DynamicBackgroundContainer::updateSpectrumReader()
{
    // The audio thread writes the spectrum ring only while someone reads it: the grain does
    // for as long as it is the style shown.
    spectrumReading.follow (dynamic_cast<NoiseGrainBackgroundLabs*> (background.get()) != nullptr ? spectrumSource : nullptr);
}

void DynamicBackgroundContainer::applyRoundedCornersToBackground()
{
    if (background == nullptr)
        return;

    if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (background.get()))
    {
        orbs->roundedClipEnabled = roundedCorners;
        orbs->cornerRadius = cornerRadius;
    }
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
    {
        style->roundedClipEnabled = roundedCorners;
        style->cornerRadius = cornerRadius;
    }
    // Corners decide whether an underlay is allowed, so it is worked out again after they are
    // copied.
    updateUnderlay();
    background->repaint();
}

void DynamicBackgroundContainer::pauseAnimation()
{
    if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (background.get()))
        orbs->pauseAnimation();
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
        style->pauseAnimation();
}

void DynamicBackgroundContainer::resumeAnimation()
{
    if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (background.get()))
        orbs->resumeAnimation();
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
        style->resumeAnimation();
}

void DynamicBackgroundContainer::syncSnapshotState()
{
    if (background == nullptr)
        return;

    // A missing pause parameter keeps the picture still.
    auto* pausedParameter = valueTreeState.getParameter (pausedParameterId);
    // The parameter's value is normalised to 0 to 1, so above 0.5 means paused.
    const auto wantStill = staticMode || pausedParameter == nullptr || pausedParameter->getValue() > 0.5f;

    // Only the flag depends on a change of mode. The steps below run regardless, because a new
    // style or size needs its pausing, snapshot and visibility set even when the mode stays the
    // same.
    if (wantStill != snapshotActive)
    {
        snapshotActive = wantStill;
        if (! snapshotActive)
            snapshotImage = {};
    }
    // Needs the new snapshotActive and must precede the rendering, or the still would include the
    // parents' painting.
    updateUnderlay();

    if (snapshotActive)
    {
        pauseAnimation();
        refreshSnapshotCache();
        // Hidden here as well, because refreshSnapshotCache returns early at zero size without
        // hiding it.
        background->setVisible (false);
    }
    else
    {
        snapshotImage = {};
        background->setVisible (true);
        resumeAnimation();
        notifyPictureChanged();
    }
    overlays.setActive (! snapshotActive);
}

void DynamicBackgroundContainer::refreshSnapshotCache()
{
    // An image needs at least one pixel each way; at a smaller size the previous snapshot stays
    // until resized brings a usable one.
    if (! snapshotActive || background == nullptr || getWidth() < 1 || getHeight() < 1)
        return;

    // The style is made visible just for the rendering, then hidden so that it does not paint over
    // the still.
    background->setVisible (true);
    background->setBounds (0, 0, getWidth(), getHeight());
    snapshotImage = background->createComponentSnapshot (background->getLocalBounds(), true, 1.0f);
    background->setVisible (false);
    notifyPictureChanged();
}

void DynamicBackgroundContainer::notifyPictureChanged()
{
    if (onPictureChanged)
        onPictureChanged();
}

void DynamicBackgroundContainer::paint (juce::Graphics& g)
{
    if (! snapshotActive || ! snapshotImage.isValid())
        return;

    // Stretches the image to the current size: 400 by 300 shown at 800 by 600 is scaled by 2. The
    // scale is 1 when the snapshot was taken at this size.
    const auto transform = snapshotImage.getWidth() > 0 && snapshotImage.getHeight() > 0
                               ? juce::AffineTransform::scale ((float) getWidth() / (float) snapshotImage.getWidth(),
                                                               (float) getHeight() / (float) snapshotImage.getHeight())
                               : juce::AffineTransform();
    g.drawImageTransformed (snapshotImage, transform);
}

void DynamicBackgroundContainer::resized()
{
    // The bounds come first, since the snapshot is rendered at the size they give.
    if (background != nullptr)
        background->setBounds (0, 0, getWidth(), getHeight());
    syncSnapshotState();
}

void DynamicBackgroundContainer::parentHierarchyChanged()
{
    overlays.parentChanged();
    // This is also called when a more distant ancestor changes, which can add or remove the opaque
    // one the underlay depends on.
    updateUnderlay();

    // A style change that arrived while the container had no parent was dropped: catch up with
    // the parameter once the container is attached again.
    if (getParentComponent() == nullptr)
        return;

    const auto index = parameterStyleIndex();
    if (index != currentStyleIndex.load())
    {
        // Keeps the request in line with what is built, so a later notification of the same index
        // posts nothing.
        requestedStyleIndex.store (index);
        createBackground (index);
        resized();
        repaint();
    }
}

void DynamicBackgroundContainer::refreshThemeColours()
{
    // The parents behind a see-through style take their colours from the palette as well.
    if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()); style != nullptr && style->hasUnderlay())
        style->invalidateUnderlay();
    if (background != nullptr)
        background->repaint();
    refreshSnapshotCache();
    repaint();
    if (! snapshotActive)
        notifyPictureChanged();
}

void DynamicBackgroundContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == styleParameterId)
    {
        const auto newIndex = truncatedIndex (newValue);
        // The exchange is atomic, so of two callbacks bringing the same new index, one posts. The
        // posted value itself is ignored: showRequestedStyle reads requestedStyleIndex, so if 3
        // and then 5 arrive before it runs, it builds 5.
        if (requestedStyleIndex.exchange (newIndex) != newIndex)
            styleRelay.post (newValue);
    }
    else if (parameterID == pausedParameterId)
    {
        // No check for repeats is needed, as syncSnapshotState reads the parameter afresh and can
        // run again without harm.
        pausedRelay.post (newValue);
    }
}

void DynamicBackgroundContainer::showRequestedStyle()
{
    if (getParentComponent() == nullptr)
        return;

    // Loaded when the message thread gets here rather than when the request was posted, so the
    // latest one wins.
    createBackground (requestedStyleIndex.load());
    resized();
    repaint();
}
