/*
 * Builds the settings rows and keeps their drop-downs in step with what they edit. A user's choice
 * arrives in dropdownChanged(), which writes to a state tree property, the graph layout store or a
 * parameter. Changes made elsewhere come back through the tree listener, or through the parameter
 * listener and an async update, and are shown under the updatingDropdowns guard so that they are
 * not written again. Text and visibility changes end in layoutRows(), which stacks the visible
 * rows and sizes the scrolled content.
 */
#include "ui/editor/SettingsGeneralPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/GraphLayoutStore.h"
#include "services/migration/MigrationDialog.h"
#include "ui/editor/MobileScrollBarStyle.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/widgets/WidgetIcons.h"

namespace TC = TemplateConstantsV2;

namespace
{
/** Items still to migrate, summed over the pending migrations the user is shown. */
int countAllPending (const Migration::Registry& registry)
{
    // Silent migrations are left out. Pending counts of 2 and 1 beside a silent one of 5 give 3.
    int total = 0;
    for (const auto& item : registry.pending)
        if (item.definition->kind != Migration::Kind::Silent)
            total += item.count;
    return total;
}


// The first id names a plain property on the state tree, while the other two name parameters. They
// are therefore read, written and listened to in different ways.
const juce::Identifier forceVolumeSliderId { "force_volume_slider" };
const juce::String bufferDefenseId { "buff_defense" };
const juce::String animationPausedId { "bgAnimationPaused" };

constexpr int titleRowHeight = 52;
constexpr int sectionLabelHeight = 28;
constexpr int sidePadding = 14;
// The code writes the "Off" index as 1 - onItem, so a list must hold exactly these two entries in
// this order.
constexpr int onItem = 0; // drop-downs of switches list "On" then "Off"
} // namespace

//==============================================================================
SettingsGeneralPanel::MenuLookAndFeel::MenuLookAndFeel() { refreshThemeColours(); }

// setColour stores a copy of each colour, so this has to run again whenever the palette values
// change.
void SettingsGeneralPanel::MenuLookAndFeel::refreshThemeColours()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::textColourId, TC::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, TC::CorePalette::ACCENT_PINK);
    setColour (juce::PopupMenu::highlightedTextColourId, TC::Text::PRIMARY);
}

