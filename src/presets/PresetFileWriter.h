#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/PresetIdentity.h"
#include "presets/PresetSaveResult.h"

/** Writers of the user preset kinds: full state, parameter group and graph layout. Each finds the
    file of the same name in the folder, keeps its identifier, raises its version and writes
    through a temporary sibling, so a failed write leaves the previous file as it was. */
namespace PresetFileWriter
{
/** The write time as local ISO-8601 with dividers and milliseconds. */
juce::String makeTimeStamp();

/** The default XML text form (declaration, CR LF, two-space indent, wrap at 60). */
bool writePresetFile (const juce::XmlElement& root, const juce::File& file);

/** Writes the planned save; only after the write succeeded is the earlier file it replaces
    removed. */
bool writePresetSave (const juce::XmlElement& root, const PresetSaveTarget& target);

/** Sets name, description, category, parameterGroupId and isFactory "0", in that order. */
void addCommonHeader (juce::XmlElement& root, const juce::String& name, const juce::String& description,
                      const juce::String& groupKey);

/** The group key as written into `category` and `parameterGroupId`. */
juce::String canonicalWriteKey (const juce::String& groupKey);

/** Root element named after the main tree's state type, one PARAM child per full-state
    parameter the tree has. */
PresetSaveResult saveFullStatePreset (const juce::File& folder, const juce::String& name,
                                      const juce::String& description, juce::AudioProcessorValueTreeState& mainTree);

/** Root PARAMETERS with one attribute per parameter of the group; the correction group reads the
    correction tree. Nothing is written when no parameter attribute could be set. */
PresetSaveResult saveParameterGroupPreset (const juce::File& folder, const juce::String& name,
                                           const juce::String& description, const juce::String& groupKey,
                                           juce::AudioProcessorValueTreeState& mainTree,
                                           juce::AudioProcessorValueTreeState* correctionTree);

/** Root GRAPHS_PRESET with the layout document of the panel mode as its child; the default
    layout text stands in when the stored text is empty or not a GraphLayout document. */
PresetSaveResult saveGraphLayoutPreset (const juce::File& folder, const juce::String& name,
                                        const juce::String& description, bool splitPanel,
                                        const juce::String& storedLayoutText, const juce::String& defaultLayoutText);

/** The in-place forms for a resave: the given file is rewritten under its own path, keeping the
    listed identifier (else the file's, else a new one) and raising its version. */
PresetSaveResult rewriteParameterGroupPreset (const juce::File& file, const juce::String& name,
                                              const juce::String& description, const juce::String& groupKey,
                                              juce::AudioProcessorValueTreeState& mainTree,
                                              juce::AudioProcessorValueTreeState* correctionTree,
                                              const juce::String& listedUuid);
PresetSaveResult rewriteGraphLayoutPreset (const juce::File& file, const juce::String& name,
                                           const juce::String& description, bool splitPanel,
                                           const juce::String& storedLayoutText, const juce::String& defaultLayoutText,
                                           const juce::String& listedUuid);
} // namespace PresetFileWriter
