/*
 * Keeps the three values that decide which presets are listed: the source, the search text and the
 * chosen categories. Every change that takes effect ends in filterPresets, which posts the rebuild
 * of the list instead of running it in place. The category menu numbers its entries by their
 * position in an id list, and that same list travels with the open menu so that the answer can be
 * turned back into a category. Chosen categories are held in upper case.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetParameterGroups.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/presets/FilterMenuLookAndFeel.h"

// The source filter, the search and the category menu of the preset browser.

namespace
{
// These ids share one number space with the category positions, which count up from 1, so the id
// list has to stay shorter than 10000 entries.
constexpr int selectAllId = 10000;
constexpr int clearAllId = 10001;
constexpr int correctionHeadingId = 99999;
constexpr int graphsHeadingId = 99995;
constexpr int colourHeadingId = 99994;

struct GroupName
{
    const char* groupId;
    const char* const* table;
};

// Ids are written in upper case because the lookup upper-cases its argument and then compares
// exactly. The first match wins, and a group without an entry still gets a name from the fallbacks
// in getDisplayNameForParameterGroup.
const GroupName groupNames[] = {
    { "META_PRESET", LocaleStrings::presetcategory_meta_preset },
    { "FULL_STATE", LocaleStrings::presetcategory_full_state },
    { "LABS_FULL_PRESET", LocaleStrings::presetcategory_labs_full_preset },
    { "MACRO_PRESET", LocaleStrings::presetcategory_macro_preset },
    { "MOOD_PRESET", LocaleStrings::presetcategory_mood_preset },
    { "CROSSFEED", LocaleStrings::presetcategory_crossfeed_preset },
    { "POSTDSPEQ", LocaleStrings::presetcategory_postdspeq },
    { "GRAPHS_FULL", LocaleStrings::presetcategory_graphs_full },
    { "GRAPHS_SPLIT", LocaleStrings::presetcategory_graphs_split },
    { "COLOR", LocaleStrings::presetcategory_color },
    { "ZARO_PASS1_L1", LocaleStrings::presetcategory_zaro_pass1_l1 },
    { "ZARO_PASS1_L2", LocaleStrings::presetcategory_zaro_pass1_l2 },
    { "SIMPLE_L1", LocaleStrings::presetcategory_simple_l1 },
    { "SIMPLE_L2", LocaleStrings::presetcategory_simple_l2 },
    { "STANDARD_L1", LocaleStrings::presetcategory_standard_l1 },
    { "STANDARD_L2", LocaleStrings::presetcategory_standard_l2 },
    { "ENHANCED_L1", LocaleStrings::presetcategory_enhanced_l1 },
    { "ENHANCED_L2", LocaleStrings::presetcategory_enhanced_l2 },
    { "GLOBAL_COLUMN", LocaleStrings::presetcategory_global_column },
    { "MULTIBAND_COLUMN", LocaleStrings::presetcategory_multiband_column },
    { "SOFT_COLUMN", LocaleStrings::presetcategory_soft_column },
    { "OUTPUT_COLUMN", LocaleStrings::presetcategory_soft_column },
    { "SOFT_LEGACY", LocaleStrings::presetcategory_soft_legacy },
    { "SOFT_MVP2", LocaleStrings::presetcategory_soft_mvp2 },
    { "SAFETY_COLUMN", LocaleStrings::presetcategory_safety_column },
    { "METER_CONTAINER", LocaleStrings::presetcategory_meter_container },
    { "DRIVE_REDUCTION", LocaleStrings::presetcategory_drive_reduction },
    { "ADAPT_IN", LocaleStrings::presetcategory_adapt_in },
    { "EQ_FULL", LocaleStrings::presetcategory_eq_full },
    { "HC_BASE", LocaleStrings::presetcategory_hc_base },
    { "PROFILE", LocaleStrings::presetcategory_profile },
    { "MBE_REF", LocaleStrings::presetcategory_mbe_ref },
    { "MBE_HTB", LocaleStrings::presetcategory_mbe_htb },
    { "MBE_MSM", LocaleStrings::presetcategory_mbe_msm },
    { "MBE_MSS", LocaleStrings::presetcategory_mbe_mss },
    { "MBE_MS", LocaleStrings::presetcategory_mbe_ms },
    { "MBE_LRP", LocaleStrings::presetcategory_mbe_lrp },
    { "MBE_LRL", LocaleStrings::presetcategory_mbe_lrl },
    { "MBE_LRR", LocaleStrings::presetcategory_mbe_lrr },
    { "MBE_CR", LocaleStrings::presetcategory_mbe_cr },
};
} // namespace

void PresetPanel::setSourceFilter (SourceFilter filter)
{
    sourceFilter = filter;

    // Each button is tested because it may not have been created. The states are set without
    // notification, so showing the choice does not set off the buttons' own click handling.
    if (allButton != nullptr)
        allButton->setToggleState (filter == SourceFilter::All, juce::dontSendNotification);
    if (factoryButton != nullptr)
        factoryButton->setToggleState (filter == SourceFilter::Factory, juce::dontSendNotification);
    if (userButton != nullptr)
        userButton->setToggleState (filter == SourceFilter::User, juce::dontSendNotification);

    // Handing the current text back in leaves the search as it is and only asks for a rebuild.
    filterPresets (searchText);
}

void PresetPanel::filterPresets (const juce::String& text)
{
    searchText = text;

    // The text is stored at once, the rebuild waits in the message queue. Two changes made before
    // the queue runs post two calls, and both find the second text. The panel may be gone by then,
    // hence the safe pointer.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (auto* self = safe.getComponent(); self != nullptr && self->canRunPostedCall())
            self->populatePresets();
    });
}

PresetListing::RowFilter PresetPanel::getRowFilter() const { return { sourceFilter, searchText, selectedCategories }; }

juce::StringArray PresetPanel::categoryMenuIds() { return PresetListing::browserCategories(); }

juce::PopupMenu PresetPanel::buildCategoryFilterMenu (const juce::StringArray& menuIds)
{
    // The menu does not own its look and feel and is shown after this method has returned, so the
    // object has to outlive the call.
    static FilterMenuLookAndFeel filterMenuLookAndFeel;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&filterMenuLookAndFeel);

    menu.addItem (selectAllId, localeText ("presetpanel_filter_select_all"), true, false);
    menu.addItem (clearAllId, localeText ("presetpanel_filter_clear_all"), true, false);

    // Item ids are positions in the id list counted from 1; each group gets its heading.
    for (int i = 0; i < menuIds.size(); ++i)
    {
        const auto id = menuIds[i].toUpperCase();

        // A heading goes in just before the first id of its group, and only if that id is in the
        // list. Headings are disabled and take no position: with GRAPHS_FULL at index 7, the
        // heading has its own id and the entry still gets 8.
        if (id == "POSTDSPEQ")
        {
            menu.addSeparator();
            menu.addItem (correctionHeadingId, "-- POSTDSPEQ --", false, false);
        }
        else if (id == "GRAPHS_FULL")
        {
            menu.addSeparator();
            menu.addItem (graphsHeadingId, localeText ("presetpanel_filter_group_graphs"), false, false);
        }
        else if (id == "COLOR")
        {
            menu.addItem (colourHeadingId, localeText ("presetpanel_filter_group_color"), false, false);
        }

        // Positions start at 1 because a popup menu reports 0 when it is dismissed. The tick shows
        // whether the category is chosen now.
        menu.addItem (i + 1, getDisplayNameForParameterGroup (id), true, selectedCategories.contains (id));
    }

    return menu;
}

void PresetPanel::showCategoryFilterMenu()
{
    const auto menuIds = categoryMenuIds();
    auto menu = buildCategoryFilterMenu (menuIds);

    // The topmost parent becomes the menu's parent, so the menu opens inside the plugin's window
    // and not as a desktop window of its own.
    auto* top = static_cast<juce::Component*> (this);
    while (top->getParentComponent() != nullptr)
        top = top->getParentComponent();

    // The menu answers later, so the callback keeps its own copy of the id list the positions were
    // counted in.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (top).withMousePosition(),
                        [safe = juce::Component::SafePointer<PresetPanel> (this), menuIds] (int result)
                        {
                            if (auto* self = safe.getComponent())
                                self->handleCategoryMenuResult (result, menuIds);
                        });
}

void PresetPanel::handleCategoryMenuResult (int result, const juce::StringArray& menuIds)
{
    // Dismissing the menu leaves the choice alone and causes no rebuild.
    if (result == 0)
        return;

    if (result == clearAllId)
    {
        selectedCategories.clear();
    }
    else if (result == selectAllId)
    {
        selectedCategories.clear();
        for (const auto& id : menuIds)
            selectedCategories.add (id.toUpperCase());
    }
    else if (result > 0 && (result < 99996 || result > 99999) && result <= menuIds.size())
    {
        // An entry works as a switch: result 3 reads index 2, removes that category if it was
        // chosen and adds it if it was not. The bound on the list size above keeps the index in
        // range.
        const auto id = menuIds[result - 1].toUpperCase();
        if (selectedCategories.contains (id))
            selectedCategories.removeString (id);
        else
            selectedCategories.add (id);
    }

    filterPresets (searchText);
}

// Tries the localized table first, then the name the parameter group carries, and last the id
// itself with spaces for underscores, so an unknown "My_Group" is shown as "My Group" in the
// caller's spelling.
juce::String PresetPanel::getDisplayNameForParameterGroup (const juce::String& groupId) const
{
    const auto upper = groupId.toUpperCase();

    for (const auto& entry : groupNames)
        if (upper == entry.groupId)
            return LocaleStrings::getLocalizedText (entry.table, apvts);

    const auto info = PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (upper);
    if (! info.name.empty())
        return juce::String (info.name);

    return groupId.replace ("_", " ");
}
