#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "presets/PresetLoadResult.h"
#include "presets/PresetSaveResult.h"

/** Turns preset files back into parameter values and writes the stage-partner limiter preset.
    Message thread only; no state of its own. Error texts are for logs, never shown. */
struct PresetService
{
    /** Loads a PARAMETERS file into the main tree, or into the correction tree for the
        correction group. Honours the level locks and the factory drive rule. */
    static PresetLoadResult loadParameterGroupPreset (const juce::File& file, const juce::String& category,
                                                      juce::AudioProcessorValueTreeState& mainTree,
                                                      juce::AudioProcessorValueTreeState* correctionTree);

    /** Loads the id/value children of a full-state file into the main tree. */
    static PresetLoadResult loadFullStatePreset (const juce::File& file, juce::AudioProcessorValueTreeState& mainTree);

    /** Sets the parameter from the element's attribute of that ID; true when a value was set. A
        value that reads as NaN counts as absent. */
    static bool loadParameterFromXml (juce::RangedAudioParameter* parameter, const juce::String& parameterId,
                                      juce::XmlElement* root);

    /** Writes the parameter's current value as the attribute, encoded by parameter class. */
    static void saveParameterToXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                    juce::XmlElement* element);

    static bool isMeterParameterLockedForPresetLoad (const juce::String& parameterId,
                                                     juce::AudioProcessorValueTreeState& mainTree);
    static int getFactoryDriveMode (juce::AudioProcessorValueTreeState& mainTree);
    static bool isPostDSPEQCategory (const juce::String& category);
    static juce::String toCanonicalGroupId (const juce::String& groupKey);

    /** Writes the partner stage's preset of the same name from the live parameters, carrying the
        source stage's values over to the partner's parameter IDs. */
    static PresetSaveResult saveSyncedLimiterPreset (const juce::String& presetName, const juce::String& sourceGroup,
                                                     const juce::String& targetGroup,
                                                     juce::AudioProcessorValueTreeState& mainTree);
};
