/*
 * Covers saving and restoring the processor's state, the undo history, the state slots and the
 * clipboard export. A state spans two trees, the main one in apvts and the PostDSPEQ one with the
 * correction curve, and the helpers hide which tree a parameter belongs to. Parameter values are
 * in place when a restore returns, but migrations, and the history reset after a restore from
 * another thread, wait for the message thread, so those tests pump before they look. History rows
 * come from gesture ends and from certain property changes, and a restore replaces them with one
 * row labelled Loaded state.
 */
#include <gtest/gtest.h>

#include "processor/PluginStateBlob.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"

#include <thread>

namespace processor_state_test
{
using mendora::test::pumpMessages;

// Looks in the main tree first and in the PostDSPEQ tree second, so a test can name a parameter
// without knowing where it lives.
juce::RangedAudioParameter& parameter (ZAROLimiterAudioProcessor& p, const char* id)
{
    auto* found = p.apvts.getParameter (id);
    if (found == nullptr)
        found = p.getPostDSPEQTree().getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

// Parameters store a normalised value from 0 to 1; the parameter's own range turns it back into
// decibels, a choice index or a switch state.
float plainValue (ZAROLimiterAudioProcessor& p, const char* id)
{
    auto& param = parameter (p, id);
    return param.convertFrom0to1 (param.getValue());
}

// Changes the value without a gesture around it. Use edit where the test needs a history row.
void setPlain (ZAROLimiterAudioProcessor& p, const char* id, float value)
{
    auto& param = parameter (p, id);
    param.setValueNotifyingHost (param.convertTo0to1 (value));
}

// One user edit: a gesture around a value change, as a knob or button makes it.
void edit (ZAROLimiterAudioProcessor& p, const char* id, float value)
{
    auto& param = parameter (p, id);
    param.beginChangeGesture();
    param.setValueNotifyingHost (param.convertTo0to1 (value));
    param.endChangeGesture();
    p.handleUpdateNowIfNeeded(); // the message loop's turn that commits the history row
}

juce::MemoryBlock save (ZAROLimiterAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

void restore (ZAROLimiterAudioProcessor& p, const juce::MemoryBlock& blob)
{
    p.setStateInformation (blob.getData(), (int) blob.getSize());
}

// Stores a small curve of three frequencies with separate left and right gains. It ends up as the
// postdsp_curve_blob property of the PostDSPEQ tree, and the result tells whether it was stored.
bool loadCurve (ZAROLimiterAudioProcessor& p)
{
    std::vector<float> f { 20.0f, 1000.0f, 20000.0f }, l { 3.0f, 0.0f, -2.0f }, r { 1.0f, 0.0f, -1.0f };
    return p.getPostDSPEQProcessor().storeCorrectionBlobInVTS (f, l, r, "Test curve");
}

//==============================================================================
TEST (ProcessorState, EveryKindOfValueAndTheCurveSurviveSaveAndRestore)
{
    juce::MemoryBlock blob;
    // Blob and curve text are declared outside the block because the source is destroyed before
    // the target exists: whatever the target shows can have come from the blob alone.
    juce::String curveBlob;

    {
        ZAROLimiterAudioProcessor source;
        setPlain (source, "postdsp_gain_db", -4.5f);       // float, correction tree
        setPlain (source, "bypass", 1.0f);                 // bool
        setPlain (source, "factory_drive_mode", 2.0f);     // choice
        setPlain (source, "current_language", 4.0f);       // int
        source.apvts.state.setProperty ("currentPresetName", "Studio", nullptr);
        source.apvts.state.setProperty ("ui_editor_right_column_width", 480, nullptr);
        // A state saved before the default revisions existed (fresh instances carry both).
        source.apvts.state.removeProperty ("graph_layout_defaults_revision", nullptr);
        source.apvts.state.removeProperty ("forced_state_defaults_revision", nullptr);
        ASSERT_TRUE (loadCurve (source));
        // Kept as text so that the restored property can be compared with it exactly.
        curveBlob = source.getPostDSPEQTree().state["postdsp_curve_blob"].toString();
        ASSERT_TRUE (curveBlob.isNotEmpty());
        blob = save (source);
    }

    ZAROLimiterAudioProcessor target;
    restore (target, blob);

    EXPECT_FLOAT_EQ (plainValue (target, "postdsp_gain_db"), -4.5f);
    EXPECT_FLOAT_EQ (plainValue (target, "bypass"), 1.0f);
    EXPECT_FLOAT_EQ (plainValue (target, "current_language"), 4.0f);
    EXPECT_EQ (target.apvts.state["currentPresetName"].toString(), "Studio");
    EXPECT_EQ (target.getPostDSPEQTree().state["postdsp_curve_blob"].toString(), curveBlob);
    // The property alone is not enough: the restore must also rebuild the curve object from it,
    // name included.
    ASSERT_NE (target.getPostDSPEQProcessor().getCorrectionCurve(), nullptr);
    EXPECT_EQ (target.getPostDSPEQProcessor().getCorrectionCurve()->name, "Test curve");

    // The source had no forced-defaults mark: the restore corrected the drive mode once.
    EXPECT_FLOAT_EQ (plainValue (target, "factory_drive_mode"), 1.0f);
    // The saved 480 gives way to 600 for the same reason, as the layout mark was missing too.
    EXPECT_EQ ((int) target.apvts.state["ui_editor_right_column_width"], 600);
}

TEST (ProcessorState, DefaultRevisionsApplyOnceAndTheCorrectedValueIsSaved)
{
    ZAROLimiterAudioProcessor processor;
    setPlain (processor, "factory_drive_mode", 2.0f);
    processor.apvts.state.removeProperty ("graph_layout_defaults_revision", nullptr);
    processor.apvts.state.removeProperty ("forced_state_defaults_revision", nullptr);
    // Saves and restores the same instance. The save carries 2 for the drive mode and neither
    // mark, which makes it an old state.
    restore (processor, save (processor));

    EXPECT_EQ (processor.apvts.state["forced_state_defaults_revision"].toString(), "2026-07-03-factory-drive-mode-default-v1");
    EXPECT_EQ (processor.apvts.state["graph_layout_defaults_revision"].toString(), "2026-09-30-split-column-width-600-v1");
    EXPECT_FLOAT_EQ (plainValue (processor, "factory_drive_mode"), 1.0f);

    // The saved blob carries the corrected value beside the mark.
    const auto saved = PluginStateBlob::read (save (processor).getData(), (int) save (processor).getSize());
    // In the saved tree a parameter is a child with an id and a value property. The lookup gives
    // an invalid tree if there is none, hence the check before the value is read.
    const auto entry = saved.mainTree.getChildWithProperty ("id", "factory_drive_mode");
    ASSERT_TRUE (entry.isValid());
    EXPECT_FLOAT_EQ ((float) entry["value"], 1.0f);
    EXPECT_EQ (saved.mainTree["forced_state_defaults_revision"].toString(), "2026-07-03-factory-drive-mode-default-v1");

    // With both marks stored, a later restore changes neither value.
    setPlain (processor, "factory_drive_mode", 2.0f);
    processor.apvts.state.setProperty ("ui_editor_right_column_width", 300, nullptr);
    // This save carries both marks, so 2 and 300 come back as they were. Without the marks they
    // would become 1 and 600 again.
    restore (processor, save (processor));
    EXPECT_FLOAT_EQ (plainValue (processor, "factory_drive_mode"), 2.0f);
    EXPECT_EQ ((int) processor.apvts.state["ui_editor_right_column_width"], 300);
}

// A new instance's state already holds every default the revisions bring: a choice made in it
// survives the reload of its project.
TEST (ProcessorState, AChoiceMadeInANewInstanceSurvivesTheFirstReload)
{
    juce::MemoryBlock blob;
    {
        ZAROLimiterAudioProcessor created;
        setPlain (created, "factory_drive_mode", 2.0f);
        created.apvts.state.setProperty ("ui_editor_right_column_width", 420, nullptr);
        // Unlike in the tests above, no mark is removed before the save, so the reload has no
        // default to bring in.
        blob = save (created);
    }

    ZAROLimiterAudioProcessor reloaded;
    restore (reloaded, blob);
    EXPECT_FLOAT_EQ (plainValue (reloaded, "factory_drive_mode"), 2.0f);
    EXPECT_EQ ((int) reloaded.apvts.state["ui_editor_right_column_width"], 420);
}

TEST (ProcessorState, UnreadableOrForeignBlobsLeaveBothTreesAndResetTheHistory)
{
    ZAROLimiterAudioProcessor processor;
    setPlain (processor, "postdsp_gain_db", 3.0f);
    processor.apvts.state.setProperty ("currentPresetName", "Keep me", nullptr);
    ASSERT_TRUE (loadCurve (processor));
    const auto curveBlob = processor.getPostDSPEQTree().state["postdsp_curve_blob"].toString();

    // A well-formed tree of another type: it can be read, but it is not this processor's state.
    juce::MemoryOutputStream foreignStream;
    juce::ValueTree ("SomethingElse").writeToStream (foreignStream);
    const juce::uint8 eightBytes[] = { 9, 8, 7, 6, 5, 4, 3, 2 };

    // The three inputs are unreadable bytes, a foreign tree, and a null pointer with size 0. They
    // go to one processor in turn, so its values have to survive each of them.
    for (auto [data, size] : { std::pair<const void*, int> { eightBytes, 8 },
                               std::pair<const void*, int> { foreignStream.getData(), (int) foreignStream.getDataSize() },
                               std::pair<const void*, int> { nullptr, 0 } })
    {
        processor.setStateInformation (data, size);
        EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), 3.0f);
        EXPECT_EQ (processor.apvts.state["currentPresetName"].toString(), "Keep me");
        EXPECT_EQ (processor.getPostDSPEQTree().state["postdsp_curve_blob"].toString(), curveBlob);
        // The history starts over even though nothing was applied: one row, with the cursor on it.
        ASSERT_EQ (processor.productStateHistory.size(), 1u);
        EXPECT_EQ (processor.productStateHistory.front().label, "Loaded state");
        EXPECT_EQ (processor.productStateHistoryIndex, 0);
    }
}

TEST (ProcessorState, RestoreFromAnotherThreadHandsTheHistoryToTheMessageThread)
{
    ZAROLimiterAudioProcessor source;
    setPlain (source, "current_language", 3.0f);
    const auto blob = save (source);

    ZAROLimiterAudioProcessor target;
    edit (target, "current_language", 1.0f);
    // The Initial row and the one from the edit.
    ASSERT_EQ (target.productStateHistory.size(), 2u);

    std::thread host ([&] { restore (target, blob); });
    // The join makes sure the restore has returned. The parameter already has its new value then,
    // while the history is left for the message thread.
    host.join();

    EXPECT_FLOAT_EQ (plainValue (target, "current_language"), 3.0f);
    mendora::test::pumpUntil ([&] { return target.productStateHistory.size() == 1; }, 2000);
    // Repeats the condition of the wait as an assertion, so a timeout stops the test before front
    // is read.
    ASSERT_EQ (target.productStateHistory.size(), 1u);
    EXPECT_EQ (target.productStateHistory.front().label, "Loaded state");
}

// A host restores a state saved before a migration existed into an instance whose editor
// never opens: the migration still runs, and the next save carries its result.
TEST (ProcessorState, RestoredOldStateIsMigratedBeforeTheNextSave)
{
    ZAROLimiterAudioProcessor old;
    // Mark removed and style 0 make this state one the background migration applies to.
    old.apvts.state.removeProperty ("background_default_revision", nullptr);
    setPlain (old, "backgroundStyle", 0.0f);
    const auto oldBlob = save (old);

    ZAROLimiterAudioProcessor processor;
    restore (processor, oldBlob);
    ASSERT_FLOAT_EQ (plainValue (processor, "backgroundStyle"), 0.0f) << "the migration runs after the restore returns";

    // The migration was posted by the restore. Saving before this wait would store style 0 again.
    mendora::test::pumpUntil ([&] { return plainValue (processor, "backgroundStyle") == 25.0f; }, 2000);

    ZAROLimiterAudioProcessor reloaded;
    restore (reloaded, save (processor));
    // The saved result has to load as 25 with its mark, so the reloaded instance has nothing left
    // to migrate.
    EXPECT_FLOAT_EQ (plainValue (reloaded, "backgroundStyle"), 25.0f);
    EXPECT_EQ (reloaded.apvts.state["background_default_revision"].toString(), "2026-10-default-background-v1");
}

// A host thread restoring state while the message thread commits history rows: the restore's
// depth counter is shared by both (run under ThreadSanitizer too). The blob carries both
// revision marks, so the restore itself writes no properties outside the tree's lock.
TEST (ProcessorState, RestoresOnAHostThreadRaceHistoryCommitsSafely)
{
    ZAROLimiterAudioProcessor source;
    setPlain (source, "output", -4.0f);
    const auto blob = save (source);

    ZAROLimiterAudioProcessor processor;
    // One restore on this thread first, so that both threads start from the restored state.
    restore (processor, blob);
    // Written by the host thread and read by the loop below, hence atomic.
    std::atomic<bool> restoring { true };

    std::thread host ([&]
    {
        for (int i = 0; i < 40; ++i)
            restore (processor, blob);

        restoring = false;
    });

    auto& output = parameter (processor, "output");
    int commits = 0;

    // Goes on while the host thread is restoring, and makes at least ten commits even if that
    // thread finishes early.
    while (restoring || commits < 10)
    {
        // The value walks from -6 to 5 and starts again, so two commits in a row never carry the
        // same one.
        output.setValueNotifyingHost (output.convertTo0to1 ((float) (commits % 12) - 6.0f));
        processor.commitProductStateHistoryRow ("Edit");
        ++commits;
    }

    host.join();
    // Whatever the order in which the threads met, the number of rows must stay within the limit.
    EXPECT_LE (processor.productStateHistory.size(), (size_t) processor.productStateHistoryLimit);

    // The last restore's history reset runs on the message thread after every commit above.
    mendora::test::pumpUntil ([&] { return processor.productStateHistory.size() == 1; }, 2000);
    ASSERT_EQ (processor.productStateHistory.size(), 1u);
    EXPECT_EQ (processor.productStateHistory.front().label, "Loaded state");
    // Each restore has to undo its own increment of the depth. An update lost between the threads
    // would leave the counter off zero.
    EXPECT_EQ (processor.productStateRestoreDepth.load(), 0);
}

//==============================================================================
TEST (ProductStateHistory, GestureEndsCommitRowsThatUndoAndRedoWalk)
{
    ZAROLimiterAudioProcessor processor;
    // A new instance has a single row, the oldest state that undo can reach.
    ASSERT_EQ (processor.productStateHistory.size(), 1u);
    EXPECT_EQ (processor.productStateHistory.front().label, "Initial");
    EXPECT_EQ (processor.activeProductStateSlot, 0);

    // A row from a gesture is labelled with the parameter's name, here asked for with at most 64
    // characters.
    const auto name = parameter (processor, "postdsp_gain_db").getName (64);
    edit (processor, "postdsp_gain_db", -6.0f);
    edit (processor, "postdsp_gain_db", 2.0f);
    ASSERT_EQ (processor.productStateHistory.size(), 3u);
    EXPECT_EQ (processor.productStateHistory.back().label, name);
    // Rows are Initial, -6 and 2, with the cursor on the newest. The two undos below move it from
    // 2 to 1 and then to 0, and so bring back -6 and the initial 0.
    EXPECT_EQ (processor.productStateHistoryIndex, 2);

    processor.undoProductState();
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), -6.0f);
    processor.undoProductState();
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), 0.0f);
    EXPECT_FALSE (processor.canUndoProductState());
    processor.undoProductState();  // at the oldest row: nothing
    EXPECT_EQ (processor.productStateHistoryIndex, 0);

    // Moves the cursor from row 0 to row 1, the -6 state.
    processor.redoProductState();
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), -6.0f);
    EXPECT_EQ (processor.productStateHistory.size(), 3u) << "undo and redo commit nothing";

    // A new edit after undo drops the rows after the cursor.
    edit (processor, "postdsp_gain_db", 5.0f);
    // The cursor stood on row 1, so row 2 was dropped and the new state took its place: three rows
    // again, and nothing left to redo.
    ASSERT_EQ (processor.productStateHistory.size(), 3u);
    EXPECT_EQ (processor.productStateHistoryIndex, 2);
    EXPECT_FALSE (processor.canRedoProductState());
}

