/*
 * Pins down the preset files that PresetFileWriter and PresetService write, and checks that
 * loading them gives the values back. Most tests save from one processor into a scratch folder,
 * parse the file as XML and compare the tags, the attribute order and the text of the values. The
 * round trips then load the file into a second processor and compare the two trees. Group presets
 * keep parameters as attributes of the root, full-state presets as PARAM children, and graph
 * layout presets hold a layout element. Later tests cover resaving, groups with nothing to write
 * and presets synced between limiter stages.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFileWriter.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetService.h"
#include "processor/ZaroLimiterProcessor.h"

#include <algorithm>

namespace preset_file_format_test
{
using namespace presets_test;
using PresetParameterGroups::PRESET_GROUPS;

// The order matters, as names are compared by position. Full-state files have exactly these
// attributes, while group files add lookupId and then their parameters.
const juce::StringArray commonHeader { "name", "description", "category", "parameterGroupId", "isFactory",
                                       "version", "client_updated_at", "preset_uuid" };

// Moves every listed parameter of the tree to a random legal value.
void randomise (juce::AudioProcessorValueTreeState& tree, const std::vector<std::string>& ids, juce::Random& random)
{
    // Skips identifiers the tree does not have, as the group lists may name more parameters than
    // this tree holds. The random number is a normalised value, so each result is legal whatever
    // the range.
    for (const auto& id : ids)
        if (auto* parameter = tree.getParameter (juce::String (id)))
            parameter->setValueNotifyingHost (random.nextFloat());
}

// Walks the identifiers the expected tree knows and compares plain values. The context is printed
// on failure, because one loop serves many groups.
void expectSameValues (juce::AudioProcessorValueTreeState& expected, juce::AudioProcessorValueTreeState& actual,
                       const std::vector<std::string>& ids, const juce::String& context)
{
    for (const auto& stdId : ids)
    {
        const juce::String id (stdId);
        if (auto* parameter = expected.getParameter (id))
        {
            // The tolerance grows with the width of the range: a span of 40 allows 0.0004, while
            // spans of 1 or less allow 0.00001. A fixed limit would be too strict for wide ranges,
            // where float steps are larger.
            const auto span = parameter->getNormalisableRange().getRange().getLength();
            EXPECT_NEAR (plainValue (actual, id), plainValue (expected, id), 1e-5f * juce::jmax (1.0f, span))
                << context << " " << id;
        }
    }
}

// Fails on a line feed that has no carriage return right before it, including one at the very
// start. Text without line feeds passes.
bool hasOnlyCrLfLineEnds (const juce::String& text)
{
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    return true;
}

void expectDefaultTextForm (const juce::File& file)
{
    const auto text = file.loadFileAsString();
    // The expected start is the XML declaration, one blank line and then the root tag. The first
    // 60 characters are printed if it differs.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<")) << text.substring (0, 60);
    EXPECT_TRUE (text.endsWith (">\r\n"));
    EXPECT_TRUE (hasOnlyCrLfLineEnds (text));
}

// The mood and navigation buttons are full-state members the round trip can set.
const std::vector<std::string> roundTripGroups { "ZARO_PASS1_L1", "ZARO_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2", "STANDARD_L1",
                                                 "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2", "GLOBAL_COLUMN",
                                                 "MULTIBAND_COLUMN", "SAFETY_COLUMN", "SOFT_COLUMN", "SOFT_LEGACY",
                                                 "SOFT_MVP2", "METER_CONTAINER", "DRIVE_REDUCTION", "ADAPT_IN",
                                                 "MACRO_PRESET", "CROSSFEED", "POSTDSPEQ" };

TEST (PresetFileFormat, EveryParameterGroupRoundTripsWithItsValuesAndHeader)
{
    ScratchFolder folder;
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (1234);
    int groupsWritten = 0;

    for (const auto& group : roundTripGroups)
    {
        const auto& ids = PRESET_GROUPS.at (group).parameterIds;
        // Each group gets a new pair of processors, so the target starts from its defaults and
        // values loaded for an earlier group cannot make this one pass.
        ZAROLimiterAudioProcessor source, target;
        // The POSTDSPEQ parameters live in a tree of their own, so both the random values and the
        // comparison must use that tree for this group.
        auto* sourceTree = group == "POSTDSPEQ" ? &source.getPostDSPEQTree() : &source.getValueTreeState();
        auto* targetTree = group == "POSTDSPEQ" ? &target.getPostDSPEQTree() : &target.getValueTreeState();

        randomise (*sourceTree, ids, random);
        // Done after the random values, which may have switched the slot off. The file would then
        // say on, and the comparison of source and target would fail.
        if (juce::String (group).contains ("L2"))
            setPlain (source.getValueTreeState(), "enabledSimpleLimiter2Slot1", 1.0f); // written as "1" for stage 2

        const auto saved = PresetFileWriter::saveParameterGroupPreset (folder.get(), "RT " + group, {}, group,
                                                                        source.getValueTreeState(), &source.getPostDSPEQTree());

        // Groups of features this build's parameter set lacks write no file at all.
        const bool anyParameter = std::any_of (ids.begin(), ids.end(), [&] (const auto& id) {
            return sourceTree->getParameter (juce::String (id)) != nullptr;
        });
        if (! anyParameter)
        {
            EXPECT_FALSE (saved.success) << group;
            continue;
        }

        ++groupsWritten;
        ASSERT_TRUE (saved.success) << group << " " << saved.errorMessage;

        const juce::File file (saved.filePath);
        expectDefaultTextForm (file);

        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "PARAMETERS");

        // Positions 0 to 7 hold the common header, 8 holds lookupId, and the parameters start at
        // 9.
        const auto names = attributeNames (*xml);
        for (int i = 0; i < commonHeader.size(); ++i)
            EXPECT_EQ (names[i], commonHeader[i]) << group;
        EXPECT_EQ (names[8], "lookupId") << "the key was handed over in upper case";
        EXPECT_EQ (xml->getStringAttribute ("category"), juce::String (group));
        EXPECT_EQ (xml->getStringAttribute ("description"), "User " + juce::String (group) + " preset");
        EXPECT_EQ (xml->getStringAttribute ("version"), "1");
        EXPECT_TRUE (isValidPresetUuid (xml->getStringAttribute ("preset_uuid")));
        // The identifier is in the file name as well as in the XML, and the two must agree.
        EXPECT_TRUE (file.getFileName().contains (xml->getStringAttribute ("preset_uuid")));

        // Parameter attributes follow in list order, skipping IDs the tree lacks.
        int next = 9;
        for (const auto& id : ids)
        {
            if (sourceTree->getParameter (juce::String (id)) != nullptr)
            {
                EXPECT_EQ (names[next], juce::String (id)) << group;
                ++next;
            }
        }
        // Having used up all names proves that the file holds no attribute beyond the header and
        // the group's own parameters. The reported count must match the same number.
        EXPECT_EQ (next, names.size()) << group;
        EXPECT_EQ (saved.parametersSaved, next - 9);

        const auto loaded = PresetService::loadParameterGroupPreset (file, group, target.getValueTreeState(),
                                                                    &target.getPostDSPEQTree());
        ASSERT_TRUE (loaded.success) << group << " " << loaded.errorMessage;
        expectSameValues (*sourceTree, *targetTree, ids, group);

        // Loading also records which preset is current in the main tree's state, even for the
        // POSTDSPEQ group, and leaves it unmodified although many parameters have just changed.
        const auto& state = target.getValueTreeState().state;
        EXPECT_EQ (state["currentPresetName"].toString(), "RT " + juce::String (group));
        EXPECT_EQ (state["currentPresetCategory"].toString(), juce::String (group));
        EXPECT_EQ (state["currentPresetFilePath"].toString(), file.getFullPathName());
        EXPECT_FALSE ((bool) state["currentPresetDirty"]);
    }

    // The loop may skip groups, so this keeps the test from passing with hardly anything written.
    // At least 17 of the 20 listed groups must have produced a file.
    EXPECT_GE (groupsWritten, 17);
}

TEST (PresetFileFormat, FullStateRoundTripsEveryListedParameter)
{
    ScratchFolder folder;
    juce::Random random (99);
    ZAROLimiterAudioProcessor source, target;
    auto& ids = PresetParameterGroups::FULL_STATE_PARAMS;

    randomise (source.getValueTreeState(), ids, random);
    // The name has characters that are not allowed in file names on some systems. They become
    // underscores in the file name, while the name attribute keeps the text as typed.
    const auto saved = PresetFileWriter::saveFullStatePreset (folder.get(), "Whole: thing?", {}, source.getValueTreeState());
    ASSERT_TRUE (saved.success) << saved.errorMessage;

    const juce::File file (saved.filePath);
    expectDefaultTextForm (file);
    EXPECT_TRUE (file.getFileName().startsWith ("Whole_ thing_ [id="));

    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), source.getValueTreeState().state.getType().toString());
    // Compares the whole list, so a full-state file must have no lookupId or any other extra
    // attribute on its root.
    EXPECT_EQ (attributeNames (*xml), commonHeader);
    EXPECT_EQ (xml->getStringAttribute ("name"), "Whole: thing?");
    EXPECT_EQ (xml->getStringAttribute ("description"), "User full state preset");
    EXPECT_EQ (xml->getStringAttribute ("category"), "FULL_STATE");

    int children = 0;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (attributeNames (*child), juce::StringArray ({ "id", "value" }));
        ++children;
    }
    EXPECT_EQ (children, saved.parametersSaved);
    // Guards against an almost empty save, which would pass the checks on each child and on the
    // matching counts.
    EXPECT_GT (children, 100);

    const auto loaded = PresetService::loadFullStatePreset (file, target.getValueTreeState());
    ASSERT_TRUE (loaded.success) << loaded.errorMessage;
    EXPECT_EQ (loaded.parametersLoaded, children);
    expectSameValues (source.getValueTreeState(), target.getValueTreeState(), ids, "full state");
    EXPECT_EQ (target.getValueTreeState().state["currentPresetCategory"].toString(), "FULL_STATE");
    EXPECT_EQ (target.getValueTreeState().state["currentPresetName"].toString(), "Whole: thing?");
}

TEST (PresetFileFormat, ValueEncodingsByParameterClass)
{
    // These parameters belong to no processor, so the encoding of each class is tested without the
    // ranges of real parameters getting in the way.
    juce::AudioParameterFloat wideFloat ("f", "f", juce::NormalisableRange<float> (-10.0f, 10.0f), 0.0f);
    juce::AudioParameterFloat unitFloat ("u", "u", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f);
    juce::AudioParameterBool boolean ("b", "b", true);
    juce::AudioParameterInt integer ("i", "i", 0, 20, 12);
    juce::AudioParameterChoice choice ("c", "c", { "a", "b", "c" }, 2);

    juce::XmlElement element ("PARAMETERS");
    const struct
    {
        // Floats are written as doubles with at least one decimal. For 0.1 the text shows the
        // double nearest to the stored float, 0.1000000014901161, so no precision is lost on
        // reading it back.
        float value;
        const char* text;
    } floats[] { { 1.0f, "1.0" }, { 0.0f, "0.0" }, { -6.0f, "-6.0" }, { 0.5f, "0.5" }, { 0.1f, "0.1000000014901161" } };

    for (const auto& f : floats)
    {
        // The negative value needs the wider range, as the 0 to 1 parameter would clamp -6 to 0.
        auto& parameter = f.value < 0.0f ? wideFloat : unitFloat;
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (f.value));
        // The value goes through the normalised form and must come back exactly, because a tiny
        // rounding difference would change the long text compared below.
        ASSERT_EQ (parameter.get(), f.value);
        PresetService::saveParameterToXml (&parameter, "f", &element);
        EXPECT_EQ (element.getStringAttribute ("f"), juce::String (f.text));
    }

    PresetService::saveParameterToXml (&boolean, "b", &element);
    PresetService::saveParameterToXml (&integer, "i", &element);
    PresetService::saveParameterToXml (&choice, "c", &element);
    EXPECT_EQ (element.getStringAttribute ("b"), "1");
    EXPECT_EQ (element.getStringAttribute ("i"), "12");
    EXPECT_EQ (element.getStringAttribute ("c"), "2");

    PresetService::saveParameterToXml (&boolean, "x", nullptr); // no element: nothing happens

    // The same values in a full-state file: every kind as a double.
    ScratchFolder folder;
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();
    setPlain (tree, "input", 1.0f);
    setPlain (tree, "tone", 1.0f);
    setPlain (tree, "typeLimiter1Slot1", 2.0f);

    const auto saved = PresetFileWriter::saveFullStatePreset (folder.get(), "Enc", {}, tree);
    auto xml = juce::parseXML (juce::File (saved.filePath));
    ASSERT_NE (xml, nullptr);
    // Finds the PARAM child by its id attribute. It does not check for a missing child, so it must
    // only be asked for parameters the file contains.
    auto valueOf = [&] (const char* id) { return xml->getChildByAttribute ("id", id)->getStringAttribute ("value"); };
    EXPECT_EQ (valueOf ("input"), "1.0");
    EXPECT_EQ (valueOf ("tone"), "1.0");
    EXPECT_EQ (valueOf ("typeLimiter1Slot1"), "2.0");

    // The same bool that reads 1.0 in the full-state file is plain 1 in a group file. The loader
    // therefore has to accept both forms.
    const auto group = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Enc", {}, "multiband", tree, nullptr);
    auto groupXml = juce::parseXML (juce::File (group.filePath));
    EXPECT_EQ (groupXml->getStringAttribute ("tone"), "1");
    EXPECT_EQ (groupXml->getStringAttribute ("lookupId"), "multiband") << "an alias is not the key in lower case";

    // Here the key is just the group's name in lower case, and no lookupId is written. The
    // attribute appears when the key given differs from that form, as with upper case or an alias.
    const auto lower = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Low", {}, "simple_l1", tree, nullptr);
    EXPECT_FALSE (juce::parseXML (juce::File (lower.filePath))->hasAttribute ("lookupId"));
}

TEST (PresetFileFormat, SavingAgainRaisesTheVersionAndKeepsTheIdentifier)
{
    ScratchFolder folder;
    ZAROLimiterAudioProcessor processor;

    const auto first = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Again", "mine", "safety",
                                                                    processor.getValueTreeState(), nullptr);
    // Same name, folder and group as before, so this save replaces the first file. The checks
    // below expect the same path, version 2 and a single file in the folder.
    const auto second = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Again", "", "safety",
                                                                     processor.getValueTreeState(), nullptr);
    ASSERT_TRUE (first.success && second.success);
    EXPECT_EQ (first.filePath, second.filePath);

    auto xml = juce::parseXML (juce::File (second.filePath));
    EXPECT_EQ (xml->getStringAttribute ("version"), "2");
    // Both paths name the same file by now, so this compares the raw attribute with what the
    // validating reader returns for it.
    EXPECT_EQ (xml->getStringAttribute ("preset_uuid"), getPresetUuidFromXmlIfValid (juce::File (first.filePath)));
    // The alias safety is resolved to the full group name for the category, while lookupId keeps
    // the key as it was given.
    EXPECT_EQ (xml->getStringAttribute ("category"), "SAFETY_COLUMN");
    EXPECT_EQ (xml->getStringAttribute ("lookupId"), "safety");
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1);

    // The time stamp is local ISO-8601 with milliseconds.
    const auto stamp = xml->getStringAttribute ("client_updated_at");
    EXPECT_TRUE (juce::Time::fromISO8601 (stamp).toMilliseconds() > 0) << stamp;
    // The date takes positions 0 to 9, so the T that separates it from the time is at 10. The
    // milliseconds follow the point at 19.
    EXPECT_EQ (stamp[10], 'T');
    EXPECT_EQ (stamp[19], '.');
}

TEST (PresetFileFormat, GroupWithoutWritableParametersWritesNothing)
{
    ScratchFolder folder;
    ZAROLimiterAudioProcessor processor;

    const auto graphs = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Nothing", {}, "COLOR",
                                                                     processor.getValueTreeState(), nullptr);
    EXPECT_FALSE (graphs.success);
    // This group's parameters live in the separate tree, which is passed as null here, so nothing
    // can be written and the save must fail without leaving a file.
    const auto correction = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Nothing", {}, "postdspeq",
                                                                         processor.getValueTreeState(), nullptr);
    EXPECT_FALSE (correction.success);
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST (PresetFileFormat, ProfileGroupsCarryTheHearingProfileProperties)
{
    ScratchFolder folder;
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();
    // The ampersand and angle brackets must be escaped in the XML, so reading back the same text
    // shows that they survive being written and parsed.
    tree.state.setProperty ("htProfile0Path", "/a/b & <c>", nullptr);

    const auto saved = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Prof", {}, "EQ_FULL", tree, nullptr);
    ASSERT_TRUE (saved.success);
    auto xml = juce::parseXML (juce::File (saved.filePath));
    const auto names = attributeNames (*xml);
    // The hearing profile properties are the last eight attributes, after all the parameters. This
    // checks the first and the last of them by position.
    EXPECT_EQ (names[names.size() - 8], "htProfile0Path");
    EXPECT_EQ (names[names.size() - 1], "profile1_blob");
    EXPECT_EQ (xml->getStringAttribute ("htProfile0Path"), "/a/b & <c>");
    // This property was never set on the state, yet it is written with an empty value, so the
    // attribute is present either way.
    EXPECT_EQ (xml->getStringAttribute ("profile1_blob"), "");
}

TEST (PresetFileFormat, GraphLayoutPresetTakesTheStoredOrTheDefaultLayout)
{
    ScratchFolder folder;
    // The two layouts differ only in their row count, so the number found in the file tells which
    // one was used: 2 for the stored layout and 1 for the default.
    const juce::String stored = "<GraphLayout rows=\"2\"/>";
    const juce::String fallback = "<GraphLayout rows=\"1\"/>";

    const auto split = PresetFileWriter::saveGraphLayoutPreset (folder.get(), "Split", {}, true, stored, fallback);
    ASSERT_TRUE (split.success);
    auto xml = juce::parseXML (juce::File (split.filePath));
    EXPECT_EQ (xml->getTagName(), "GRAPHS_PRESET");
    // Here panel sits between parameterGroupId and isFactory, and there is no lookupId, so the
    // common header list cannot be used for this kind.
    EXPECT_EQ (attributeNames (*xml),
               juce::StringArray ({ "name", "description", "category", "parameterGroupId", "panel", "isFactory",
                                    "version", "client_updated_at", "preset_uuid" }));
    EXPECT_EQ (xml->getStringAttribute ("category"), "GRAPHS_SPLIT");
    EXPECT_EQ (xml->getStringAttribute ("panel"), "split");
    EXPECT_EQ (xml->getStringAttribute ("description"), "User graph layout preset");
    ASSERT_EQ (xml->getNumChildElements(), 1);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("rows"), "2");

    // An empty string, text that does not parse and a valid element with another tag all count as
    // no stored layout, so the default is taken.
    for (const juce::String& bad : { juce::String(), juce::String ("<<"), juce::String ("<Other/>") })
    {
        const auto full = PresetFileWriter::saveGraphLayoutPreset (folder.get(), "Full", {}, false, bad, fallback);
        auto fullXml = juce::parseXML (juce::File (full.filePath));
        EXPECT_EQ (fullXml->getStringAttribute ("panel"), "full");
        ASSERT_EQ (fullXml->getNumChildElements(), 1);
        EXPECT_EQ (fullXml->getChildElement (0)->getStringAttribute ("rows"), "1");
    }

    // When neither layout can be used, the file is still written with its header but has no child
    // element.
    const auto none = PresetFileWriter::saveGraphLayoutPreset (folder.get(), "None", {}, false, {}, "<<");
    EXPECT_EQ (juce::parseXML (juce::File (none.filePath))->getNumChildElements(), 0);
}

TEST (PresetFileFormat, StagePartnerPresetCarriesTheSourceStageValues)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();
    // The two stages get different values on purpose, so the number in the file shows which stage
    // it was copied from.
    setPlain (tree, "attackSimpleLimiter1Slot1", 0.5f);
    setPlain (tree, "attackSimpleLimiter2Slot1", 1.25f);
    setPlain (tree, "typeLimiter2Slot1", 3.0f);
    setPlain (tree, "thresholdSimpleLimiter2Slot1", -12.0f);
    // Read back from the tree and not taken as 0.5, so the expected text matches what the
    // parameter really holds after conversion.
    const auto expectedAttack = plainValue (tree, "attackSimpleLimiter1Slot1");

    // No folder is passed in. The file goes to the directory that PresetDirectoryManager assigns
    // to the target group, which the lower-case key must find as well.
    const auto toL2 = PresetService::saveSyncedLimiterPreset ("Pair", "SIMPLE_L1", "simple_l2", tree);
    ASSERT_TRUE (toL2.success) << toL2.errorMessage;
    const juce::File l2File (toL2.filePath);
    EXPECT_EQ (l2File.getParentDirectory(), PresetDirectoryManager::getInstance().getDirectoryForGroup ("SIMPLE_L2"));

    auto xml = juce::parseXML (l2File);
    const auto names = attributeNames (*xml);
    // Cuts the list just before the first parameter. In a synced file syncedFrom and lookupId come
    // before preset_uuid, unlike in an ordinary group file, where lookupId follows it.
    EXPECT_EQ (names.joinIntoString (",").upToFirstOccurrenceOf (",typeLimiter2Slot1", false, false),
               "name,description,category,parameterGroupId,isFactory,version,client_updated_at,syncedFrom,lookupId,preset_uuid");
    EXPECT_EQ (xml->getStringAttribute ("syncedFrom"), "SIMPLE_L1");
    EXPECT_EQ (xml->getStringAttribute ("lookupId"), "SIMPLE_L2");
    EXPECT_EQ (xml->getStringAttribute ("description"), "User SIMPLE_L2 preset (synced)");
    EXPECT_EQ (xml->getStringAttribute ("enabledSimpleLimiter2Slot1"), "1");
    // The live stage-2 threshold is -12, but a file synced from stage 1 gets 0.0, so this value is
    // not taken from the target's own setting.
    EXPECT_EQ (xml->getStringAttribute ("thresholdSimpleLimiter2Slot1"), "0.0");
    EXPECT_EQ (xml->getStringAttribute ("attackSimpleLimiter2Slot1"), juce::var ((double) expectedAttack).toString());
    // Stage 2 itself is set to 3, so a 0 here can only come from the other stage.
    EXPECT_EQ (xml->getStringAttribute ("typeLimiter2Slot1"), "0") << "typeLimiter1Slot1's value";
    EXPECT_EQ (toL2.parametersSaved, 7);

    // Back the other way: stage-1 IDs take the stage-2 values.
    const auto toL1 = PresetService::saveSyncedLimiterPreset ("Pair", "SIMPLE_L2", "SIMPLE_L1", tree);
    ASSERT_TRUE (toL1.success);
    auto l1 = juce::parseXML (juce::File (toL1.filePath));
    EXPECT_EQ (l1->getStringAttribute ("attackSimpleLimiter1Slot1"),
               juce::var ((double) plainValue (tree, "attackSimpleLimiter2Slot1")).toString());
    EXPECT_EQ (l1->getStringAttribute ("typeLimiter1Slot1"), "3");
    // The two files share the name Pair but are separate presets, so each has an identifier of its
    // own.
    EXPECT_NE (l1->getStringAttribute ("preset_uuid"), xml->getStringAttribute ("preset_uuid"));

    // From stage 2 to stage 2 the threshold keeps its live value; a resave raises the version.
    const auto again = PresetService::saveSyncedLimiterPreset ("Pair", "SIMPLE_L2", "SIMPLE_L2", tree);
    auto againXml = juce::parseXML (juce::File (again.filePath));
    EXPECT_EQ (again.filePath, toL2.filePath);
    EXPECT_EQ (againXml->getStringAttribute ("thresholdSimpleLimiter2Slot1"), "-12.0");
    EXPECT_EQ (againXml->getStringAttribute ("version"), "2");
    // The xml variable was parsed before this save, so it still holds the earlier identifier and
    // the comparison shows that it was kept.
    EXPECT_EQ (againXml->getStringAttribute ("preset_uuid"), xml->getStringAttribute ("preset_uuid"));

    // Graph layouts have no parameters to map from a limiter stage, so the save fails and the
    // message names the target group.
    const auto noTarget = PresetService::saveSyncedLimiterPreset ("Pair", "SIMPLE_L1", "GRAPHS_FULL", tree);
    EXPECT_FALSE (noTarget.success);
    EXPECT_EQ (noTarget.errorMessage, "No parameters found for target group: GRAPHS_FULL");
}
} // namespace preset_file_format_test
