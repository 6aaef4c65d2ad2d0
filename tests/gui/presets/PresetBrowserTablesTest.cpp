/*
 * Checks the three linked tables of the preset browser: which rows they hold, how clicks, keys and
 * deletions move the selection, how the category menu filters, and how rows and cells are painted.
 * Choosing a master category fills the sub-category table, and the sub-category together with the
 * source filter, the search text and the ticked categories decides the preset rows. Row 0 of the
 * preset table is the factory-reset entry, which no filter removes. Searches, filters and rescans
 * finish on later message turns, so settle() goes before the rows are compared.
 */
#include "PresetBrowserTestSupport.h"

#include "gui/support/DrawnText.h"
#include "gui/support/ScreenCapture.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <map>

namespace preset_browser_tables_test
{
using namespace mendora::test;
using namespace mendora::test::presets;
using Source = PresetPanel::SourceFilter;

class PresetBrowserTables : public PresetBrowserTest
{
protected:
    // Writes seven presets: four correction presets, two factory and two user, one preset for each
    // graphs layout and one colour theme. "[old] Warm" is scanned but never listed as a row, and
    // since its name contains "warm", the searches would reveal it if it were. Some uuids are used
    // more than once, and all seven entries are still expected. Call this before openPage(),
    // because the page scans when it is constructed.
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

// Separates what construction does from what the first show does: the scan and the master rows
// come with the page, while the sub-category and preset rows wait for show().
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
    // Factory and user presets are sorted together by name. The factory-reset row is not part of
    // presetNames(), so only real presets are compared.
    EXPECT_EQ (presetNames (browser), juce::StringArray ({ "Bright", "My Warm Mix", "Warm Room" }));
}

// Runs combinations of sub-category, source and search text on one page. The state carries over
// from case to case, so every case sets all of them again.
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
    // The search ignores case and outer spaces: "  warm " keeps "My Warm Mix" and "Warm Room" but
    // drops "Bright", and three spaces count as no search at all. Source and search apply
    // together, so Factory with "WARM" leaves only "Warm Room".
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
        // Category, text and source all change before the one settle(), so the rows have to
        // reflect the last state of all three and not that of an earlier population.
        browser.getSearchEditor().setText (test.search, true);
        browser.setSourceFilter (test.source);
        settle();

        // Even a search that matches nothing leaves the reset entry, so an empty list is an error,
        // and stopping here protects the access to row 0.
        ASSERT_FALSE (browser.presetRows.empty());
        EXPECT_EQ (browser.presetRows[0].kind, 3) << "the factory-reset entry always leads";
        EXPECT_EQ (browser.presetRows[0].label, "Restore Factory Defaults");
        EXPECT_EQ (presetNames (browser), test.expected);
    }

    // The source toggles follow the filter; switching back keeps the search text.
    EXPECT_TRUE (browser.allButtonPtr()->getToggleState());
    browser.getSearchEditor().setText ("warm", true);
    browser.setSourceFilter (Source::Factory);
    // There is no settle() before these checks: the toggles have to switch within
    // setSourceFilter() itself, even though the rows follow later.
    EXPECT_TRUE (browser.factoryButtonPtr()->getToggleState());
    EXPECT_FALSE (browser.allButtonPtr()->getToggleState());
    browser.setSourceFilter (Source::All);
    settle();
    EXPECT_EQ (browser.searchText, "warm");
}

// Shows what a click changes besides the drawn selection: a master click picks the first
// sub-category and fills the tables, and a preset click also records its group in the state
// property selectedPresetCategory.
TEST_F (PresetBrowserTables, MasterClickSelectsTheDefaultSubcategoryAndClicksRecordTheCategory)
{
    addCorrectionSet();
    auto& browser = openPage();

    browser.cellClickedForTable (1, 1, nullptr, browser.masterCategoryRows); // GRAPHS
    EXPECT_EQ (browser.selectedMasterCategory, "GRAPHS");
    EXPECT_EQ (browser.selectedSubcategory, "GRAPHS_FULL");
    // Nothing is pumped after the click, so the sub-category rows, the selection and the preset
    // rows all have to be ready when the click handler returns.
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
        // The property is removed before each case so that a value left by the one before cannot
        // pass for a fresh write.
        state().removeProperty ("selectedPresetCategory", nullptr);
        selectSubcategory (test.master, test.sub);
        clickPreset (test.preset);
        EXPECT_EQ (state()["selectedPresetCategory"].toString(), test.written);
        EXPECT_EQ (browser.selectedPresetRow, rowOf (browser, test.preset));
    }

    state().removeProperty ("selectedPresetCategory", nullptr);
    // Row 0 can be selected like any other row but belongs to no group, so the property that was
    // just removed must stay absent.
    browser.cellClickedForTable (0, 2, nullptr, browser.presetRows);
    EXPECT_EQ (browser.selectedPresetRow, 0);
    EXPECT_FALSE (state().hasProperty ("selectedPresetCategory"));

    // Out-of-range rows are ignored everywhere.
    browser.cellClickedForTable (99, 1, nullptr, browser.presetRows);
    // -1 and 99 lie on either side of the valid range. Clicks and double clicks there must leave
    // the selected row at 0.
    browser.cellClickedForTable (-1, 1, nullptr, browser.masterCategoryRows);
    browser.cellDoubleClickedForTable (99, 1, nullptr, browser.presetRows);
    EXPECT_EQ (browser.selectedPresetRow, 0);

    // After a rescan the selection and the row index stay.
    browser.refreshPresetList();
    settle();
    EXPECT_EQ (browser.selectedSubcategory, "POSTDSPEQ");
    EXPECT_EQ (browser.selectedPresetRow, 0);
}

