/*
 * Checks a drop-down built around a JUCE combo box: how it fills and selects its items, whom it
 * tells about a change, how it binds to plug-in parameters and how its popup is laid out. A user's
 * choice is played by setting the inner combo box with a synchronous notification, so its effects
 * can be checked as soon as the call returns. Changes that start at the parameter, and checks that
 * nothing was sent, run the message loop first, because updates may still be waiting in the queue.
 */
#include "ControlsTestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <gtest/gtest.h>

namespace rounded_drop_down_container_test
{
using namespace mendora::test;
using namespace mendora::test::ui;

struct Recorder : public RoundedDropDownContainer::Listener
{
    void dropdownChanged (RoundedDropDownContainer* d, int index) override
    {
        calls.push_back ({ d, index });
    }
    // In order of arrival: the drop-down that called and the zero-based item index, or -1 when the
    // selection was cleared.
    std::vector<std::pair<RoundedDropDownContainer*, int>> calls;
};

TEST (RoundedDropDown, ItemsGetIdsFromOneAndTheFirstIsShownSilently)
{
    juce::Component parent;
    RoundedDropDownContainer dropdown ("Mode");
    parent.addAndMakeVisible (dropdown);
    Recorder recorder;
    dropdown.addListener (&recorder);

    // The test sets no size, so these numbers come from the drop-down's own construction.
    EXPECT_EQ (dropdown.getWidth(), 200);
    EXPECT_EQ (dropdown.getHeight(), 30);

    dropdown.setItems ({});
    EXPECT_EQ (dropdown.getComboBox().getNumItems(), 0);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), -1);

    dropdown.setItems ({ "Off", "On", "Auto" });
    auto& box = dropdown.getComboBox();
    ASSERT_EQ (box.getNumItems(), 3);
    // JUCE keeps id 0 for "nothing selected", so ids start at 1 and an item's id is its index plus
    // 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (box.getItemId (i), i + 1);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "OFF");
    EXPECT_EQ (dropdown.getItems()[2], "Auto"); // the copy keeps the texts as given
    // An asynchronous notification would arrive through the message loop, so without this wait the
    // empty check could pass too early.
    pumpMessages (20);
    EXPECT_TRUE (recorder.calls.empty());
}

TEST (RoundedDropDown, SelectionByIndexIsSilentAndOutOfRangeClears)
{
    juce::Component parent;
    RoundedDropDownContainer dropdown ("Mode");
    parent.addAndMakeVisible (dropdown);
    Recorder recorder;
    dropdown.addListener (&recorder);
    dropdown.setItems ({ "A", "B", "C" });

    dropdown.setSelectedItemIndex (2);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 2);
    for (int bad : { 3, -1, 99, -7 })
    {
        // Selecting a valid item first makes each round prove that the bad index cleared the
        // selection; otherwise -1 could be left over from the round before. Index 3 is the first
        // one past the three items.
        dropdown.setSelectedItemIndex (1);
        dropdown.setSelectedItemIndex (bad);
        EXPECT_EQ (dropdown.getSelectedItemIndex(), -1) << bad;
        EXPECT_EQ (dropdown.getComboBox().getSelectedId(), 0);
    }
    pumpMessages (20);
    EXPECT_TRUE (recorder.calls.empty());
}

TEST (RoundedDropDown, ListenersHearUserChangesOnlyInsideAParent)
{
    RoundedDropDownContainer dropdown ("Mode");
    Recorder first, second;
    dropdown.addListener (&first);
    dropdown.addListener (&first); // duplicates are ignored
    dropdown.addListener (&second);
    dropdown.addListener (nullptr);
    dropdown.setItems ({ "A", "B", "C" });

    dropdown.getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (first.calls.empty()); // not inside a parent yet

    juce::Component parent;
    parent.addAndMakeVisible (dropdown);
    dropdown.getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    // Exactly one call shows two things: the second registration added nothing, and the change
    // made before there was a parent was not kept for later delivery.
    ASSERT_EQ (first.calls.size(), 1u);
    EXPECT_EQ (first.calls[0].first, &dropdown);
    EXPECT_EQ (first.calls[0].second, 2);
    ASSERT_EQ (second.calls.size(), 1u);

    // Id 0 clears the combo box; listeners still hear of it, with index -1.
    dropdown.getComboBox().setSelectedId (0, juce::sendNotificationSync);
    ASSERT_EQ (first.calls.size(), 2u);
    EXPECT_EQ (first.calls[1].second, -1);

    dropdown.removeListener (&second);
    dropdown.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    // The first recorder has now heard 2, -1 and 0, while the removed one stays at its two calls.
    EXPECT_EQ (first.calls.size(), 3u);
    EXPECT_EQ (second.calls.size(), 2u);
}