TEST (ProductStateHistory, KeepsTheNewestFortyRows)
{
    ZAROLimiterAudioProcessor processor;

    // The sign alternates and the size grows, -0.25, 0.5, -0.75 and so on, so each edit really
    // changes the value.
    for (int i = 1; i <= 45; ++i)
        edit (processor, "postdsp_gain_db", (float) (i % 2 == 0 ? i : -i) * 0.25f);

    // Initial and 45 edits make 46 rows. The oldest six are dropped, Initial among them, and the
    // cursor stays on the newest, index 39.
    EXPECT_EQ (processor.productStateHistory.size(), 40u);
    EXPECT_EQ (processor.productStateHistoryIndex, 39);
    EXPECT_NE (processor.productStateHistory.front().label, "Initial");
}

TEST (ProductStateHistory, PropertyChangesCommitOnceWithTheirLabel)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.apvts.state;
    state.setProperty ("currentPresetDirty", false, nullptr);
    // Lets anything posted so far finish, so that the count taken next is a steady starting point.
    pumpMessages (20);
    const auto before = processor.productStateHistory.size();

    state.setProperty ("currentPresetName", "A", nullptr);
    state.setProperty ("currentPresetCategory", "B", nullptr);
    pumpMessages (50);
    // Two properties changed before the message loop had a turn, and they share one row.
    ASSERT_EQ (processor.productStateHistory.size(), before + 1);
    EXPECT_EQ (processor.productStateHistory.back().label, "Preset tracking");
    // Changing the preset's own name and category does not make the preset dirty, whereas the
    // device preference below does.
    EXPECT_FALSE ((bool) state["currentPresetDirty"]);

    state.setProperty ("force_volume_slider", true, nullptr);
    pumpMessages (50);
    EXPECT_EQ (processor.productStateHistory.back().label, "Device preference");
    EXPECT_TRUE ((bool) state["currentPresetDirty"]);

    const auto after = processor.productStateHistory.size();
    state.setProperty ("ui_editor_main_w", 1234, nullptr);
    pumpMessages (50);
    EXPECT_EQ (processor.productStateHistory.size(), after) << "other properties commit nothing";

    ASSERT_TRUE (loadCurve (processor));
    pumpMessages (50);
    EXPECT_EQ (processor.productStateHistory.back().label, "PostDSPEQ correction");
}

