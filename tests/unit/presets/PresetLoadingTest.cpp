/*
 * Checks how PresetService loads group and full-state files into the processor's parameters. Most
 * tests write a small XML file into a scratch folder, load it, and compare plain parameter values,
 * the count of loaded parameters and the current-preset properties on the main tree's state.
 * Correction values go to a second tree, which the group loader takes as an optional pointer.
 * Start values are often set first, so a test can tell a written parameter from an untouched one.
 * The last test feeds mutated copies of saved files through both loaders.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"

#include "presets/PresetFileWriter.h"
#include "presets/PresetService.h"
#include "processor/ZaroLimiterProcessor.h"

#include <cmath>

namespace preset_loading_test
{
using namespace presets_test;

class PresetLoading : public ::testing::Test
{
protected:
    ScratchFolder folder;
    // Must stay declared before the two references, which are bound to its trees during
    // construction in declaration order.
    ZAROLimiterAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.getValueTreeState();
    juce::AudioProcessorValueTreeState& correction = processor.getPostDSPEQTree();

    // The fixed name carries an id part, and a load records it as plain "G". Calls that keep the
    // default file name overwrite the same file.
    juce::File groupFile (const juce::String& attributes, const juce::String& fileName = "g.xml")
    {
        return writeText (folder.child (fileName), "<PARAMETERS name=\"G [id=0f8fad5b-d9cb-469f-a165-70867728950e]\" "
                                                       + attributes + "/>");
    }

    // Full-state files hold parameters as child elements with id and value, whereas a group file
    // holds them as attributes of its root.
    juce::File fullFile (const juce::String& children, const juce::String& rootAttributes = "name=\"F\"")
    {
        return writeText (folder.child ("f.xml"), "<Parameters " + rootAttributes + ">" + children + "</Parameters>");
    }

    PresetLoadResult loadGroup (const juce::File& file, const juce::String& category, bool withCorrection = true)
    {
        return PresetService::loadParameterGroupPreset (file, category, tree, withCorrection ? &correction : nullptr);
    }

    // Reads the main tree's state, where the current preset is recorded even after a correction
    // load.
    juce::var property (const char* name) { return tree.state[name]; }
};

TEST_F (PresetLoading, CanonicalGroupKeysAndCategoryTest)
{
    // Lower-case "global" maps to GLOBAL_COLUMN but "Global" is merely upper-cased, so this
    // mapping depends on case, unlike the folder lookup in PresetDirectoryManager.
    const std::pair<const char*, const char*> cases[] {
        { "global", "GLOBAL_COLUMN" }, { "Global", "GLOBAL" }, { "simple_l2", "SIMPLE_L2" }, { "PostDspEq", "POSTDSPEQ" },
        { "meter_container", "METER_CONTAINER" }, { "soft_mvp2", "SOFT_MVP2" }, { "x", "X" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ (PresetService::toCanonicalGroupId (in), out) << in;

    EXPECT_TRUE (PresetService::isPostDSPEQCategory ("postDSPeq"));
    EXPECT_FALSE (PresetService::isPostDSPEQCategory ("POSTDSP"));
}

TEST_F (PresetLoading, LockedLevelsAreHeldBackAndStillCountAsSuccess)
{
    setPlain (tree, "input", 3.0f);
    setPlain (tree, "input_lock", 1.0f);
    EXPECT_TRUE (PresetService::isMeterParameterLockedForPresetLoad ("input", tree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("output", tree));
    EXPECT_FALSE (PresetService::isMeterParameterLockedForPresetLoad ("tone", tree));

    const auto result = loadGroup (groupFile ("parameterGroupId=\"METER_CONTAINER\" input=\"-9.0\""), "meter_container");
    EXPECT_TRUE (result.success);
    // Values held back by a lock are not counted, yet the load succeeds. A count of 0 alone
    // therefore does not mean failure.
    EXPECT_EQ (result.parametersLoaded, 0);
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), 3.0f);

    const auto full = PresetService::loadFullStatePreset (fullFile ("<PARAM id=\"input\" value=\"-9\"/>"), tree);
    EXPECT_TRUE (full.success);
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), 3.0f);
}

TEST_F (PresetLoading, FactoryDriveRule)
{
    // The files ask for a drive of 6. It becomes 0 only in the first row, where the mode is 1 and
    // the file is marked factory; changing either one gives 6.
    const struct
    {
        int mode;
        const char* isFactory;
        float expected;
    } cases[] { { 1, "1", 0.0f }, { 0, "1", 6.0f }, { 2, "true", 6.0f }, { 1, "0", 6.0f } };

    for (const auto& c : cases)
    {
        // Reset before both loads, because 3 is neither possible result and the previous load left
        // 0 or 6 behind.
        setPlain (tree, "drive", 3.0f);
        setPlain (tree, "factory_drive_mode", (float) c.mode);
        EXPECT_EQ (PresetService::getFactoryDriveMode (tree), c.mode);

        loadGroup (groupFile ("parameterGroupId=\"METER_CONTAINER\" drive=\"6.0\" isFactory=\"" + juce::String (c.isFactory) + "\""), "METER_CONTAINER");
        EXPECT_FLOAT_EQ (plainValue (tree, "drive"), c.expected) << c.mode << c.isFactory;

        setPlain (tree, "drive", 3.0f);
        PresetService::loadFullStatePreset (fullFile ("<PARAM id=\"drive\" value=\"6.0\"/>",
                                                      "name=\"F\" isFactory=\"" + juce::String (c.isFactory) + "\""), tree);
        EXPECT_FLOAT_EQ (plainValue (tree, "drive"), c.expected) << "full state " << c.mode << c.isFactory;
    }

    setPlain (tree, "drive", 3.0f);
    // The mode is still 1 from the last row, but this file has no isFactory mark, so it is the
    // lock that keeps drive at 3.
    setPlain (tree, "drive_lock", 1.0f);
    EXPECT_TRUE (loadGroup (groupFile ("parameterGroupId=\"METER_CONTAINER\" drive=\"6.0\""), "x").success);
    EXPECT_FLOAT_EQ (plainValue (tree, "drive"), 3.0f);
}

TEST_F (PresetLoading, CorrectionPresetsGoToTheCorrectionTree)
{
    // No group id: the category decides; a correction group id wins over another category.
    auto result = loadGroup (groupFile ("postdsp_gain_db=\"-4.0\" postdsp_fir_size=\"3\""), "postdspeq");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parametersLoaded, 2);
    EXPECT_NEAR (plainValue (correction, "postdsp_gain_db"), -4.0f, 1e-4f);
    EXPECT_EQ (plainValue (correction, "postdsp_fir_size"), 3.0f);

    result = loadGroup (groupFile ("parameterGroupId=\"POSTDSPEQ\" postdsp_gain_db=\"5.0\""), "Limiter");
    EXPECT_TRUE (result.success);
    EXPECT_NEAR (plainValue (correction, "postdsp_gain_db"), 5.0f, 1e-4f);
    // The caller's category is recorded in upper case, even though the group id chose where the
    // values went.
    EXPECT_EQ (property ("currentPresetCategory").toString(), "LIMITER");
    EXPECT_EQ (property ("currentPresetName").toString(), "G");

    // The earlier loads set this name; it is removed so that its absence below proves the failed
    // load recorded nothing.
    tree.state.removeProperty ("currentPresetName", nullptr);
    result = loadGroup (groupFile ("parameterGroupId=\"POSTDSPEQ\" postdsp_gain_db=\"1.0\""), "POSTDSPEQ", false);
    EXPECT_FALSE (result.success);
    EXPECT_EQ (result.errorMessage, "PostDSPEQ VTS unavailable for category: POSTDSPEQ");
    EXPECT_FALSE (tree.state.hasProperty ("currentPresetName"));
}

TEST_F (PresetLoading, ValueReadingRules)
{
    // Must differ from the default of 0, or the check on the absent threshold could not fail.
    setPlain (tree, "standardThresholdL2S1", -10.0f);
    const auto result = loadGroup (groupFile ("parameterGroupId=\"STANDARD_L2\" standardAutoEnvEnabledL2S1=\"yes\" "
                                              "enabledSimpleLimiter2Slot1=\"2\" typeLimiter2Slot1=\"7\""), "STANDARD_L2");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (plainValue (tree, "standardAutoEnvEnabledL2S1"), 0.0f) << "\"yes\" reads as 0";
    EXPECT_EQ (plainValue (tree, "enabledSimpleLimiter2Slot1"), 1.0f);
    EXPECT_EQ (plainValue (tree, "typeLimiter2Slot1"), 3.0f) << "clamped to the last choice";
    EXPECT_EQ (plainValue (tree, "standardThresholdL2S1"), 0.0f) << "absent threshold takes its default";
    // Three attributes plus the defaulted threshold: a clamped or unreadable value still counts as
    // loaded.
    EXPECT_EQ (result.parametersLoaded, 4);

    loadGroup (groupFile ("parameterGroupId=\"STANDARD_L2\" typeLimiter2Slot1=\"-1\""), "x");
    EXPECT_EQ (plainValue (tree, "typeLimiter2Slot1"), 0.0f);
}

TEST_F (PresetLoading, FullStateUsesIdAndValueOfAnyChildAndTheLastDuplicate)
{
    // The element name is not looked at: P, PARAM and X all serve. Input is given twice but counts
    // once, and output is skipped because it has no value.
    const auto result = PresetService::loadFullStatePreset (
        fullFile ("<P id=\"ch_link\" value=\"1\"/><PARAM id=\"input\" value=\"2\"/><X id=\"input\" value=\"-4.5\"/>"
                  "<PARAM id=\"output\"/>"),
        tree);
    EXPECT_TRUE (result.success);
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), -4.5f);
    EXPECT_EQ (plainValue (tree, "ch_link"), 1.0f);
    // input, ch_link and the three stage-2 thresholds the file lacks.
    EXPECT_EQ (result.parametersLoaded, 5);
}

TEST_F (PresetLoading, ParseFailuresChangeNothing)
{
    setPlain (tree, "input", 2.0f);
    // A missing file and an unparsable one give the same message, from both loaders.
    for (const auto& file : { folder.child ("missing.xml"), writeText (folder.child ("bad.xml"), "not a preset") })
    {
        auto result = loadGroup (file, "METER_CONTAINER");
        EXPECT_FALSE (result.success);
        EXPECT_EQ (result.errorMessage, "Failed to parse XML file: " + file.getFullPathName());
        result = PresetService::loadFullStatePreset (file, tree);
        EXPECT_EQ (result.errorMessage, "Failed to parse XML file: " + file.getFullPathName());
    }

    // This file parses, so it gets past the first error and fails later because the group yields
    // no parameters.
    const auto graphs = loadGroup (groupFile ("parameterGroupId=\"GRAPHS_SPLIT\""), "GRAPHS_SPLIT");
    EXPECT_EQ (graphs.errorMessage, "No parameters found for group: GRAPHS_SPLIT");
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), 2.0f);
    EXPECT_FALSE (tree.state.hasProperty ("currentPresetName"));
}

TEST_F (PresetLoading, LoadThatSetsNothingFailsAndKeepsTheCurrentPreset)
{
    ASSERT_TRUE (loadGroup (groupFile ("parameterGroupId=\"SAFETY_COLUMN\" safety_attack=\"1\"", "first.xml"), "SAFETY_COLUMN").success);
    const auto path = property ("currentPresetFilePath").toString();
    tree.state.setProperty ("currentPresetDirty", true, nullptr);

    // Another file name is used so that an overwritten path would be noticed. The unknown
    // attribute sets nothing, which makes the load fail, unlike a value held back by a lock.
    const auto group = loadGroup (groupFile ("parameterGroupId=\"SAFETY_COLUMN\" unrelated=\"1\"", "other.xml"), "SAFETY_COLUMN");
    EXPECT_FALSE (group.success);
    EXPECT_EQ (group.parametersLoaded, 0);
    EXPECT_EQ (property ("currentPresetFilePath").toString(), path);
    EXPECT_TRUE ((bool) property ("currentPresetDirty"));

    // A full-state file always sets the stage-2 thresholds, so it still loads with nothing else usable.
    const auto full = PresetService::loadFullStatePreset (fullFile ("<PARAM id=\"nothing\" value=\"1\"/>"), tree);
    EXPECT_EQ (full.parametersLoaded, 3);
}

TEST_F (PresetLoading, NaNIsAbsentAndInfinitiesClampToTheRangeEnds)
{
    setPlain (tree, "input", 2.0f);
    setPlain (tree, "output", 1.0f);

    // 1e400 is beyond the range of a double and reads as infinity, so drive ends at the top of its
    // range, just as -inf puts output at the bottom.
    auto result = loadGroup (groupFile ("parameterGroupId=\"METER_CONTAINER\" input=\"nan\" output=\"-inf\" drive=\"1e400\""), "x");
    EXPECT_TRUE (result.success);
    EXPECT_EQ (result.parametersLoaded, 2) << "NaN is not loaded and not counted";
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), 2.0f);
    EXPECT_FLOAT_EQ (plainValue (tree, "output"), tree.getParameter ("output")->getNormalisableRange().start);
    EXPECT_FLOAT_EQ (plainValue (tree, "drive"), tree.getParameter ("drive")->getNormalisableRange().end);

    result = loadGroup (groupFile ("parameterGroupId=\"METER_CONTAINER\" input=\"NaN\"", "nan.xml"), "x");
    EXPECT_FALSE (result.success) << "a file of only NaN sets nothing";

    // A stage-2 threshold of NaN is absent, so it takes its default of 0.
    setPlain (tree, "enhancedThresholdL2S1", -5.0f);
    loadGroup (groupFile ("parameterGroupId=\"ENHANCED_L2\" enhancedThresholdL2S1=\"nan\""), "x");
    EXPECT_EQ (plainValue (tree, "enhancedThresholdL2S1"), 0.0f);

    // Full state: a NaN duplicate does not replace the earlier usable value.
    PresetService::loadFullStatePreset (fullFile ("<PARAM id=\"input\" value=\"-3\"/><PARAM id=\"input\" value=\"nan\"/>"
                                                  "<PARAM id=\"output\" value=\"inf\"/>"),
                                        tree);
    // The last duplicate normally wins, so -3 shows that the NaN was passed over.
    EXPECT_FLOAT_EQ (plainValue (tree, "input"), -3.0f);
    EXPECT_FLOAT_EQ (plainValue (tree, "output"), tree.getParameter ("output")->getNormalisableRange().end);
}

// Random mutations of valid files: no crash, and no parameter ever holds a non-finite value.
TEST_F (PresetLoading, RandomlyMutatedFilesNeverCrashOrSetNonFiniteValues)
{
    const auto groupSave = PresetFileWriter::saveParameterGroupPreset (folder.get(), "Seed", {}, "SOFT_COLUMN", tree, nullptr);
    const auto correctionSave = PresetFileWriter::saveParameterGroupPreset (folder.get(), "SeedEq", {}, "POSTDSPEQ", tree, &correction);
    const auto fullSave = PresetFileWriter::saveFullStatePreset (folder.get(), "SeedFull", {}, tree);
    ASSERT_TRUE (groupSave.success && correctionSave.success && fullSave.success);

    const juce::String seeds[] { juce::File (groupSave.filePath).loadFileAsString(),
                                 juce::File (correctionSave.filePath).loadFileAsString(),
                                 juce::File (fullSave.filePath).loadFileAsString() };
    // Non-finite spellings, huge numbers, stray markup and blanks, so that edits reach both the
    // XML parser and the number reading.
    const char* const tokens[] { "nan", "-nan", "inf", "-inf", "1e400", "-1e308", "99999999999999999999", "\"", "<", "&#0;",
                                 "0x10", "", "  ", "PARAM", "id=\"input\"", "value=\"", "\xff\xfe", "-" };

    // The fixed seed repeats the same mutations on every run, so the round number in a failure
    // message is enough to find the case again.
    juce::Random random (20261216);
    const auto target = folder.child ("mutant.xml");

    // Parameters are not reset between rounds, so values set by earlier mutants carry over.
    for (int round = 0; round < 400; ++round)
    {
        auto text = seeds[random.nextInt (3)];

        // Makes 1 to 4 edits: the count is drawn once and lowered before each pass.
        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            // nextInt needs a positive bound, and an earlier cut at position 0 can leave the text
            // empty.
            const int at = random.nextInt (juce::jmax (1, text.length()));
            switch (random.nextInt (4))
            {
                // Replaces 0 to 7 characters; with 0 the token is purely inserted.
                case 0: text = text.replaceSection (at, random.nextInt (8), tokens[random.nextInt (juce::numElementsInArray (tokens))]); break;
                case 1: text = text.substring (0, at); break;
                // Codes 1 to 126, so a null character, which would end the string, is never put
                // in.
                case 2: text = text.replaceSection (at, 1, juce::String::charToString ((juce::juce_wchar) (1 + random.nextInt (126)))); break;
                default:
                {
                    // Replace a whole attribute value.
                    const int quote = text.indexOfChar (at, '"');
                    // With no quote both positions are -1, and with no second quote end is -1, so
                    // the test below fails and the text stays as it is. Adjacent quotes, say 10
                    // and 11, pass with a length of 0.
                    const int end = quote >= 0 ? text.indexOfChar (quote + 1, '"') : -1;
                    if (end > quote)
                        text = text.replaceSection (quote + 1, end - quote - 1, tokens[random.nextInt (juce::numElementsInArray (tokens))]);
                }
            }
        }

        ASSERT_TRUE (target.replaceWithText (text));
        const juce::String categories[] { "SOFT_COLUMN", "postdspeq", "", "GLOBAL" };
        // The result is ignored because a mutant may rightly fail to load; what counts is the
        // parameter state afterwards. About half the calls pass no correction tree, which covers
        // that path too.
        PresetService::loadParameterGroupPreset (target, categories[random.nextInt (4)], tree, random.nextBool() ? &correction : nullptr);
        PresetService::loadFullStatePreset (target, tree);

        for (auto* t : { &tree, &correction })
        {
            for (auto* parameter : t->processor.getParameters())
            {
                // Only ranged parameters can convert to a plain value; others are passed over.
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                {
                    // Both the stored 0 to 1 value and the plain value are checked, since the
                    // conversion could itself give a non-finite number. The assert ends the test
                    // at the first bad parameter.
                    ASSERT_TRUE (std::isfinite (ranged->getValue()) && std::isfinite (ranged->convertFrom0to1 (ranged->getValue())))
                        << ranged->getParameterID() << " after round " << round;
                }
            }
        }
    }
}
} // namespace preset_loading_test
