/*
 * Builds a knob from a slider, a value label lying over it and a title below, and keeps the three
 * in step. The slider holds the value: dragging or an attached parameter changes it and the
 * listener rewrites the label, while typed text is checked and sent to the slider as one edit. The
 * title is laid out by searching for a font size that fits, then reported through onTitleLayout so
 * that an owner can answer with a common size limit. Text colours are looked up again on each
 * paint, as they depend on what lies behind the labels.
 */
#include "ui/widgets/RotaryKnobContainer.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/DisplayCase.h"
#include "ui/foundation/TextBackdrop.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace
{
namespace Knob = TemplateConstantsV2::RotaryKnob;

constexpr float strokeWidth = 11.2f;
constexpr float tickDiameter = 5.6f;

juce::Font boldFont (float height) { return juce::Font (height, juce::Font::bold); }

// Rounded up because the result is compared with whole pixel widths: text 80.2 px wide counts as
// 81 and is refused by a label of 80.
int roundedUpWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

} // namespace

//==============================================================================
void RotaryKnobContainer::RotaryKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                                  float sliderPos, float rotaryStartAngle,
                                                                  float rotaryEndAngle, juce::Slider& s)
{
    // The stroke is centred on the radius, so half of it plus one pixel is kept free at the edge.
    // In a 100 by 100 area the inset is 6.6 and the radius 43.4.
    const float inset = strokeWidth * 0.5f + 1.0f;
    const auto box = juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height).reduced (inset);
    const float radius = juce::jmax (0.0f, juce::jmin (box.getWidth(), box.getHeight()) * 0.5f);
    const auto centre = box.getCentre();

    auto arc = [&] (float from, float to, float thickness, juce::Colour colour)
    {
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        g.setColour (colour);
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    auto tick = [&] (float angle, juce::Colour colour)
    {
        // JUCE measures arc angles clockwise from twelve o'clock, hence sine for x and minus
        // cosine for y; angle 0 is the top.
        const float px = centre.x + radius * std::sin (angle);
        const float py = centre.y - radius * std::cos (angle);
        g.setColour (colour);
        g.fillEllipse (px - tickDiameter * 0.5f, py - tickDiameter * 0.5f, tickDiameter, tickDiameter);
    };

    arc (rotaryStartAngle, rotaryEndAngle, strokeWidth, Knob::ARC_TRACK);

    // A disabled knob shows the empty track alone, with neither fill nor tick.
    if (! s.isEnabled())
        return;

    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool isBipolar = knob != nullptr && knob->isBipolar();

    if (! isBipolar)
    {
        // Two pixels thinner than the track, which leaves a one pixel rim of it on each side.
        arc (rotaryStartAngle, angle, strokeWidth - 2.0f, Knob::ARC_FILL);
        tick (angle, Knob::TICK_MARKER);
        return;
    }

    // The middle of the sweep stands for the middle of the range. With the constructor's angles
    // that is 2 pi, straight up.
    const float centreAngle = (rotaryStartAngle + rotaryEndAngle) * 0.5f;
    const double lo = s.getMinimum(), hi = s.getMaximum();
    const double half = (hi - lo) * 0.5;
    // Distance from the middle of the range, from -1 to 1: in a range of -12 to 12 the value 3
    // gives 0.25. A range without width gives 0 instead of dividing by zero.
    const double offset = half != 0.0 ? (s.getValue() - (lo + hi) * 0.5) / half : 0.0;

    // Within 1 % of the half range, so below 0.12 in a range of -12 to 12, the knob counts as
    // centred and gets a single dot in the fill colour.
    if (std::abs (offset) < 0.01)
    {
        tick (centreAngle, Knob::ARC_FILL);
        return;
    }

    // The arc runs from the smaller angle to the larger on either side of the centre; the sign of
    // the offset picks its colour.
    arc (juce::jmin (centreAngle, angle), juce::jmax (centreAngle, angle), strokeWidth - 2.0f,
         offset > 0.0 ? Knob::ARC_FILL : Knob::ARC_FILL_NEGATIVE);
    tick (angle, Knob::TICK_MARKER);
}

