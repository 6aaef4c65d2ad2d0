/*
 * Drives the product state strip of a top bar (slots, copy, undo and redo) by real clicks in a
 * test window and checks what the processor holds afterwards. A click on a slot captures the live
 * state, applies a stored one or receives an armed copy; edits add rows to a history that undo and
 * redo walk, and the active slot follows along. Edits are committed by an asynchronous update, so
 * several tests run it by hand before they read the history or switch slots. The last test stands
 * apart from the fixture and places a correction panel beside the bar to edit real knobs.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/correction/PostDSPEQPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace top_bar_product_state_test
{
using namespace mendora::test;
using Action = HorizontalButtonWDualToggle::ProductStateActionButton;

// Lets a test tell a click that acted from one that had no effect; a test can set count to zero
// just before the click it measures.
struct NotificationCounter : ProductState::ActionStateListener
{
    void productStateActionStateChanged() override { ++count; }
    int count = 0;
};

/** A processor whose slot A holds the initial state (as after construction) and a top bar on
    screen; the system clipboard export goes to a string. */
class TopBarProductState : public ::testing::Test
{
protected:
    // The sink is replaced before any click, so a copy lands in the member string and leaves the
    // machine's clipboard alone. The window is built after the bar, which it shows by reference.
    void SetUp() override
    {
        ProductState::setSystemClipboardSink ([this] (const juce::String& text) { systemClipboard = text; });
        bar = std::make_unique<TopBarPanel> (processor.apvts, processor);
        bar->setBounds (0, 0, 1200, 40);
        window = std::make_unique<ui::TestWindow> (*bar, 1200, 40);
        processor.addProductStateActionListener (&counter);
    }

    // Undoes SetUp while the members still exist. The window goes before the bar it refers to, and
    // the sink is reset because its lambda holds this fixture's address, which the next test could
    // not use.
    void TearDown() override
    {
        processor.removeProductStateActionListener (&counter);
        window.reset();
        bar.reset();
        ProductState::setSystemClipboardSink (nullptr);
    }

    /** Clicks the strip's button as the user would. */
    void click (Action action)
    {
        auto* pill = bar->getPresetButton();
        pill->updateLayoutAndMarquee();
        // The action's number is also its slot index in the strip. The bounds are relative to the
        // pill, so its position is added to get a point in the window.
        const auto centre = pill->getSlotBounds ((int) action).getCentre().roundToInt() + pill->getPosition();
        window->click (centre);
    }

    float gain() { return bars::plainValue (processor.apvts, "output"); }
    void setGain (float db)
    {
        // Parameters are set in normalised form, so the decibel value is converted to the range 0
        // to 1 first.
        auto* p = processor.apvts.getParameter ("output");
        p->setValueNotifyingHost (p->convertTo0to1 (db));
    }

    bars::ScopedDeliverable deliverable { false };
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<TopBarPanel> bar;
    std::unique_ptr<ui::TestWindow> window;
    NotificationCounter counter;
    juce::String systemClipboard;
};

TEST_F (TopBarProductState, EmptySlotCapturesTheLiveStateAndAFilledSlotAppliesIt)
{
    // Slots are indexed from zero, so index 1 is slot B, which starts out empty.
    ASSERT_FALSE (processor.productStateSlots[1].holdsState());
    setGain (-6.0f);

    click (Action::SlotB);
    EXPECT_TRUE (processor.productStateSlots[1].holdsState());
    EXPECT_EQ (processor.productStateSlots[1].label, "Top bar slot");
    EXPECT_EQ (processor.activeProductStateSlot, 1);
    EXPECT_FLOAT_EQ (gain(), -6.0f) << "capturing leaves the live state alone";
    EXPECT_EQ (counter.count, 1);

    // B is already the active slot here, and clicking it still applies its stored state: the live
    // gain goes from 3 back to -6.
    setGain (3.0f);
    click (Action::SlotB);
    EXPECT_FLOAT_EQ (gain(), -6.0f) << "a filled slot applies its state";
    EXPECT_EQ (processor.activeProductStateSlot, 1);
}

TEST_F (TopBarProductState, CopyArmsAPasteThatTheNextSlotReceives)
{
    setGain (-4.0f);
    click (Action::Copy);
    EXPECT_TRUE (bar->isCopyArmed());
    EXPECT_TRUE (processor.productStateClipboard.holdsState());
    EXPECT_EQ (processor.productStateClipboard.label, "Top bar copy");
    EXPECT_TRUE (systemClipboard.contains ("ZAROProductStateClipboard"));

    // Moves the live gain away from the copied -4, so a slot that captured the live state would
    // show 5 and not the pasted value.
    setGain (5.0f);
    click (Action::SlotC);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_TRUE (processor.productStateSlots[2].holdsState());
    // The label tells the two paths apart: a paste keeps "Top bar copy", while a capture is
    // labelled "Top bar slot".
    EXPECT_EQ (processor.productStateSlots[2].label, "Top bar copy");
    EXPECT_EQ (processor.activeProductStateSlot, 2);
    EXPECT_FLOAT_EQ (gain(), -4.0f) << "the live state becomes the pasted row";
}

