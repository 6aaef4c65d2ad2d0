/*
 * Keeps the preset pill, the category popup and the drop-down in step through properties of
 * parameters.state. A pick in the popup or the drop-down writes selectedPresetCategory;
 * valueTreePropertyChanged then moves the drop-down's selection, and updatePresetButtonText builds
 * the caption from that selection and the loaded preset. Stepping walks the list that
 * collectPresetsForCategory returns and loads files through PresetService.
 * setupPresetCategoryDropdown has to run first: until it has filled the id list, the selected
 * category is the fallback and the popup has no items.
 */
#include "ui/bars/TopBarPanel.h"

#include "presets/PresetService.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/LibraryPages.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/presets/PresetListing.h"
#include "ui/presets/PresetPanel.h"
#include "ui/widgets/LibraryPanel.h"
#include "ui/foundation/MessageThreadDeferral.h"

#include <algorithm>

namespace
{
const juce::Identifier selectedPresetCategoryId { "selectedPresetCategory" };
const juce::Identifier currentPresetNameId { "currentPresetName" };
const juce::Identifier currentPresetCategoryId { "currentPresetCategory" };
const juce::Identifier currentPresetFilePathId { "currentPresetFilePath" };
const juce::Identifier currentPresetDirtyId { "currentPresetDirty" };

// The fallback wherever no valid category is known, and the one category stepPreset loads from.
const char* const correctionCategory = "POSTDSPEQ";

// A missing property reads as an empty string, which callers take as "no category".
juce::String upperProperty (const juce::ValueTree& state, const juce::Identifier& id)
{
    return state.getProperty (id).toString().toUpperCase();
}
} // namespace

//==============================================================================
juce::String TopBarPanel::toTitleCaseCategory (const juce::String& key) const
{
    // Matching ignores case. A key without a title of its own comes back upper-cased.
    const auto upper = key.toUpperCase();
    if (upper == "GRAPHS_FULL")
        return LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_full, parameters);
    if (upper == "GRAPHS_SPLIT")
        return LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_split, parameters);
    if (upper == correctionCategory)
        return "PostDSPEQ Preset";
    return upper;
}

juce::String TopBarPanel::getSelectedCategory() const
{
    if (presetCategoryDropdown == nullptr)
        return correctionCategory;

    // Drop-down rows and presetCategoryIds run in parallel, and the "--" headers take up a row
    // too, so GRAPHS_FULL is index 3, not 1.
    const int index = presetCategoryDropdown->getSelectedItemIndex();
    if (index < 0 || index >= presetCategoryIds.size())
        return correctionCategory;
    return presetCategoryIds[index].toUpperCase();
}

// Selects the first row whose upper-cased id equals upperKey, which must already be upper case. An
// empty or unknown key leaves the selection as it was.
void TopBarPanel::selectCategoryIndexMatching (const juce::String& upperKey, bool throughContainer)
{
    if (presetCategoryDropdown == nullptr || upperKey.isEmpty())
        return;

    for (int i = 0; i < presetCategoryIds.size(); ++i)
        if (presetCategoryIds[i].toUpperCase() == upperKey)
        {
            if (throughContainer)
            {
                presetCategoryDropdown->setSelectedItemIndex (i);
            }
            else
            {
                // Setting the combo box directly without a notification keeps this change from
                // being taken for a user's pick, which would overwrite selectedPresetCategory. The
                // container is bypassed, so its colour sync is requested by hand.
                auto& combo = presetCategoryDropdown->getComboBox();
                combo.setSelectedId (combo.getItemId (i), juce::dontSendNotification);
                presetCategoryDropdown->syncComboThemeColours();
                presetCategoryDropdown->scheduleAsyncComboThemeSync();
            }
            return;
        }
}

void TopBarPanel::setupPresetCategoryDropdown()
{
    if (presetCategoryDropdown == nullptr)
        return;

    const auto& state = parameters.state;
    // Worked out before the id list is cleared below, because getSelectedCategory looks the old
    // selection up in that list.
    auto target = upperProperty (state, currentPresetCategoryId);
    if (target.isEmpty())
        target = getSelectedCategory();

    categoriesLanguage = LocaleManager::getInstance().getCurrentLocale();
    presetCategoryIds.clear();
    // A category with no row here falls back to the correction category, so the selection below
    // finds a match.
    if (target != "GRAPHS_FULL" && target != "GRAPHS_SPLIT")
        target = correctionCategory;

    juce::StringArray labels;
    for (const char* key : { "--POSTDSPEQ--", "POSTDSPEQ", "--GRAPHS--", "GRAPHS_FULL", "GRAPHS_SPLIT" })
    {
        const juce::String id (key);
        presetCategoryIds.add (id);
        // Header keys become captions, "--GRAPHS--" turning into "-- GRAPHS --"; the other keys
        // get their localized or fixed title.
        labels.add (id.startsWith ("--") ? "-- " + id.removeCharacters ("-") + " --" : toTitleCaseCategory (id));
    }
    presetCategoryLabels = labels;

    presetCategoryDropdown->setItems (labels);
    // The rows must exist before one can be selected. The silent route leaves the user's stored
    // choice alone while the list is rebuilt.
    selectCategoryIndexMatching (target, false);
}

