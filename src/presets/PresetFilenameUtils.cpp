/*
 * Converts preset names to file names and back. Cleaning comes first and the byte cap after it,
 * and the identifier token is added last, so the cap can never cut into the token.
 */
#include "presets/PresetFilenameUtils.h"

#include "presets/PresetIdentity.h"

namespace PresetFilenameUtils
{
namespace
{
juce::String capInBytes (const juce::String& text, int maxBytes)
{
    if ((int) text.getNumBytesAsUTF8() <= maxBytes)
        return text;

    juce::String result;
    int bytes = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto character = *p;
        const int length = (int) juce::CharPointer_UTF8::getBytesRequiredFor (character);

        // Stops at the first character that does not fit instead of trying later, shorter ones, so
        // the result stays a true prefix. With 179 of 180 bytes used, a two-byte character ends
        // the name at 179.
        if (bytes + length > maxBytes)
            break;

        result += juce::String::charToString (character);
        bytes += length;
    }

    return result;
}
} // namespace

juce::String sanitisePresetName (const juce::String& presetName)
{
    auto name = presetName.trim();

    if (name.isEmpty())
        name = "Preset";

    // Has to run before the loop below, which would turn these control characters into "_".
    name = name.replaceCharacters ("\t\r\n", "   ");

    juce::String cleaned;
    cleaned.preallocateBytes (name.getNumBytesAsUTF8());

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const bool forbidden = juce::String ("\\/:*?\"<>|").containsChar (c) || c < 0x20 || c == 0x7f;
        cleaned += forbidden ? juce::String ("_") : juce::String::charToString (c);
    }

    // One pass only halves a run: four spaces become two, then one.
    while (cleaned.contains ("  "))
        cleaned = cleaned.replace ("  ", " ");

    // The cut can leave a space at the end, so trimming follows it.
    cleaned = capInBytes (cleaned, maxSanitisedNameBytes).trim();
    return cleaned.isEmpty() ? juce::String ("Preset") : cleaned;
}

juce::String buildPresetXmlFilenameWithIdToken (const juce::String& presetName, const juce::String& idToken)
{
    const auto name = sanitisePresetName (presetName);

    if (! isValidPresetUuid (idToken))
        return name + ".xml";

    return name + " [id=" + idToken + "].xml";
}

juce::String stripIdToken (const juce::String& name)
{
    const int tokenStart = name.lastIndexOf (" [id=");

    if (tokenStart < 0 || ! name.trimEnd().endsWithChar (']'))
        return name;

    return name.substring (0, tokenStart);
}
} // namespace PresetFilenameUtils