// Each table's own selection is the page's: a master category stays the only one drawn
// selected, and after a deletion no preset row is drawn selected while LOAD, RESAVE and
// DELETE have nothing to act on. Clicks go through the window as a person's would.
TEST_F (PresetBrowserTables, TablesShowThePageSelection)
{
    addCorrectionSet();
    auto& browser = openPage();
    ui::TestWindow window (*holder, 942, 600);
    pumpMessages (20);

    auto* master = browser.getMasterCategoryTable()->getTableListBox();
    auto* presets = browser.getPresetTable()->getTableListBox();
    // Turns a table row into a point in the holder's coordinates, which is what the window's click
    // takes.
    const auto rowCentre = [this] (juce::TableListBox* table, int row)
    { return holder->getLocalArea (table, table->getRowPosition (row, true)).getCentre(); };
    // What the window shows of a master row next to what a fresh painting of the page shows.
    const auto screenMatchesPainting = [&] (int row)
    {
        auto* top = holder->getTopLevelComponent();
        // Past the label, short of the scroll bar.
        const auto rowArea = master->getRowPosition (row, true);
        // The sample lies 6 px inside the right edge of the visible area, where only the row's
        // background is drawn, so its colour tells whether the row looks selected.
        const auto point = top->getLocalPoint (master, juce::Point<int> (master->getViewport()->getMaximumVisibleWidth() - 6,
                                                                          rowArea.getCentreY()));
        const auto onScreen = ui::captureScreenArea ({ top->getScreenX() + point.x, top->getScreenY() + point.y, 1, 1 });
        // A row whose state changed without a repaint shows an old colour on screen while the
        // fresh painting has the new one. An invalid capture counts as no match, so the caller
        // simply tries again. The tolerance of 3 allows for small colour differences between
        // screen and image.
        return onScreen.isValid() && ui::coloursClose (onScreen.getPixelAt (0, 0), ui::pixelAt (ui::render (*top), point.x, point.y), 3);
    };

    EXPECT_EQ (master->getSelectedRow(), 0) << "the first opening lands on POSTDSPEQ";
    // Row 0 is selected at the start, so each of these clicks moves the selection to a different
    // row, and every row loses it once.
    for (const int row : { 1, 2, 0, 2 })
    {
        window.click (rowCentre (master, row));
        EXPECT_EQ (browser.selectedMasterCategory, browser.masterCategoryRows[(size_t) row].label);
        EXPECT_EQ (master->getSelectedRow(), row);
        EXPECT_EQ (master->getNumSelectedRows(), 1);
        // All three rows are compared after each click, because the row that loses the selection
        // needs repainting as much as the one that gains it. The wait gives the window time to
        // paint.
        for (int other = 0; other < 3; ++other)
            EXPECT_TRUE (pumpUntil ([&] { return screenMatchesPainting (other); }, 2000)) << "row " << other << " after a click on " << row;
    }

    // The keyboard moves the preset selection, and what the buttons act on moves along.
    selectSubcategory ("POSTDSPEQ", "POSTDSPEQ");
    window.click (rowCentre (presets, rowOf (browser, "Bright")));
    EXPECT_EQ (browser.selectedPresetRow, rowOf (browser, "Bright"));
    // The rows are the reset entry, "Bright", "My Warm Mix" and "Warm Room", so the key moves from
    // row 1 to row 2. The page's own index has to follow without a click, or the buttons would act
    // on "Bright".
    presets->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (presets->getSelectedRow(), rowOf (browser, "My Warm Mix"));
    EXPECT_EQ (browser.selectedPresetRow, rowOf (browser, "My Warm Mix"));

    // DELETE of a user preset: the row that moves up is not drawn selected.
    const auto doomed = rowOf (browser, "My Warm Mix");
    browser.buttonClicked (browser.deleteButtonPtr());
    settle();
    ASSERT_NE (browser.getDeleteDialog(), nullptr);
    // Calls the dialog's callback directly, so the deletion is tested here but not the dialog's
    // own button.
    browser.getDeleteDialog()->onDelete();
    settle();
    EXPECT_EQ (presetNames (browser), juce::StringArray ({ "Bright", "Warm Room" }));
    EXPECT_EQ (browser.selectedPresetRow, -1);
    // "My Warm Mix" was row 2, and "Warm Room" moves up into that place. A list box that kept its
    // index would now show "Warm Room" as selected although nobody chose it.
    EXPECT_EQ (presets->getNumSelectedRows(), 0) << "row " << doomed << " now holds another preset";

    // A rebuild that drops the selected row leaves nothing selected on either side.
    window.click (rowCentre (presets, rowOf (browser, "Warm Room")));
    // "Warm Room" is selected and does not match "bright", so its row disappears with the next
    // population, and both the table and the page have to let go of it.
    browser.getSearchEditor().setText ("bright", true);
    settle();
    EXPECT_EQ (presets->getNumSelectedRows(), 0);
    EXPECT_EQ (browser.selectedPresetRow, -1);
}

