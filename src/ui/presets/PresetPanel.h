#pragma once

#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/ScopedMessageBox.h"
#include "ui/presets/DialogOverlayLayer.h"
#include "presets/PresetSaveResult.h"
#include "ui/presets/PresetListing.h"
#include "ui/widgets/CustomConfirmDialog.h"
#include "ui/widgets/CustomNoticeDialog.h"
#include "ui/widgets/CustomPresetDeleteDialog.h"
#include "ui/widgets/CustomPresetResaveDialog.h"
#include "ui/widgets/CustomPresetSaveDialog.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/StylizedTableContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ZAROLimiterAudioProcessor;
class PresetSettingsComponent;

/** The presets page of the library overlay: three linked tables (master category,
    sub-category, preset) over the correction, graph-layout and colour presets of the shared
    folders, a search row with source and category filters, the action buttons and a layer
    on which every dialog of the page appears. The overlay owns the page, slides it and calls
    show() and hide(); the page has no animation of its own. Message thread only. */
class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public Theme::ThemeRefreshable,
                    public LocaleListener
{
public:
    using PresetInfo = PresetListing::PresetInfo;
    using TableRow = PresetListing::TableRow;
    using SourceFilter = PresetListing::SourceFilter;

    /** Model of one of the three tables; it knows its table by the row vector it shows. */
    class PresetTableModel : public juce::TableListBoxModel
    {
    public:
        PresetTableModel (PresetPanel& page, const std::vector<TableRow>& rows);
        ~PresetTableModel() override;

        int getNumRows() override;
        void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
        void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
        juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                  juce::Component* existingComponentToUpdate) override;
        void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
        void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
        void selectedRowsChanged (int lastRowSelected) override;

    private:
        juce::Colour rowFill (int rowNumber, bool rowIsSelected) const;
        /** The theme's colour where it reads on what is painted behind the cell, else one that does. */
        juce::Colour readableInCell (juce::Colour themeColour, int rowNumber, int columnId, bool rowIsSelected) const;

        PresetPanel& page;
        const std::vector<TableRow>* rows;
    };

    PresetPanel (juce::AudioProcessorValueTreeState& mainTree, ZAROLimiterAudioProcessor& processor);
    ~PresetPanel() override;

    void setVisible (bool shouldBeVisible) override;
    void resized() override;
    void refreshThemeColours() override;
    void buttonClicked (juce::Button*) override;
    void localeChanged() override;

    /** The library overlay's page hooks. */
    void show();
    void hide();

    /** Inside the library page the page has no frame or slide of its own, and its still picture
        reaches up to the top of the library sheet, so that the sheet's tab bar continues the
        page (paintPictureAbove) instead of showing a blur of what lies behind. */
    void setEmbeddedMode (bool embedded);

    /** Embedded: paints the part of the still picture above the page, in the parent's
        coordinates. Otherwise nothing. */
    void paintPictureAbove (juce::Graphics& g);
    void moved() override;

    void applyThemeColours();
    void applyTableBorderGradient();
    void applySearchEditorTheme();

    //==============================================================================
    // Listing and tables
    void refreshPresetList();
    void loadPresetList();
    void buildMasterCategoryRows();
    void populateSubcategories();
    void populatePresets();
    void cellClickedForTable (int row, int columnId, const juce::MouseEvent* event, const std::vector<TableRow>& tableRows);
    void cellDoubleClickedForTable (int row, int columnId, const juce::MouseEvent* event, const std::vector<TableRow>& tableRows);
    /** Makes each table's own selection the page's: the selected master category and
        sub-category rows and `selectedPresetRow`, or none. */
    void showPageSelection();

    static juce::String detectParameterGroupFromPath (const juce::File& presetFile);

    //==============================================================================
    // Filters
    void filterPresets (const juce::String& text);
    void setSourceFilter (SourceFilter filter);
    SourceFilter getSourceFilter() const noexcept { return sourceFilter; }
    /** Everything that narrows the preset rows now: source, search and category ticks. */
    PresetListing::RowFilter getRowFilter() const;
    void showCategoryFilterMenu();
    /** What a result of the category menu does (0: dismissed). */
    void handleCategoryMenuResult (int result, const juce::StringArray& menuIds);
    /** The menu's group ids, one item each: the browser's own sub-categories. */
    static juce::StringArray categoryMenuIds();
    juce::PopupMenu buildCategoryFilterMenu (const juce::StringArray& menuIds);
    juce::String getDisplayNameForParameterGroup (const juce::String& groupId) const;

    //==============================================================================
    // Loading, deletion and factory reset
    void loadSelectedRow();
    void showFactoryResetConfirmation();
    void performFactoryReset();
    void deletePreset (int row);
    void requestDeletePreset (const PresetInfo& preset, int row);

    /** The other stage's user file of a two-stage limiter preset, with the name it was matched by. */
    struct StagePartner
    {
        juce::File file;
        juce::String name;
    };
    static StagePartner findStagePartner (const PresetInfo& preset);
    void performDeletion (const PresetInfo& preset, const StagePartner& partner);
    void toggleSettingsCard();
    void openSettingsPanel();

    //==============================================================================
    // Saving and resaving
    void showSavePresetDialog();
    void performSavePreset (const juce::String& name, const juce::String& type, const juce::String& description, bool firstStage);
    void saveParameterGroupPreset (const juce::String& name, const juce::String& group, const juce::String& description);
    void performParameterGroupSave (const juce::String& name, const juce::String& group, const juce::String& description);
    void performFullStateSave (const juce::String& name, const juce::String& description);
    void performGraphsSave (const juce::String& name, const juce::String& description, bool splitPanel);

    /** Posts the resave question for the preset. */
    void requestResave (const PresetInfo& preset);
    void performResave (const PresetInfo& preset);

    /** The layout text a graph-layout preset of the mode stores: what a new panel of that mode
        would show (its state property, else the user default when new panels start from it,
        else the mode's empty layout). */
    juce::String layoutTextToStore (bool splitPanel) const;
    static juce::String defaultLayoutText (bool splitPanel);

    /** Where a preset file lies in the preset tree, judged from the file it resolves to. */
    enum class TreePlace
    {
        outside,
        factory,
        user
    };
    static TreePlace placeInPresetTree (const juce::File& presetFile);

    //==============================================================================
    // Children and state, reached by the editor and by tests
    std::function<void()> onBrowserCloseRequested;

    HorizontalButton* getButton (const juce::String& englishCaption) const;
    ToggleIconButtonComponent* getSettingsButton() const noexcept { return settingsButton.get(); }
    PresetSettingsComponent* getSettingsCard() const noexcept { return settingsCard.get(); }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    StylizedTableContainer* getMasterCategoryTable() const noexcept { return masterCategoryTable.get(); }
    StylizedTableContainer* getSubcategoryTable() const noexcept { return subcategoryTable.get(); }
    StylizedTableContainer* getPresetTable() const noexcept { return presetTable.get(); }
    juce::TextEditor& getSearchEditor() noexcept { return searchEditor; }
    juce::TextButton* getClearSearchButton() const noexcept { return clearSearchButton.get(); }
    juce::Label& getSearchLabel() noexcept { return searchLabel; }
    juce::Label& getPageTitleLabel() noexcept { return pageTitleLabel; }
    juce::Label& getTableTitleLabel() noexcept { return tableTitleLabel; }
    DialogOverlayLayer& getDialogLayer() noexcept { return dialogLayer; }
    PresetTableModel* getModel (const std::vector<TableRow>& tableRows) const;

    CustomNoticeDialog* getNoticeDialog() const noexcept { return noticeDialog.get(); }
    CustomConfirmDialog* getConfirmDialog() const noexcept { return confirmDialog.get(); }
    CustomPresetDeleteDialog* getDeleteDialog() const noexcept { return deleteDialog.get(); }
    CustomPresetResaveDialog* getResaveDialog() const noexcept { return resaveDialog.get(); }
    CustomPresetSaveDialog* getSaveDialog() const noexcept { return saveDialog.get(); }

    HorizontalButton* closePanelButtonPtr() const noexcept { return closePanelButton.get(); }
    HorizontalButton* keepOpenButtonPtr() const noexcept { return keepOpenButton.get(); }
    HorizontalButton* loadButtonPtr() const noexcept { return loadButton.get(); }
    HorizontalButton* saveButtonPtr() const noexcept { return saveButton.get(); }
    HorizontalButton* resaveButtonPtr() const noexcept { return resaveButton.get(); }
    HorizontalButton* deleteButtonPtr() const noexcept { return deleteButton.get(); }
    HorizontalButton* filterButtonPtr() const noexcept { return filterButton.get(); }
    HorizontalButton* allButtonPtr() const noexcept { return allButton.get(); }
    HorizontalButton* factoryButtonPtr() const noexcept { return factoryButton.get(); }
    HorizontalButton* userButtonPtr() const noexcept { return userButton.get(); }

    bool isPageOpen() const noexcept { return isOpen; }

    /** The correction tree that presets load into and resave from: the processor's, taken at
        construction; null means correction presets are unavailable. */
    void useCorrectionTree (juce::AudioProcessorValueTreeState* tree) noexcept { correctionTree = tree; }

    /** Alerts of the page go through here: the framework's alert window unless a presenter is
        set (tests record them instead). The page owns the window it shows, so closing the
        editor takes the alert with it instead of leaving it on the desktop. */
    using AlertPresenter = std::function<void (const juce::String& title, const juce::String& message)>;
    static void setAlertPresenter (AlertPresenter presenter);
    void presentAlert (const juce::String& title, const juce::String& message);
    juce::AlertWindow* getOpenAlertWindow() const { return openAlert.getAlertWindow(); }

