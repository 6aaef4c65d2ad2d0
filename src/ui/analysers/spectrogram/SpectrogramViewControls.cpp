/*
 * Draws and drives the rows of the view-control panel, each a name, an editable value and a
 * slider. A drag, a double-click or a typed number ends in the slider's setValue, whose change
 * callback rewrites the value text and lays the row out again. Text is written back without
 * notification, so that path does not loop. configureViewControlSlider gives a row its range,
 * decimals and default, and the slider's look reads an optional centre value from the slider's
 * properties.
 */
#include "ui/analysers/spectrogram/SharedSpectrogramContainer.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

namespace
{
juce::Font spectrogramViewRowFont()
{
    return juce::Font (11.0f, juce::Font::bold);
}

juce::Colour spectrogramScaledAlpha (juce::Colour colour, float factor)
{
    return WidgetPainting::scaledAlpha (colour, factor);
}
} // namespace

//==============================================================================
void SharedSpectrogramContainer::MiniSliderLnF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                                 float sliderPos, float, float, juce::Slider::SliderStyle,
                                                                 juce::Slider& slider)
{
    // Each colour below is scaled by this factor, so the track, fill and thumb of a disabled
    // slider dim together.
    const float f = WidgetPainting::enabledWithParents (slider) ? 1.0f : 0.45f;
    const float left = (float) x, w = (float) width;
    const float cy = (float) y + (float) height / 2.0f;

    g.setColour (spectrogramScaledAlpha (TC::AdaptTimeline::CONTROL_SLIDER_TRACK, f));
    g.fillRoundedRectangle (left, cy - 1.5f, w, 3.0f, 1.5f);

    const auto& properties = slider.getProperties();
    const bool centred = (bool) properties.getWithDefault ("centeredFill", false);
    const double minimum = slider.getMinimum(), maximum = slider.getMaximum();

    // The range test protects the division below; a slider with an empty range falls through to
    // the plain fill from the left.
    if (centred && maximum > minimum)
    {
        const double centreValue = (double) properties.getWithDefault ("centerValue", minimum);
        // For a range of -180 to 180 with centre 0 the fraction is 0.5, so on a 100 pixel track
        // the centre line lies 50 pixels from the left.
        const float c = left + w * (float) juce::jlimit (0.0, 1.0, (centreValue - minimum) / (maximum - minimum));
        const float t = juce::jlimit (left, left + w, sliderPos);

        g.setColour (spectrogramScaledAlpha (TC::AdaptTimeline::CONTROL_SLIDER_CENTER_LINE, f));
        g.fillRect (c - 0.75f, cy - 6.0f, 1.5f, 12.0f);

        // The fill runs from the centre to the thumb on whichever side it lies, in a second colour
        // below the centre. At the centre itself there is nothing to fill.
        if (t != c)
        {
            g.setColour (spectrogramScaledAlpha (t >= c ? TC::AdaptTimeline::CONTROL_SLIDER_FILL : TC::AdaptTimeline::CONTROL_SLIDER_NEGATIVE, f));
            g.fillRoundedRectangle (juce::jmin (t, c), cy - 1.5f, std::abs (t - c), 3.0f, 1.5f);
        }
    }
    else
    {
        g.setColour (spectrogramScaledAlpha (TC::AdaptTimeline::CONTROL_SLIDER_FILL, f));
        g.fillRoundedRectangle (left, cy - 1.5f, juce::jlimit (0.0f, w, sliderPos - left), 3.0f, 1.5f);
    }

    // A 10 pixel disc over a 12 pixel one leaves a ring one pixel wide.
    g.setColour (spectrogramScaledAlpha (TC::AdaptTimeline::CONTROL_SLIDER_THUMB_OUTER, f));
    g.fillEllipse (sliderPos - 6.0f, cy - 6.0f, 12.0f, 12.0f);
    g.setColour (spectrogramScaledAlpha (TC::AdaptTimeline::CONTROL_SLIDER_THUMB_INNER, f));
    g.fillEllipse (sliderPos - 5.0f, cy - 5.0f, 10.0f, 10.0f);
}

