/*
 * Checks where the preset folders lie under the shared folder and which of them the ensure
 * operations really create. Paths are compared without touching the disk; folders are made and
 * then read back from it. The tests share one real location, so the fixture deletes the shared
 * folder's parent before and after each test. Nothing worth keeping may live in that parent, and
 * runs that resolve to the same place must not overlap.
 */
#include <gtest/gtest.h>

#include "presets/PresetDirectoryManager.h"
#include "processor/PathConstants.h"

namespace preset_folders_test
{
juce::File shared() { return PathConstants::getSharedDirectory(); }

// Every folder under the shared folder, relative, sorted: what the ensure operations made.
juce::StringArray foldersUnder (const juce::File& root)
{
    juce::StringArray names;
    // Directories only, so a file such as keep.xml never shows up in the result. Parent folders
    // are listed as well as the leaves.
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findDirectories))
        names.add (entry.getFile().getRelativePathFrom (root));
    // Iteration order depends on the file system; the case-sensitive sort makes the list
    // comparable with a fixed one.
    names.sort (false);
    return names;
}

class PresetFolders : public ::testing::Test
{
protected:
    void SetUp() override { shared().getParentDirectory().deleteRecursively(); }
    void TearDown() override { shared().getParentDirectory().deleteRecursively(); }
};

TEST_F (PresetFolders, KindRootsResolveUnderTheSharedFolderWithoutCreatingAnything)
{
    EXPECT_EQ (PathConstants::getSharedPostDSPEQPresetDirectory(), shared().getChildFile ("preset/MendoraEq"));
    EXPECT_EQ (PathConstants::getSharedGraphsPresetDirectory(), shared().getChildFile ("preset/Graphs"));
    EXPECT_EQ (PathConstants::getSharedColorPresetDirectory(), shared().getChildFile ("preset/Color"));
    EXPECT_EQ (PathConstants::getSharedGraphsFactoryDirectory ("SPLIT"), shared().getChildFile ("preset/Graphs/FACTORY/SPLIT"));
    EXPECT_EQ (PathConstants::getSharedGraphsUserDirectory ("FULL"), shared().getChildFile ("preset/Graphs/USER/FULL"));
    EXPECT_EQ (PathConstants::getSharedColorFactoryDirectory(), shared().getChildFile ("preset/Color/FACTORY/COLOR"));
    EXPECT_EQ (PathConstants::getSharedColorUserDirectory(), shared().getChildFile ("preset/Color/USER/COLOR"));
    // Holds only because SetUp removed the tree and the getters above build paths without creating
    // them.
    EXPECT_FALSE (shared().exists());
}

TEST_F (PresetFolders, EnsureOperationsCreateExactlyTheirFolders)
{
    PathConstants::ensureSharedPostDSPEQDirectoryExists();
    PathConstants::ensureSharedGraphsDirectoryExists();
    PathConstants::ensureSharedColorDirectoryExists();

    // Must stay in the order foldersUnder sorts to, parents included: 1 preset folder, 3 kinds, 6
    // FACTORY or USER folders and 8 leaves make 18 entries.
    const auto expected = juce::StringArray {
        "preset", "preset/Color", "preset/Color/FACTORY", "preset/Color/FACTORY/COLOR", "preset/Color/USER",
        "preset/Color/USER/COLOR", "preset/Graphs", "preset/Graphs/FACTORY", "preset/Graphs/FACTORY/FULL",
        "preset/Graphs/FACTORY/SPLIT", "preset/Graphs/USER", "preset/Graphs/USER/FULL", "preset/Graphs/USER/SPLIT",
        "preset/MendoraEq", "preset/MendoraEq/FACTORY", "preset/MendoraEq/FACTORY/POSTDSPEQ", "preset/MendoraEq/USER",
        "preset/MendoraEq/USER/POSTDSPEQ",
    };
    EXPECT_EQ (foldersUnder (shared()), expected);

    // Twice is harmless and creates nothing new; a file in a folder's place stays a file.
    const auto kept = shared().getChildFile ("preset/Color/USER/COLOR/keep.xml");
    ASSERT_TRUE (kept.replaceWithText ("<x/>"));
    PathConstants::ensureSharedColorDirectoryExists();
    EXPECT_EQ (foldersUnder (shared()), expected);
    EXPECT_TRUE (kept.existsAsFile());

    // The folder has to go first, since a file cannot be written where a directory stands.
    shared().getChildFile ("preset/Graphs/USER/SPLIT").deleteRecursively();
    ASSERT_TRUE (shared().getChildFile ("preset/Graphs/USER/SPLIT").replaceWithText ("file"));
    PathConstants::ensureSharedGraphsDirectoryExists();
    EXPECT_TRUE (shared().getChildFile ("preset/Graphs/USER/SPLIT").existsAsFile());
}

TEST_F (PresetFolders, LimiterStructureListsEighteenGroupsAndCreatesSeventeen)
{
    const auto& structure = PresetDirectoryManager::getInstance();
    const auto limiter = shared().getChildFile ("preset/Limiter");

    EXPECT_EQ (structure.root, limiter);
    EXPECT_EQ (structure.factoryRoot, limiter.getChildFile ("FACTORY"));
    EXPECT_EQ (structure.userRoot, limiter.getChildFile ("USER"));
    EXPECT_EQ (structure.FactoryDirs[0], limiter.getChildFile ("FACTORY/FULL_STATE"));
    // Index 17 is the last of eighteen, so this and the index 0 check pin both ends of the
    // numbering.
    EXPECT_EQ (structure.UserDirs[17], limiter.getChildFile ("USER/ADAPT_IN"));

    const auto categories = PresetDirectoryManager::getAllCategories();
    EXPECT_EQ (categories.size(), 17);
    EXPECT_FALSE (categories.contains ("SOFT_COLUMN"));
    EXPECT_EQ (categories[11], "SOFT_LEGACY");

    structure.ensureDirectoriesExist();
    for (const auto& group : PresetDirectoryManager::getGroupFolderNames())
    {
        // SOFT_COLUMN is the one group that must get neither a factory nor a user folder.
        const bool expected = group != "SOFT_COLUMN";
        EXPECT_EQ (limiter.getChildFile ("FACTORY").getChildFile (group).isDirectory(), expected) << group;
        EXPECT_EQ (limiter.getChildFile ("USER").getChildFile (group).isDirectory(), expected) << group;
    }
    EXPECT_TRUE (shared().getChildFile ("preset").isDirectory());
}

TEST_F (PresetFolders, GroupLookupIgnoresCaseAcceptsAliasesAndFallsBackToFullState)
{
    const auto& structure = PresetDirectoryManager::getInstance();
    const auto user = structure.userRoot;

    // "Global" and "SAFETY" are short aliases of the _COLUMN names. POSTDSPEQ is not a limiter
    // group, so like an empty or unknown id it ends in FULL_STATE. The answers lie on the user
    // side.
    const std::pair<const char*, const char*> cases[] {
        { "soft_column", "SOFT_COLUMN" }, { "Global", "GLOBAL_COLUMN" }, { "SAFETY", "SAFETY_COLUMN" },
        { "mUltiband", "MULTIBAND_COLUMN" }, { "simple_l2", "SIMPLE_L2" }, { "POSTDSPEQ", "FULL_STATE" },
        { "", "FULL_STATE" }, { "nonsense", "FULL_STATE" },
    };

    for (const auto& [id, folder] : cases)
        EXPECT_EQ (structure.getDirectoryForGroup (id), user.getChildFile (folder)) << id;
}
} // namespace preset_folders_test