//==============================================================================
SettingsGeneralPanel::SettingsGeneralPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    // Must exist before refreshThemeColours() runs at the end of the constructor, which
    // dereferences it without a check.
    menuLookAndFeel = std::make_unique<MenuLookAndFeel>();

    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // Passing false leaves ownership with the panel, as rowsContent is a member and must not be
    // deleted by the viewport.
    viewport.setViewedComponent (&rowsContent, false);
    MobileScrollBarStyle::applyToViewport (viewport);
    rowsContent.paintCallback = [this] (juce::Graphics& g)
    {
        g.setColour (TC::Text::PRIMARY.withAlpha (0.08f));
        // Each divider is one pixel high and lies just below its card, inset by 6 at both ends. A
        // hidden card keeps its old bounds, so it is skipped to avoid a stray line.
        for (auto* card : { &forceVolumeCard, &graphLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
            if (card->isVisible())
                g.fillRect (card->getX() + 6, card->getBottom(), card->getWidth() - 12, 1);
    };
    addAndMakeVisible (viewport);

    for (auto* label : { &preferencesSectionLabel, &systemSectionLabel })
    {
        configureSectionLabel (*label);
        rowsContent.addAndMakeVisible (*label);
    }
    for (auto* card : { &forceVolumeCard, &graphLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
        configureCard (*card);
    // Both values are set before setControl(), which lays out the card at once from them.
    migrationsCard.controlAtLeft = true;
    migrationsCard.controlWidth = 180;

    // Migrations row: hidden until the registry reports pending items.
    migrationsButton.setClickingTogglesState (false);
    migrationsButton.onClick = [safe = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safe != nullptr)
            safe->setupMigrationsRow();
    };
    migrationsCard.setControl (&migrationsButton);
    migrationsCard.setVisible (false);
    // With any other processor type the registry stays null, the pending count is 0 and the
    // migrations row remains hidden.
    if (auto* processor = dynamic_cast<ZAROLimiterAudioProcessor*> (&valueTreeState.processor))
    {
        registry = &processor->migrationRegistry;
        // The registry belongs to the processor, not to the panel, so the callback holds a
        // SafePointer and the id is kept for the destructor to unregister.
        registryListenerId = registry->addListener ([safe = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
                                                    {
                                                        if (safe != nullptr)
                                                            safe->updateMigrationsRow();
                                                    });
    }
    updateMigrationsRow();

    closeButton.setClickingTogglesState (false);
    closeButton.setIconFromSvg (WidgetIcons::closeCross());
    closeButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton.onClick = [safe = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safe != nullptr && safe->onCloseRequested)
            safe->onCloseRequested();
    };
    addAndMakeVisible (closeButton);

    forceVolumeDropdown = makeDropdown (forceVolumeCard);
    populateOnOffItems (*forceVolumeDropdown);
    syncPreferenceDropdownsFromVTSProperties();

    graphLayoutDropdown = makeDropdown (graphLayoutCard);
    updateGraphLayoutNewInstanceDropdownItems();

    valueTreeState.state.addListener (this);

    // A state without this parameter gets no drop-down and no listener, and the card is hidden
    // below. Only ids recorded in listenedParameters are unregistered later, so each
    // addParameterListener needs its matching add here.
    if (valueTreeState.getParameter (bufferDefenseId) != nullptr)
    {
        bufferDefenseDropdown = makeDropdown (bufferDefenseCard);
        valueTreeState.addParameterListener (bufferDefenseId, this);
        listenedParameters.add (bufferDefenseId);
    }
    if (valueTreeState.getParameter (animationPausedId) != nullptr)
    {
        animationDropdown = makeDropdown (animationCard);
        valueTreeState.addParameterListener (animationPausedId, this);
        listenedParameters.add (animationPausedId);
    }
    bufferDefenseCard.setVisible (bufferDefenseDropdown != nullptr);
    animationCard.setVisible (animationDropdown != nullptr);
    updateSystemDropdownItems();

    // Runs once the drop-downs exist, so that the first pass fills in the texts and tooltips and
    // lays out the rows.
    localeChanged();
    refreshThemeColours();
}

SettingsGeneralPanel::~SettingsGeneralPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    if (registry != nullptr && registryListenerId >= 0)
        registry->removeListener (registryListenerId);
    // Parameter listeners go before cancelPendingUpdate(); in the reverse order a parameter change
    // in between could queue another update for a panel that is being destroyed.
    for (const auto& id : listenedParameters)
        valueTreeState.removeParameterListener (id, this);
    valueTreeState.state.removeListener (this);
    cancelPendingUpdate();

    for (auto* dropdown : { forceVolumeDropdown.get(), graphLayoutDropdown.get(), bufferDefenseDropdown.get(), animationDropdown.get() })
        if (dropdown != nullptr)
            dropdown->removeListener (this);

    migrationDialog.reset();
    // rowsContent is declared after viewport and so is destroyed before it; detaching it first
    // means the viewport no longer refers to it by then.
    viewport.setViewedComponent (nullptr, false);
}

void SettingsGeneralPanel::configureSectionLabel (juce::Label& label)
{
    label.setFont (juce::Font (12.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::bottomLeft);
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
}

// setTexts() on a card fires this callback, because a new description may wrap to another number
// of lines and move each row below it.
void SettingsGeneralPanel::configureCard (SettingCard& card)
{
    card.onRelayoutRequested = [safe = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safe != nullptr)
            safe->layoutRows();
    };
    rowsContent.addAndMakeVisible (card);
}

// The caller must keep the returned pointer, since the card only holds a raw pointer to the
// drop-down. The panel registers itself as listener here and removes itself in its destructor.
std::unique_ptr<RoundedDropDownContainer> SettingsGeneralPanel::makeDropdown (SettingCard& card)
{
    auto dropdown = std::make_unique<RoundedDropDownContainer> ("settingsDropdown");
    dropdown->fontHeight = 13.0f;
    dropdown->addListener (this);
    card.setControl (dropdown.get());
    return dropdown;
}

void SettingsGeneralPanel::populateOnOffItems (RoundedDropDownContainer& dropdown)
{
    // The index is read before the list is replaced and put back afterwards, so a language change
    // keeps the choice. A negative index means nothing was selected, and nothing is restored.
    const auto selected = dropdown.getSelectedItemIndex();
    dropdown.setItems ({ LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_option_on, valueTreeState),
                         LocaleStrings::getLocalizedText (LocaleStrings::mobilesettings_option_off, valueTreeState) });
    if (selected >= 0)
        dropdown.setSelectedItemIndex (selected, juce::dontSendNotification);
}

