/*
 * Checks what loading a preset from the browser changes: the parameter values or graph layout it
 * sets, the state properties that name the loaded preset, and whether the page closes. Presets are
 * written to disk, the page is opened with a callback that counts close requests, and a preset is
 * loaded by double click or by the LOAD button. Failed loads must leave the state and the page as
 * they were and report through alerts, which RecordedAlerts collects for comparison. The graph
 * tests also follow a layout into the stored state, the user default and live panels.
 */
#include "PresetBrowserTestSupport.h"

#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/editor/GraphLayoutStore.h"

namespace preset_browser_loading_test
{
using namespace mendora::test;
using namespace mendora::test::presets;

// Attributes for the root element of a correction preset. The two literals are joined into one
// string, so the space at the end of the first keeps its last attribute apart from the next.
const char* const correctionValues =
    "postdsp_enabled=\"1\" postdsp_gain_db=\"-3.5\" postdsp_wet_dry=\"40\" postdsp_fir_size=\"3\" "
    "postdsp_use_sos_filters=\"1\" postdsp_fir_linear_phase=\"0\" postdsp_sos_oversample=\"2\" postdsp_sos_freq_spacing=\"1\"";

/** Records the order in which properties of a tree change. */
struct PropertyOrder : juce::ValueTree::Listener
{
    // JUCE registers listeners on a particular ValueTree object, not on the data it shares, so the
    // copy held here has to live as long as the registration.
    explicit PropertyOrder (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~PropertyOrder() override { tree.removeListener (this); }
    // A ValueTree does not announce a property that is set to the value it already has, so such
    // writes are missing from the list.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { changed.add (id.toString()); }
    juce::ValueTree tree;
    juce::StringArray changed;
};

// Offers both ways to load a preset, since they differ when the file is missing.
class PresetBrowserLoading : public PresetBrowserTest
{
protected:
    int closeRequests = 0;

    // The callback does nothing but count. When isPageOpen() turns false after a load, the page
    // has closed itself.
    PresetPanel& open()
    {
        auto& browser = openPage();
        browser.onBrowserCloseRequested = [this] { ++closeRequests; };
        return browser;
    }

    // Calls the table's handler directly with the row the name has now; the preset has to be
    // listed at that moment.
    void doubleClick (const juce::String& name)
    {
        page->cellDoubleClickedForTable (rowOf (*page, name), 1, nullptr, page->presetRows);
    }