//==============================================================================
void SharedSpectrogramContainer::RelativeDragSlider::mouseDown (const juce::MouseEvent& event)
{
    // The framework's press would jump the value to the pointer; here only the drag moves it.
    dragStartPosition = event.position;
    // The start value stays fixed for the whole gesture. mouseDrag measures from it instead of
    // adding up small moves, so rounding to the slider's step does not accumulate and returning to
    // the start point restores the value.
    dragStartValue = getValue();
}

void SharedSpectrogramContainer::RelativeDragSlider::mouseDrag (const juce::MouseEvent& event)
{
    const double span = getMaximum() - getMinimum();
    // Written as a negation so that a NaN span returns as well as an empty one.
    if (! (span > 0.0))
        return;

    const float dx = event.position.x - dragStartPosition.x;
    // Moving by the divisor in pixels covers the whole range. Shift changes the divisor for the
    // full distance since the press, because the value is worked out from the start each time.
    const float divisor = event.mods.isShiftDown() ? pixelsPerSpan / fineFactor : pixelsPerSpan;
    const double value = juce::jlimit (getMinimum(), getMaximum(), dragStartValue + (double) dx / (double) divisor * span);
    setValue (value, juce::sendNotificationAsync);
}

void SharedSpectrogramContainer::RelativeDragSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    // The base class returns the slider to the value that configureViewControlSlider registers
    // with setDoubleClickReturnValue.
    juce::Slider::mouseDoubleClick (event);
}

//==============================================================================
SharedSpectrogramContainer::SpectrogramViewControlRow::SpectrogramViewControlRow (const juce::String& name, MiniSliderLnF& sliderLookAndFeel)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (spectrogramViewRowFont());
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    // The row's edge is the panel's inset already; and a longer name in some languages is
    // narrowed to stay whole beside its value.
    nameLabel.setBorderSize ({ 1, 0, 1, 2 });
    nameLabel.setMinimumHorizontalScale (0.6f);
    addAndMakeVisible (nameLabel);

    valueLabel.setFont (spectrogramViewRowFont());
    valueLabel.setJustificationType (juce::Justification::centredRight);
    // A single click opens the editor, and losing focus commits the text instead of discarding it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    valueLabel.onTextChange = [this] { commitTypedValue (valueLabel.getText()); };
    addAndMakeVisible (valueLabel);

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The slider is drawn from a cached image, so a change it cannot notice itself, such as a
    // property or a theme colour, needs an explicit repaint.
    slider.setBufferedToImage (true);
    slider.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The slider keeps a plain pointer to the look-and-feel, which therefore has to outlive the
    // row.
    slider.setLookAndFeel (&sliderLookAndFeel);
    slider.onValueChange = [this] { updateValueText(); };
    addAndMakeVisible (slider);

    applyThemeColours();
}

