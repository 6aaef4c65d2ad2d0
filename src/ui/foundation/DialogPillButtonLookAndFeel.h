#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The text buttons of the themed overlay dialogs: a flat pill with a gradient outline, the
    same in every state, and text chosen for contrast with the pill fill. Dialogs share one
    instance per class and call refreshThemeColours when they apply theme colours. */
class DialogPillButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DialogPillButtonLookAndFeel();
    ~DialogPillButtonLookAndFeel() override;

    /** Takes the text colour for the current pill fill into the look's colour table. */
    void refreshThemeColours();

    /** Light text on a dark fill, near-black on a light one (alpha forced opaque). */
    static juce::Colour pillTextColour();

    /** Perceived brightness of a fill, alpha ignored: sqrt(0.241 r² + 0.691 g² + 0.068 b²). */
    static double perceivedBrightness (juce::Colour fill);

    /** The pill width at that height whose caption area (20 px in from each end) holds the
        caption at its full font, never less than the minimum. */
    static int widthForCaption (const juce::String& caption, int height, int minimumWidth);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
