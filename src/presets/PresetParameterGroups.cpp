/*
 * Holds the parameter ids of each preset group and looks them up by key. Plain lists come first,
 * two more are computed from patterns or from other lists, and PRESET_GROUPS copies them all into
 * one table that getParameterGroup searches. These globals are built at program start in the order
 * written here, so a list must stand above whatever reads it. The ids have to match those of the
 * parameter trees exactly, because the preset writer skips an id that its tree does not know.
 */
#include "presets/PresetParameterGroups.h"

#include <algorithm>
#include <stdexcept>

namespace PresetParameterGroups
{
// typeLimiter1Slot1 opens all four first-stage lists, so a preset of any of these groups also
// records the chosen limiter type.
const IdList ZARO_PASS1_L1 { "typeLimiter1Slot1", "attackLimiter1Slot1", "releaseLimiter1Slot1", "lookaheadLimiter1Slot1",
                             "maxFilterCutoffLimiter1Slot1", "maxFilterSlopeLimiter1Slot1", "maxFilterEnableLimiter1Slot1" };

// Second-stage lists have two more entries than their first-stage partners: a threshold and the
// stage switch.
const IdList ZARO_PASS1_L2 { "typeLimiter2Slot1", "attackLimiter2Slot1", "releaseLimiter2Slot1", "lookaheadLimiter2Slot1",
                             "maxFilterCutoffLimiter2Slot1", "maxFilterSlopeLimiter2Slot1", "maxFilterEnableLimiter2Slot1",
                             "thresholdLimiter2Slot1", "enabledSimpleLimiter2Slot1" };

const IdList SIMPLE_L1 { "typeLimiter1Slot1", "attackSimpleLimiter1Slot1", "releaseSimpleLimiter1Slot1",
                         "lookaheadSimpleLimiter1Slot1", "kneeWidthSimpleLimiter1Slot1" };

// The switch enabledSimpleLimiter2Slot1 is shared by all four second-stage lists despite "Simple"
// in its name. When one of these groups is saved under a key containing "l2", the writer stores it
// as "1".
const IdList SIMPLE_L2 { "typeLimiter2Slot1", "attackSimpleLimiter2Slot1", "releaseSimpleLimiter2Slot1",
                         "lookaheadSimpleLimiter2Slot1", "kneeWidthSimpleLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
                         "enabledSimpleLimiter2Slot1" };

// These ids end in L1S1, not Limiter1Slot1, so they cannot be formed from the pattern of the lists
// above.
const IdList STANDARD_L1 { "typeLimiter1Slot1", "standardLookaheadL1S1", "standardAttackL1S1", "standardReleaseL1S1",
                           "standardSmoothAmountL1S1", "standardAutoEnvTransL1S1", "standardAutoEnvEnabledL1S1",
                           "standardAutoReleaseEnabledL1S1", "standardAutoEnvModeL1S1" };

// The nine first-stage settings for stage two, plus threshold and switch, make eleven. A setting
// added to one stage normally needs its partner in the other.
const IdList STANDARD_L2 { "typeLimiter2Slot1", "standardThresholdL2S1", "standardLookaheadL2S1", "standardAttackL2S1",
                           "standardReleaseL2S1", "standardSmoothAmountL2S1", "standardAutoEnvTransL2S1",
                           "standardAutoEnvEnabledL2S1", "standardAutoReleaseEnabledL2S1", "standardAutoEnvModeL2S1",
                           "enabledSimpleLimiter2Slot1" };

// Only the type id is shared with the other first-stage lists; the remaining seven belong to this
// family alone.
const IdList ENHANCED_L1 { "typeLimiter1Slot1", "enhancedLookaheadL1S1", "enhancedAttackL1S1", "enhancedReleaseL1S1",
                           "enhancedRunningAvgSizeL1S1", "enhancedRunningAvgWeightL1S1", "enhancedMaxFilterLengthL1S1",
                           "enhancedMaxFilterHoldL1S1" };

const IdList ENHANCED_L2 { "typeLimiter2Slot1", "enhancedThresholdL2S1", "enhancedLookaheadL2S1", "enhancedAttackL2S1",
                           "enhancedReleaseL2S1", "enhancedRunningAvgSizeL2S1", "enhancedRunningAvgWeightL2S1",
                           "enhancedMaxFilterLengthL2S1", "enhancedMaxFilterHoldL2S1", "enabledSimpleLimiter2Slot1" };

// The plain "threshold" is a parameter of its own, separate from the second-stage thresholds
// above.
const IdList GLOBAL_COLUMN { "ch_link", "threshold", "zaroMaxFilterBufferLength", "zaroMaxFilterHoldSamples",
                             "isZaroMaxFilter", "buff_defense" };

// Four ids also belong to other groups: safety_enabled, outputLevelingEnabled,
// enabledSimpleLimiter2Slot1 and useMathFunctions. A preset of this group therefore carries
// switches that the safety, soft, second-stage and drive groups carry too.
const IdList MULTIBAND_COLUMN { "tone", "tone_balance", "frequency_response", "reconstruction_freq_power",
                                "freq_attack_scale", "freq_release_scale", "reconstruction_method", "driveReductionScale",
                                "safety_enabled", "outputLevelingEnabled", "enabledSimpleLimiter2Slot1", "useMathFunctions" };

// The union of SOFT_LEGACY and SOFT_MVP2: 8 and 13 ids with 2 in common give these 19. An id added
// to either of those must be added here as well, or full-state presets will miss it, since
// makeFullStateList reads only this list.
const IdList SOFT_COLUMN { "outputLevelingEnabled", "outputBlockSize", "outputOverlap", "outputPeakSmoother",
                           "outputRmsSmoother", "softSafetyPeakSmootherMVP2", "softSafetyRmsSmootherMVP2",
                           "softSafetyLimiterReleaseMVP2", "outputLimiterRelease", "outMaxGainDb", "outMinGainDb",
                           "outCrestComp", "softSafetyAlgorithm", "softSafetyReferenceMode", "softSafetyDeadband",
                           "softSafetyHoldMs", "softSafetyLookaheadMs", "softSafetyCrestBias", "softSafetyExploitAmount" };

// Shares only softSafetyAlgorithm and outputLevelingEnabled with SOFT_MVP2. The algorithm choice
// is stored in both, so each preset records which one it was made for.
const IdList SOFT_LEGACY { "softSafetyAlgorithm", "outputLevelingEnabled", "outputPeakSmoother", "outputRmsSmoother",
                           "outputLimiterRelease", "outMaxGainDb", "outMinGainDb", "outCrestComp" };

const IdList SOFT_MVP2 { "softSafetyAlgorithm", "outputLevelingEnabled", "outputBlockSize", "outputOverlap",
                         "softSafetyPeakSmootherMVP2", "softSafetyRmsSmootherMVP2", "softSafetyLimiterReleaseMVP2",
                         "softSafetyReferenceMode", "softSafetyDeadband", "softSafetyHoldMs", "softSafetyLookaheadMs",
                         "softSafetyCrestBias", "softSafetyExploitAmount" };

// safety_enabled is listed in MULTIBAND_COLUMN too, so presets of either group store it.
const IdList SAFETY_COLUMN { "safety_enabled", "safety_attack", "safety_release", "safety_knee" };

const IdList METER_CONTAINER { "input", "output", "drive" };

namespace
{
// Drive curves: after the switch come four families, points 0..5, drive before reduction.
IdList makeDriveReductionList()
{
    IdList ids { "useMathFunctions" };

    // Four families of six points with two ids each, plus the switch, make 49 entries. The first
    // pair is zaroPass1Point0Drive and zaroPass1Point0Reduction. The names are assembled here, so
    // a search for a full id will not find this place.
    for (const char* family : { "zaroPass1Point", "simplePoint", "standardPoint", "enhancedPoint" })
    {
        for (int point = 0; point < 6; ++point)
        {
            const std::string base = std::string (family) + std::to_string (point);
            ids.push_back (base + "Drive");
            ids.push_back (base + "Reduction");
        }
    }

    return ids;
}
} // namespace

const IdList DRIVE_REDUCTION = makeDriveReductionList();

// Not part of the full state: a full-state preset leaves these input settings out, and they are
// saved only through their own group, ADAPT_IN.
const IdList ADAPT_GAIN_IN_PARAMS { "inputLevelingEnabled", "inputBlockSize", "inputOverlap", "inputPeakSmoother",
                                    "inputRmsSmoother", "inputLimiterRelease", "inMaxGainDb", "inMinGainDb",
                                    "inCrestComp", "adaptTargetPercent", "adaptEvalIntervalMs", "adaptRampRateDbSec",
                                    "adaptVelocityFloor", "adaptMaxDriveDb", "peakAdaptThreshold", "adaptPeakGateMode",
                                    "adaptBaselineMs", "adaptShortWindowMs", "adaptIntegratedWindowMs",
                                    "adaptLongWindowMs", "adaptAccelThreshold", "adaptGrEngagementEvals",
                                    "adaptGrEngagementDb", "adaptWeightA1Momentary", "adaptWeightBRms",
                                    "adaptWeightBMomentary", "adaptWeightCRms", "adaptWeightCMomentary",
                                    "adaptShadowAnalysisMode" };

// Also left out of the full state, and reached through the group CROSSFEED.
const IdList CROSSFEED_PARAMS { "cf_enabled", "cf_insertion_point", "cf_cutoff", "cf_highshelf", "cf_feedback_param_db",
                                "cf_boost_db", "cf_enable_fc", "cf_approach", "cf_focus", "cf_width", "cf_input",
                                "cf_output", "cf_wetdry", "cf_bypass", "cf_Regulate", "cf_peak_smoother",
                                "cf_rms_smoother", "cf_limiter_release", "cf_targetSampleRate", "cf_legacyWarping" };

// The writer looks these ids up in the correction tree instead of the main one, so they must exist
// there. They are not in the full state, whose writer reads the main tree only.
const IdList POSTDSPEQ_PARAMS { "postdsp_enabled", "postdsp_gain_db", "postdsp_wet_dry", "postdsp_fir_size",
                                "postdsp_use_sos_filters", "postdsp_fir_linear_phase", "postdsp_sos_oversample",
                                "postdsp_sos_freq_spacing" };

namespace
{
IdList makeFullStateList()
{
    IdList ids;

    // Going through pointers avoids copying each list before its ids are appended. SOFT_LEGACY and
    // SOFT_MVP2 are absent because SOFT_COLUMN already covers them. A new group joins full-state
    // presets only when its list is added here.
    for (const auto* list : { &ZARO_PASS1_L1, &ZARO_PASS1_L2, &SIMPLE_L1, &SIMPLE_L2, &STANDARD_L1, &STANDARD_L2,
                              &ENHANCED_L1, &ENHANCED_L2, &GLOBAL_COLUMN, &MULTIBAND_COLUMN, &SOFT_COLUMN,
                              &SAFETY_COLUMN, &METER_CONTAINER, &DRIVE_REDUCTION })
        ids.insert (ids.end(), list->begin(), list->end());

    // These seven ids appear in no group list, so the full state is the only group that saves
    // them.
    for (const char* id : { "globalNavButton", "pass2NavButton", "autoNavButton", "safetyNavButton",
                            "mobile_mood_smooth", "mobile_mood_balanced", "mobile_mood_aggressive" })
        ids.emplace_back (id);

    // std::unique drops only neighbouring repeats, so the sort has to come first.
    // typeLimiter1Slot1 arrives four times, once from each first-stage list, and is kept once;
    // otherwise a full-state preset would hold and count it four times. The sorted order is also
    // the order of the PARAM children in the file.
    std::sort (ids.begin(), ids.end());
    ids.erase (std::unique (ids.begin(), ids.end()), ids.end());
    return ids;
}

// Visible outside only through the MACRO_PRESET entry of the table. Knobs and bipolar switches
// count from 0, the toggles from 1. None of these ids is in the full state.
const IdList macroList { "macro_enabled", "macro_knob_0", "macro_knob_1", "macro_knob_2", "macro_knob_3",
                         "macro_bipolar_0", "macro_bipolar_1", "macro_bipolar_2", "macro_bipolar_3",
                         "macro_toggle_1", "macro_toggle_2" };
} // namespace

// Must stay below every list that makeFullStateList reads. Moved above one of them, it would read
// a vector that is not built yet.
const IdList FULL_STATE_PARAMS = makeFullStateList();

// Keys must be upper case, because the lookup upper-cases its argument before searching. Each
// entry holds its own copy of the ids, taken when the table is built, so the lists must be
// complete by then. The entries with an empty list have no parameters to save, and
// writeParameterGroup answers nothingToWrite for them.
const std::unordered_map<std::string, PresetGroupInfo> PRESET_GROUPS {
    { "FULL_STATE", { "Full State", "Complete plugin state with all parameters", FULL_STATE_PARAMS } },
    { "ZARO_PASS1_L1", { "Zaro pass 1 Pass 1", "ZARO Pass 1 first stage parameters", ZARO_PASS1_L1 } },
    { "ZARO_PASS1_L2", { "Zaro pass 1 Pass 2", "ZARO Pass 1 second stage parameters", ZARO_PASS1_L2 } },
    { "SIMPLE_L1", { "Simple pass 1", "Simple limiter first stage parameters", SIMPLE_L1 } },
    { "SIMPLE_L2", { "Simple pass 2", "Simple limiter second stage parameters", SIMPLE_L2 } },
    { "STANDARD_L1", { "Standard pass 1", "Standard limiter first stage parameters", STANDARD_L1 } },
    { "STANDARD_L2", { "Standard pass 2", "Standard limiter second stage parameters", STANDARD_L2 } },
    { "ENHANCED_L1", { "Enhanced pass 1", "Enhanced limiter first stage parameters", ENHANCED_L1 } },
    { "ENHANCED_L2", { "Enhanced pass 2", "Enhanced limiter second stage parameters", ENHANCED_L2 } },
    { "GLOBAL_COLUMN", { "Global Column", "Global parameters", GLOBAL_COLUMN } },
    { "MULTIBAND_COLUMN", { "Multiband Column", "Multiband processing parameters", MULTIBAND_COLUMN } },
    { "SAFETY_COLUMN", { "Safety Column", "Safety limiter parameters", SAFETY_COLUMN } },
    { "SOFT_COLUMN", { "Soft Column", "Output leveling and processing parameters (all algorithms)", SOFT_COLUMN } },
    { "SOFT_LEGACY", { "Soft Safety Legacy", "Legacy soft safety algorithm parameters", SOFT_LEGACY } },
    { "SOFT_MVP2", { "Soft Safety MVP2", "MVP2 soft safety algorithm parameters", SOFT_MVP2 } },
    { "METER_CONTAINER", { "METER_CONTAINER", "Input/output gain controls", METER_CONTAINER } },
    { "DRIVE_REDUCTION", { "Drive Reduction Editor", "Drive reduction curve settings", DRIVE_REDUCTION } },
    { "ADAPT_IN", { "Adaptive Input", "Adaptive input gain parameters (input leveling, adaptive drive, servo)", ADAPT_GAIN_IN_PARAMS } },
    { "MACRO_PRESET", { "Macro Preset", "Macro knob curve assignments and positions", macroList } },
    { "META_PRESET", { "Meta Preset", "Combined full preset + macro preset snapshot", {} } },
    { "CROSSFEED", { "CROSSFEED", "Crossfeed spatial processing parameters", CROSSFEED_PARAMS } },
    { "POSTDSPEQ", { "PostDSPEQ", "PostDSPEQ parameters and correction curve state", POSTDSPEQ_PARAMS } },
    { "GRAPHS_FULL", { "Graphs Full", "Graph panel layout for the wide (main workspace) graph panel", {} } },
    { "GRAPHS_SPLIT", { "Graphs Split", "Graph panel layout for the SPLIT right-column graph panel", {} } },
    { "COLOR", { "Color Theme", "Colour theme (ThemeSeeds) preset shared by every product", {} } },
};

// Returns a copy, so the caller may keep or change the result without touching the table. Case
// does not matter: "soft_mvp2" finds SOFT_MVP2.
PresetGroupInfo PresetParameterGroupManager::getParameterGroup (const juce::String& groupId)
{
    const auto key = groupId.toUpperCase().toStdString();

    if (const auto found = PRESET_GROUPS.find (key); found != PRESET_GROUPS.end())
        return found->second;

    // A key without an entry gets the full-state group, not an error. EQ_FULL, for one, has no
    // entry and so yields the full-state ids. A caller that must tell an unknown key from
    // FULL_STATE has to search PRESET_GROUPS itself.
    if (const auto fullState = PRESET_GROUPS.find ("FULL_STATE"); fullState != PRESET_GROUPS.end())
        return fullState->second;

    // Reached only if the table has no FULL_STATE entry, so removing or renaming that entry would
    // make every unknown key throw.
    throw std::runtime_error ("Preset group not found: " + groupId.toStdString());
}
} // namespace PresetParameterGroups
