/*
 * Builds user presets as XML in memory and hands them to disk. A save or rewrite entry point first
 * settles a PresetSaveTarget, by looking for the name in a folder or by taking a given file as it
 * is. The root element is then filled with header, stamp and content, and finishWrite turns the
 * outcome of the write into a PresetSaveResult. Version and identifier may be read from files
 * already on disk, so the stamping has to happen before anything is written. No state is kept
 * between calls.
 */
#include "presets/PresetFileWriter.h"
#include "processor/XmlTextGuard.h"

#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetService.h"

namespace PresetFileWriter
{
juce::String makeTimeStamp()
{
    return juce::Time::getCurrentTime().toISO8601 (true);
}

bool writePresetFile (const juce::XmlElement& root, const juce::File& file)
{
    return root.writeTo (file, juce::XmlElement::TextFormat());
}

void addCommonHeader (juce::XmlElement& root, const juce::String& name, const juce::String& description,
                      const juce::String& groupKey)
{
    root.setAttribute ("name", name);
    root.setAttribute ("description", description);
    root.setAttribute ("category", groupKey);
    // Both attributes carry the same key, so a reader may go by either one.
    root.setAttribute ("parameterGroupId", groupKey);
    root.setAttribute ("isFactory", "0");
}

juce::String canonicalWriteKey (const juce::String& groupKey)
{
    return PresetService::toCanonicalGroupId (groupKey);
}

bool writePresetSave (const juce::XmlElement& root, const PresetSaveTarget& target)
{
    if (! writePresetFile (root, target.file))
        return false;

    // An empty path means there is nothing to replace. The second test keeps the file just written
    // from being deleted when both members name the same file. The return value speaks only of the
    // write, not of this removal.
    if (target.replaces.getFullPathName().isNotEmpty() && target.replaces != target.file)
        target.replaces.deleteFile();

    return true;
}

namespace
{
void addVersionStampAndUuid (juce::XmlElement& root, const PresetSaveTarget& target)
{
    // The version comes from versionSource and not from the file to be written, because on a
    // rename that file does not exist yet and would start again at 1. An earlier file with version
    // "4" therefore gives 5 under its new name.
    root.setAttribute ("version", getNextPresetVersion (target.versionSource));
    root.setAttribute ("client_updated_at", makeTimeStamp());
    // The planners in use here already supply a valid identifier, so it is returned at once and
    // target.file is not parsed.
    root.setAttribute ("preset_uuid", getPresetUuidForWrite (target.file, target.presetUuid));
}

PresetSaveResult finishWrite (const juce::XmlElement& root, const PresetSaveTarget& target, int parametersSaved)
{
    PresetSaveResult result;

    if (! writePresetSave (root, target))
    {
        // The path is reported on failure as well as on success. Results returned before
        // finishWrite, such as for a missing tree, carry no path.
        result.errorMessage = "Failed to write preset file: " + target.file.getFullPathName();
        result.filePath = target.file.getFullPathName();
        return result;
    }

    result.success = true;
    result.parametersSaved = parametersSaved;
    result.filePath = target.file.getFullPathName();
    return result;
}

// The in-place target of a resave: the file itself, its listed (else stored, else new) uuid.
PresetSaveTarget inPlaceTarget (const juce::File& file, const juce::String& listedUuid)
{
    // The file is also its own version source, and the empty last member means that
    // writePresetSave removes nothing afterwards.
    return { file, getPresetUuidForWrite (file, listedUuid), file, {} };
}

PresetSaveResult writeParameterGroup (const PresetSaveTarget& target, const juce::String& name, const juce::String& description,
                                      const juce::String& groupKey, juce::AudioProcessorValueTreeState& mainTree,
                                      juce::AudioProcessorValueTreeState* correctionTree)
{
    // Two spellings are used from here on: key selects the tree, the parameter list and the
    // header, while groupKey stays exactly as the caller gave it.
    const auto key = canonicalWriteKey (groupKey);
    const bool correction = key == "POSTDSPEQ";
    // Only the correction tree can be null, since the main tree arrives by reference. The null
    // test below therefore concerns POSTDSPEQ alone.
    auto* tree = correction ? correctionTree : &mainTree;

    PresetSaveResult result;

    if (tree == nullptr)
    {
        result.errorMessage = "PostDSPEQ VTS unavailable for category: " + groupKey;
        return result;
    }

    juce::XmlElement root ("PARAMETERS");
    addCommonHeader (root, name, description.isEmpty() ? "User " + key + " preset" : description, key);
    addVersionStampAndUuid (root, target);

    // Keeps the caller's spelling unless it is just the lower-case key. With key SIMPLE_L1,
    // "simple_l1" adds no attribute, but "SIMPLE_L1" or an alias is stored as lookupId.
    if (groupKey != key.toLowerCase())
        root.setAttribute ("lookupId", groupKey);

    const bool stageTwoKey = groupKey.containsIgnoreCase ("l2");
    int saved = 0;

    // The group is returned by value, and binding the loop to its member keeps that temporary
    // alive until the loop ends. A group with an empty list leaves saved at 0.
    for (const auto& id : PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (key).parameterIds)
    {
        const juce::String parameterId (id);

        if (auto* parameter = tree->getParameter (parameterId))
        {
            // A group key containing "l2" stores this switch as on, whatever the live parameter
            // says. For other groups that list the same id, the current value is saved.
            if (parameterId == "enabledSimpleLimiter2Slot1" && stageTwoKey)
                root.setAttribute (parameterId, "1");
            else
                PresetService::saveParameterToXml (parameter, parameterId, &root);

            // Counts what really reached the root, so a parameter for which no attribute was set
            // does not make the preset look filled.
            saved += root.hasAttribute (parameterId) ? 1 : 0;
        }
    }

    // These values are properties of the main state, not parameters, so the loop above cannot
    // reach them. A property that is not set becomes an empty attribute, and none of them adds to
    // saved.
    if (key == "PROFILE" || key == "EQ_FULL")
        for (const char* property : { "htProfile0Path", "htProfile1Path", "htProfile0Name", "htProfile1Name",
                                      "htProfile0Ref", "htProfile1Ref", "profile0_blob", "profile1_blob" })
            root.setAttribute (property, mainTree.state.getProperty (property).toString());

    // Returns before any file is touched, so an earlier preset of this name stays as it is.
    // nothingToWrite lets the caller tell this case from a failed write.
    if (saved == 0)
    {
        result.errorMessage = "No parameters saved for group: " + key;
        result.nothingToWrite = true;
        return result;
    }

    return finishWrite (root, target, saved);
}

PresetSaveResult writeGraphLayout (const PresetSaveTarget& target, const juce::String& name, const juce::String& description,
                                   bool splitPanel, const juce::String& storedLayoutText, const juce::String& defaultLayoutText)
{
    const auto key = juce::String (splitPanel ? "GRAPHS_SPLIT" : "GRAPHS_FULL");

    juce::XmlElement root ("GRAPHS_PRESET");
    root.setAttribute ("name", name);
    root.setAttribute ("description", description.isEmpty() ? juce::String ("User graph layout preset") : description);
    root.setAttribute ("category", key);
    root.setAttribute ("parameterGroupId", key);
    root.setAttribute ("panel", splitPanel ? "split" : "full");
    root.setAttribute ("isFactory", "0");
    addVersionStampAndUuid (root, target);

    // Empty text skips the parser. A null layout and one with another root tag both lead to the
    // default text below; the tag comparison ignores case.
    auto layout = storedLayoutText.isNotEmpty() ? XmlTextGuard::parse (storedLayoutText) : nullptr;

    if (layout == nullptr || ! layout->getTagName().equalsIgnoreCase ("GraphLayout"))
        layout = XmlTextGuard::parse (defaultLayoutText);

    // addChildElement takes ownership of the raw pointer, hence release(). If the default text
    // does not parse either, the preset is written without a layout child.
    if (layout != nullptr)
        root.addChildElement (layout.release());

    return finishWrite (root, target, 0);
}
} // namespace

PresetSaveResult saveFullStatePreset (const juce::File& folder, const juce::String& name,
                                      const juce::String& description, juce::AudioProcessorValueTreeState& mainTree)
{
    const auto target = resolvePresetSaveTarget (folder, name, PresetSaveRule::fullState);

    // Values are collected in a separate tree, so the live state is not changed and no undo step
    // arises.
    juce::ValueTree content (mainTree.state.getType());
    int saved = 0;

    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
    {
        if (auto* parameter = mainTree.getParameter (juce::String (id)))
        {
            // getValue is normalised to 0..1, and the file holds the value in the parameter's own
            // range. On a linear range of 0 to 200, a stored 0.25 is written as 50.
            const auto plain = (double) parameter->convertFrom0to1 (parameter->getValue());
            content.appendChild (juce::ValueTree ("PARAM", { { "id", juce::String (id) }, { "value", plain } }), nullptr);
            ++saved;
        }
    }

    auto root = content.createXml();

    // createXml puts nothing on the root, so the header comes first in attribute order.
    addCommonHeader (*root, name, description.isEmpty() ? juce::String ("User full state preset") : description, "FULL_STATE");
    addVersionStampAndUuid (*root, target);
    return finishWrite (*root, target, saved);
}

PresetSaveResult saveParameterGroupPreset (const juce::File& folder, const juce::String& name,
                                           const juce::String& description, const juce::String& groupKey,
                                           juce::AudioProcessorValueTreeState& mainTree,
                                           juce::AudioProcessorValueTreeState* correctionTree)
{
    return writeParameterGroup (resolvePresetSaveTarget (folder, name, PresetSaveRule::parameterGroup), name, description,
                                groupKey, mainTree, correctionTree);
}

PresetSaveResult saveGraphLayoutPreset (const juce::File& folder, const juce::String& name,
                                        const juce::String& description, bool splitPanel,
                                        const juce::String& storedLayoutText, const juce::String& defaultLayoutText)
{
    return writeGraphLayout (resolvePresetSaveTarget (folder, name, PresetSaveRule::parameterGroup), name, description,
                             splitPanel, storedLayoutText, defaultLayoutText);
}

PresetSaveResult rewriteParameterGroupPreset (const juce::File& file, const juce::String& name,
                                              const juce::String& description, const juce::String& groupKey,
                                              juce::AudioProcessorValueTreeState& mainTree,
                                              juce::AudioProcessorValueTreeState* correctionTree,
                                              const juce::String& listedUuid)
{
    // No search by name takes place here: the file keeps its path even when the name attribute
    // changes, so the two may differ afterwards.
    return writeParameterGroup (inPlaceTarget (file, listedUuid), name, description, groupKey, mainTree, correctionTree);
}

PresetSaveResult rewriteGraphLayoutPreset (const juce::File& file, const juce::String& name,
                                           const juce::String& description, bool splitPanel,
                                           const juce::String& storedLayoutText, const juce::String& defaultLayoutText,
                                           const juce::String& listedUuid)
{
    return writeGraphLayout (inPlaceTarget (file, listedUuid), name, description, splitPanel, storedLayoutText,
                             defaultLayoutText);
}
} // namespace PresetFileWriter