// Feeds menu results to the handler without opening a menu, then builds the menu and compares its
// items as text. The ids passed in give the results their meaning: result n stands for entry n - 1
// of that list.
TEST_F (PresetBrowserTables, CategoryMenuResults)
{
    auto& browser = openPage();
    const auto ids = PresetPanel::categoryMenuIds();
    EXPECT_EQ (ids, juce::StringArray ({ "POSTDSPEQ", "GRAPHS_FULL", "GRAPHS_SPLIT", "COLOR" })) << "the browser's own categories";

    struct Case
    {
        int result;
        int expectedCount;
        const char* mustContain;
    };
    // The cases build on each other, so their order matters. Select all gives 4 and clear all
    // gives 0; then 2 ticks GRAPHS_FULL, the second entry, and the same 2 takes it away again. 5
    // lies past the four ids and changes nothing.
    const Case cases[] = {
        { 0, 0, nullptr },           // dismissed
        { 10000, 4, "COLOR" },       // select all
        { 10001, 0, nullptr },       // clear all
        { 2, 1, "GRAPHS_FULL" },     // tick
        { 2, 0, nullptr },           // and untick
        { 99995, 0, nullptr },       // headings do nothing
        { 5, 0, nullptr },           // beyond the list
        { 1, 1, "POSTDSPEQ" },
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

    // The menu shows the ticks it keeps, under its headings, with the names the sub-category
    // table shows.
    browser.handleCategoryMenuResult (10000, ids);
    // With everything ticked, result 3 unticks GRAPHS_SPLIT. Three items then carry the mark and
    // one does not, so the menu is seen to show both states.
    browser.handleCategoryMenuResult (3, ids);
    auto menu = browser.buildCategoryFilterMenu (ids);
    juce::StringArray items;
    // Flattens the menu into one line: a separator becomes "|", a disabled item gets "(off)" and a
    // ticked one ends in "*". That way one comparison covers order, ids, headings and ticks.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            items.add ("|");
        else
            items.add (juce::String (item.itemID) + (item.isEnabled ? " " : " (off) ") + item.text + (item.isTicked ? " *" : ""));
    }
    // The names contain a middle dot written as its two UTF-8 bytes, so the expected text has to
    // be read with fromUTF8() to match.
    EXPECT_EQ (items.joinIntoString ("; "),
               juce::String::fromUTF8 ("10000 Select All; 10001 Clear All; |; 99999 (off) -- POSTDSPEQ --; 1 PostDSPEQ Preset *; |; "
                                       "99995 (off) -- GRAPHS --; 2 Graphs \xc2\xb7 Full Panel *; 3 Graphs \xc2\xb7 Split Panel; "
                                       "99994 (off) -- COLOR --; 4 Colour Theme *"));
}

