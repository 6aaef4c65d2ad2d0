/*
 * Drives the preset page's factory reset from question to answer on a processor that has first
 * been moved away from its defaults. A yes has to restore the listed parameters, preset
 * properties, correction curve and graph layouts as one history row, while unlisted parameters and
 * the new-instance choice keep their values. A no, or an answer that comes after the page has
 * gone, must change nothing. The cases open the page, dirty the state, answer through the dialog's
 * callback and let messages settle before checking.
 */
#include "PresetBrowserTestSupport.h"

#include "ui/editor/GraphLayoutStore.h"

namespace factory_reset_test
{
using namespace mendora::test;
using namespace mendora::test::presets;

// The counter works only in cases that assign the page's close callback themselves, which they do
// after opening the page and before the reset.
class FactoryReset : public PresetBrowserTest
{
protected:
    int closeRequests = 0;

    /** Changes listed and unlisted parameters, the preset properties, the curve and the layouts. */
    void dirtyEverything()
    {
        auto& main = processor->apvts;
        setPlainValue (main, "output", 6.0f);
        setPlainValue (main, "loudnessMeterEnabled", 1.0f);
        setPlainValue (main, "bypass", 1.0f);
        setPlainValue (main, "tooltip_enabled", 0.0f);   // not listed: stays
        setPlainValue (main, "factory_drive_mode", 2.0f); // not listed: stays
        setPlainValue (processor->getPostDSPEQTree(), "postdsp_gain_db", -6.0f);
        // Lives as a property of the correction tree and not as a parameter, so putting parameters
        // back to their defaults would not remove it.
        processor->getPostDSPEQTree().state.setProperty ("postdsp_curve_blob", "20,1\n1000,2\n20000,-1", nullptr);

        auto& state = main.state;
        state.setProperty ("currentPresetName", "Room", nullptr);
        state.setProperty ("currentPresetCategory", "POSTDSPEQ", nullptr);
        state.setProperty ("currentPresetFilePath", "/somewhere/Room.xml", nullptr);
        state.setProperty ("currentPresetDirty", true, nullptr);

        GraphLayout::Store::commitText (main, GraphLayout::PanelMode::Full, "<GraphLayout version=\"1\" mode=\"full\">\n</GraphLayout>\n");
        GraphLayout::Store::commitText (main, GraphLayout::PanelMode::Split, "<GraphLayout version=\"1\" mode=\"split\">\n</GraphLayout>\n");
        juce::PropertiesFile settings (GraphLayout::Store::getSettingsFile(), GraphLayout::Store::createPropertiesOptions());
        settings.setValue ("new_instance_layout", 1);
        // Writes the choice to disk, because the later check opens the settings file through a new
        // object that sees only what was saved.
        settings.saveIfNeeded();

        // Records the dirtied state as a history row, the one an undo of the reset has to return
        // to, with output at 6.
        processor->commitProductStateHistoryRow ("Before reset");
    }

    // Answers through the callback instead of a click. A failed assertion here leaves only this
    // helper, so the calling test goes on to its own checks.
    void confirmReset()
    {
        page->showFactoryResetConfirmation();
        ASSERT_NE (page->getConfirmDialog(), nullptr);
        page->getConfirmDialog()->onResult (true);
        settle();
    }
};

TEST_F (FactoryReset, QuestionTextsAndCancel)
{
    openPage();
    page->onBrowserCloseRequested = [this] { ++closeRequests; };
    dirtyEverything();

    page->showFactoryResetConfirmation();
    // Asked twice on purpose: the second request must not stack another dialog on the layer.
    page->showFactoryResetConfirmation();
    EXPECT_EQ (page->getDialogLayer().getNumChildComponents(), 1) << "one question on screen";
    auto* question = page->getConfirmDialog();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getTitle(), "Restore Factory Defaults");
    EXPECT_TRUE (question->getMessage().startsWith ("Reset the full plugin to its factory-default state?"));
    EXPECT_EQ (question->getConfirmButton().getButtonText(), "Reset");
    EXPECT_EQ (question->getCancelButton().getButtonText(), "Cancel");
    ui::TestWindow window (*holder, 942, 600);
    ui::snapshotToPng (*holder, "preset_browser_factory_reset_question");

    // Taken after the dirtying has added its own row, so an equal size later means the refusal
    // added none.
    const auto rows = processor->productStateHistory.size();
    question->onResult (false);
    settle();
    EXPECT_EQ (page->getConfirmDialog(), nullptr);
    EXPECT_FLOAT_EQ (plainValueOf (processor->apvts, "output"), 6.0f);
    EXPECT_EQ (state()["currentPresetName"].toString(), "Room");
    EXPECT_TRUE (state().hasProperty ("graph_layout_full"));
    EXPECT_EQ (processor->productStateHistory.size(), rows);
    EXPECT_EQ (closeRequests, 0);
}

