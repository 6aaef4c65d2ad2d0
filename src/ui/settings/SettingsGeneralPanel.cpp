/*
 * Builds the general settings list and keeps its dropdowns in step with the plugin state, the
 * stored graph layout choice and the pending migrations. User choices go out through combo box
 * handlers or parameter attachments; changes from elsewhere come back through listeners and are
 * selected without notification, so they are not written again. The panel owns the controls while
 * the cards hold plain pointers to them, which makes the order of teardown matter. Any change of
 * text, expansion or row visibility ends in resized, which measures the rows and then places them.
 */
#include "ui/settings/SettingsGeneralPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/DisplayCase.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/settings/MobileScrollBarStyle.h"
#include "ui/widgets/WidgetIcons.h"

namespace TC = TemplateConstantsV2;

namespace
{
const juce::Identifier generalForceVolumeSliderProperty { "force_volume_slider" };
const juce::String generalBufferDefenseId { "buff_defense" };
const juce::String generalAnimationPausedId { "bgAnimationPaused" };

using GeneralPanelSafe = juce::Component::SafePointer<SettingsGeneralPanel>;

// Used after a selection is set from code, to bring the combo box colours in line at once and
// again in a later pass.
void resyncDropdownColours (RoundedDropDownContainer& dropdown)
{
    dropdown.syncComboThemeColours();
    dropdown.scheduleAsyncComboThemeSync();
}
} // namespace

// The cards are configured before any control is put in them, and the dropdowns exist before the
// texts and colours are applied at the end. Resized can already run from setupMigrationsRow,
// before the dropdowns are made, which is why the layout checks them for null.
SettingsGeneralPanel::SettingsGeneralPanel (juce::AudioProcessorValueTreeState& tree) : state (tree)
{
    LocaleManager::getInstance().addLocaleListener (this);
    // The panel's own paint draws nothing, so the component behind it has to be painted and show
    // through.
    setOpaque (false);

    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // False leaves ownership here: the content is a member and the viewport must not delete it.
    viewport.setViewedComponent (&rowsContent, false);
    MobileScrollBarStyle::applyToViewport (viewport);
    // The dividers are drawn by the scrolled content, so they move along with the rows.
    rowsContent.paintCallback = [this] (juce::Graphics& g) { paintDividers (g); };
    addAndMakeVisible (viewport);

    for (auto* label : { &preferencesSectionLabel, &systemSectionLabel })
    {
        configureSectionLabel (*label);
        rowsContent.addAndMakeVisible (*label);
    }
    // The cards start hidden; layoutRows shows each one when it places it.
    for (auto* card : { &forceVolumeSliderCard, &graphLayoutNewInstanceCard, &bufferDefenseCard, &animationCard, &migrationsCard })
        configureCard (*card);
    migrationsCard.controlLeading = true;
    migrationsCard.resized();
    migrationsCard.controlWidth = 180;
    migrationsCard.resized();

    // With a processor of another type the registry is not set here, and the migrations row then
    // has nothing to show.
    if (auto* processor = dynamic_cast<ZAROLimiterAudioProcessor*> (&state.processor))
        registry = &processor->migrationRegistry;
    setupMigrationsRow();

    closeButton.setClickingTogglesState (false);
    closeButton.setIconFromSvg (WidgetIcons::closeCross());
    closeButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton.setTooltip (tableText (LocaleStrings::account_overlay_dismiss_button));
    // The SafePointer becomes null once the panel is destroyed, so a late click does nothing.
    closeButton.onClick = [safe = GeneralPanelSafe (this)]
    {
        if (safe != nullptr && safe->onClose)
            safe->onClose();
    };
    addAndMakeVisible (closeButton);

    setupPreferenceDropdowns();
    setupGraphLayoutNewInstanceDropdown();
    state.state.addListener (this);

    // The dropdown is made only if the parameter exists. Its presence later stands for the
    // registered listener too: the destructor tests the dropdown to decide whether to remove the
    // listener, so both must be set up together.
    if (state.getParameter (generalBufferDefenseId) != nullptr)
    {
        bufferDefenseDropdown = makeDropdown (bufferDefenseCard);
        state.addParameterListener (generalBufferDefenseId, this);
    }
    if (state.getParameter (generalAnimationPausedId) != nullptr)
    {
        animationDropdown = makeDropdown (animationCard);
        state.addParameterListener (generalAnimationPausedId, this);
    }

    // Runs before localeChanged, which may hand its work to the message thread and return early;
    // the items and attachments are therefore in place when the constructor ends.
    updateSystemDropdownItems();
    localeChanged();
    refreshThemeColours();
}

