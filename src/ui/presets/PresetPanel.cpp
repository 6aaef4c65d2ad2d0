/*
 * Builds the preset browser page, lays it out and routes its buttons to the actions behind them.
 * The constructor creates the widgets, then the tables, then loads the list, and adds the dialog
 * layer last so that it covers the rest. After that, every change of size, caption length or
 * embedding goes through resized, which measures the captions and raises the layer again. The
 * selected category, the search text and the keep-open and embedded flags are shared state that
 * the handlers write and the later steps read. Callbacks that may run after the page is gone hold
 * a safe or weak pointer to it.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetDirectoryManager.h"
#include "processor/PathConstants.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/presets/PresetSettingsComponent.h"
#include "ui/widgets/WidgetPainting.h"

// The page as a shell: construction, layout, button dispatch, texts, colours, show and hide.
// The lists, tables, filters and flows live in the other PresetPanel*.cpp files.

namespace
{
const char* const settingsIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path fill=\"#ffffff\" d=\"M19.14 12.94c.04-.3.06-.61.06-.94 0-.32-.02-.64-.07-.94l2.03-1.58c.18-.14.23-.41.12-.61"
    "l-1.92-3.32c-.12-.22-.37-.29-.59-.22l-2.39.96c-.5-.38-1.03-.7-1.62-.94l-.36-2.54c-.04-.24-.24-.41-.48-.41h-3.84"
    "c-.24 0-.43.17-.47.41l-.36 2.54c-.59.24-1.13.57-1.62.94l-2.39-.96c-.22-.08-.47 0-.59.22L2.74 8.87c-.12.21-.08.47.12.61"
    "l2.03 1.58c-.05.3-.09.63-.09.94s.02.64.07.94l-2.03 1.58c-.18.14-.23.41-.12.61l1.92 3.32c.12.22.37.29.59.22l2.39-.96"
    "c.5.38 1.03.7 1.62.94l.36 2.54c.05.24.24.41.48.41h3.84c.24 0 .44-.17.47-.41l.36-2.54c.59-.24 1.13-.56 1.62-.94l2.39.96"
    "c.22.08.47 0 .59-.22l1.92-3.32c.12-.22.07-.47-.12-.61l-2.01-1.58zM12 15.6c-1.98 0-3.6-1.62-3.6-3.6s1.62-3.6 3.6-3.6"
    " 3.6 1.62 3.6 3.6-1.62 3.6-3.6 3.6z\"/>"
    "</svg>";

// Both state texts get the same caption, so a button reads the same whether it is on or off. With
// toggles set, a click flips the button's state before the listener hears of it, which the
// keep-open button relies on.
std::unique_ptr<HorizontalButton> makePageButton (const juce::String& text, bool toggles, juce::Button::Listener* listener)
{
    auto button = std::make_unique<HorizontalButton> (text);
    button->setStateTexts (text, text);
    button->updateButtonText();
    button->setClickingTogglesState (toggles);
    button->addListener (listener);
    return button;
}

// An empty tooltip leaves the present one in place. localeChanged uses that: it passes none here
// and sets the tooltips in a later block.
void setButtonText (HorizontalButton* button, const juce::String& text, const juce::String& tooltip)
{
    if (button == nullptr)
        return;
    button->setStateTexts (text, text);
    button->updateButtonText();
    if (tooltip.isNotEmpty())
        button->setTooltip (tooltip);
}
} // namespace

//==============================================================================
PresetPanel::PresetPanel (juce::AudioProcessorValueTreeState& mainTree, ZAROLimiterAudioProcessor& processor)
    : apvts (mainTree), audioProcessor (processor)
{
    // 1.
    searchEditor.setMultiLine (false);
    dialogLayer.setOpaque (false);
    correctionTree = audioProcessor.findPostDSPEQTree();

    // 2.
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    background = std::make_unique<DynamicBackgroundContainer> (apvts, true);
    background->setRoundedCorners (true, 15.0f);
    addAndMakeVisible (*background);
    background->toBack();
    // The library's tab bar shows the part of the picture above the page.
    background->onPictureChanged = [this]
    {
        // With the page at y = 40 inside the library, this repaints the 40 pixel strip of the
        // parent above it. A page that is not embedded, or that starts at the top, has no such
        // strip.
        if (auto* parent = getParentComponent(); parent != nullptr && embeddedInLibrary && getY() > 0)
            parent->repaint (getX(), 0, getWidth(), getY());
    };

    // 3.
    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    // The gear keeps no on or off state of its own; whether the card is open is read from
    // settingsCard.
    settingsButton->setClickingTogglesState (false);
    settingsButton->setIconFromSvg (settingsIconSvg);
    settingsButton->iconPadding = 6.0f;
    settingsButton->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::presetsettings_gear_tooltip, apvts));
    settingsButton->onClick = [safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (auto* self = safe.getComponent())
            self->toggleSettingsCard();
    };
    addAndMakeVisible (*settingsButton);
    // The open card is a dialog of the layer above the gear; the gear must still close it.
    dialogLayer.letClicksThrough (settingsButton.get());

    // 4.
    PresetDirectoryManager::getInstance().ensureDirectoriesExist();
    // The folder trees are made before loadPresetList runs further down, so the first load already
    // finds them in place.
    PathConstants::ensureSharedPostDSPEQDirectoryExists();
    PathConstants::ensureSharedGraphsDirectoryExists();
    PathConstants::ensureSharedColorDirectoryExists();

    // 5.-6.
    setupComponents();
    // The tables must exist before the border gradient is applied below, because that step skips
    // any table that is still null.
    createTables();

    // 7.
    applyTableBorderGradient();
    applyThemeColours();

    // 8.
    loadPresetList();
    buildMasterCategoryRows();
    // With no master category chosen there is nothing to fill the other two tables from;
    // setVisible picks the default one when the page is first shown.
    if (selectedMasterCategory.isNotEmpty())
    {
        populateSubcategories();
        populatePresets();
    }

    // 9.-11.
    setSize (942, 600);
    // The first real size triggers resized, so this comes after all the widgets have been made. At
    // 942 by 600 the usable width inside the 12 pixel margins is 918.
    setLookAndFeel (&panelLookAndFeel);
    dialogLayer.setVisible (true);
    // Added after every other child, so the layer starts on top; resized keeps it there.
    addAndMakeVisible (dialogLayer);
    filterPresets ({});
}

PresetPanel::~PresetPanel()
{
    // Set before anything is taken apart, so that localeChanged and canRunPostedCall turn away any
    // call that arrives during the teardown.
    isTearingDown = true;
    LocaleManager::getInstance().removeLocaleListener (this);
    // JUCE expects no component to refer to a look-and-feel when that object is destroyed, so the
    // page lets go of it here, before its members go.
    setLookAndFeel (nullptr);

    for (auto* container : { masterCategoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (container != nullptr)
            if (auto* table = container->getTableListBox())
            {
                // The list boxes drop their look and their model while both can still be reached,
                // so none of them asks for rows or drawing while the members are being destroyed.
                table->setLookAndFeel (nullptr);
                table->setModel (nullptr);
            }
}

void PresetPanel::setupComponents()
{
    const auto& locale = LocaleManager::getInstance();

    pageTitleLabel.setText (LocaleStrings::getLocalizedText (LocaleStrings::presetpanel_title, apvts), juce::dontSendNotification);
    pageTitleLabel.setFont (juce::Font (24.0f, juce::Font::bold));
    pageTitleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (pageTitleLabel);

    closePanelButton = makePageButton (locale.getString ("presetpanel_close"), false, this);
    keepOpenButton = makePageButton (locale.getString ("presetpanel_open"), true, this);
    loadButton = makePageButton (locale.getString ("presetpanel_load"), false, this);
    saveButton = makePageButton (locale.getString ("presetpanel_save"), false, this);
    resaveButton = makePageButton (locale.getString ("presetpanel_resave"), false, this);
    deleteButton = makePageButton (locale.getString ("presetpanel_delete"), false, this);
    for (auto* button : { closePanelButton.get(), keepOpenButton.get(), loadButton.get(), saveButton.get(), resaveButton.get(),
                          deleteButton.get() })
        addAndMakeVisible (*button);

    searchLabel.setText (locale.getString ("presetpanel_search") + ":", juce::dontSendNotification);
    searchLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    searchLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (searchLabel);

    searchEditor.setTextToShowWhenEmpty (locale.getString ("presetpanel_search_placeholder"), TemplateConstantsV2::Text::HINT);
    applySearchEditorTheme();
    // The callback can be set before the clear button exists, hence the null check. The 44 pixel
    // limit is the same as in resized and must stay equal to it, or the button would come and go
    // between typing and resizing.
    searchEditor.onTextChange = [this]
    {
        searchText = searchEditor.getText();
        filterPresets (searchText);
        if (clearSearchButton != nullptr)
            clearSearchButton->setVisible (searchText.isNotEmpty() && searchEditor.getWidth() >= 44);
    };
    addAndMakeVisible (searchEditor);

    tableTitleLabel.setText (locale.getString ("presetpanel_table1_title"), juce::dontSendNotification);
    tableTitleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    tableTitleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (tableTitleLabel);

    clearSearchButton = std::make_unique<juce::TextButton> ("X");
    clearSearchButton->setButtonText ("X");
    clearSearchButton->onClick = [this]
    {
        // JUCE delivers the editor's change callback as a posted message. The list is therefore
        // filtered directly on the next line, and searchText is emptied when the callback arrives.
        searchEditor.setText ({}, true);
        filterPresets ({});
        clearSearchButton->setVisible (false);
    };
    // Added without being made visible; the button appears only once there is text to clear.
    addChildComponent (*clearSearchButton);

    filterButton = makePageButton (locale.getString ("presetpanel_filter"), false, this);
    allButton = makePageButton (locale.getString ("presetpanel_all"), true, this);
    factoryButton = makePageButton (locale.getString ("presetpanel_factory"), true, this);
    userButton = makePageButton (locale.getString ("presetpanel_user"), true, this);
    // ALL starts as the active source. The states are set without notification, since a notified
    // change would reach buttonClicked like a real click.
    allButton->setToggleState (true, juce::dontSendNotification);
    factoryButton->setToggleState (false, juce::dontSendNotification);
    userButton->setToggleState (false, juce::dontSendNotification);
    for (auto* button : { filterButton.get(), allButton.get(), factoryButton.get(), userButton.get() })
        addAndMakeVisible (*button);
}

//==============================================================================
void PresetPanel::show()
{
    // A second call while the page is open returns here, so it causes no new layout and no refresh
    // of the list.
    if (isOpen)
        return;

    isOpen = true;
    // This comes before the refresh below because it fills in the default category when none is
    // selected yet.
    setVisible (true);
    toFront (false);
    resized();
    repaint();
    refreshPresetList();
}

// Only the flag changes; the component stays visible. Both callers in this file follow up with
// onBrowserCloseRequested, which leaves it to the owner to take the page away.
void PresetPanel::hide()
{
    if (isOpen)
        isOpen = false;
}

void PresetPanel::setEmbeddedMode (bool embedded)
{
    embeddedInLibrary = embedded;
    resized();
    repaint();
}

// When embedded, the background reaches up to the parent's top edge. A page at y = 40 and 600 high
// gives it a top of -40 and a height of 640, so the picture runs on behind the area above the
// page.
void PresetPanel::placeBackground()
{
    const int reach = embeddedInLibrary ? juce::jmax (0, getY()) : 0;
    background->setBounds (0, -reach, getWidth(), getHeight() + reach);
    background->toBack();
}

// The reach depends on the page's y position, and a move without a change of size does not call
// resized.
void PresetPanel::moved()
{
    if (embeddedInLibrary)
        placeBackground();
}

// For the parent to call from its own painting, with g in the parent's coordinates. The page clips
// its children to its own bounds, so the part of the background above the page has to be drawn
// this way.
void PresetPanel::paintPictureAbove (juce::Graphics& g)
{
    if (! embeddedInLibrary || background == nullptr || ! background->isVisible() || getY() <= 0)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    // Limits drawing to the strip above the page and is false when none of that strip needs
    // painting. The saved state puts clip and origin back afterwards.
    if (g.reduceClipRegion (getX(), 0, getWidth(), getY()))
    {
        // For a page at y = 40 the background lies at -40, so the two add up to y = 0 and the
        // picture starts at the parent's top edge, in line with the part drawn inside the page.
        g.setOrigin (getPosition() + background->getPosition());
        background->paint (g);
    }
}

// Does more than the base method when showing: it fills in a missing selection, shows that
// selection and brings the page to the front with keyboard focus. This runs on each call with
// true, even if the page was already visible.
void PresetPanel::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (! shouldBeVisible)
        return;

    if (selectedMasterCategory.isEmpty())
    {
        selectedMasterCategory = "POSTDSPEQ";
        selectedSubcategory = "POSTDSPEQ";
    }
    showPageSelection();

    toFront (true);
}

// The counterpart of the close button for actions that finish by themselves: it closes the page in
// the same way unless the keep-open button is on.
void PresetPanel::closeAfterAction()
{
    if (keepOpenAfterLoad)
        return;

    hide();
    if (onBrowserCloseRequested)
        onBrowserCloseRequested();
}

// The test for work that was posted earlier and runs later: a page that is being destroyed or has
// been taken out of its parent must not act on it.
bool PresetPanel::canRunPostedCall() const
{
    return ! isTearingDown.load() && getParentComponent() != nullptr;
}

//==============================================================================
void PresetPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    placeBackground();

    // Twelve pixels of margin on each side; a page narrower than 24 gives zero instead of a
    // negative width.
    const int D = juce::jmax (0, W - 24);
    const int left = 12;

    // Title bar.
    const int titleHeight = juce::jmin (H, 36);
    if (settingsButton != nullptr)
        settingsButton->setBounds ((D - 32) - 18, 8, 30, 30);

    // Search row.
    const int rowY = titleHeight + 8;
    // The row is 30 high if the page allows it. A page 60 high leaves 60 - 36 - 16 = 8, and below
    // 52 the row has no height.
    const int R = juce::jmax (0, juce::jmin (30, H - 36 - 16));
    int x = left;
    int free = D;
    // Cuts the next piece off the left of the row and never hands out more than is left, so
    // widgets that no longer fit end up with zero width instead of running past the margin. Gaps
    // are taken by ignoring the result.
    const auto take = [&] (int wanted)
    {
        const int width = juce::jlimit (0, juce::jmax (free, 0), wanted);
        const juce::Rectangle<int> area (x, rowY, width, R);
        x += width;
        free -= width;
        return area;
    };

    // Captions in longer languages widen their label and pills; the search field gives way
    // first (down to 90), so the row keeps its order and every caption its full size.
    const auto labelBorder = searchLabel.getBorderSize().getLeftAndRight();
    searchLabel.setBounds (take (juce::jmax (60, WidgetPainting::textWidth (searchLabel.getFont(), searchLabel.getText()) + labelBorder)));
    take (10);
    const auto pillWidth = [R] (HorizontalButton* button, int minimum) { return button != nullptr ? button->getWidthForCaption (R, minimum) : 0; };
    const int filterWidth = pillWidth (filterButton.get(), 90), allWidth = pillWidth (allButton.get(), 80),
              factoryWidth = pillWidth (factoryButton.get(), 80), userWidth = pillWidth (userButton.get(), 80);
    // This sum must list the same gaps and widths as the take calls below. At the minimum widths
    // it is 10 + 90 + 10 + 80 + 8 + 80 + 8 + 80 = 366.
    const int buttonsWidth = 10 + filterWidth + 10 + allWidth + 8 + factoryWidth + 8 + userWidth;
    // With 848 pixels free and 366 for the buttons, 482 remain and the field stops at 220. With
    // only 50 remaining it still gets 90, at the cost of the last buttons, but never more than is
    // free.
    const int editorWidth = juce::jmin (juce::jlimit (90, 220, free - buttonsWidth), juce::jmax (free, 0));
    const auto editorArea = take (editorWidth);
    searchEditor.setBounds (editorArea);
    if (clearSearchButton != nullptr)
    {
        // The button sits inside the field, 22 wide with 4 pixels to its right, and must be in
        // front of the field to be seen and clicked.
        clearSearchButton->setBounds (editorArea.getX() + editorArea.getWidth() - 26, editorArea.getY() + 4, 22,
                                      juce::jmax (0, R - 8));
        clearSearchButton->toFront (false);
        clearSearchButton->setVisible (editorArea.getWidth() >= 44 && searchText.isNotEmpty());
    }
    take (10);
    if (filterButton != nullptr) filterButton->setBounds (take (filterWidth));
    take (10);
    if (allButton != nullptr) allButton->setBounds (take (allWidth));
    take (8);
    if (factoryButton != nullptr) factoryButton->setBounds (take (factoryWidth));
    take (8);
    if (userButton != nullptr) userButton->setBounds (take (userWidth));

    // Everything below the search row, from the bottom up.
    const int contentTop = rowY + R + 15;
    int bottom = H;
    bottom -= juce::jmin (8, juce::jmax (0, bottom - contentTop));
    // The bottom row shrinks below 30 when little height is left under the search row. At 600 high
    // the content starts at 89 and the row runs from 562 to 592.
    const int B = juce::jmax (0, juce::jmin (30, bottom - contentTop));
    const int bottomY = bottom - B;

    int right = left + D;
    // Works from the right margin inwards, so the close button, taken first, ends up at the far
    // right.
    const auto takeRight = [&] (int wanted)
    {
        const int width = juce::jlimit (0, juce::jmax (0, right - left), wanted);
        right -= width;
        return juce::Rectangle<int> (right, bottomY, width, B);
    };
    if (closePanelButton != nullptr) closePanelButton->setBounds (takeRight (closePanelButton->getWidthForCaption (B, 80)));
    takeRight (10);
    if (keepOpenButton != nullptr) keepOpenButton->setBounds (takeRight (keepOpenButton->getWidthForCaption (B, 80)));
    takeRight (10);

    int bx = left;
    // Must run after the right-hand group is placed: it stops at the edge that group left, so when
    // space is short the left-hand buttons shrink and the two groups do not overlap.
    const auto takeLeft = [&] (int wanted)
    {
        const int width = juce::jlimit (0, juce::jmax (0, right - bx), wanted);
        const juce::Rectangle<int> area (bx, bottomY, width, B);
        bx += width;
        return area;
    };
    for (auto* button : { loadButton.get(), saveButton.get(), resaveButton.get(), deleteButton.get() })
    {
        if (button == nullptr)
            continue;
        // Each button but the first has a gap of 10 before it.
        if (button != loadButton.get())
            takeLeft (10);
        button->setBounds (takeLeft (button->getWidthForCaption (B, 80)));
    }

    // The caption stays centred on the row (200 wide, less where the buttons of a longer
    // language come closer than 10 px); only when its text no longer fits there does it take
    // all the room between the two groups.
    const int centre = left + D / 2;
    // In a 942 wide page with all buttons at 80, the left group ends at 362 and the right one
    // begins at 750 including its gap. The centre is 471, so half is min (100, 99, 279) = 99 and
    // the caption is 198 wide.
    const int half = juce::jmax (0, juce::jmin (100, centre - (bx + 10), right - centre));
    const int captionText = WidgetPainting::textWidth (pageTitleLabel.getFont(), pageTitleLabel.getText())
                            + pageTitleLabel.getBorderSize().getLeftAndRight();
    juce::Rectangle<int> caption (centre - half, bottomY, 2 * half, B);
    if (caption.getWidth() < captionText)
        caption = { bx + 10, bottomY, juce::jmax (0, right - bx - 10), B };
    pageTitleLabel.setBounds (caption);

    // Leaves 10 pixels between tables and buttons, but never goes above the content's top, so the
    // heights below cannot turn negative.
    bottom = juce::jmax (contentTop, bottomY - 10);

    // Caption and tables.
    const int captionY = contentTop + 5;
    tableTitleLabel.setBounds (left, captionY, D, juce::jmax (0, juce::jmin (20, bottom - captionY)));
    const int tablesY = juce::jmin (captionY + 20, bottom);
    const int tablesHeight = juce::jmax (0, bottom - tablesY);
    const int X = juce::jmax (0, D - 10);
    // For D = 918 the shares are taken from 908, which is D without the two 5 pixel gaps: 163 for
    // the master table and 290 for the sub-category table.
    const int masterWidth = juce::jmin ((int) (0.18 * X), D);
    const int subWidth = juce::jmax (0, juce::jmin ((int) (0.32 * X), D - masterWidth - 5));
    const int presetX = left + masterWidth + 5 + subWidth + 5;

    if (masterCategoryTable != nullptr)
        masterCategoryTable->setBounds (left, tablesY, masterWidth, tablesHeight);
    if (subcategoryTable != nullptr)
        subcategoryTable->setBounds (left + masterWidth + 5, tablesY, subWidth, tablesHeight);
    // The preset table takes what remains, including the fractions cut off above: from 475 to 930,
    // so 455 wide.
    if (presetTable != nullptr)
        presetTable->setBounds (presetX, tablesY, juce::jmax (0, left + D - presetX), tablesHeight);

    dialogLayer.setBounds (0, 0, W, H);
    // The layer covers the whole page and is raised again after each layout, without taking the
    // keyboard focus from the search field.
    dialogLayer.toFront (false);
}

//==============================================================================
void PresetPanel::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    // The stored row can be -1 or lie beyond the end once the list has become shorter, so it is
    // checked before it is used as an index.
    const bool validRow = selectedPresetRow >= 0 && selectedPresetRow < (int) presetRows.size();

    if (button == closePanelButton.get())
    {
        hide();
        if (onBrowserCloseRequested)
            onBrowserCloseRequested();
    }
    else if (button == keepOpenButton.get())
    {
        // The click has already flipped the toggle, so this reads the new state; closeAfterAction
        // looks at it later.
        keepOpenAfterLoad = keepOpenButton->getToggleState();
    }
    else if (button == loadButton.get())
    {
        // Switches the button off without notification, which would otherwise come back here as
        // another click.
        loadButton->setToggleState (false, juce::dontSendNotification);
        loadSelectedRow();
    }
    else if (button == saveButton.get())
    {
        saveButton->setToggleState (false, juce::dontSendNotification);
        showSavePresetDialog();
    }
    else if (button == resaveButton.get())
    {
        // Only a preset row (kind 2) carries a record to save over; headings and the factory-reset
        // entry are ignored.
        if (validRow && presetRows[(size_t) selectedPresetRow].kind == 2)
            requestResave (presetRows[(size_t) selectedPresetRow].preset);
    }
    else if (button == deleteButton.get())
    {
        // The row number is passed on whatever the row's kind, unlike for resaving above.
        if (validRow)
            deletePreset (selectedPresetRow);
    }
    else if (button == filterButton.get())
    {
        showCategoryFilterMenu();
    }
    else if (button == allButton.get())
    {
        setSourceFilter (SourceFilter::All);
    }
    else if (button == factoryButton.get())
    {
        setSourceFilter (SourceFilter::Factory);
    }
    else if (button == userButton.get())
    {
        setSourceFilter (SourceFilter::User);
    }
}

// Compares the component's name, not the text on display, and returns null if no button that
// exists has that name.
HorizontalButton* PresetPanel::getButton (const juce::String& englishCaption) const
{
    for (auto* button : { closePanelButton.get(), keepOpenButton.get(), loadButton.get(), saveButton.get(), resaveButton.get(),
                          deleteButton.get(), filterButton.get(), allButton.get(), factoryButton.get(), userButton.get() })
        if (button != nullptr && button->getName() == englishCaption)
            return button;
    return nullptr;
}

//==============================================================================
void PresetPanel::localeChanged()
{
    // A page without a parent skips the update, and one that is being destroyed must not touch its
    // widgets.
    if (isTearingDown.load() || getParentComponent() == nullptr)
        return;

    if (! MessageThreadDeferral::isMessageThread())
    {
        // Off the message thread the whole call is posted and starts again from the top, so the
        // checks above are repeated at the time it runs. The weak reference covers a page deleted
        // in the meantime.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<PresetPanel> (this)]
        {
            if (auto* self = weak.get())
                self->localeChanged();
        });
        return;
    }

    const auto text = [this] (const char* const* table) { return LocaleStrings::getLocalizedText (table, apvts); };
    const auto tip = [this] (const char* const* table) { return TooltipStrings::getTooltipText (table, apvts); };

    pageTitleLabel.setText (text (LocaleStrings::presetpanel_title), juce::dontSendNotification);
    setButtonText (closePanelButton.get(), text (LocaleStrings::presetpanel_close), {});
    setButtonText (keepOpenButton.get(), text (LocaleStrings::presetpanel_open), {});
    setButtonText (loadButton.get(), text (LocaleStrings::presetpanel_load), {});
    setButtonText (saveButton.get(), text (LocaleStrings::presetpanel_save), {});
    setButtonText (resaveButton.get(), text (LocaleStrings::presetpanel_resave), {});
    setButtonText (deleteButton.get(), text (LocaleStrings::presetpanel_delete), {});
    setButtonText (filterButton.get(), text (LocaleStrings::presetpanel_filter), {});
    setButtonText (allButton.get(), text (LocaleStrings::presetpanel_all), {});
    setButtonText (factoryButton.get(), text (LocaleStrings::presetpanel_factory), {});
    setButtonText (userButton.get(), text (LocaleStrings::presetpanel_user), {});
    if (settingsButton != nullptr)
        settingsButton->setTooltip (text (LocaleStrings::presetsettings_gear_tooltip));
    tableTitleLabel.setText (text (LocaleStrings::presetpanel_table1_title), juce::dontSendNotification);
    setColumnNames();
    searchLabel.setText (text (LocaleStrings::presetpanel_search) + ":", juce::dontSendNotification);

    // Called here for the placeholder, which this method sets again in the new language along with
    // the colours.
    applySearchEditorTheme();

    if (closePanelButton != nullptr) closePanelButton->setTooltip (tip (TooltipStrings::preset_close));
    if (loadButton != nullptr) loadButton->setTooltip (tip (TooltipStrings::preset_load));
    if (saveButton != nullptr) saveButton->setTooltip (tip (TooltipStrings::preset_save));
    if (resaveButton != nullptr) resaveButton->setTooltip (tip (TooltipStrings::preset_resave));
    if (deleteButton != nullptr) deleteButton->setTooltip (tip (TooltipStrings::preset_delete));
    if (filterButton != nullptr) filterButton->setTooltip (tip (TooltipStrings::preset_filter));
    if (allButton != nullptr) allButton->setTooltip (tip (TooltipStrings::preset_type_all));
    if (factoryButton != nullptr) factoryButton->setTooltip (tip (TooltipStrings::preset_type_factory));
    if (userButton != nullptr) userButton->setTooltip (tip (TooltipStrings::preset_type_user));
    tableTitleLabel.setTooltip (tip (TooltipStrings::preset_table_all));
    searchEditor.setTooltip (tip (TooltipStrings::preset_search));

    refreshPresetList();
    // The widths of the buttons and labels depend on their captions, so new texts need a new
    // layout.
    resized();
    repaint();
}

void PresetPanel::setColumnNames()
{
    const auto text = [this] (const char* const* table) { return LocaleStrings::getLocalizedText (table, apvts); };
    const auto rename = [] (StylizedTableContainer* container, int columnId, const juce::String& name)
    {
        if (container != nullptr)
            if (auto* table = container->getTableListBox())
                table->getHeader().setColumnName (columnId, name);
    };

    // The numbers are column ids, not positions, and must match the ids the tables were created
    // with.
    rename (masterCategoryTable.get(), 1, text (LocaleStrings::presetpanel_col_category));
    rename (subcategoryTable.get(), 1, text (LocaleStrings::presetpanel_col_subcategory));
    rename (presetTable.get(), 1, text (LocaleStrings::presetpanel_col_name));
    rename (presetTable.get(), 2, text (LocaleStrings::presetpanel_col_source));

    for (auto* container : { masterCategoryTable.get(), subcategoryTable.get(), presetTable.get() })
        refreshTable (container);
}

//==============================================================================
void PresetPanel::refreshThemeColours()
{
    applyThemeColours();
    applyTableBorderGradient();
    applySearchEditorTheme();
    for (auto* container : { masterCategoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (container != nullptr)
            container->refreshThemeColours();
    if (settingsCard != nullptr)
        settingsCard->refreshThemeColours();
    repaint();
}

void PresetPanel::applyThemeColours()
{
    for (auto* label : { &pageTitleLabel, &searchLabel, &tableTitleLabel })
        label->setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}

// Serves both language and theme changes. The selection is the accent colour at about a quarter
// opacity (0x40), the focused outline the same colour at about 70 per cent (0xB2).
void PresetPanel::applySearchEditorTheme()
{
    searchEditor.setTextToShowWhenEmpty (LocaleManager::getInstance().getString ("presetpanel_search_placeholder"),
                                         TemplateConstantsV2::Text::HINT);
    searchEditor.setColour (juce::TextEditor::backgroundColourId, TemplateConstantsV2::StylizedTable::DEFAULT_BG);
    searchEditor.setColour (juce::TextEditor::textColourId, TemplateConstantsV2::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::highlightColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x40));
    searchEditor.setColour (juce::TextEditor::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
    searchEditor.setColour (juce::TextEditor::outlineColourId, TemplateConstantsV2::Browser::ROW_CATEGORY_BORDER);
    searchEditor.setColour (juce::TextEditor::focusedOutlineColourId,
                            TemplateConstantsV2::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0xB2));
    searchEditor.repaint();
}

void PresetPanel::applyTableBorderGradient()
{
    // The constructor sets the colours at 0 and 1; the two added stops at 0.08 and 0.87 lie
    // between them, so the first blend is short and the middle one long.
    juce::ColourGradient gradient (TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_1, 0.0f, 0.0f,
                                   TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_4, 100.0f, 100.0f, false);
    gradient.addColour (0.08, TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_2);
    gradient.addColour (0.87, TemplateConstantsV2::RoundedPanel::BORDER_GRADIENT_3);

    for (auto* container : { masterCategoryTable.get(), subcategoryTable.get(), presetTable.get() })
        if (container != nullptr)
            container->setBorderGradient (gradient);
}

//==============================================================================
void PresetPanel::showNotice (const juce::String& title, const juce::String& message, bool releaseOnOk)
{
    std::function<void()> onOk;
    // With releaseOnOk the page drops its hold on the dialog when OK is pressed; otherwise an
    // empty callback is passed. The safe pointer covers a page that is gone by then.
    if (releaseOnOk)
        onOk = [safe = juce::Component::SafePointer<PresetPanel> (this)]
        {
            if (auto* self = safe.getComponent())
                self->noticeDialog.reset();
        };

    noticeDialog = CustomNoticeDialog::show (&dialogLayer, title, message, std::move (onOk));
}

//==============================================================================
void PresetPanel::toggleSettingsCard()
{
    if (settingsCard != nullptr)
    {
        settingsCard.reset();
        return;
    }

    // The gear reaches the page through an open dialog only to close its card.
    if (dialogLayer.getNumChildComponents() == 0)
        openSettingsPanel();
}

void PresetPanel::openSettingsPanel()
{
    settingsCard = std::make_unique<PresetSettingsComponent> (apvts);
    // The callback belongs to the card itself, so destroying the card inside it would delete the
    // function while it is still running. The reset is posted instead, and the page is checked
    // again when the message arrives.
    settingsCard->onClose = [safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (safe == nullptr)
            return;
        juce::MessageManager::callAsync ([safe]
        {
            if (auto* self = safe.getComponent())
                self->settingsCard.reset();
        });
    };

    settingsCard->setVisible (true);
    dialogLayer.addChildComponent (*settingsCard);

    // In a 942 by 600 layer the card's centre is at 471, 300. A layer without a size has no centre
    // to use, so the position is left alone.
    if (dialogLayer.getWidth() > 0 && dialogLayer.getHeight() > 0)
        settingsCard->setCentrePosition (dialogLayer.getWidth() / 2, dialogLayer.getHeight() / 2);

    if (auto* layer = settingsCard->getParentComponent())
        if (auto* page = layer->getParentComponent())
        {
            // The card's area is converted to the page's coordinates and cut to the page, because
            // the capture reads from the page, while the frost's own bounds stay in the card's
            // coordinates. An empty result means there is nothing to capture.
            const auto area = page->getLocalArea (settingsCard.get(), settingsCard->getLocalBounds()).getIntersection (page->getLocalBounds());
            if (! area.isEmpty())
            {
                settingsCard->getFrost().setBounds (settingsCard->getLocalBounds());
                settingsCard->getFrost().captureBackgroundForArea (page, area);
            }
        }

    dialogLayer.toFront (false);
}