TEST (ProductStateHistory, ChangesDuringARestoreCommitNothing)
{
    ZAROLimiterAudioProcessor source;
    source.apvts.state.setProperty ("currentPresetName", "Other", nullptr);
    setPlain (source, "postdsp_gain_db", -2.0f);
    const auto blob = save (source);

    ZAROLimiterAudioProcessor target;
    restore (target, blob);
    // Gives a commit that was wrongly posted during the restore the chance to run and be seen.
    pumpMessages (50);
    ASSERT_EQ (target.productStateHistory.size(), 1u);
    EXPECT_EQ (target.productStateHistory.front().label, "Loaded state");
}

TEST (ProductStateSlots, EmptySlotStoresFilledSlotAppliesAndLayoutIsPreserved)
{
    ZAROLimiterAudioProcessor processor;
    int notifications = 0;

    struct Counter : ProductState::ActionStateListener
    {
        int& count;
        explicit Counter (int& c) : count (c) {}
        void productStateActionStateChanged() override { ++count; }
    } counter (notifications);
    processor.addProductStateActionListener (&counter);

    setPlain (processor, "postdsp_gain_db", -3.0f);
    // Slot 0 is active at the start, and its stored state still has gain 0: the -3 was set without
    // a gesture and is not written into it by this switch.
    processor.selectProductStateSlot (1);  // empty: stores the live state, changes nothing
    EXPECT_EQ (processor.activeProductStateSlot, 1);
    EXPECT_TRUE (processor.productStateSlots[1].holdsState());
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), -3.0f);

    processor.apvts.state.setProperty ("ui_editor_right_column_width", 777, nullptr);
    processor.selectProductStateSlot (0);  // filled with the initial state: applies it
    EXPECT_EQ (processor.activeProductStateSlot, 0);
    // Back from -3 to the 0 that slot 0 holds.
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), 0.0f);
    // The width was set while slot 1 was active. Applying slot 0 replaces the sound settings but
    // leaves this property alone.
    EXPECT_EQ ((int) processor.apvts.state["ui_editor_right_column_width"], 777) << "layout is kept";
    EXPECT_GE (notifications, 2);

    // The counter is declared after the processor and so is destroyed first; it has to leave the
    // listener list before that.
    processor.removeProductStateActionListener (&counter);
}

