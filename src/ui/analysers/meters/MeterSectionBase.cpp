/*
 * Keeps a section's title, value text, meter and optional parameter slider working together. A
 * parameter change moves the slider through the attachment, the slider's handler writes the value
 * label, and the derived class's resized() runs again only if the title or the text width changed.
 * Derived constructors must call createSlider() themselves, since the layout it can trigger is
 * theirs. Meter frames take a separate path through refreshMeterDisplay() and touch no label.
 */
#include "ui/analysers/meters/MeterSectionBase.h"

#include "ui/analysers/meters/MeterTextFormat.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace Palette = TemplateConstantsV2;

namespace
{
// The tests run in this order so that a null tree or an empty id ends the check before the lookup.
bool treeHoldsParameter (juce::AudioProcessorValueTreeState* tree, const juce::String& id)
{
    return tree != nullptr && id.isNotEmpty() && tree->getParameter (id) != nullptr;
}
} // namespace

int MeterSectionBase::textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounded up so that the box is never narrower than the text: 41.2 gives 42.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

// The getters arrive in left/right pairs and are regrouped by channel for the meter: g1, g3 and g5
// feed the left one, g2, g4 and g6 the right one.
MeterSectionBase::MeterSectionBase (const juce::String& titleText, ZAROLimiterAudioProcessor& owner, Getter g1, Getter g2,
                                    Getter g3, Getter g4, Getter g5, Getter g6, juce::AudioProcessorValueTreeState* tree,
                                    const juce::String& id, MeterConfig config, juce::Justification valueJustification,
                                    std::unique_ptr<HorizontalLineSliderLookAndFeel> look)
    : title (titleText),
      processor (owner),
      valueTreeState (tree),
      parameterId (id),
      // A tree without the parameter would leave the attachment nothing to bind to.
      hasSlider (treeHoldsParameter (tree, id)),
      meter (Gui::CompositeMeter::Mode::Stereo, { std::move (g1), std::move (g3), std::move (g5) },
             { std::move (g2), std::move (g4), std::move (g6) }, config.showReadout, config.invertedFill,
             config.reductionReadout, config.minDb, config.maxDb, config.horizontal),
      sliderLookAndFeel (std::move (look))
{
    setBorderThickness (1.4f);

    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (titleFont());
    titleLabel.setBufferedToImage (true);
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    valueLabel.setText ("0.0", juce::dontSendNotification);
    valueLabel.setFont (valueFont());
    valueLabel.setBufferedToImage (true);
    valueLabel.setJustificationType (valueJustification);
    cachedValueText = valueLabel.getText();
    valueTextWidth = textWidth (valueFont(), cachedValueText);

    // Derived members do not exist yet, so only the base colours can be set here; a derived class
    // colours its own labels in its constructor.
    MeterSectionBase::applyThemeColours();
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (meter);
}

MeterSectionBase::~MeterSectionBase()
{
    // The attachment goes before the slider and the look outlives everything drawn with it.
    if (slider != nullptr)
        slider->setLookAndFeel (nullptr);
    // The attachment refers to the slider, so it has to be released while the slider still exists.
    sliderAttachment.reset();
    slider.reset();
}

// Does nothing for a section without a parameter, and nothing on a second call.
void MeterSectionBase::createSlider (juce::Slider::SliderStyle style)
{
    if (! hasSlider || slider != nullptr)
        return;

    slider = std::make_unique<juce::Slider>();
    slider->setSliderStyle (style);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->getProperties().set ("hideSliderThumb", false);
    slider->setInterceptsMouseClicks (true, true);
    slider->setEnabled (true);
    slider->setAlpha (1.0f);
    slider->setColour (juce::Slider::thumbColourId, Palette::Meter::SLIDER_THUMB);
    // 0x99 is 153 of 255, a track 60 percent opaque.
    slider->setColour (juce::Slider::trackColourId, Palette::Meter::SLIDER_TRACK.withAlpha ((juce::uint8) 0x99));
    slider->setLookAndFeel (sliderLookAndFeel.get());
    slider->setBufferedToImage (true);
    // Set before the attachment is made, so that its first synchronisation already reaches the
    // value label.
    slider->onValueChange = [this] { updateValueDisplay (true); };
    updateValueDisplay (true);
    addAndMakeVisible (*slider);

    // Its first synchronisation moves the slider to the parameter and so shows the value.
    sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (*valueTreeState, parameterId, *slider);
}

void MeterSectionBase::updateValueDisplay (bool force)
{
    if (! force)
        return;

    // The title is a public member that owners overwrite, so a change is found by comparing it
    // with what the label shows.
    bool titleChanged = false;
    if (titleLabel.getText() != title)
    {
        titleLabel.setText (title, juce::dontSendNotification);
        titleChanged = true;
    }

    // Remembered before the new text overwrites it, for the layout test at the end.
    const int previousWidth = valueTextWidth;
    bool valueChanged = false;

    if (slider != nullptr)
    {
        // Compared as text, not as a number: a move from 0.0 to -0.04 still reads "0.0" and leaves
        // the label alone, while 9.9 to 10.0 changes the text and, being wider, the layout too.
        const auto text = MeterTextFormat::oneDecimal (slider->getValue());
        if (text != cachedValueText || text != valueLabel.getText())
        {
            cachedValueText = text;
            valueTextWidth = textWidth (valueLabel.getFont(), text);
            valueLabel.setText (text, juce::dontSendNotification);
            valueChanged = true;
        }
    }

    // A new value of the same width fits where the old one was.
    if (titleChanged || (valueChanged && valueTextWidth != previousWidth))
        resized();
}

void MeterSectionBase::refreshMeterDisplay()
{
    // The flag only stops the frames of this meter; it does not hide the section.
    if (meterActive)
        meter.advanceFrame();
}

void MeterSectionBase::applyThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
    valueLabel.setColour (juce::Label::textColourId, Palette::Text::PRIMARY);
    valueLabel.setColour (juce::Label::backgroundColourId, Palette::Text::COMBOBOX_BACKGROUND);
    valueLabel.setColour (juce::Label::outlineColourId, Palette::Text::COMBOBOX_BACKGROUND);
}

void MeterSectionBase::refreshThemeColours()
{
    // Called virtually, unlike in the constructor, so a derived class's labels are recoloured too.
    applyThemeColours();

    if (slider != nullptr)
    {
        // The components hold copies of the colours, so a new palette must be set again. The
        // slider is handled here and not in applyThemeColours(), which first runs before there is
        // a slider.
        slider->setColour (juce::Slider::thumbColourId, Palette::Meter::SLIDER_THUMB);
        slider->setColour (juce::Slider::trackColourId, Palette::Meter::SLIDER_TRACK.withAlpha ((juce::uint8) 0x99));
        slider->repaint();
    }

    meter.repaint();
    repaint();
}
