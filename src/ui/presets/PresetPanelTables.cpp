/*
 * Fills three linked tables (master category, sub-category, preset) and turns clicks on their rows
 * into page state. A model points at one of the page's row vectors, and the address of that vector
 * tells the shared click, paint and highlight code which table it is serving. A choice flows
 * downwards: a master label rebuilds the sub-category rows, a sub-category label rebuilds the
 * preset rows, and showPageSelection then copies the page's choice back into the tables. The
 * chosen labels and selectedPresetRow live on the page, so they outlast a rebuild of the rows.
 * After a rescan the rows must be rebuilt in that same order.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetGroupDetection.h"
#include "processor/ZaroLimiterProcessor.h"
#include "services/migration/MigrationRegistry.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ColourContrast.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TextBackdrop.h"
#include "ui/widgets/ScrollingNameLabel.h"

#include <algorithm>

// The preset list, the three tables' rows, their model and what a click on a row does.

namespace
{
// Tells rows apart inside one vector. The preset table mixes kinds: one factoryResetRow sits at
// index 0 and the presetRow entries follow, so the first listed preset is row 1.
enum RowKind
{
    masterRow = 0,
    subcategoryRow = 1,
    presetRow = 2,
    factoryResetRow = 3
};

// Property written on the state tree by selectPresetCategoryOf.
const juce::Identifier selectedPresetCategoryId { "selectedPresetCategory" };

// The sub-category a click on a master category lands on.
juce::String defaultSubcategoryOf (const juce::String& master)
{
    if (master == "POSTDSPEQ") return "POSTDSPEQ";
    // GRAPHS is the one master with two sub-categories, so a default has to be picked between
    // them.
    if (master == "GRAPHS") return "GRAPHS_FULL";
    if (master == "COLOR") return "COLOR";
    // An empty result means no default, and the click handler then leaves the preset table empty.
    return {};
}

// The header is a string table that makeTable resolves to text through the locale helper. Widths
// are in pixels, before the header stretches the columns.
struct ColumnSpec
{
    int id;
    const char* const* header;
    int width, minimum, maximum;
};

// The table keeps the model as a raw pointer and does not own it, so the model has to outlive the
// table.
std::unique_ptr<juce::TableListBox> makeTable (const juce::String& name, juce::TableListBoxModel* model,
                                               std::initializer_list<ColumnSpec> columns, int rowHeight,
                                               juce::AudioProcessorValueTreeState& tree, bool ownScrollBars)
{
    auto table = std::make_unique<juce::TableListBox> (name, model);
    for (const auto& column : columns)
        table->getHeader().addColumn (LocaleStrings::getLocalizedText (column.header, tree), column.id, column.width,
                                      column.minimum, column.maximum);
    // With stretching on, the widths act as starting proportions and the columns share the table's
    // real width within their minimum and maximum.
    table->getHeader().setStretchToFitActive (true);
    table->setMultipleSelectionEnabled (false);
    table->setRowHeight (rowHeight);
    // Shows a vertical bar when needed, never a horizontal one, and allows no scrolling without a
    // bar.
    if (ownScrollBars)
        table->getViewport()->setScrollBarsShown (true, false, false, false);
    table->updateContent();
    return table;
}
} // namespace

juce::String PresetPanel::detectParameterGroupFromPath (const juce::File& presetFile)
{
    return PresetGroupDetection::detectParameterGroupFromPath (presetFile);
}

//==============================================================================
void PresetPanel::createTables()
{
    // The models come first because the tables below are handed raw pointers to them. Each model
    // is bound to a member vector by reference, so those vectors may be refilled but must not be
    // replaced by others.
    masterCategoryModel = std::make_unique<PresetTableModel> (*this, masterCategoryRows);
    subcategoryModel = std::make_unique<PresetTableModel> (*this, subcategoryRows);
    presetModel = std::make_unique<PresetTableModel> (*this, presetRows);

    const auto setUp = [this] (std::unique_ptr<StylizedTableContainer>& container, std::unique_ptr<juce::TableListBox> table)
    {
        container = std::make_unique<StylizedTableContainer>();
        // Ownership of the table passes to the container; later code reaches it through
        // getTableListBox.
        container->setTableListBox (std::move (table));
        addAndMakeVisible (*container);
    };

    setUp (masterCategoryTable, makeTable ("MasterCategories", masterCategoryModel.get(),
                                           { { 1, LocaleStrings::presetpanel_col_category, 160, 80, 300 } }, 38, apvts, true));
    setUp (subcategoryTable, makeTable ("Subcategories", subcategoryModel.get(),
                                        { { 1, LocaleStrings::presetpanel_col_subcategory, 200, 80, 400 } }, 34, apvts, false));
    // Column ids 1 (name) and 2 (source) are the numbers paintCell and refreshComponentForCell
    // test, so they must change together.
    setUp (presetTable, makeTable ("Presets", presetModel.get(),
                                   { { 1, LocaleStrings::presetpanel_col_name, 260, 100, 600 },
                                     { 2, LocaleStrings::presetpanel_col_source, 130, 50, 200 } },
                                   34, apvts, true));
}

// Call this after changing a row vector. updateContent picks up a new row count, and the repaint
// covers rows whose text changed while the count stayed the same. A null container is accepted.
void PresetPanel::refreshTable (StylizedTableContainer* container)
{
    if (container == nullptr)
        return;
    if (auto* table = container->getTableListBox())
    {
        table->updateContent();
        table->repaint();
    }
}

// Compares addresses, not contents: a copy of one of the vectors gives nullptr even when its rows
// are equal.
PresetPanel::PresetTableModel* PresetPanel::getModel (const std::vector<TableRow>& tableRows) const
{
    if (&tableRows == &masterCategoryRows) return masterCategoryModel.get();
    if (&tableRows == &subcategoryRows) return subcategoryModel.get();
    if (&tableRows == &presetRows) return presetModel.get();
    return nullptr;
}

//==============================================================================
void PresetPanel::refreshPresetList()
{
    // Posted rather than run at once, so the lists are still the old ones when the caller gets
    // control back. The safe pointer turns null if the page is deleted before the message arrives.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || ! self->canRunPostedCall())
            return;

        // The order matters. Loading empties the row vectors, the sub-category and preset rows are
        // rebuilt from the labels still selected on the page, and the selection is shown last
        // because it looks those labels up in the finished rows.
        self->loadPresetList();
        self->buildMasterCategoryRows();
        self->populateSubcategories();
        self->populatePresets();
        self->showPageSelection();
    });
}

// Clears the row vectors without refreshing the tables, so the build and populate calls must
// follow before the tables agree with their rows again. Off the message thread it only scans and
// starts no migration.
void PresetPanel::loadPresetList()
{
    presetList.clear();
    masterCategoryRows.clear();
    subcategoryRows.clear();
    presetRows.clear();

    presetList = PresetListing::scanPresetTree();

    // Pending automatic migrations run after every scan.
    if (MessageThreadDeferral::isMessageThread())
        Migration::refreshAndRunAutomatic (audioProcessor.migrationRegistry);
}

// These labels are also compared literally in populateSubcategories and defaultSubcategoryOf, so a
// new category needs an entry in all three places.
void PresetPanel::buildMasterCategoryRows()
{
    masterCategoryRows.clear();
    for (const char* label : { "POSTDSPEQ", "GRAPHS", "COLOR" })
        masterCategoryRows.emplace_back (masterRow, label);
    refreshTable (masterCategoryTable.get());
}

// Depends only on selectedMasterCategory; an empty or unknown label leaves the table with no rows.
// It does not touch selectedSubcategory, which the caller has to keep in step.
void PresetPanel::populateSubcategories()
{
    subcategoryRows.clear();

    if (selectedMasterCategory == "POSTDSPEQ")
        subcategoryRows.emplace_back (subcategoryRow, "POSTDSPEQ");
    else if (selectedMasterCategory == "GRAPHS")
    {
        subcategoryRows.emplace_back (subcategoryRow, "GRAPHS_FULL");
        subcategoryRows.emplace_back (subcategoryRow, "GRAPHS_SPLIT");
    }
    else if (selectedMasterCategory == "COLOR")
        subcategoryRows.emplace_back (subcategoryRow, "COLOR");

    refreshTable (subcategoryTable.get());
}

void PresetPanel::populatePresets()
{
    presetRows.clear();

    // Without a sub-category not even the factory reset row is offered.
    if (selectedSubcategory.isEmpty())
    {
        refreshTable (presetTable.get());
        return;
    }

    // Added before the presets so that it is present even when the listing is empty. It shifts the
    // presets by one: listing entry 4 is shown in row 5.
    presetRows.emplace_back (factoryResetRow, LocaleManager::getInstance().getString ("presetpanel_factory_reset_title"));

    // The row label stays empty for presets, because their name and source are read from the
    // preset stored in the row.
    for (const auto& preset : PresetListing::listedPresets (presetList, selectedSubcategory, getRowFilter()))
        presetRows.emplace_back (presetRow, juce::String(), preset);

    refreshTable (presetTable.get());
}

//==============================================================================
void PresetPanel::cellClickedForTable (int row, int, const juce::MouseEvent*, const std::vector<TableRow>& tableRows)
{
    // Tables can report a row that the vector no longer holds, so the index is checked before use.
    if (row < 0 || row >= (int) tableRows.size())
        return;

    // Taken by value, so the row stays usable even if the work below leads to its vector being
    // rebuilt.
    const auto clicked = tableRows[(size_t) row];

    if (&tableRows == &masterCategoryRows)
    {
        if (clicked.kind != masterRow)
            return;

        selectedMasterCategory = clicked.label;
        // Cleared before the rows are rebuilt, so a sub-category of the previous master cannot
        // stay chosen. Clicking GRAPHS, for example, lists GRAPHS_FULL and GRAPHS_SPLIT, then
        // selects GRAPHS_FULL and fills the presets for it.
        selectedSubcategory = {};
        populateSubcategories();

        const auto wanted = defaultSubcategoryOf (clicked.label);
        // The default counts only if it is among the rows just built; an empty default never
        // matches.
        const auto offered = std::any_of (subcategoryRows.begin(), subcategoryRows.end(),
                                          [&wanted] (const TableRow& sub) { return wanted.isNotEmpty() && sub.label == wanted; });
        if (offered)
        {
            selectedSubcategory = wanted;
            populatePresets();
        }
        else
        {
            // No sub-category is chosen here, so the presets of the former one must go, the reset
            // row included.
            presetRows.clear();
            refreshTable (presetTable.get());
        }
    }
    else if (&tableRows == &subcategoryRows)
    {
        if (clicked.kind != subcategoryRow)
            return;

        selectedSubcategory = clicked.label;
        populatePresets();
    }
    else if (&tableRows == &presetRows)
    {
        // Set for the reset row too. A single click there only selects it; the confirmation needs
        // a double click.
        selectedPresetRow = row;
        if (clicked.kind == presetRow)
            selectPresetCategoryOf (clicked.preset);
    }

    // Brings the tables' own selection into line with the page after the state above has settled.
    showPageSelection();
}

void PresetPanel::showPageSelection()
{
    const auto rowLabelled = [] (const std::vector<TableRow>& rows, const juce::String& label)
    {
        // Finds the first row with the label. An empty label gives -1, which makes show clear the
        // table's selection.
        for (size_t i = 0; i < rows.size(); ++i)
            if (label.isNotEmpty() && rows[i].label == label)
                return (int) i;
        return -1;
    };

    const auto show = [] (StylizedTableContainer* container, int row)
    {
        auto* table = container != nullptr ? container->getTableListBox() : nullptr;
        if (table == nullptr)
            return;

        // The two flags keep the table from scrolling to the row and drop other selected rows
        // first. A row index past the current count falls to the other branch. For the preset
        // table, a change made here comes back through selectedRowsChanged.
        if (row >= 0 && row < table->getNumRows())
            table->selectRow (row, true, true);
        else
            table->deselectAllRows();
    };

    show (masterCategoryTable.get(), rowLabelled (masterCategoryRows, selectedMasterCategory));
    show (subcategoryTable.get(), rowLabelled (subcategoryRows, selectedSubcategory));
    show (presetTable.get(), selectedPresetRow);

    // The category tables draw the page's choice, which a keyboard move of the table's own
    // selection does not change: redraw them whole, so no row keeps an old highlight.
    for (auto* container : { masterCategoryTable.get(), subcategoryTable.get() })
        if (container != nullptr)
            container->repaint();
}

// A preset without a group id leaves the earlier category in place. The id is stored in upper
// case, so "color" becomes "COLOR", and the null undo manager keeps the change out of any undo
// history.
void PresetPanel::selectPresetCategoryOf (const PresetInfo& preset)
{
    if (preset.parameterGroupId.isNotEmpty())
        apvts.state.setProperty (selectedPresetCategoryId, preset.parameterGroupId.toUpperCase(), nullptr);
}

void PresetPanel::cellDoubleClickedForTable (int row, int columnId, const juce::MouseEvent* event,
                                             const std::vector<TableRow>& tableRows)
{
    if (row < 0 || row >= (int) tableRows.size())
        return;

    // In the two category tables a double click does the same as a single one.
    if (&tableRows != &presetRows)
    {
        cellClickedForTable (row, columnId, event, tableRows);
        return;
    }

    // A copy, because the file reference taken from it further down is used up to the load and
    // must not depend on presetRows staying unchanged.
    const auto clicked = tableRows[(size_t) row];

    if (clicked.kind == factoryResetRow)
    {
        // Selects the reset row before the confirmation opens, so the highlight matches what is
        // being asked.
        selectedPresetRow = row;
        showPageSelection();
        showFactoryResetConfirmation();
        return;
    }

    if (clicked.kind != presetRow)
        return;

    // Selection and category are updated even if the file check below then stops the load.
    selectedPresetRow = row;
    showPageSelection();
    selectPresetCategoryOf (clicked.preset);

    // A file gone since the scan is passed over quietly here; LOAD says so.
    const auto& file = clicked.preset.filePath;
    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return;

    // Only a load that reports success closes the page; after a failure it stays open with the row
    // selected.
    if (loadPreset (clicked.preset, true))
        closeAfterAction();
}

//==============================================================================
PresetPanel::PresetTableModel::PresetTableModel (PresetPanel& owner, const std::vector<TableRow>& shownRows)
    : page (owner), rows (&shownRows)
{
}

PresetPanel::PresetTableModel::~PresetTableModel() = default;

// Reads the live vector, so the count can run ahead of what the table shows until refreshTable is
// called. That is why the paint methods check their row number.
int PresetPanel::PresetTableModel::getNumRows() { return (int) rows->size(); }

// Expects a row number already checked by the caller. The category tables ignore rowIsSelected and
// compare labels with the page's choice, while the preset table uses the table's own selection.
// Unhighlighted rows alternate: row 2 gets ROW_EVEN, row 3 ROW_ODD.
juce::Colour PresetPanel::PresetTableModel::rowFill (int rowNumber, bool rowIsSelected) const
{
    const auto& row = (*rows)[(size_t) rowNumber];
    bool highlighted = false;

    if (rows == &page.masterCategoryRows)
        highlighted = row.kind == masterRow && row.label == page.selectedMasterCategory;
    else if (rows == &page.subcategoryRows)
        highlighted = row.kind == subcategoryRow && row.label == page.selectedSubcategory;
    else
        highlighted = rowIsSelected;

    return highlighted ? TemplateConstantsV2::Browser::ROW_SELECTED
                       : (rowNumber % 2 == 0 ? TemplateConstantsV2::Browser::ROW_EVEN : TemplateConstantsV2::Browser::ROW_ODD);
}

// Paints the cell's background into a small image, takes a typical colour from it, and returns the
// theme colour if it stands out enough there or an adjusted one if not. Cells outside the preset
// table, and tables not on screen, get the theme colour back untouched. The image is redrawn on
// each call that gets that far, so the cost is paid per painted cell.
juce::Colour PresetPanel::PresetTableModel::readableInCell (juce::Colour themeColour, int rowNumber, int columnId,
                                                            bool rowIsSelected) const
{
    // The rows are translucent over the library's frosted card, whose colours come from the
    // picture it covers: the fixed colours of the theme (warning orange, source hues) can sit on
    // a background of the same lightness, so the text is checked against what is painted there.
    auto* container = rows == &page.presetRows ? page.presetTable.get() : nullptr;
    auto* table = container != nullptr ? container->getTableListBox() : nullptr;
    if (table == nullptr || ! table->isShowing())
        return themeColour;

    // The position is relative to the table itself, so everything painted below is placed in the
    // table's coordinates.
    const auto cell = table->getCellPosition (columnId, rowNumber, true);
    if (cell.isEmpty())
        return themeColour;

    constexpr float scale = 0.5f;
    // Half size is enough to judge a colour: a cell of 130 by 34 becomes 65 by 17, or 1105 pixels.
    // The lower limit of 1 keeps the image valid for a tiny cell.
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) cell.getWidth() * scale)),
                         juce::jmax (1, juce::roundToInt ((float) cell.getHeight() * scale)), true);
    {
        juce::Graphics g (picture);
        // Moves the cell's corner to the origin first and scales afterwards, so a point 20 right
        // and 10 down inside the cell lands on pixel (10, 5).
        g.addTransform (juce::AffineTransform::translation ((float) -cell.getX(), (float) -cell.getY()).scaled (scale));
        // The page's still picture, its rearmost child, lies over the ancestors' painting and
        // under the table's card: without it the cell is judged against the frosted card.
        if (auto* still = page.background.get(); still != nullptr && still->isVisible())
        {
            {
                const juce::Graphics::ScopedSaveState saved (g);
                // The picture is a different component, so its origin is converted into the
                // table's coordinates before it is painted.
                g.setOrigin (table->getLocalPoint (still, juce::Point<int>()));
                Theme::TextBackdrop::paintUnderChildren (g, *still);
            }
            // Back to front: the container's card lies under the table. Only their own paint is
            // called, not their children's, so the row text does not get into the sample and
            // paintCell is not entered again.
            for (auto* card : { static_cast<juce::Component*> (container), static_cast<juce::Component*> (table) })
            {
                const juce::Graphics::ScopedSaveState saved (g);
                const auto area = table->getLocalArea (card, card->getLocalBounds());
                // False means the card does not touch the cell, so painting it would add nothing.
                if (g.reduceClipRegion (area))
                {
                    g.setOrigin (area.getPosition());
                    card->paint (g);
                }
            }
        }
        else
        {
            Theme::TextBackdrop::paintUnderChildren (g, *table);
        }
        // Goes on last, as the row's fill lies over everything above, and uses the same rowFill as
        // the real background.
        g.setColour (rowFill (rowNumber, rowIsSelected));
        g.fillRect (cell);
    }

    // The middle pixel by luminance, so a stray sheen or border line does not decide.
    std::vector<juce::Colour> found;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            found.push_back (picture.getPixelAt (x, y));
    // For 1105 pixels this is index 552, the median. The image has at least one pixel, so the
    // iterator can be read, and nth_element puts the right colour at that position without sorting
    // the rest.
    const auto middle = found.begin() + (std::ptrdiff_t) (found.size() / 2);
    std::nth_element (found.begin(), middle, found.end(), [] (juce::Colour a, juce::Colour b)
                      { return Theme::Contrast::relativeLuminance (a) < Theme::Contrast::relativeLuminance (b); });
    // What the window shows where nothing is painted is black.
    const auto background = juce::Colours::black.overlaidWith (*middle);

    // Margins for the picture's own variations across the row and for the rounding of
    // translucent text as it is blended onto the screen.
    if (Theme::Contrast::ratio (background.overlaidWith (themeColour), background) >= Theme::Contrast::bodyTextRatio * 1.1f)
        return themeColour;
    // The text colour is blended over the background before it is passed on, so a translucent
    // theme colour is judged by how it looks and not by its raw value.
    return Theme::Contrast::readableOn (background.overlaidWith (themeColour), background, 7.0f);
}

// Shares rowFill with readableInCell; a fill changed only here would make the contrast check
// measure the wrong background.
void PresetPanel::PresetTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    if (rowNumber < 0 || rowNumber >= (int) rows->size())
        return;

    g.setColour (rowFill (rowNumber, rowIsSelected));
    g.fillRect (0, 0, width, height);
}

// Preset names are not drawn here: column 1 of a preset row is filled by the label from
// refreshComponentForCell, and drawing it here as well would double the text.
void PresetPanel::PresetTableModel::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height,
                                               bool rowIsSelected)
{
    if (rowNumber < 0 || rowNumber >= (int) rows->size())
        return;

    const auto& row = (*rows)[(size_t) rowNumber];

    // The text uses the full row height for vertical centring and ends in an ellipsis when it is
    // too wide.
    const auto draw = [&] (const juce::String& text, juce::Colour colour, float fontHeight, bool bold, int x, int textWidth)
    {
        g.setColour (colour);
        g.setFont (juce::Font (fontHeight, bold ? juce::Font::bold : juce::Font::plain));
        g.drawText (text, x, 0, textWidth, height, juce::Justification::centredLeft, true);
    };

    if (rows == &page.masterCategoryRows)
    {
        if (row.kind == masterRow && columnId == 1)
        {
            const bool selected = row.label == page.selectedMasterCategory;
            // Starts 10 pixels in and is 15 narrower than the cell, which leaves 5 free on the
            // right.
            draw (row.label, selected ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Browser::TEXT_PRODUCT, 16.0f,
                  true, 10, width - 15);
        }
    }
    else if (rows == &page.subcategoryRows)
    {
        if (row.kind == subcategoryRow && columnId == 1)
        {
            const bool selected = row.label == page.selectedSubcategory;
            // The row label is the raw group id that the comparisons need; only the drawn text is
            // turned into a display name.
            draw (page.getDisplayNameForParameterGroup (row.label),
                  selected ? TemplateConstantsV2::Text::PRIMARY : TemplateConstantsV2::Browser::TEXT_CATEGORY, 14.0f, selected, 10,
                  width - 15);
        }
    }
    else if (row.kind == presetRow && columnId == 2)
    {
        // The Source column reads at the size of the names beside it.
        const bool factory = row.preset.isFactory;
        draw (factory ? "Factory" : "User",
              readableInCell (factory ? TemplateConstantsV2::Browser::TEXT_SOURCE_FACTORY : TemplateConstantsV2::Browser::TEXT_SOURCE_USER,
                              rowNumber, columnId, rowIsSelected),
              page.nameCellFont.getHeight(), false, 10, width - 20);
    }
    else if (row.kind == factoryResetRow && columnId == 1)
    {
        // The label holds the localised title given to this row by populatePresets.
        draw (row.label, readableInCell (TemplateConstantsV2::Status::WARNING, rowNumber, columnId, rowIsSelected), 13.0f, true, 10,
              width - 20);
    }
    else if (row.kind == factoryResetRow && columnId == 2)
    {
        draw ("Reset", readableInCell (TemplateConstantsV2::Text::HINT, rowNumber, columnId, rowIsSelected),
              page.nameCellFont.getHeight(), true, 4, width - 8);
    }
}

// The table passes in the component it had for this cell and takes ownership of what is returned,
// so the old one must be either returned again or deleted here.
juce::Component* PresetPanel::PresetTableModel::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                                         juce::Component* existing)
{
    // The range tests stand before the index access and short-circuit it, so a row number that is
    // out of date never reads past the vector.
    const bool nameCell = rows == &page.presetRows && columnId == 1 && rowNumber >= 0 && rowNumber < (int) rows->size()
                          && (*rows)[(size_t) rowNumber].kind == presetRow;

    if (! nameCell)
    {
        delete existing;
        return nullptr;
    }

    auto* label = dynamic_cast<ScrollingNameLabel*> (existing);
    // True both when there was no component and when it was of another type; deleting a null
    // pointer does nothing.
    if (label == nullptr)
    {
        delete existing;
        label = new ScrollingNameLabel();
    }

    // Set on reused labels too, because the table may hand over a label that last showed another
    // row.
    label->setInsets (10, 10);
    label->setJustification (juce::Justification::centredLeft);
    label->setFont (page.nameCellFont);
    label->setColourProvider ([] { return TemplateConstantsV2::Browser::TEXT_PRESET; });
    label->setText ((*rows)[(size_t) rowNumber].preset.name);
    // Clicks go to the row beneath, so the label never steals a selection or double click.
    label->setInterceptsMouseClicks (false, false);
    return label;
}

// Passes the vector itself, not a copy, since the page recognises the table by its address.
void PresetPanel::PresetTableModel::cellClicked (int rowNumber, int columnId, const juce::MouseEvent& event)
{
    page.cellClickedForTable (rowNumber, columnId, &event, *rows);
}

void PresetPanel::PresetTableModel::cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent& event)
{
    page.cellDoubleClickedForTable (rowNumber, columnId, &event, *rows);
}

// The argument is -1 when nothing is selected any more, and that is stored as it comes. The
// category tables are left out because their choice is kept as labels on the page.
void PresetPanel::PresetTableModel::selectedRowsChanged (int lastRowSelected)
{
    // The preset table draws its own selection, so what LOAD, RESAVE and DELETE act on follows
    // it, whoever moved it (a click, the keyboard, or rows that went away).
    if (rows == &page.presetRows)
        page.selectedPresetRow = lastRowSelected;
}
