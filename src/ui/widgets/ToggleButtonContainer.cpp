/*
 * Places an icon toggle to the left of a caption and keeps the colours and tooltip of both in
 * step. The toggle holds the on/off state; this class registers as its listener just to repaint,
 * and unregisters before the toggle is destroyed.
 */
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/foundation/DisplayCase.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace TC = TemplateConstantsV2;

ToggleButtonContainer::ToggleButtonContainer (const juce::String& labelText)
{
    label.setText (DisplayCase::toUpper (labelText), juce::dontSendNotification);

    toggleButton.setToggleState (false, juce::dontSendNotification);
    toggleButton.addListener (this);

    const juce::Font font (16.0f, juce::Font::bold);
    if (! (label.getFont() == font))
        label.setFont (font);

    // Long texts shrink (down to 60 % width) before they are cut, on one line.
    label.setMinimumHorizontalScale (0.6f);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);

    // Sets the label's colours before either child is shown. As a virtual call in a constructor,
    // it runs this class's own version.
    refreshThemeColours();

    addAndMakeVisible (toggleButton);
    addAndMakeVisible (label);
}

ToggleButtonContainer::~ToggleButtonContainer()
{
    toggleButton.removeListener (this);
}

void ToggleButtonContainer::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The toggle is a 25 pixel square centred vertically: a height of 40 puts it at y = 7. It ends
    // at x = 27, which leaves a gap of 3 before the label.
    toggleButton.setBounds (2, (h - 25) / 2, 25, 25);
    label.setBounds (30, 0, w - 30, h);

    if (label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
}

void ToggleButtonContainer::setTooltip (const juce::String& newTooltip)
{
    // The children cover most of the container, and JUCE takes the tooltip from the component
    // under the pointer, so each part needs its own copy.
    juce::SettableTooltipClient::setTooltip (newTooltip);
    toggleButton.setTooltip (newTooltip);
    label.setTooltip (newTooltip);
}

void ToggleButtonContainer::refreshThemeColours()
{
    labelTextColour = TC::Text::SECONDARY;
    toggleButton.refreshThemeColours();
    label.setColour (juce::Label::textColourId, labelTextColour);
    label.setColour (juce::Label::backgroundColourId, TC::Button::TRANSPARENT_BG);
    label.repaint();
    repaint();
}

void ToggleButtonContainer::buttonClicked (juce::Button* button)
{
    if (button == &toggleButton)
        repaint();
}
