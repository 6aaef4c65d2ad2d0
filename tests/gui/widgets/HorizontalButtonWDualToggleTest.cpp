/*
 * Checks a pill button that carries extra hit areas around its caption: a dropdown, two arrows and
 * a row of product-state buttons. Layout and marquee cases drive it by hand, calling
 * updateLayoutAndMarquee after a change and marqueeTick in place of the timer, so the scroll
 * checks need no real time. The DualToggleWindow fixture puts such a button on screen for clicks,
 * hover and tooltips, and takes most of its points from the bounds the button reports. The last
 * case exercises MarqueeTextState alone, whose fields match those read through getMarquee.
 */
#include "WidgetTestSupport.h"

#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/WidgetPainting.h"

#include <gtest/gtest.h>

namespace horizontal_button_w_dual_toggle_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
using Dual = HorizontalButtonWDualToggle;

// Measures the upper-case caption in the bold font and rounds up to whole pixels. Rounding up
// matters because the result is compared with an integer area width: a text of 80.2 px does not
// fit in 80.
int captionWidth (const juce::String& caption, float height)
{
    return (int) std::ceil (WidgetPainting::boldFont (height).getStringWidthFloat (caption.toUpperCase()));
}

TEST (HorizontalButtonWDualToggle, PartsLayoutLeftAndRightOfTheCaption)
{
    Dual button ("preset");
    button.setSize (400, 40);
    button.setDropdownVisible (true);
    button.setArrowsVisible (true, true);
    button.setProductStateButtonsVisible (true);
    button.updateLayoutAndMarquee();

    EXPECT_EQ (button.getDropdownBounds(), juce::Rectangle<float> (4, 10, 20, 20));
    EXPECT_EQ (button.getPreviousArrowBounds(), juce::Rectangle<float> (24, 8, 16, 24));
    EXPECT_EQ (button.getNextArrowBounds(), juce::Rectangle<float> (40, 8, 16, 24));
    // The right-hand parts are placed inwards from the right edge. Redo ends 5 px before it (379 +
    // 16 = 395), Undo and Copy follow at steps of 19 px, and slots A to D touch each other: 322 -
    // 3 * 16 = 274.
    EXPECT_EQ (button.getSlotBounds (Dual::Redo), juce::Rectangle<float> (379, 8, 16, 24));
    EXPECT_EQ (button.getSlotBounds (Dual::Undo), juce::Rectangle<float> (360, 8, 16, 24));
    EXPECT_EQ (button.getSlotBounds (Dual::Copy), juce::Rectangle<float> (341, 8, 16, 24));
    EXPECT_EQ (button.getSlotBounds (Dual::SlotD), juce::Rectangle<float> (322, 8, 16, 24));
    EXPECT_EQ (button.getSlotBounds (Dual::SlotA), juce::Rectangle<float> (274, 8, 16, 24));
    // The caption area starts 5 px after the last arrow (56 + 5 = 61) and ends where slot A
    // begins, at 274, which leaves 213 px.
    EXPECT_EQ (button.getMarqueeArea(), juce::Rectangle<int> (61, 0, 400 - 126 - 61, 40)) << "caption ends at w - 126";
    EXPECT_EQ (button.getUpperCaseCaption(), "PRESET");

    Dual single ("x");
    single.setSize (200, 30);
    // With the previous arrow hidden, the next arrow moves to the 4 px margin instead of leaving a
    // hole. The caption area then starts at 4 + 16 + 5 = 25 and ends 5 px before the right edge.
    single.setArrowsVisible (false, true);
    single.updateLayoutAndMarquee();
    EXPECT_EQ (single.getNextArrowBounds(), juce::Rectangle<float> (4, 3, 16, 24));
    EXPECT_EQ (single.getMarqueeArea(), juce::Rectangle<int> (25, 0, 200 - 5 - 25, 30));
}

