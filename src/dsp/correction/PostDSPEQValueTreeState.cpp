/*
 * Defines the parameters of the correction stage as one list of identifiers and one JUCE parameter
 * layout. Both name the same eight identifiers in the same order, so an entry added to, removed
 * from or moved in one needs the same change in the other. The list is built once and shared,
 * while each call of the layout function creates new parameter objects and hands their ownership
 * to the caller.
 */
#include "dsp/correction/PostDSPEQValueTreeState.h"

#include "dsp/correction/PostDSPEQMetaParameters.h"

namespace PostDSPEQValueTreeState
{
const std::vector<juce::String>& getAllParameterIDs()
{
    // Built on the first call, which C++ makes safe even when several threads arrive together; the
    // returned reference stays valid until the program's static objects are destroyed.
    static const std::vector<juce::String> all { ids::enabled,        ids::gainDb,         ids::wetDry,
                                                 ids::firSize,        ids::useSosFilters,  ids::firLinearPhase,
                                                 ids::sosOversample,  ids::sosFreqSpacing };
    return all;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using juce::ParameterID;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The last argument is an index into the string array, so 1 starts the stage as "On".
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (ParameterID { ids::enabled, 1 },
                                                                     "Post-DSP EQ Enabled",
                                                                     juce::StringArray { "Off", "On" }, 1));
    // In dB, in steps of 0.1; the skew of 1 keeps the range linear, and the default of 0 leaves
    // the level unchanged.
    layout.add (std::make_unique<juce::AudioParameterFloat> (ParameterID { ids::gainDb, 1 },
                                                             "Post-DSP EQ Gain",
                                                             juce::NormalisableRange<float> (-12.0f, 12.0f, 0.1f, 1.0f),
                                                             0.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (ParameterID { ids::wetDry, 1 },
                                                             "Post-DSP EQ Wet/Dry",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f, 1.0f, 1.0f),
                                                             100.0f));
    // The value is a choice index, not a length: index i stands for 4096 << i, so the default 2
    // gives 16384. Reordering the strings would change what a saved index means.
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (
        ParameterID { ids::firSize, 1 },
        "Post-DSP EQ FIR Size",
        juce::StringArray { "4096", "8192", "16384", "32768", "65536" },
        2));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (ParameterID { ids::useSosFilters, 1 },
                                                                   "Post-DSP EQ Use SOS Filters", false));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (ParameterID { ids::firLinearPhase, 1 },
                                                                   "Post-DSP EQ FIR Linear Phase", false));
    // Index 0 is "OFF"; the default 1 selects "176/192".
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterChoice> (ParameterID { ids::sosOversample, 1 },
                                                                     "Post-DSP EQ SOS Oversample",
                                                                     juce::StringArray { "OFF", "176/192", "352/384" },
                                                                     1));
    layout.add (std::make_unique<PostDSPEQMetaAudioParameterBool> (ParameterID { ids::sosFreqSpacing, 1 },
                                                                   "Post-DSP EQ SOS Frequency Spacing", false));
    return layout;
}
} // namespace PostDSPEQValueTreeState
