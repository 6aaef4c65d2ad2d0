/*
 * Builds the theme editor's controls, lays them out and routes edits between them and the
 * process-wide theme. A row edit changes one field of workingSeeds and goes through
 * applyWorkingSeeds(); the theme manager's broadcast then comes back to changeListenerCallback(),
 * which refills the working seeds, rows and colours, so a change made elsewhere takes the same way
 * in. resized() places the fixed header and has layOutContent() place the scrolling rows twice,
 * first to measure them and then at the final height. A running timer stands for a theme that is
 * not yet in the file: its callback saves, and the destructor saves early if it is still running.
 * The colour picker lies over the panel itself, outside the scrolled content, and one is open at
 * most.
 */
#include "ui/theme_editor/ColorPanel.h"

#include "ui/settings/MobileScrollBarStyle.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/widgets/WidgetIcons.h"

namespace
{
// The regular layout hides the scroll bar from this panel height on; header and content together
// are never lower than this (820 in the compact layout).
constexpr int themePanelFullHeight = 816;
constexpr int themePanelCompactContentHeight = 820;

/** Layout measures: the regular value, or the compact one. */
struct ThemePanelMeasure
{
    // Fixed for one layout pass, so that a call such as m (16, 12) gives 16 in the regular layout
    // and 12 in the compact one.
    bool compact;
    int operator() (int regular, int compactValue) const noexcept { return compact ? compactValue : regular; }
};
} // namespace

