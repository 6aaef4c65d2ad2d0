#pragma once

#include <juce_core/juce_core.h>

/** Identifiers, versions and the choice of the file a preset save writes. Stateless; message
    thread. Unreadable or unparsable files read as having no identifier and no version. */

/** 36 characters 8-4-4-4-12, hyphens at 8, 13, 18 and 23, hexadecimal digits in either case. */
bool isValidPresetUuid (const juce::String& text);

/** A new lower-case version-4 identifier from the system random generator. */
juce::String createPresetUuid();

/** The preferred identifier when valid; else the file's valid `preset_uuid`; else a new one. */
juce::String getPresetUuidForWrite (const juce::File& existingPreset, const juce::String& preferredUuid);

/** The file's root `preset_uuid` when the file parses and the identifier is valid; else empty. */
juce::String getPresetUuidFromXmlIfValid (const juce::File& presetFile);

/** The version to write into this file: its stored version plus one (saturating), or 1. */
int getNextPresetVersion (const juce::File& presetFile);

/** The first "*.xml" file directly in the folder whose root `name` equals the name exactly. */
juce::File findPresetFileByXmlNameInDirectory (const juce::File& folder, const juce::String& presetName);

/** Reads text as C's integer reading does (leading white space, optional sign, digits; 0 when
    no digit leads), saturating at the int range instead of overflowing. */
int readPresetInteger (const juce::String& text);

/** The "*.xml" files of a folder (optionally of its whole sub-tree). Links that lead out of the
    folder are not followed, so a scan stays inside the preset tree. */
juce::Array<juce::File> findPresetXmlFiles (const juce::File& folder, bool recursive);

enum class PresetSaveRule
{
    parameterGroup, // group, graph-layout and stage-partner writers
    fullState
};

/** Where a save of the named preset goes, and the identifier it carries. Planning touches no
    file: the new content is written first, and an earlier file of the preset under another name
    is removed only once that write succeeded, so a failed write leaves every file as it was. */
struct PresetSaveTarget
{
    juce::File file;          // written
    juce::String presetUuid;
    juce::File versionSource; // the file whose version the write raises
    juce::File replaces;      // removed after a successful write; empty when nothing is
};

PresetSaveTarget resolvePresetSaveTarget (const juce::File& folder, const juce::String& presetName, PresetSaveRule rule);
