#pragma once

#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/HeroBackgroundStyle.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace HeroBackground
{
/** Stateless drawing pieces of the hero picture. */
struct Renderer
{
    /** A soft elliptical glow: 13 stops of the style's glow colour fading out from the centre,
        stretched horizontally by radiusX / radiusY, filling the area. */
    static void fillGlow (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centre, float radiusX,
                          float radiusY, const Style& style);

    /** The mark: the largest path of the embedded mark drawing, built once per process; empty
        when the drawing has no usable path. */
    static const juce::Path& getLogoMarkPath();

    /** The mark drawing's fixed placement on the canvas (rotated by −41.54°, scaled 33.76). */
    static juce::AffineTransform markTransform() noexcept;

    /** Where the wave art lands on the canvas for a frame of the given pixel size: the
        transform from art pixels to canvas units (before any halving of the image). */
    static juce::AffineTransform wavePlacement (const Style& style, int artWidth, int artHeight, float frameWidth,
                                                float frameHeight) noexcept;

    /** Composes the whole picture into a new W × H image: background, wave layer, two glows and
        the mark. */
    static juce::Image composeFrame (const Style& style, const juce::Image& waveLayer, int width, int height);
};

/** Keeps one hero picture's style and wave layer current: follows the theme manager, takes the
    recoloured layer from the process-wide cache (building the default theme's layer at once,
    every other one on a worker) and tells its owner when the picture changed. It keeps at most
    one request outstanding and stops asking for an art that cannot be decoded. */
class Painter : public juce::ChangeListener
{
public:
    Painter (juce::Component& owner, const WaveArt& art, float brightness = 1.15f, bool mirrored = true);
    ~Painter() override;

    /** Takes the style for the current theme and the layer for it; with notify set, repaints a
        showing owner and calls onLayerChanged. */
    void refreshFromTheme (bool notify);

    /** Asks the cache for the layer unless it is ready, a request is outstanding, the owner has
        no area or the art failed. */
    void ensureWaveLayer();

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Draws the picture into g for the owner's size, composing a new frame when the size, the
        theme or the layer changed. */
    void paint (juce::Graphics& g);

    const Style& getStyle() const noexcept { return style; }
    const juce::Image& getWaveLayer() const noexcept { return waveLayer; }
    bool isLayerReady() const noexcept { return layerReady; }
    bool isRequestOutstanding() const noexcept { return requestOutstanding; }
    const juce::Image& getFrameCache() const noexcept { return frameCache; }

    std::function<void()> onLayerChanged;

private:
    void layerSettled (const Style& requested);

    juce::Component& owner;
    const float brightness;
    const bool mirrored;
    const WaveArt art;
    Style style;
    juce::Image waveLayer;
    juce::Image frameCache;
    bool layerReady = false;
    bool requestOutstanding = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Painter)
    JUCE_DECLARE_NON_COPYABLE (Painter)
};

/** The hook the theme editor calls right after it applies new seeds: starts building the
    layer of a wave art for them (mirrored, brightness 1.15, as the hero pictures draw it) before
    the theme broadcast reaches the hero pictures. Message thread. */
void prebuildWaveLayer (const Theme::ThemeSeeds& seeds, const WaveArt& art);
} // namespace HeroBackground

/** Styles 23 to 26: a still picture of the themed background colour, wave art recoloured to the
    theme along the bottom edge, two soft glows and a faint oversized mark in one corner. It
    never animates; it repaints when the theme or the wave layer changes and tells its host
    through onAppearanceChanged. */
class QuorvaleHeroBackground : public BackgroundStyleBase
{
public:
    explicit QuorvaleHeroBackground (const HeroBackground::WaveArt& art);
    ~QuorvaleHeroBackground() override;

    void paint (juce::Graphics& g) override;
    void visibilityChanged() override;

    HeroBackground::Painter& getPainter() noexcept { return painter; }

private:
    HeroBackground::Painter painter;
};