// The order matters: the seeds are copied before the rows are filled from them, and setSize()
// comes last because it runs resized(), which dereferences the drop-down and the three action
// buttons.
ColorPanel::ColorPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    stopTimer();

    // The viewport must not delete its content, which is a member of this panel.
    viewport.setViewedComponent (&scrollContent, false);
    viewport.setScrollBarsShown (true, false, true, false);
    viewport.setScrollBarThickness (MobileScrollBarStyle::thickness);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    viewport.getVerticalScrollBar().setLookAndFeel (&scrollBarLook);
    addAndMakeVisible (viewport);

    LocaleManager::getInstance().addLocaleListener (this);

    for (auto& card : sectionCards)
    {
        // The cards are only decoration: with clicks switched off they never take the mouse from
        // the rows and buttons they lie behind.
        card.setInterceptsMouseClicks (false, false);
        scrollContent.addAndMakeVisible (card);
    }
    for (auto& card : rowCards)
    {
        card.setInterceptsMouseClicks (false, false);
        scrollContent.addAndMakeVisible (card);
    }

    userSlots = readUserSlots (getThemeFile());

    auto& manager = Theme::ThemeManager::getInstance();
    manager.addChangeListener (this);
    // Starting from the theme in use means that the first edit of one row changes that seed alone
    // and keeps the other seven.
    workingSeeds = manager.seeds;

    const auto setUpLabel = [this] (juce::Label& label, float height, bool bold)
    {
        label.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
        label.setJustificationType (juce::Justification::centredLeft);
        scrollContent.addAndMakeVisible (label);
    };
    setUpLabel (titleLabel, 18.0f, true);
    setUpLabel (subtitleLabel, 13.0f, false);
    setUpLabel (backgroundSectionLabel, 16.0f, true);

    styleDropDown = std::make_unique<RoundedDropDownContainer> (juce::String());
    styleDropDown->setItems (getLocalizedBackgroundStyleItems());
    // The items must be set before an index can be selected. The selection is made without
    // notification, so showing the current style does not count as a choice; if the parameter is
    // absent or not a choice, nothing is selected here.
    if (auto* style = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter ("backgroundStyle")))
        styleDropDown->setSelectedItemIndex (style->getIndex(), juce::dontSendNotification);
    styleDropDown->fontHeight = 14.0f;
    styleDropDown->getComboBox().setLookAndFeel (&styleDropDown->getDropDownLookAndFeel());
    styleDropDown->scheduleAsyncComboThemeSync();
    styleDropDown->setTooltip (LocaleManager::getInstance().getString ("colorpanel_background_style_tooltip"));
    scrollContent.addAndMakeVisible (*styleDropDown);
    styleDropDown->setParameterAttachment (valueTreeState, "backgroundStyle");

    // The header does not scroll: the title and the close icon stay above the scrolling rows.
    setUpLabel (systemTitleLabel, 18.0f, true);
    // setUpLabel has just put this label into the scrolled content. Adding it here moves it to the
    // panel, as a component has only one parent, and that keeps it from scrolling.
    addAndMakeVisible (systemTitleLabel);

    closeIconButton.setClickingTogglesState (false);
    closeIconButton.setIconFromSvg (WidgetIcons::closeCross());
    closeIconButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeIconButton.onClick = [this] { requestClose(); };
    addAndMakeVisible (closeIconButton);

    // Takes a pointer to a member of ThemeSeeds, so one lambda serves all four colours. The inner
    // callback copies that pointer because it outlives this constructor; capturing it by reference
    // would leave it dangling.
    const auto wireColour = [this] (ColourRow& row, juce::Colour Theme::ThemeSeeds::*seed)
    {
        row.onColourChanged = [this, seed] (juce::Colour c)
        {
            workingSeeds.*seed = c;
            applyWorkingSeeds (true);
        };
        scrollContent.addAndMakeVisible (row);
    };
    wireColour (backgroundRow, &Theme::ThemeSeeds::backgroundBase);
    wireColour (panelTintRow, &Theme::ThemeSeeds::panelTint);
    wireColour (primaryAccentRow, &Theme::ThemeSeeds::accentPrimary);
    wireColour (secondaryAccentRow, &Theme::ThemeSeeds::accentSecondary);

    // The same scheme as wireColour, for the seeds that are plain numbers.
    const auto wireAmount = [this] (AmountRow& row, float Theme::ThemeSeeds::*seed)
    {
        row.onValueChanged = [this, seed] (float v)
        {
            workingSeeds.*seed = v;
            applyWorkingSeeds (true);
        };
        scrollContent.addAndMakeVisible (row);
    };
    wireAmount (pastelRow, &Theme::ThemeSeeds::pastelAmount);
    // The flag is the only seed of its kind, so it is wired by hand, but it takes the same path
    // and is recorded for undo like the others.
    panelBackingRow.onToggled = [this] (bool on)
    {
        workingSeeds.sunlightPanelBacking = on;
        applyWorkingSeeds (true);
    };
    scrollContent.addAndMakeVisible (panelBackingRow);
    wireAmount (backingPastel1Row, &Theme::ThemeSeeds::sunlightBasePastel);
    wireAmount (backingPastel2Row, &Theme::ThemeSeeds::sunlightStackedPastel);

    themePresetsLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    scrollContent.addAndMakeVisible (themePresetsLabel);

    // The index is captured by value, so each button keeps its own. Captions count from one while
    // indices count from zero: button "1" applies factory theme 0, and "U1" stands for slot 0.
    for (int i = 0; i < numFactoryThemes; ++i)
        configurePresetButton (factoryPresetButtons[(size_t) i], juce::String (i + 1), [this, i] { applyFactoryTheme (i); });
    for (int i = 0; i < numUserSlots; ++i)
        configurePresetButton (userSlotButtons[(size_t) i], "U" + juce::String (i + 1), [this, i] { handleUserSlotClicked (i); });

    userSlotMenuLookAndFeel = std::make_unique<UserSlotMenuLookAndFeel>();

    const auto makeActionButton = [this] (std::function<void()> action)
    {
        auto button = std::make_unique<HorizontalButton> (juce::String());
        button->setFontHeight (14.0f);
        button->setClickingTogglesState (false);
        button->onClick = std::move (action);
        scrollContent.addAndMakeVisible (*button);
        return button;
    };
    undoButton = makeActionButton ([this] { undoLastChange(); });
    saveButton = makeActionButton ([this] { saveToFile(); });
    doneButton = makeActionButton ([this] { requestClose(); });

    syncRowsFromSeeds();
    localeChanged();
    applyThemeColours();
    undoButton->setEnabled (! undoHistory.empty());
    updateUserSlotButtonText();
    setWantsKeyboardFocus (true);
    setSize (480, 896);
}

