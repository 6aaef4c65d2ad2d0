/*
 * Checks a round icon toggle with several looks and an optional ripple, and the container that
 * pairs it with a caption. Colour checks paint the button into an image and compare single pixels
 * with the expected blend of theme colours. Ripple checks call advanceRipple by hand while the
 * button is off screen, where its clock does not run, so phases and pauses can be counted in
 * ticks. RepaintRecorder stands in for the cached image to capture which areas a ripple frame asks
 * to repaint. The container case ends with a click that has to reach a processor parameter.
 */
#include "WidgetTestSupport.h"
#include "support/OnScreenTestSupport.h"
#include "support/ProcessorDouble.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/widgets/ToggleButtonContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

namespace toggle_icon_button_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;
using Style = ToggleIconButtonComponent::DesignStyle;

TEST (ToggleIconButtonComponent, IconTextsAreParsedOnceAndEmptyTextKeepsTheOldIcon)
{
    ToggleIconButtonComponent button;
    EXPECT_EQ (button.getName(), "PowerToggle");
    EXPECT_TRUE (button.getClickingTogglesState());
    ASSERT_NE (button.getIcon(), nullptr) << "built-in power symbol";

    // Kept only to compare identity: an equal pointer means that the icon was not rebuilt.
    const auto* power = button.getIcon();
    button.setIconFromSvg (button.getIconSvg());
    EXPECT_EQ (button.getIcon(), power) << "same text: nothing rebuilt";

    // The stored text and the icon part ways here: the text becomes empty while the old icon goes
    // on being drawn. Text that is present but unreadable does remove the icon, as the next step
    // shows.
    button.setIconFromSvg ("");
    EXPECT_EQ (button.getIcon(), power) << "empty text: old icon stays";
    EXPECT_TRUE (button.getIconSvg().isEmpty());

    button.setIconFromSvg ("definitely not svg");
    EXPECT_EQ (button.getIcon(), nullptr);
    button.setSize (30, 30);
    paintState (button, true, true); // chrome without an icon

    button.setIconFromSvg (squareIconSvg());
    EXPECT_NE (button.getIcon(), nullptr);
}

TEST (ToggleIconButtonComponent, IconIsTintedAndFollowsATheme)
{
    ToggleIconButtonComponent button;
    button.setIconFromSvg (squareIconSvg());
    button.setSize (40, 40);
    button.designStyle = Style::DarkDisc;

    // Pixel (20, 20) is the middle of the 40 px button and lies on the square icon, so it shows
    // the tint and not the icon's own colour.
    EXPECT_TRUE (coloursClose (pixelAt (paintState (button, false, false), 20, 20), TC::Button::ICON_COLOR, 2));

    const auto newIcon = juce::Colour (0xff20c080);
    ScopedColour themed (TC::Button::ICON_COLOR, newIcon);
    // The theme value has changed, and the button is told to take it over before the next paint is
    // sampled.
    button.refreshThemeColours();
    EXPECT_TRUE (coloursClose (pixelAt (paintState (button, false, false), 20, 20), newIcon, 2));

    // Scope disc off: dimmed icon.
    button.designStyle = Style::ScopeDisc;
    // While off, the icon is drawn at alpha 148, or 209 when the argument is true. Once the button
    // is on, the colour is returned in full.
    EXPECT_EQ (button.contentColour (false).getAlpha(), 148);
    EXPECT_EQ (button.contentColour (true).getAlpha(), 209);
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (button.contentColour (false), newIcon);

    // A button smaller than twice the padding draws no icon.
    button.designStyle = Style::Flat;
    button.setToggleState (false, juce::dontSendNotification);
    // Alpha 0 in the middle proves two things: the icon is left out at 10 px, and the Flat style
    // paints no background of its own while off.
    button.setSize (10, 10);
    EXPECT_EQ (pixelAt (paintState (button, false, false), 5, 5).getAlpha(), 0);
}