TEST_F (TopBarProductState, SecondCopyDisarmsAndKeepsTheFirstCopy)
{
    click (Action::Copy);
    // The timestamp and the exported text are kept because a second capture would replace them;
    // the gain is changed in between so that its state would differ too.
    const auto stamp = processor.productStateClipboard.timestampMillis;
    const auto exported = systemClipboard;
    setGain (2.0f);

    click (Action::Copy);
    EXPECT_FALSE (bar->isCopyArmed());
    EXPECT_EQ (processor.productStateClipboard.timestampMillis, stamp);
    EXPECT_EQ (systemClipboard, exported);

    // A disarmed slot click is an ordinary slot click again.
    click (Action::SlotD);
    EXPECT_EQ (processor.productStateSlots[3].label, "Top bar slot");
}

TEST_F (TopBarProductState, UndoAndRedoWalkTheHistoryAndKeepThePasteArmed)
{
    bars::edit (processor, "output", -6.0f);
    bars::edit (processor, "output", 2.0f);
    // Three rows: the initial state at 0 dB, then -6 and 2. Undo walks the index from 2 to 1 to 0,
    // and redo walks it back up.
    ASSERT_EQ (processor.productStateHistory.size(), 3u);

    click (Action::Copy);
    ASSERT_TRUE (bar->isCopyArmed());

    click (Action::Undo);
    EXPECT_FLOAT_EQ (gain(), -6.0f);
    EXPECT_TRUE (bar->isCopyArmed()) << "undo leaves the paste armed";
    click (Action::Undo);
    EXPECT_FLOAT_EQ (gain(), 0.0f);
    EXPECT_EQ (processor.productStateHistoryIndex, 0);

    // Cleared here so that only the click past the end of the history is counted.
    counter.count = 0;
    click (Action::Undo);
    EXPECT_EQ (processor.productStateHistoryIndex, 0);
    EXPECT_EQ (counter.count, 0) << "undo at the oldest row sends nothing";

    click (Action::Redo);
    click (Action::Redo);
    EXPECT_FLOAT_EQ (gain(), 2.0f);
    counter.count = 0;
    click (Action::Redo);
    EXPECT_EQ (processor.productStateHistoryIndex, 2);
    EXPECT_EQ (counter.count, 0) << "redo at the newest row sends nothing";
}

TEST_F (TopBarProductState, UndoRewritesTheActiveSlotWithTheUndoneState)
{
    click (Action::SlotB);
    ASSERT_EQ (processor.activeProductStateSlot, 1);
    // Both edits are made with B active. Undo goes back from 4 to -3, and B must then hold the -3
    // row, not the state it captured when it was first clicked.
    bars::edit (processor, "output", -3.0f);
    bars::edit (processor, "output", 4.0f);

    click (Action::Undo);
    EXPECT_EQ (processor.activeProductStateSlot, 1);
    const auto& slotB = processor.productStateSlots[1];
    ASSERT_TRUE (slotB.holdsState());
    EXPECT_EQ (slotB.label, processor.productStateHistory[(size_t) processor.productStateHistoryIndex].label);
    EXPECT_TRUE (ProductState::rowsHaveEqualState (slotB, processor.captureProductStateRow ({})));
}

TEST_F (TopBarProductState, NotificationsFromOtherThreadsReachTheBarOnTheMessageThread)
{
    // Detach the bar from the tree so only the notification can refresh the pill: it
    // re-derives the category from the stored choice.
    processor.apvts.state.removeListener (bar.get());
    processor.apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr);
    const auto before = bar->getPresetButton()->getButtonText();
    const auto expected = bar->toTitleCaseCategory ("GRAPHS_FULL") + ":";
    // Proves that the detached bar missed the property change; if the text were already right, the
    // checks below would show nothing.
    ASSERT_NE (before, expected);

    // Calls the listener method directly from a second thread. The join ends that thread before
    // the text is read, so the unchanged text means the refresh is waiting for the message loop.
    std::thread ([this] { bar->productStateActionStateChanged(); }).join();
    EXPECT_EQ (bar->getPresetButton()->getButtonText(), before) << "nothing touched off the message thread";
    pumpUntil ([&] { return bar->getPresetButton()->getButtonText() == expected; }, 1000);
    EXPECT_EQ (bar->getPresetButton()->getButtonText(), expected);
    EXPECT_EQ (bar->getSelectedCategory(), "GRAPHS_FULL");
}

