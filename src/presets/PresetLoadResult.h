#pragma once

#include <juce_core/juce_core.h>

/** Outcome of loading a preset file. Callers act on `success` only. */
struct PresetLoadResult
{
    bool success = false;
    int parametersLoaded = 0;
    juce::String errorMessage;
};
