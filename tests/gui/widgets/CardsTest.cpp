/*
 * Pins down the layout arithmetic of the column and row containers with exact pixel rectangles.
 * Items are added with an id and a preferred size, an order list then decides their placement, and
 * the tests shrink the container to see which items give way. The knob test adds the rules for
 * knobs that the row owns.
 */
#include "WidgetTestSupport.h"

#include "ui/widgets/InnerColumnComponent.h"
#include "ui/widgets/InnerRowComponent.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include <gtest/gtest.h>

namespace cards_test
{
TEST (InnerColumnComponent, StacksInOrderAndNeverOverflows)
{
    InnerColumnComponent column;
    column.padding = 5;
    column.spacing = 8;
    column.stackFromTop = true;
    column.setSize (200, 400);

    juce::Component items[6];
    const char* ids[] = { "vectorscope", "polarSample", "polarLevel", "fft", "spectrogram", "loudness" };
    for (int i = 0; i < 6; ++i)
        column.addCustomComponent (items[i], ids[i], 30);
    // The first item starts at y = 10, and each next one follows after 30 px of item and 8 px of
    // spacing: 10, 48, 86. The width is 200 less 5 px of padding on both sides, so 190.
    column.setOrder ({ "fft", "vectorscope", "missing", "loudness" });

    EXPECT_EQ (items[3].getBounds(), juce::Rectangle<int> (5, 10, 190, 30));
    EXPECT_EQ (items[0].getBounds(), juce::Rectangle<int> (5, 48, 190, 30));
    EXPECT_EQ (items[5].getBounds(), juce::Rectangle<int> (5, 86, 190, 30)) << "an unknown id takes no space and adds no gap";

    // Too short: the last items get height 0.
    column.setOrder ({ "vectorscope", "polarSample", "polarLevel", "fft", "spectrogram", "loudness" });
    column.setSize (200, 100); // I = 90, available 85
    EXPECT_EQ (items[0].getHeight(), 30);
    EXPECT_EQ (items[1].getHeight(), 30);
    // Two items and two gaps use 30 + 8 + 30 + 8 = 76 of the 85 px, so the third gets the
    // remaining 9.
    EXPECT_EQ (items[2].getHeight(), 9);
    EXPECT_EQ (items[3].getHeight(), 0);
    EXPECT_EQ (items[5].getHeight(), 0);

    column.setSize (0, 0);
    for (auto& item : items)
        EXPECT_EQ (item.getHeight(), 0);
}

TEST (InnerRowComponent, PlacesLeftToRightCentredAndShrinksTheLastSlots)
{
    InnerRowComponent row;
    row.padding = 5;
    row.spacing = 14;
    row.setSize (300, 60);

    juce::Component spacer, import, dropdowns;
    row.addCustomComponent (spacer, "spacer", 6, 1);
    row.addCustomComponent (import, "import", 100, 34);
    row.addCustomComponent (dropdowns, "dropdowns", 100, 52);

    // The centring adds 10 px of padding to the item height: (60 - 11) / 2 is 24 after truncation,
    // so y is 29. An item of height 52 does not fit with its padding, and its offset becomes -1,
    // giving y = 4.
    EXPECT_EQ (spacer.getBounds(), juce::Rectangle<int> (5, 5 + (60 - 11) / 2, 6, 1));
    EXPECT_EQ (import.getBounds(), juce::Rectangle<int> (25, 5 + (60 - 44) / 2, 100, 34));
    EXPECT_EQ (dropdowns.getBounds(), juce::Rectangle<int> (139, 5 + (60 - 62) / 2, 100, 52)) << "truncating division";

    // The unknown id takes no slot, while the repeated id takes two. A component has one set of
    // bounds, so its last placement counts: 5 + 114 + 114 = 233.
    row.order = { "dropdowns", "ghost", "import", "import" };
    row.resized();
    EXPECT_EQ (dropdowns.getX(), 5);
    EXPECT_EQ (import.getX(), 5 + 100 + 14 + 100 + 14) << "ids placed as often as named";

    // With an empty order the items go back to the sequence in which they were added.
    row.order.clear();
    row.setSize (140, 60); // available 130
    EXPECT_EQ (spacer.getWidth(), 6);
    EXPECT_EQ (import.getWidth(), 100);
    EXPECT_EQ (import.getX(), 25);
    EXPECT_EQ (dropdowns.getWidth(), 0) << "nothing left: width 0";
    // The gap shrinks too: 6 + 14 + 100 uses 120 of the 130 px, so 10 px of the usual 14 remain
    // and the item sits at the right inner edge, x = 135.
    EXPECT_EQ (dropdowns.getX(), 5 + 6 + 14 + 100 + 10);
}

TEST (InnerRowComponent, KnobsAreOwnedSeventyWideAndComeBeforeOtherItems)
{
    InnerRowComponent row;
    row.padding = 5;
    row.spacing = 14;
    row.setSize (400, 120);

    juce::Component spacer;
    row.addCustomComponent (spacer, "spacer", 6, 1);
    // The row takes ownership of the knob, so references obtained through getKnob are valid only
    // while the row holds it. A null knob is ignored and its id is not registered.
    row.addKnob (std::make_unique<RotaryKnobContainer> ("Wet"), "wet");
    row.addKnob (std::make_unique<RotaryKnobContainer> ("Gain"), "gain", 100, 60);
    row.addKnob (nullptr, "ignored");
    ASSERT_NE (row.getKnob ("wet"), nullptr);
    EXPECT_EQ (row.getKnob ("ignored"), nullptr);

    // No order: knobs first, then the others.
    auto& wet = *row.getKnob ("wet");
    auto& gain = *row.getKnob ("gain");
    EXPECT_EQ (wet.getBounds(), juce::Rectangle<int> (5, 5 + (120 - 110) / 2, 70, 100));
    EXPECT_EQ (wet.maxKnobHeight, 70);
    EXPECT_EQ (wet.maxLabelHeight, 25);
    // The slot is 100 px wide although the knob is drawn 70 wide, so gain starts at 5 + 100 + 14 =
    // 119 and the spacer at 233. Its requested height of 60 affects only the vertical offset: 5 +
    // (120 - 70) / 2 = 30.
    EXPECT_EQ (gain.getBounds(), juce::Rectangle<int> (119, 5 + (120 - 70) / 2, 70, 100)) << "below 100 high: still 70 x 100, placed by its own height";
    EXPECT_EQ (spacer.getX(), 233);

    // A given order overrides the rule that knobs come first.
    row.order = { "spacer", "wet", "gain" };
    row.resized();
    EXPECT_EQ (spacer.getX(), 5);
    EXPECT_EQ (wet.getX(), 25);
    EXPECT_EQ (gain.getX(), 139);
}
} // namespace cards_test