    // Selects the row first, because LOAD acts on the selection.
    void load (const juce::String& name)
    {
        clickPreset (name);
        page->buttonClicked (page->loadButtonPtr());
    }
};

// Follows one preset from its attributes to the parameters, the state properties and the closed
// page.
TEST_F (PresetBrowserLoading, CorrectionPresetSetsTheEightValuesAndClosesThePage)
{
    addPreset (correctionFolder (false), "Room", uuidA, correctionValues);
    auto& browser = open();
    auto& correction = processor->getPostDSPEQTree();

    load ("Room");

    EXPECT_FLOAT_EQ (plainValueOf (correction, "postdsp_gain_db"), -3.5f);
    EXPECT_FLOAT_EQ (plainValueOf (correction, "postdsp_wet_dry"), 40.0f);
    EXPECT_FLOAT_EQ (plainValueOf (correction, "postdsp_fir_size"), 3.0f);
    EXPECT_FLOAT_EQ (plainValueOf (correction, "postdsp_sos_oversample"), 2.0f);
    // The switches are read as plain numbers, so "on" is 1.
    for (const char* id : { "postdsp_enabled", "postdsp_use_sos_filters", "postdsp_sos_freq_spacing" })
        EXPECT_FLOAT_EQ (plainValueOf (correction, id), 1.0f) << id;
    EXPECT_FLOAT_EQ (plainValueOf (correction, "postdsp_fir_linear_phase"), 0.0f);

    EXPECT_EQ (state()["currentPresetName"].toString(), "Room");
    EXPECT_EQ (state()["currentPresetCategory"].toString(), "POSTDSPEQ");
    EXPECT_FALSE ((bool) state()["currentPresetDirty"]);
    // Compares the end of the path, which leaves the test independent of where the preset root
    // lies.
    EXPECT_TRUE (state()["currentPresetFilePath"].toString().endsWith ("Room [id=" + juce::String (uuidA) + "].xml"));
    EXPECT_EQ (closeRequests, 1);
    EXPECT_FALSE (browser.isPageOpen());
}

TEST_F (PresetBrowserLoading, ThePageWritesCategoryNameAndDirtyInThatOrder)
{
    addPreset (colourFolder (false), "Night", uuidA);
    open();
    // Both are preset to values that a load could change. The dirty flag has to go from true to
    // false to be announced at all, and the old path shows whether the load touches it.
    state().setProperty ("currentPresetFilePath", "earlier", nullptr);
    state().setProperty ("currentPresetDirty", true, nullptr);

    selectSubcategory ("COLOR", "COLOR");
    // Attached after the category was chosen, so whatever browsing writes stays out of the record.
    PropertyOrder order (state());
    doubleClick ("Night");

    EXPECT_EQ (order.changed, juce::StringArray ({ "selectedPresetCategory", "currentPresetCategory", "currentPresetName",
                                                   "currentPresetDirty" }));
    EXPECT_EQ (state()["currentPresetCategory"].toString(), "COLOR");
    EXPECT_EQ (state()["currentPresetFilePath"].toString(), "earlier") << "a colour preset keeps the earlier path";
    EXPECT_EQ (closeRequests, 1);
}

TEST_F (PresetBrowserLoading, OpenToggleKeepsThePageAndTheRow)
{
    addPreset (colourFolder (false), "Night", uuidA);
    auto& browser = open();
    // Sent synchronously, so the page has handled the toggle before the preset is loaded.
    browser.keepOpenButtonPtr()->setToggleState (true, juce::sendNotificationSync);

    selectSubcategory ("COLOR", "COLOR");
    load ("Night");
    EXPECT_EQ (closeRequests, 0);
    EXPECT_TRUE (browser.isPageOpen());
    EXPECT_EQ (browser.selectedPresetRow, rowOf (browser, "Night"));
    EXPECT_EQ (state()["currentPresetName"].toString(), "Night");
}

TEST_F (PresetBrowserLoading, MissingAndFailingFiles)
{
    // Collects alerts as "title | message" in the order they appear.
    RecordedAlerts alerts;
    const auto gone = addPreset (correctionFolder (false), "Gone", uuidA, correctionValues);
    const auto broken = addPreset (correctionFolder (false), "Broken", uuidB, correctionValues);
    auto& browser = open();
    // A marker: it must still be there after all the failed loads.
    state().setProperty ("currentPresetName", "Before", nullptr);

    // Removed since the scan: LOAD says so, a double click stays silent; nothing changes.
    gone.deleteFile();
    // The page has not rescanned, so the row is still listed although its file is gone.
    doubleClick ("Gone");
    EXPECT_TRUE (alerts.alerts.isEmpty());
    load ("Gone");
    EXPECT_EQ (alerts.alerts, juce::StringArray ("Preset Load Error | Preset file not found: Gone"));

    // A file turned into a folder counts as missing too.
    broken.deleteFile();
    // create() makes the parent folders as well, which turns the preset's path into a folder.
    broken.getChildFile ("inside.txt").create();
    load ("Broken");
    EXPECT_EQ (alerts.alerts[1], "Preset Load Error | Preset file not found: Broken");

    // A file that no longer parses is reported, and nothing is written.
    broken.deleteRecursively();
    // The tag is never closed, so the file exists but does not parse. The folder had to be removed
    // recursively first, as it was not empty.
    writeFile (broken, "<PARAMETERS name=\"Broken\"");
    doubleClick ("Broken");
    load ("Broken");
    // Two alerts came from the missing files and two from this one: unlike a missing file, an
    // unreadable one is reported on a double click too.
    EXPECT_EQ (alerts.alerts.size(), 4);
    EXPECT_EQ (alerts.alerts[2], "Preset Load Error | Failed to load preset: Broken");

    EXPECT_EQ (state()["currentPresetName"].toString(), "Before");
    EXPECT_EQ (closeRequests, 0);
    EXPECT_TRUE (browser.isPageOpen());
}

// The layout must reach three places: the instance's state, the user default and the listeners
// that reload the panels.
TEST_F (PresetBrowserLoading, GraphLayoutPresetIsCommittedForItsPanelAndReloads)
{
    addPreset (graphsFolder (false, true), "Split Tiles", uuidA, {}, "GRAPHS_PRESET");
    const auto file = graphsFolder (false, true).getChildFile ("Split Tiles [id=" + juce::String (uuidA) + "].xml");
    // Replaces the file addPreset() wrote, which has no layout in it; the path must match exactly
    // or a second preset would appear. The layout says mode "full" although the preset lies in the
    // split folder.
    writeFile (file, "<GRAPHS_PRESET name=\"Split Tiles\" preset_uuid=\"" + juce::String (uuidA) + "\">"
                     "<GraphLayout version=\"1\" mode=\"full\" pinned=\"0\" macro=\"stack\">"
                     "<Graph kind=\"spectrum\" region=\"stack\" userPlaced=\"0\" locked=\"0\" weight=\"1\"/>"
                     "</GraphLayout></GRAPHS_PRESET>");
    addPreset (graphsFolder (false, false), "No Layout", uuidB, {}, "GRAPHS_PRESET");
    open();

    // Counts the change messages. pumpMessages() after each load gives them time to arrive before
    // the count is read.
    ChangeCounter reloads (processor->graphLayoutBroadcaster);
    selectSubcategory ("GRAPHS", "GRAPHS_SPLIT");
    load ("Split Tiles");
    pumpMessages (30);

    const auto stored = state()["graph_layout_split"].toString();
    // The preset's group decides the mode: "full" in the file has become "split" in the state, and
    // the full layout stays unset.
    EXPECT_TRUE (stored.startsWith ("<GraphLayout version=\"1\" mode=\"split\" pinned=\"0\" macro=\"stack\">")) << stored;
    EXPECT_TRUE (stored.contains ("kind=\"spectrum\""));
    EXPECT_FALSE (state().hasProperty ("graph_layout_full"));
    // The commit also updates the default for this mode, from which new instances can start.
    const auto userDefault = GraphLayout::Store::loadUserDefault (GraphLayout::PanelMode::Split);
    EXPECT_TRUE (userDefault.startsWith ("<GraphLayout version=\"1\" mode=\"split\"")) << userDefault;
    EXPECT_TRUE (userDefault.contains ("kind=\"spectrum\""));
    EXPECT_EQ (reloads.count, 1);
    EXPECT_EQ (state()["currentPresetName"].toString(), "Split Tiles");
    EXPECT_EQ (state()["currentPresetCategory"].toString(), "GRAPHS_SPLIT");

    // A preset without a readable layout fails the load and changes nothing.
    RecordedAlerts alerts;
    selectSubcategory ("GRAPHS", "GRAPHS_FULL");
    load ("No Layout");
    pumpMessages (30);
    EXPECT_EQ (alerts.alerts, juce::StringArray ("Preset Load Error | Failed to load preset: No Layout"));
    // Still the one reload from the first preset; the failed load must not notify the panels.
    EXPECT_EQ (reloads.count, 1);
    EXPECT_FALSE (state().hasProperty ("graph_layout_full"));
    EXPECT_EQ (state()["currentPresetName"].toString(), "Split Tiles");
}

// A panel that started from the user default has no layout stored with the instance: loading
// a layout for the other mode must neither empty it nor, through its next change, overwrite
// the user default.
TEST_F (PresetBrowserLoading, AGraphLayoutPresetReloadsOnlyThePanelsOfItsMode)
{
    using GraphLayout::PanelMode;
    // Lets a new instance start from the layout used last, which is what gives the full panel
    // below its tiles.
    GraphLayout::Store::setNewInstanceLayout (GraphLayout::NewInstanceLayout::lastUsed);
    {
        // A second processor commits a two-tile layout for the full mode. That sets the user
        // default while the state of the processor under test stays without a full layout.
        GraphLayout::GraphLayoutState usedElsewhere;
        usedElsewhere.mode = PanelMode::Full;
        for (auto kind : { GraphKind::spectrum, GraphKind::waveform })
        {
            GraphLayout::GraphEntry entry;
            entry.kind = kind;
            usedElsewhere.graphs.push_back (entry);
        }
        ZAROLimiterAudioProcessor elsewhere;
        GraphLayout::Store::commit (elsewhere.apvts, usedElsewhere);
    }
    // Kept as text, so any later overwrite of the default shows up in the comparison at the end.
    const auto fullDefault = GraphLayout::Store::loadUserDefault (PanelMode::Full);

    juce::Component panels;
    panels.setSize (1000, 1400);
    // Both panels share one processor and therefore one state and one reload message; the mode is
    // what separates them.
    GraphPanel fullPanel (processor->apvts, *processor, {}, PanelMode::Full);
    GraphPanel splitPanel (processor->apvts, *processor, {}, PanelMode::Split);
    for (auto* panel : { &fullPanel, &splitPanel })
        panels.addAndMakeVisible (panel);
    fullPanel.setBounds (0, 0, 1000, 700);
    splitPanel.setBounds (0, 700, 1000, 700);
    // The two tiles can come from the user default alone, as the next check shows that the
    // instance has no full layout stored.
    ASSERT_EQ (fullPanel.getTiles().size(), 2u);
    ASSERT_FALSE (state().hasProperty ("graph_layout_full"));

    addPreset (graphsFolder (false, true), "Split Loudness", uuidA, {}, "GRAPHS_PRESET");
    // Overwrites the preset just added with one that holds a single loudness tile, a kind the full
    // panel does not show.
    writeFile (graphsFolder (false, true).getChildFile ("Split Loudness [id=" + juce::String (uuidA) + "].xml"),
               "<GRAPHS_PRESET name=\"Split Loudness\" preset_uuid=\"" + juce::String (uuidA) + "\">"
               "<GraphLayout version=\"1\" mode=\"split\" pinned=\"0\" macro=\"stack\">"
               "<Graph kind=\"loudness\" region=\"stack\" userPlaced=\"0\" locked=\"0\" weight=\"1\"/>"
               "</GraphLayout></GRAPHS_PRESET>");
    open();
    selectSubcategory ("GRAPHS", "GRAPHS_SPLIT");
    load ("Split Loudness");
    pumpMessages (30);

    ASSERT_NE (splitPanel.findTile (GraphKind::loudness), nullptr) << "the loaded mode's panel reloads";
    EXPECT_EQ (fullPanel.getTiles().size(), 2u) << "the other mode's panel keeps what it shows";
    EXPECT_NE (fullPanel.findTile (GraphKind::spectrum), nullptr);
    // If the full panel had reloaded empty and committed that, the default would differ here.
    EXPECT_EQ (GraphLayout::Store::loadUserDefault (PanelMode::Full), fullDefault);
}

TEST_F (PresetBrowserLoading, FactoryResetEntryOpensTheQuestion)
{
    auto& browser = open();
    // Row 0 is the factory-reset entry, listed even though no preset was written.
    browser.cellDoubleClickedForTable (0, 1, nullptr, browser.presetRows);
    ASSERT_NE (browser.getConfirmDialog(), nullptr);
    EXPECT_EQ (browser.selectedPresetRow, 0);

    // LOAD on the entry asks the same question again: one question on screen.
    browser.buttonClicked (browser.loadButtonPtr());
    // The second question has replaced the first. No close was requested either, since nothing has
    // been loaded yet.
    EXPECT_EQ (browser.getDialogLayer().getNumChildComponents(), 1);
    EXPECT_EQ (closeRequests, 0);

    // A double click on a category row is a single click.
    browser.cellDoubleClickedForTable (2, 1, nullptr, browser.masterCategoryRows);
    // The vector passed to the handler tells which table was clicked; row 2 of the category rows
    // is COLOR.
    EXPECT_EQ (browser.selectedSubcategory, "COLOR");
}

// Works without RecordedAlerts, so the real window opens instead of being collected.
TEST_F (PresetBrowserLoading, RealAlertWindowAppearsForAMissingFile)
{
    const auto gone = addPreset (correctionFolder (false), "Gone", uuidA, correctionValues);
    open();
    ui::TestWindow window (*holder, 942, 600);
    gone.deleteFile();
    load ("Gone");

    auto* alert = ui::waitForAlertWindow (2000);
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Preset Load Error");
    ui::snapshotToPng (*alert, "preset_browser_load_alert");
    // Ends the modal state and lets the message loop finish it, so the window does not outlive the
    // test.
    alert->exitModalState (0);
    pumpMessages (30);
}
} // namespace preset_browser_loading_test
