#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** What the preset browser lists: one record per preset file found in the eight folders of the
    correction, graph-layout and colour preset trees, read from the files' root attributes. No
    GUI here, so the scan runs (and is measured) without a display. Message thread. */
namespace PresetListing
{
struct PresetInfo
{
    juce::String name;
    juce::String description;
    juce::String category;
    juce::File filePath;
    juce::String uuid;
    bool isFactory = true;
    juce::String parameterGroupId { "FULL_STATE" };
};

/** One row of the browser's tables: 0 master category, 1 sub-category, 2 preset, 3 the
    factory-reset entry. */
struct TableRow
{
    TableRow() = default;
    TableRow (const juce::String& text) : label (text) {}
    TableRow (int rowKind, const juce::String& text, const PresetInfo& record = {})
        : kind (rowKind), label (text), preset (record)
    {
    }

    int kind = 1;
    juce::String label;
    PresetInfo preset;
};

/** A scanned folder, where its presets come from and the browser sub-category it feeds. */
struct ScannedFolder
{
    juce::File folder;
    bool isFactory = false;
    juce::String groupId;
};

/** The browser's sub-categories in the order its tables and its FILTER menu show them:
    correction, full-panel and split-panel graph layouts, colours. */
const juce::StringArray& browserCategories();

/** The browser's source toggles ALL, FACTORY and USER. */
enum class SourceFilter
{
    All = 0,
    Factory = 1,
    User = 2
};

/** Which presets the browser keeps: by source, by the search text as typed (only the name is
    searched, trimmed and without regard to case) and by the categories ticked in its FILTER
    menu (upper-case group ids; while none of the browser's categories is ticked every category
    is kept, and ids of other categories narrow nothing). */
struct RowFilter
{
    SourceFilter source = SourceFilter::All;
    juce::String searchText;
    juce::StringArray categories;
};

/** Whether the browser lists the preset among the rows of the sub-category: never a name that
    begins with "[", otherwise as the filter says. */
bool isListed (const PresetInfo& preset, const juce::String& subcategory, const RowFilter& filter);

/** The presets of the list that the browser shows under the sub-category, in list order. The
    top bar's preset arrows step through the same rows. */
std::vector<PresetInfo> listedPresets (const std::vector<PresetInfo>& list, const juce::String& subcategory,
                                       const RowFilter& filter);

/** The eight folders in scan order: correction, full-panel and split-panel graph layouts,
    colours, each factory before user. Creates the three trees where they are missing. */
std::vector<ScannedFolder> ensureScannedFolders();

/** Appends the records of the "*.xml" files in the folder and below it. Files that do not
    parse, and user files without a valid `preset_uuid`, are left out. Links that lead out of
    the folder are not followed. */
void readPresetFolder (const juce::File& folder, bool isFactory, std::vector<PresetInfo>& into);

/** By category, then name, both compared as exact code points ("Beta" before "alpha"). */
void sortPresetList (std::vector<PresetInfo>& list);

/** Every listed preset of the eight folders, sorted. */
std::vector<PresetInfo> scanPresetTree();

/** The records of the folders that feed one sub-category (upper-case group id), sorted as the
    whole tree is; empty for an id that is not one of the browser's categories. */
std::vector<PresetInfo> scanSubcategory (const juce::String& groupId);
} // namespace PresetListing
