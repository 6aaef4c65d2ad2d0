/*
 * Lays out one settings row: a title above a wrapping description, with the control centred
 * vertically at one side. getPreferredHeight() and resized() must take off the same padding,
 * control width and gap, because the owner sizes the card from the first and the second then
 * places the text. New texts do not resize the card; they ask the owner to do so through
 * onRelayoutRequested.
 */
#include "ui/editor/SettingCard.h"

#include <cmath>

namespace
{
constexpr int padding = 10;
constexpr int gap = 12;
constexpr int titleHeight = 20;
constexpr int controlHeight = 30;
constexpr float descriptionFontHeight = 11.5f;
} // namespace

SettingCard::SettingCard()
{
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    descriptionLabel.setFont (juce::Font (descriptionFontHeight));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    descriptionLabel.setInterceptsMouseClicks (false, false);
    // A scale of 1 stops JUCE from squeezing long lines horizontally.
    descriptionLabel.setMinimumHorizontalScale (1.0f);
    descriptionLabel.setBorderSize ({}); // the text gets the width the card's height is measured for
    addAndMakeVisible (descriptionLabel);
}

void SettingCard::setControl (juce::Component* newControl)
{
    // Passing the current control again skips the removal. A replaced control is only detached,
    // since its owner deletes it.
    if (control != nullptr && control != newControl)
        removeChildComponent (control);
    control = newControl;
    if (control != nullptr)
        addAndMakeVisible (control);
    resized();
}

void SettingCard::setTexts (const juce::String& title, const juce::String& description)
{
    titleLabel.setText (title, juce::dontSendNotification);
    descriptionLabel.setText (description, juce::dontSendNotification);
    descriptionLabel.setVisible (description.isNotEmpty());
    if (onRelayoutRequested)
        onRelayoutRequested();
}

juce::Rectangle<int> SettingCard::textArea (juce::Rectangle<int> area) const
{
    area.reduce (padding, padding);
    if (control != nullptr)
    {
        if (controlAtLeft)
            area.removeFromLeft (controlWidth + gap);
        else
            area.removeFromRight (controlWidth + gap);
    }
    return area;
}

// With the defaults, a width of 400 leaves 400 - 20 - 162 = 218 for text. Without a description
// the result is max(30, 20) + 20 = 50; a wrapped text measured at 28 gives max(30, 20 + 32) + 20 =
// 72.
int SettingCard::getPreferredHeight (int width) const
{
    // Only the width of this rectangle is used, so its height of 1000 does not affect the result.
    const auto text = textArea ({ 0, 0, width, 1000 });
    int descriptionHeight = 0;
    if (descriptionLabel.getText().isNotEmpty() && text.getWidth() > 0)
    {
        descriptionHeight = WrappedLabel::heightFor (descriptionLabel.getText(), juce::Font (descriptionFontHeight), (float) text.getWidth()) + 4;
    }
    return juce::jmax (controlHeight, titleHeight + descriptionHeight) + 2 * padding;
}

void SettingCard::resized()
{
    auto area = getLocalBounds().reduced (padding, padding);
    if (control != nullptr)
    {
        auto slot = controlAtLeft ? area.removeFromLeft (controlWidth) : area.removeFromRight (controlWidth);
        control->setBounds (slot.withSizeKeepingCentre (slot.getWidth(), juce::jmin (controlHeight, slot.getHeight())));
        if (controlAtLeft)
            area.removeFromLeft (gap);
        else
            area.removeFromRight (gap);
    }
    titleLabel.setBounds (area.removeFromTop (titleHeight));
    descriptionLabel.setBounds (area);
}
