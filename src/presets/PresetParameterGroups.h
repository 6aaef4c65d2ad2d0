#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <unordered_map>
#include <vector>

/** The preset groups: which parameter identifiers a preset of each kind carries. Built once
    during static initialisation and read-only afterwards, so any thread may read it. */
namespace PresetParameterGroups
{
struct PresetGroupInfo
{
    std::string name;
    std::string description;
    std::vector<std::string> parameterIds;
};

using IdList = std::vector<std::string>;

extern const IdList ZARO_PASS1_L1;
extern const IdList ZARO_PASS1_L2;
extern const IdList SIMPLE_L1;
extern const IdList SIMPLE_L2;
extern const IdList STANDARD_L1;
extern const IdList STANDARD_L2;
extern const IdList ENHANCED_L1;
extern const IdList ENHANCED_L2;
extern const IdList GLOBAL_COLUMN;
extern const IdList MULTIBAND_COLUMN;
extern const IdList SOFT_COLUMN;
extern const IdList SOFT_LEGACY;
extern const IdList SOFT_MVP2;
extern const IdList SAFETY_COLUMN;
extern const IdList METER_CONTAINER;
extern const IdList DRIVE_REDUCTION;
extern const IdList ADAPT_GAIN_IN_PARAMS;
extern const IdList CROSSFEED_PARAMS;
extern const IdList POSTDSPEQ_PARAMS;

/** Every limiter, drive-curve, column and level identifier, sorted by byte value, each once. */
extern const IdList FULL_STATE_PARAMS;

/** The 25 groups by upper-case key. */
extern const std::unordered_map<std::string, PresetGroupInfo> PRESET_GROUPS;

struct PresetParameterGroupManager
{
    /** A copy of the group's record; an unknown key gives the full-state record. */
    static PresetGroupInfo getParameterGroup (const juce::String& groupId);
};
} // namespace PresetParameterGroups
