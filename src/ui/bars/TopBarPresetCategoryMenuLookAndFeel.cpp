/*
 * Paints the category popup: a rounded, nearly opaque panel with a gradient border, a card behind
 * each item, a drawn tick for the selected category and plain section headers. Both background
 * hooks lead to one painter, and items and headers share one font. The drawing code reads its
 * colours straight from TemplateConstantsV2, while refreshColours fills the colour ids that JUCE
 * itself looks up.
 */
#include "ui/bars/TopBarPanel.h"
#include "ui/foundation/DisplayCase.h"

#include "ui/constants/TemplateConstantsV2.h"

namespace
{
// The final false makes the gradient linear rather than radial.
juce::ColourGradient accentGradient (juce::Point<float> from, juce::Point<float> to)
{
    return juce::ColourGradient (TemplateConstantsV2::CorePalette::ACCENT_PURPLE, from, TemplateConstantsV2::CorePalette::ACCENT_PINK, to, false);
}
} // namespace

TopBarPanel::PresetCategoryMenuLookAndFeel::PresetCategoryMenuLookAndFeel()
{
    refreshColours();
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::refreshColours()
{
    // JUCE makes the menu window opaque if this colour is opaque. Transparent black lets the area
    // outside the rounded corners show through where the platform supports it.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawRoundedPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    // The uint8 cast picks the 0 to 255 overload of withAlpha; 0xf2 is 242, about 95 % opaque.
    g.setColour (TemplateConstantsV2::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xf2));
    g.fillRoundedRectangle (area, 8.0f);
    g.setGradientFill (accentGradient ({ 0.0f, 0.0f }, { (float) width, (float) height }));
    g.drawRoundedRectangle (area, 8.0f, 1.4f);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// The options are ignored, so the background looks the same whichever hook JUCE calls.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                                                     const juce::PopupMenu::Options&)
{
    drawRoundedPopupMenuBackground (g, width, height);
}

// The unnamed arguments are ignored: a disabled item, a submenu, a shortcut or an icon would not
// show. That suits buildPresetCategoryMenu, which adds only enabled, plain text items.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                                                    bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                                                    const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    // The card leaves one pixel free on each side, so an area 180 wide gives a card of 178. The
    // limits keep tiny areas from yielding negative sizes.
    const auto card = juce::Rectangle<float> ((float) x + 1.0f, (float) y, (float) std::max (w - 2, 0), (float) std::max (h, 0));

    if (isHighlighted)
    {
        g.setColour (TemplateConstantsV2::CorePalette::ACCENT_PINK);
        g.fillRoundedRectangle (card, 5.0f);
        g.setGradientFill (accentGradient (card.getTopLeft(), card.getBottomRight()));
        g.drawRoundedRectangle (card, 5.0f, 1.0f);
    }
    else
    {
        g.setColour (TemplateConstantsV2::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x8c));
        g.fillRoundedRectangle (card, 5.0f);
    }

    const auto textColour = TemplateConstantsV2::Text::PRIMARY;
    int inset = 10;
    if (isTicked)
    {
        // The tick fills a square of side h - 8, set 4 px in. For h = 24, d is 16 and the stroke
        // runs through (3.2, 8), (8, 12.8) and (12.8, 3.2) within it.
        const int d = h - 8;
        const float ox = (float) x + 4.0f, oy = (float) y + 4.0f;
        juce::Path tick;
        tick.startNewSubPath (ox + 0.2f * (float) d, oy + (float) (d / 2));
        tick.lineTo (ox + (float) (d / 2), oy + 0.8f * (float) d);
        tick.lineTo (ox + 0.8f * (float) d, oy + 0.2f * (float) d);
        g.setColour (textColour);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        // Moves the text clear of the tick: for h = 24 the square ends 20 px in and the text
        // starts at 29.
        inset = h + 5;
    }

    g.setColour (textColour);
    g.setFont (getPopupMenuFont());
    // The inset is taken off both sides, so a ticked item has less room: at w = 180 and h = 24 it
    // gets 122 px against 160 unticked.
    g.drawFittedText (DisplayCase::toUpper (text), x + inset, y, std::max (w - 2 * inset, 0), h, juce::Justification::centredLeft, 1);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                             const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    g.setColour (TemplateConstantsV2::Text::HINT);
    // The 10 px inset lines headers up with the text of unticked items.
    g.drawFittedText (DisplayCase::toUpper (sectionName), area.getX() + 10, area.getY() + 2, std::max (area.getWidth() - 20, 0),
                      std::max (area.getHeight() - 4, 0), juce::Justification::centredLeft, 1);
}

// JUCE also measures the items with this font, so changing it alters the size of the menu as well
// as its text.
juce::Font TopBarPanel::PresetCategoryMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::bold);
}