// Detaches the panel from everything that holds a plain pointer to it or to its members before the
// members go. A listener left registered with either manager would be called on a destroyed
// object.
ColorPanel::~ColorPanel()
{
    viewport.getVerticalScrollBar().setLookAndFeel (nullptr);
    // The drawer is held by a SafePointer, which turns null if the drawer was deleted first.
    if (drawerWatcher.watched != nullptr)
        drawerWatcher.watched->removeComponentListener (&drawerWatcher);
    dismissPicker();

    // A slot menu still showing would outlive its look; its result finds the panel gone.
    if (slotMenuShowing)
        juce::PopupMenu::dismissAllActiveMenus();

    // A timer still running means that the last edit came less than saveDelayMs ago and is not in
    // the file yet. Saving here keeps it from being lost when the panel closes quickly.
    if (isTimerRunning())
    {
        stopTimer();
        saveToFile();
    }

    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    styleDropDown.reset();
}

// The close icon and "Done" both end here. The panel does not hide itself: what closing means is
// up to the owner's onClose, and without one the click has no effect.
void ColorPanel::requestClose()
{
    if (onClose)
        onClose();
}

// Never fails: a panel without a parent is its own topmost ancestor.
juce::Component& ColorPanel::topmostAncestor() noexcept
{
    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
        top = parent;
    return *top;
}

// The order is the order on screen, since layOutContent() places the rows as they come. The
// pointers refer to members and are valid as long as the panel is.
std::array<ColorPanel::ColourRow*, 4> ColorPanel::colourRows() noexcept
{
    return { &backgroundRow, &panelTintRow, &primaryAccentRow, &secondaryAccentRow };
}

// A JUCE timer repeats until stopped, so stopping it makes this a single save. It also tells the
// destructor that nothing is left to write.
void ColorPanel::timerCallback()
{
    stopTimer();
    saveToFile();
}

// Ignores other broadcasters, and also a broadcast that arrives while the rows are being filled.
// The seeds must be taken over before the rows are synced, because the rows are filled from
// workingSeeds.
void ColorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& manager = Theme::ThemeManager::getInstance();
    if (source != &manager || rowSyncInProgress)
        return;

    // Seed changes made anywhere (this panel's own included) arrive here.
    workingSeeds = manager.seeds;
    syncRowsFromSeeds();
    applyThemeColours();
    undoButton->setEnabled (! undoHistory.empty());
    repaint();
}

// The thumb's start and size run along the bar, so they mean y and height for a vertical bar and x
// and width for a horizontal one. The radius is half the thickness, which gives round ends: a bar
// 8 wide gets a radius of 4.
void ColorPanel::ScrollBarLook::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                               bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    const juce::Rectangle<int> track (x, y, width, height);
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    const auto radius = (float) (isScrollbarVertical ? width : height) * 0.5f;

    g.setColour (bar.findColour (juce::ScrollBar::trackColourId));
    g.fillRoundedRectangle (track.toFloat(), radius);
    g.setColour (bar.findColour (juce::ScrollBar::thumbColourId));
    g.fillRoundedRectangle (thumb.toFloat(), radius);
}

// In the card layout the panel paints nothing itself, so whatever lies behind it shows through
// between the cards.
void ColorPanel::paint (juce::Graphics& g)
{
    if (! cardLayout)
        ThemeEditor::paintThemeEditorBackdrop (g, getLocalBounds());
}

