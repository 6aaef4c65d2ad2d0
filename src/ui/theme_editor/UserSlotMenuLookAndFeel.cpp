/*
 * Draws popup menus in the theme's colours: a rounded background with a gradient outline, items on
 * pills, two-tone separators and section headers. Palette colours reach the menu by two ways:
 * applyThemeColours stores some under the framework's colour ids, while the drawing methods read
 * the rest directly. After a theme change the stored ones stay old until applyThemeColours runs
 * again. Items and headers both take their font from getPopupMenuFont.
 */
#include "ui/theme_editor/UserSlotMenuLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/RoundedDropDownContainer.h"

namespace ThemeEditor
{
namespace TC = TemplateConstantsV2;

UserSlotMenuLookAndFeel::UserSlotMenuLookAndFeel()
{
    applyThemeColours();
}

UserSlotMenuLookAndFeel::~UserSlotMenuLookAndFeel() = default;

void UserSlotMenuLookAndFeel::applyThemeColours()
{
    // An alpha below full also tells the framework that the menu window is not opaque, so what
    // lies behind can show at the rounded corners where the platform allows it. The visible fill
    // comes from drawPopupMenuBackground.
    setColour (juce::PopupMenu::backgroundColourId, TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x80));
    setColour (juce::PopupMenu::textColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TC::Text::PRIMARY);
}

void UserSlotMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (TC::CorePalette::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xf2));
    g.fillRoundedRectangle (area, 8.0f);
    g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, 0.0f, 0.0f,
                                             TC::CorePalette::ACCENT_PINK, (float) width, (float) height, false));
    g.drawRoundedRectangle (area, 8.0f, 1.4f);
}

// The icon and the item's own text colour are left unnamed and ignored, so setting them on a menu
// item has no effect here.
void UserSlotMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                                 bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                 const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour*)
{
    const int x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    if (isSeparator)
    {
        // The dark and light lines meet around the middle: for a height of 10 they lie at 4 and 5
        // px from the top.
        const int lineY = y + juce::jmin (h, h / 2 - 1);
        const int lineWidth = juce::jmax (0, w - 10);
        g.setColour (TC::Text::SEPARATOR_DARK);
        g.fillRect (x + 5, lineY, lineWidth, 1);
        g.setColour (TC::Text::SEPARATOR_LIGHT);
        g.fillRect (x + 5, lineY + 1, lineWidth, 1);
        return;
    }

    const auto font = getPopupMenuFont();
    // The same item geometry as the themed drop-downs: pill, tick square, text area.
    const auto geometry = RoundedDropDownContainer::DropDownLookAndFeel::itemGeometry (area, isTicked, hasSubMenu, font.getAscent());
    // A disabled item under the pointer keeps its plain pill, so it doesn't look clickable.
    const bool highlighted = isHighlighted && isActive;

    g.setColour (highlighted ? TC::CorePalette::ACCENT_PINK : TC::CorePalette::NEAR_BLACK.withAlpha ((juce::uint8) 0x8c));
    g.fillRoundedRectangle (geometry.background, 5.0f);
    if (highlighted)
    {
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PURPLE, geometry.background.getTopLeft(),
                                                 TC::CorePalette::ACCENT_PINK, geometry.background.getBottomRight(), false));
        g.drawRoundedRectangle (geometry.background, 5.0f, 1.0f);
    }

    const auto textColour = isActive ? TC::Text::PRIMARY : TC::Text::DISABLED;
    // Tick, arrow, text and shortcut all draw with this one colour; a step added below that sets
    // another must restore it.
    g.setColour (textColour);

    if (isTicked)
    {
        const auto square = geometry.tickSquare;
        juce::Path tick;
        // The points are fractions of the square: at 20 px the tick runs from (4, 10) down to (10,
        // 16) and up to (16, 4).
        tick.startNewSubPath (square.getRelativePoint (0.2f, 0.5f));
        tick.lineTo (square.getRelativePoint (0.5f, 0.8f));
        tick.lineTo (square.getRelativePoint (0.8f, 0.2f));
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }

    if (hasSubMenu)
    {
        // The tip stands 3 px inside the text area as it was before the arrow shortened it.
        const int inset = isTicked ? h + 5 : 10;
        const float a = 0.6f * font.getAscent();
        // An unticked item 200 px wide has an inset of 10 and its tip at 187; a ticked one 24 px
        // high has an inset of 29 and its tip at 168.
        const float tipX = (float) (x + inset + juce::jmax (w - 2 * inset, 0)) - 3.0f;
        const float centreY = (float) y + (float) h * 0.5f;
        juce::Path arrow;
        arrow.addTriangle (tipX - a * 0.6f, centreY - a * 0.5f, tipX, centreY, tipX - a * 0.6f, centreY + a * 0.5f);
        g.fillPath (arrow);
    }

    g.setFont (font);
    g.drawFittedText (text.toUpperCase(), geometry.textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f));
        // The shortcut is kept to the right half and cut with an ellipsis if too long. Taking w -
        // half rather than half keeps the right edge exact for odd widths: 201 splits into 100 and
        // 101.
        const int half = w / 2;
        g.drawText (shortcutKeyText.toUpperCase(), x + half, y, w - half, h, juce::Justification::centredRight, true);
    }
}

void UserSlotMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    g.setColour (TC::Text::HINT);
    // The limits keep the text area from going negative in a header smaller than its insets.
    g.drawFittedText (sectionName.toUpperCase(), area.getX() + 10, area.getY() + 2, juce::jmax (0, area.getWidth() - 20),
                      juce::jmax (0, area.getHeight() - 4), juce::Justification::centredLeft, 1);
}

// The framework also measures items with this font, so a change here alters the menu's size as
// well as its look.
juce::Font UserSlotMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::bold);
}
} // namespace ThemeEditor
