#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <juce_events/juce_events.h>

/** "Crossfeed" (style 22): three stacked picture layers stretched over the atmosphere's base
    colour. It never animates. The back and middle layers are recoloured to the theme's two
    accents on a worker thread — after each theme change, and at construction when the accents
    are not the default ones — and swapped in on the message thread; only a result that still
    matches the palette is installed. A theme change that finds it hidden (a still host shows its
    snapshot) is reported through onAppearanceChanged, so that the host paints it again. */
class CrossfeedImageBackground : public BackgroundStyleBase,
                                 public juce::ChangeListener
{
public:
    CrossfeedImageBackground();
    ~CrossfeedImageBackground() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** A deep copy with the brightness multiplied (capped) and, for images with an alpha
        channel, the alpha scaled (clamped); the image itself when it is empty. */
    static juce::Image adjustImage (const juce::Image& image, float brightness, float alphaScale);

    /** Starts recolouring the back and middle layers to the current accents. */
    void refreshRemappedBackground();

    /** Blocks until no recolouring worker of any crossfeed picture runs and their threads have
        ended, or the time-out passes; true when none runs. The last processor of a plug-in waits with it before its
        code can be unloaded. */
    static bool waitForRunningRecolourings (int timeoutMs);

    bool isRemapInFlight() const noexcept { return remapInFlight; }
    bool hasRemappedLayers() const noexcept { return backRemapped.isValid(); }
    int getInstalledRemapCount() const noexcept { return installedRemaps; }
    juce::Colour getInstalledRemapAccent() const noexcept { return installedAccent; }
    const juce::Image& getComposite() const noexcept { return composite; }

private:
    void installRemap (juce::Image back, juce::Image middle, juce::Colour dark, juce::Colour light, bool hadMiddle);

    juce::Image backLayer, midLayer, frontLayer;
    juce::Image backAdjusted, midAdjusted, frontAdjusted;
    juce::Image backRemapped, midRemapped;
    juce::Image composite;
    juce::Rectangle<int> compositeBounds;
    bool themeChanged = false;
    bool remapRequested = false;
    bool remapInFlight = false;
    bool compositeDirty = true;
    int installedRemaps = 0;
    juce::Colour installedAccent;
};
