/*
 * Fills the panel with translated texts and theme colours, and fits its titles to the picture
 * behind them. localeChanged replaces the texts and lays the panel out again. applyThemeColours
 * gives the parts their plain palette colours and then asks for a titles refresh, which runs later
 * from the message queue and replaces the title colours with ones chosen for the backdrop.
 * Becoming visible, or the parent being shown, moved or resized, asks for the same refresh; a
 * shared flag folds requests made before it runs into one.
 */
#include "ui/theme_editor/ColorPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/TextBackdrop.h"

namespace
{
namespace TC = TemplateConstantsV2;

// In the order of the parameter "backgroundStyle" (the drop-down's item index).
const char* const backgroundStyleKeys[] = {
    "colorpanel_background_style_orbs",        "colorpanel_background_style_diamonds",
    "colorpanel_background_style_scanlines",   "colorpanel_background_style_starburst",
    "colorpanel_background_style_aurora",      "colorpanel_background_style_matrix",
    "colorpanel_background_style_rings",       "colorpanel_background_style_hexagons",
    "colorpanel_background_style_stripes",     "colorpanel_background_style_bokeh",
    "colorpanel_background_style_grain",       "colorpanel_background_style_orbs_b",
    "colorpanel_background_style_diamonds_b",  "colorpanel_background_style_scanlines_b",
    "colorpanel_background_style_starburst_b", "colorpanel_background_style_aurora_b",
    "colorpanel_background_style_matrix_b",    "colorpanel_background_style_rings_b",
    "colorpanel_background_style_hexagons_b",  "colorpanel_background_style_stripes_b",
    "colorpanel_background_style_bokeh_b",     "colorpanel_background_style_grain_b",
    "colorpanel_background_style_crossfeed",   "colorpanel_background_style_quorvale",
    "colorpanel_background_style_hero_ripples", "colorpanel_background_style_hero_terrain",
    "colorpanel_background_style_hero_brisvane_pulse",
};

void setPresetButtonColours (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, TC::WhiteAlpha::A04);
    button.setColour (juce::TextButton::buttonOnColourId, TC::WhiteAlpha::A10);
    button.setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    button.setColour (juce::TextButton::textColourOnId, TC::Text::PRIMARY);
}
} // namespace

// The position in this list is the parameter's index: the aurora text is item 4, counting from 0.
// A key added anywhere but at the end would shift the later styles against the parameter.
juce::StringArray ColorPanel::getLocalizedBackgroundStyleItems()
{
    juce::StringArray items;
    for (const auto* key : backgroundStyleKeys)
        items.add (LocaleManager::getInstance().getString (key));
    return items;
}

void ColorPanel::localeChanged()
{
    // If the call is handed on to the message thread, this one ends here and the whole method runs
    // again there from the top.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (ColorPanel& panel) { panel.localeChanged(); }))
        return;

    // A nested call into this same panel returns at once; other panels keep their own guard.
    if (localeUpdateInProgress)
        return;
    const juce::ScopedValueSetter<bool> guard (localeUpdateInProgress, true);

    auto& texts = LocaleManager::getInstance();
    const auto text = [&texts] (const char* key) { return texts.getString (key); };

    titleLabel.setText (text ("colorpanel_title"), juce::dontSendNotification);
    systemTitleLabel.setText (text ("colorpanel_system_title"), juce::dontSendNotification);
    subtitleLabel.setText (text ("colorpanel_subtitle"), juce::dontSendNotification);
    backgroundSectionLabel.setText (text ("colorpanel_background_section"), juce::dontSendNotification);

    if (styleDropDown != nullptr)
    {
        // Detached while the items are replaced, so the parameter never sees the empty list.
        const int selected = styleDropDown->getSelectedItemIndex();
        styleDropDown->clearParameterAttachment();
        styleDropDown->setItems (getLocalizedBackgroundStyleItems());
        // The saved index still means the same style, as the order of the items does not depend on
        // the language. It is set before the parameter is attached again, and without a
        // notification.
        styleDropDown->setSelectedItemIndex (selected, juce::dontSendNotification);
        styleDropDown->setParameterAttachment (valueTreeState, "backgroundStyle");
        styleDropDown->setTooltip (text ("colorpanel_background_style_tooltip"));
    }

    const std::pair<SeedRow*, const char*> rows[] = {
        { &backgroundRow, "colorpanel_background_row" },        { &panelTintRow, "colorpanel_panel_tint_row" },
        { &primaryAccentRow, "colorpanel_primary_accent_row" }, { &secondaryAccentRow, "colorpanel_secondary_accent_row" },
        { &pastelRow, "colorpanel_pastel_row" },                { &panelBackingRow, "colorpanel_panel_backing_row" },
        { &backingPastel1Row, "colorpanel_backing_pastel_1_row" }, { &backingPastel2Row, "colorpanel_backing_pastel_2_row" },
    };
    for (const auto& [row, key] : rows)
    {
        row->nameLabel.setText (text (key), juce::dontSendNotification);
        // The description key is built from the name key: "colorpanel_pastel_row" leads to
        // "colorpanel_pastel_row_description". A new row needs both texts.
        row->descriptionLabel.setText (texts.getString (juce::String (key) + "_description"), juce::dontSendNotification);
        row->resized(); // a longer description may need its second line
    }
    panelBackingRow.updateButtonText();

    themePresetsLabel.setText (text ("colorpanel_theme_presets"), juce::dontSendNotification);

    for (size_t i = 0; i < factoryPresetButtons.size(); ++i)
        factoryPresetButtons[i].setTooltip (text ("colorpanel_factory_preset_tooltip") + " " + juce::String ((int) i + 1));

    const std::pair<HorizontalButton*, const char*> actions[] = { { undoButton.get(), "colorpanel_undo" },
                                                                  { saveButton.get(), "colorpanel_save" },
                                                                  { doneButton.get(), "colorpanel_done" } };
    for (const auto& [button, key] : actions)
        if (button != nullptr)
            button->setStateTexts (text (key), text (key));

    resized();
    repaint();
}