//==============================================================================
RotaryKnobContainer::RotaryKnobContainer (const juce::String& labelText)
    : titleLabel ("KnobLabel", DisplayCase::toUpper (labelText)),
      slider ("RotarySlider"),
      valueLabel ("ValueLabel", {}),
      titleText (DisplayCase::toUpper (labelText))
{
    // The look keeps a plain pointer back to this knob and asks it at each paint whether it is
    // bipolar.
    lookAndFeel = std::make_unique<RotaryKnobLookAndFeel> (*this);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // From 216 to 504 degrees, a sweep of 288 that is symmetrical about the top and leaves the gap
    // at the bottom. The last argument stops a drag at the ends instead of letting it wrap round.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setLookAndFeel (lookAndFeel.get());
    // The slider is painted from a cached image until it is itself repainted, so a change that its
    // own value does not cause, such as bipolar mode or the theme, needs an explicit
    // slider.repaint().
    slider.setBufferedToImage (true);

    slider.setRange (0.0, 1.0, 0.01);
    // Silently: a posted change would reach a parameter attachment made after this and,
    // if delivered before the attachment's own first update (an editor made off the message
    // thread, as a VST3 host does), write this placeholder into the parameter.
    slider.setValue (0.5, juce::dontSendNotification);
    slider.setNumDecimalPlacesToDisplay (1);
    // A drag of 200 px covers the whole range.
    slider.setMouseDragSensitivity (200);
    slider.setDoubleClickReturnValue (true, 0.5);

    slider.addListener (this);
    titleLabel.setBufferedToImage (true);
    titleLabel.setFont (boldFont (14.0f));
    // The title's fit is measured against the label's whole width: no side insets to squeeze it.
    titleLabel.setBorderSize ({ 1, 0, 1, 0 });
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false, false, false);

    applyThemeColours();
    // Puts the plain palette colour over the one applyThemeColours has just looked up; paint sets
    // the looked-up colour again where the two differ.
    titleLabel.setColour (juce::Label::textColourId, Knob::LABEL_TEXT);
    setupValueLabel();

    // The value was set silently and before the listener was added, so nothing else has filled the
    // label yet.
    updateValueDisplay();
    addAndMakeVisible (slider);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (valueLabel);
    updateValueDisplay();
}

