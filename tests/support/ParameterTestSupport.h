#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace mendora::test
{
/** Sets a parameter of the tree to a plain (unnormalised) value the way a host would. */
inline void setPlainValue (juce::AudioProcessorValueTreeState& tree, const char* id, float plain)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id));
    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return;
    }
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

/** The plain (unnormalised) value a parameter of the tree holds now. */
inline float plainValueOf (juce::AudioProcessorValueTreeState& tree, const char* id)
{
    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (tree.getParameter (id));
    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return 0.0f;
    }
    return parameter->convertFrom0to1 (parameter->getValue());
}
} // namespace mendora::test
