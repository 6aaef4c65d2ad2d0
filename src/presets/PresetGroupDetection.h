#pragma once

#include <juce_core/juce_core.h>

namespace PresetGroupDetection
{
/** The parameter group key of a preset file, told from the folders on its path and, failing
    those, from keywords in its file name. The preset browser's listing takes a preset's group
    from here, never from the file's own `parameterGroupId`. */
juce::String detectParameterGroupFromPath (const juce::File& presetFile);
} // namespace PresetGroupDetection
