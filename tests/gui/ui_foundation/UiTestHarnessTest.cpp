/*
 * Checks the helpers that other interface tests rely on: rendering a component to an image and a
 * PNG, and sending mouse events through a real window. Small components with known colours or
 * click counters show whether pixels and events arrive where they should.
 */
#include "support/UiTestHarness.h"

#include <gtest/gtest.h>

namespace ui_test_harness_test
{
using namespace mendora::test::ui;

struct Halves : public juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::red);
        g.setColour (juce::Colours::blue);
        g.fillRect (getLocalBounds().removeFromRight (getWidth() / 2));
    }
};

TEST (UiTestHarness, RendersOpaqueComponentsAsArgbAndSavesThem)
{
    Halves halves;
    // JUCE's own snapshot of an opaque component has no alpha channel, so this is the case where
    // the harness has to provide ARGB itself.
    halves.setOpaque (true);
    halves.setSize (40, 20);

    // Scale 2 turns 40 x 20 into 80 x 40, so the pixels read below, (10, 20) and (70, 20), are the
    // points (5, 10) in the red half and (35, 10) in the blue one.
    const auto image = snapshotToPng (halves, "harness_halves", 2.0f);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (image.getWidth(), 80);
    EXPECT_EQ (pixelAt (image, 10, 20), juce::Colours::red);
    EXPECT_EQ (pixelAt (image, 70, 20), juce::Colours::blue);
    EXPECT_TRUE (mendora::test::artefactsFolder().getChildFile ("harness_halves.png").existsAsFile());
}

TEST (UiTestHarness, MouseEventsReachButtonsThroughTheWindow)
{
    juce::Component content;
    juce::TextButton button ("Press");
    content.addAndMakeVisible (button);
    button.setBounds (10, 10, 80, 30);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    TestWindow window (content, 120, 60);
    // The button covers (10, 10) to (90, 40), so this is its centre.
    window.moveTo ({ 50, 25 });
    EXPECT_TRUE (button.isOver());

    window.click (button);
    EXPECT_EQ (clicks, 1);

    window.drag ({ 50, 25 }, { 110, 55 }); // released outside: no click
    EXPECT_EQ (clicks, 1);
}
// A press is painted before its release, as a person's is. A button released before it
// painted its press flashes, and the flash ends a next press held past its 100 ms.
TEST (UiTestHarness, APressIsPaintedBeforeItsRelease)
{
    struct PaintedStates : juce::TextButton
    {
        void paintButton (juce::Graphics& g, bool over, bool down) override
        {
            lastPaintedDown = down;
            juce::TextButton::paintButton (g, over, down);
        }
        bool lastPaintedDown = false;
    };

    juce::Component content;
    PaintedStates button;
    content.addAndMakeVisible (button);
    button.setBounds (10, 10, 80, 30);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    TestWindow window (content, 120, 60);
    window.press ({ 50, 25 });
    // No messages are pumped in between, so the press itself has to paint before it returns.
    EXPECT_TRUE (button.lastPaintedDown);
    window.release ({ 50, 25 });
    EXPECT_EQ (clicks, 1);

    window.press ({ 50, 25 });
    mendora::test::pumpMessages (150); // held as long as a slow click
    window.release ({ 50, 25 });
    EXPECT_EQ (clicks, 2);
}
} // namespace ui_test_harness_test