// Callbacks are cut first, then the links between controls, then the cards' pointers, so that
// nothing calls into or points at a member that is already gone, whatever order the members are
// destroyed in.
SettingsGeneralPanel::~SettingsGeneralPanel()
{
    // An open dropdown menu must not outlive the combo box it belongs to. This closes the active
    // popup menus of other components as well.
    juce::PopupMenu::dismissAllActiveMenus();
    if (registry != nullptr && migrationListenerId >= 0)
        registry->removeListener (migrationListenerId);
    migrationDialog.reset();

    LocaleManager::getInstance().removeLocaleListener (this);
    state.state.removeListener (this);
    if (bufferDefenseDropdown != nullptr)
        state.removeParameterListener (generalBufferDefenseId, this);
    if (animationDropdown != nullptr)
        state.removeParameterListener (generalAnimationPausedId, this);

    // An attachment unregisters from its combo box when it is destroyed, so it has to go while the
    // dropdown is still alive.
    bufferDefenseAttachment.reset();
    animationAttachment.reset();
    for (auto* dropdown : { forceVolumeSliderDropdown.get(), graphLayoutNewInstanceDropdown.get() })
        if (dropdown != nullptr)
            dropdown->getComboBox().onChange = nullptr;
    closeButton.onClick = nullptr;

    // The cards do not own their controls. Clearing the pointers here keeps a card from reaching a
    // dropdown or button that was destroyed before it.
    for (auto* card : { &forceVolumeSliderCard, &graphLayoutNewInstanceCard, &bufferDefenseCard, &animationCard, &migrationsCard })
    {
        card->setControl (nullptr);
        card->onLayoutChanged = nullptr;
    }
    // The viewport lets go of the content before either of the two is destroyed.
    viewport.setViewedComponent (nullptr, false);
}

juce::String SettingsGeneralPanel::tableText (const char* const* table) const
{
    return LocaleStrings::getLocalizedText (table, state);
}

