/*
 * Turns a style index into a component, its names, its opacity or a finished picture. The index is
 * the position in both the BackgroundStyle enum and the name table, so the two must keep the same
 * order. Lookups test the index against the table's range first and answer out-of-range values
 * with an empty or zero result, while create falls back to the diamond field. renderFrame combines
 * the pieces: it creates a static style, sets the phase, gets a hero picture's layer ready, and
 * paints into an image without a window.
 */
#include "ui/backgrounds/BackgroundStyles.h"

#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/AuroraBandsBackground.h"
#include "ui/backgrounds/BokehBlurBackground.h"
#include "ui/backgrounds/ConcentricRingsBackground.h"
#include "ui/backgrounds/CrossfeedImageBackground.h"
#include "ui/backgrounds/DiagonalStripesBackground.h"
#include "ui/backgrounds/DiamondFieldBackground.h"
#include "ui/backgrounds/DotMatrixBackground.h"
#include "ui/backgrounds/HeroBackground.h"
#include "ui/backgrounds/HexagonalGridBackground.h"
#include "ui/backgrounds/NoiseGrainBackground.h"
#include "ui/backgrounds/ScanlinesBackground.h"
#include "ui/backgrounds/StarburstRaysBackground.h"
#include "ui/backgrounds/WaveLayerCache.h"

namespace
{
// One line of the name table; it holds pointers to string literals, so the table can be constexpr
// and owns nothing.
struct StyleRow
{
    const char* displayName;
    // The tail of the translation key; getLocaleKey puts the common prefix before it.
    const char* keySuffix;
};

// Rows stand in enum order: row 11, "Orbs B", belongs to OrbsB = 11. A row too many fails to
// compile, but a row too few compiles and leaves null pointers at the end, so a new style needs
// its enum value, its row and numStyles changed together.
constexpr StyleRow styleRows[BackgroundStyles::numStyles] = {
    { "Orbs", "orbs" },
    { "Diamonds", "diamonds" },
    { "Scanlines", "scanlines" },
    { "Starburst", "starburst" },
    { "Aurora", "aurora" },
    { "Matrix", "matrix" },
    { "Rings", "rings" },
    { "Hexagons", "hexagons" },
    { "Stripes", "stripes" },
    { "Bokeh", "bokeh" },
    { "Grain", "grain" },
    { "Orbs B", "orbs_b" },
    { "Diamonds B", "diamonds_b" },
    { "Scanlines B", "scanlines_b" },
    { "Starburst B", "starburst_b" },
    { "Aurora B", "aurora_b" },
    { "Matrix B", "matrix_b" },
    { "Rings B", "rings_b" },
    { "Hexagons B", "hexagons_b" },
    { "Stripes B", "stripes_b" },
    { "Bokeh B", "bokeh_b" },
    { "Grain B", "grain_b" },
    { "Crossfeed", "crossfeed" },
    { "Quorvale", "quorvale" },
    { "Sound Ripples", "hero_ripples" },
    { "Synth Terrain", "hero_terrain" },
    { "Brisvane Pulse", "hero_brisvane_pulse" },
};

// Guards each read of styleRows: 0 to 26 pass, -1 and 27 do not.
bool inList (int index) noexcept { return index >= 0 && index < BackgroundStyles::numStyles; }
} // namespace

