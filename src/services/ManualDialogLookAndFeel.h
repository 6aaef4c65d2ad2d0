#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The manual viewer's search field and language combo: rounded pills with a gradient outline
    that brightens while the field has focus or the combo is hovered. */
class ManualDialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ManualDialogLookAndFeel();

    /** Takes the current palette colours into the colour table. */
    void refreshThemeColours();

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
};