// A missing property counts as false and shows "Off". True selects index 0, false selects 1 - 0 =
// 1.
void SettingsGeneralPanel::syncPreferenceDropdownsFromVTSProperties()
{
    if (forceVolumeDropdown == nullptr)
        return;
    const auto forced = static_cast<bool> (valueTreeState.state.getProperty (forceVolumeSliderId, false));
    const juce::ScopedValueSetter<bool> guard (updatingDropdowns, true);
    forceVolumeDropdown->setSelectedItemIndex (forced ? onItem : 1 - onItem, juce::dontSendNotification);
}

void SettingsGeneralPanel::updateGraphLayoutNewInstanceDropdownItems()
{
    if (graphLayoutDropdown == nullptr)
        return;
    // While the guard is set, dropdownChanged() returns at once, so showing the stored choice
    // cannot save it again. The setter puts the earlier value back when the scope ends.
    const juce::ScopedValueSetter<bool> guard (updatingDropdowns, true);
    graphLayoutDropdown->setItems ({ localeText ("mobilesettings_graph_layout_last_used"), localeText ("mobilesettings_graph_layout_empty") });
    const auto empty = GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::empty;
    // Index 0 is the last used layout and index 1 the empty one; dropdownChanged() relies on the
    // same order.
    graphLayoutDropdown->setSelectedItemIndex (empty ? 1 : 0, juce::dontSendNotification);
}

// Refills the lists in the current language and then selects from the parameters, so the parameter
// value overrides the index that populateOnOffItems() restored.
void SettingsGeneralPanel::updateSystemDropdownItems()
{
    const juce::ScopedValueSetter<bool> guard (updatingDropdowns, true);
    if (bufferDefenseDropdown != nullptr)
    {
        populateOnOffItems (*bufferDefenseDropdown);
        bufferDefenseDropdown->setSelectedItemIndex (boolParameter (bufferDefenseId) ? onItem : 1 - onItem, juce::dontSendNotification);
    }
    if (animationDropdown != nullptr)
    {
        // "On" means the animation plays, that is, it is not paused.
        populateOnOffItems (*animationDropdown);
        // The parameter stores "paused", so the index is inverted: a value of 1 selects index 1,
        // "Off", and a value of 0 selects index 0, "On".
        animationDropdown->setSelectedItemIndex (boolParameter (animationPausedId) ? 1 - onItem : onItem, juce::dontSendNotification);
    }
}

void SettingsGeneralPanel::updateMigrationsRow()
{
    const auto pending = registry != nullptr ? countAllPending (*registry) : 0;
    // Both states get the same text because the button does not toggle.
    migrationsButton.setStateTexts (localeText ("migration_settings_button"), localeText ("migration_settings_button"));
    migrationsButton.updateButtonText();
    migrationsCard.setTexts (localeText ("migration_dialog_title"),
                             localeText ("migration_settings_description").replace ("{count}", juce::String (pending)));
    // setTexts() has already asked for a layout, but with the old visibility, so a row that
    // appears or disappears needs another one. Going from 0 to 3 pending items shows the card and
    // lays out again; going from 3 to 2 changes only the text.
    if (migrationsCard.isVisible() != (pending > 0))
    {
        migrationsCard.setVisible (pending > 0);
        layoutRows();
    }
}