SharedSpectrogramContainer::SpectrogramViewControlRow::~SpectrogramViewControlRow()
{
    // The callbacks capture this row, so they are cleared before its members go. Resetting the
    // look-and-feel drops the slider's reference to an object the row does not own.
    slider.onValueChange = nullptr;
    valueLabel.onTextChange = nullptr;
    slider.setLookAndFeel (nullptr);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::mouseDoubleClick (const juce::MouseEvent&)
{
    slider.setValue (defaultValue, juce::sendNotificationAsync);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::resized()
{
    // An empty value is measured as four digits, so the label still gets a usable width before the
    // first text arrives.
    const auto text = valueLabel.getText().isEmpty() ? juce::String ("0000") : valueLabel.getText();
    const int measured = WidgetPainting::textWidth (valueLabel.getFont(), text);
    const auto layout = SpectrogramOverlayLayout::layoutViewRow (getWidth(), getHeight(), measured);

    valueLabel.setBounds (layout.value);
    nameLabel.setBounds (layout.name);
    slider.setBounds (layout.slider);
}

int SharedSpectrogramContainer::SpectrogramViewControlRow::getWidthToFit() const
{
    const auto text = valueLabel.getText().isEmpty() ? juce::String ("0000") : valueLabel.getText();
    // The value needs at least 28 pixels and otherwise its text plus 8; the name counts at its
    // narrowest permitted scale. A 100 pixel name and a 30 pixel value need 60 + 2 + 2 + 38 = 102.
    const int value = juce::jmax (28, WidgetPainting::textWidth (valueLabel.getFont(), text) + 8);
    const auto border = nameLabel.getBorderSize().getLeftAndRight();
    const auto name = WidgetPainting::textWidth (nameLabel.getFont(), nameLabel.getText()) * nameLabel.getMinimumHorizontalScale();
    return (int) std::ceil (name) + border + 2 + value;
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::setTooltip (const juce::String& text)
{
    juce::SettableTooltipClient::setTooltip (text);
    // The tooltip shown is that of the component under the pointer, and the children cover much of
    // the row, so each of them needs the text too.
    nameLabel.setTooltip (text);
    valueLabel.setTooltip (text);
    slider.setTooltip (text);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::setCenterValue (double centre)
{
    // drawLinearSlider reads these two properties by the same names. Setting them does not redraw
    // the slider, hence the repaint.
    slider.getProperties().set ("centeredFill", true);
    slider.getProperties().set ("centerValue", centre);
    slider.repaint();
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::updateValueText()
{
    // Text being typed must not be overwritten by a value change arriving meanwhile.
    if (valueLabel.isBeingEdited())
        return;

    // Whole numbers for a row without decimals: the parameter's own steps are finer than the
    // row shows.
    const double value = slider.getValue();
    const auto text = decimals > 0 ? juce::String (value, decimals) : juce::String (juce::roundToInt (value));

    if (text != valueLabel.getText())
    {
        valueLabel.setText (text, juce::dontSendNotification);
        // The value's width depends on its text, so the row is laid out again, but just when the
        // text has changed.
        resized();
    }
}

// Reads the longest number at the start of the text and ignores what follows: "12.5px" gives 12.5,
// "-.5" gives -0.5 and "1e3" gives 1000. Text that does not start with a number gives 0.
double SharedSpectrogramContainer::SpectrogramViewControlRow::leadingNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    size_t i = 0;
    const auto digitAt = [&utf8] (size_t at) { return at < utf8.size() && utf8[at] >= '0' && utf8[at] <= '9'; };

    if (i < utf8.size() && (utf8[i] == '+' || utf8[i] == '-'))
        ++i;

    // Digits on either side of the point count, so "5." and ".5" are numbers while "-." is not.
    bool anyDigit = false;
    while (digitAt (i))
    {
        ++i;
        anyDigit = true;
    }
    if (i < utf8.size() && utf8[i] == '.')
    {
        ++i;
        while (digitAt (i))
        {
            ++i;
            anyDigit = true;
        }
    }
    if (! anyDigit)
        return 0.0;

    if (i < utf8.size() && (utf8[i] == 'e' || utf8[i] == 'E'))
    {
        // An exponent is accepted when at least one digit follows it; otherwise the letter is left
        // out, and "2em" reads as 2.
        size_t j = i + 1;
        if (j < utf8.size() && (utf8[j] == '+' || utf8[j] == '-'))
            ++j;
        if (digitAt (j))
        {
            while (digitAt (j))
                ++j;
            i = j;
        }
    }

    // strtod sees just the characters checked above, so forms it would accept by itself, such as
    // hexadecimal, do not get through: "0x10" gives 0.
    return std::strtod (utf8.substr (0, i).c_str(), nullptr);
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::commitTypedValue (const juce::String& typed)
{
    const auto trimmed = typed.trim();

    // Text without a digit leaves the slider alone; leadingNumber would have turned it into 0.
    if (trimmed.containsAnyOf ("0123456789"))
    {
        const double number = leadingNumber (trimmed);
        // A number too large for a double, such as "1e999", comes back as infinity and is dropped.
        // Others are limited to the range.
        if (std::isfinite (number))
            slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), number), juce::sendNotificationAsync);
    }

    // Runs in each case, so rejected text is replaced by the current value and a limited number
    // shows as its limit.
    updateValueText();
}

void SharedSpectrogramContainer::SpectrogramViewControlRow::applyThemeColours()
{
    // The cast picks the byte overload of withAlpha; a plain integer would be ambiguous between
    // that and the float one. The name is slightly fainter than the value, 209 against 240 of 255.
    nameLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xD1));
    valueLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xF0));
    // The label passes the colours set on it to the text editor it opens, which is why editor
    // colour ids are set here.
    valueLabel.setColour (juce::TextEditor::textColourId, TC::AdaptTimeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::TextEditor::backgroundColourId, TC::AdaptTimeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::TextEditor::outlineColourId, TC::AdaptTimeline::CONTROL_EDITOR_OUTLINE);
    valueLabel.setColour (juce::Label::textWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_TEXT);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_BG);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, TC::AdaptTimeline::CONTROL_EDITOR_OUTLINE);
    slider.repaint();
    valueLabel.repaint();
    repaint();
}