TEST_F (FactoryReset, RestoresDefaultsInOneUndoStep)
{
    openPage();
    page->onBrowserCloseRequested = [this] { ++closeRequests; };
    dirtyEverything();
    // Attached after the set-up has committed its two layouts. A count of 1 then means one reload
    // for the whole reset, although both layouts are cleared.
    ChangeCounter reloads (processor->graphLayoutBroadcaster);
    // The flag and the level start at values other than the expected true and 3, so finding those
    // afterwards shows that the reset wrote them.
    processor->resetRequested.store (false);
    processor->resetLevel.store (1);
    const auto rowsBefore = processor->productStateHistory.size();

    confirmReset();

    auto& main = processor->apvts;
    EXPECT_FLOAT_EQ (plainValueOf (main, "output"), 0.0f);
    EXPECT_FLOAT_EQ (plainValueOf (main, "loudnessMeterEnabled"), 0.0f);
    EXPECT_FLOAT_EQ (plainValueOf (main, "bypass"), 0.0f);
    EXPECT_FLOAT_EQ (plainValueOf (main, "tooltip_enabled"), 0.0f) << "unlisted parameters keep their value";
    EXPECT_FLOAT_EQ (plainValueOf (main, "factory_drive_mode"), 2.0f);
    // Bypass and the loudness meter were switched on before, so the snapshot has to follow the
    // parameters back and not just the tree.
    EXPECT_FALSE (processor->getParameterUpdateManager().activeSnapshot.bypassActive.load());
    EXPECT_FALSE (processor->getParameterUpdateManager().activeSnapshot.loudnessMeterActive.load());

    EXPECT_EQ (state()["currentPresetName"].toString(), "");
    EXPECT_EQ (state()["currentPresetCategory"].toString(), "");
    EXPECT_FALSE (state().hasProperty ("currentPresetFilePath"));
    EXPECT_FALSE ((bool) state()["currentPresetDirty"]);

    auto& correction = processor->getPostDSPEQTree();
    auto* gain = correction.getParameter ("postdsp_gain_db");
    // Both values are normalised to 0..1, so this holds whatever the default is in decibels.
    EXPECT_FLOAT_EQ (gain->getValue(), gain->getDefaultValue());
    EXPECT_FALSE (correction.state.hasProperty ("postdsp_curve_blob"));
    // Removing the property is not enough: the correction processor also has to drop the curve it
    // had loaded.
    EXPECT_FALSE (processor->getPostDSPEQProcessor().hasCurve.load());

    EXPECT_FALSE (state().hasProperty ("graph_layout_full"));
    EXPECT_FALSE (state().hasProperty ("graph_layout_split"));
    // Layouts are checked in two places, the processor's state and the user default, since one
    // left in either would survive the reset.
    EXPECT_TRUE (GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::Full).isEmpty());
    EXPECT_TRUE (GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::Split).isEmpty());
    // A new object reads the file again, so this is the value on disk and not one cached during
    // set-up.
    juce::PropertiesFile settings (GraphLayout::Store::getSettingsFile(), GraphLayout::Store::createPropertiesOptions());
    EXPECT_EQ (settings.getIntValue ("new_instance_layout"), 1) << "the new-instance choice stays";
    EXPECT_EQ (reloads.count, 1);

    EXPECT_TRUE (processor->resetRequested.load());
    EXPECT_EQ (processor->resetLevel.load(), 3);

    // One row for everything, so with n rows before the reset there are n + 1 after it, and still
    // n + 1 after the second reset below.
    ASSERT_EQ (processor->productStateHistory.size(), rowsBefore + 1);
    EXPECT_EQ (processor->productStateHistory.back().label, "Factory defaults");
    EXPECT_EQ (closeRequests, 1);
    EXPECT_FALSE (page->isPageOpen());

    // Nothing left to change: a second reset adds no row.
    page->show();
    confirmReset();
    EXPECT_EQ (processor->productStateHistory.size(), rowsBefore + 1);

    // The undo steps over the whole reset at once.
    processor->undoProductState();
    // Output goes 6, 0, 6 and the meter 1, 0, 1: a single undo brings both back.
    EXPECT_FLOAT_EQ (plainValueOf (main, "output"), 6.0f);
    EXPECT_FLOAT_EQ (plainValueOf (main, "loudnessMeterEnabled"), 1.0f);
}

TEST_F (FactoryReset, OpenToggleKeepsThePage)
{
    openPage();
    page->onBrowserCloseRequested = [this] { ++closeRequests; };
    // Set before the answer, with a synchronous notification so the page knows of it in time. The
    // reset itself then runs as usual, and only the closing is left out.
    page->keepOpenButtonPtr()->setToggleState (true, juce::sendNotificationSync);
    confirmReset();
    EXPECT_EQ (closeRequests, 0);
    EXPECT_TRUE (page->isPageOpen());
}

TEST_F (FactoryReset, PageGoneBeforeTheAnswer)
{
    openPage();
    dirtyEverything();
    page->showFactoryResetConfirmation();
    // Copied out because the dialog goes away with the page; calling it through the dialog
    // afterwards would use freed memory.
    auto callback = page->getConfirmDialog()->resultCallback;
    page.reset();
    // An empty std::function throws when it is called, hence the test.
    if (callback)
        callback (true);
    settle();
    // Still the dirtied value, so the late yes neither reset the processor nor reached the
    // destroyed page.
    EXPECT_FLOAT_EQ (plainValueOf (processor->apvts, "output"), 6.0f);
}
} // namespace factory_reset_test