void SettingsGeneralPanel::setupMigrationsRow()
{
    if (registry == nullptr)
        return;
    // The dialog needs a top-level component to cover, so nothing opens while there is none.
    auto* topLevel = getTopLevelComponent();
    if (topLevel == nullptr)
        return;

    // The panel owns the dialog, and assigning a new one destroys any earlier one. Closing it
    // clears the pointer through onClosed.
    migrationDialog = MigrationDialog::show (*topLevel, *registry);
    migrationDialog->onClosed = [safe = juce::Component::SafePointer<SettingsGeneralPanel> (this)]
    {
        if (safe != nullptr)
            safe->migrationDialog.reset();
    };
}

//==============================================================================
void SettingsGeneralPanel::dropdownChanged (RoundedDropDownContainer* dropdown, int selectedIndex)
{
    // Programmatic updates and an empty selection must not reach the stored settings.
    if (updatingDropdowns || selectedIndex < 0)
        return;

    // The null undo manager keeps this preference out of the undo history. A changed value also
    // calls valueTreePropertyChanged(), which selects the same item again under the guard.
    if (dropdown == forceVolumeDropdown.get())
        valueTreeState.state.setProperty (forceVolumeSliderId, selectedIndex == onItem, nullptr);
    else if (dropdown == graphLayoutDropdown.get())
        GraphLayout::Store::setNewInstanceLayout (selectedIndex == 1 ? GraphLayout::NewInstanceLayout::empty
                                                                      : GraphLayout::NewInstanceLayout::lastUsed);
    else if (dropdown == bufferDefenseDropdown.get())
        setBoolParameter (bufferDefenseId, selectedIndex == onItem);
    else if (dropdown == animationDropdown.get())
        setBoolParameter (animationPausedId, selectedIndex != onItem);
}

void SettingsGeneralPanel::parameterChanged (const juce::String&, float)
{
    // Hosts may change these from any thread.
    triggerAsyncUpdate();
}

// Runs on the message thread, where components may be touched. Several parameter changes can
// collapse into one call, so it reads both parameters afresh instead of relying on the callback's
// arguments.
void SettingsGeneralPanel::handleAsyncUpdate() { updateSystemDropdownItems(); }

void SettingsGeneralPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears about changes in child trees, so a property of the same name further
    // down must not count.
    if (tree == valueTreeState.state && property == forceVolumeSliderId)
        syncPreferenceDropdownsFromVTSProperties();
}

void SettingsGeneralPanel::setBoolParameter (const juce::String& id, bool on)
{
    if (auto* parameter = valueTreeState.getParameter (id))
    {
        const auto target = on ? 1.0f : 0.0f;
        // An unchanged value returns before the gesture starts, so the host sees no empty edit.
        // Otherwise the begin and end calls mark the change as one user action, for example for
        // automation recording.
        if (parameter->getValue() == target)
            return;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (target);
        parameter->endChangeGesture();
    }
}

// An unknown id reads as false. The value is a float, so anything above 0.5 counts as on.
bool SettingsGeneralPanel::boolParameter (const juce::String& id) const
{
    auto* raw = valueTreeState.getRawParameterValue (id);
    return raw != nullptr && raw->load() > 0.5f;
}

//==============================================================================
void SettingsGeneralPanel::paint (juce::Graphics&) {}

void SettingsGeneralPanel::resized()
{
    auto area = getLocalBounds();
    // Taking 10 off the top and bottom of the 52 pixel row leaves 32, exactly the height of the
    // close button.
    auto titleRow = area.removeFromTop (titleRowHeight).reduced (sidePadding, 10);
    closeButton.setBounds (titleRow.removeFromRight (32).withSizeKeepingCentre (32, 32));
    titleLabel.setBounds (titleRow);
    // The viewport is inset by 14 - 6 = 8, and the dividers add 6 inside it, so they start at 14,
    // level with the title.
    viewport.setBounds (area.reduced (sidePadding - 6, 0));
    layoutRows();
}

