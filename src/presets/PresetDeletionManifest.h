#pragma once

#include <juce_core/juce_core.h>

/** Records the identifiers of deleted presets, with the time of their first recording, in
    "preset_deletions.json" in the shared folder. Nothing reads it back. The file is changed under
    a lock shared with other processes and replaced atomically, so the standalone and the plug-in
    deleting at the same time lose no entry. */
struct PresetDeletionManifest
{
    /** The root `preset_uuid` of a preset file, unchecked; empty when missing or unparsable. */
    static juce::String extractUuidFromPreset (const juce::File& presetFile);

    /** Appends the identifier (once, letter case counts) to the manifest; does nothing for an
        empty identifier. Failures are ignored: deleting a preset goes on regardless. */
    static void logDeletion (const juce::String& presetUuid);

    static juce::File getManifestFile();

    /** The lock file beside the manifest that writers hold while they change it. */
    static juce::File getLockFile();
};