// The button becomes a child of scrollContent but is not owned by it, so it has to be kept alive
// elsewhere. It does not latch when clicked; the action runs on each click.
void ColorPanel::configurePresetButton (PresetCircleButton& button, const juce::String& text, std::function<void()> action)
{
    button.setButtonText (text);
    button.setClickingTogglesState (false);
    setPresetButtonColours (button);
    button.onClick = std::move (action);
    scrollContent.addAndMakeVisible (button);
}

// A colour set on a component stays as it is when the palette changes, so a theme change has to
// come through here again to copy the new values.
void ColorPanel::applyThemeColours()
{
    for (auto* label : { &backgroundSectionLabel, &systemTitleLabel, &titleLabel })
        label->setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    subtitleLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    closeIconButton.refreshThemeColours();
    themePresetsLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);

    for (auto* row : colourRows())
        row->applyThemeColours();
    for (auto* row : { (AmountRow*) &pastelRow, (AmountRow*) &backingPastel1Row, (AmountRow*) &backingPastel2Row })
        row->applyThemeColours();
    panelBackingRow.applyThemeColours();

    if (styleDropDown != nullptr)
        styleDropDown->repaint();
    if (userSlotMenuLookAndFeel != nullptr)
        userSlotMenuLookAndFeel->applyThemeColours();

    for (auto& button : factoryPresetButtons)
        setPresetButtonColours (button);
    for (auto& button : userSlotButtons)
        setPresetButtonColours (button);

    auto& bar = viewport.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::thumbColourId, TC::ColorPanel::SCROLLBAR_THUMB);
    bar.setColour (juce::ScrollBar::trackColourId, TC::ColorPanel::SCROLLBAR_TRACK);
    bar.setColour (juce::ScrollBar::backgroundColourId, TC::ColorPanel::SCROLLBAR_BG);
    bar.repaint();

    // An open picker follows a theme change made anywhere, not only through this panel.
    if (pickerCallout != nullptr)
        pickerCallout->refreshThemeColours();
    // The labels above now hold plain palette colours; the posted refresh adapts the titles to the
    // picture behind them once this call has finished.
    postTitlesRefresh();
}

// The flag lets one message stand for all requests made before it runs, such as several moves of
// the drawer in a row. The message holds a SafePointer, so it does nothing if the panel has been
// deleted by then.
void ColorPanel::postTitlesRefresh()
{
    if (titlesRefreshPosted)
        return;
    titlesRefreshPosted = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<ColorPanel> (this)]
                                     {
                                         if (safe != nullptr)
                                             safe->refreshTitlesOnBackdrop();
                                     });
}

void ColorPanel::refreshTitlesOnBackdrop()
{
    // Cleared before the early returns: left set, it would block each later postTitlesRefresh for
    // good.
    titlesRefreshPosted = false;
    if (! isShowing() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // While the drawer slides in, its picture is not there yet: its last move brings the
    // refresh that counts.
    if (! Theme::TextBackdrop::liesWithinWindow (*this))
        return;

    // The picture is renewed before any text colour is asked for, so that the colours below are
    // not chosen against an older one.
    Theme::TextBackdrop::setPictureBehind (*this, Theme::TextBackdrop::pictureUnderChildren (*this, 0.5f));
    for (auto* label : { &backgroundSectionLabel, &systemTitleLabel, &titleLabel, &themePresetsLabel })
        label->setColour (juce::Label::textColourId, Theme::TextBackdrop::textColourFor (*label, TC::Text::PRIMARY));
    subtitleLabel.setColour (juce::Label::textColourId, Theme::TextBackdrop::textColourFor (subtitleLabel, TC::Text::SECONDARY));
}

void ColorPanel::visibilityChanged()
{
    if (isVisible())
        postTitlesRefresh();
}

void ColorPanel::parentHierarchyChanged()
{
    // Only the direct parent is watched. The watcher leaves the old parent before joining the new
    // one, so it does not listen to two at once; with no parent, nothing is watched.
    if (drawerWatcher.watched != nullptr)
        drawerWatcher.watched->removeComponentListener (&drawerWatcher);
    drawerWatcher.watched = getParentComponent();
    if (drawerWatcher.watched != nullptr)
        drawerWatcher.watched->addComponentListener (&drawerWatcher);
}

// The panel's own visibilityChanged is not called when just its parent is shown, so the parent's
// change is caught here.
void ColorPanel::DrawerWatcher::componentVisibilityChanged (juce::Component& drawer)
{
    if (drawer.isVisible())
        panel.postTitlesRefresh();
}

// Moves during a slide post as well; a refresh that runs while the panel is not yet within the
// window ends early, and the one after the last move sets the colours.
void ColorPanel::DrawerWatcher::componentMovedOrResized (juce::Component& drawer, bool, bool)
{
    if (drawer.isVisible())
        panel.postTitlesRefresh();
}