//==============================================================================
void SettingsGeneralPanel::configureSectionLabel (juce::Label& label)
{
    label.setFont (juce::Font (14.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (0.75f);
    label.setInterceptsMouseClicks (false, false);
    label.setVisible (true);
}

void SettingsGeneralPanel::configureCard (SettingCard& card)
{
    rowsContent.addChildComponent (card);
    // Expanding one card moves the rows below it and changes the scrolled height, so the whole
    // panel is laid out again.
    card.onLayoutChanged = [safe = GeneralPanelSafe (this)]
    {
        if (safe != nullptr)
            safe->resized();
    };
}

// The caller receives the only owner and must keep it for as long as the card shows the control;
// the card gets a plain pointer.
std::unique_ptr<RoundedDropDownContainer> SettingsGeneralPanel::makeDropdown (SettingCard& card)
{
    auto dropdown = std::make_unique<RoundedDropDownContainer> ("");
    dropdown->fontHeight = 13.0f;
    // The combo box borrows a look-and-feel that lives in its own container, so the two have to
    // stay together.
    dropdown->getComboBox().setLookAndFeel (&dropdown->getDropDownLookAndFeel());
    dropdown->scheduleAsyncComboThemeSync();
    card.setControl (dropdown.get());
    return dropdown;
}

void SettingsGeneralPanel::populateOnOffItems (RoundedDropDownContainer& dropdown)
{
    dropdown.setItems ({ tableText (LocaleStrings::mobilesettings_option_on), tableText (LocaleStrings::mobilesettings_option_off) });
}

void SettingsGeneralPanel::setupMigrationsRow()
{
    const auto text = localeText ("migration_settings_button");
    // The button does not toggle, so both of its states get the same text.
    migrationsButton.setStateTexts (text, text);
    migrationsButton.updateButtonText();
    migrationsButton.setClickingTogglesState (false);
    migrationsButton.onClick = [safe = GeneralPanelSafe (this)]
    {
        if (safe != nullptr)
            safe->openMigrationDialog();
    };
    migrationsCard.setControl (&migrationsButton);
    migrationsCard.setVisible (false);

    // The returned id is kept because the destructor needs it to remove the listener.
    if (registry != nullptr)
        migrationListenerId = registry->addListener ([safe = GeneralPanelSafe (this)]
                                                     {
                                                         if (safe != nullptr)
                                                             safe->updateMigrationsRow();
                                                     });
    // Migrations that were pending before the listener was added would not be announced, so the
    // row is worked out once here.
    updateMigrationsRow();
}

void SettingsGeneralPanel::setupPreferenceDropdowns()
{
    forceVolumeSliderDropdown = makeDropdown (forceVolumeSliderCard);
    forceVolumeSliderDropdown->getComboBox().onChange = [safe = GeneralPanelSafe (this)]
    {
        if (safe == nullptr)
            return;
        // Item 0 is On and item 1 is Off. An index of -1, when nothing is selected, is ignored so
        // that an empty box does not overwrite the setting.
        const auto index = safe->forceVolumeSliderDropdown->getSelectedItemIndex();
        // The null undo manager keeps this change out of the undo history. The write comes back
        // through valueTreePropertyChanged, where the selection is set without notification, so
        // the round ends there.
        if (index == 0 || index == 1)
            safe->state.state.setProperty (generalForceVolumeSliderProperty, index == 0, nullptr);
    };
    populateOnOffItems (*forceVolumeSliderDropdown);
    forceVolumeSliderDropdown->setTooltip (tableText (LocaleStrings::tooltip_mobilesettings_force_volume_slider));
    // Comes after the items are filled in, since an index can only be selected once its item
    // exists.
    syncPreferenceDropdownsFromVTSProperties();
}

void SettingsGeneralPanel::setupGraphLayoutNewInstanceDropdown()
{
    graphLayoutNewInstanceDropdown = makeDropdown (graphLayoutNewInstanceCard);
    updateGraphLayoutNewInstanceDropdownItems();
    graphLayoutNewInstanceDropdown->getComboBox().onChange = [safe = GeneralPanelSafe (this)]
    {
        if (safe == nullptr)
            return;
        const auto index = safe->graphLayoutNewInstanceDropdown->getSelectedItemIndex();
        // Index 1 means empty and any other valid index means last used, matching the order in
        // which updateGraphLayoutNewInstanceDropdownItems adds the items.
        if (index >= 0)
            GraphLayout::Store::setNewInstanceLayout (index == 1 ? GraphLayout::NewInstanceLayout::empty
                                                                 : GraphLayout::NewInstanceLayout::lastUsed);
    };
}

//==============================================================================
void SettingsGeneralPanel::syncPreferenceDropdownsFromVTSProperties()
{
    if (forceVolumeSliderDropdown == nullptr)
        return;
    // A state without the property counts as Off, so the second item is selected.
    const auto forced = static_cast<bool> (state.state.getProperty (generalForceVolumeSliderProperty, false));
    forceVolumeSliderDropdown->setSelectedItemIndex (forced ? 0 : 1, juce::dontSendNotification);
    resyncDropdownColours (*forceVolumeSliderDropdown);
}

void SettingsGeneralPanel::updateGraphLayoutNewInstanceDropdownItems()
{
    if (graphLayoutNewInstanceDropdown == nullptr)
        return;
    graphLayoutNewInstanceDropdown->setItems ({ tableText (LocaleStrings::mobilesettings_graph_layout_last_used),
                                                tableText (LocaleStrings::mobilesettings_graph_layout_empty) });
    graphLayoutNewInstanceDropdown->setTooltip (tableText (LocaleStrings::tooltip_mobilesettings_graph_layout_new_instance));
    // The stored enum value is used directly as the item index. Reordering the items or the enum
    // would select the wrong entry, and the handler's test for index 1 would have to change as
    // well.
    graphLayoutNewInstanceDropdown->setSelectedItemIndex (static_cast<int> (GraphLayout::Store::getNewInstanceLayout()),
                                                          juce::dontSendNotification);
    resyncDropdownColours (*graphLayoutNewInstanceDropdown);
}

void SettingsGeneralPanel::updateSystemDropdownItems()
{
    // The attachments go while the items are replaced and come back once the right item is
    // selected, so refilling never writes a parameter.
    if (bufferDefenseDropdown != nullptr)
    {
        bufferDefenseAttachment.reset();
        // Off comes first here, unlike in the On/Off preference row, because the item index
        // follows the parameter: low value, item 0; high value, item 1.
        bufferDefenseDropdown->setItems ({ tableText (LocaleStrings::defense_off), tableText (LocaleStrings::defense_on) });
        bufferDefenseDropdown->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::global_buffer_defense, state));
    }
    if (animationDropdown != nullptr)
    {
        animationAttachment.reset();
        animationDropdown->setItems ({ tableText (LocaleStrings::animated), tableText (LocaleStrings::paused) });
        animationDropdown->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::global_animation, state));
    }

    // Selects from the parameters while no attachment is listening; the new attachments below then
    // start from a matching selection.
    syncSystemDropdownsFromVTS();

    if (bufferDefenseDropdown != nullptr)
        bufferDefenseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            state, generalBufferDefenseId, bufferDefenseDropdown->getComboBox());
    if (animationDropdown != nullptr)
        animationAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            state, generalAnimationPausedId, animationDropdown->getComboBox());
}

