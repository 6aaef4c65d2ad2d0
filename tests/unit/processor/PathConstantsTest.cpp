/*
 * Pins the folders that PathConstants hands out under the user's music folder and checks how the
 * state folder is created. The path tests compare against literal names, so a renamed folder fails
 * here. The tests that write to the disk delete what they made, because the limiter preset test
 * expects its folder to be absent.
 */
#include <gtest/gtest.h>

#include "processor/PathConstants.h"

namespace path_constants_test
{
// The test main points HOME at a fresh temporary folder, so these paths are the test's own.
juce::File music() { return juce::File::getSpecialLocation (juce::File::userMusicDirectory); }

TEST (PathConstants, FoldersLiveUnderTheMusicFolderWithTheirExactNames)
{
    EXPECT_EQ (PathConstants::getSharedDirectory(), music().getChildFile ("velmoran/shared"));
    EXPECT_EQ (PathConstants::getProductDirectory(), music().getChildFile ("velmoran/product/MENDORA_EQ"));
    EXPECT_EQ (PathConstants::getProductDirectoryRealPath(), PathConstants::getProductDirectory());
    EXPECT_EQ (PathConstants::getStateDirectory(), music().getChildFile ("velmoran/product/MENDORA_EQ/state"));
    EXPECT_TRUE (PathConstants::getProductDirectory().isAChildOf (
        juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
}

TEST (PathConstants, LimiterPresetFolderIsUnderTheSharedFolder)
{
    EXPECT_EQ (PathConstants::getLimiterPresetDirectoryRealPath(),
               music().getChildFile ("velmoran/shared/preset/Limiter"));
    EXPECT_FALSE (PathConstants::getLimiterPresetDirectoryRealPath().exists()) << "nothing is created";
}

TEST (PathConstants, EnsureStateDirectoryCreatesTheChainOnceAndKeepsWhatIsThere)
{
    const auto maker = music().getChildFile ("velmoran");
    // Starting without the top folder makes the call below create each level down to "state".
    maker.deleteRecursively();

    PathConstants::ensureStateDirectoryExists();
    EXPECT_TRUE (PathConstants::getStateDirectory().isDirectory());

    const auto kept = PathConstants::getStateDirectory().getChildFile ("keep.txt");
    ASSERT_TRUE (kept.replaceWithText ("x"));
    // The second call has to leave an existing folder alone: one that cleared or recreated it
    // would lose keep.txt.
    PathConstants::ensureStateDirectoryExists();
    EXPECT_EQ (kept.loadFileAsString(), "x");

    maker.deleteRecursively();
}

TEST (PathConstants, PathExistsAcceptsFilesAndFoldersButNotEmptyPaths)
{
    const auto folder = music().getChildFile ("exists-test");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("a.txt");
    ASSERT_TRUE (file.replaceWithText ("x"));

    EXPECT_TRUE (PathConstants::pathExists (folder));
    EXPECT_TRUE (PathConstants::pathExists (file));
    EXPECT_FALSE (PathConstants::pathExists (folder.getChildFile ("missing")));
    // A default juce::File has an empty path, which counts as not existing.
    EXPECT_FALSE (PathConstants::pathExists (juce::File()));
    folder.deleteRecursively();
}
} // namespace path_constants_test