namespace BackgroundStyles
{
// The result is a plain Component, so a caller that wants to set the phase has to cast it, as
// renderFrame does.
std::unique_ptr<juce::Component> create (BackgroundStyle style, bool staticMode)
{
    // There is no default case: an integer cast to the enum from outside the list matches nothing
    // and reaches the return after the switch.
    switch (style)
    {
        case BackgroundStyle::Orbs:        return std::make_unique<AtmosphericBackground> (staticMode);
        case BackgroundStyle::Diamonds:    return std::make_unique<DiamondFieldBackground> (staticMode);
        case BackgroundStyle::Scanlines:   return std::make_unique<ScanlinesBackground> (staticMode);
        case BackgroundStyle::Starburst:   return std::make_unique<StarburstRaysBackground> (staticMode);
        case BackgroundStyle::Aurora:      return std::make_unique<AuroraBandsBackground> (staticMode);
        case BackgroundStyle::Matrix:      return std::make_unique<DotMatrixBackground> (staticMode);
        case BackgroundStyle::Rings:       return std::make_unique<ConcentricRingsBackground> (staticMode);
        case BackgroundStyle::Hexagons:    return std::make_unique<HexagonalGridBackground> (staticMode);
        case BackgroundStyle::Stripes:     return std::make_unique<DiagonalStripesBackground> (staticMode);
        case BackgroundStyle::Bokeh:       return std::make_unique<BokehBlurBackground> (staticMode);
        case BackgroundStyle::Grain:       return std::make_unique<NoiseGrainBackground> (staticMode);
        case BackgroundStyle::OrbsB:       return std::make_unique<AtmosphericBackgroundLabs> (staticMode);
        case BackgroundStyle::DiamondsB:   return std::make_unique<DiamondFieldBackgroundLabs> (staticMode);
        case BackgroundStyle::ScanlinesB:  return std::make_unique<ScanlinesBackgroundLabs> (staticMode);
        case BackgroundStyle::StarburstB:  return std::make_unique<StarburstRaysBackgroundLabs> (staticMode);
        case BackgroundStyle::AuroraB:     return std::make_unique<AuroraBandsBackgroundLabs> (staticMode);
        case BackgroundStyle::MatrixB:     return std::make_unique<DotMatrixBackgroundLabs> (staticMode);
        case BackgroundStyle::RingsB:      return std::make_unique<ConcentricRingsBackgroundLabs> (staticMode);
        case BackgroundStyle::HexagonsB:   return std::make_unique<HexagonalGridBackgroundLabs> (staticMode);
        case BackgroundStyle::StripesB:    return std::make_unique<DiagonalStripesBackgroundLabs> (staticMode);
        case BackgroundStyle::BokehB:      return std::make_unique<BokehBlurBackgroundLabs> (staticMode);
        case BackgroundStyle::GrainB:      return std::make_unique<NoiseGrainBackgroundLabs> (staticMode);
        // Takes no staticMode because its constructor passes true to the base class itself.
        case BackgroundStyle::Crossfeed:     return std::make_unique<CrossfeedImageBackground>();
        // The four hero styles share one class and differ in the art number: SynthTerrain is 25,
        // so 25 - 23 + 1 gives art 3.
        case BackgroundStyle::Quorvale:
        case BackgroundStyle::SoundRipples:
        case BackgroundStyle::SynthTerrain:
        case BackgroundStyle::BrisvanePulse:
            return std::make_unique<QuorvaleHeroBackground> (HeroBackground::waveArt (heroWaveArtNumber ((int) style)));
    }

    return std::make_unique<DiamondFieldBackground> (staticMode);
}

bool coversItsArea (int index) noexcept
{
    // The aurora bands and the bokeh lights leave what lies behind them showing through.
    const auto style = static_cast<BackgroundStyle> (index);
    // The enum's underlying type is int, so casting an index from outside the list is well
    // defined; inList below still turns it down.
    const auto seeThrough = style == BackgroundStyle::Aurora || style == BackgroundStyle::AuroraB
                            || style == BackgroundStyle::Bokeh || style == BackgroundStyle::BokehB;
    return inList (index) && ! seeThrough;
}

// Relies on the hero styles being the last entries of the enum: 23 gives 1, 26 gives 4, and 22 or
// 27 gives 0. A style appended after them would be counted as a hero picture.
int heroWaveArtNumber (int index) noexcept
{
    const auto first = (int) BackgroundStyle::Quorvale;
    return index >= first && index < numStyles ? index - first + 1 : 0;
}

juce::String getDisplayName (int index) { return inList (index) ? juce::String (styleRows[index].displayName) : juce::String(); }

// Index 11 gives "colorpanel_background_style_orbs_b".
juce::String getLocaleKey (int index)
{
    return inList (index) ? "colorpanel_background_style_" + juce::String (styleRows[index].keySuffix) : juce::String();
}

juce::Image renderFrame (int index, int width, int height, float phase)
{
    if (width < 1 || height < 1)
        return {};

    // Made static so that no timer tick can replace the phase set next.
    auto style = create (static_cast<BackgroundStyle> (index), true);
    // The phase setter is reached through one of two base classes; a style that has neither keeps
    // its own phase.
    if (auto* base = dynamic_cast<BackgroundStyleBase*> (style.get()))
        base->setPhase (phase);
    else if (auto* orbs = dynamic_cast<AtmosphericBackgroundCore*> (style.get()))
        orbs->setPhase (phase);

    // A hero picture's layer is built here rather than on a worker, so the frame shows it.
    if (auto* hero = dynamic_cast<QuorvaleHeroBackground*> (style.get()); hero != nullptr && ! hero->getPainter().isLayerReady())
    {
        auto& cache = HeroBackground::WaveLayerCache::getInstance();
        const auto& heroStyle = hero->getPainter().getStyle();
        // An art already marked as failed is not built again; the frame is then painted without a
        // new layer.
        if (! cache.hasFailed (heroStyle.art))
            cache.storeLayer (heroStyle, cache.buildThemedWave (heroStyle));
        // Has to come after the store, so that the painter can pick up the layer just put in the
        // cache.
        hero->getPainter().refreshFromTheme (false);
    }

    // Styles draw from their size at paint time, so the bounds must be set before painting.
    style->setBounds (0, 0, width, height);
    // Cleared to transparent, so what a translucent style leaves uncovered stays see-through in
    // the result.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    style->paintEntireComponent (g, true);
    return image;
}
} // namespace BackgroundStyles