RotaryKnobContainer::~RotaryKnobContainer()
{
    // The slider owns neither its listener nor its look, so both links are undone here. The look
    // is declared before the slider and therefore outlives it.
    slider.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void RotaryKnobContainer::setupValueLabel()
{
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setFont (boldFont (18.0f));
    // One click opens the editor. The last argument makes a loss of focus keep the typed text as
    // an edit instead of discarding it.
    valueLabel.setEditable (true, true, false);
    valueLabel.setInterceptsMouseClicks (true, false);
    // Fires for user edits only: the code here writes to the label with dontSendNotification, so
    // showing a value cannot come back as typing.
    valueLabel.onTextChange = [this] { applyTypedValue (valueLabel.getText()); };
}

// Takes the number at the start of the text, so "0.5 dB" reads as 0.5. A number outside the range
// is refused, not clamped, and the label returns to the current value.
void RotaryKnobContainer::applyTypedValue (const juce::String& text)
{
    // JUCE reads "nan" and "inf" as numbers; only a finite value inside the range is taken.
    const double typed = text.getDoubleValue();
    if (std::isfinite (typed) && typed >= slider.getMinimum() && typed <= slider.getMaximum())
    {
        // Entering the value it already has is no edit (the typed text stays as it is).
        const double interval = slider.getInterval();
        // Repeats the slider's rounding to its interval, to learn where the number would land:
        // with a minimum of 0 and steps of 0.01, 0.503 lands on 0.50 and is no edit if the slider
        // is already there.
        const double snapped = interval > 0.0 ? slider.getMinimum() + interval * std::round ((typed - slider.getMinimum()) / interval)
                                              : typed;
        // A millionth of a step absorbs floating point error. Without an interval the tolerance is
        // 0 and the values must be equal.
        if (std::abs (snapped - slider.getValue()) <= interval * 1.0e-6)
        {
            // Text without digits reads as 0; it must not stay in the box as if it were the value.
            if (! text.containsAnyOf ("0123456789"))
                updateValueDisplay();

            return;
        }

        // A typed value is one whole edit, as a drag or a wheel turn is: the gesture around it
        // lets a parameter attachment tell the host and the processor that the edit ended, so
        // the edit reaches the undo history and the active product-state slot.
        juce::Slider::ScopedDragNotification edit (slider);
        // Synchronous, so that the listeners, this knob's label update among them, run before the
        // gesture closes at the end of the block.
        slider.setValue (typed, juce::sendNotificationSync);
    }
    else
    {
        updateValueDisplay();
    }
}

//==============================================================================
juce::String RotaryKnobContainer::formatValue (double v) const
{
    const int places = juce::jmax (0, decimalPlaces);
    auto withPlaces = [places] (double x)
    {
        // Zero places needs its own path, because juce::String takes 0 as "as many places as
        // necessary". Rounding first turns 2.6 into "3".
        return places == 0 ? juce::String ((juce::int64) std::round (x)) : juce::String (x, places);
    };

    // Adds a plus to positive values, 2.5 giving "+2.5"; the 0.001 threshold keeps the sign off
    // zero and rounding noise. A minus comes with the number itself.
    if (bipolar)
        return v > 0.001 ? "+" + withPlaces (v) : withPlaces (v);

    return withPlaces (v);
}

void RotaryKnobContainer::updateValueDisplay()
{
    const auto text = formatValue (slider.getValue());
    // Label::setText closes an open editor and drops what was typed, so text that has not changed
    // is not set again.
    if (text != valueLabel.getText())
        valueLabel.setText (text, juce::dontSendNotification);
}

void RotaryKnobContainer::sliderValueChanged (juce::Slider* s)
{
    if (s == &slider)
        updateValueDisplay();
}

void RotaryKnobContainer::setLabelText (const juce::String& text)
{
    const auto upper = DisplayCase::toUpper (text);
    if (upper == titleText)
        return;
    titleText = upper;
    // Set here as well because updateLabelLayout returns early for an empty title or a label
    // without size, and would leave the old text showing.
    titleLabel.setText (titleText, juce::dontSendNotification);
    // A full resized() first puts the title label back to its normal height, which a two-line
    // title may have increased; the font search measures against that height.
    resized();
}

void RotaryKnobContainer::setTextSuffix (const juce::String& suffix)
{
    textSuffix = suffix;
    // The suffix goes to the slider's own text. formatValue does not add it, so the value label
    // shows the bare number.
    if (slider.getTextValueSuffix() != suffix)
        slider.setTextValueSuffix (suffix);
}

void RotaryKnobContainer::setTooltip (const juce::String& newTooltip)
{
    // The mouse rests on the child components, not on the container, so each child needs the tip
    // too.
    juce::SettableTooltipClient::setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
    valueLabel.setTooltip (newTooltip);
    titleLabel.setTooltip (newTooltip);
}

void RotaryKnobContainer::setRange (double minimum, double maximum, double interval)
{
    slider.setRange (minimum, maximum, interval);
    // The slider can move its value into the new range without telling its listeners, so the label
    // is updated by hand.
    updateValueDisplay();
}

void RotaryKnobContainer::setDecimalPlaces (int places)
{
    // Stored as given and clamped where used: -1 reads back as -1 but displays like 0.
    decimalPlaces = places;
    slider.setNumDecimalPlacesToDisplay (juce::jmax (0, places));
    slider.updateText();
    updateValueDisplay();
}

void RotaryKnobContainer::setBipolar (bool shouldBeBipolar)
{
    if (bipolar == shouldBeBipolar)
        return;
    bipolar = shouldBeBipolar;
    updateValueDisplay();
    slider.repaint();
}

//==============================================================================
void RotaryKnobContainer::resized()
{
    const int w = getWidth(), h = getHeight();
    // The knob takes the height first and the title gets the rest. At 80 by 130 with the default
    // limits the slider is 100 high, the value box sits at (15, 40) and the title at y 105 is 20
    // high. At a height of 60 nothing is left and the title is not laid out.
    const int k = juce::jmin (h, maxKnobHeight);
    slider.setBounds (0, 0, juce::jmax (w, 0), k);
    valueLabel.setBounds (w / 2 - 25, k / 2 - 10, 50, 20);
    const int r = h - k;
    const int gap = juce::jmin (r, 5);
    titleLabel.setBounds (0, k + gap, w, juce::jmin (r - gap, maxLabelHeight));
    titleLabel.setJustificationType (juce::Justification::centred);
    updateLabelLayout();
}

void RotaryKnobContainer::setTitleHeightLimit (float height)
{
    // Also ends the exchange with the owner: the layout below calls onTitleLayout, and an owner
    // that answers with the same limit stops here.
    if (titleHeightLimit == height)
        return;
    titleHeightLimit = height;
    updateLabelLayout();
}

// Fills the first line with whole words up to nine characters, then starts the second: "LOW PASS
// FILTER" gives "LOW PASS" and "FILTER".
std::pair<juce::String, juce::String> RotaryKnobContainer::splitTitle (const juce::String& title)
{
    const int n = title.length();
    juce::String first, second;

    if (n >= 10)
    {
        juce::StringArray words;
        words.addTokens (title, " ", {});
        words.removeEmptyStrings();

        bool onSecond = false;
        for (const auto& word : words)
        {
            if (! onSecond)
            {
                const auto candidate = first.isEmpty() ? word : first + " " + word;
                if (candidate.length() < 10)
                {
                    first = candidate;
                    continue;
                }
                onSecond = true;
                second = word;
                continue;
            }
            const auto candidate = second + " " + word;
            // Words that would take the second line past nine characters are left out, along with
            // those after them.
            if (candidate.length() > 9)
                break;
            second = candidate;
        }

        if (first.isEmpty())
        {
            // A first word of ten or more characters: cut the title after nine characters
            // so that no character is shown twice.
            first = title.substring (0, 9);
            second = title.substring (9).trimStart();
        }
        else if (second.isEmpty())
        {
            second = title.substring (9);
        }
    }
    else
    {
        // A short title is cut in half whatever its words, the odd character going to the second
        // line: "RESONANCE" gives "RESO" and "NANCE".
        first = title.substring (0, n / 2);
        second = title.substring (n / 2);
    }

    return { first, second };
}

// Reduces the searched sizes to four, so that neighbouring knobs look alike: 13.5 becomes 14, 11
// becomes 12, 9 becomes 10 and 8.75 becomes 8.
float RotaryKnobContainer::snapTitleFontHeight (float size)
{
    if (size >= 13.0f) return 14.0f;
    if (size >= 11.0f) return 12.0f;
    if (size >= 9.0f) return 10.0f;
    return 8.0f;
}

void RotaryKnobContainer::updateLabelLayout()
{
    const int lw = titleLabel.getWidth(), lh = titleLabel.getHeight();
    // Nothing can be measured yet; the callback is not run either.
    if (lw <= 0 || lh <= 0 || titleText.isEmpty())
        return;

    float chosen = -1.0f;
    // One line is tried from 14 down to 11 in half steps. Width normally decides: at 14 the height
    // test fails only for a label less than 7 px high.
    for (float size = 14.0f; size >= 11.0f - 1.0e-4f; size -= 0.5f)
    {
        const auto font = boldFont (size);
        if (roundedUpWidth (font, titleText) <= lw && font.getHeight() <= 2.0f * (float) lh)
        {
            chosen = size;
            break;
        }
    }

    const bool twoLines = chosen < 0.0f;
    juce::String first, second;
    if (twoLines)
    {
        std::tie (first, second) = splitTitle (titleText);
        // Stays at 8 if no size down to 8 fits both lines.
        chosen = 8.0f;
        for (float size = 11.0f; size >= 8.0f - 1.0e-4f; size -= 0.25f)
        {
            const auto font = boldFont (size);
            if (roundedUpWidth (font, first) <= lw && roundedUpWidth (font, second) <= lw
                && 2.0f * font.getHeight() <= 2.0f * (float) lh)
            {
                chosen = size;
                break;
            }
        }
    }

    // Snapping can round a one-line title up past the size that fitted (GANANCIA at 13.5
    // becomes 14); then the next step down is taken, so the label never squeezes it.
    float snapped = juce::jmin (snapTitleFontHeight (chosen), titleHeightLimit);
    while (! twoLines && snapped > 8.0f && roundedUpWidth (boldFont (snapped), titleText) > lw)
        snapped -= 2.0f;
    if (titleLabel.getFont().getHeight() != snapped || ! titleLabel.getFont().isBold())
        titleLabel.setFont (boldFont (snapped));

    titleLabel.setJustificationType (juce::Justification::centred);
    if (twoLines)
    {
        titleLabel.setText (first + "\n" + second, juce::dontSendNotification);
        // Two lines need more than the normal label height: at font size 12 the label grows from
        // 20 to 26 px.
        titleLabel.setSize (titleLabel.getWidth(), juce::jmax (titleLabel.getHeight(), (int) (snapped * 2.2f)));
    }
    else
    {
        titleLabel.setText (titleText, juce::dontSendNotification);
        const int w = getWidth(), h = getHeight();
        const int y0 = juce::jmin (h, maxKnobHeight + 5);
        // The same bounds resized() works out, set again to undo the extra height of an earlier
        // two-line layout.
        titleLabel.setBounds (0, y0, w, juce::jmin (h - y0, maxLabelHeight));
    }

    // Last, so that the owner reads the finished font size and line count.
    if (onTitleLayout != nullptr)
        onTitleLayout();
}

//==============================================================================
juce::Colour RotaryKnobContainer::labelTextColour() const
{
    return Theme::TextBackdrop::textColourFor (titleLabel, Knob::LABEL_TEXT, Knob::LABEL_BACKGROUND);
}

juce::Colour RotaryKnobContainer::valueTextColour() const
{
    return Theme::TextBackdrop::textColourFor (valueLabel, Knob::VALUE_TEXT, Knob::VALUE_BACKGROUND);
}

void RotaryKnobContainer::applyThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, labelTextColour());
    titleLabel.setColour (juce::Label::backgroundColourId, Knob::LABEL_BACKGROUND);

    valueLabel.setColour (juce::Label::textColourId, valueTextColour());
    // The editing colours match the normal ones, so the box looks the same while a value is typed.
    valueLabel.setColour (juce::Label::textWhenEditingColourId, valueTextColour());
    valueLabel.setColour (juce::Label::backgroundColourId, Knob::VALUE_BACKGROUND);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, Knob::VALUE_BACKGROUND);
    valueLabel.setColour (juce::Label::outlineColourId, Knob::VALUE_OUTLINE);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, Knob::VALUE_OUTLINE);
}

