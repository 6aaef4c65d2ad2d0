#pragma once

#include <juce_core/juce_core.h>

/** Outcome of writing a preset file. */
struct PresetSaveResult
{
    bool success = false;
    int parametersSaved = 0;
    juce::String errorMessage;
    juce::String filePath;
    /** Nothing was written because there was nothing to write (no parameter of the group
        could be read), as opposed to a write that failed. */
    bool nothingToWrite = false;
};