private:
    /** The still background picture with rounded corners, the page's rearmost child. */
    std::unique_ptr<DynamicBackgroundContainer> background;
    bool embeddedInLibrary = false;
    void placeBackground();
    juce::Font nameCellFont { 14.0f, juce::Font::plain };
    std::unique_ptr<ToggleIconButtonComponent> settingsButton;
    std::unique_ptr<PresetSettingsComponent> settingsCard;
    juce::Label pageTitleLabel;
    std::unique_ptr<HorizontalButton> closePanelButton, keepOpenButton, loadButton, saveButton, resaveButton, deleteButton;
    std::unique_ptr<StylizedTableContainer> masterCategoryTable, subcategoryTable, presetTable;
    juce::TextEditor searchEditor;
    juce::Label searchLabel;
    std::unique_ptr<HorizontalButton> filterButton, allButton, factoryButton, userButton;
    std::unique_ptr<juce::TextButton> clearSearchButton;
    juce::Label tableTitleLabel;

    juce::AudioProcessorValueTreeState& apvts;
    ZAROLimiterAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState* correctionTree = nullptr;

public:
    std::vector<PresetInfo> presetList;
    std::vector<TableRow> masterCategoryRows, subcategoryRows, presetRows;
    int selectedPresetRow = -1;
    juce::String selectedMasterCategory, selectedSubcategory;
    juce::String searchText;
    juce::StringArray selectedCategories;

