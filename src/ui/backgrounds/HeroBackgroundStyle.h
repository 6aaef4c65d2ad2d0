#pragma once

#include "ui/foundation/ThemeSeeds.h"

#include <juce_graphics/juce_graphics.h>

/** The hero wave pictures (styles 23 to 26): their artwork descriptors and the themed drawing
    parameters derived from the theme seeds. */
namespace HeroBackground
{
/** The design canvas the picture is laid out on, stretched onto the component. */
constexpr float canvasWidth = 3508.0f;
constexpr float canvasHeight = 2481.0f;

/** One embedded wave-art image and where it sits on the canvas: either explicitly (a scale in
    canvas units per art pixel and a top-left corner) or automatically along the bottom edge. */
struct WaveArt
{
    const void* data = nullptr;
    juce::int32 dataSize = 0;
    float widthFraction = 1.0f;
    float left = 0.0f;
    float bottomOverhang = 0.0f;
    float placementScale = 0.0f;
    float placementX = 0.0f;
    float placementY = 0.0f;
    /** When the style is mirrored, the art itself is still drawn unmirrored. */
    bool keepOrientation = false;
    /** Automatic placement keeps the art's pixel aspect on screen. */
    bool keepAspect = false;
};

/** Wave art 1 … 4 (3510 × 477, 2688 × 721, 2688 × 752, 3038 × 1248 pixels); art 1 is the
    default. Any other number gives an art without an image. */
WaveArt waveArt (int number);

/** The themed drawing parameters of a hero picture. */
struct Style
{
    Theme::ThemeSeeds seeds = Theme::ThemeSeeds::defaults();
    juce::Colour backgroundColour { 0xff060010 };
    juce::Colour glowColour { 0xff650175 };
    float glowIntensity = 1.0f;
    juce::Colour markColourStart { 0xff511ce3 };
    juce::Colour markColourEnd { 0xffd116ea };
    float markOpacity = 10.0f / 255.0f;
    WaveArt art = waveArt (1);
    float brightness = 1.0f;
    float shadowLift = 0.0f;
    bool mirrored = true;

    /** The colours for the seeds; light themes (derived background above 0.5 perceived
        brightness) take the raw background seed, brightness 1 and the accent as glow. */
    static Style fromTheme (const Theme::ThemeSeeds& seeds, bool mirrored, float brightness);

    /** False only for the default seeds at neutral brightness and no shadow lift: the art's
        own pixels then serve as the layer. */
    bool waveNeedsRetint() const noexcept;

    /** True when a layer built for the other style serves this one: the same seeds, background,
        art, brightness and shadow lift (glow, mark and mirroring do not matter). */
    bool waveLayerEquals (const Style& other) const noexcept;
};
} // namespace HeroBackground
