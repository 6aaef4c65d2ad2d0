#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/theme_editor/ThemeEditorSliderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/*  The theme editor's rows, preset buttons, cards and scroll content (ColorPanel names them as
    its own nested types). A row knows nothing of seeds or themes: it raises its one callback
    when the user changes it, and is filled by the panel with notifications off. */

namespace ThemeEditor
{
/** Base of the four rows: a name line, a description line and controls on the right; paints
    its own card unless its panel draws row cards behind it. */
class SeedRow : public juce::Component
{
public:
    SeedRow();
    ~SeedRow() override;

    void paint (juce::Graphics& g) override;

    juce::Label nameLabel, descriptionLabel;

protected:
    /** The inner area less the controls; puts the two labels in what is left. */
    void layOutLabels (juce::Rectangle<int> remaining);
    static juce::Rectangle<int> innerArea (juce::Rectangle<int> bounds);
    void applyLabelColours();
};

/** A seed colour: a hex field that doubles as a swatch, and a picker button. */
class ColourRow : public SeedRow
{
public:
    ColourRow();
    ~ColourRow() override;

    void resized() override;

    /** Keeps the colour opaque, shows it as #RRGGBB and on the swatch button; calls
        onColourChanged only when notify is set. */
    void setColour (juce::Colour newColour, bool notify);
    juce::Colour getColour() const noexcept { return colour; }

    /** Return and focus loss: a valid hex text becomes the colour, anything else is undone. */
    void commitText();

    /** Labels in the text colours; the field in the row colour with black or white on it. */
    void applyThemeColours();

    std::function<void (juce::Colour)> onColourChanged;
    juce::TextEditor hexEditor;
    juce::TextButton pickerButton;

private:
    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourRow)
};

/** An amount on a slider with its value in per cent: 0 to 100, or -100 to +100 when bipolar. */
class AmountRow : public SeedRow
{
public:
    explicit AmountRow (bool bipolar);
    ~AmountRow() override;

    void resized() override;

    /** Takes a value (limited to the row's range) without raising the callback. */
    void setValue (float newValue);
    float getValue() const noexcept { return value; }
    void updateValueLabel();
    void applyThemeColours();

    /** The label text of a value: the nearest per cent (ties to even), signed when bipolar. */
    static juce::String formatValue (float value, bool bipolar);

    std::function<void (float)> onValueChanged;
    juce::Label valueLabel;
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

private:
    const bool bipolar;
    float value = 0.0f;
    SliderLookAndFeel sliderLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmountRow)
};

class PastelRow : public AmountRow
{
public:
    PastelRow() : AmountRow (false) {}
};

class BipolarPastelRow : public AmountRow
{
public:
    BipolarPastelRow() : AmountRow (true) {}
};

/** An on/off seed on a toggling button. */
class ToggleRow : public SeedRow
{
public:
    ToggleRow();
    ~ToggleRow() override;

    void resized() override;

    void setState (bool newState);
    bool getState() const noexcept { return state; }
    void updateButtonText();
    void applyThemeColours();

    std::function<void (bool)> onToggled;
    juce::TextButton toggleButton;

private:
    bool state = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleRow)
};

/** The round button of a factory theme or a user slot. */
class PresetCircleButton : public juce::TextButton
{
public:
    PresetCircleButton() = default;
    ~PresetCircleButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** The card behind one row. */
class RowCard : public RoundedPanelBase
{
public:
    RowCard();
    ~RowCard() override;
};

/** The outline around one section. */
class SectionCard : public RoundedPanelBase
{
public:
    SectionCard();
    ~SectionCard() override;
};

/** The scrolling parent of the panel's sections. */
class ScrollContent : public juce::Component
{
public:
    ScrollContent() = default;
    ~ScrollContent() override;
};
} // namespace ThemeEditor
