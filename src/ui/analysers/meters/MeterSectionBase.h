#pragma once

// The meters: the meter card and row (input, output, drive) and the loudness panel. They read
// the engine's meter slots or a cursor of the meter ring (MeterValueFeed) and the published
// loudness values; they change only the parameters of their own controls, and take no tap.

#include "ui/analysers/meters/CompositeMeter.h"
#include "ui/analysers/meters/LineSliderLookAndFeels.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class ZAROLimiterAudioProcessor;

/** What the vertical and the row form of a meter section share: the card, the title and
    value labels, the composite meter and the optional gain slider bound to a host parameter.

    The six getters are passed as left peak, right peak, left average, right average, left
    readout, right readout. A section gets a slider only when it has a tree that holds the
    parameter; otherwise it shows its title and meter. Message thread only. */
class MeterSectionBase : public RoundedPanelBase,
                         public Theme::ThemeRefreshable
{
public:
    using Getter = std::function<float()>;

    struct MeterConfig
    {
        bool showReadout = true;
        bool invertedFill = false;
        bool reductionReadout = false;
        float minDb = -100.0f;
        float maxDb = 6.0f;
        bool horizontal = false;
    };

    ~MeterSectionBase() override;

    /** Refreshes the title and, with a slider, the value label; lays the section out again
        when the title changed or the value text changed width. A call with false does
        nothing: the labels change only through the slider or the owner. */
    void updateValueDisplay (bool force);

    /** The owners' frame and the metering reset: while active, one frame of the meter, which
        repaints only what changed. */
    void refreshMeterDisplay();

    void refreshThemeColours() override;

    bool hasGainSlider() const noexcept { return hasSlider; }
    juce::Slider* getSlider() const noexcept { return slider.get(); }
    Gui::CompositeMeter& getMeter() noexcept { return meter; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    int getValueTextWidth() const noexcept { return valueTextWidth; }

    /** Title text; the owner replaces it on a language change, then calls updateValueDisplay. */
    juce::String title;

    /** Set by the owners so that only the meters on show are repainted. */
    bool meterActive = true;

    static juce::Font titleFont() { return juce::Font (16.0f, juce::Font::plain); }
    static juce::Font valueFont() { return juce::Font (18.0f, juce::Font::plain); }
    static int textWidth (const juce::Font& font, const juce::String& text);

protected:
    MeterSectionBase (const juce::String& title, ZAROLimiterAudioProcessor& processor, Getter g1, Getter g2, Getter g3,
                      Getter g4, Getter g5, Getter g6, juce::AudioProcessorValueTreeState* tree,
                      const juce::String& parameterId, MeterConfig config, juce::Justification valueJustification,
                      std::unique_ptr<HorizontalLineSliderLookAndFeel> look);

    /** Creates the slider once, in the form's style, and binds it; derived constructors call
        it last so that the attachment's first update finds the section complete. */
    void createSlider (juce::Slider::SliderStyle style);

    virtual void applyThemeColours();

    ZAROLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState* valueTreeState;
    juce::String parameterId;
    bool hasSlider;
    juce::Label titleLabel, valueLabel;
    Gui::CompositeMeter meter;

private:
    std::unique_ptr<HorizontalLineSliderLookAndFeel> sliderLookAndFeel;

protected:
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    juce::String cachedValueText;
    int valueTextWidth = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSectionBase)
};