void SettingsGeneralPanel::layoutRows()
{
    // Keeps room for the scroll bar beside the rows. The lower limit of 0 covers a layout
    // requested before the panel has a size.
    const auto width = juce::jmax (0, viewport.getWidth() - MobileScrollBarStyle::thickness - 2);
    int y = 0;
    const auto place = [&] (juce::Component& row, int height)
    {
        // A hidden row takes no height, so the rows below it close the gap. The first label fills
        // 0 to 28, the first card starts at 28, and if that card is 50 high the next starts at 78.
        if (! row.isVisible())
            return;
        row.setBounds (0, y, width, height);
        y += height;
    };

    place (preferencesSectionLabel, sectionLabelHeight);
    for (auto* card : { &forceVolumeCard, &graphLayoutCard })
        place (*card, card->getPreferredHeight (width));
    place (systemSectionLabel, sectionLabelHeight);
    for (auto* card : { &bufferDefenseCard, &animationCard, &migrationsCard })
        place (*card, card->getPreferredHeight (width));

    rowsContent.setSize (width, y + 8);
    // Rows can move while the total size stays the same, in which case setSize() would not repaint
    // the dividers.
    rowsContent.repaint();
}

void SettingsGeneralPanel::refreshThemeColours()
{
    menuLookAndFeel->refreshThemeColours();
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    for (auto* label : { &preferencesSectionLabel, &systemSectionLabel })
        label->setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    for (auto* card : { &forceVolumeCard, &graphLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
    {
        card->titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
        card->descriptionLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    }
    // The buffer defence and animation drop-downs are null when the state lacks their parameters.
    for (auto* dropdown : { forceVolumeDropdown.get(), graphLayoutDropdown.get(), bufferDefenseDropdown.get(), animationDropdown.get() })
        if (dropdown != nullptr)
            dropdown->refreshThemeColours();
    migrationsButton.refreshThemeColours();
    closeButton.refreshThemeColours();
    MobileScrollBarStyle::applyToViewport (viewport);
    repaint();
}

// The force volume list keeps its selected index, while the other lists select again from the
// store or the parameters. The closing layoutRows() runs after all texts are set, since translated
// descriptions can wrap to different heights.
void SettingsGeneralPanel::localeChanged()
{
    titleLabel.setText (localeText ("mobile_topbar_settings"), juce::dontSendNotification);
    preferencesSectionLabel.setText (localeText ("mobilesettings_section_preferences"), juce::dontSendNotification);
    systemSectionLabel.setText (localeText ("mobilesettings_section_system"), juce::dontSendNotification);
    closeButton.setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, valueTreeState));

    forceVolumeCard.setTexts (localeText ("mobilesettings_force_volume_slider"), localeText ("mobilesettings_desc_force_volume_slider"));
    graphLayoutCard.setTexts (localeText ("mobilesettings_graph_layout_new_instance"), localeText ("mobilesettings_desc_graph_layout_new_instance"));
    bufferDefenseCard.setTexts (localeText ("mobilesettings_buffer_defense"), localeText ("mobilesettings_desc_buffer_defense"));
    animationCard.setTexts (localeText ("mobilesettings_animation"), localeText ("mobilesettings_desc_animation"));

    if (forceVolumeDropdown != nullptr)
    {
        forceVolumeDropdown->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::tooltip_mobilesettings_force_volume_slider, valueTreeState));
        const juce::ScopedValueSetter<bool> guard (updatingDropdowns, true);
        populateOnOffItems (*forceVolumeDropdown);
    }
    if (graphLayoutDropdown != nullptr)
        graphLayoutDropdown->setTooltip (localeText ("tooltip_mobilesettings_graph_layout_new_instance"));
    updateGraphLayoutNewInstanceDropdownItems();
    updateSystemDropdownItems();
    updateMigrationsRow();
    layoutRows();
}
