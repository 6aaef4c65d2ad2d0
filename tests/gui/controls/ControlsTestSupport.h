/*
 * Supplies a processor whose parameter tree holds two choice lists of different length, a switch
 * and a small integer range, so that a control can be attached to each kind. The layout builder is
 * static because its result goes to the base constructor, which runs before the derived object
 * exists.
 */
#pragma once

#include "support/ProcessorDouble.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace mendora::test::controls
{
/** The smallest processor that can carry a parameter tree, for attachment tests. */
class ParameterHost : public ui::ProcessorDouble
{
public:
    ParameterHost()
        : ProcessorDouble (makeLayout())
    {
    }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "three", 1 }, "Three",
                                                                  juce::StringArray { "a", "b", "c" }, 0));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "five", 1 }, "Five",
                                                                  juce::StringArray { "a", "b", "c", "d", "e" }, 0));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "flag", 1 }, "Flag", false));
        // The range is 1 to 5 with default 1, so a value of 3 normalises to (3 - 1) / 4 = 0.5.
        layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "count", 1 }, "Count", 1, 5, 1));
        return layout;
    }
};
} // namespace mendora::test::controls
