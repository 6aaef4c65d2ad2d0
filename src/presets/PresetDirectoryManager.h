#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The limiter part of the preset tree: one FACTORY and one USER folder per limiter group. The
    paths are fixed when first asked for and shared by every instance in the process. */
struct PresetDirectoryManager
{
    static constexpr int numGroups = 18;

    struct PresetDirectoryStructure
    {
        juce::File root, factoryRoot, userRoot;

        /** One folder per group, in the order of getGroupFolderNames(). */
        using Dirs = std::array<juce::File, numGroups>;

        Dirs FactoryDirs, UserDirs;

        /** The USER folder of the group (case-insensitive, "global", "multiband" and "safety"
            accepted); the FULL_STATE user folder for anything else. */
        juce::File getDirectoryForGroup (const juce::String& groupId) const;

        /** Creates the shared base folders and the limiter folders (SOFT_COLUMN excepted). */
        void ensureDirectoriesExist() const;
    };

    static const PresetDirectoryStructure& getInstance();

    /** The 17 limiter group keys shown as sub-categories (SOFT_COLUMN left out). */
    static juce::StringArray getAllCategories();

    /** The 18 group folder names in order. */
    static const juce::StringArray& getGroupFolderNames();
};
