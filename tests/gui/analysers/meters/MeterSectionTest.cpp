// The vertical and the row meter sections: slider, value label, badge and layout arrow.
#include "analysers/AnalyserTestSupport.h"

#include "ui/analysers/meters/LineSliderLookAndFeels.h"
#include "ui/analysers/meters/MeterRowSectionWithSlider.h"
#include "ui/analysers/meters/MeterSectionWithSlider.h"

#include <gtest/gtest.h>

namespace meter_section_test
{
using namespace mendora::test;
using namespace mendora::test::analysers;

// Passed for all six level callbacks of a section. A level that stays at -20 means that a new text
// or layout pass in these tests comes from the test's own step and not from moving audio.
float constantLevel() { return -20.0f; }

/** Counts its layout passes. */
struct CountingSection : MeterSectionWithSlider
{
    using MeterSectionWithSlider::MeterSectionWithSlider;
    void resized() override
    {
        // resized is JUCE's layout hook. The count rises when the size changes and also when the
        // section calls it to lay itself out again, which is what the tests look for.
        ++layouts;
        MeterSectionWithSlider::resized();
    }
    // No longer zero when makeSection returns, because its setSize has already caused a pass.
    // Tests take the count before a step and compare the difference.
    int layouts = 0;
};

// Builds a section titled INPUT at 101 x 295, the size behind the bounds expected in the tests
// that keep it. The tree may be null and the id may be empty or unknown; the section then has no
// slider.
std::unique_ptr<CountingSection> makeSection (ProcessorAndParent& p, juce::AudioProcessorValueTreeState* tree, const juce::String& id,
                                              const juce::String& badge = {})
{
    auto section = std::make_unique<CountingSection> ("INPUT", p.processor(), constantLevel, constantLevel, constantLevel, constantLevel,
                                                      constantLevel, constantLevel, tree, id, false, false, badge);
    section->setSize (101, 295);
    return section;
}

TEST (MeterSection, WithoutTreeOrParameterThereIsNoSliderButTheTitleStillFollows)
{
    ProcessorAndParent p;
    // Three separate ways to have no parameter: no tree, a tree with an empty id, and a tree that
    // does not know the id.
    const struct { juce::AudioProcessorValueTreeState* tree; const char* id; } cases[] {
        { nullptr, "input" }, { &p.tree(), "" }, { &p.tree(), "no_such_parameter" } };

    for (const auto& c : cases)
    {
        auto section = makeSection (p, c.tree, c.id);
        EXPECT_FALSE (section->hasGainSlider()) << c.id;
        EXPECT_EQ (section->getSlider(), nullptr);
        EXPECT_TRUE (section->getValueLabel().getBounds().isEmpty()) << "no value line without a slider";

        // Assigning the title leaves the label as it was. updateValueDisplay (true) copies it
        // over, and that must work without a slider too.
        section->title = "ENTRADA";
        section->updateValueDisplay (false);
        EXPECT_EQ (section->getTitleLabel().getText(), "INPUT") << "a call with false does nothing";
        section->updateValueDisplay (true);
        EXPECT_EQ (section->getTitleLabel().getText(), "ENTRADA");
    }
}

TEST (MeterSection, TheValueLabelFollowsTheParameterAndTheLayoutOnlyItsWidth)
{
    ProcessorAndParent p;
    auto section = makeSection (p, &p.tree(), "input");
    ASSERT_NE (section->getSlider(), nullptr);
    EXPECT_EQ (section->getValueLabel().getText(), "0.0");
    EXPECT_EQ (section->getSlider()->getSliderStyle(), juce::Slider::LinearVertical);
    // The slider is centred in the section: (101 - 20) / 2 gives 40 in whole pixels. It runs from
    // y 55 to 245, which leaves 50 px below it.
    EXPECT_EQ (section->getSlider()->getBounds(), juce::Rectangle<int> (40, 55, 20, 190));

    const auto widthOf = [] (const char* text) { return MeterSectionBase::textWidth (MeterSectionBase::valueFont(), text); };

    int layouts = section->layouts;
    p.setParameter ("input", -12.5f);
    EXPECT_EQ (section->getValueLabel().getText(), "-12.5") << "shown at once";
    // The layout runs again only when the measured text width changes. That depends on the font of
    // the machine, so the expected count is worked out with the label's own font and not fixed at
    // 1.
    EXPECT_EQ (section->layouts - layouts, widthOf ("-12.5") != widthOf ("0.0") ? 1 : 0);

    // Same text width: no new layout. Find a neighbour of the same width.
    const char* sameWidth = widthOf ("-13.5") == widthOf ("-12.5") ? "-13.5" : (widthOf ("-11.5") == widthOf ("-12.5") ? "-11.5" : nullptr);
    // If neither neighbour measures the same as -12.5 in this font, there is nothing to compare
    // and the step is skipped, not failed.
    if (sameWidth != nullptr)
    {
        layouts = section->layouts;
        p.setParameter ("input", juce::String (sameWidth).getFloatValue());
        EXPECT_EQ (section->getValueLabel().getText(), sameWidth);
        EXPECT_EQ (section->layouts, layouts) << "a new value of the same width keeps the layout";
    }

    // A synchronous notification runs the slider's listeners before setValue returns, so the
    // parameter and the label can be read straight away without pumping messages.
    section->getSlider()->setValue (3.0, juce::sendNotificationSync);
    EXPECT_NEAR (p.processor().getValueTreeState().getRawParameterValue ("input")->load(), 3.0f, 1e-4f) << "the slider sets the parameter";
    EXPECT_EQ (section->getValueLabel().getText(), "3.0");
}

TEST (MeterSection, ABadgeReplacesTheReadoutsUnderTheBars)
{
    ProcessorAndParent p;
    auto section = makeSection (p, nullptr, {}, "True Peak");
    section->setSize (120, 200);

    EXPECT_FALSE (section->getMeter().isShowingReadout());
    EXPECT_TRUE (section->getMeter().getReadoutBounds (0).isEmpty());
    EXPECT_EQ (section->getBadgeLabel().getText(), "True Peak");
    // The badge sits on the bottom edge: 200 - 25 = 175. Its width stays at 101 although the
    // section is now 120 wide.
    EXPECT_EQ (section->getBadgeLabel().getBounds(), juce::Rectangle<int> (0, 175, 101, 25));
    EXPECT_TRUE (section->getBadgeLabel().isVisible());

    section->setBadgeText ({});
    EXPECT_EQ (section->getBadgeLabel().getText(), "True Peak") << "an empty badge keeps the label's text";
}

TEST (MeterSection, TheLayoutArrowAppearsWithACallbackReadWhenClicked)
{
    ProcessorAndParent p;
    auto section = makeSection (p, &p.tree(), "drive");
    int calls = 0;

    section->setRowToggleCallback ([&calls] { ++calls; });
    ASSERT_TRUE (section->isRowToggleShown());
    auto& arrow = section->getRowToggleButton();
    EXPECT_TRUE (arrow.isVisible());
    // The arrow ends flush with the section's right edge, 77 + 24 = 101, and starts 2 px above its
    // top.
    EXPECT_EQ (arrow.getBounds(), juce::Rectangle<int> (77, -2, 24, 24));
    EXPECT_EQ (arrow.getTooltip(), juce::String (MeterSectionWithSlider::rowToggleTooltip));
    EXPECT_TRUE (arrow.directionForced && arrow.forcedDirection == 1) << "drawn pointing down";

    // triggerClick posts the click as a message, so the callback has not run yet when it returns;
    // the count is read after pumping.
    arrow.toggleButton.triggerClick();
    pumpMessages (20);
    EXPECT_EQ (calls, 1);

    const int layouts = section->layouts;
    // Taking the callback away hides the arrow and must cause exactly one layout pass, though the
    // size stays the same.
    section->setRowToggleCallback (nullptr);
    EXPECT_FALSE (arrow.isVisible());
    EXPECT_EQ (section->layouts, layouts + 1) << "laid out again";
}

TEST (MeterSection, TheRowFormRunsHorizontallyWithItsSliderAcrossTheBars)
{
    ProcessorAndParent p;
    MeterRowSectionWithSlider row ("OUTPUT", p.processor(), constantLevel, constantLevel, constantLevel, constantLevel, constantLevel,
                                   constantLevel, &p.tree(), "output");
    row.setSize (300, 80);

    ASSERT_NE (row.getSlider(), nullptr);
    EXPECT_EQ (row.getSlider()->getSliderStyle(), juce::Slider::LinearHorizontal);
    // Slider and second bar both end at the row's right edge: 65 + 235 = 300 and 43 + 257 = 300.
    // The slider covers y 35 to 59 and the second bar starts at 49, so the two overlap.
    EXPECT_EQ (row.getSlider()->getBounds(), juce::Rectangle<int> (65, 35, 235, 24));
    EXPECT_TRUE (row.getMeter().isHorizontal());
    EXPECT_EQ (row.getMeter().getMeterBounds (1), juce::Rectangle<int> (43, 49, 257, 20));
    EXPECT_EQ (row.getTitleLabel().getX(), 32) << "room for the owner's lock button";
}

TEST (LineSliderLooks, AHiddenThumbLeavesOnlyTrackAndTicks)
{
    // Paints one slider with the given look and returns how much ink it left. Two calls that
    // differ only in hideThumb therefore differ by the thumb.
    const auto drawSlider = [] (juce::LookAndFeel& look, bool hideThumb, juce::Slider::SliderStyle style)
    {
        juce::Slider slider (style, juce::Slider::NoTextBox);
        slider.setRange (-20.0, 20.0);
        // A quarter of the way along the range from -20 to 20, so the thumb stands clear of both
        // ends and of the middle.
        slider.setValue (-10.0);
        slider.getProperties().set ("hideSliderThumb", hideThumb);
        slider.setLookAndFeel (&look);
        slider.setSize (style == juce::Slider::LinearVertical ? 20 : 200, style == juce::Slider::LinearVertical ? 200 : 24);
        const auto image = ui::render (slider);
        // The slider does not own its look, so the look has to live at least until it is detached
        // here.
        slider.setLookAndFeel (nullptr);
        return countInk (image, image.getBounds());
    };

    HorizontalLineSliderLookAndFeel vertical;
    HorizontalRowLineSliderLookAndFeel row;
    EXPECT_GT (drawSlider (vertical, false, juce::Slider::LinearVertical), drawSlider (vertical, true, juce::Slider::LinearVertical));
    EXPECT_GT (drawSlider (row, false, juce::Slider::LinearHorizontal), drawSlider (row, true, juce::Slider::LinearHorizontal));
    EXPECT_GT (drawSlider (row, true, juce::Slider::LinearHorizontal), 0) << "track and ticks stay";

    // The thumb is 3 px wide and centred on the position: 50 - 1.5 = 48.5. It is also centred in
    // the 24 px height: 20 px tall here gives (24 - 20) / 2 = 2, and 12 px tall in the other look
    // gives 6.
    EXPECT_EQ (row.thumbArea (0, 0, 200, 24, 50.0f, true), juce::Rectangle<float> (48.5f, 2.0f, 3.0f, 20.0f));
    EXPECT_EQ (vertical.thumbArea (0, 0, 200, 24, 50.0f, true), juce::Rectangle<float> (48.5f, 6.0f, 3.0f, 12.0f));
}
} // namespace meter_section_test
