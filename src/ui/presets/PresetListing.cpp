/*
 * Finds preset files on disk, turns them into records and decides which records a browser table
 * shows. Both scans walk the folder table from ensureScannedFolders, let readPresetFolder append
 * to one list and sort it at the end. Filtering is a separate step on a finished list and touches
 * no files, so a change of search text or source needs no new scan.
 */
#include "ui/presets/PresetListing.h"

#include "presets/PresetFilenameUtils.h"
#include "presets/PresetGroupDetection.h"
#include "presets/PresetIdentity.h"
#include "processor/PathConstants.h"
#include "processor/XmlTextGuard.h"

#include <algorithm>

namespace PresetListing
{
std::vector<ScannedFolder> ensureScannedFolders()
{
    std::vector<ScannedFolder> folders;

    PathConstants::ensureSharedPostDSPEQDirectoryExists();
    const auto correction = PathConstants::getSharedPostDSPEQPresetDirectory();
    folders.push_back ({ correction.getChildFile ("FACTORY/POSTDSPEQ"), true, "POSTDSPEQ" });
    folders.push_back ({ correction.getChildFile ("USER/POSTDSPEQ"), false, "POSTDSPEQ" });

    PathConstants::ensureSharedGraphsDirectoryExists();
    for (const char* mode : { "FULL", "SPLIT" })
    {
        // Gives "GRAPHS_FULL" and "GRAPHS_SPLIT", the same spelling as in browserCategories;
        // scanSubcategory compares these ids exactly.
        const auto group = juce::String ("GRAPHS_") + mode;
        folders.push_back ({ PathConstants::getSharedGraphsFactoryDirectory (mode), true, group });
        folders.push_back ({ PathConstants::getSharedGraphsUserDirectory (mode), false, group });
    }

    PathConstants::ensureSharedColorDirectoryExists();
    folders.push_back ({ PathConstants::getSharedColorFactoryDirectory(), true, "COLOR" });
    folders.push_back ({ PathConstants::getSharedColorUserDirectory(), false, "COLOR" });
    return folders;
}

const juce::StringArray& browserCategories()
{
    static const juce::StringArray categories { "POSTDSPEQ", "GRAPHS_FULL", "GRAPHS_SPLIT", "COLOR" };
    return categories;
}

bool isListed (const PresetInfo& preset, const juce::String& subcategory, const RowFilter& filter)
{
    if (preset.parameterGroupId != subcategory || preset.name.startsWith ("["))
        return false;

    if ((filter.source == SourceFilter::Factory && ! preset.isFactory) || (filter.source == SourceFilter::User && preset.isFactory))
        return false;

    // A search typed as "  warm " becomes "WARM" and matches "Very Warm Room"; blanks alone leave
    // an empty key, which matches every name.
    const auto key = filter.searchText.trim().toUpperCase();
    if (key.isNotEmpty() && ! preset.name.toUpperCase().contains (key))
        return false;

    // Only ticks that name a browser category count. A filter holding nothing but foreign ids
    // leaves this false, and the preset is kept.
    bool anyTicked = false;
    for (const auto& category : browserCategories())
        anyTicked = anyTicked || filter.categories.contains (category);

    return ! anyTicked || filter.categories.contains (preset.parameterGroupId.toUpperCase());
}

std::vector<PresetInfo> listedPresets (const std::vector<PresetInfo>& list, const juce::String& subcategory, const RowFilter& filter)
{
    std::vector<PresetInfo> listed;
    for (const auto& preset : list)
        if (isListed (preset, subcategory, filter))
            listed.push_back (preset);
    return listed;
}

void readPresetFolder (const juce::File& folder, bool isFactory, std::vector<PresetInfo>& into)
{
    if (! PathConstants::pathExists (folder))
        return;

    for (const auto& file : findPresetXmlFiles (folder, true))
    {
        // The listing found it as a file; a file gone since then reads as empty text and is skipped.
        const auto root = XmlTextGuard::parse (file.loadFileAsString());

        if (root == nullptr)
            continue;

        PresetInfo info;
        info.filePath = file;
        info.isFactory = isFactory;
        // An attribute that is present but empty wins here and leaves the name empty; the check
        // further down then falls back to the file name.
        info.name = PresetFilenameUtils::stripIdToken (root->hasAttribute ("name") ? root->getStringAttribute ("name")
                                                                                   : file.getFileNameWithoutExtension());
        info.description = root->getStringAttribute ("description");
        info.uuid = root->getStringAttribute ("preset_uuid");

        // A user preset without a proper identifier could not be tracked through a deletion.
        if (! isFactory && ! isValidPresetUuid (info.uuid))
            continue;

        info.parameterGroupId = PresetGroupDetection::detectParameterGroupFromPath (file);
        // The group comes from the file's path, while the category may be set by the file itself.
        // Sorting uses the category, but isListed uses the group.
        info.category = root->hasAttribute ("category") ? root->getStringAttribute ("category") : info.parameterGroupId;

        if (info.name.isEmpty())
            info.name = PresetFilenameUtils::stripIdToken (file.getFileNameWithoutExtension());

        // A user preset of category COLOR without a description gets "User COLOR preset".
        if (info.description.isEmpty())
            info.description = juce::String (isFactory ? "Factory " : "User ") + info.category + " preset";

        into.push_back (std::move (info));
    }
}

void sortPresetList (std::vector<PresetInfo>& list)
{
    // Records with equal category and name may come out in either order, because std::sort is not
    // stable.
    std::sort (list.begin(), list.end(), [] (const PresetInfo& a, const PresetInfo& b)
    {
        if (a.category == b.category)
            return a.name < b.name;
        return a.category < b.category;
    });
}

std::vector<PresetInfo> scanPresetTree()
{
    std::vector<PresetInfo> list;

    for (const auto& scanned : ensureScannedFolders())
        readPresetFolder (scanned.folder, scanned.isFactory, list);

    sortPresetList (list);
    return list;
}

std::vector<PresetInfo> scanSubcategory (const juce::String& groupId)
{
    std::vector<PresetInfo> list;

    // Folders of other groups are not read, but the call above still creates all the trees. The
    // comparison is exact, so "color" finds nothing.
    for (const auto& scanned : ensureScannedFolders())
        if (scanned.groupId == groupId)
            readPresetFolder (scanned.folder, scanned.isFactory, list);

    sortPresetList (list);
    return list;
}
} // namespace PresetListing
