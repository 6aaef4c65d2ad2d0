#pragma once

#include <juce_core/juce_core.h>

/** File names of presets: the sanitised preset name, the identifier token " [id=...]" and ".xml". */
namespace PresetFilenameUtils
{
/** Longest sanitised name in UTF-8 bytes; leaves room for the token, the extension and the
    temporary sibling the writer makes, within the usual 255-byte name limit. */
constexpr int maxSanitisedNameBytes = 180;

/** The name made safe for a file name: line breaks and tabs become spaces, path and control
    characters "_", runs of spaces one space, capped in bytes on a character boundary; "Preset"
    when nothing is left. */
juce::String sanitisePresetName (const juce::String& presetName);

/** sanitised name + " [id=" + token + "].xml". A token that is not a valid preset identifier is
    left out (sanitised name + ".xml"), so no outside text ever reaches the file name. */
juce::String buildPresetXmlFilenameWithIdToken (const juce::String& presetName, const juce::String& idToken);

/** The name without its last identifier token, when that token ends the name (trailing white
    space allowed); otherwise the name unchanged. */
juce::String stripIdToken (const juce::String& name);
} // namespace PresetFilenameUtils
