#include "PresetBrowserTestSupport.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/ScrollingNameLabel.h"

using namespace mendora::test;
using namespace mendora::test::presets;
using Source = PresetPanel::SourceFilter;

namespace
{
class PresetBrowserTables : public PresetBrowserTest
{
protected:
    void addCorrectionSet()
    {
        addPreset (correctionFolder (true), "Warm Room", uuidA);
        addPreset (correctionFolder (true), "Bright", uuidB);
        addPreset (correctionFolder (false), "My Warm Mix", uuidA);
        addPreset (correctionFolder (false), "[old] Warm", uuidB);
        addPreset (graphsFolder (false, false), "Full Layout", uuidA, {}, "GRAPHS_PRESET");
        addPreset (graphsFolder (true, true), "Split Layout", uuidB, {}, "GRAPHS_PRESET");
        addPreset (colourFolder (false), "Night", uuidC);
    }
};

TEST_F (PresetBrowserTables, ConstructedPageHasMasterRowsOnlyUntilShown)
{
    addCorrectionSet();
    auto& browser = openPage (false);

    ASSERT_EQ (browser.masterCategoryRows.size(), 3u);
    EXPECT_EQ (browser.masterCategoryRows[0].label, "POSTDSPEQ");
    EXPECT_EQ (browser.masterCategoryRows[1].label, "GRAPHS");
    EXPECT_EQ (browser.masterCategoryRows[2].label, "COLOR");
    EXPECT_TRUE (browser.subcategoryRows.empty());
    EXPECT_TRUE (browser.presetRows.empty());
    EXPECT_EQ (browser.presetList.size(), 7u) << "the scan ran at construction, hidden names included";

    // The first show lands on the correction presets.
    browser.show();
    settle();
    EXPECT_EQ (browser.selectedMasterCategory, "POSTDSPEQ");
    EXPECT_EQ (browser.selectedSubcategory, "POSTDSPEQ");
    EXPECT_EQ (presetNames (browser), juce::StringArray ({ "Bright", "My Warm Mix", "Warm Room" }));
}

TEST_F (PresetBrowserTables, RowsFollowSubcategorySourceAndSearch)
{
    addCorrectionSet();
    auto& browser = openPage();

    struct Case
    {
        const char* master;
        const char* sub;
        Source source;
        const char* search;
        juce::StringArray expected;
    };
    const Case cases[] = {
        { "POSTDSPEQ", "POSTDSPEQ", Source::All, "", { "Bright", "My Warm Mix", "Warm Room" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::Factory, "", { "Bright", "Warm Room" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::User, "", { "My Warm Mix" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::All, "  warm ", { "My Warm Mix", "Warm Room" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::All, "   ", { "Bright", "My Warm Mix", "Warm Room" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::Factory, "WARM", { "Warm Room" } },
        { "POSTDSPEQ", "POSTDSPEQ", Source::All, "nothing", {} },
        { "GRAPHS", "GRAPHS_FULL", Source::All, "", { "Full Layout" } },
        { "GRAPHS", "GRAPHS_SPLIT", Source::All, "", { "Split Layout" } },
        { "GRAPHS", "GRAPHS_SPLIT", Source::User, "", {} },
        { "COLOR", "COLOR", Source::All, "", { "Night" } },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (juce::String (test.sub) + " / " + juce::String ((int) test.source) + " / '" + test.search + "'");
        selectSubcategory (test.master, test.sub);
        browser.getSearchEditor().setText (test.search, true);
        browser.setSourceFilter (test.source);
        settle();

        ASSERT_FALSE (browser.presetRows.empty());
        EXPECT_EQ (browser.presetRows[0].kind, 3) << "the factory-reset entry always leads";
        EXPECT_EQ (browser.presetRows[0].label, "Restore Factory Defaults");
        EXPECT_EQ (presetNames (browser), test.expected);
    }

    // The source toggles follow the filter; switching back keeps the search text.
    EXPECT_TRUE (browser.allButtonPtr()->getToggleState());
    browser.getSearchEditor().setText ("warm", true);
    browser.setSourceFilter (Source::Factory);
    EXPECT_TRUE (browser.factoryButtonPtr()->getToggleState());
    EXPECT_FALSE (browser.allButtonPtr()->getToggleState());
    browser.setSourceFilter (Source::All);
    settle();
    EXPECT_EQ (browser.searchText, "warm");
}

TEST_F (PresetBrowserTables, MasterClickSelectsTheDefaultSubcategoryAndClicksRecordTheCategory)
{
    addCorrectionSet();
    auto& browser = openPage();

    browser.cellClickedForTable (1, 1, nullptr, browser.masterCategoryRows); // GRAPHS
    EXPECT_EQ (browser.selectedMasterCategory, "GRAPHS");
    EXPECT_EQ (browser.selectedSubcategory, "GRAPHS_FULL");
    ASSERT_EQ (browser.subcategoryRows.size(), 2u);
    EXPECT_EQ (browser.getSubcategoryTable()->getTableListBox()->getSelectedRow(), 0);
    EXPECT_EQ (presetNames (browser), juce::StringArray ({ "Full Layout" }));

    // Clicks on presets write the upper-case group; the factory-reset entry writes nothing.
    struct Case
    {
        const char* master;
        const char* sub;
        const char* preset;
        const char* written;
    };
    for (const auto& test : { Case { "GRAPHS", "GRAPHS_FULL", "Full Layout", "GRAPHS_FULL" },
                              Case { "GRAPHS", "GRAPHS_SPLIT", "Split Layout", "GRAPHS_SPLIT" },
                              Case { "COLOR", "COLOR", "Night", "COLOR" },
                              Case { "POSTDSPEQ", "POSTDSPEQ", "Bright", "POSTDSPEQ" } })
    {
        state().removeProperty ("selectedPresetCategory", nullptr);
        selectSubcategory (test.master, test.sub);
        clickPreset (test.preset);
        EXPECT_EQ (state()["selectedPresetCategory"].toString(), test.written);
        EXPECT_EQ (browser.selectedPresetRow, rowOf (browser, test.preset));
    }

    state().removeProperty ("selectedPresetCategory", nullptr);
    browser.cellClickedForTable (0, 2, nullptr, browser.presetRows);
    EXPECT_EQ (browser.selectedPresetRow, 0);
    EXPECT_FALSE (state().hasProperty ("selectedPresetCategory"));

    // Out-of-range rows are ignored everywhere.
    browser.cellClickedForTable (99, 1, nullptr, browser.presetRows);
    browser.cellClickedForTable (-1, 1, nullptr, browser.masterCategoryRows);
    browser.cellDoubleClickedForTable (99, 1, nullptr, browser.presetRows);
    EXPECT_EQ (browser.selectedPresetRow, 0);

    // After a rescan the selection and the row index stay.
    browser.refreshPresetList();
    settle();
    EXPECT_EQ (browser.selectedSubcategory, "POSTDSPEQ");
    EXPECT_EQ (browser.selectedPresetRow, 0);
}

TEST_F (PresetBrowserTables, CategoryMenuResults)
{
    auto& browser = openPage();
    const auto ids = PresetPanel::categoryMenuIds();
    ASSERT_EQ (ids.size(), 20);
    EXPECT_EQ (ids[0], "FULL_STATE");
    EXPECT_EQ (ids[17], "GRAPHS_FULL");
    EXPECT_EQ (ids[19], "COLOR");

    struct Case
    {
        int result;
        int expectedCount;
        const char* mustContain;
    };
    const Case cases[] = {
        { 0, 0, nullptr },           // dismissed
        { 10000, 20, "COLOR" },      // select all
        { 10001, 0, nullptr },       // clear all
        { 18, 1, "GRAPHS_FULL" },    // tick
        { 18, 0, nullptr },          // and untick
        { 99995, 0, nullptr },       // headings do nothing
        { 21, 0, nullptr },          // beyond the list
        { 4, 1, "SIMPLE_L1" },
    };
    for (const auto& test : cases)
    {
        browser.handleCategoryMenuResult (test.result, ids);
        EXPECT_EQ (browser.selectedCategories.size(), test.expectedCount) << test.result;
        if (test.mustContain != nullptr)
        {
            EXPECT_TRUE (browser.selectedCategories.contains (test.mustContain)) << test.result;
        }
    }

    // The menu shows the ticks it keeps; items 1-20 carry the group names.
    browser.handleCategoryMenuResult (10000, ids);
    auto menu = browser.buildCategoryFilterMenu (ids);
    int ticked = 0, items = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID >= 1 && item.itemID <= 20)
        {
            ++items;
            ticked += item.isTicked ? 1 : 0;
        }
        if (item.itemID == 99999)
        {
            EXPECT_FALSE (item.isEnabled);
        }
    }
    EXPECT_EQ (items, 20);
    EXPECT_EQ (ticked, 20);
}

TEST_F (PresetBrowserTables, GroupDisplayNames)
{
    auto& browser = openPage();
    struct Case
    {
        const char* id;
        const char* expected;
    };
    for (const auto& test : { Case { "postdspeq", "PostDSPEQ Preset" }, Case { "OUTPUT_COLUMN", "Soft Safety" },
                              Case { "SOFT_COLUMN", "Soft Safety" }, Case { "GRAPHS_SPLIT", "Graphs \xc2\xb7 Split Panel" },
                              Case { "COLOR", "Colour Theme" }, Case { "DRIVE_REDUCTION", "Threshold x Drive Curve" } })
        EXPECT_EQ (browser.getDisplayNameForParameterGroup (test.id), juce::String::fromUTF8 (test.expected)) << test.id;
}

TEST_F (PresetBrowserTables, PaintingAndNameCells)
{
    addCorrectionSet();
    addPreset (correctionFolder (false), "A preset with a name far too long to fit into its cell at this width", uuidC);
    auto& browser = openPage();
    auto* model = browser.getModel (browser.presetRows);
    ASSERT_NE (model, nullptr);
    ASSERT_GE (browser.presetRows.size(), 3u);

    // Each painting starts on a clear image and is compared with the colour painted the same way:
    // once a theme has been applied the row colours are translucent.
    const auto asPainted = [] (juce::Colour colour)
    {
        juce::Image swatch (juce::Image::ARGB, 1, 1, true);
        juce::Graphics g (swatch);
        g.setColour (colour);
        g.fillRect (0, 0, 1, 1);
        return swatch.getPixelAt (0, 0);
    };
    juce::Image image (juce::Image::ARGB, 40, 10, true);
    {
        juce::Graphics g (image);
        model->paintRowBackground (g, 1, 40, 10, false);
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_ODD), 1));
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        model->paintRowBackground (g, 2, 40, 10, true);
        model->paintRowBackground (g, 99, 40, 10, true); // beyond the rows: nothing
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_SELECTED), 1));

    // Category tables highlight the selected label, not the clicked row.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        browser.getModel (browser.masterCategoryRows)->paintRowBackground (g, 0, 40, 10, false);
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_SELECTED), 1));

    // Preset names are marquee labels; other cells have no component.
    std::unique_ptr<juce::Component> cell (model->refreshComponentForCell (1, 1, false, nullptr));
    auto* label = dynamic_cast<ScrollingNameLabel*> (cell.get());
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (model->refreshComponentForCell (1, 1, false, cell.get()), cell.get()) << "an existing label is reused";
    EXPECT_EQ (model->refreshComponentForCell (0, 1, false, cell.release()), nullptr) << "the reset row has no label";
    EXPECT_EQ (model->refreshComponentForCell (1, 2, false, nullptr), nullptr);

    ui::TestWindow window (*holder, 942, 600);
    pumpMessages (60);
    ui::snapshotToPng (*holder, "preset_browser_page");
}

TEST_F (PresetBrowserTables, PostedWorkAfterThePageIsGoneDoesNothing)
{
    addCorrectionSet();
    auto& browser = openPage();
    const auto listed = browser.presetList.size();

    // Detached from its parent: posted refreshes and filters scan nothing.
    addPreset (correctionFolder (false), "Later", uuidC);
    holder->removeChildComponent (&browser);
    browser.refreshPresetList();
    browser.filterPresets ("x");
    settle();
    EXPECT_EQ (browser.presetList.size(), listed);

    // Destroyed with calls still posted: nothing runs against it.
    browser.refreshPresetList();
    browser.filterPresets ("y");
    page.reset();
    settle();
    SUCCEED();
}

} // namespace
