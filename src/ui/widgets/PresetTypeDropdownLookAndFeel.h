#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look of the save dialog's preset type drop-down: items written "--- NAME ---" are drawn
    as bold section headers with a rule under them; the highlighted item sits on a pink bar. */
class PresetTypeDropdownLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetTypeDropdownLookAndFeel() = default;
    ~PresetTypeDropdownLookAndFeel() override = default;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    static bool isHeader (const juce::String& text);
    /** "--- GRAPHS ---" gives "GRAPHS". */
    static juce::String headerCaption (const juce::String& text);
};
