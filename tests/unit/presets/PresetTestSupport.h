/*
 * Helpers shared by the preset tests: a folder that lives as long as its object, text files
 * written in one call, and parameter access in real units instead of the host's 0 to 1 range.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace presets_test
{
/** A fresh empty folder under the temporary home, removed with the object. */
class ScratchFolder
{
public:
    ScratchFolder()
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getNonexistentChildFile ("presets_test", "", false))
    {
        // Created at once so that the name is taken: a second ScratchFolder in the same test then
        // gets a different one.
        folder.createDirectory();
    }

    ~ScratchFolder() { folder.deleteRecursively(); }

    const juce::File& get() const noexcept { return folder; }
    // Only builds a path, which may include subfolders; nothing is created on disk.
    juce::File child (const juce::String& name) const { return folder.getChildFile (name); }

private:
    juce::File folder;
};

// The id must exist in the tree, since the pointer is used unchecked; the same holds for setPlain.
inline float plainValue (juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* parameter = tree.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

inline void setPlain (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float value)
{
    auto* parameter = tree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Root attribute names of an element, in order. */
inline juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

// Returns the same file, so a call can be nested inside the one under test.
inline juce::File writeText (const juce::File& file, const juce::String& text)
{
    file.replaceWithText (text);
    return file;
}
} // namespace presets_test
