#include "support/LocaleTestTables.h"
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/InnerRowComponent.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <thread>

namespace rotary_knob_container_test
{
using namespace mendora::test::ui;

struct GainKnob : public RotaryKnobContainer
{
    GainKnob() : RotaryKnobContainer ("Gain")
    {
        setRange (-12.0, 12.0, 0.1);
        setDecimalPlaces (1);
        setTextSuffix (" dB");
        setBipolar (true);
        setSize (100, 125);
    }
};

int ceilWidth (float height, const juce::String& text)
{
    return (int) std::ceil (juce::Font (height, juce::Font::bold).getStringWidthFloat (text));
}

TEST (RotaryKnobValueText, FollowsBipolarAndDecimalRules)
{
    struct Case { bool bipolar; int places; double min, max, interval, value; const char* expected; };
    const Case cases[] = {
        { true, 1, -12, 12, 0.1, 3.0, "+3.0" },
        { true, 1, -12, 12, 0.1, -2.5, "-2.5" },
        { true, 1, -12, 12, 0.1, 0.0, "0.0" },
        { true, 4, -1, 1, 0.0001, 0.0005, "0.0005" }, // not above 0.001: no plus sign
        { true, 3, -1, 1, 0.001, 0.002, "+0.002" },
        { false, 0, -10, 10, 0.5, 2.5, "3" },          // half away from zero
        { false, 0, -10, 10, 0.5, -2.5, "-3" },
        { false, 0, 0, 100, 1, 42, "42" },
        { false, 2, 0, 1, 0.01, 0.25, "0.25" },
    };
    for (const auto& c : cases)
    {
        RotaryKnobContainer knob ("k");
        knob.setRange (c.min, c.max, c.interval);
        knob.setDecimalPlaces (c.places);
        knob.setBipolar (c.bipolar);
        knob.slider.setValue (c.value, juce::sendNotificationSync);
        EXPECT_EQ (knob.valueLabel.getText(), juce::String (c.expected)) << c.value;
    }
}

TEST (RotaryKnobValueText, SuffixReachesOnlyTheSliderText)
{
    GainKnob knob;
    knob.slider.setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (knob.valueLabel.getText(), "+3.0");
    EXPECT_TRUE (knob.slider.getTextFromValue (3.0).endsWith (" dB"));
}

TEST (RotaryKnobValueEntry, AcceptsOnlyFiniteValuesInRange)
{
    struct Case { const char* typed; double expectedValue; const char* expectedText; };
    const Case cases[] = {
        { "7 dB", 7.0, "+7.0" },
        { "  -3.04", -3.0, "-3.0" },     // snapped to the interval
        { "12", 12.0, "+12.0" },          // inclusive range
        { "-12", -12.0, "-12.0" },
        { "20", 1.5, "+1.5" },            // out of range: restored
        { "-12.5", 1.5, "+1.5" },
        { "abc", 0.0, "0.0" },            // no digits reads as 0
        { "", 0.0, "0.0" },
        { "nan", 1.5, "+1.5" },           // JUCE reads these as numbers: rejected
        { "inf", 1.5, "+1.5" },
        { "-inf", 1.5, "+1.5" },
        { "1e999", 1.5, "+1.5" },
    };
    for (const auto& c : cases)
    {
        GainKnob knob;
        knob.slider.setValue (1.5, juce::sendNotificationSync);
        knob.valueLabel.setText (c.typed, juce::dontSendNotification);
        knob.applyTypedValue (c.typed);
        EXPECT_NEAR (knob.slider.getValue(), c.expectedValue, 1e-9) << c.typed;
        EXPECT_EQ (knob.valueLabel.getText(), juce::String (c.expectedText)) << c.typed;
    }
}

TEST (RotaryKnobValueEntry, TextEditEndsThroughTheLabelCallback)
{
    GainKnob knob;
    knob.slider.setValue (1.0, juce::sendNotificationSync);
    knob.valueLabel.setText ("7", juce::sendNotificationSync); // as an ended edit does
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 7.0);
    EXPECT_EQ (knob.valueLabel.getText(), "+7.0");