// In the regular layout the header ends at 16 + 30 = 46, in the compact one at 12 + 28 = 40. On a
// panel lower than that the header is cut to the panel's height, which leaves the viewport empty
// rather than negative in height.
void ColorPanel::resized()
{
    const ThemePanelMeasure m { compactLayout };
    const int margin = m (16, 12);

    // The header stays put above the viewport, so that nothing scrolls under the close icon.
    const int headerHeight = m (30, 28);
    const int headerBottom = juce::jmin (getHeight(), margin + headerHeight);
    viewport.setBounds (getLocalBounds().withTrimmedTop (headerBottom));
    // The bar shows whenever the rows are taller than the view, so the last rows can always be
    // reached and the bar tells that there are more.
    viewport.setScrollBarsShown (true, false, true, false);

    for (auto& card : sectionCards)
        card.setVisible (cardLayout);
    for (auto& card : rowCards)
        card.setVisible (cardLayout);

    // The rows are placed from the top down: laid out on ample room first, the lowest of them
    // tells how tall the content must be for every row (down to the user slots and "Done").
    layOutContent (1 << 16, headerBottom);
    int lowest = 0;
    // Hidden children are skipped so that controls the current layout does not show cannot stretch
    // the content. The first pass has already set the save button's visibility, so this reads the
    // right state.
    for (auto* child : scrollContent.getChildren())
        if (child->isVisible())
            lowest = juce::jmax (lowest, child->getBottom());

    // The full heights include the header, so it is taken off: 816 - 46 = 770 in the regular
    // layout. There the rows end at 739, and with the margin need 755, so 770 wins unless the view
    // is taller.
    const int estimate = m (themePanelFullHeight, themePanelCompactContentHeight) - headerBottom;
    layOutContent (juce::jmax (estimate, lowest + margin, viewport.getHeight()), headerBottom);

    if (scrollContent.getHeight() <= viewport.getHeight())
        viewport.setViewPosition (0, 0);
}

// Places everything from the top down by cutting bands off one rectangle. removeFromTop() gives no
// more than what is left, so too small a contentHeight would squash the last rows; this is why
// resized() measures with 65536 first.
void ColorPanel::layOutContent (int contentHeight, int headerBottom)
{
    const ThemePanelMeasure m { compactLayout };
    const int margin = m (16, 12), sectionGap = m (12, 8);
    const int headerHeight = m (30, 28);

    // The width follows the vertical bar, which follows the height: set the size twice.
    scrollContent.setSize (viewport.getMaximumVisibleWidth(), contentHeight);
    scrollContent.setSize (viewport.getMaximumVisibleWidth(), contentHeight);

    auto area = scrollContent.getLocalBounds().withTrimmedLeft (margin).withTrimmedRight (margin).withTrimmedBottom (margin);
    const int width = area.getWidth();
    const int fullWidth = scrollContent.getWidth();

    // Section cards reach across the whole content, beyond the margins the rows keep, and are at
    // least one pixel high.
    const auto spanCard = [fullWidth] (SectionCard& card, int top, int bottom)
    { card.setBounds (0, top, fullWidth, juce::jmax (1, bottom - top)); };

    // Header: the title and the close icon belong to the panel, never to the scrolling rows.
    systemTitleLabel.setBounds (margin, juce::jmin (margin, headerBottom), juce::jmax (0, width - 38), headerBottom - juce::jmin (margin, headerBottom));
    {
        // Measured from the panel's width and not the content's, so the icon does not move when
        // the scroll bar takes room. On a regular panel 480 wide it stands at x = 16 + 448 - 30 =
        // 434.
        const int wp = juce::jmax (0, getWidth() - 2 * margin), hp = juce::jmax (0, getHeight() - 2 * margin);
        const int w = juce::jmin (wp, 30), h = juce::jmin (hp, headerHeight);
        closeIconButton.setBounds (margin + wp - w, margin, w, h);
        closeIconButton.toFront (false);
    }
    area.removeFromTop (sectionGap);

    // Background style.
    const auto styleLabel = area.removeFromTop (m (30, 28));
    backgroundSectionLabel.setBounds (styleLabel);
    area.removeFromTop (m (5, 4));
    const auto styleBox = area.removeFromTop (m (32, 30));
    styleDropDown->setBounds (styleBox);
    spanCard (sectionCards[0], styleLabel.getY(), styleBox.getBottom());
    area.removeFromTop (sectionGap);

    // Seed colours, then the amounts, each row on its card.
    size_t rowIndex = 0;
    // Each call uses up the next row card. The four colour rows and the four rows after them match
    // the eight cards exactly, so another row needs a larger rowCards array or the index runs past
    // its end.
    const auto placeRow = [&] (juce::Component& row)
    {
        const auto band = area.removeFromTop (m (52, 50));
        row.setBounds (band);
        rowCards[rowIndex++].setBounds (band);
        area.removeFromTop (m (6, 5));
    };

    const int themeTop = area.getY();
    titleLabel.setBounds (area.removeFromTop (m (26, 24)));
    subtitleLabel.setBounds (area.removeFromTop (m (30, 32)));
    area.removeFromTop (m (8, 6));
    for (auto* row : colourRows())
        placeRow (*row);
    // The area's top already lies below the gap after the last row, so the card ends with a little
    // padding under it.
    spanCard (sectionCards[1], themeTop, area.getY());
    area.removeFromTop (sectionGap);

    const int pastelTop = area.getY();
    // The casts give the list a single element type, as the rows are of three different classes.
    for (juce::Component* row : { (juce::Component*) &pastelRow, (juce::Component*) &panelBackingRow,
                                  (juce::Component*) &backingPastel1Row, (juce::Component*) &backingPastel2Row })
        placeRow (*row);
    spanCard (sectionCards[2], pastelTop, area.getY());
    area.removeFromTop (sectionGap);

    layOutPresetsSection (area, margin);

    // Keeps the section cards behind the row cards and the controls they frame.
    for (auto& card : sectionCards)
        card.toBack();
    postTitlesRefresh();
}

