/*
 * Draws a combo box and its popup menu, with section headers carried as ordinary items whose text
 * has dashes at both ends. For a menu, JUCE asks for the options, then each item's ideal size,
 * then paints the background and the items over it. The text alone tells a header from a choice,
 * so the sizing sees the dashes and the painting strips them. No state is kept between calls.
 */
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

#include <cmath>

namespace
{
namespace DO = TemplateConstantsV2::DialogOverlay;
namespace CP = TemplateConstantsV2::CorePalette;

// Moves each channel about 23 % of the way to white and keeps the alpha: 100 becomes 255 - 155 *
// 0.769 = 135 after truncation, while 255 stays 255.
juce::Colour brightenedHeader()
{
    const auto c = DO::POPUP_HEADER_TEXT;
    auto up = [] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * 0.7692308f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}
} // namespace

bool PresetTypeDropdownLookAndFeel::isHeader (const juce::String& text)
{
    return text.startsWith ("---") && text.endsWith ("---");
}

juce::String PresetTypeDropdownLookAndFeel::headerCaption (const juce::String& text)
{
    // isHeader also accepts a bare "---", because the same three dashes match both ends. Nothing
    // lies between the markers in six characters or fewer, so the caption is empty.
    if (text.length() <= 6)
        return {};
    return text.substring (3, text.length() - 3).trim();
}

void PresetTypeDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const float w = (float) width, h = (float) height;
    // The cast picks the 0 to 255 overload of withAlpha; a plain int would be ambiguous with the 0
    // to 1 float one. 0xF2 is about 95 % opaque.
    g.setColour (CP::DARK_PURPLE_BLACK.withAlpha ((juce::uint8) 0xF2));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);
    g.setGradientFill (juce::ColourGradient (CP::ACCENT_PURPLE, 0.0f, 0.0f, CP::ACCENT_PINK, w, h, false));
    // The half pixel inset keeps most of the stroke inside the menu, and the clamps stop a tiny
    // menu from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 8.0f, 1.5f);
}

void PresetTypeDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                       bool, bool isHighlighted, bool, bool, const juce::String& text,
                                                       const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // Tested first, so a header looks the same under the mouse. The unnamed parameters mean that a
    // disabled state, tick, submenu arrow, shortcut, icon or own text colour does not show on any
    // item.
    if (isHeader (text))
    {
        g.setColour (brightenedHeader());
        g.setFont (getPopupMenuFont().boldened());
        g.drawText (headerCaption (text), area.getX() + 10, area.getY(), juce::jmax (area.getWidth() - 20, 0),
                    juce::jmax (area.getHeight(), 0), juce::Justification::centredLeft, true);
        const int span = area.getWidth() - 20;
        if (span > 0)
        {
            g.setColour (DO::POPUP_SEPARATOR);
            g.fillRect (area.getX() + 10, area.getBottom() - 2, span, 1);
        }
        return;
    }

    if (isSeparator)
    {
        const int h = juce::jmax (area.getHeight(), 0);
        g.setColour (DO::POPUP_SEPARATOR);
        // One pixel line just above the middle: an item 13 px high at y 0 gets it at y 5.
        g.fillRect (area.getX() + 5, area.getY() + h / 2 - 1, juce::jmax (area.getWidth() - 10, 0), 1);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (CP::ACCENT_PINK);
        g.fillRoundedRectangle ((float) area.getX() + 2.0f, (float) area.getY() + 1.0f, (float) juce::jmax (area.getWidth() - 4, 0),
                                (float) juce::jmax (area.getHeight() - 2, 0), 5.0f);
        g.setColour (TemplateConstantsV2::Text::PRIMARY);
    }
    else
    {
        g.setColour (TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) 0xE6));
    }
    g.setFont (getPopupMenuFont());
    // The text is inset 15 px on each side, 30 in all. getIdealPopupMenuItemSize adds 40, so an
    // item given its ideal width has 10 px to spare.
    g.drawFittedText (text, area.getX() + 15, area.getY(), juce::jmax (area.getWidth() - 30, 0), juce::jmax (area.getHeight(), 0),
                      juce::Justification::centredLeft, 1);
}

juce::Font PresetTypeDropdownLookAndFeel::getPopupMenuFont()
{
    return juce::Font (14.0f, juce::Font::plain);
}

void PresetTypeDropdownLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                               int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight / 2;
        return;
    }
    // Measured in the plain font on the whole text, so a header's dashes count towards the width
    // although they are not drawn.
    idealWidth = (int) std::ceil (getPopupMenuFont().getStringWidthFloat (text)) + 40;
    // A standard height of zero or less means none was given; 26 px is used then.
    idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight : 26;
}

int PresetTypeDropdownLookAndFeel::getPopupMenuBorderSize()
{
    return 5;
}

void PresetTypeDropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                                  juce::ComboBox& box)
{
    const float bw = (float) box.getWidth(), bh = (float) box.getHeight();
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, bw, bh, 4.0f);
    // The focused outline colour marks the pressed state here, not keyboard focus.
    g.setColour (box.findColour (isButtonDown ? juce::ComboBox::focusedOutlineColourId : juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (bw - 1.0f, 0.0f), juce::jmax (bh - 1.0f, 0.0f), 4.0f, 1.0f);

    const float w = (float) width, h = (float) height;
    juce::Path chevron;
    // The chevron is placed from the right edge and the middle: at 200 by 30 it runs from (178,
    // 13) down to (185, 18) and up to (192, 13).
    chevron.startNewSubPath (w - 22.0f, h / 2.0f - 2.0f);
    chevron.lineTo (w - 15.0f, h / 2.0f + 3.0f);
    chevron.lineTo (w - 8.0f, h / 2.0f - 2.0f);
    // Replaces whatever alpha the arrow colour has: full when pressed, 60 % otherwise.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha ((juce::uint8) (isButtonDown ? 255 : 153)));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PresetTypeDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Starting at 8 with a width of box - 30, the label ends 22 px from the right edge, exactly
    // where drawComboBox starts the chevron. Change the two together.
    label.setBounds (8, 1, box.getWidth() - 30, box.getHeight() - 2);
    const auto font = getComboBoxFont (box);
    if (label.getFont() != font)
        label.setFont (font);
}

juce::PopupMenu::Options PresetTypeDropdownLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // With a parent component the menu opens as a child of the top-level component instead of as a
    // desktop window of its own; the box stays the target it is placed against.
    return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withParentComponent (box.getTopLevelComponent())
        .withTargetComponent (&box);
}