void SettingsGeneralPanel::syncSystemDropdownsFromVTS()
{
    const auto sync = [this] (RoundedDropDownContainer* dropdown, const juce::String& id)
    {
        auto* parameter = state.getParameter (id);
        if (dropdown == nullptr || parameter == nullptr)
            return;
        // getValue is normalised to 0..1, so the middle splits the two items: 0.5 still selects
        // item 0 and anything above it item 1.
        dropdown->setSelectedItemIndex (parameter->getValue() > 0.5f ? 1 : 0, juce::dontSendNotification);
        resyncDropdownColours (*dropdown);
    };
    sync (bufferDefenseDropdown.get(), generalBufferDefenseId);
    sync (animationDropdown.get(), generalAnimationPausedId);
}

// Works out from the pending list whether the row is needed and how many items its description
// reports. Silent migrations and entries without a definition are left out: pending counts of 3
// and 2 plus a silent 4 give 5.
void SettingsGeneralPanel::updateMigrationsRow()
{
    bool wanted = false;
    int count = 0;
    if (registry != nullptr)
        for (const auto& item : registry->pending)
            if (item.definition != nullptr && item.definition->kind != Migration::Kind::Silent)
            {
                // Kept apart from the count, so an entry whose count is 0 still brings up the row.
                wanted = true;
                count += item.count;
            }

    migrationsCard.descriptionLabel.setText (localeText ("migration_settings_description").replace ("{count}", juce::String (count)),
                                             juce::dontSendNotification);
    migrationsCard.resized();

    // Laid out even if the row was already showing, since the new description can change the
    // height of an expanded card. The card itself is made visible by layoutRows.
    if (wanted)
    {
        migrationsRowVisible = true;
        resized();
    }
    else
    {
        migrationsCard.setVisible (false);
        // The exchange clears the flag and tells whether the row was showing, so the panel is laid
        // out again only when a row really disappears.
        if (std::exchange (migrationsRowVisible, false))
            resized();
    }
}

void SettingsGeneralPanel::openMigrationDialog()
{
    // The dialog is shown over the top-level component, so nothing opens without one or without a
    // registry.
    auto* topLevel = getTopLevelComponent();
    if (registry == nullptr || topLevel == nullptr)
        return;

    // An earlier dialog is destroyed before the next is created, so the panel never holds two at
    // once.
    migrationDialog.reset();
    migrationDialog = MigrationDialog::show (*topLevel, *registry);
    if (migrationDialog != nullptr)
        migrationDialog->onClosed = [safe = GeneralPanelSafe (this)]
        {
            if (safe != nullptr)
                safe->migrationDialog.reset();
        };
}

//==============================================================================
void SettingsGeneralPanel::parameterChanged (const juce::String& parameterID, float)
{
    // Parameter listeners can be called on the audio thread, so no component is touched here; the
    // change is only posted to the relay. The posted number is a constant and carries no setting.
    if (parameterID == generalBufferDefenseId || parameterID == generalAnimationPausedId)
        systemRowsRelay.post (0.0f);
}

void SettingsGeneralPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears about changes in child trees, so both the tree and the
    // property are checked.
    if (tree != state.state || property != generalForceVolumeSliderProperty)
        return;
    // The property is read when the message runs, not now, so several quick changes end on the
    // latest value. The panel may be gone by then, hence the SafePointer.
    juce::MessageManager::callAsync ([safe = GeneralPanelSafe (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->syncPreferenceDropdownsFromVTSProperties();
                                     });
}

// Each time the panel is shown, the selections are read afresh from the state and the parameters,
// without notifying anyone.
void SettingsGeneralPanel::visibilityChanged()
{
    if (! isVisible())
        return;
    syncPreferenceDropdownsFromVTSProperties();
    syncSystemDropdownsFromVTS();
}

// Rewrites every text in the new language and then restores the selections, because refilling a
// dropdown replaces its items. The layout comes last: card heights depend on the translated
// descriptions.
void SettingsGeneralPanel::localeChanged()
{
    // Away from the message thread the call is handed over and runs again from the start there;
    // the rest of the method touches components and must not run elsewhere.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (SettingsGeneralPanel& self) { self.localeChanged(); }))
        return;

    using namespace LocaleStrings;
    titleLabel.setText (DisplayCase::toUpper (localeText ("mobile_topbar_settings")), juce::dontSendNotification);
    preferencesSectionLabel.setText (DisplayCase::toUpper (tableText (mobilesettings_section_preferences)), juce::dontSendNotification);
    systemSectionLabel.setText (DisplayCase::toUpper (tableText (mobilesettings_section_system)), juce::dontSendNotification);

    const auto setTexts = [this] (SettingCard& card, const char* const* title, const char* const* description)
    {
        card.titleLabel.setText (DisplayCase::toUpper (tableText (title)), juce::dontSendNotification);
        card.descriptionLabel.setText (tableText (description), juce::dontSendNotification);
        card.resized();
    };
    setTexts (forceVolumeSliderCard, mobilesettings_force_volume_slider, mobilesettings_desc_force_volume_slider);
    setTexts (graphLayoutNewInstanceCard, mobilesettings_graph_layout_new_instance, mobilesettings_desc_graph_layout_new_instance);
    setTexts (bufferDefenseCard, buffer_defense, mobilesettings_desc_buffer_defense);
    setTexts (animationCard, animation, mobilesettings_desc_animation);

    closeButton.setTooltip (tableText (account_overlay_dismiss_button));

    if (forceVolumeSliderDropdown != nullptr)
    {
        populateOnOffItems (*forceVolumeSliderDropdown);
        forceVolumeSliderDropdown->setTooltip (tableText (tooltip_mobilesettings_force_volume_slider));
    }
    // Puts the selection back after the refill above, taking it from the stored property and not
    // from the old index.
    syncPreferenceDropdownsFromVTSProperties();
    updateGraphLayoutNewInstanceDropdownItems();
    updateSystemDropdownItems();

    // The button is rebuilt and repainted only if its text really differs.
    if (const auto text = localeText ("migration_settings_button"); migrationsButton.getButtonText() != text)
    {
        migrationsButton.setStateTexts (text, text);
        migrationsButton.updateButtonText();
        migrationsButton.repaint();
    }

    // The migrations description combines a translated text with the current count, so it is built
    // there and not by setTexts.
    updateMigrationsRow();
    resized();
    repaint();
}

// Labels keep a copy of the colour they were given, so a theme change reaches them only when the
// colours are set again. The card alphas repeat those of the SettingCard constructor and should be
// changed together with them.
void SettingsGeneralPanel::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    for (auto* label : { &preferencesSectionLabel, &systemSectionLabel })
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xF2));
    for (auto* card : { &forceVolumeSliderCard, &graphLayoutNewInstanceCard, &bufferDefenseCard, &animationCard, &migrationsCard })
    {
        card->titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xD1));
        card->descriptionLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x9E));
        card->repaint();
    }
    closeButton.refreshThemeColours();
    // The system dropdowns stay null when their parameters do not exist, so each pointer is
    // checked.
    for (auto* dropdown : { forceVolumeSliderDropdown.get(), graphLayoutNewInstanceDropdown.get(), bufferDefenseDropdown.get(),
                            animationDropdown.get() })
        if (dropdown != nullptr)
            dropdown->refreshThemeColours();
    migrationsButton.refreshThemeColours();
    rowsContent.repaint();
    repaint();
}