//==============================================================================
void TopBarPanel::updatePresetButtonText()
{
    const auto& state = parameters.state;
    const auto selected = getSelectedCategory();
    const auto current = upperProperty (state, currentPresetCategoryId);

    juce::String name;
    // The name appears only if the loaded preset belongs to the selected category and that
    // category lists at least one preset. With GRAPHS_FULL selected and a POSTDSPEQ preset loaded,
    // the caption is just the category title and a colon.
    if (selected == current && ! collectPresetsForCategory (selected).empty())
        name = state.getProperty (currentPresetNameId).toString();

    auto caption = toTitleCaseCategory (selected) + ":";
    if (name.isNotEmpty())
        caption += " " + name;

    if (presetButton == nullptr)
        return;

    // The text is set only when it differs; the dimming for unsaved changes is applied each time,
    // as it can change while the caption stays the same.
    if (presetButton->getButtonText() != caption)
        presetButton->setButtonText (caption);
    presetButton->setCaptionDimmed ((bool) state.getProperty (currentPresetDirtyId, false));
    presetButton->repaint();
}

std::vector<TopBarPanel::PresetEntry> TopBarPanel::collectPresetsForCategory (const juce::String& category) const
{
    // The rows the browser lists for the category, in its order and with its filters; without
    // a browser no filter narrows them.
    const auto upper = category.toUpperCase();
    const auto filter = presetPanelRef != nullptr ? presetPanelRef->getRowFilter() : PresetListing::RowFilter {};

    std::vector<PresetEntry> entries;
    // The list is built anew on each call, so an index into one result need not fit the next.
    for (const auto& preset : PresetListing::listedPresets (PresetListing::scanSubcategory (upper), upper, filter))
        entries.push_back ({ preset.name, preset.filePath.getFullPathName(), preset.isFactory });
    return entries;
}

// Loads the next preset that can be loaded in the given direction, wrapping at both ends.
// Direction is meant to be 1 or -1; an empty list does nothing.
void TopBarPanel::stepPreset (int direction)
{
    const auto category = getSelectedCategory();
    const auto list = collectPresetsForCategory (category);
    const int n = (int) list.size();
    if (n == 0)
        return;

    const auto& state = parameters.state;
    const auto currentName = state.getProperty (currentPresetNameId).toString();
    const auto currentPath = state.getProperty (currentPresetFilePathId).toString();

    int start = -1;
    // The path is tried first because two presets may share a name; the name serves only when no
    // path matches.
    if (currentPath.isNotEmpty())
        for (int i = 0; i < n && start < 0; ++i)
            if (list[(size_t) i].filePath == currentPath)
                start = i;
    if (start < 0)
        for (int i = 0; i < n && start < 0; ++i)
            if (list[(size_t) i].name == currentName)
                start = i;

    int position = std::max (start, 0);
    // At most n attempts, so a list in which no file loads ends the loop after one full round.
    for (int attempt = 0; attempt < n; ++attempt)
    {
        // Adding n keeps the dividend from going negative: with n = 3, stepping back from 0 gives
        // (0 - 1 + 3) % 3 = 2, the last row.
        position = (position + direction + n) % n;
        const auto& entry = list[(size_t) position];

        // The loaded preset is passed over, unless it is the only row, in which case it is loaded
        // again.
        if (entry.filePath == currentPath && n > 1)
            continue;

        // The graph categories list their presets for the pill text but step nowhere.
        if (category != correctionCategory)
            continue;

        const auto result = PresetService::loadParameterGroupPreset (juce::File (entry.filePath), correctionCategory, parameters,
                                                                     &processor.getPostDSPEQTree());
        // A failed load does not end the step; the loop goes on to the following row.
        if (result.success)
        {
            updatePresetButtonText();
            return;
        }
    }
}

//==============================================================================
juce::PopupMenu TopBarPanel::buildPresetCategoryMenu (juce::StringArray& resultKeys)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (presetCategoryMenuLookAndFeel.get());
    const auto selected = getSelectedCategory();

    resultKeys.clear();
    // Ids start at 1 because JUCE reports 0 for a dismissed menu. Headers use up no id, so id k
    // always belongs to resultKeys[k - 1]: 1 is POSTDSPEQ, 2 GRAPHS_FULL, 3 GRAPHS_SPLIT.
    int nextId = 1;
    for (int i = 0; i < presetCategoryIds.size(); ++i)
    {
        const auto& key = presetCategoryIds[i];
        const auto label = i < presetCategoryLabels.size() ? presetCategoryLabels[i] : toTitleCaseCategory (key);
        if (key.startsWith ("--"))
        {
            menu.addSectionHeader (label);
            continue;
        }
        menu.addItem (nextId++, label, true, key.toUpperCase() == selected);
        resultKeys.add (key.toUpperCase());
    }
    return menu;
}

