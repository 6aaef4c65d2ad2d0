#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The background style index: the choice index of "backgroundStyle", the order of the theme
    editor's style list. Rows Orbs … Grain follow the theme; their "B" twins (index + 11) keep
    fixed colours; the last five are still pictures. */
enum class BackgroundStyle
{
    Orbs = 0,
    Diamonds,
    Scanlines,
    Starburst,
    Aurora,
    Matrix,
    Rings,
    Hexagons,
    Stripes,
    Bokeh,
    Grain,
    OrbsB,
    DiamondsB,
    ScanlinesB,
    StarburstB,
    AuroraB,
    MatrixB,
    RingsB,
    HexagonsB,
    StripesB,
    BokehB,
    GrainB,
    Crossfeed,
    Quorvale,
    SoundRipples,
    SynthTerrain,
    BrisvanePulse
};

namespace BackgroundStyles
{
constexpr int numStyles = 27;
/** What a host shows for an index it cannot use. */
constexpr int fallbackIndex = 1;

/** A new style component. The picture styles (Crossfeed and the four hero styles) are always
    made static; every other style animates unless staticMode is set. Indices outside the list
    give the diamond field, as index 1 does. */
std::unique_ptr<juce::Component> create (BackgroundStyle style, bool staticMode);

/** True when the style paints every pixel of its area opaquely (without rounded corners): all
    but the aurora and bokeh styles, whose backdrops are translucent. */
bool coversItsArea (int index) noexcept;

/** The wave art (1 … 4) a hero picture style shows; 0 for every other style. */
int heroWaveArtNumber (int index) noexcept;

/** The English name of a style, as the parameter lists it; empty outside the list. */
juce::String getDisplayName (int index);

/** The locale key of a style's name in the theme editor's list; empty outside the list. */
juce::String getLocaleKey (int index);

/** Draws one frame of a style at a phase into a new ARGB image of the given size (a style made
    static, phase set directly); an empty image for a size below 1 × 1. A hero picture's layer
    is built on the calling thread. For tools and tests. */
juce::Image renderFrame (int index, int width, int height, float phase);
} // namespace BackgroundStyles