private:
    SourceFilter sourceFilter = SourceFilter::All;
    std::unique_ptr<PresetTableModel> masterCategoryModel, subcategoryModel, presetModel;
    ZezUdeLookAndFeel panelLookAndFeel;
    DialogOverlayLayer dialogLayer;
    std::unique_ptr<CustomPresetSaveDialog> saveDialog;
    std::unique_ptr<CustomPresetDeleteDialog> deleteDialog;
    std::unique_ptr<CustomNoticeDialog> noticeDialog;
    std::unique_ptr<CustomConfirmDialog> confirmDialog;
    std::unique_ptr<CustomPresetResaveDialog> resaveDialog;
    bool isOpen = false;
    bool keepOpenAfterLoad = false;
    std::atomic<bool> isTearingDown { false };

    void setupComponents();
    void createTables();
    void closeAfterAction();
    void refreshTable (StylizedTableContainer* container);
    void setColumnNames();
    bool canRunPostedCall() const;
    void showNotice (const juce::String& title, const juce::String& message, bool releaseOnOk = true);

    /** Shows a dialog centred on the layer and keeps it in its slot, deleting the one it held. */
    template <typename Dialog>
    void placeDialog (std::unique_ptr<Dialog>& slot, std::unique_ptr<Dialog> dialog)
    {
        dialog->setVisible (true);
        dialogLayer.addChildComponent (*dialog);
        dialogLayer.centreChild (*dialog);
        dialog->toFront (true);
        slot = std::move (dialog);
    }

    /** Saves at once when the folder holds no preset of the name, else asks first. */
    void writeOrAskFirst (const juce::File& folder, const juce::String& name, const char* questionPrefixKey,
                          std::function<void()> write);
    void saveFullStatePreset (const juce::String& name, const juce::String& description);
    void saveGraphsPreset (const juce::String& name, const juce::String& description, bool splitPanel);
    void askOverwrite (const juce::String& prefixKey, const juce::String& name, std::function<void()> confirmedAction);
    void reportGraphsResult (const juce::String& name, const juce::File& folder, const PresetSaveResult& result);
    void showLoadFailure (const juce::String& messageKey, const juce::String& presetName);
    bool loadPreset (const PresetInfo& preset, bool reportFailure);
    bool applyGraphLayoutPreset (const PresetInfo& preset);
    void writeCurrentPresetProperties (const PresetInfo& preset);
    void selectPresetCategoryOf (const PresetInfo& preset);

    // Last, so the alert goes before anything else of the page.
    ScopedMessageBox openAlert;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
