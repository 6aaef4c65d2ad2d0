#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ThemeEditor
{
/** The look of the user slot menus: a dark rounded menu with an accent outline, pill items in
    upper case, the highlighted one filled with the accent. */
class UserSlotMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    UserSlotMenuLookAndFeel();
    ~UserSlotMenuLookAndFeel() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

    /** The popup colours from the current palette. */
    void applyThemeColours();
};
} // namespace ThemeEditor
