#pragma once

#include <juce_core/juce_core.h>

/** Outcome of writing a preset file. */
struct PresetSaveResult
{
    bool success = false;
    int parametersSaved = 0;
    juce::String errorMessage;
    juce::String filePath;
};
