/*
 * Checks how PresetListing turns the preset tree on disk into sorted records. The main test writes
 * small XML files into factory and user folders, scans once and compares the records field by
 * field with a fixed table, so a file wrongly kept or dropped shows as a wrong count. Folder
 * creation, sorting and default values are tested on their own. The tree is deleted before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "processor/PathConstants.h"
#include "ui/presets/PresetListing.h"

#include <unistd.h>

namespace preset_listing_test
{
const char* const listedUuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const char* const listedUuidB = "1B9D6BCD-BBFD-4B2D-9B5D-AB8DFBBD4BED"; // upper-case digits are fine

juce::File sharedPresetRoot() { return PathConstants::getSharedDirectory(); }
juce::File correction() { return PathConstants::getSharedPostDSPEQPresetDirectory(); }

juce::File write (const juce::File& file, const juce::String& text)
{
    // The folder must exist before the text can be written. Neither result is checked, so a failed
    // write would surface later as a missing record.
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

juce::String preset (const juce::String& attributes) { return "<PARAMETERS " + attributes + "/>"; }

// The fixture has the same name as the tested namespace, so the tested one has to be written with
// a leading :: in here.
class PresetListing : public ::testing::Test
{
protected:
    void SetUp() override { sharedPresetRoot().getParentDirectory().deleteRecursively(); }
    void TearDown() override { sharedPresetRoot().getParentDirectory().deleteRecursively(); }

    // First match by name, or nullptr. The pointer refers into the caller's vector and is valid
    // only while that vector lives unchanged.
    static const ::PresetListing::PresetInfo* find (const std::vector<::PresetListing::PresetInfo>& list, const juce::String& name)
    {
        for (const auto& info : list)
            if (info.name == name)
                return &info;
        return nullptr;
    }
};

TEST_F (PresetListing, EmptyTreeListsNothingAndCreatesTheEightFolders)
{
    EXPECT_TRUE (::PresetListing::scanPresetTree().empty());

    const auto folders = ::PresetListing::ensureScannedFolders();
    ASSERT_EQ (folders.size(), 8u);
    const char* const expected[] = { "MendoraEq/FACTORY/POSTDSPEQ", "MendoraEq/USER/POSTDSPEQ", "Graphs/FACTORY/FULL",
                                     "Graphs/USER/FULL", "Graphs/FACTORY/SPLIT", "Graphs/USER/SPLIT",
                                     "Color/FACTORY/COLOR", "Color/USER/COLOR" };
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ (folders[i].folder, sharedPresetRoot().getChildFile ("preset").getChildFile (expected[i]));
        // Folders come in factory and user pairs, so even indexes are factory: index 2 is
        // Graphs/FACTORY/FULL, index 3 its USER twin.
        EXPECT_EQ (folders[i].isFactory, i % 2 == 0) << expected[i];
        EXPECT_TRUE (folders[i].folder.isDirectory()) << expected[i];
    }
}

// One tree with every kind of file the listing meets; the table says what becomes of each.
TEST_F (PresetListing, FixtureTreeListsTheExpectedRecordsInOrder)
{
    const auto factoryEq = correction().getChildFile ("FACTORY/POSTDSPEQ");
    const auto userEq = correction().getChildFile ("USER/POSTDSPEQ");
    const auto userFull = PathConstants::getSharedGraphsUserDirectory ("FULL");
    const auto factorySplit = PathConstants::getSharedGraphsFactoryDirectory ("SPLIT");
    const auto userColour = PathConstants::getSharedColorUserDirectory();

    write (factoryEq.getChildFile ("alpha.xml"), preset ("name=\"alpha\" category=\"POSTDSPEQ\""));
    write (factoryEq.getChildFile ("Beta.xml"), preset ("name=\"Beta\" category=\"POSTDSPEQ\""));
    // Names sort as text, not as numbers: "Preset 10" comes before "Preset 2" because '1' is less
    // than '2'.
    write (factoryEq.getChildFile ("p10.xml"), preset ("name=\"Preset 10\" category=\"POSTDSPEQ\""));
    write (factoryEq.getChildFile ("p2.xml"), preset ("name=\"Preset 2\" category=\"POSTDSPEQ\""));
    write (factoryEq.getChildFile ("NoUuidFactory.xml"), preset ("name=\"Factory without id\" category=\"POSTDSPEQ\""));
    // With no name attribute, the name is the file name without its id part, "Warm"; the missing
    // category becomes POSTDSPEQ.
    write (userEq.getChildFile ("Warm [id=" + juce::String (listedUuidA) + "].xml"), preset ("preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    write (userEq.getChildFile ("Upper.xml"), preset ("name=\"Upper\" category=\"POSTDSPEQ\" preset_uuid=\"" + juce::String (listedUuidB) + "\""));
    // User files need a well-formed uuid, so this one and the next three are dropped: none at all,
    // two digits short, one digit too many, and an x where the first hyphen belongs.
    write (userEq.getChildFile ("NoUuid.xml"), preset ("name=\"No id\""));
    write (userEq.getChildFile ("Short.xml"), preset ("name=\"Short\" preset_uuid=\"0f8fad5b-d9cb-469f-a165-7086772895\""));
    write (userEq.getChildFile ("Long.xml"), preset ("name=\"Long\" preset_uuid=\"0f8fad5b-d9cb-469f-a165-70867728950ee\""));
    write (userEq.getChildFile ("Hyphen.xml"), preset ("name=\"Hyphen\" preset_uuid=\"0f8fad5bxd9cb-469f-a165-70867728950e\""));
    write (userEq.getChildFile ("Broken.xml"), "<PARAMETERS name=\"Broken\"");
    // The file's own category is kept as Bass, while the group stays POSTDSPEQ.
    write (userEq.getChildFile ("Bass.xml"), preset ("name=\"Bassy\" category=\"Bass\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    // An empty category differs from a missing one: it stays empty, sorts first and leaves two
    // spaces in the built description.
    write (userEq.getChildFile ("EmptyCat.xml"), preset ("name=\"Blank\" category=\"\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    write (userEq.getChildFile ("deeper/Nested.xml"), preset ("name=\"Nested\" category=\"POSTDSPEQ\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    // The COLOR folder on the path turns both group and default category into COLOR, although the
    // file lies under the correction folder.
    write (userEq.getChildFile ("COLOR/Tinted.xml"), preset ("name=\"Tinted\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    write (userEq.getChildFile ("notes.txt"), preset ("name=\"Not xml\""));
    // The root element's name does not matter for listing.
    write (userFull.getChildFile ("Odd.xml"), "<SomethingElse name=\"Odd root\" preset_uuid=\"" + juce::String (listedUuidA) + "\"/>");
    write (factorySplit.getChildFile ("Split.xml"), "<GRAPHS_PRESET name=\"Split one\"/>");
    // An empty name counts as missing, so the file name supplies "Theme".
    write (userColour.getChildFile ("Theme [id=" + juce::String (listedUuidA) + "].xml"),
           preset ("name=\"\" description=\"Mine\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));

    // A link out of the tree is not followed.
    const auto outside = write (sharedPresetRoot().getParentDirectory().getChildFile ("elsewhere/Outside.xml"),
                                preset ("name=\"Outside\" preset_uuid=\"" + juce::String (listedUuidA) + "\""));
    // Must succeed, or the test would pass without a link being there. A followed link would add
    // an "Outside" record.
    ASSERT_EQ (::symlink (outside.getParentDirectory().getFullPathName().toRawUTF8(),
                          userEq.getChildFile ("linked").getFullPathName().toRawUTF8()), 0);

    const auto list = ::PresetListing::scanPresetTree();

    struct Expected
    {
        const char* name;
        const char* category;
        const char* group;
        bool factory;
        // Without a description in the file, this is built from the origin and the category, not
        // the group: Bassy gives "User Bass preset".
        const char* description;
    };
    // Sorted by category, then name, as exact code points.
    const Expected expected[] = {
        { "Blank", "", "POSTDSPEQ", false, "User  preset" },
        { "Bassy", "Bass", "POSTDSPEQ", false, "User Bass preset" },
        { "Theme", "COLOR", "COLOR", false, "Mine" },
        { "Tinted", "COLOR", "COLOR", false, "User COLOR preset" },
        { "Odd root", "GRAPHS_FULL", "GRAPHS_FULL", false, "User GRAPHS_FULL preset" },
        { "Split one", "GRAPHS_SPLIT", "GRAPHS_SPLIT", true, "Factory GRAPHS_SPLIT preset" },
        { "Beta", "POSTDSPEQ", "POSTDSPEQ", true, "Factory POSTDSPEQ preset" },
        { "Factory without id", "POSTDSPEQ", "POSTDSPEQ", true, "Factory POSTDSPEQ preset" },
        { "Nested", "POSTDSPEQ", "POSTDSPEQ", false, "User POSTDSPEQ preset" },
        { "Preset 10", "POSTDSPEQ", "POSTDSPEQ", true, "Factory POSTDSPEQ preset" },
        { "Preset 2", "POSTDSPEQ", "POSTDSPEQ", true, "Factory POSTDSPEQ preset" },
        { "Upper", "POSTDSPEQ", "POSTDSPEQ", false, "User POSTDSPEQ preset" },
        { "Warm", "POSTDSPEQ", "POSTDSPEQ", false, "User POSTDSPEQ preset" },
        { "alpha", "POSTDSPEQ", "POSTDSPEQ", true, "Factory POSTDSPEQ preset" },
    };

    // 21 files are written and 14 expected: the four bad user uuids, the unclosed file, the text
    // file and the linked one fall out. The loop below relies on equal sizes.
    ASSERT_EQ (list.size(), std::size (expected));
    for (size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE (expected[i].name);
        EXPECT_EQ (list[i].name, expected[i].name);
        EXPECT_EQ (list[i].category, expected[i].category);
        EXPECT_EQ (list[i].parameterGroupId, expected[i].group);
        EXPECT_EQ (list[i].isFactory, expected[i].factory);
        EXPECT_EQ (list[i].description, expected[i].description);
    }

    // The uuid is taken as written; a factory file may have none.
    EXPECT_EQ (find (list, "Upper")->uuid, listedUuidB);
    EXPECT_EQ (find (list, "Factory without id")->uuid, "");
    EXPECT_EQ (find (list, "Warm")->filePath.getFileName(), "Warm [id=" + juce::String (listedUuidA) + "].xml");
}

TEST_F (PresetListing, RecordsOfEqualCategoryAndNameBothStay)
{
    // Category is compared before name, so A/y moves ahead of both B/x records, and the equal pair
    // must not be merged.
    std::vector<::PresetListing::PresetInfo> list (3);
    list[0].category = "B"; list[0].name = "x";
    list[1].category = "A"; list[1].name = "y";
    list[2].category = "B"; list[2].name = "x";
    ::PresetListing::sortPresetList (list);
    EXPECT_EQ (list[0].category, "A");
    EXPECT_EQ (list[1].name, "x");
    EXPECT_EQ (list[2].name, "x");
}

TEST_F (PresetListing, DefaultRecordsAndRows)
{
    const ::PresetListing::PresetInfo info;
    // A record counts as factory until told otherwise, so code that fills in a user preset must
    // clear the flag.
    EXPECT_TRUE (info.isFactory);
    EXPECT_EQ (info.parameterGroupId, "FULL_STATE");

    const ::PresetListing::TableRow row;
    EXPECT_EQ (row.kind, 1);
    const ::PresetListing::TableRow fromText ("GRAPHS");
    EXPECT_EQ (fromText.kind, 1);
    EXPECT_EQ (fromText.label, "GRAPHS");
    EXPECT_TRUE (fromText.preset.isFactory);
}
} // namespace preset_listing_test
