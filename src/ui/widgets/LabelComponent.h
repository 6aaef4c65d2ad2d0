#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/PreferredHeightComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A themed caption around a framework label that repaints only when its text, colour, font
    or justification really change. */
class LabelComponent : public juce::Component,
                       public PreferredHeightComponent,
                       public Theme::ThemeRefreshable
{
public:
    LabelComponent();

    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;
    int getPreferredHeightForWidth (int width) const override;

    void setText (const juce::String& text);
    void setJustification (juce::Justification newJustification);
    void setFont (const juce::Font& newFont);
    void setUnderline (bool shouldUnderline);

    juce::String getText() const { return label.getText(); }
    juce::Colour getTextColour() const { return textColour; }
    juce::Justification getJustification() const { return justification; }
    const juce::Font& getFont() const { return font; }
    bool isLayoutDirty() const { return layoutDirty; }
    juce::Colour getThemeTextColour() const;

    juce::Label& getLabel() { return label; }

private:
    void applyFontToLabel();

    juce::Label label;
    juce::Colour textColour;
    juce::Justification justification { juce::Justification::centred };
    juce::Font font { 12.0f, juce::Font::bold };
    bool underline = true;
    mutable bool layoutDirty = true;
    mutable juce::TextLayout cachedLayout;
    mutable int cachedLayoutWidth = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
