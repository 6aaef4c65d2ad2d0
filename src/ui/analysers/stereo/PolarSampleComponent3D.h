#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/*  The polar sample display's perspective controls: a small translucent panel of five rows
    (Yaw, Pitch, Roll, View Depth, Perspective), each a name, an editable value box and a thin
    slider that moves by relative sideways drags. Four rows follow host parameters, so every
    display of one processor shows the same view. */

/** The thin track, centred or plain fill and round thumb of the rows' sliders. */
class PolarPerspectiveSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** A slider changed by dragging sideways relative to where the press was, never by jumping to
    the pointer: 180 px cover the whole range, 818 px with shift held. */
class PolarRelativeDragSlider : public juce::Slider
{
public:
    PolarRelativeDragSlider();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    static constexpr double dragSpan = 180.0;
    static constexpr double fineDragSpan = 180.0 / 0.22;

    std::function<void()> onDragStarted, onDragEnded;

private:
    juce::Point<float> dragStartPosition;
    double dragStartValue = 0.0;
};

/** One row: name, value box and slider, optionally bound to a host parameter. */
class PolarPerspectiveControlRow : public juce::Component
{
public:
    PolarPerspectiveControlRow (const juce::String& name, PolarPerspectiveSliderLookAndFeel& lookAndFeel);
    ~PolarPerspectiveControlRow() override;

    void configure (double minimum, double maximum, double step, double defaultValue, int decimals, bool centredFill);
    void setValue (double value, juce::NotificationType notification);
    void connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    /** Greys the row out: no drags, no typing, labels at 0.42 opacity. */
    void disableRow();
    void refreshThemeColours();

    void resized() override;

    double getValue() const { return slider.getValue(); }
    double getDefaultValue() const noexcept { return defaultValue; }
    bool isBound() const noexcept { return attachment != nullptr; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    PolarRelativeDragSlider& getSlider() noexcept { return slider; }

    /** What the value box shows for a value. */
    juce::String textFor (double value) const;

    std::function<void (float)> onChange;

private:
    void sliderValueChanged();
    void textTyped();

    juce::Label nameLabel, valueLabel;
    PolarRelativeDragSlider slider;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool updatingFromParameter = false;
    double defaultValue = 0.0;
    int decimalPlaces = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlRow)
};

/** The five rows on a translucent card; onChange gets yaw, pitch, roll and perspective. */
class PolarPerspectiveControlPanel : public juce::Component,
                                     public Theme::ThemeRefreshable
{
public:
    PolarPerspectiveControlPanel (float yaw, float pitch, float roll, float perspective,
                                  std::function<void (float, float, float, float)> onChange);
    ~PolarPerspectiveControlPanel() override;

    /** Binds yaw, pitch, roll and perspective to their parameters; a missing one stays unbound. */
    void connectToParameters (juce::AudioProcessorValueTreeState& tree);

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;

    PolarPerspectiveSliderLookAndFeel sliderLookAndFeel;
    PolarPerspectiveControlRow yawRow { "Yaw", sliderLookAndFeel };
    PolarPerspectiveControlRow pitchRow { "Pitch", sliderLookAndFeel };
    PolarPerspectiveControlRow rollRow { "Roll", sliderLookAndFeel };
    PolarPerspectiveControlRow viewDepthRow { "View Depth", sliderLookAndFeel };
    PolarPerspectiveControlRow perspectiveRow { "Perspective", sliderLookAndFeel };
    std::function<void (float, float, float, float)> onChange;

private:
    void forward();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarPerspectiveControlPanel)
};
