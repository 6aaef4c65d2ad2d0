#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Card, title and message painting shared by the themed overlay dialogs. */
namespace OverlayDialogPainting
{
/** Light default text on a dark fill, near-black on a light one; alpha forced opaque. */
juce::Colour contrastTextColour (juce::Colour fill);

/** Text colour of painted titles and messages (contrast with the dialog background). */
juce::Colour dialogTextColour();

/** Text colour of pill button captions (contrast with the pill fill). */
juce::Colour pillTextColour();

/** Rounded card: the glow fills the whole rectangle or only the rounded inner card. */
void paintRoundedCard (juce::Graphics&, int width, int height, bool glowOverWholeRectangle);

/** Square card of the notice and preset dialogs; the glow covers rows 0..glowHeight. */
void paintSquareCard (juce::Graphics&, int width, int height, int glowHeight);

/** 24 px bold title centred at the top of (20, 15, w - 40, 35), with an ellipsis. */
/** The dialog width at which a title painted with a margin on each side at that height keeps
    its whole text on its line, never less than the dialog's own width. */
int widthForTitle (const juce::String& title, float fontHeight, int margin, int minimumWidth);

void paintSquareTitle (juce::Graphics&, int width, const juce::String& title);

/** 16 px message fitted into (30, 70, w - 60, 100), centred, at most four lines. */
void paintFittedMessage (juce::Graphics&, int width, const juce::String& message);

/** Narrow dialogs use the smaller fonts and insets. */
inline bool isNarrow (int width) { return width < 380; }
} // namespace OverlayDialogPainting
