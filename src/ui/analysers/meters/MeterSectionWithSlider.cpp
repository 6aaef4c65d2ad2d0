/*
 * Builds the vertical form of a meter section, adding a badge and a layout arrow to what the base
 * provides. The badge text given at construction selects the meter configuration, and resized()
 * then asks whether there is a badge to place either it or the readouts. The arrow stays hidden
 * until a callback is set, which also triggers a new layout. Theme changes enter through
 * refreshThemeColours(), whose base version calls back into applyThemeColours() here.
 */
#include "ui/analysers/meters/MeterSectionWithSlider.h"

#include "ui/analysers/meters/MeterLayouts.h"
#include "ui/constants/TemplateConstantsV2.h"

namespace
{
// Readouts and badge exclude each other, and inversion alone picks the range: an inverted section
// without a badge runs 0..20 dB with readouts, a plain one with a badge runs -100..6 dB without
// them.
MeterSectionBase::MeterConfig verticalConfig (bool reductionReadout, bool invertedMeter, const juce::String& badgeText)
{
    MeterSectionBase::MeterConfig config;
    config.showReadout = badgeText.isEmpty();
    config.invertedFill = invertedMeter;
    config.reductionReadout = reductionReadout;
    config.minDb = invertedMeter ? 0.0f : -100.0f;
    config.maxDb = invertedMeter ? 20.0f : 6.0f;
    config.horizontal = false;
    return config;
}
} // namespace

// The configuration is made from the badge argument because the badgeText member is not
// constructed until the base is complete.
MeterSectionWithSlider::MeterSectionWithSlider (const juce::String& titleText, ZAROLimiterAudioProcessor& owner, Getter g1,
                                                Getter g2, Getter g3, Getter g4, Getter g5, Getter g6,
                                                juce::AudioProcessorValueTreeState* tree, const juce::String& id,
                                                bool reductionReadout, bool invertedMeter, const juce::String& badge)
    : MeterSectionBase (titleText, owner, std::move (g1), std::move (g2), std::move (g3), std::move (g4), std::move (g5),
                        std::move (g6), tree, id, verticalConfig (reductionReadout, invertedMeter, badge),
                        juce::Justification::centred, std::make_unique<HorizontalLineSliderLookAndFeel>()),
      badgeText (badge)
{
    if (badgeText.isNotEmpty())
    {
        badgeLabel.setText (badgeText, juce::dontSendNotification);
        badgeLabel.setFont (juce::Font (12.0f, juce::Font::bold));
        badgeLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
        badgeLabel.setJustificationType (juce::Justification::centred);
        badgeLabel.setTooltip ("True Peak - maximum sample value including inter-sample peaks (dBTP)");
        badgeLabel.setBufferedToImage (true);
        addAndMakeVisible (badgeLabel);
    }

    rowToggleButton.setVisible (false);
    addChildComponent (rowToggleButton);

    // Comes after the badge is set up, since the first value can call resized(), which reads the
    // badge.
    createSlider (juce::Slider::LinearVertical);
}

MeterSectionWithSlider::~MeterSectionWithSlider()
{
    // The handler may have been installed with a captured this, so it is removed first.
    rowToggleButton.toggleButton.onClick = nullptr;
}

// No new layout is needed when one badge replaces another: resized() asks only whether the text is
// empty, not how long it is.
void MeterSectionWithSlider::setBadgeText (const juce::String& text)
{
    badgeText = text;
    if (text.isNotEmpty())
        badgeLabel.setText (text, juce::dontSendNotification);
}

void MeterSectionWithSlider::setRowToggleCallback (std::function<void()> callback)
{
    rowToggleCallback = std::move (callback);
    // Must follow the move, so that the flag describes the new callback and not the old one.
    showRowToggle = rowToggleCallback != nullptr;

    if (showRowToggle)
    {
        // Read at click time: a callback cleared meanwhile makes the click do nothing.
        rowToggleButton.toggleButton.onClick = [this]
        {
            if (rowToggleCallback)
                rowToggleCallback();
        };
        // Fixes the arrow at direction 1, where the row's own arrow uses 0.
        rowToggleButton.directionForced = true;
        rowToggleButton.forcedDirection = 1;
        rowToggleButton.repaint();
        rowToggleButton.setTooltip (rowToggleTooltip);
        rowToggleButton.setVisible (true);
    }
    else
    {
        // The click handler can stay installed, because it tests the callback, which is now empty.
        rowToggleButton.setVisible (false);
    }

    // A hidden arrow is skipped by resized(), so one that has just been shown gets its bounds
    // here.
    resized();
}

void MeterSectionWithSlider::resized()
{
    // Measures the label's text, not the title member; a changed title counts only after
    // updateValueDisplay (true) has copied it over.
    const auto layout = MeterLayouts::verticalSection (getWidth(), getHeight(), textWidth (titleLabel.getFont(), titleLabel.getText()),
                                                       hasSlider, badgeText.isNotEmpty());

    if (showRowToggle)
        rowToggleButton.setBounds (layout.rowToggle);

    titleLabel.setBounds (layout.title);
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    if (hasSlider)
        valueLabel.setBounds (layout.value);

    meter.setBounds (getLocalBounds());

    if (slider != nullptr)
        slider->setBounds (layout.slider);

    // With a badge the readout boxes are passed empty, as the badge takes the place under the
    // bars.
    if (badgeText.isNotEmpty())
    {
        badgeLabel.setBounds (layout.badge);
        meter.setChannelBounds (layout.leftBar, layout.rightBar, {}, {});
    }
    else
    {
        meter.setChannelBounds (layout.leftBar, layout.rightBar, layout.leftReadout, layout.rightReadout);
    }
}

// The base constructor does not reach this override, which is why the badge gets its first colour
// in the constructor above.
void MeterSectionWithSlider::applyThemeColours()
{
    MeterSectionBase::applyThemeColours();
    if (badgeText.isNotEmpty())
        badgeLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}

void MeterSectionWithSlider::refreshThemeColours()
{
    // Recolours the labels, badge included, before the arrow is repainted.
    MeterSectionBase::refreshThemeColours();
    rowToggleButton.repaint();
}