// Each tick narrows the rows to the ticked categories; no tick (or only ids of categories the
// browser does not list, as a filter kept from before holds) narrows nothing.
TEST_F (PresetBrowserTables, CategoryTicksNarrowTheRows)
{
    addCorrectionSet();
    auto& browser = openPage();
    const auto ids = PresetPanel::categoryMenuIds();

    struct Case
    {
        juce::StringArray ticked;
        const char* master;
        const char* sub;
        juce::StringArray expected;
    };
    const juce::StringArray allCorrection { "Bright", "My Warm Mix", "Warm Room" };
    // Ticks narrow the selected sub-category and do not switch to another one: with GRAPHS_SPLIT
    // ticked, GRAPHS_FULL is empty. SIMPLE_L1 and FULL_STATE are not in the menu's list, so on
    // their own they filter nothing, but a single listed id beside them is enough to put the
    // filter into effect, as the last case shows.
    const Case cases[] = {
        { {}, "POSTDSPEQ", "POSTDSPEQ", allCorrection },
        { { "COLOR" }, "POSTDSPEQ", "POSTDSPEQ", {} },
        { { "COLOR" }, "COLOR", "COLOR", { "Night" } },
        { { "COLOR", "POSTDSPEQ" }, "POSTDSPEQ", "POSTDSPEQ", allCorrection },
        { { "GRAPHS_SPLIT" }, "GRAPHS", "GRAPHS_FULL", {} },
        { { "GRAPHS_SPLIT" }, "GRAPHS", "GRAPHS_SPLIT", { "Split Layout" } },
        { { "SIMPLE_L1", "FULL_STATE" }, "POSTDSPEQ", "POSTDSPEQ", allCorrection },
        { { "SIMPLE_L1", "GRAPHS_FULL" }, "POSTDSPEQ", "POSTDSPEQ", {} },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.ticked.joinIntoString (",") + " / " + test.sub);
        browser.handleCategoryMenuResult (10001, ids);
        // The ids go straight into the array because the menu has no item for some of them. That
        // starts no population by itself, so selectSubcategory() and settle() have to follow.
        browser.selectedCategories.addArray (test.ticked);
        selectSubcategory (test.master, test.sub);
        settle();
        EXPECT_EQ (presetNames (browser), test.expected);
        EXPECT_EQ (browser.presetRows[0].kind, 3) << "the factory-reset entry stays";
    }

    // A tick from the menu runs a fresh population.
    selectSubcategory ("POSTDSPEQ", "POSTDSPEQ");
    browser.handleCategoryMenuResult (10001, ids);
    settle();
    // Result 4 is COLOR, so the correction rows disappear although the sub-category stays
    // selected. The same result below unticks it and brings them back. Nothing but the menu
    // handler runs in between, so it has to start the population itself.
    browser.handleCategoryMenuResult (4, ids);
    settle();
    EXPECT_TRUE (presetNames (browser).isEmpty());
    browser.handleCategoryMenuResult (4, ids);
    settle();
    EXPECT_EQ (presetNames (browser), allCorrection);
}

// The lookup ignores case, as "postdspeq" shows, and two ids may share one name. It also knows ids
// that the category menu does not offer, such as DRIVE_REDUCTION.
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

// Paints single rows through the table model into small images and reads one pixel back, then
// checks which cells get a component of their own. It ends with a picture of the page that
// includes the overlong name.
TEST_F (PresetBrowserTables, PaintingAndNameCells)
{
    addCorrectionSet();
    addPreset (correctionFolder (false), "A preset with a name far too long to fit into its cell at this width", uuidC);
    auto& browser = openPage();
    // The row list passed in selects the table whose model is returned, so presetRows stands for
    // the preset table here and masterCategoryRows for the master table below.
    auto* model = browser.getModel (browser.presetRows);
    ASSERT_NE (model, nullptr);
    ASSERT_GE (browser.presetRows.size(), 3u);

    // Each painting starts on a clear image and is compared with the colour painted the same way:
    // once a theme has been applied the row colours are translucent.
    const auto asPainted = [] (juce::Colour colour)
    {
        // Reads the colour back from an image of the same format, so transparency and rounding
        // affect the expected value just as they affect the painted row.
        juce::Image swatch (juce::Image::ARGB, 1, 1, true);
        juce::Graphics g (swatch);
        g.setColour (colour);
        g.fillRect (0, 0, 1, 1);
        return swatch.getPixelAt (0, 0);
    };
    juce::Image image (juce::Image::ARGB, 40, 10, true);
    {
        // The inner braces end the Graphics object before the pixel is read, so the drawing is
        // finished by then.
        juce::Graphics g (image);
        model->paintRowBackground (g, 1, 40, 10, false);
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_ODD), 1));
    // Row colours can be translucent, so without clearing, the next one would blend with what is
    // already there.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        model->paintRowBackground (g, 2, 40, 10, true);
        // If row 99 painted anything, a second translucent fill would lie over row 2 and shift the
        // colour checked below.
        model->paintRowBackground (g, 99, 40, 10, true); // beyond the rows: nothing
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_SELECTED), 1));

    // Category tables highlight the selected label, not the clicked row.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        // The call says the row is not selected, but row 0 is POSTDSPEQ, the page's current master
        // category, so it still has to get the selected colour.
        browser.getModel (browser.masterCategoryRows)->paintRowBackground (g, 0, 40, 10, false);
    }
    EXPECT_TRUE (ui::coloursClose (image.getPixelAt (5, 5), asPainted (TemplateConstantsV2::Browser::ROW_SELECTED), 1));

    // Preset names are marquee labels; other cells have no component.
    std::unique_ptr<juce::Component> cell (model->refreshComponentForCell (1, 1, false, nullptr));
    auto* label = dynamic_cast<ScrollingNameLabel*> (cell.get());
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (model->refreshComponentForCell (1, 1, false, cell.get()), cell.get()) << "an existing label is reused";
    // The model takes over an existing component it is given and has to delete it when the cell
    // needs none. release() hands the label over, as otherwise the unique_ptr would delete it a
    // second time.
    EXPECT_EQ (model->refreshComponentForCell (0, 1, false, cell.release()), nullptr) << "the reset row has no label";
    EXPECT_EQ (model->refreshComponentForCell (1, 2, false, nullptr), nullptr);

    ui::TestWindow window (*holder, 942, 600);
    pumpMessages (60);
    ui::snapshotToPng (*holder, "preset_browser_page");
}