TEST (ToggleIconButtonComponent, OverlaysPressedWinsAndKeepStartUpColours)
{
    ToggleIconButtonComponent button;
    // A valid drawing without shapes leaves the middle pixel to the disc and its overlays. Empty
    // text would not do, because it keeps the built-in power symbol.
    button.setIconFromSvg ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"/>");
    button.setSize (40, 40);
    button.designStyle = Style::DarkDisc;

    const auto base = pixelAt (paintState (button, false, false), 20, 20);
    // Both states are passed as true, yet only the pressed overlay may appear. Hover and pressed
    // overlays on top of each other would give a different blend.
    const auto pressed = pixelAt (paintState (button, true, true), 20, 20);
    EXPECT_TRUE (coloursClose (pressed, base.overlaidWith (TC::Button::PRESSED_OVERLAY), 2));
    EXPECT_TRUE (coloursClose (pixelAt (paintState (button, true, false), 20, 20), base.overlaidWith (TC::Button::HOVER_OVERLAY), 2));

    ScopedColour themed (TC::Text::PRIMARY, juce::Colours::red);
    EXPECT_TRUE (coloursClose (pixelAt (paintState (button, true, false), 20, 20), base.overlaidWith (TC::Button::HOVER_OVERLAY), 2))
        << "the hover overlay keeps its start-up colour";
}

TEST (ToggleIconButtonComponent, StyleSpecificRings)
{
    ToggleIconButtonComponent button;
    button.setIconFromSvg ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"/>");
    button.setSize (40, 40);

    // Pink disc: 2.5 px light ring only while on.
    button.designStyle = Style::PinkDisc;
    button.setToggleState (true, juce::dontSendNotification);
    // Column 20 is the middle of the disc, so row 1 lies within the 2.5 px ring at its top edge.
    const auto ringOn = pixelAt (paintState (button, false, false), 20, 1);
    button.setToggleState (false, juce::dontSendNotification);
    const auto ringOff = pixelAt (paintState (button, false, false), 20, 1);
    EXPECT_GT (ringOn.getBrightness(), ringOff.getBrightness());

    // Scope disc: inner ring only while off.
    button.designStyle = Style::ScopeDisc;
    const auto innerOff = pixelAt (paintState (button, false, false), 20, 3);
    button.setToggleState (true, juce::dontSendNotification);
    const auto innerOn = pixelAt (paintState (button, false, false), 20, 3);
    EXPECT_NE (innerOff, innerOn);
}

