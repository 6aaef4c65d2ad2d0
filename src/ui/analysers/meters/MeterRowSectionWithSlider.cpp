/*
 * Builds the horizontal form of a meter section on the shared base, which gets a horizontal
 * configuration and the row look, and places labels, slider and bars from measured text widths.
 */
#include "ui/analysers/meters/MeterRowSectionWithSlider.h"

#include "ui/analysers/meters/MeterLayouts.h"

namespace
{
MeterSectionBase::MeterConfig rowConfig()
{
    MeterSectionBase::MeterConfig config;
    config.horizontal = true;
    return config;
}
} // namespace

MeterRowSectionWithSlider::MeterRowSectionWithSlider (const juce::String& titleText, ZAROLimiterAudioProcessor& owner, Getter g1,
                                                      Getter g2, Getter g3, Getter g4, Getter g5, Getter g6,
                                                      juce::AudioProcessorValueTreeState* tree, const juce::String& id)
    : MeterSectionBase (titleText, owner, std::move (g1), std::move (g2), std::move (g3), std::move (g4), std::move (g5),
                        std::move (g6), tree, id, rowConfig(), juce::Justification::centredLeft,
                        std::make_unique<HorizontalRowLineSliderLookAndFeel>())
{
    // Kept out of the base constructor: binding can change the value text and call resized(),
    // which reaches this class's version only from here on.
    createSlider (juce::Slider::LinearHorizontal);
}

void MeterRowSectionWithSlider::resized()
{
    const auto layout = MeterLayouts::rowSection (getWidth(), getHeight(), textWidth (titleLabel.getFont(), titleLabel.getText()),
                                                  textWidth (valueLabel.getFont(), valueLabel.getText()), hasSlider);

    titleLabel.setBounds (layout.title);
    // Without a slider the value label keeps its empty bounds, so its initial "0.0" never shows.
    if (hasSlider)
        valueLabel.setBounds (layout.value);

    if (slider != nullptr)
        slider->setBounds (layout.slider);

    // The meter fills the section from its origin, so boxes computed in section coordinates hold
    // inside it unchanged.
    meter.setBounds (getLocalBounds());
    meter.setChannelBounds (layout.leftBar, layout.rightBar, layout.leftReadout, layout.rightReadout);
}