// Undo across a slot switch: after A is selected and edited twice, two undos bring back A's
// own state, never the last state of the slot used before (B's curve and MIX), and a later
// edit leaves A with its curve.
TEST (ProductStateSlots, UndoAfterASlotSwitchKeepsTheSlotsOwnCurve)
{
    ZAROLimiterAudioProcessor processor;
    // Reads the curve of the live state, whereas slotCurve reads the one stored in a slot. The two
    // can differ, which is what this test watches.
    const auto curveOf = [&processor] { return processor.getPostDSPEQTree().state["postdsp_curve_blob"].toString(); };
    const auto slotCurve = [&processor] (int slot)
    { return processor.productStateSlots[(size_t) slot].postDSPEQState["postdsp_curve_blob"].toString(); };
    const auto loadCurveWithLevel = [&processor] (float level, const char* name)
    {
        std::vector<float> f { 20.0f, 1000.0f, 20000.0f }, l { level, 0.0f, -2.0f }, r { level, 0.0f, -1.0f };
        EXPECT_TRUE (processor.getPostDSPEQProcessor().storeCorrectionBlobInVTS (f, l, r, name));
        // The row for a new curve is committed from the message loop, so it must run before the
        // next step.
        pumpMessages (50);
    };

    ASSERT_EQ (processor.activeProductStateSlot, 0);
    loadCurveWithLevel (3.0f, "Curve A");
    const auto curveA = curveOf();

    // Slot 1 is empty and takes over the live state, curve A included. Curve B and the mix of 60
    // are then set while it is active.
    processor.selectProductStateSlot (1);
    loadCurveWithLevel (-4.0f, "Curve B");
    const auto curveB = curveOf();
    ASSERT_NE (curveA, curveB);
    edit (processor, "postdsp_wet_dry", 60.0f);

    ASSERT_TRUE (processor.copyLiveProductStateToInternalClipboard ("Top bar copy"));
    // Slot 3 receives a copy of the live state with curve B, without becoming the active slot.
    processor.pasteProductStateClipboardIntoSlot (3);
    processor.selectProductStateSlot (2);

    processor.selectProductStateSlot (0);
    // Selecting slot 0 brings back what it holds, curve A and a mix of 100, since the 60 belongs
    // to slot 1.
    ASSERT_EQ (curveOf(), curveA);
    ASSERT_FLOAT_EQ (plainValue (processor, "postdsp_wet_dry"), 100.0f);
    edit (processor, "postdsp_gain_db", -3.0f);
    edit (processor, "postdsp_fir_size", 1.0f); // 8192 taps

    processor.undoProductState();
    // The first undo takes back the filter size and leaves the gain at -3. The second one lands on
    // the state as it was right after the switch to slot 0, with gain 0.
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), -3.0f);
    processor.undoProductState();
    EXPECT_EQ (processor.activeProductStateSlot, 0);
    EXPECT_EQ (curveOf(), curveA);
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_wet_dry"), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), 0.0f);
    EXPECT_EQ (slotCurve (0), curveA);

    // The next edit drops the redo rows; every slot still holds its own curve.
    edit (processor, "postdsp_gain_db", -1.0f);
    EXPECT_EQ (slotCurve (0), curveA);
    EXPECT_EQ (slotCurve (1), curveB);
    EXPECT_EQ (slotCurve (3), curveB);

    // Undoing further goes back into the slot the older rows were taken in, not into A.
    while (processor.canUndoProductState() && processor.activeProductStateSlot == 0)
        processor.undoProductState();
    // The loop above stops as soon as an undo leads into another slot, or when no row is left.
    // Reaching a row taken in another slot must also change the active slot.
    EXPECT_NE (processor.activeProductStateSlot, 0);
    EXPECT_EQ (slotCurve (0), curveA);
}

