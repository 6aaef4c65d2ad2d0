/*
 * Draws a rounded, outlined box with the component's name in capitals at its centre.
 */
#include "ui/editor/EditorPlaceholderPanel.h"
#include "ui/foundation/DisplayCase.h"

#include "ui/constants/TemplateConstantsV2.h"

EditorPlaceholderPanel::EditorPlaceholderPanel (const juce::String& name)
{
    setName (name);
    // Clicks on the box itself pass through; child components still receive theirs.
    setInterceptsMouseClicks (false, true);
}

void EditorPlaceholderPanel::paint (juce::Graphics& g)
{
    namespace TC = TemplateConstantsV2;
    // The half-pixel inset keeps the 1 px outline inside the bounds.
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (TC::CorePalette::DARK_BG_RAISED);
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (TC::Text::HINT);
    g.drawRoundedRectangle (area, 8.0f, 1.0f);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText (DisplayCase::toUpper (getName()), getLocalBounds(), juce::Justification::centred, false);
}