// Continues in the area left by the rows and takes its bands from it by reference. A row of
// buttons is seven diameters and six gaps of 6 wide: 7 * 34 + 36 = 274 in the regular layout, 260
// in the compact one.
void ColorPanel::layOutPresetsSection (juce::Rectangle<int>& area, int margin)
{
    const ThemePanelMeasure m { compactLayout };
    const int width = area.getWidth();
    const int diameter = m (34, 32);
    const int rowWidth = 7 * diameter + 36;

    const int top = area.getY();
    themePresetsLabel.setBounds (area.removeFromTop (18));
    area.removeFromTop (m (4, 3));
    const auto block = area.removeFromTop (m (74, 70));

    // Buttons "1" to "7" in the first row; "8" to "10" and the user slots in the second.
    const int firstRowHeight = juce::jmin (diameter, block.getHeight());
    const int secondRowTop = block.getY() + firstRowHeight + 6;
    const int secondRowHeight = juce::jmax (0, juce::jmin (diameter, block.getBottom() - secondRowTop));

    int sideColumn = 0;
    int rowsX = 0;
    if (compactLayout)
    {
        rowsX = margin + (width - rowWidth) / 2;
    }
    else
    {
        const int free = width - rowWidth;
        // The side column for undo and done gets the width the circles leave, less a gap of 12,
        // within 72 to 112. A content width of 448 leaves 174, which is limited to 124 and gives
        // 112. At 84 the two branches meet, since 84 - 12 = 72, so the column does not jump while
        // resizing.
        sideColumn = juce::jmin (width, free < 84 ? 72 : juce::jmin (free, 124) - 12);
        rowsX = margin + (width - sideColumn - 12 - rowWidth) / 2;
    }

    const auto placeButton = [diameter] (juce::Button& button, int x, int rowTop, int rowHeight)
    {
        // A button always keeps its full diameter to stay a circle; in a row cut short it is
        // centred and sticks out above and below.
        const int y = rowHeight < diameter ? rowTop + (rowHeight - diameter) / 2 : rowTop;
        button.setBounds (x, y, diameter, diameter);
    };

    // Three factory buttons and four user slots make seven again, so both rows line up column by
    // column.
    std::vector<juce::Button*> second;
    for (size_t i = 0; i < factoryPresetButtons.size(); ++i)
    {
        if (i < 7)
            placeButton (factoryPresetButtons[i], rowsX + (int) i * (diameter + 6), block.getY(), firstRowHeight);
        else
            second.push_back (&factoryPresetButtons[i]);
    }
    for (auto& slot : userSlotButtons)
        second.push_back (&slot);
    for (size_t i = 0; i < second.size(); ++i)
        placeButton (*second[i], rowsX + (int) i * (diameter + 6), secondRowTop, secondRowHeight);

    int bottom = block.getBottom();
    if (compactLayout)
    {
        saveButton->setVisible (true);
        area.removeFromTop (8);
        auto band = area.removeFromTop (32);
        // At a width of 456 each button gets (456 - 20) / 3 = 145. The minimum of 60 can ask for
        // more than a narrow panel has, so "Done" is limited to what the other two leave.
        const int buttonWidth = juce::jmax (60, (width - 20) / 3);
        undoButton->setBounds (band.removeFromLeft (buttonWidth));
        band.removeFromLeft (10);
        saveButton->setBounds (band.removeFromLeft (buttonWidth));
        const auto doneWidth = juce::jmin (buttonWidth, band.getWidth());
        doneButton->setBounds (band.removeFromRight (doneWidth));
        // Only the band's sides have been cut, so its bottom is still that of the buttons, and the
        // section card grows to enclose them.
        bottom = band.getBottom();
    }
    else
    {
        const int columnX = margin + width - sideColumn;
        undoButton->setBounds (columnX, block.getY(), sideColumn, firstRowHeight);
        const int doneTop = block.getY() + firstRowHeight + 6;
        doneButton->setBounds (columnX, doneTop, sideColumn, juce::jmax (0, juce::jmin (diameter, block.getBottom() - doneTop)));
        // The regular layout has no save button and relies on the delayed save. Hiding it also
        // keeps it out of the height measured in resized().
        saveButton->setVisible (false);
        saveButton->setBounds ({});
    }

    sectionCards[3].setBounds (0, top, scrollContent.getWidth(), juce::jmax (1, bottom - top));
}

