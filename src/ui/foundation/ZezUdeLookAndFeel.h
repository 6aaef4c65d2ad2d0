#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The application look: the framework's dark scheme with palette colours for popup menus,
    drop-downs, scroll bars and tooltips (taken when built), and its own scroll-bar thumbs,
    toggle buttons, tick boxes and sliders (palette read at every paint). An owner installs its
    instance with setLookAndFeel and resets it to none in its destructor. */
class ZezUdeLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ZezUdeLookAndFeel();
    ~ZezUdeLookAndFeel() override;

    /** Sets the sixteen menu, drop-down, scroll-bar and tooltip colours from the palette. */
    void applyPaletteColours();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** A slider inside a component whose name holds "Control" but not "Pass" is drawn larger. */
    static bool isEmphasised (const juce::Slider& slider);

private:
    juce::Font buttonFont;
};
