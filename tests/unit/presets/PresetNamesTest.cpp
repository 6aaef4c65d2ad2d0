/*
 * Checks how preset files are named, identified, versioned, found and chosen as the target of a
 * save. The tests that need files write small XML presets with presetXml and writeText into a
 * ScratchFolder, then compare the path, identifier or version they get back. Saving has two
 * stages: resolvePresetSaveTarget only plans, naming the file to write, its identifier, the file
 * whose version counts and the file to remove, and PresetFileWriter::writePresetSave carries the
 * plan out. Group detection, at the end, is tested on path text alone, with no files created.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"

#include "presets/PresetFileWriter.h"
#include "presets/PresetFilenameUtils.h"
#include "presets/PresetGroupDetection.h"
#include "presets/PresetIdentity.h"

#include <climits>

namespace preset_names_test
{
using namespace PresetFilenameUtils;
using presets_test::ScratchFolder;
using presets_test::writeText;

// Both must stay valid, lower case and different from each other: the tests tell from the
// identifier which file a result came from.
const juce::String uuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
const juce::String uuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// An empty version or uuid leaves its attribute out altogether, which is how the tests make a
// preset without an identifier or a version. The version is passed as text so that values which
// are not numbers can be stored too.
juce::String presetXml (const juce::String& name, const juce::String& uuid, const juce::String& version = "1")
{
    juce::XmlElement root ("PARAMETERS");
    root.setAttribute ("name", name);
    if (version.isNotEmpty())
        root.setAttribute ("version", version);
    if (uuid.isNotEmpty())
        root.setAttribute ("preset_uuid", uuid);
    return root.toString();
}

TEST (PresetNames, FileNamesAreSanitisedAndCarryTheToken)
{
    // White space, tabs included, shrinks to one space and is trimmed at the ends. Forbidden and
    // control characters each become an underscore, and underscores are not merged: "a:b/c?d"
    // gives "a_b_c_d", and six forbidden characters in a row give six underscores. A name with
    // nothing left becomes "Preset".
    const struct
    {
        juce::String name, expectedStem;
    } cases[] {
        { "My Preset", "My Preset" },
        { " \t\r\n ", "Preset" },
        { "", "Preset" },
        { "a:b/c?d", "a_b_c_d" },
        { "tab\there", "tab here" },
        { "three   spaces", "three spaces" },
        { "\\*\"<>|", "______" },
        { juce::String ("bell") + juce::String::charToString (7) + "del" + juce::String::charToString (0x7f), "bell_del_" },
        { "  trim me  ", "trim me" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (buildPresetXmlFilenameWithIdToken (c.name, uuidA), c.expectedStem + " [id=" + uuidA + "].xml")
            << c.name;
}

TEST (PresetNames, TokenMustBeAValidIdentifierToReachTheName)
{
    // An identifier that fails the validity check is dropped together with its brackets instead of
    // being sanitised, so its path separators never reach the file name.
    EXPECT_EQ (buildPresetXmlFilenameWithIdToken ("P", "../../etc/passwd"), "P.xml");
    EXPECT_EQ (buildPresetXmlFilenameWithIdToken ("P", ""), "P.xml");
    // Upper-case hex digits are valid and keep their case on the way into the name.
    EXPECT_EQ (buildPresetXmlFilenameWithIdToken ("P", uuidA.toUpperCase()), "P [id=" + uuidA.toUpperCase() + "].xml");
}

TEST (PresetNames, LongNamesAreCappedInBytesOnACharacterBoundary)
{
    // Three-byte characters: the cap must not split one.
    const auto longName = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe2\x82\xac"), 200);
    // The input is 200 characters of three bytes, 600 bytes in all. The cap counts bytes, so a cut
    // at an arbitrary byte could leave one or two bytes of a character behind; the remainder check
    // below would show that.
    const auto stem = sanitisePresetName (longName);

    EXPECT_LE ((int) stem.getNumBytesAsUTF8(), maxSanitisedNameBytes);
    EXPECT_EQ (stem.getNumBytesAsUTF8() % 3, 0u);
    EXPECT_TRUE (stem.containsOnly (juce::CharPointer_UTF8 ("\xe2\x82\xac")));

    // The file and the writer's temporary sibling both fit the name limit and can be made.
    ScratchFolder folder;
    const auto file = folder.child (buildPresetXmlFilenameWithIdToken (juce::String::repeatedString ("x", 400), uuidA));
    // The token and extension take 46 bytes: 5 for " [id=", 36 for the identifier, 1 for the
    // bracket and 4 for ".xml". Within 235 bytes that leaves 189 for the stem, so raising the cap
    // beyond that breaks this check. The 20 bytes held back are for the longer name of the
    // temporary file.
    EXPECT_LE (file.getFileName().getNumBytesAsUTF8(), 255u - 20u);
    juce::XmlElement root ("PARAMETERS");
    // Writing for real tests the length against the file system itself, since JUCE first writes a
    // temporary file beside the target and then moves it into place.
    EXPECT_TRUE (root.writeTo (file));
    EXPECT_TRUE (file.existsAsFile());
}

TEST (PresetNames, StripIdTokenRemovesOnlyATrailingToken)
{
    // One space before the token goes with it, so "Name  [id=x]" keeps its other space. The text
    // inside the brackets need not be a valid identifier, and only the last token is taken: "A
    // [id=1] B [id=2]" becomes "A [id=1] B". White space after the token is tolerated, but any
    // other text there keeps the token in place.
    const struct
    {
        juce::String in, out;
    } cases[] {
        { "Name [id=" + uuidA + "]", "Name" },
        { "Name [id=" + uuidA + "]  ", "Name" },
        { "Name  [id=x]", "Name " },
        { "Name [id=" + uuidA + "]x", "Name [id=" + uuidA + "]x" },
        { "A [id=1] B [id=2]", "A [id=1] B" },
        { " [id=" + uuidA + "]", "" },
        { "Plain", "Plain" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (stripIdToken (c.in), c.out) << c.in;
}

TEST (PresetIdentifiers, ValidityCheck)
{
    EXPECT_TRUE (isValidPresetUuid (uuidA));
    EXPECT_TRUE (isValidPresetUuid (uuidA.toUpperCase()));
    EXPECT_TRUE (isValidPresetUuid ("00000000-0000-0000-0000-000000000000")) << "version digits are not looked at";
    // From here each line spoils one thing in a valid identifier: one character too few, one too
    // many, the hyphen at index 8, a hex digit at index 0 and the hyphen at index 13.
    EXPECT_FALSE (isValidPresetUuid (uuidA.dropLastCharacters (1)));
    EXPECT_FALSE (isValidPresetUuid (uuidA + "0"));
    EXPECT_FALSE (isValidPresetUuid (uuidA.replaceSection (8, 1, "x")));
    EXPECT_FALSE (isValidPresetUuid (uuidA.replaceSection (0, 1, "g")));
    EXPECT_FALSE (isValidPresetUuid (uuidA.replaceSection (13, 1, "0")));
    EXPECT_FALSE (isValidPresetUuid (""));

    std::set<juce::String> made;
    for (int i = 0; i < 200; ++i)
    {
        const auto uuid = createPresetUuid();
        // Asserted, not just expected, because the checks below index into the text at 14 and 19.
        ASSERT_TRUE (isValidPresetUuid (uuid)) << uuid;
        EXPECT_EQ (uuid, uuid.toLowerCase());
        // The validity check ignores these digits, so they are tested here. Index 14 holds the
        // version, 4 for a random UUID, and index 19 the variant, whose fixed top bits 10 leave
        // only 8, 9, a or b.
        EXPECT_EQ (uuid[14], '4');
        EXPECT_TRUE (juce::String ("89ab").containsChar (uuid[19])) << uuid;
        made.insert (uuid);
    }
    EXPECT_EQ (made.size(), 200u);
}

TEST (PresetIdentifiers, UuidForWriteAndFromXml)
{
    ScratchFolder folder;
    const auto withUuid = writeText (folder.child ("a.xml"), presetXml ("A", uuidB));
    const auto withBadUuid = writeText (folder.child ("b.xml"), presetXml ("B", "not-a-uuid"));
    const auto notXml = writeText (folder.child ("c.xml"), "garbage <");

    // The order of preference is the identifier passed in, if valid and with its case kept, then
    // the one stored in the file, and last a new one.
    EXPECT_EQ (getPresetUuidForWrite (withUuid, uuidA.toUpperCase()), uuidA.toUpperCase());
    EXPECT_EQ (getPresetUuidForWrite (withUuid, "bad"), uuidB);
    EXPECT_EQ (getPresetUuidFromXmlIfValid (withUuid), uuidB);
    EXPECT_EQ (getPresetUuidFromXmlIfValid (withBadUuid), "");
    EXPECT_EQ (getPresetUuidFromXmlIfValid (notXml), "");
    EXPECT_EQ (getPresetUuidFromXmlIfValid (folder.get()), "");

    // None of these four gives a usable identifier: a bad attribute, text that is not XML, an
    // empty File and a folder. With nothing passed in either, a new one has to be made.
    for (const auto& file : { withBadUuid, notXml, juce::File(), folder.get() })
    {
        const auto made = getPresetUuidForWrite (file, {});
        EXPECT_TRUE (isValidPresetUuid (made));
        EXPECT_NE (made, uuidB);
    }
}

TEST (PresetVersions, NextVersionReadsACIntegerAndSaturates)
{
    ScratchFolder folder;
    // The stored text is read like C's atoi, with leading spaces, a sign and trailing text
    // allowed, so "  12xyz" reads as 12 and gives 13. Text without digits reads as 0 and gives 1.
    // Values out of range are clamped first, and INT_MAX stays as it is because adding one would
    // overflow; the lowest value can still rise to INT_MIN + 1.
    const struct
    {
        juce::String stored;
        int next;
    } cases[] {
        { "7", 8 }, { "abc", 1 }, { "-1", 0 }, { "  12xyz", 13 }, { "+3", 4 },
        { "2147483646", INT_MAX }, { "2147483647", INT_MAX }, { "99999999999999999999", INT_MAX },
        { "-99999999999999999999", INT_MIN + 1 },
    };

    for (const auto& c : cases)
    {
        const auto file = writeText (folder.child ("v.xml"), presetXml ("V", uuidA, c.stored));
        EXPECT_EQ (getNextPresetVersion (file), c.next) << c.stored;
    }

    // A missing attribute, a broken file, a missing file, a folder and an empty File all count as
    // version 0, so the first save gets 1.
    EXPECT_EQ (getNextPresetVersion (writeText (folder.child ("nov.xml"), presetXml ("V", uuidA, {}))), 1);
    EXPECT_EQ (getNextPresetVersion (writeText (folder.child ("bad.xml"), "<<<")), 1);
    EXPECT_EQ (getNextPresetVersion (folder.child ("missing.xml")), 1);
    EXPECT_EQ (getNextPresetVersion (folder.get()), 1);
    EXPECT_EQ (getNextPresetVersion (juce::File()), 1);
}

TEST (PresetFiles, FindByNameLooksAtXmlFilesDirectlyInTheFolderOnly)
{
    ScratchFolder folder;
    // Each of these four files fails on one point: it does not parse, its extension is upper case,
    // it lies in a subfolder, or its name attribute differs in case. The first search must
    // therefore come back empty, and an unparsable file must not end the scan, as the second
    // search shows.
    writeText (folder.child ("unparsable.xml"), "<nope");
    writeText (folder.child ("upper.XML"), presetXml ("Target", uuidA));
    folder.child ("sub").createDirectory();
    writeText (folder.child ("sub/deep.xml"), presetXml ("Target", uuidA));
    writeText (folder.child ("case.xml"), presetXml ("target", uuidA));

    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder.get(), "Target"), juce::File()) << "*.xml is case-sensitive";

    const auto hit = writeText (folder.child ("hit.xml"), presetXml ("Target", uuidB));
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder.get(), "Target"), hit);
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (folder.child ("missing"), "Target"), juce::File());
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (juce::File(), "Target"), juce::File());
}

TEST (PresetFiles, ScansDoNotFollowLinksOutOfTheTree)
{
    ScratchFolder tree, outside;
    writeText (outside.child ("foreign.xml"), presetXml ("Foreign", uuidA));
    writeText (tree.child ("own.xml"), presetXml ("Own", uuidB));
    tree.child ("sub").createDirectory();
    writeText (tree.child ("sub/inner.xml"), presetXml ("Inner", uuidB));

    // In JUCE the object is the link's target and the argument is the link to create. The five
    // links cover a folder outside, a file outside, a file inside, a chain that ends outside and a
    // target that does not exist.
    ASSERT_TRUE (outside.get().createSymbolicLink (tree.child ("linkdir"), true));
    ASSERT_TRUE (outside.child ("foreign.xml").createSymbolicLink (tree.child ("linkfile.xml"), true));
    ASSERT_TRUE (tree.child ("sub/inner.xml").createSymbolicLink (tree.child ("inside-link.xml"), true));
    // A link inside the tree that leads to a link out of it is still out.
    ASSERT_TRUE (tree.child ("linkfile.xml").createSymbolicLink (tree.child ("sub/chain.xml"), true));
    ASSERT_TRUE (tree.child ("missing-target").createSymbolicLink (tree.child ("dangling.xml"), true));

    const auto files = findPresetXmlFiles (tree.get(), true);
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileName());
    // Directory listings come in no fixed order, so the names are sorted before they are compared.
    names.sort (false);

    // A link counts by where it finally leads: inside-link.xml stays because its target is in the
    // tree, while chain.xml goes although its first step is. foreign.xml would also appear here if
    // the scan entered linkdir.
    EXPECT_EQ (names.joinIntoString (","), "inner.xml,inside-link.xml,own.xml");
    EXPECT_EQ (findPresetFileByXmlNameInDirectory (tree.get(), "Foreign"), juce::File());
}

// Save-target resolution: the table of moves and deletions.
class PresetSaveTargetTest : public ::testing::Test
{
protected:
    ScratchFolder folder;

    // Uses the file name function tested above, so the save tests check which file is chosen and
    // not how its name is spelt. The identifier must be valid, or the path has no token.
    juce::File canonical (const juce::String& name, const juce::String& uuid) const
    {
        return folder.child (buildPresetXmlFilenameWithIdToken (name, uuid));
    }
};

TEST_F (PresetSaveTargetTest, NewPresetGoesToTheCanonicalNameWithANewIdentifier)
{
    for (auto rule : { PresetSaveRule::parameterGroup, PresetSaveRule::fullState })
    {
        const auto target = resolvePresetSaveTarget (folder.get(), "Fresh", rule);
        EXPECT_TRUE (isValidPresetUuid (target.presetUuid));
        // The identifier is made during the call, so the expected path can only be built from the
        // one returned.
        EXPECT_EQ (target.file, canonical ("Fresh", target.presetUuid));
    }
}

TEST_F (PresetSaveTargetTest, CanonicalFileIsRewrittenInPlace)
{
    const auto file = writeText (canonical ("P", uuidA), presetXml ("P", uuidA));
    const auto target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::parameterGroup);
    EXPECT_EQ (target.file, file);
    EXPECT_EQ (target.presetUuid, uuidA);
}

// A save writes the new file first; the earlier file of another name goes only after that.
TEST_F (PresetSaveTargetTest, OldNameMovesToTheCanonicalNameOnlyOnceTheWriteSucceeded)
{
    for (auto rule : { PresetSaveRule::parameterGroup, PresetSaveRule::fullState })
    {
        const auto old = writeText (folder.child ("old.xml"), presetXml ("P", uuidA));
        const auto target = resolvePresetSaveTarget (folder.get(), "P", rule);
        EXPECT_EQ (target.file, canonical ("P", uuidA));
        EXPECT_EQ (target.versionSource, old) << "the version rises from the earlier file";
        EXPECT_EQ (target.replaces, old);
        EXPECT_TRUE (old.existsAsFile()) << "planning touches nothing";
        EXPECT_FALSE (target.file.exists());

        // The plan has both a target and a file to replace, so this one call writes the first and
        // then deletes the second.
        ASSERT_TRUE (PresetFileWriter::writePresetSave (juce::XmlElement ("PARAMETERS"), target));
        EXPECT_TRUE (target.file.existsAsFile());
        EXPECT_FALSE (old.exists());
        // Clears the canonical file so that the second rule also starts with old.xml alone;
        // otherwise it would meet the case where both files exist.
        target.file.deleteFile();
    }
}

TEST_F (PresetSaveTargetTest, FailedWriteLeavesEveryFileAsItWas)
{
    const auto old = writeText (folder.child ("old.xml"), presetXml ("P", uuidA));
    auto target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::parameterGroup);
    // Something in the way of the canonical file by the time it is written.
    target.file = folder.child ("blocked/inside/" + target.file.getFileName());
    // A plain file now has the name that the target needs for a folder, so the target cannot be
    // created. The plan still lists old.xml for removal, and that step must not run after the
    // failed write.
    folder.child ("blocked").replaceWithText ("a file where a folder should be");

    EXPECT_FALSE (PresetFileWriter::writePresetSave (juce::XmlElement ("PARAMETERS"), target));
    EXPECT_TRUE (old.existsAsFile());
    EXPECT_EQ (old.loadFileAsString(), presetXml ("P", uuidA));
}

TEST_F (PresetSaveTargetTest, FileWithoutIdentifierGetsANewOneAndMoves)
{
    // The file is matched by its name attribute and has no identifier to carry over. The new one
    // changes the canonical path, so legacy.xml is planned for replacement although the preset's
    // name stays the same.
    const auto old = writeText (folder.child ("legacy.xml"), presetXml ("P", {}));
    const auto target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::parameterGroup);
    EXPECT_TRUE (isValidPresetUuid (target.presetUuid));
    EXPECT_EQ (target.file, canonical ("P", target.presetUuid));
    EXPECT_EQ (target.replaces, old);
}

TEST_F (PresetSaveTargetTest, StaleDuplicateIsReplacedOnlyWhenTheCanonicalFileHasTheSameIdentifier)
{
    // The canonical file lists after the old one only by chance, so give it another name attribute.
    const auto canonicalFile = writeText (canonical ("P", uuidA), presetXml ("P (canonical)", uuidA));
    const auto old = writeText (folder.child ("old.xml"), presetXml ("P", uuidA));

    // The search for "P" can only hit old.xml, whose identifier leads to the canonical path. The
    // file there holds the same identifier, so it is written and supplies the version, and old.xml
    // is the stale copy to remove.
    auto target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::parameterGroup);
    EXPECT_EQ (target.file, canonicalFile);
    EXPECT_EQ (target.versionSource, canonicalFile);
    EXPECT_EQ (target.replaces, old);
    EXPECT_TRUE (old.existsAsFile());

    // Another identifier in the canonical file: both stay, the old name is written.
    writeText (canonicalFile, presetXml ("P (canonical)", uuidB));
    // The canonical file's name still carries uuidA, but its attribute now says uuidB, and the
    // attribute decides. It counts as another preset, so it is neither overwritten nor removed.
    target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::parameterGroup);
    EXPECT_EQ (target.file, old);
    EXPECT_EQ (target.replaces, juce::File());
    EXPECT_TRUE (canonicalFile.existsAsFile());
}

TEST_F (PresetSaveTargetTest, FullStateNeverDeletesWhenBothExist)
{
    const auto canonicalFile = writeText (canonical ("P", uuidA), presetXml ("P (canonical)", uuidA));
    const auto old = writeText (folder.child ("old.xml"), presetXml ("P", uuidA));

    // The files are the same as in the first half of the test above, where the parameterGroup rule
    // picks the canonical file and replaces old.xml. Under fullState the file found by name is
    // written in place and nothing is listed for removal.
    const auto target = resolvePresetSaveTarget (folder.get(), "P", PresetSaveRule::fullState);
    EXPECT_EQ (target.file, old);
    EXPECT_EQ (target.replaces, juce::File());
    EXPECT_TRUE (canonicalFile.existsAsFile());
    EXPECT_EQ (target.presetUuid, uuidA);
}

TEST (PresetGroupDetection, FoldersAndFileNamesGiveTheGroup)
{
    using PresetGroupDetection::detectParameterGroupFromPath;

    // A known folder outranks the file name: postdspeq.xml under Graphs/USER/FULL is GRAPHS_FULL,
    // not POSTDSPEQ. The same folder can mean different groups by product, as FULL does under
    // ZaroOne and Graphs. In other folders the file name decides, with L1 tried before L2 when
    // both occur, and FULL_STATE is the result when nothing matches.
    const struct
    {
        const char* path;
        const char* group;
    } cases[] {
        { "/p/ZaroOne/META/x.xml", "META_PRESET" },
        { "/p/ZaroOne/FULL/x.xml", "LABS_FULL_PRESET" },
        { "/p/ZaroOne/MOBILE/x.xml", "MOOD_PRESET" },
        { "/p/Crossfeed/USER/CROSSFEED/x.xml", "CROSSFEED" },
        { "/p/Color/USER/COLOR/x.xml", "COLOR" },
        { "/p/Graphs/USER/FULL/postdspeq.xml", "GRAPHS_FULL" },
        { "/p/Graphs/FACTORY/SPLIT/x.xml", "GRAPHS_SPLIT" },
        { "/p/MendoraEq/USER/POSTDSPEQ/x.xml", "POSTDSPEQ" },
        { "/p/Limiter/USER/SIMPLE_L2/x.xml", "SIMPLE_L2" },
        { "/p/Limiter/USER/ADAPT_IN/x.xml", "ADAPT_IN" },
        { "/p/EQ/PROFILE/x.xml", "PROFILE" },
        { "/p/EQ/MBE_MS/x.xml", "MBE_MS" },
        { "/p/misc/My SOFT thing.xml", "SOFT_COLUMN" },
        { "/p/misc/zaro l2.xml", "ZARO_PASS1_L2" },
        { "/p/misc/zaro drive.xml", "DRIVE_REDUCTION" },
        { "/p/misc/enhanced_l1_l2.xml", "ENHANCED_L1" },
        { "/p/misc/nothing.xml", "FULL_STATE" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (detectParameterGroupFromPath (juce::File (c.path)), c.group) << c.path;
}
} // namespace preset_names_test
