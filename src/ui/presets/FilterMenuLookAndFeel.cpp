/*
 * Paints the popup menu and its items for the category filter. Menu body and item cards use the
 * same theme colours, rounded fill and corner-to-corner rim gradient, which come from two local
 * helpers. Each item is drawn in layers: card, rim, tick, then the caption, whose left inset
 * depends on whether a tick was drawn.
 */
#include "ui/presets/FilterMenuLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace
{
// Alpha 0xF2 is 242 of 255, about 95 per cent opaque, so a little of what lies behind the menu
// shows through.
juce::Colour popupBackground() { return TemplateConstantsV2::Browser::POPUP_BG.withAlpha ((juce::uint8) 0xF2); }

juce::ColourGradient rimGradient (juce::Rectangle<float> area)
{
    return juce::ColourGradient (TemplateConstantsV2::Browser::POPUP_BORDER_START, area.getX(), area.getY(),
                                 TemplateConstantsV2::Browser::POPUP_BORDER_END, area.getRight(), area.getBottom(), false);
}
} // namespace

FilterMenuLookAndFeel::FilterMenuLookAndFeel()
{
    // These ids cover the parts of the menu that JUCE colours itself; the two draw overrides below
    // read the theme constants directly.
    setColour (juce::PopupMenu::backgroundColourId, popupBackground());
    setColour (juce::PopupMenu::textColourId, TemplateConstantsV2::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::Browser::POPUP_HIGHLIGHT);
}

FilterMenuLookAndFeel::~FilterMenuLookAndFeel() = default;

void FilterMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (popupBackground());
    g.fillRoundedRectangle (area, 8.0f);
    g.setGradientFill (rimGradient (area));
    g.drawRoundedRectangle (area, 8.0f, 1.4f);
}

void FilterMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                               const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    if (isSeparator)
    {
        const int hh = juce::jmax (h, 0);
        // A dark line with a light one under it, around the middle of the item: with h = 10 they
        // fall on rows 4 and 5.
        const int lineY = y + juce::jmin (hh, hh / 2 - 1);
        const int lineW = juce::jmax (w - 10, 0);
        g.setColour (TemplateConstantsV2::Browser::SEPARATOR_DARK);
        g.fillRect (x + 5, lineY, lineW, 1);
        g.setColour (TemplateConstantsV2::Browser::SEPARATOR_LIGHT);
        g.fillRect (x + 5, lineY + 1, lineW, 1);
        return;
    }

    const juce::Rectangle<float> card ((float) x + 1.0f, (float) y, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h, 0));
    g.setColour (isHighlighted ? TemplateConstantsV2::Browser::POPUP_HIGHLIGHT
                               : TemplateConstantsV2::Browser::POPUP_BG.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (card, 5.0f);

    // A highlighted item that is inactive gets the highlight fill but no rim.
    if (isHighlighted && isActive)
    {
        g.setGradientFill (rimGradient (card));
        g.drawRoundedRectangle (card, 5.0f, 1.0f);
    }

    int inset = 10;

    if (isTicked)
    {
        // With h = 24 the tick box is 16 by 16, inset by 4, and the caption starts at 29, clear of
        // the tick. Heights below 8 give a box of no width instead of a negative one.
        const int s = juce::jmax (h, 8);
        const juce::Rectangle<int> box (x + 4, y + 4, s - 8, juce::jmax (h - 8, 0));
        juce::Path tick;
        tick.startNewSubPath ((float) box.getX() + 0.2f * (float) box.getWidth(), (float) (box.getY() + box.getHeight() / 2));
        tick.lineTo ((float) (box.getX() + box.getWidth() / 2), (float) box.getY() + 0.8f * (float) box.getHeight());
        tick.lineTo ((float) box.getRight() - 0.2f * (float) box.getWidth(), (float) box.getY() + 0.2f * (float) box.getHeight());
        g.setColour (TemplateConstantsV2::Text::PRIMARY);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        inset = h + 5;
    }

    g.setColour (TemplateConstantsV2::Text::PRIMARY);
    g.setFont (getPopupMenuFont());
    // The inset is taken off both sides, so a ticked item has less room for its caption, which is
    // fitted on one line.
    g.drawFittedText (text.toUpperCase(), x + inset, y, juce::jmax (w - 2 * inset, 0), juce::jmax (h, 0),
                      juce::Justification::centredLeft, 1);
}

juce::Font FilterMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::bold);
}