// "bypass" has no display name, so its row has an empty label; it must still be committed.
TEST_F (TopBarProductState, BypassFromTheBarIsARowThatUndoRedoAndSlotsFollow)
{
    auto bypassed = [this] { return bars::plainValue (processor.apvts, "bypass") > 0.5f; };
    auto* bypassButton = bar->getBypassButton();
    ASSERT_NE (bypassButton, nullptr);
    ASSERT_TRUE (bypassButton->isShowing());

    window->click (*bypassButton);
    // Runs the pending asynchronous update at once, so the edit is in the history before it is
    // checked.
    processor.handleUpdateNowIfNeeded();
    ASSERT_TRUE (bypassed());
    ASSERT_EQ (processor.productStateHistory.size(), 2u);
    EXPECT_EQ (processor.productStateHistory.back().label, "");
    EXPECT_EQ (processor.productStateHistoryIndex, 1);

    click (Action::Undo);
    EXPECT_FALSE (bypassed());
    click (Action::Redo);
    EXPECT_TRUE (bypassed());

    // Slot B takes the bypassed state; switching bypass off there leaves slot A bypassed.
    click (Action::SlotB);
    window->click (*bypassButton);
    processor.handleUpdateNowIfNeeded();
    ASSERT_FALSE (bypassed());
    // The rows are the initial state, bypass on, the switch to B and bypass off. The undo and redo
    // in between only moved the index and added none.
    EXPECT_EQ (processor.productStateHistory.size(), 4u) << "the switch to B and the edit there";
    EXPECT_EQ (processor.productStateHistory.back().slot, 1);

    // Slot A was active when bypass went on, so it kept that state; the later edit belongs to B
    // alone.
    click (Action::SlotA);
    EXPECT_TRUE (bypassed());
    click (Action::SlotB);
    EXPECT_FALSE (bypassed());
}

// However a value is entered into a knob (typed into its value, or dragged), the edit ends as
// one: it reaches the active slot, so leaving the slot and coming back brings it back.
TEST (TopBarProductStateWithKnobs, EveryWayOfEnteringAKnobValueIsKeptByTheActiveSlot)
{
    bars::ScopedDeliverable deliverable { false };
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getPostDSPEQTree();
    juce::Component host;
    TopBarPanel bar (processor.apvts, processor);
    PostDSPEQPanel panel (tree, processor.getPostDSPEQProcessor(), &processor);
    host.setSize (1200, 760);
    host.addAndMakeVisible (bar);
    bar.setBounds (0, 0, 1200, 40);
    host.addAndMakeVisible (panel);
    panel.setBounds (0, 40, 1000, 720);
    ui::TestWindow window (host, 1200, 760);

    // The bar sits at the host's origin, so a point in the bar is also a point in the window. The
    // pending update is run after the click, so the switch is complete when the helper returns.
    const auto clickSlot = [&] (Action action)
    {
        auto* pill = bar.getPresetButton();
        pill->updateLayoutAndMarquee();
        window.click (pill->getSlotBounds ((int) action).getCentre().roundToInt() + pill->getPosition());
        processor.handleUpdateNowIfNeeded();
    };
    const auto typeInto = [&] (RotaryKnobContainer& knob, const char* text)
    {
        knob.valueLabel.showEditor();
        auto* editor = knob.valueLabel.getCurrentTextEditor();
        // A failed ASSERT inside a lambda leaves only the lambda; the caller then stops at its own
        // check that the value has changed.
        ASSERT_NE (editor, nullptr);
        editor->setText (text);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (20); // the editor reports the return key through the message loop
    };
    const auto dragDown = [&] (RotaryKnobContainer& knob, int pixels)
    {
        // From the arc beside the value, which takes its own clicks.
        const auto area = host.getLocalArea (&knob.slider, knob.slider.getLocalBounds());
        // The start lies a third of the slider's height above its centre: for a slider 90 pixels
        // high, 30 pixels up.
        const auto start = area.getCentre().translated (0, -area.getHeight() / 3);
        window.drag (start, start.translated (0, pixels), 8);
    };
    const auto value = [&] (const char* id) { return tree.getRawParameterValue (id)->load(); };

    clickSlot (Action::SlotB); // B takes the live state and becomes the active slot
    ASSERT_EQ (processor.activeProductStateSlot, 1);
    // Read while both slots hold the same state, so these are the values that A must show each
    // time the test returns to it.
    const float mixInA = value ("postdsp_wet_dry"), gainInA = value ("postdsp_gain_db");

    struct Entry
    {
        const char* how;
        const char* id;
        std::function<void()> enter;
    };
    const Entry entries[] {
        { "mix typed", "postdsp_wet_dry", [&] { typeInto (*panel.mixKnob, "60"); } },
        { "gain typed", "postdsp_gain_db", [&] { typeInto (*panel.gainKnob, "-4.5"); } },
        { "mix dragged", "postdsp_wet_dry", [&] { dragDown (*panel.mixKnob, 40); } },
    };

    // The entries build on each other: the typed mix stays in B while the gain is edited, and the
    // drag starts from that mix. After each one, A must show its old values and B the new one.
    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.how);
        const float before = value (entry.id);
        entry.enter();
        processor.handleUpdateNowIfNeeded(); // the message loop's turn that commits the edit
        const float entered = value (entry.id);
        // Without a real change, the comparison after the slot switches would pass even if nothing
        // had been kept.
        ASSERT_NE (entered, before) << "the entry changed nothing";

        clickSlot (Action::SlotA);
        EXPECT_FLOAT_EQ (value ("postdsp_wet_dry"), mixInA);
        EXPECT_FLOAT_EQ (value ("postdsp_gain_db"), gainInA);
        clickSlot (Action::SlotB);
        EXPECT_FLOAT_EQ (value (entry.id), entered);
    }
}
} // namespace top_bar_product_state_test