TEST (HorizontalButtonWDualToggle, MarqueeStartsOnlyPastTheAreaWidthAndLoopsWithPauses)
{
    juce::Component content;
    Dual button ("A preset with quite a long name");
    content.addAndMakeVisible (button);
    const auto width = captionWidth (button.getButtonText(), 14.0f);

    // Area = w - 4 - 5 with no parts: exactly as wide as the text.
    button.setBounds (0, 0, width + 9, 30);
    TestWindow window (content, width + 40, 40);
    mendora::test::widgets::moveAside (content);
    button.updateLayoutAndMarquee();
    EXPECT_EQ (button.getMarqueeArea().getWidth(), width);
    EXPECT_FALSE (button.getMarquee().scrolling);
    EXPECT_FALSE (button.isMarqueeTimerRunning());

    // One pixel less makes the area width - 1, so the text overflows. The comparison is strict:
    // the equal width above has to stay still.
    button.setSize (width + 8, 30);
    button.updateLayoutAndMarquee();
    ASSERT_TRUE (button.getMarquee().scrolling);
    EXPECT_TRUE (button.isMarqueeTimerRunning());
    EXPECT_EQ (button.getMarquee().pauseTicks, 30);
    EXPECT_EQ (button.getMarquee().offset, 0.0f);

    // The 30 pause ticks move nothing; the tick after them is the first to add a pixel.
    for (int i = 0; i < 30; ++i)
        button.marqueeTick();
    EXPECT_EQ (button.getMarquee().offset, 0.0f) << "one second of pause";
    button.marqueeTick();
    EXPECT_FLOAT_EQ (button.getMarquee().offset, 1.0f);

    // Run to the end of the pass: text width plus the 60 px gap, then a new pause.
    for (int i = 1; i < width + 60 - 1; ++i)
        button.marqueeTick();
    EXPECT_FLOAT_EQ (button.getMarquee().offset, (float) (width + 60 - 1));
    button.marqueeTick();
    EXPECT_EQ (button.getMarquee().offset, 0.0f);
    EXPECT_EQ (button.getMarquee().pauseTicks, 30);

    // Hiding stops the timer; showing restarts it while the caption still overflows.
    button.setVisible (false);
    EXPECT_FALSE (button.isMarqueeTimerRunning());
    button.setVisible (true);
    EXPECT_TRUE (button.isMarqueeTimerRunning());

    // A caption area under 1 px stops scrolling and resets.
    button.marqueeTick();
    button.setSize (8, 30);
    button.updateLayoutAndMarquee();
    EXPECT_FALSE (button.getMarquee().scrolling);
    EXPECT_EQ (button.getMarquee().offset, 0.0f);
    EXPECT_FALSE (button.isMarqueeTimerRunning());

    // The scrolling state and the timer are separate. An area of 20 - 9 = 11 px is too narrow for
    // the caption, so the state turns on, but the timer also needs the button to be visible.
    button.setVisible (false);
    button.setSize (20, 30);
    button.updateLayoutAndMarquee();
    EXPECT_TRUE (button.getMarquee().scrolling);
    EXPECT_FALSE (button.isMarqueeTimerRunning()) << "never runs while hidden";
}

TEST (HorizontalButtonWDualToggle, FontHeightChangeRemeasuresTheSameCaption)
{
    Dual button ("Name");
    button.setSize (300, 30);
    button.updateLayoutAndMarquee();
    EXPECT_EQ (button.getMarquee().textWidth, captionWidth ("Name", 14.0f));
    // Caption and size stay the same here, so a width remembered per caption alone would go stale.
    // The font height has to count as a change too.
    button.setFontHeight (16.0f);
    button.updateLayoutAndMarquee();
    EXPECT_EQ (button.getMarquee().textWidth, captionWidth ("Name", 16.0f));
    button.setButtonText ("");
    button.updateLayoutAndMarquee();
    EXPECT_EQ (button.getMarquee().textWidth, 0);
}

// Puts a button with its parts switched on into a window. Members are destroyed in reverse order,
// so the window goes first while the content and the button still exist; keep it declared after
// them.
struct DualToggleWindow : public ::testing::Test
{
    void SetUp() override
    {
        content.addAndMakeVisible (button);
        button.setBounds (0, 0, 400, 40);
        button.setDropdownVisible (true);
        button.setArrowsVisible (true, true);
        button.setProductStateButtonsVisible (true);
        button.updateLayoutAndMarquee();
        button.onClick = [this] { ++pillClicks; };
        // The window is larger than the 400 x 40 button, which leaves room for a pointer position
        // off the button, such as (410, 45).
        window = std::make_unique<TestWindow> (content, 420, 50);
        mendora::test::widgets::moveAside (content);
    }

    static juce::Point<int> centreOf (juce::Rectangle<float> r) { return r.getCentre().toInt(); }

    juce::Component content;
    Dual button { "Preset" };
    std::unique_ptr<TestWindow> window;
    int pillClicks = 0;
};

