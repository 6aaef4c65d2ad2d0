/*
 * Draws pill buttons by handing both paint calls to one shared painter, so this class adds just
 * its typeface and its button colours. refreshThemeColours stores the colours as copies and the
 * constructor does not call it, so it has to run once before the buttons are first shown and again
 * after each palette change.
 */
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/UiTypeface.h"
#include "ui/widgets/OverlayDialogPainting.h"

namespace
{
// The drawing is the shared dialog pill's; it reads only the button and its colours.
DialogPillButtonLookAndFeel& pillPainter()
{
    // Built on first use and then shared by all instances of this look.
    static DialogPillButtonLookAndFeel painter;
    return painter;
}
} // namespace

PresetDialogPillButtonLookAndFeel::PresetDialogPillButtonLookAndFeel()
{
    UiTypeface::applyTo (*this);
}

PresetDialogPillButtonLookAndFeel::~PresetDialogPillButtonLookAndFeel() = default;

void PresetDialogPillButtonLookAndFeel::refreshThemeColours()
{
    const auto text = OverlayDialogPainting::pillTextColour();
    setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::Text::COMBOBOX_BACKGROUND);
    setColour (juce::TextButton::buttonOnColourId, TemplateConstantsV2::Text::COMBOBOX_BACKGROUND);
    // Off and on get the same caption colour, as they get the same fill, so a toggled button looks
    // no different.
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);
}

void PresetDialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                             bool highlighted, bool down)
{
    pillPainter().drawButtonBackground (g, button, colour, highlighted, down);
}

void PresetDialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    pillPainter().drawButtonText (g, button, highlighted, down);
}