TEST (ToggleIconButtonComponent, RippleTimingAndLook)
{
    // The opacity holds at 0.85 for the first quarter of the expansion and then falls to 0 at
    // phase 1, so the ripple fades out before it starts again.
    EXPECT_FLOAT_EQ (ToggleIconButtonComponent::rippleOpacity (0.0f), 0.85f);
    EXPECT_FLOAT_EQ (ToggleIconButtonComponent::rippleOpacity (0.25f), 0.85f);
    EXPECT_NEAR (ToggleIconButtonComponent::rippleOpacity (1.0f), 0.0f, 1e-6);

    {
        // The clock runs only while three things hold together: the ripple is enabled, the button
        // is on screen and its window is not minimised. Each is taken away in turn here.
        ToggleIconButtonComponent shown;
        shown.setRippleEnabled (true);
        EXPECT_FALSE (shown.isRippleClockRunning()) << "off screen the ripple has no clock";
        TestWindow window (shown, 40, 40);
        EXPECT_TRUE (shown.isRippleClockRunning());
        ScopedMinimisedWindows minimised;
        minimised.set (shown, true);
        EXPECT_FALSE (shown.isRippleClockRunning()) << "nor in a minimised window";
        minimised.set (shown, false);
        EXPECT_TRUE (shown.isRippleClockRunning());
        shown.setRippleEnabled (false);
        EXPECT_FALSE (shown.isRippleClockRunning()) << "switched off, it stops on screen too";
    }

    // Ticked by hand from here: the button is not on screen.
    ToggleIconButtonComponent button;
    button.setRippleEnabled (true);
    button.setRippleEnabled (true); // no restart, no reset
    button.advanceRipple();
    EXPECT_NEAR (button.getRipplePhase(), 0.0167f, 1e-6);

    // Starts at 1 because one step has already been made. Each step adds 0.0167, so 59 steps give
    // 0.9853 and the 60th passes 1, which resets the phase and loads the pause. The limit of 200
    // keeps the loop from running forever if the pause never comes.
    int ticks = 1;
    while (button.getRipplePauseTicks() == 0 && ticks < 200)
    {
        button.advanceRipple();
        ++ticks;
    }
    EXPECT_EQ (ticks, 60) << "one expansion takes 60 ticks";
    EXPECT_EQ (button.getRipplePhase(), 0.0f);
    EXPECT_EQ (button.getRipplePauseTicks(), 30);

    // The pause is counted down one per tick and the phase waits at 0 meanwhile.
    for (int i = 0; i < 10; ++i)
        button.advanceRipple();
    EXPECT_EQ (button.getRipplePauseTicks(), 20);
    EXPECT_EQ (button.getRipplePhase(), 0.0f);

    // Switching the ripple off freezes its state instead of clearing it. The paint comparisons
    // below depend on this, since they switch it off and on between two images of the same moment.
    button.setRippleEnabled (false);
    EXPECT_FALSE (button.isRippleClockRunning());
    button.setRippleEnabled (true);
    EXPECT_EQ (button.getRipplePauseTicks(), 20) << "a later enable resumes the pause";

    // Drawn only while off, in GradientDisc and ScopeDisc.
    button.setIconFromSvg ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"/>");
    button.setSize (40, 40);
    // The first 20 ticks use up the rest of the pause and the other 30 expand the disc: 30 *
    // 0.0167 = 0.501.
    for (int i = 0; i < 20 + 30; ++i)
        button.advanceRipple(); // phase 0.5
    const auto withRipple = pixelAt (paintState (button, false, false), 20, 20);
    button.setRippleEnabled (false);
    const auto without = pixelAt (paintState (button, false, false), 20, 20);
    EXPECT_FALSE (coloursClose (withRipple, without, 4));

    button.setRippleEnabled (true);
    for (int i = 0; i < 30; ++i)
        button.advanceRipple();
    button.setToggleState (true, juce::dontSendNotification);
    const auto onWithRipple = pixelAt (paintState (button, false, false), 20, 20);
    button.setRippleEnabled (false);
    EXPECT_EQ (onWithRipple, pixelAt (paintState (button, false, false), 20, 20)) << "no ripple while on";
}

/** Records what a component asks to repaint, in place of its cached image. */
struct RepaintRecorder : juce::CachedComponentImage
{
    juce::RectangleList<int> areas;
    bool all = false;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return all = true; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}
};

