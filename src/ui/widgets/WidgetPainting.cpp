/*
 * Holds the drawing arithmetic of the widgets: gradients, alpha conversion, recoloured icons,
 * opacity layers and text measuring. The functions keep no state between calls. Two classes do:
 * TintedIconCache holds a recoloured copy from one paint to the next, and ScopedOpacity holds a
 * layer open until its scope ends.
 */
#include "ui/widgets/WidgetPainting.h"

#include "ui/foundation/SvgIcon.h"
#include "ui/foundation/UiTypeface.h"

#include <cmath>

namespace WidgetPainting
{
juce::ColourGradient diagonal (juce::Colour c1, juce::Colour c2, juce::Rectangle<float> r)
{
    return juce::ColourGradient (c1, r.getTopLeft(), c2, r.getBottomRight(), false);
}

juce::ColourGradient linear (juce::Colour c1, juce::Point<float> p1, juce::Colour c2, juce::Point<float> p2)
{
    return juce::ColourGradient (c1, p1, c2, p2, false);
}

bool enabledWithParents (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return false;

    return true;
}

bool containsHalfOpen (juce::Rectangle<float> r, juce::Point<float> p)
{
    return p.x >= r.getX() && p.x < r.getRight() && p.y >= r.getY() && p.y < r.getBottom();
}

void setColourIfDifferent (juce::Component& c, int colourId, juce::Colour colour)
{
    // A colour the component merely gets from its look is still set on it, even when equal, so a
    // later change of look cannot alter it.
    if (! c.isColourSpecified (colourId) || c.findColour (colourId) != colour)
        c.setColour (colourId, colour);
}

juce::Point<float> mousePositionIn (const juce::Component& c)
{
    return c.getMouseXYRelative().toFloat();
}

juce::Colour scaledAlpha (juce::Colour colour, float factor)
{
    // Alpha 128 at factor 0.5 gives 64. Alpha 200 at factor 2 gives 400, held at 255, since the
    // cast to a byte would otherwise wrap.
    const auto a = juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor));
    return colour.withAlpha ((juce::uint8) a);
}

juce::uint8 alphaByte (float opacity)
{
    if (opacity <= 0.0f)
        return 0;
    if (opacity >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (opacity * 255.0f);
}

void drawTintedIcon (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour, juce::Rectangle<float> area)
{
    if (icon == nullptr || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    if (auto copy = Theme::SvgIcon::createRetintedCopy (icon, colour))
        copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

void TintedIconCache::draw (juce::Graphics& g, const juce::Drawable* icon, juce::Colour colour, juce::Rectangle<float> area)
{
    if (icon == nullptr || area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    // Only the colour is compared, not the icon, so an owner that swaps its icon must call
    // forget() or the old picture stays. A copy that came back null is tried again at the next
    // draw.
    if (tinted == nullptr || colour != tintedColour)
    {
        tinted = Theme::SvgIcon::createRetintedCopy (icon, colour);
        tintedColour = colour;
    }

    if (tinted != nullptr)
        tinted->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}

ScopedOpacity::ScopedOpacity (juce::Graphics& g, float opacity)
    : graphics (g), layered (opacity < 1.0f)
{
    // The destructor tests the same stored flag, so each layer begun is ended once. Whatever is to
    // be faded must be painted before this object leaves its scope.
    if (layered)
        graphics.beginTransparencyLayer (juce::jmax (0.0f, opacity));
}

ScopedOpacity::~ScopedOpacity()
{
    if (layered)
        graphics.endTransparencyLayer();
}

juce::Font boldFont (float height)
{
    // Named, not the look's default: a width measured before any look installed the interface
    // typeface must be the width painted later.
    if (const auto family = UiTypeface::preferredFamily(); family.isNotEmpty())
        return juce::Font (family, height, juce::Font::bold);
    return juce::Font (height, juce::Font::bold);
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    if (text.isEmpty())
        return 0;

    return (int) std::ceil (font.getStringWidthFloat (text));
}
juce::Rectangle<float> centredIconSquare (float width, float height)
{
    const auto s = juce::jmin (width, height);
    // For 40 x 20, s is 20: the square starts at x = 20 - 10 + 1 = 11 and y = 10 - 10 + 1 = 1,
    // with sides of 18. A negative size gives sides of 0.
    return { width / 2.0f - s / 2.0f + 0.05f * s, height / 2.0f - s / 2.0f + 0.05f * s,
             juce::jmax (0.0f, 0.9f * s), juce::jmax (0.0f, 0.9f * s) };
}
} // namespace WidgetPainting
