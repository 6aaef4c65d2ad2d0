#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Identifiers and layout of the correction stage's own parameter tree. */
namespace PostDSPEQValueTreeState
{
namespace ids
{
inline constexpr const char* enabled = "postdsp_enabled";
inline constexpr const char* gainDb = "postdsp_gain_db";
inline constexpr const char* wetDry = "postdsp_wet_dry";
inline constexpr const char* firSize = "postdsp_fir_size";
inline constexpr const char* useSosFilters = "postdsp_use_sos_filters";
inline constexpr const char* firLinearPhase = "postdsp_fir_linear_phase";
inline constexpr const char* sosOversample = "postdsp_sos_oversample";
inline constexpr const char* sosFreqSpacing = "postdsp_sos_freq_spacing";
} // namespace ids

/** State tree type of the correction tree. */
inline constexpr const char* treeType = "PostDSPEQ_VTS";

/** Property of the correction tree's state that holds the encoded correction curve. */
inline constexpr const char* curveBlobProperty = "postdsp_curve_blob";

/** The eight identifiers in host order; the same vector on every call. */
const std::vector<juce::String>& getAllParameterIDs();

/** The eight correction parameters, in host order, without groups. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace PostDSPEQValueTreeState
