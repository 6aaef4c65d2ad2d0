#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Small drawing helpers shared by the pill and icon widgets. */
namespace WidgetPainting
{
/** Linear gradient from colour 1 at (x1, y1) to colour 2 at (x2, y2). */
juce::ColourGradient diagonal (juce::Colour c1, juce::Colour c2, juce::Rectangle<float> r);
juce::ColourGradient linear (juce::Colour c1, juce::Point<float> p1, juce::Colour c2, juce::Point<float> p2);

/** The component and all its parents are enabled. */
bool enabledWithParents (const juce::Component& c);

/** The current mouse position in the component's coordinates, rounded to whole pixels. */
juce::Point<float> mousePositionIn (const juce::Component& c);

/** The point lies in the rectangle, its left and top edges included and its right and bottom
    edges not, so neighbouring parts of a pill never both claim a point. */
bool containsHalfOpen (juce::Rectangle<float> r, juce::Point<float> p);

/** Sets the colour only when it differs, so a theme pass over unchanged colours repaints nothing. */
void setColourIfDifferent (juce::Component& c, int colourId, juce::Colour colour);

/** Colour with its alpha scaled by the factor (rounded to nearest, at most 255). */
juce::Colour scaledAlpha (juce::Colour colour, float factor);

/** Alpha byte for an opacity in [0, 1] (0 at or below 0, 255 at or above 1). */
juce::uint8 alphaByte (float opacity);

/** Draws a copy of the icon recoloured to the colour, centred and fitted into the area;
    nothing for a null icon or an empty area. */
void drawTintedIcon (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour, juce::Rectangle<float> area);

/** drawTintedIcon for a widget that repaints often (an animated one): the recoloured copy is
    kept and made again only when the colour changes or the owner says its icon did, instead
    of building a drawable tree on every paint. */
class TintedIconCache
{
public:
    void draw (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour, juce::Rectangle<float> area);

    /** The icon was replaced or rebuilt: the next draw recolours it afresh. */
    void forget() noexcept { tinted.reset(); }

private:
    std::unique_ptr<juce::Drawable> tinted;
    juce::Colour tintedColour;
};

/** Draws everything painted during its life at the opacity, as one layer (nothing extra at 1). */
class ScopedOpacity
{
public:
    ScopedOpacity (juce::Graphics& g, float opacity);
    ~ScopedOpacity();

private:
    juce::Graphics& graphics;
    bool layered;
    JUCE_DECLARE_NON_COPYABLE (ScopedOpacity)
};

/** The square icon area of a toggle's glyph: 90 % of the shorter side, centred in the bounds. */
juce::Rectangle<float> centredIconSquare (float width, float height);

/** Bold font of the height, in the interface typeface when one is installed on the system. */
juce::Font boldFont (float height);

/** Width of the text in the font, rounded up to a whole pixel. */
int textWidth (const juce::Font& font, const juce::String& text);
} // namespace WidgetPainting