    // The same value again changes nothing and the typed text stays.
    knob.valueLabel.setText ("7.00", juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (knob.slider.getValue(), 7.0);
    EXPECT_EQ (knob.valueLabel.getText(), "7.00");
    knob.slider.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (knob.valueLabel.getText(), "+2.0");
}

// Text without digits reads as 0.0; at 0.0 already it is no edit, but the box must show the
// value, not the typed text.
TEST (RotaryKnobValueEntry, TextWithoutDigitsAtZeroShowsTheValue)
{
    for (const char* typed : { "--", "-", "abc", " " })
    {
        GainKnob knob;
        knob.slider.setValue (0.0, juce::sendNotificationSync);
        knob.valueLabel.setText (typed, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ (knob.slider.getValue(), 0.0) << typed;
        EXPECT_EQ (knob.valueLabel.getText(), "0.0") << typed;
    }
}

TEST (RotaryKnobLayout, PlacesSliderValueAndTitle)
{
    RotaryKnobContainer knob ("Mix");
    knob.setSize (90, 130);
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (0, 0, 90, 100));
    EXPECT_EQ (knob.valueLabel.getBounds(), juce::Rectangle<int> (20, 40, 50, 20));
    EXPECT_EQ (knob.titleLabel.getBounds(), juce::Rectangle<int> (0, 105, 90, 20));
    EXPECT_EQ (knob.titleLabel.getText(), "MIX");

    knob.setSize (60, 50); // shorter than the knob limit: no room left for the title
    EXPECT_EQ (knob.slider.getBounds(), juce::Rectangle<int> (0, 0, 60, 50));
    EXPECT_EQ (knob.titleLabel.getHeight(), 0);
}

TEST (RotaryKnobTitle, SplitsLongAndShortTitles)
{
    struct Case { const char* title; const char* first; const char* second; };
    const Case cases[] = {
        { "FREQUENCY", "FREQ", "UENCY" },            // nine letters: cut in the middle
        { "A", "", "A" },
        { "LOW SHELF GAIN", "LOW SHELF", "GAIN" },
        { "AB CD EF GH IJ", "AB CD EF", "GH IJ" },
        { "OUT CEILING LEVEL X", "OUT", "CEILING" }, // second line stops at nine characters
        { "INPUT GAINSTAGE", "INPUT", "GAINSTAGE" },
        { "ABCDEFGHI JKLMNOPQRSTUV", "ABCDEFGHI", "JKLMNOPQRSTUV" }, // first word starts line two
        { "VERYLONGWORD MIX", "VERYLONGW", "ORD MIX" },          // first word of ten or more
    };
    for (const auto& c : cases)
    {
        const auto [first, second] = RotaryKnobContainer::splitTitle (c.title);
        EXPECT_EQ (first, juce::String (c.first)) << c.title;
        EXPECT_EQ (second, juce::String (c.second)) << c.title;
    }
}

TEST (RotaryKnobTitle, SnapsFontSizes)
{
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (14.0f), 14.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (13.0f), 14.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (12.5f), 12.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (11.0f), 12.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (10.75f), 10.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (9.0f), 10.0f);
    EXPECT_EQ (RotaryKnobContainer::snapTitleFontHeight (8.75f), 8.0f);
}

// A one-line title that fits at 13.5 px but not at 14 is drawn at 12, not squeezed at 14.
TEST (RotaryKnobTitle, ASnappedSizeThatNoLongerFitsStepsDown)
{
    RotaryKnobContainer knob ("Ganancia");
    const int width = ceilWidth (13.5f, "GANANCIA");
    ASSERT_LT (width, ceilWidth (14.0f, "GANANCIA"));
    knob.setSize (width, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "GANANCIA");
    EXPECT_EQ (knob.titleLabel.getFont().getHeight(), 12.0f);
    EXPECT_LE (ceilWidth (knob.titleLabel.getFont().getHeight(), "GANANCIA"), knob.titleLabel.getWidth());
}

