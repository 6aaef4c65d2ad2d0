#pragma once

#include "processor/MultibandParameterSnapshot.h"

#include <juce_core/juce_core.h>

/** Keeps the real-time snapshot in step with the host parameters. Called synchronously on
    whichever thread changed a parameter; it only compares identifiers and stores atomics, so it
    is safe on the audio thread too. */
class ParameterUpdateManager
{
public:
    /** Value is the unnormalised value: 0/1 for a boolean, the 0-based index for a choice.
        Identifiers match exactly (case-sensitive); any other identifier changes nothing. */
    void updateParameter (const juce::String& parameterID, float value) noexcept;

    MultibandParameterSnapshot activeSnapshot;
};
