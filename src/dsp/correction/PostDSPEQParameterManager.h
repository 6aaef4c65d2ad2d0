#pragma once

#include "dsp/correction/PostDSPEQParameterSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Current values of the eight correction parameters, clamped to what the engine accepts.
    Safe to update from any thread, the audio thread included: it only stores atomics. */
class PostDSPEQParameterManager
{
public:
    PostDSPEQParameterManager() = default;

    /** Stores one parameter's plain value; identifiers that are not correction parameters are
        ignored. */
    void updateParameter (const juce::String& parameterID, float value) noexcept;

    /** Reloads every value from the tree, e.g. after the tree was replaced wholesale. Values
        whose parameter the tree lacks keep what they held. */
    void initializeFromVTS (juce::AudioProcessorValueTreeState& tree);

    /** Same fields and defaults as the engine's snapshot. */
    PostDSPEQParameterSnapshot values;

private:
    JUCE_DECLARE_NON_COPYABLE (PostDSPEQParameterManager)
};