TEST (RotaryKnobTitle, FitsOnOneLineWrapsAndComesBack)
{
    RotaryKnobContainer knob ("Frequency");
    // Wide: one line at 14 px.
    knob.setSize (200, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "FREQUENCY");
    EXPECT_EQ (knob.titleLabel.getFont().getHeight(), 14.0f);

    // Narrow enough that no size from 14 to 11 fits, wide enough that both halves fit at 11.
    const int width = juce::jmax (ceilWidth (11.0f, "FREQ"), ceilWidth (11.0f, "UENCY"));
    ASSERT_LT (width, ceilWidth (11.0f, "FREQUENCY"));
    knob.setSize (width, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "FREQ\nUENCY");
    EXPECT_EQ (knob.titleLabel.getFont().getHeight(), 12.0f);
    EXPECT_GE (knob.titleLabel.getHeight(), 26);
    EXPECT_EQ (knob.titleLabel.getY(), 105);

    knob.setSize (200, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "FREQUENCY");
    EXPECT_EQ (knob.titleLabel.getBounds(), juce::Rectangle<int> (0, 105, 200, 20));

    // An intermediate width picks a smaller single-line size and snaps it.
    const int mid = ceilWidth (12.0f, "FREQUENCY");
    knob.setSize (mid, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "FREQUENCY");
    EXPECT_EQ (knob.titleLabel.getFont().getHeight(), 12.0f);
}

TEST (RotaryKnobTitle, LeavesTheTitleAloneWithoutRoom)
{
    RotaryKnobContainer knob ("Gain");
    knob.setSize (0, 0);
    EXPECT_EQ (knob.titleLabel.getText(), "GAIN");
    knob.setLabelText ("");
    knob.setSize (80, 125);
    EXPECT_EQ (knob.titleLabel.getText(), "");
    knob.setLabelText ("output");
    EXPECT_EQ (knob.getTitleText(), "OUTPUT");
    EXPECT_EQ (knob.titleLabel.getText(), "OUTPUT");
}

TEST (RotaryKnobDrawing, DisabledShowsOnlyTheTrack)
{
    namespace Knob = TemplateConstantsV2::RotaryKnob;
    GainKnob knob;
    knob.setSize (100, 125);
    knob.slider.setValue (6.0, juce::sendNotificationSync);

    // The value arc of a positive bipolar value runs clockwise from twelve o'clock; a point
    // on it at a quarter turn of the sweep from the top.
    const float cx = 50.0f, cy = 50.0f;
    const float radius = (100.0f - 13.2f) * 0.5f;
    const float angle = juce::MathConstants<float>::pi * 0.3f;
    const int px = juce::roundToInt (cx + radius * std::sin (angle));
    const int py = juce::roundToInt (cy - radius * std::cos (angle));

    auto enabled = render (knob.slider);
    EXPECT_TRUE (coloursClose (pixelAt (enabled, px, py), Knob::ARC_FILL, 40)) << pixelAt (enabled, px, py).toDisplayString (true);

    knob.setEnabled (false);
    auto disabled = render (knob.slider);
    EXPECT_TRUE (coloursClose (pixelAt (disabled, px, py), Knob::ARC_TRACK, 40)) << pixelAt (disabled, px, py).toDisplayString (true);

    knob.setEnabled (true);
    auto again = render (knob.slider);
    EXPECT_TRUE (coloursClose (pixelAt (again, px, py), Knob::ARC_FILL, 40));
}

TEST (RotaryKnobDrawing, BipolarZeroDrawsOnlyTheCentreDot)
{
    namespace Knob = TemplateConstantsV2::RotaryKnob;
    GainKnob knob;
    knob.slider.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (knob.valueLabel.getText(), "0.0");
    auto image = render (knob.slider);
    const float radius = (100.0f - 13.2f) * 0.5f;
    // Centre dot at twelve o'clock in ARC_FILL; a little to the right only the track.
    EXPECT_TRUE (coloursClose (pixelAt (image, 50, juce::roundToInt (50.0f - radius)), Knob::ARC_FILL, 50));
    const float a = 0.2f;
    EXPECT_TRUE (coloursClose (pixelAt (image, juce::roundToInt (50 + radius * std::sin (a)), juce::roundToInt (50 - radius * std::cos (a))),
                               Knob::ARC_TRACK, 40));
}

TEST (RotaryKnobSetup, SliderDefaultsAndTooltips)
{
    RotaryKnobContainer knob ("Mix");
    EXPECT_EQ (knob.slider.getName(), "RotarySlider");
    EXPECT_EQ (knob.titleLabel.getName(), "KnobLabel");
    EXPECT_EQ (knob.valueLabel.getName(), "ValueLabel");
    EXPECT_DOUBLE_EQ (knob.slider.getDoubleClickReturnValue(), 0.5);
    EXPECT_EQ (knob.valueLabel.getText(), "0.5");
    const auto rotary = knob.slider.getRotaryParameters();
    EXPECT_NEAR (rotary.startAngleRadians, juce::MathConstants<float>::pi * 1.2f, 1e-5);
    EXPECT_NEAR (rotary.endAngleRadians, juce::MathConstants<float>::pi * 2.8f, 1e-5);

    knob.setTooltip ("Dry/wet");
    EXPECT_EQ (knob.getTooltip(), "Dry/wet");
    EXPECT_EQ (knob.slider.getTooltip(), "Dry/wet");
    EXPECT_EQ (knob.valueLabel.getTooltip(), "Dry/wet");
    EXPECT_EQ (knob.titleLabel.getTooltip(), "Dry/wet");
}