void RotaryKnobContainer::syncValueThemeColour()
{
    WidgetPainting::setColourIfDifferent (valueLabel, juce::Label::textColourId, valueTextColour());
    WidgetPainting::setColourIfDifferent (valueLabel, juce::Label::textWhenEditingColourId, valueTextColour());
}

void RotaryKnobContainer::paint (juce::Graphics&)
{
    // Nothing of its own to draw: picks up theme text colours lazily so the next repaint
    // after a theme change shows them.
    WidgetPainting::setColourIfDifferent (titleLabel, juce::Label::textColourId, labelTextColour());
    syncValueThemeColour();
}

void RotaryKnobContainer::refreshThemeColours()
{
    applyThemeColours();
    WidgetPainting::setColourIfDifferent (titleLabel, juce::Label::textColourId, labelTextColour());
    syncValueThemeColour();

    // An open editor took its colours from the label when it was created and does not follow later
    // changes, so it is recoloured directly.
    if (auto* editor = valueLabel.getCurrentTextEditor())
    {
        const auto text = valueTextColour();
        editor->setColour (juce::TextEditor::textColourId, text);
        editor->setColour (juce::TextEditor::backgroundColourId, Knob::VALUE_BACKGROUND);
        editor->setColour (juce::TextEditor::outlineColourId, Knob::VALUE_OUTLINE);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, Knob::VALUE_OUTLINE);
        editor->setColour (juce::CaretComponent::caretColourId, text);
        // The text colour id affects only text entered from now on; this recolours what is already
        // there.
        editor->applyColourToAllText (text);
        editor->repaint();
    }

    titleLabel.repaint();
    valueLabel.repaint();
    slider.repaint();
    repaint();
}
