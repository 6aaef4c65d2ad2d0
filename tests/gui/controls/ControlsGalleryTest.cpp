/*
 * Renders a row of knobs and drop-downs in different states to a PNG and checks the texts they
 * show and one corner pixel. The values set in the row's constructor are the ones the test expects
 * to read back.
 */
#include "support/UiTestHarness.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <gtest/gtest.h>

namespace controls_gallery_test
{
using namespace mendora::test::ui;

struct Row : public juce::Component
{
    Row()
    {
        // The range comes before the value: a JUCE slider keeps its value within its range, so 65
        // needs the upper limit of 100 first.
        mix.setRange (0.0, 100.0, 1.0);
        mix.setDecimalPlaces (0);
        mix.setTextSuffix ("%");
        mix.slider.setValue (65.0, juce::sendNotificationSync);

        gain.setRange (-12.0, 12.0, 0.1);
        gain.setBipolar (true);
        gain.slider.setValue (-4.5, juce::sendNotificationSync);

        // The counterpart of gain on the positive side: a bipolar knob writes the sign, so 7 shows
        // as "+7.0".
        positive.setRange (-12.0, 12.0, 0.1);
        positive.setBipolar (true);
        positive.slider.setValue (7.0, juce::sendNotificationSync);

        disabled.slider.setValue (0.8, juce::sendNotificationSync);
        disabled.setEnabled (false);

        card.setItems ({ "Linear phase", "Minimum phase" });
        pill.setItems ({ "1/3 octave", "1/6 octave" });
        pill.style = RoundedDropDownContainer::Style::transparent;

        for (auto* c : std::initializer_list<juce::Component*> { &mix, &gain, &positive, &narrow, &disabled, &card, &pill })
            addAndMakeVisible (c);
        // Comes last, since setting the size calls resized(), which places the children.
        setSize (620, 180);
    }

    void paint (juce::Graphics& g) override { g.fillAll (TemplateConstantsV2::CorePalette::DARK_BG); }

    void resized() override
    {
        mix.setBounds (10, 10, 90, 125);
        gain.setBounds (110, 10, 90, 125);
        positive.setBounds (210, 10, 90, 125);
        // At 52 pixels instead of 90 the title "Frequency" does not fit on one line, which the
        // test sees as a line break in its text.
        narrow.setBounds (310, 10, 52, 125);
        disabled.setBounds (372, 10, 90, 125);
        card.setBounds (470, 30, 140, 30);
        pill.setBounds (470, 80, 140, 30);
    }

    RotaryKnobContainer mix { "Mix" }, gain { "Gain" }, positive { "Gain" }, narrow { "Frequency" }, disabled { "Disabled" };
    RoundedDropDownContainer card { "Card" }, pill { "Pill" };
};

TEST (ControlsGallery, RowOfKnobsAndDropDowns)
{
    Row row;
    auto image = snapshotToPng (row, "controls_knobs_and_dropdowns");
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (row.mix.valueLabel.getText(), "65");
    EXPECT_EQ (row.gain.valueLabel.getText(), "-4.5");
    EXPECT_EQ (row.positive.valueLabel.getText(), "+7.0");
    EXPECT_TRUE (row.narrow.titleLabel.getText().contains ("\n"));
    // The first item is selected without a call to choose it, and its text is shown in capitals.
    EXPECT_EQ (row.card.getComboBox().getText(), "LINEAR PHASE");
    // The transparent pill of height 30 has corner radius 14.25: its left end is round.
    EXPECT_EQ (pixelAt (image, 470, 80), TemplateConstantsV2::CorePalette::DARK_BG.withAlpha (1.0f));
}
} // namespace controls_gallery_test
