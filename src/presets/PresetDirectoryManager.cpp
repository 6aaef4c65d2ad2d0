/*
 * Works out the limiter's preset folders once per process and finds the user folder for a group
 * name. The name list and both folder arrays share one index, which ties all the functions here
 * together. Looking up a path does not make its folder; ensureDirectoriesExist() does that as a
 * separate step.
 */
#include "presets/PresetDirectoryManager.h"

#include "processor/PathConstants.h"

namespace
{
PresetDirectoryManager::PresetDirectoryStructure buildStructure()
{
    PresetDirectoryManager::PresetDirectoryStructure structure;
    structure.root = PathConstants::getLimiterPresetDirectoryRealPath();
    structure.factoryRoot = structure.root.getChildFile ("FACTORY");
    structure.userRoot = structure.root.getChildFile ("USER");

    const auto& names = PresetDirectoryManager::getGroupFolderNames();
    // StringArray answers an index past its end with an empty string, so a list shorter than
    // numGroups would raise no error here.
    for (size_t i = 0; i < PresetDirectoryManager::numGroups; ++i)
    {
        structure.FactoryDirs[i] = structure.factoryRoot.getChildFile (names[(int) i]);
        structure.UserDirs[i] = structure.userRoot.getChildFile (names[(int) i]);
    }

    return structure;
}

// The place of SOFT_COLUMN in the name list, counted from 0; it has to move with any change in the
// order.
constexpr size_t softColumnIndex = 11;
} // namespace

const juce::StringArray& PresetDirectoryManager::getGroupFolderNames()
{
    // FULL_STATE must stay first, because getDirectoryForGroup falls back to index 0.
    static const juce::StringArray names { "FULL_STATE", "ZARO_PASS1_L1", "ZARO_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2",
                                           "STANDARD_L1", "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2", "GLOBAL_COLUMN",
                                           "MULTIBAND_COLUMN", "SOFT_COLUMN", "SOFT_LEGACY", "SOFT_MVP2", "SAFETY_COLUMN",
                                           "METER_CONTAINER", "DRIVE_REDUCTION", "ADAPT_IN" };
    return names;
}

const PresetDirectoryManager::PresetDirectoryStructure& PresetDirectoryManager::getInstance()
{
    static const PresetDirectoryStructure structure = buildStructure();
    return structure;
}

juce::StringArray PresetDirectoryManager::getAllCategories()
{
    // This is a copy, so removing a name leaves the shared list and its indices intact.
    auto names = getGroupFolderNames();
    names.remove ((int) softColumnIndex);
    return names;
}

juce::File PresetDirectoryManager::PresetDirectoryStructure::getDirectoryForGroup (const juce::String& groupId) const
{
    const auto& names = getGroupFolderNames();
    const auto upper = groupId.toUpperCase();
    // The list is all upper case, so "simple_l1" is found at 3 once converted. SOFT_COLUMN is
    // found too, although ensureDirectoriesExist() does not make its folder.
    int index = names.indexOf (upper, false);

    if (index < 0)
    {
        const auto lower = groupId.toLowerCase();

        if (lower == "global")
            index = names.indexOf ("GLOBAL_COLUMN");
        else if (lower == "multiband")
            index = names.indexOf ("MULTIBAND_COLUMN");
        else if (lower == "safety")
            index = names.indexOf ("SAFETY_COLUMN");
        else
            index = 0;
    }

    return UserDirs[(size_t) index];
}

void PresetDirectoryManager::PresetDirectoryStructure::ensureDirectoriesExist() const
{
    PathConstants::ensureSharedPresetDirectoryExists();
    PathConstants::createDirectoryWhenMissing (PathConstants::getSharedDirectory().getChildFile ("preset/Limiter"));

    // The parents come before the group folders inside them.
    for (const auto& folder : { root, factoryRoot, userRoot })
        PathConstants::createDirectoryWhenMissing (folder);

    for (const auto* dirs : { &FactoryDirs, &UserDirs })
        for (size_t i = 0; i < numGroups; ++i)
            if (i != softColumnIndex)
                PathConstants::createDirectoryWhenMissing ((*dirs)[i]);
}