TEST (RoundedDropDownAttachment, SameLengthFollowsTheChoiceIndex)
{
    controls::ParameterHost host;
    RoundedDropDownContainer dropdown ("Three");
    dropdown.setItems ({ "a", "b", "c" });
    auto* parameter = host.state.getParameter ("three");
    // Set before attaching, so index 2 below can come only from the attachment reading the
    // parameter. The setter takes a normalised value, hence the conversion.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (2.0f));
    dropdown.setParameterAttachment (host.state, "three");
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 2);

    dropdown.getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), 1.0f);
}

TEST (RoundedDropDownAttachment, DifferentLengthsBindByIndexNotByProportion)
{
    controls::ParameterHost host;
    auto* parameter = host.state.getParameter ("five");

    // Three items over a five-choice parameter: item i is choice i.
    RoundedDropDownContainer dropdown ("Five");
    dropdown.setItems ({ "a", "b", "c" });
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (1.0f));
    dropdown.setParameterAttachment (host.state, "five");
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 1); // proportion would give index 1 of 0.25*2 = 0.5 -> 1 or 0

    dropdown.getComboBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), 2.0f); // proportion would write 4

    // Parameter changes from the host select the same index.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (0.0f));
    // The wait ends early once the selection arrives. Its outcome is not used here, so the
    // expectation that follows decides the test.
    pumpUntil ([&] { return dropdown.getSelectedItemIndex() == 0; }, 500);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 0);

    // A choice without an item clears the selection, and does not write anything back.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (4.0f));
    pumpUntil ([&] { return dropdown.getSelectedItemIndex() == -1; }, 500);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), -1);
    // The items cover choices 0 to 2. Had clearing the selection been treated as a user's choice,
    // the parameter would no longer be at 4.
    EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), 4.0f);

    // Two items on a bool parameter: off/on.
    RoundedDropDownContainer flag ("Flag");
    flag.setItems ({ "Off", "On" });
    flag.setParameterAttachment (host.state, "flag");
    flag.getComboBox().setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_TRUE (host.state.getRawParameterValue ("flag")->load() > 0.5f);

    // An unknown parameter id leaves the drop-down unattached.
    flag.setParameterAttachment (host.state, "missing");
    // The parameter was left on. Choosing "Off" no longer reaches it, so the failed attachment
    // also ended the earlier one to "flag".
    flag.getComboBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_TRUE (host.state.getRawParameterValue ("flag")->load() > 0.5f);
}

// An integer parameter that starts at 1: item i is the value 1 + i, both ways.
TEST (RoundedDropDownAttachment, IntegerRangesBindItemsToTheirValues)
{
    controls::ParameterHost host;
    auto* parameter = host.state.getParameter ("count");
    const auto plain = [&] { return parameter->convertFrom0to1 (parameter->getValue()); };

    RoundedDropDownContainer dropdown ("Count");
    dropdown.setItems ({ "one", "two", "three" });
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (2.0f));
    dropdown.setParameterAttachment (host.state, "count");
    // The range starts at 1, so the value 2 belongs to item 2 - 1 = 1.
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 1);

    // The selection starts at 1 and the order 2, 0, 1 makes each step a real change; a combo box
    // sends nothing when the same item is chosen again.
    for (const auto& [index, value] : { std::pair { 2, 3.0f }, std::pair { 0, 1.0f }, std::pair { 1, 2.0f } })
    {
        dropdown.getComboBox().setSelectedItemIndex (index, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plain(), value) << "item " << index;
    }

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (3.0f));
    pumpUntil ([&] { return dropdown.getSelectedItemIndex() == 2; }, 500);
    EXPECT_EQ (dropdown.getSelectedItemIndex(), 2);
}

