#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/MarqueeTextState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A one-line name that scrolls as a marquee when it is wider than its space, pausing
    between passes. Clicks go through it to the component behind. */
class ScrollingNameLabel : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public juce::SettableTooltipClient,
                           private juce::Timer,
                           private juce::Value::Listener
{
public:
    ScrollingNameLabel();
    ~ScrollingNameLabel() override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);
    void setInsets (int left, int right);
    void setJustification (juce::Justification newJustification);
    void setColourProvider (std::function<juce::Colour()> provider);
    bool hasColourProvider() const { return colourProvider != nullptr; }

    /** A fixed text colour (a colour provider replaces it at the next theme refresh). */
    void setTextColour (juce::Colour colour);
    void setMarqueeEnabled (bool shouldScroll);

    /** Binds the shown text to a shared value (the label follows it). */
    void bindTextTo (const juce::Value& source);

    const juce::String& getText() const { return text; }
    const juce::Font& getFont() const { return font; }
    juce::Colour getTextColour() const { return textColour; }
    const MarqueeTextState& getMarquee() const { return marquee; }
    bool isMarqueeTimerRunning() const { return isTimerRunning(); }

    /** Width of the text area: the width less both insets, never negative. */
    int availableWidth() const;

    /** One marquee timer tick. */
    void marqueeTick() { timerCallback(); }

private:
    void timerCallback() override;
    void valueChanged (juce::Value& value) override;
    void measureText();
    void updateScrollState();

    juce::String text;
    juce::Font font { 14.0f, juce::Font::plain };
    juce::Justification justification { juce::Justification::centredLeft };
    int leftInset = 0, rightInset = 0;
    juce::Colour textColour;
    std::function<juce::Colour()> colourProvider;
    MarqueeTextState marquee;
    bool marqueeEnabled = true;
    juce::Value boundValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollingNameLabel)
};