//==============================================================================
void ColorPanel::showPickerForRow (ColourRow& row)
{
    auto* panel = row.findParentComponentOfClass<ColorPanel>();
    if (panel == nullptr)
        return;

    panel->dismissPicker();

    // The callout reaches the row only while it exists.
    panel->pickerCallout = std::make_unique<ColourPickerCallout> (row.getColour(),
                                                                  [safeRow = juce::Component::SafePointer<ColourRow> (&row)] (juce::Colour c)
                                                                  {
                                                                      if (auto* r = safeRow.getComponent())
                                                                          r->setColour (c, true);
                                                                  });
    // Capturing the plain panel pointer is enough because the panel owns the callout and removes
    // it in its destructor.
    panel->pickerCallout->onDismiss = [panel] { panel->dismissPicker(); };
    panel->addAndMakeVisible (*panel->pickerCallout);

    // Leaves at least 8 pixels free on each side of a small panel; a panel narrower or lower than
    // 16 gives a size of zero, not a negative one.
    const int w = juce::jlimit (0, ColourPickerCallout::defaultWidth, panel->getWidth() - 16);
    const int h = juce::jlimit (0, ColourPickerCallout::defaultHeight, panel->getHeight() - 16);
    panel->pickerCallout->setBounds ((panel->getWidth() - w) / 2, (panel->getHeight() - h) / 2, w, h);
    panel->pickerCallout->toFront (true);
}

// Does nothing when no picker is open, so the destructor and showPickerForRow() call it without
// checking. The callout is taken out of the panel before it is deleted.
void ColorPanel::dismissPicker()
{
    if (pickerCallout == nullptr)
        return;

    pickerCallout->onDismiss = nullptr;
    removeChildComponent (pickerCallout.get());
    pickerCallout.reset();
}
