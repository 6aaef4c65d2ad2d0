/*
 * Checks two text widgets: LabelComponent, which wraps and reports a preferred height, and
 * ScrollingNameLabel, which stays on one line and scrolls when the text is too wide. Both are
 * expected to ignore updates that change nothing, so several checks repeat a value and look for an
 * unchanged layout or measurement. The scrolling cases advance the marquee by calling marqueeTick,
 * and only the bound value relies on pumping messages.
 */
#include "WidgetTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <gtest/gtest.h>

namespace labels_test
{
using namespace mendora::test::ui;
using namespace mendora::test::widgets;
namespace TC = TemplateConstantsV2;

int widthOf (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

TEST (LabelComponent, DefaultsAndChangeOnlyUpdates)
{
    LabelComponent label;
    EXPECT_EQ (label.getText(), "Label");
    EXPECT_TRUE (label.getFont().isBold());
    EXPECT_TRUE (label.getFont().isUnderlined());
    EXPECT_EQ (label.getFont().getHeight(), 12.0f);
    EXPECT_EQ (label.getJustification(), juce::Justification::centred);
    EXPECT_EQ (label.getLabel().findColour (juce::Label::textColourId), TC::Text::PRIMARY);

    label.setSize (100, 20);
    EXPECT_EQ (label.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 100, 20));

    // Asking for a height does the layout and clears the dirty flag. The checks that follow need
    // this call, since they show that repeated values do not set the flag again.
    const auto oneLine = label.getPreferredHeightForWidth (400);
    EXPECT_FALSE (label.isLayoutDirty());
    label.setText ("Label");
    EXPECT_FALSE (label.isLayoutDirty()) << "same text: nothing happens";
    label.refreshThemeColours();
    EXPECT_FALSE (label.isLayoutDirty()) << "unchanged theme colour: nothing happens";

    label.setText ("Integrated loudness over the whole programme");
    EXPECT_TRUE (label.isLayoutDirty());
    EXPECT_GT (label.getPreferredHeightForWidth (60), oneLine) << "wraps at a narrow width";
    EXPECT_EQ (label.getPreferredHeightForWidth (0), 0);
    EXPECT_EQ (label.getPreferredHeightForWidth (-5), 0);

    // The new font carries no underline of its own. The label keeps the underline as a separate
    // setting and applies it again until setUnderline turns it off.
    label.setFont (juce::Font (16.0f, juce::Font::plain));
    EXPECT_TRUE (label.getFont().isUnderlined()) << "underline applied to every font";
    label.setUnderline (false);
    EXPECT_FALSE (label.getLabel().getFont().isUnderlined());

    // The theme colour is half transparent, 0x80, but the text must come out with alpha 0xff and
    // the same red.
    ScopedColour primary (TC::Text::PRIMARY, juce::Colour (0x80ff0000));
    label.refreshThemeColours();
    EXPECT_EQ (label.getTextColour(), juce::Colour (0xffff0000)) << "fully opaque theme colour";
    EXPECT_EQ (label.getLabel().findColour (juce::Label::textColourId), juce::Colour (0xffff0000));
}

TEST (ScrollingNameLabel, ScrollsOnlyWhenWiderThanTheAvailableWidth)
{
    juce::Component content;
    ScrollingNameLabel label;
    content.addAndMakeVisible (label);
    // Both flags start as true, so the false results must have been written by the call.
    bool self = true, children = true;
    label.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_FALSE (label.getWantsKeyboardFocus());

    const juce::String name ("Studio monitors, near field, left");
    label.setText (name);
    const auto w = widthOf (label.getFont(), name);
    EXPECT_EQ (label.getMarquee().textWidth, w);

    TestWindow window (content, w + 40, 30);

    mendora::test::widgets::moveAside (content);
    // The insets take 4 + 6 = 10 px, which leaves exactly the text width, and that still fits. One
    // more pixel of inset makes the room w - 1 and starts the scrolling.
    label.setBounds (0, 0, w + 10, 20);
    label.setInsets (4, 6);
    EXPECT_EQ (label.availableWidth(), w);
    EXPECT_FALSE (label.getMarquee().scrolling);

    label.setInsets (4, 7);
    EXPECT_TRUE (label.getMarquee().scrolling);
    EXPECT_TRUE (label.isMarqueeTimerRunning());
    EXPECT_EQ (label.getMarquee().pauseTicks, 30);
    EXPECT_EQ (label.getMarquee().offset, 0.0f);

    // 30 ticks use up the pause and the other 5 move the text by 1 px each.
    for (int i = 0; i < 35; ++i)
        label.marqueeTick();
    EXPECT_FLOAT_EQ (label.getMarquee().offset, 5.0f);

    // Hidden: timer stops; shown again: restarts without resetting the offset.
    label.setVisible (false);
    // A tick while hidden must not move the text: the offset is still 5 below, not 6.
    label.marqueeTick();
    EXPECT_FALSE (label.isMarqueeTimerRunning());
    label.setVisible (true);
    render (label);
    EXPECT_TRUE (label.isMarqueeTimerRunning());
    EXPECT_FLOAT_EQ (label.getMarquee().offset, 5.0f);

    // Insets larger than the width: nothing painted, no scrolling.
    label.setInsets (w, w);
    EXPECT_EQ (label.availableWidth(), 0);
    EXPECT_FALSE (label.getMarquee().scrolling);
    EXPECT_FALSE (label.isMarqueeTimerRunning());
    const auto image = paintInto (label);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (ScrollingNameLabel, FontsColoursAndBoundValue)
{
    ScrollingNameLabel label;
    label.setSize (80, 20);
    label.setText ("Preset");
    const auto before = label.getMarquee().textWidth;

    label.setFont (juce::Font (14.0f, juce::Font::plain));
    EXPECT_EQ (label.getMarquee().textWidth, before) << "same description: nothing";
    // At this height the text is wider than the 80 px label. The label has no window here, so only
    // the scrolling state is checked and not the timer.
    label.setFont (juce::Font (60.0f, juce::Font::plain));
    EXPECT_EQ (label.getMarquee().textWidth, widthOf (juce::Font (60.0f), "Preset"));
    EXPECT_TRUE (label.getMarquee().scrolling);

    label.refreshThemeColours();
    EXPECT_EQ (label.getTextColour(), TC::Text::PRIMARY) << "no provider: unchanged";
    // Setting the provider applies its colour at once, without a call to refreshThemeColours.
    label.setColourProvider ([] { return juce::Colours::orange; });
    EXPECT_EQ (label.getTextColour(), juce::Colours::orange);

    juce::Value shared (juce::var ("First"));
    label.bindTextTo (shared);
    EXPECT_EQ (label.getText(), "First");
    // juce::Value tells its listeners asynchronously, so the new text arrives only once messages
    // have been pumped. Binding itself copies the current text straight away.
    shared = "Second";
    mendora::test::pumpUntil ([&] { return label.getText() == "Second"; }, 500);
    EXPECT_EQ (label.getText(), "Second");

    label.setText ("");
    EXPECT_EQ (label.getMarquee().textWidth, 0);
    paintInto (label);
    label.setSize (0, 0);
    paintInto (label);
}
} // namespace labels_test
