/*
 * Paints text editors and combo boxes as pills, filled first and then outlined with a gradient.
 * The shared helpers work from one inset rectangle, so fill and stroke line up. Text, caret,
 * highlight and popup menu colours instead go through the JUCE colour table, which
 * refreshThemeColours fills at construction and has to fill again after a palette change.
 */
#include "services/ManualDialogLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"

namespace
{
namespace TC = TemplateConstantsV2;

juce::Rectangle<float> manualPillBounds (float w, float h)
{
    // Half of the 1.4 stroke on each side, so the outline is not clipped at the component's edge:
    // 100 by 30 gives 98.6 by 28.6. Sizes below 1.4 end at zero instead of going negative.
    return { 0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f) };
}

void strokeManualPill (juce::Graphics& g, float w, float h, bool hot)
{
    g.setGradientFill (juce::ColourGradient (hot ? TC::DialogOverlay::COMBO_HOVER_BORDER_1 : TC::DialogOverlay::COMBO_BORDER_1, 0.0f, 0.0f,
                                             hot ? TC::DialogOverlay::COMBO_HOVER_BORDER_2 : TC::DialogOverlay::COMBO_BORDER_2, w, h, false));
    g.drawRoundedRectangle (manualPillBounds (w, h), h * 0.5f, 1.4f);
}

void fillManualPill (juce::Graphics& g, float w, float h)
{
    g.setColour (TC::DialogOverlay::COMBO_FILL);
    g.fillRoundedRectangle (manualPillBounds (w, h), h * 0.5f);
}
} // namespace

ManualDialogLookAndFeel::ManualDialogLookAndFeel() { refreshThemeColours(); }

void ManualDialogLookAndFeel::refreshThemeColours()
{
    setColour (juce::ComboBox::backgroundColourId, TC::DialogOverlay::COMBO_FILL);
    setColour (juce::ComboBox::textColourId, TC::Text::PRIMARY);
    // The outline entries are not read by the overrides below, which stroke the pill themselves.
    setColour (juce::ComboBox::outlineColourId, TC::Button::TRANSPARENT_BG);
    setColour (juce::ComboBox::arrowColourId, TC::DialogOverlay::COMBO_ARROW);
    setColour (juce::TextEditor::backgroundColourId, TC::DialogOverlay::COMBO_FILL);
    setColour (juce::TextEditor::textColourId, TC::Text::PRIMARY);
    setColour (juce::TextEditor::outlineColourId, TC::Button::TRANSPARENT_BG);
    setColour (juce::TextEditor::highlightColourId, TC::CorePalette::ACCENT_PURPLE.withAlpha ((juce::uint8) 0x66));
    setColour (juce::TextEditor::highlightedTextColourId, TC::Text::PRIMARY);
    setColour (juce::CaretComponent::caretColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::backgroundColourId, TC::CorePalette::DARK_PURPLE_BLACK);
    setColour (juce::PopupMenu::textColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PURPLE);
    setColour (juce::PopupMenu::highlightedTextColourId, TC::Text::PRIMARY);
}

void ManualDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    fillManualPill (g, (float) width, (float) height);
}

void ManualDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Passing true also counts focus held by a child of the editor.
    strokeManualPill (g, (float) width, (float) height, editor.hasKeyboardFocus (true));
}

void ManualDialogLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                            juce::ComboBox& box)
{
    const auto w = (float) width, h = (float) height;
    fillManualPill (g, w, h);
    // Passing true keeps the bright outline while the mouse is over a child, such as the label
    // that shows the combo's text.
    strokeManualPill (g, w, h, box.isMouseOver (true) || isButtonDown);

    // The arrow sits in a square at the right end with an 8 pixel margin. For 200 by 30, s is 30,
    // x0 is 178 and c is 15, so the triangle runs from (178, 12) to (192, 12) with its tip at
    // (185, 18). Below 16 pixels the arrow's width becomes zero.
    const auto s = juce::jmin (w, h);
    const auto x0 = w - s + 8.0f, y0 = 8.0f;
    const auto arrowWidth = juce::jmax (s - 16.0f, 0.0f), arrowHeight = juce::jmax (h - 16.0f, 0.0f);
    const auto c = y0 + arrowHeight / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (x0, c - 3.0f, x0 + arrowWidth / 2.0f, c + 3.0f, x0 + arrowWidth, c - 3.0f);
    g.setColour (TC::DialogOverlay::COMBO_ARROW);
    g.fillPath (arrow);
}
