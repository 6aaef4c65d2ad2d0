#pragma once

#include <functional>

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Labelled rotary control: a thick-arc rotary slider, an editable value in the middle of
    the arc and an upper-case title underneath that shrinks or wraps to fit. Owners attach
    host parameters to the public slider and keep the attachment themselves. */
class RotaryKnobContainer : public juce::Component,
                            public juce::SettableTooltipClient,
                            public Theme::ThemeRefreshable,
                            public juce::Slider::Listener
{
public:
    class RotaryKnobLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit RotaryKnobLookAndFeel (RotaryKnobContainer& owner) : knob (&owner) {}
        ~RotaryKnobLookAndFeel() override = default;

        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    private:
        RotaryKnobContainer* knob;
    };

    explicit RotaryKnobContainer (const juce::String& labelText);
    ~RotaryKnobContainer() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setTooltip (const juce::String& newTooltip) override;
    void refreshThemeColours() override;
    void sliderValueChanged (juce::Slider*) override;

    void setLabelText (const juce::String& text);
    void setTextSuffix (const juce::String& suffix);
    void setRange (double minimum, double maximum, double interval);
    void setDecimalPlaces (int places);
    void setBipolar (bool shouldBeBipolar);

    bool isBipolar() const noexcept { return bipolar; }
    int getDecimalPlaces() const noexcept { return decimalPlaces; }
    const juce::String& getTitleText() const noexcept { return titleText; }
    const juce::String& getTextSuffix() const noexcept { return textSuffix; }

    /** The text the value label shows for a value with the current settings. */
    juce::String formatValue (double value) const;

    /** Handles text typed into the value label, as if an edit had just ended with it. */
    void applyTypedValue (const juce::String& text);

    /** The two lines a title is split into when it does not fit on one line. */
    static std::pair<juce::String, juce::String> splitTitle (const juce::String& title);

    /** The title font height actually used for a searched size. */
    static float snapTitleFontHeight (float searchedSize);

    void updateValueDisplay();
    void updateLabelLayout();

    /** The largest title size the knob may take (its row shares one size out this way); lays
        the title out again when it changes. */
    void setTitleHeightLimit (float height);
    /** The title's size as laid out now, and whether it is on one line. */
    float getTitleFontHeight() const { return titleLabel.getFont().getHeight(); }
    bool isTitleOnTwoLines() const { return titleLabel.getText().containsChar ('\n'); }
    /** Told after each title layout, so the row can share its size out again. */
    std::function<void()> onTitleLayout;

private:
    void setupValueLabel();
    void applyThemeColours();
    void syncValueThemeColour();
    /** The palette's knob texts, readable on the picture behind the knob (Theme::TextBackdrop). */
    juce::Colour labelTextColour() const;
    juce::Colour valueTextColour() const;

    std::unique_ptr<RotaryKnobLookAndFeel> lookAndFeel;
    float titleHeightLimit = 14.0f;

public:
    juce::Label titleLabel;
    juce::Slider slider;
    juce::Label valueLabel;

private:
    juce::String titleText;
    juce::String textSuffix;
    int decimalPlaces = 1;
    bool bipolar = false;

public:
    int maxKnobHeight = 100;
    int maxLabelHeight = 20;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryKnobContainer)
};
