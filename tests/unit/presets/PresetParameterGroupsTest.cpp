/*
 * Pins down the table that maps group keys to lists of parameter ids, and the lookup built on it.
 * The first two tests fix the keys, list sizes and the makeup of the full-state list, so adding or
 * removing a parameter means updating the numbers here as well. The third covers lookup by key
 * with its fallback, and the last builds a real processor to confirm that ids exist in its
 * parameter trees.
 */
#include <gtest/gtest.h>

#include "presets/PresetParameterGroups.h"
#include "processor/ZaroLimiterProcessor.h"

#include <algorithm>
#include <set>

namespace preset_parameter_groups_test
{
using namespace PresetParameterGroups;

TEST (PresetParameterGroups, TableHoldsTheTwentyFiveGroupsWithTheirCounts)
{
    // Groups with a count of 0 are real entries that list no parameter ids. The size check below,
    // together with the lookup of each key, means that no group can be missing and none can be
    // added unnoticed.
    const std::pair<const char*, size_t> expected[] {
        { "FULL_STATE", 153 }, { "ZARO_PASS1_L1", 7 }, { "ZARO_PASS1_L2", 9 }, { "SIMPLE_L1", 5 }, { "SIMPLE_L2", 7 },
        { "STANDARD_L1", 9 }, { "STANDARD_L2", 11 }, { "ENHANCED_L1", 8 }, { "ENHANCED_L2", 10 },
        { "GLOBAL_COLUMN", 6 }, { "MULTIBAND_COLUMN", 12 }, { "SAFETY_COLUMN", 4 }, { "SOFT_COLUMN", 19 },
        { "SOFT_LEGACY", 8 }, { "SOFT_MVP2", 13 }, { "METER_CONTAINER", 3 }, { "DRIVE_REDUCTION", 49 },
        { "ADAPT_IN", 29 }, { "MACRO_PRESET", 11 }, { "META_PRESET", 0 }, { "CROSSFEED", 20 }, { "POSTDSPEQ", 8 },
        { "GRAPHS_FULL", 0 }, { "GRAPHS_SPLIT", 0 }, { "COLOR", 0 },
    };

    EXPECT_EQ (PRESET_GROUPS.size(), 25u);

    for (const auto& [key, count] : expected)
    {
        // Asserted because at() throws for a missing key, which would hide which key it was.
        ASSERT_EQ (PRESET_GROUPS.count (key), 1u) << key;
        EXPECT_EQ (PRESET_GROUPS.at (key).parameterIds.size(), count) << key;
        EXPECT_FALSE (PRESET_GROUPS.at (key).name.empty()) << key;
    }

    EXPECT_EQ (PRESET_GROUPS.at ("ADAPT_IN").name, "Adaptive Input");
    EXPECT_EQ (PRESET_GROUPS.at ("COLOR").description, "Colour theme (ThemeSeeds) preset shared by every product");
    // The order matters here, not just the content: the list has 49 entries, with a Drive id at
    // index 1, its Reduction id at 2 and another Reduction id at the last index, 48.
    EXPECT_EQ (DRIVE_REDUCTION[1], "zaroPass1Point0Drive");
    EXPECT_EQ (DRIVE_REDUCTION[2], "zaroPass1Point0Reduction");
    EXPECT_EQ (DRIVE_REDUCTION.back(), "enhancedPoint5Reduction");
}

TEST (PresetParameterGroups, FullStateListIsTheSortedUnionOfTheLimiterListsPlusTheSevenButtons)
{
    EXPECT_EQ (FULL_STATE_PARAMS.size(), 153u);
    // The lambda matches the first neighbours that are not in rising order, equal ones included,
    // so reaching the end proves the list both sorted and free of duplicates.
    EXPECT_TRUE (std::adjacent_find (FULL_STATE_PARAMS.begin(), FULL_STATE_PARAMS.end(),
                                     [] (const auto& a, const auto& b) { return ! (a < b); })
                 == FULL_STATE_PARAMS.end())
        << "strictly ascending by byte value";
    EXPECT_EQ (std::count (FULL_STATE_PARAMS.begin(), FULL_STATE_PARAMS.end(), "enabledSimpleLimiter2Slot1"), 1);

    std::set<std::string> expected;
    // The set drops ids that several lists share, so the expected content is a true union and not
    // the sum of the list sizes.
    for (const auto* list : { &ZARO_PASS1_L1, &ZARO_PASS1_L2, &SIMPLE_L1, &SIMPLE_L2, &STANDARD_L1, &STANDARD_L2,
                              &ENHANCED_L1, &ENHANCED_L2, &GLOBAL_COLUMN, &MULTIBAND_COLUMN, &SOFT_COLUMN,
                              &SAFETY_COLUMN, &METER_CONTAINER, &DRIVE_REDUCTION })
        expected.insert (list->begin(), list->end());
    for (const char* id : { "globalNavButton", "pass2NavButton", "autoNavButton", "safetyNavButton",
                            "mobile_mood_smooth", "mobile_mood_balanced", "mobile_mood_aggressive" })
        expected.insert (id);

    EXPECT_EQ (std::set<std::string> (FULL_STATE_PARAMS.begin(), FULL_STATE_PARAMS.end()), expected);

    // These ids must stay out of the full-state list; adding one to any list merged above fails
    // here by name.
    for (const auto* excluded : { &ADAPT_GAIN_IN_PARAMS, &CROSSFEED_PARAMS, &POSTDSPEQ_PARAMS })
        for (const auto& id : *excluded)
            EXPECT_EQ (expected.count (id), 0u) << id;

    // Upper case sorts before lower case.
    EXPECT_LT (std::find (FULL_STATE_PARAMS.begin(), FULL_STATE_PARAMS.end(), "ch_link"),
               std::find (FULL_STATE_PARAMS.begin(), FULL_STATE_PARAMS.end(), "zaroPass1Point0Drive"));
}

TEST (PresetParameterGroups, LookupUpperCasesAndFallsBackToFullState)
{
    for (const char* id : { "postdspeq", "PostDSPEQ", "POSTDSPEQ" })
    {
        const auto group = PresetParameterGroupManager::getParameterGroup (id);
        EXPECT_EQ (group.parameterIds, POSTDSPEQ_PARAMS) << id;
    }

    EXPECT_EQ (PresetParameterGroupManager::getParameterGroup ("zaro_pass1_l1").parameterIds.size(), 7u);

    // Keys must match in full, so "global" does not find GLOBAL_COLUMN. MOOD_PRESET, which group
    // detection returns for MOBILE folders, has no entry in the table and also ends up as Full
    // State.
    for (const char* id : { "MOOD_PRESET", "EQ_FULL", "LIMITER", "global", "" })
    {
        const auto group = PresetParameterGroupManager::getParameterGroup (id);
        EXPECT_EQ (group.name, "Full State") << id;
        EXPECT_EQ (group.parameterIds.size(), 153u) << id;
    }

    // An empty list does not trigger the fallback; only an unknown key does.
    const auto split = PresetParameterGroupManager::getParameterGroup ("GRAPHS_SPLIT");
    EXPECT_EQ (split.name, "Graphs Split");
    EXPECT_TRUE (split.parameterIds.empty());
}

TEST (PresetParameterGroups, CorrectionIdsNameTheCorrectionTreeParameters)
{
    ZAROLimiterAudioProcessor processor;

    // getParameter gives null for an unknown id, so a misspelt or renamed parameter shows up here.
    // These ids are looked up in the correction tree, the seven below in the main one.
    for (const auto& id : POSTDSPEQ_PARAMS)
        EXPECT_NE (processor.getPostDSPEQTree().getParameter (juce::String (id)), nullptr) << id;

    for (const char* id : { "input", "output", "drive", "input_lock", "output_lock", "drive_lock", "factory_drive_mode" })
        EXPECT_NE (processor.getValueTreeState().getParameter (id), nullptr) << id;
}
} // namespace preset_parameter_groups_test
