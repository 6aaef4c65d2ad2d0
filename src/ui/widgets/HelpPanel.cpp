/*
 * Shows a bold title at the left of the card and a read-only text area in the space to its right.
 * The shown text is either what showTooltipText received or the localized default message, and
 * both paths end in setAreaText, which also colours it. A locale change drops the shown text for
 * the default message, while a theme change only recolours what is there.
 */
#include "ui/widgets/HelpPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

namespace TC = TemplateConstantsV2;

HelpPanel::HelpPanel (juce::AudioProcessorValueTreeState& stateToUse, juce::AudioProcessor& processorToUse)
    : state (stateToUse), processor (processorToUse)
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addLocaleListener (this);

    applyThemeColours();
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (textArea);
    textArea.setFont (juce::Font (16.0f));
    textArea.setMultiLine (true, true);
    textArea.setReadOnly (true);
    textArea.setCaretVisible (false);
    textArea.setScrollbarsShown (false);
    textArea.setJustification (juce::Justification::topLeft);
    applyThemeColours();
    showDefaultMessage();
}

HelpPanel::~HelpPanel()
{
    // Pairs with addLocaleListener in the constructor, so a later locale change cannot call into a
    // destroyed panel.
    LocaleManager::getInstance().removeLocaleListener (this);
    // The look-and-feel is a member and dies before the Component base does, so the component must
    // let go of it first.
    setLookAndFeel (nullptr);
}

juce::String HelpPanel::getTitle() const
{
    return LocaleStrings::getLocalizedText (LocaleStrings::helppanel_title, state);
}

void HelpPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // Clamping each gap to the space left keeps sizes from going negative. At 300 x 60 the area is
    // x 95, y 3, 195 wide and 54 high; at width 85 the gap shrinks to 5 and the width becomes 0.
    const auto titleWidth = juce::jmin (w, 80);
    const auto x = titleWidth + juce::jmin (w - titleWidth, 15);
    const auto y = juce::jmin (h, 3);
    const auto restWidth = juce::jmax (0, w - x);
    const auto width = restWidth - juce::jmin (restWidth, 10);
    const auto restHeight = h - y;
    const auto height = restHeight - juce::jmin (restHeight, 3);
    textArea.setBounds (x, y, width, height);
}

void HelpPanel::paintContent (juce::Graphics& g)
{
    g.setColour (TC::Text::PRIMARY);
    g.setFont (juce::Font (16.0f, juce::Font::bold));
    // Uses the same 80 px limit as resized(), so change both together or the title runs into the
    // text.
    g.drawText (getTitle(), juce::Rectangle<int> (0, 0, juce::jmin (getWidth(), 80), getHeight()),
                juce::Justification::centred, true);
}

void HelpPanel::setAreaText (const juce::String& text)
{
    textArea.setText (text, juce::dontSendNotification);
    // The editor's text colour setting applies only to text added later, so text already inserted
    // is recoloured explicitly.
    textArea.applyColourToAllText (TC::Text::PRIMARY, true);
    textArea.setColour (juce::TextEditor::textColourId, TC::Text::PRIMARY);
}

void HelpPanel::showTooltipText (const juce::String& text)
{
    // An empty text is taken as given and blanks the area; only clearTooltip brings the default
    // message back.
    currentText = text;
    setAreaText (text);
    repaint();
}

void HelpPanel::showDefaultMessage()
{
    currentText.clear();
    setAreaText (LocaleStrings::getLocalizedText (LocaleStrings::helppanel_default_message, state));
}

void HelpPanel::clearTooltip()
{
    showDefaultMessage();
    repaint();
}

void HelpPanel::localeChanged()
{
    // The tooltip text was handed in already translated, so it cannot be converted here and is
    // dropped. The title is looked up at each paint and needs only the repaint.
    clearTooltip();
    repaint();
}

void HelpPanel::refreshThemeColours()
{
    applyThemeColours();
    textArea.repaint();
    repaint();
}

void HelpPanel::applyThemeColours()
{
    const auto primary = TC::Text::PRIMARY;
    textArea.setColour (juce::TextEditor::textColourId, primary);
    textArea.setColour (juce::TextEditor::highlightedTextColourId, primary);
    textArea.setColour (juce::CaretComponent::caretColourId, primary);
    textArea.applyColourToAllText (primary, true);
    // The cast selects the 0 to 255 overload of withAlpha; 46 is about 18 % opacity.
    textArea.setColour (juce::TextEditor::highlightColourId, primary.withAlpha ((juce::uint8) 46));
    // Background and both outlines share one colour, so no frame appears around the text, focused
    // or not.
    textArea.setColour (juce::TextEditor::backgroundColourId, TC::Text::COMBOBOX_BACKGROUND);
    textArea.setColour (juce::TextEditor::outlineColourId, TC::Text::COMBOBOX_BACKGROUND);
    textArea.setColour (juce::TextEditor::focusedOutlineColourId, TC::Text::COMBOBOX_BACKGROUND);

    const auto overlay76 = TC::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 76);
    // These colours go into the panel's own look-and-feel, so they reach only this panel and the
    // children that inherit it.
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, overlay76);
    lookAndFeel.setColour (juce::PopupMenu::textColourId, primary);
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::QuorvaleDataViz::POPUP_HIGHLIGHT_BG);
    lookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, primary);
    lookAndFeel.setColour (juce::PopupMenu::headerTextColourId, TC::CorePalette::ACCENT_PINK);
    lookAndFeel.setColour (juce::ComboBox::backgroundColourId, overlay76);
    lookAndFeel.setColour (juce::ComboBox::textColourId, primary);
    lookAndFeel.setColour (juce::ComboBox::outlineColourId, TC::CorePalette::TRACK_GRAY);
    lookAndFeel.setColour (juce::ComboBox::buttonColourId, TC::CorePalette::ACCENT_PINK);
    lookAndFeel.setColour (juce::ComboBox::arrowColourId, primary);
    lookAndFeel.setColour (juce::ComboBox::focusedOutlineColourId, TC::CorePalette::ACCENT_PINK);
    lookAndFeel.setColour (juce::ScrollBar::backgroundColourId, primary.withAlpha ((juce::uint8) 76));
    lookAndFeel.setColour (juce::ScrollBar::thumbColourId, TC::Button::TRANSPARENT_BG);
    lookAndFeel.setColour (juce::TooltipWindow::textColourId, primary);
    lookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, TC::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 207));
}