//==============================================================================
void SharedSpectrogramContainer::ViewControlPanel::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w < 1.0f || h < 1.0f)
        return;

    namespace RP = TC::RoundedPanel;
    juce::ColourGradient fill (WidgetPainting::scaledAlpha (RP::BG_GRADIENT_1, 0.76f), 0.0f, 0.0f,
                               WidgetPainting::scaledAlpha (RP::BG_GRADIENT_2, 0.76f), w, h, false);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 15.0f);

    juce::ColourGradient border (WidgetPainting::scaledAlpha (RP::BORDER_GRADIENT_1, 0.78f), 0.0f, 0.0f,
                                 WidgetPainting::scaledAlpha (RP::BORDER_GRADIENT_4, 0.78f), w, h, false);
    border.addColour (0.08, WidgetPainting::scaledAlpha (RP::BORDER_GRADIENT_2, 0.78f));
    border.addColour (0.87, WidgetPainting::scaledAlpha (RP::BORDER_GRADIENT_3, 0.78f));
    g.setGradientFill (border);
    // The half-pixel inset keeps nearly all of the 1.4 pixel stroke inside the component.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 15.0f, 1.4f);
}

//==============================================================================
void SharedSpectrogramContainer::configureViewControlSlider (SpectrogramViewControlRow& row, const juce::String& name, double minimum,
                                                            double maximum, double step, double defaultValue, int decimals)
{
    row.nameLabel.setText (name, juce::dontSendNotification);
    // The range comes first, because the slider limits and snaps a new value to the range it has
    // at that moment.
    row.slider.setRange (minimum, maximum, step);
    row.defaultValue = juce::jlimit (minimum, maximum, row.defaultValue);
    row.updateValueText();
    row.decimals = decimals;
    row.slider.setNumDecimalPlacesToDisplay (juce::jmax (0, decimals));
    row.updateValueText();
    row.slider.setValue (defaultValue, juce::dontSendNotification);
    // The value was set without notification, so the change callback does not run and the text has
    // to be refreshed by hand.
    row.updateValueText();
    row.defaultValue = juce::jlimit (row.slider.getMinimum(), row.slider.getMaximum(), defaultValue);
    row.slider.setDoubleClickReturnValue (true, row.defaultValue);
    row.setTooltip (name);

    // Without a panel the row is configured but not shown. Adding it does not transfer ownership:
    // the row still belongs to whoever passed it in.
    if (viewControlPanel != nullptr)
    {
        viewControlPanel->addAndMakeVisible (row);
    }
}