void TopBarPanel::showPresetCategoryPopupMenu()
{
    // A second request while the menu is open closes it instead of stacking another one.
    if (categoryMenuOpen)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        categoryMenuOpen = false;
        return;
    }

    categoryMenuOpen = true;
    juce::StringArray resultKeys;
    auto menu = buildPresetCategoryMenu (resultKeys);

    auto options = juce::PopupMenu::Options().withMinimumWidth (180).withMaximumNumColumns (1);
    if (presetButton != nullptr)
    {
        // The target is a strip one pixel high along the pill's lower edge, so the menu lines up
        // with the pill and opens from below it.
        const auto screen = presetButton->getScreenBounds();
        options = options.withTargetScreenArea ({ screen.getX(), screen.getBottom(), screen.getWidth(), 1 });
    }
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        options = options.withParentComponent (top);

    // The callback runs after this method has returned, so the keys are captured by value and the
    // panel through a SafePointer, which turns null if the panel is deleted first.
    juce::Component::SafePointer<TopBarPanel> safe (this);
    menu.showMenuAsync (options, [safe, resultKeys] (int result)
    {
        if (safe != nullptr)
            safe->handlePresetCategoryMenuResult (result, resultKeys);
    });
}

void TopBarPanel::handlePresetCategoryMenuResult (int result, const juce::StringArray& resultKeys)
{
    // Cleared for a dismissal as well, or the next click would only try to close a menu that is
    // gone.
    categoryMenuOpen = false;
    if (result < 1 || result > resultKeys.size())
        return;

    // The drop-down follows through the property listener. The null undo manager keeps the choice
    // out of the undo history.
    parameters.state.setProperty (selectedPresetCategoryId, resultKeys[result - 1], nullptr);
    updatePresetButtonText();
}

void TopBarPanel::dropdownChanged (RoundedDropDownContainer* container, int selectedIndex)
{
    if (container == nullptr || container != presetCategoryDropdown.get())
        return;
    if (selectedIndex < 0 || selectedIndex >= presetCategoryIds.size())
        return;

    const auto& key = presetCategoryIds[selectedIndex];
    // Header rows are not categories, so picking one stores nothing.
    if (key.startsWith ("--"))
        return;

    // A ValueTree sends no callback when the value is unchanged, so a selection that came from
    // this property does not start a loop.
    parameters.state.setProperty (selectedPresetCategoryId, key.toUpperCase(), nullptr);
    updatePresetButtonText();
}

void TopBarPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != currentPresetNameId && property != currentPresetCategoryId && property != selectedPresetCategoryId
        && property != currentPresetDirtyId)
        return;

    // The tree may change off the message thread, while the code below touches components. A
    // deferred call runs this method again later, and this pass stops here.
    if (MessageThreadDeferral::deferToMessageThread (*this, [property] (TopBarPanel& self)
                                                     { self.valueTreePropertyChanged (self.parameters.state, property); }))
        return;

    // A newly loaded preset moves the selection silently and so keeps the user's stored choice; a
    // change of that choice goes through the container. Name and dirty changes affect only the
    // pill.
    if (property == currentPresetCategoryId)
        selectCategoryIndexMatching (upperProperty (parameters.state, currentPresetCategoryId), false);
    else if (property == selectedPresetCategoryId)
        selectCategoryIndexMatching (upperProperty (parameters.state, selectedPresetCategoryId), true);

    updatePresetButtonText();
}

//==============================================================================
void TopBarPanel::openPresetOverlay()
{
    if (onPresetOverlayOpen)
    {
        onPresetOverlayOpen();
        return;
    }

    if (auto* library = libraryPanelRef.getComponent())
    {
        const auto& pages = library->getPages();
        // currentPage is checked against the page list before it is used as an index.
        const bool onPresets = library->currentPage >= 0 && library->currentPage < (int) pages.size()
                               && pages[(size_t) library->currentPage].key == LibraryPages::presets;
        if (library->isOpen && onPresets)
        {
            library->hide();
            return;
        }

        // The page is looked up by key, not by a fixed index. If the library was open on another
        // page, this switches to the presets instead of closing it.
        for (int i = 0; i < (int) pages.size(); ++i)
            if (pages[(size_t) i].key == LibraryPages::presets)
            {
                library->setCurrentPage (i);
                break;
            }
        library->show();
        return;
    }

    if (auto* browser = presetPanelRef.getComponent())
    {
        if (browser->isPageOpen())
        {
            browser->hide();
            browser->setVisible (false);
        }
        else
            browser->show();
    }
}