TEST (ToggleIconButtonComponent, ARippleFrameRepaintsOnlyTheDiscsItChanges)
{
    ToggleIconButtonComponent button;
    button.setSize (40, 40);
    button.setRippleEnabled (true);

    // Every pixel the ripple changes at a phase lies in its area.
    for (const int ticks : { 1, 10, 30, 59 })
    {
        for (int i = 0; i < ticks; ++i)
            button.advanceRipple();
        // The area is read before the ripple is switched off, so it belongs to the same phase as
        // the image painted next.
        const auto area = button.rippleArea();
        const auto with = paintState (button, false, false);
        button.setRippleEnabled (false);
        const auto without = paintState (button, false, false);
        button.setRippleEnabled (true);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                if (! area.contains (x, y))
                {
                    ASSERT_EQ (with.getPixelAt (x, y), without.getPixelAt (x, y)) << ticks << " ticks, at " << x << ", " << y;
                }
            }
        // Both conditions are needed: the phase is also 0 during the pause, and the next round has
        // to begin with a tick that expands the disc.
        while (button.getRipplePhase() > 0.0f || button.getRipplePauseTicks() > 0)
            button.advanceRipple(); // back to the start of an expansion
    }

    // Each frame asks for the last and this frame's discs, a small spot while the disc is small,
    // and nothing while the button is on (no ripple is drawn then).
    auto* recorder = new RepaintRecorder();
    // JUCE drops repaint requests of an invisible component, so without this the recorder would
    // see nothing.
    button.setVisible (true);
    button.setCachedComponentImage (recorder);
    for (int frame = 0; frame < 60; ++frame)
    {
        recorder->areas.clear();
        recorder->all = false;
        // The previous disc has to be repainted too, or its outline would remain where the new one
        // does not cover it. After the last frame the new area alone would not erase the old disc.
        const auto before = button.rippleArea();
        button.advanceRipple();
        const auto asked = recorder->areas.getBounds();
        EXPECT_FALSE (recorder->all) << frame;
        EXPECT_TRUE (asked.contains (before.getUnion (button.rippleArea()))) << frame;
        if (frame < 10)
        {
            EXPECT_LT (asked.getWidth(), 20) << frame;
        }
    }
    EXPECT_EQ (button.getRipplePhase(), 0.0f) << "the expansion ended";

    recorder->areas.clear();
    // 30 ticks of pause and 10 of expansion, so the button is switched on in the middle of a
    // ripple.
    for (int i = 0; i < 40; ++i)
        button.advanceRipple();
    button.setToggleState (true, juce::dontSendNotification);
    // Cleared again after the switch, because the change of state may ask for a repaint itself and
    // only the ticks are of interest.
    recorder->areas.clear();
    recorder->all = false;
    for (int i = 0; i < 10; ++i)
        button.advanceRipple();
    EXPECT_TRUE (recorder->areas.isEmpty() && ! recorder->all) << "while on the ripple is not drawn: no repaint";
    button.setCachedComponentImage (nullptr);
}

TEST (ToggleButtonContainer, LayoutTooltipThemeAndAttachment)
{
    mendora::test::ui::ProcessorDouble processor;
    ToggleButtonContainer container ("power");
    EXPECT_EQ (container.label.getText(), "POWER");
    EXPECT_EQ (container.label.getName(), "ButtonLabel");
    EXPECT_FALSE (container.label.isEditableOnSingleClick());

    container.setSize (120, 40);
    // The toggle keeps its 25 px size at any height, and half pixels are cut towards zero: (40 -
    // 25) / 2 gives 7, (20 - 25) / 2 gives -2 and (0 - 25) / 2 gives -12. The label fills the rest
    // from x = 30.
    EXPECT_EQ (container.toggleButton.getBounds(), juce::Rectangle<int> (2, 7, 25, 25));
    EXPECT_EQ (container.label.getBounds(), juce::Rectangle<int> (30, 0, 90, 40));
    container.setSize (120, 20);
    EXPECT_EQ (container.toggleButton.getBounds(), juce::Rectangle<int> (2, -2, 25, 25)) << "stays centred";
    container.setSize (120, 0);
    EXPECT_EQ (container.toggleButton.getBounds().getY(), -12);

    // The tooltip is passed on to both children, since the pointer rests on one of them and not on
    // the container behind.
    container.setTooltip ("Switches the meter");
    EXPECT_EQ (container.getTooltip(), "Switches the meter");
    EXPECT_EQ (container.toggleButton.getTooltip(), "Switches the meter");
    EXPECT_EQ (container.label.getTooltip(), "Switches the meter");

    {
        ScopedColour secondary (TC::Text::SECONDARY, juce::Colour (0xff123456));
        container.refreshThemeColours();
        EXPECT_EQ (container.label.findColour (juce::Label::textColourId), juce::Colour (0xff123456));
        EXPECT_EQ (container.label.findColour (juce::Label::backgroundColourId), TC::Button::TRANSPARENT_BG);
    }

    // Links the button to the "power" parameter. It is declared after the processor and the
    // container so that it is destroyed before them, while it can still detach from both.
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (processor.state, "power", container.toggleButton);
    juce::Component content;
    content.addAndMakeVisible (container);
    container.setBounds (0, 0, 120, 40);
    TestWindow window (content, 120, 40);
    mendora::test::widgets::moveAside (content);
    window.click (container.toggleButton);
    EXPECT_TRUE (container.toggleButton.getToggleState());
    EXPECT_EQ (processor.getValue ("power"), 1.0f);
}
} // namespace toggle_icon_button_test
