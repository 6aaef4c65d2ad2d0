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

    /** Where the text colour comes from: a fixed colour, or a palette text colour (with the
        alpha factor applied) that a theme refresh reads again, made readable on the background
        picture behind the label when its panel stands on one (Theme::TextBackdrop). */
    enum ColourRole
    {
        fixedColour = 0,
        primaryText = 1,
        secondaryText = 2,
        hintText = 3,
        labelText = 4,
        accentPink = 5
    };

    void setColourRole (int role, float newAlphaFactor = 1.0f);
    int getColourRole() const noexcept { return colourRole; }
    float getAlphaFactor() const noexcept { return alphaFactor; }

    /** Takes the colour as the shown one (also in the inner label) and rebuilds the layout. */
    void setStoredTextColour (juce::Colour colour);

    juce::Label& getLabel() { return label; }

private:
    void applyFontToLabel();

    juce::Label label;
    int colourRole = primaryText; // before textColour, which starts from the role's colour
    float alphaFactor = 1.0f;
    juce::Colour textColour;
    juce::Justification justification { juce::Justification::centred };
    juce::Font font { 12.0f, juce::Font::bold };
    bool underline = true;
    mutable bool layoutDirty = true;
    mutable juce::TextLayout cachedLayout;
    mutable int cachedLayoutWidth = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