//==============================================================================
void SettingsGeneralPanel::paint (juce::Graphics&) {}

void SettingsGeneralPanel::paintDividers (juce::Graphics& g)
{
    const auto width = rowsContent.getWidth(), height = rowsContent.getHeight();
    if (width <= 0)
        return;
    g.setColour (TC::Auth::DIVIDER.withAlpha ((juce::uint8) 0x24));
    // The positions come from the last placing pass of layoutRows. A divider at -1, at the very
    // top or on the last pixel row is not drawn.
    for (const auto y : { preferencesDividerY, systemDividerY })
        if (y > 0 && y < height - 1)
            g.fillRect (0, y, width, 1);
}

// Splits the panel, inside a margin of 12, into a title line and the scrolling list. At 400 x 600
// the close button is at x 354 with size 34, the title is 334 wide, and the list starts at y 56
// with height 532.
void SettingsGeneralPanel::resized()
{
    const auto width = juce::jmax (0, getWidth() - 24), height = juce::jmax (0, getHeight() - 24);
    const auto titleHeight = juce::jmin (height, 34);
    const auto button = juce::jmin (width, titleHeight);
    // The button keeps its full size when the panel is narrower than the button; the last term
    // then centres it over the available width. For a width of 20 it moves left by 7.
    closeButton.setBounds (12 + width - button + (button - titleHeight) / 2, 12, titleHeight, titleHeight);
    titleLabel.setBounds (12, 12, (width - button) - juce::jmin (width - button, 8), titleHeight);

    const auto gap = juce::jmin (height - titleHeight, 10);
    viewport.setBounds (12, 12 + titleHeight + gap, width, height - titleHeight - gap);

    // The first pass only measures. The content needs its final height before the rows are placed,
    // and it is at least as tall as the viewport so that short lists still fill it.
    const auto content = layoutRows (width, false);
    rowsContent.setSize (width, juce::jmax (viewport.getHeight(), content));
    layoutRows (width, true);
    rowsContent.repaint();
}

// Runs the same steps for measuring and for placing, so both passes agree on every position; only
// the parts under apply touch components. With four collapsed cards and no migrations row, the
// cards start at 40, 86, 172 and 218 and the result is 262.
int SettingsGeneralPanel::layoutRows (int width, bool apply)
{
    // A cap on the total height: each step takes at most what is left, so y cannot pass 2^24.
    auto remaining = 1 << 24;
    auto y = 0;
    const auto advance = [&] (int step)
    {
        const auto taken = juce::jmin (step, remaining);
        y += taken;
        remaining -= taken;
    };
    const auto place = [&] (SettingCard& card)
    {
        // The height depends on the width because an expanded description wraps.
        const auto height = juce::jmin (card.getHeightForWidth (width), remaining);
        if (apply)
        {
            card.setVisible (true);
            card.setBounds (0, y, width, height);
        }
        advance (height);
        advance (6);
    };

    if (apply)
    {
        // Both dividers are set in the placing pass; the second gets its real position further
        // down, once the height of the first group is known.
        preferencesDividerY = 6;
        systemDividerY = -1;
        preferencesSectionLabel.setBounds (0, 14, width, 18);
    }
    // Covers the section label, which ends at 14 + 18 = 32; the next step is the space before the
    // first card.
    advance (32);
    advance (8);

    if (forceVolumeSliderDropdown != nullptr)
        place (forceVolumeSliderCard);
    if (graphLayoutNewInstanceDropdown != nullptr)
        place (graphLayoutNewInstanceCard);

    advance (6);
    // Follows the preference cards, so it moves down when one of them is expanded: with both
    // collapsed it is at 138.
    if (apply)
        systemDividerY = y;
    advance (8);
    if (apply)
        systemSectionLabel.setBounds (0, y, width, juce::jmin (18, remaining));
    advance (18);
    advance (8);

    if (bufferDefenseDropdown != nullptr)
        place (bufferDefenseCard);
    if (animationDropdown != nullptr)
        place (animationCard);
    // Tests the flag and not the card's own visibility, because the measuring pass runs before the
    // card is shown.
    if (migrationsRowVisible)
        place (migrationsCard);

    // Each card adds a gap of 6 below itself; taking off 2 leaves 4 under the last one.
    return y - 2;
}