TEST (ProductStateClipboard, ExportsTheSpecifiedXml)
{
    juce::String copied;
    // The sink receives the text in place of the system clipboard, so the test does not touch the
    // user's own.
    ProductState::setSystemClipboardSink ([&] (const juce::String& text) { copied = text; });

    ZAROLimiterAudioProcessor processor;
    EXPECT_TRUE (processor.copyLiveProductStateToInternalClipboard ("Top bar copy"));
    processor.copyLiveProductStateToSystemClipboard ("Top bar copy");
    // The sink outlives this test, while its lambda refers to the local string, so it has to be
    // cleared before the function returns.
    ProductState::setSystemClipboardSink (nullptr);

    // Declaration, blank line and CRLF endings are compared as raw text, because parsing would
    // hide them.
    EXPECT_TRUE (copied.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZAROProductStateClipboard"));
    EXPECT_TRUE (copied.endsWith ("\r\n"));

    auto xml = juce::parseXML (copied);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ZAROProductStateClipboard");
    EXPECT_EQ (xml->getIntAttribute ("formatVersion"), 1);
    EXPECT_EQ (xml->getStringAttribute ("productName"), "MendoraEQ");
    EXPECT_EQ (xml->getStringAttribute ("label"), "Top bar copy");
    EXPECT_TRUE (xml->hasAttribute ("timestampMillis"));
    EXPECT_TRUE (xml->hasAttribute ("macroRouterBlob"));
    // The order of the attributes is part of the format: formatVersion comes first and
    // macroRouterBlob fifth.
    EXPECT_EQ (xml->getAttributeName (0), "formatVersion");
    EXPECT_EQ (xml->getAttributeName (4), "macroRouterBlob");

    // The order of the children is fixed as well. The second and third elements are written even
    // though they stay empty.
    const char* children[] = { "MainState", "ConvolutionState", "CrossfeedState", "PostDSPEQState" };
    ASSERT_EQ (xml->getNumChildElements(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), children[i]);

    // MainState is a wrapper; the parameter tree itself is its first child.
    EXPECT_EQ (xml->getChildElement (0)->getChildElement (0)->getTagName(), "Parameters");
    EXPECT_EQ (xml->getChildElement (1)->getNumChildElements(), 0);
    EXPECT_EQ (xml->getChildElement (2)->getNumChildElements(), 0);
    EXPECT_EQ (xml->getChildElement (3)->getNumChildElements(), 1);
}

TEST (ProcessorState, ParametersAStoredStateLacksKeepTheirValues)
{
    ZAROLimiterAudioProcessor processor;
    setPlain (processor, "current_language", 5.0f);
    setPlain (processor, "postdsp_gain_db", -7.0f);

    // An older single-tree state: one parameter, no correction tree.
    juce::MemoryBlock blob;
    // JUCE's own binary form of an XML state. It names bypass and a preset, and neither of the two
    // parameters set above.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML ("<Parameters currentPresetName=\"Old\"><PARAM id=\"bypass\" value=\"1\"/></Parameters>"), blob);
    restore (processor, blob);

    EXPECT_FLOAT_EQ (plainValue (processor, "bypass"), 1.0f);
    // Language and gain are absent from the stored state, so they keep 5 and -7 and do not fall
    // back to their defaults. The preset name comes from the stored tree.
    EXPECT_FLOAT_EQ (plainValue (processor, "current_language"), 5.0f);
    EXPECT_FLOAT_EQ (plainValue (processor, "postdsp_gain_db"), -7.0f);
    EXPECT_EQ (processor.apvts.state.getType().toString(), "Parameters");
    EXPECT_EQ (processor.apvts.state["currentPresetName"].toString(), "Old");
}
} // namespace processor_state_test
