#pragma once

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

    /** Wraps its text at blanks into as many lines as it needs, as the card's height is
        measured (a plain label squeezes a long text into the lines its height allows, and
        breaks it inside words or shortens it to fit). */
    class DescriptionLabel : public juce::Label
    {
    public:
        void paint (juce::Graphics& g) override;

        /** The wrapped lines for a width, top-left at the origin. */
        static juce::GlyphArrangement layOut (const juce::String& text, const juce::Font& font, float width);
    };

    juce::Label titleLabel;
    DescriptionLabel descriptionLabel;
    juce::Component* control = nullptr;
    int controlWidth = 150;
    bool controlAtLeft = false;
    /** Asked when the card's height may have changed (its texts did). */
    std::function<void()> onRelayoutRequested;

private:
    juce::Rectangle<int> textArea (juce::Rectangle<int> area) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingCard)
};