TEST_F (DualToggleWindow, PartsReportPressesWithoutPressingThePill)
{
    std::vector<std::pair<char, bool>> calls;
    std::vector<Dual::ProductStateActionButton> actions;
    button.onDropdownToggled = [&] (bool on) { calls.push_back ({ 'd', on }); };
    button.onPreviousToggled = [&] (bool on) { calls.push_back ({ 'p', on }); };
    button.onNextToggled = [&] (bool on) { calls.push_back ({ 'n', on }); };
    button.onProductStateAction = [&] (Dual::ProductStateActionButton b) { actions.push_back (b); };

    window->click (centreOf (button.getDropdownBounds()));
    window->click (centreOf (button.getPreviousArrowBounds()));
    window->click (centreOf (button.getNextArrowBounds()));
    // The second click on the same arrow shows that it toggles: the callback gets true, then
    // false. Product-state buttons report only which one was pressed.
    window->click (centreOf (button.getNextArrowBounds()));
    window->click (centreOf (button.getSlotBounds (Dual::SlotC)));
    window->click (centreOf (button.getSlotBounds (Dual::Redo)));

    const std::vector<std::pair<char, bool>> expectedCalls { { 'd', true }, { 'p', true }, { 'n', true }, { 'n', false } };
    EXPECT_EQ (calls, expectedCalls);
    EXPECT_EQ (actions, (std::vector<Dual::ProductStateActionButton> { Dual::SlotC, Dual::Redo }));
    EXPECT_EQ (pillClicks, 0);
    EXPECT_FALSE (button.getToggleState());

    // Without a callback a product-state press changes nothing.
    button.onProductStateAction = nullptr;
    // The press is still consumed by the part. It must not fall through to the pill, so pillClicks
    // stays 0.
    window->click (centreOf (button.getSlotBounds (Dual::Copy)));
    EXPECT_EQ (pillClicks, 0);

    // This point lies in the caption area, between x = 61 and 274, so it presses the pill itself.
    window->click ({ 150, 20 });
    EXPECT_EQ (pillClicks, 1);
    EXPECT_TRUE (button.getToggleState());

    window->moveTo (centreOf (button.getSlotBounds (Dual::Undo)));
    // The part number of a product-state button is its enum value added to partFirstProductState.
    EXPECT_EQ (button.getHoveredPart(), Dual::partFirstProductState + Dual::Undo);
    window->moveTo ({ 410, 45 });
    EXPECT_EQ (button.getHoveredPart(), Dual::partNone);

    button.setEnabled (false);
    // The dropdown has been on since the first click, so a press that was handled here would turn
    // it off and add a call.
    window->click (centreOf (button.getDropdownBounds()));
    EXPECT_TRUE (button.isDropdownOn()) << "a disabled button ignores its parts";
    EXPECT_EQ (calls.size(), expectedCalls.size());
}

TEST_F (DualToggleWindow, TooltipOfThePartUnderThePointElseTheButtons)
{
    // Tooltip ids 7, 8 and 9 select the previous arrow, the next arrow and the dropdown, while a
    // product-state button uses its own enum value.
    button.setTooltip ("Preset selector");
    button.setPartTooltip (9, "Open the preset list");
    button.setPartTooltip (Dual::SlotB, "Slot B");
    button.setPartTooltip (7, ""); // previous arrow: empty, falls back

    // getTooltip asks the pointer's live position; the tests never move the shared X pointer.
    EXPECT_EQ (button.getTooltipAt (button.getDropdownBounds().getCentre()), "Open the preset list");
    EXPECT_EQ (button.getTooltipAt (button.getSlotBounds (Dual::SlotB).getCentre()), "Slot B");
    EXPECT_EQ (button.getTooltipAt (button.getPreviousArrowBounds().getCentre()), "Preset selector");
    EXPECT_EQ (button.getTooltipAt ({ 150, 20 }), "Preset selector");
    button.setArrowsVisible (false, false);
    // The text is set after the arrows are hidden, so the fallback comes from visibility and not
    // from a missing text.
    button.setPartTooltip (8, "Next");
    EXPECT_EQ (button.getTooltipAt (button.getNextArrowBounds().getCentre()), "Preset selector") << "hidden parts have no tooltip";
}

TEST (MarqueeTextState, PauseAdvanceAndLoop)
{
    MarqueeTextState m;
    m.textWidth = 10;
    // setScrolling returns whether the state changed. Turning it on also loads the opening pause,
    // 30 ticks with the default values.
    EXPECT_TRUE (m.setScrolling (true));
    EXPECT_FALSE (m.setScrolling (true));
    EXPECT_EQ (m.pauseTicks, 30);

    // Clearing the pause lets the next advance move at once: 5 px per second at one tick per
    // second is 5 px.
    m.pauseTicks = 0;
    m.updateHz = 1; // a rate below 2 counts as 1
    m.pixelsPerSecond = 5.0f;
    EXPECT_TRUE (m.advance());
    EXPECT_FLOAT_EQ (m.offset, 5.0f);

    // 10 px per second at 10 Hz is 1 px per tick, so 69 becomes 70, the text width of 10 plus the
    // 60 px gap, and wraps to 0.
    m.updateHz = 10;
    m.pauseSeconds = 0.25f;
    m.offset = 69.0f;
    m.pixelsPerSecond = 10.0f;
    m.advance();
    EXPECT_EQ (m.offset, 0.0f);
    EXPECT_EQ (m.pauseTicks, 3); // 2.5 rounds to nearest

    juce::Image image (juce::Image::ARGB, 20, 10, true);
    juce::Graphics g (image);
    // An empty text and an empty or negative area have to be accepted; these calls only need to
    // return.
    m.paint (g, "", { 0, 0, 20, 10 }, juce::Justification::centredLeft);
    m.paint (g, "text", { 0, 0, 0, 10 }, juce::Justification::centredLeft);
    m.paint (g, "text", { 0, 0, -4, -4 }, juce::Justification::centredLeft);
}
} // namespace horizontal_button_w_dual_toggle_test
