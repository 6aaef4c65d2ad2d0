#pragma once

#include "ui/widgets/WrappedLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One row of the general settings drawer: a title and a description beside one control. */
class SettingCard : public juce::Component
{
public:
    SettingCard();

    void resized() override;

    /** Shows the control in the card (not owned); null removes it. */
    void setControl (juce::Component* newControl);
    void setTexts (const juce::String& title, const juce::String& description);

    /** The card's height for a width: the description wraps. */
    int getPreferredHeight (int width) const;

    juce::Label titleLabel;
    WrappedLabel descriptionLabel; // wraps into as many lines as the card's height is measured for
    juce::Component* control = nullptr;
    int controlWidth = 150;
    bool controlAtLeft = false;
    /** Asked when the card's height may have changed (its texts did). */
    std::function<void()> onRelayoutRequested;

private:
    juce::Rectangle<int> textArea (juce::Rectangle<int> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingCard)
};