// A VST3 host builds the editor off the plug-in's message thread: the attachment's first
// update then waits in the message queue, and nothing the knob queued while it was being made
// may overtake it and write the knob's placeholder value into the parameter.
TEST (RotaryKnobAttachment, AttachedOffTheMessageThreadShowsTheParameterAndLeavesItAlone)
{
    juce::AudioParameterFloat mix (juce::ParameterID { "mix", 1 }, "Mix", juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f), 100.0f);
    juce::AudioParameterFloat gain (juce::ParameterID { "gain", 1 }, "Gain", juce::NormalisableRange<float> (-12.0f, 12.0f, 0.1f), -6.0f);

    RotaryKnobContainer mixKnob ("Mix");
    mixKnob.setRange (0.0, 100.0, 1.0);
    mixKnob.setDecimalPlaces (0);
    GainKnob gainKnob;

    std::unique_ptr<juce::SliderParameterAttachment> mixAttachment, gainAttachment;
    // The message thread waits here, so nothing touches the knobs at the same time.
    std::thread maker ([&]
    {
        mixAttachment = std::make_unique<juce::SliderParameterAttachment> (mix, mixKnob.slider);
        gainAttachment = std::make_unique<juce::SliderParameterAttachment> (gain, gainKnob.slider);
    });
    maker.join();

    mendora::test::pumpMessages (100);

    EXPECT_FLOAT_EQ (mix.get(), 100.0f);
    EXPECT_FLOAT_EQ (gain.get(), -6.0f);
    EXPECT_DOUBLE_EQ (mixKnob.slider.getValue(), 100.0);
    EXPECT_EQ (mixKnob.valueLabel.getText(), "100");
    EXPECT_NEAR (gainKnob.slider.getValue(), -6.0, 1.0e-6);
    EXPECT_EQ (gainKnob.valueLabel.getText(), "-6.0");
}

// The correction panel's MIX and GAIN knobs as its row lays them out, in every language:
// "GANANCIA" and "УСИЛЕНИЕ" were drawn smaller than MIX beside them. The row's one-line titles
// share one size, and it stays readable.
TEST (RotaryKnobTitle, ARowsTitlesShareOneReadableSize)
{
    for (const auto& code : mendora::test::locales::languageCodes())
    {
        const auto table = mendora::test::locales::embeddedTable (code);
        InnerRowComponent row;
        row.spacing = 14;
        row.addKnob (std::make_unique<RotaryKnobContainer> (table.at ("postdspeqpanel_wet_dry")), "mix");
        row.addKnob (std::make_unique<RotaryKnobContainer> (table.at ("postdspeqpanel_gain")), "gain");
        row.setSize (300, 110);

        auto& mix = *row.getKnob ("mix");
        auto& gain = *row.getKnob ("gain");
        for (auto* knob : { &mix, &gain })
        {
            EXPECT_FALSE (knob->isTitleOnTwoLines()) << code << " " << knob->getTitleText();
            EXPECT_GE (knob->getTitleFontHeight(), 10.0f) << code << " " << knob->getTitleText();
            EXPECT_LE (ceilWidth (knob->getTitleFontHeight(), knob->getTitleText()), knob->titleLabel.getWidth()) << code;
        }
        EXPECT_EQ (mix.getTitleFontHeight(), gain.getTitleFontHeight()) << code << ": " << mix.getTitleText() << " / " << gain.getTitleText();

        // A title that changes (a new language) shares the row's size out again.
        gain.setLabelText ("Mix");
        EXPECT_EQ (gain.getTitleFontHeight(), 14.0f) << code;
        EXPECT_EQ (mix.getTitleFontHeight(), ceilWidth (14.0f, mix.getTitleText()) <= mix.titleLabel.getWidth() ? 14.0f : 12.0f) << code;
    }
}
} // namespace rotary_knob_container_test