// The Source column ("Factory", "User", and "Reset" of the factory-reset row) reads at the size
// of the preset names beside it, and every text of the table fits its cell.
TEST_F (PresetBrowserTables, SourceColumnReadsAtTheNamesSize)
{
    addCorrectionSet();
    auto& browser = openPage();
    ui::TestWindow window (*holder, 942, 600);
    pumpMessages (60);

    auto* table = browser.getPresetTable();
    // Text is recorded for the whole holder, so only lines whose painter sits inside the preset
    // table are kept; other parts of the page may use other sizes.
    std::vector<ui::DrawnLine> inTable;
    for (const auto& line : ui::recordDrawnText (*holder))
        if (table->isParentOf (line.painter))
            inTable.push_back (line);

    float nameHeight = 0.0f;
    std::map<juce::String, float> sourceHeights;
    for (const auto& line : inTable)
    {
        if (line.text == "Bright")
            nameHeight = line.fontHeight;
        if (line.text == "Factory" || line.text == "User" || line.text == "Reset")
            sourceHeights[line.text] = line.fontHeight;
    }
    ASSERT_GT (nameHeight, 0.0f) << "the names are drawn";
    // All three words have to be found, or the loop below would pass with nothing compared. The
    // set supplies them: "Bright" is a factory preset, "My Warm Mix" a user preset, and the reset
    // row is always there.
    ASSERT_EQ (sourceHeights.size(), 3u);
    for (const auto& [text, height] : sourceHeights)
        EXPECT_FLOAT_EQ (height, nameHeight) << text;

    EXPECT_TRUE (ui::findTextsSmallerThan (inTable, 13.0f).isEmpty()) << ui::findTextsSmallerThan (inTable, 13.0f).joinIntoString ("\n");
    const auto faults = ui::findTextFaults (inTable, ui::KnownTexts::ofInterface());
    EXPECT_TRUE (faults.isEmpty()) << faults.joinIntoString ("\n");
}

// Covers two ways a posted call can arrive too late: the page still exists but has left its
// parent, or it has been destroyed. In both cases the call has to give up when it runs.
TEST_F (PresetBrowserTables, PostedWorkAfterThePageIsGoneDoesNothing)
{
    addCorrectionSet();
    auto& browser = openPage();
    const auto listed = browser.presetList.size();

    // Detached from its parent: posted refreshes and filters scan nothing.
    addPreset (correctionFolder (false), "Later", uuidC);
    // This only takes the page out of its parent; it stays alive and can still be called. "Later"
    // is already on disk, so a scan that ran anyway would raise the count from 7 to 8.
    holder->removeChildComponent (&browser);
    browser.refreshPresetList();
    browser.filterPresets ("x");
    settle();
    EXPECT_EQ (browser.presetList.size(), listed);

    // Destroyed with calls still posted: nothing runs against it.
    browser.refreshPresetList();
    browser.filterPresets ("y");
    // Nothing is pumped between the two calls and the reset, so both are still pending when the
    // page is destroyed. The browser reference is dead from here on, which is why the test can
    // only run the messages and reach its end.
    page.reset();
    settle();
    SUCCEED();
}
} // namespace preset_browser_tables_test