TEST (RoundedDropDownPopup, ItemGeometry)
{
    using LF = RoundedDropDownContainer::DropDownLookAndFeel;
    // The background loses 1 px on each side (10 + 1 = 11, 200 - 2 = 198) and the text 10 px on
    // each side (10 + 10 = 20, 200 - 20 = 180). Both keep the full row height.
    const auto plain = LF::itemGeometry ({ 10, 20, 200, 24 }, false, false, 12.0f);
    EXPECT_EQ (plain.background, juce::Rectangle<float> (11.0f, 20.0f, 198.0f, 24.0f));
    EXPECT_TRUE (plain.tickSquare.isEmpty());
    EXPECT_EQ (plain.textArea, juce::Rectangle<int> (20, 20, 180, 24));

    const auto ticked = LF::itemGeometry ({ 0, 0, 200, 24 }, true, false, 12.0f);
    EXPECT_EQ (ticked.tickSquare, juce::Rectangle<float> (4.0f, 4.0f, 16.0f, 16.0f));
    // A ticked row gives up 29 px on both sides, not just beside the tick, so the text area stays
    // centred: it runs from 29 to 171 of 200.
    EXPECT_EQ (ticked.textArea.getX(), 29);
    EXPECT_EQ (ticked.textArea.getWidth(), 200 - 58);

    const auto sub = LF::itemGeometry ({ 0, 0, 200, 24 }, false, true, 10.0f);
    EXPECT_EQ (sub.textArea.getWidth(), 180 - 11); // a = 6, loses (int) (6 + 5)

    // Taking 1 px from each side of a row 1 px wide would leave -1; widths must stop at zero
    // instead.
    const auto tiny = LF::itemGeometry ({ 0, 0, 1, 4 }, true, true, 10.0f);
    EXPECT_EQ (tiny.background.getWidth(), 0.0f);
    EXPECT_EQ (tiny.tickSquare.getWidth(), 0.0f);
    EXPECT_EQ (tiny.textArea.getWidth(), 0);
}

TEST (RoundedDropDownPopup, PopupOpensInsideTheTopLevelComponent)
{
    juce::Component top;
    top.setSize (400, 300);
    RoundedDropDownContainer dropdown ("Mode");
    top.addAndMakeVisible (dropdown);
    dropdown.setItems ({ "A", "B" });
    auto& lf = dropdown.getDropDownLookAndFeel();
    juce::Label label;
    const auto options = lf.getOptionsForComboBoxPopupMenu (dropdown.getComboBox(), label);
    // With a parent component set, JUCE shows the menu inside that component instead of in a
    // desktop window of its own.
    EXPECT_EQ (options.getParentComponent(), &top);
    EXPECT_EQ (options.getTargetComponent(), &dropdown.getComboBox());
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), 16.0f);
    // The font follows this field on the next request, with no refresh call in between.
    dropdown.fontHeight = 13.0f;
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), 13.0f);
    EXPECT_TRUE (lf.getPopupMenuFont().isBold());
}

TEST (RoundedDropDown, DeletedBeforeItsPostedThemeSync)
{
    auto dropdown = std::make_unique<RoundedDropDownContainer> ("Mode");
    dropdown->setItems ({ "A" });
    dropdown->refreshThemeColours();
    // Deletion has to come before the message loop runs, so that whatever the calls above posted
    // is delivered after the drop-down is gone.
    dropdown.reset();
    pumpMessages (20); // the posted syncs find nothing and do nothing
    // There is no state left to compare: getting here without a crash is the result.
    SUCCEED();
}
} // namespace rounded_drop_down_container_test
