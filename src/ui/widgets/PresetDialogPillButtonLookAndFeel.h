#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Pill look of the notice and preset dialog buttons: the same in every state, captions in
    the contrast colour of the pill fill. Draws exactly as the shared dialog pill look; only
    its button fill colour ids differ. */
class PresetDialogPillButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetDialogPillButtonLookAndFeel();
    ~PresetDialogPillButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    void refreshThemeColours();
};
