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
    root.setAttribute ("parameterGroupId", groupKey);
    root.setAttribute ("isFactory", "0");
}

juce::String canonicalWriteKey (const juce::String& groupKey)
{
    return PresetService::toCanonicalGroupId (groupKey);
}

namespace
{
void addVersionStampAndUuid (juce::XmlElement& root, const PresetSaveTarget& target)
{
    root.setAttribute ("version", getNextPresetVersion (target.file));
    root.setAttribute ("client_updated_at", makeTimeStamp());
    root.setAttribute ("preset_uuid", getPresetUuidForWrite (target.file, target.presetUuid));
}

PresetSaveResult finishWrite (const juce::XmlElement& root, const juce::File& file, int parametersSaved)
{
    PresetSaveResult result;

    if (! writePresetFile (root, file))
    {
        result.errorMessage = "Failed to write preset file: " + file.getFullPathName();
        return result;
    }

    result.success = true;
    result.parametersSaved = parametersSaved;
    result.filePath = file.getFullPathName();
    return result;
}
} // namespace

PresetSaveResult saveFullStatePreset (const juce::File& folder, const juce::String& name,
                                      const juce::String& description, juce::AudioProcessorValueTreeState& mainTree)
{
    const auto target = resolvePresetSaveTarget (folder, name, PresetSaveRule::fullState);

    juce::ValueTree content (mainTree.state.getType());
    int saved = 0;

    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
    {
        if (auto* parameter = mainTree.getParameter (juce::String (id)))
        {
            const auto plain = (double) parameter->convertFrom0to1 (parameter->getValue());
            content.appendChild (juce::ValueTree ("PARAM", { { "id", juce::String (id) }, { "value", plain } }), nullptr);
            ++saved;
        }
    }

    auto root = content.createXml();

    // createXml puts nothing on the root, so the header comes first in attribute order.
    addCommonHeader (*root, name, description.isEmpty() ? juce::String ("User full state preset") : description, "FULL_STATE");
    addVersionStampAndUuid (*root, target);
    return finishWrite (*root, target.file, saved);
}

PresetSaveResult saveParameterGroupPreset (const juce::File& folder, const juce::String& name,
                                           const juce::String& description, const juce::String& groupKey,
                                           juce::AudioProcessorValueTreeState& mainTree,
                                           juce::AudioProcessorValueTreeState* correctionTree)
{
    const auto key = canonicalWriteKey (groupKey);
    const bool correction = key == "POSTDSPEQ";
    auto* tree = correction ? correctionTree : &mainTree;

    PresetSaveResult result;

    if (tree == nullptr)
    {
        result.errorMessage = "PostDSPEQ VTS unavailable for category: " + groupKey;
        return result;
    }

    const auto target = resolvePresetSaveTarget (folder, name, PresetSaveRule::parameterGroup);

    juce::XmlElement root ("PARAMETERS");
    addCommonHeader (root, name, description.isEmpty() ? "User " + key + " preset" : description, key);
    addVersionStampAndUuid (root, target);

    if (groupKey != key.toLowerCase())
        root.setAttribute ("lookupId", groupKey);

    const bool stageTwoKey = groupKey.containsIgnoreCase ("l2");
    int saved = 0;

    for (const auto& id : PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (key).parameterIds)
    {
        const juce::String parameterId (id);

        if (auto* parameter = tree->getParameter (parameterId))
        {
            if (parameterId == "enabledSimpleLimiter2Slot1" && stageTwoKey)
                root.setAttribute (parameterId, "1");
            else
                PresetService::saveParameterToXml (parameter, parameterId, &root);

            saved += root.hasAttribute (parameterId) ? 1 : 0;
        }
    }

    if (key == "PROFILE" || key == "EQ_FULL")
        for (const char* property : { "htProfile0Path", "htProfile1Path", "htProfile0Name", "htProfile1Name",
                                      "htProfile0Ref", "htProfile1Ref", "profile0_blob", "profile1_blob" })
            root.setAttribute (property, mainTree.state.getProperty (property).toString());

    if (saved == 0)
    {
        result.errorMessage = "No parameters saved for group: " + key;
        return result;
    }

    return finishWrite (root, target.file, saved);
}

PresetSaveResult saveGraphLayoutPreset (const juce::File& folder, const juce::String& name,
                                        const juce::String& description, bool splitPanel,
                                        const juce::String& storedLayoutText, const juce::String& defaultLayoutText)
{
    const auto key = juce::String (splitPanel ? "GRAPHS_SPLIT" : "GRAPHS_FULL");
    const auto target = resolvePresetSaveTarget (folder, name, PresetSaveRule::parameterGroup);

    juce::XmlElement root ("GRAPHS_PRESET");
    root.setAttribute ("name", name);
    root.setAttribute ("description", description.isEmpty() ? juce::String ("User graph layout preset") : description);
    root.setAttribute ("category", key);
    root.setAttribute ("parameterGroupId", key);
    root.setAttribute ("panel", splitPanel ? "split" : "full");
    root.setAttribute ("isFactory", "0");
    addVersionStampAndUuid (root, target);

    auto layout = storedLayoutText.isNotEmpty() ? XmlTextGuard::parse (storedLayoutText) : nullptr;

    if (layout == nullptr || ! layout->getTagName().equalsIgnoreCase ("GraphLayout"))
        layout = XmlTextGuard::parse (defaultLayoutText);

    if (layout != nullptr)
        root.addChildElement (layout.release());

    return finishWrite (root, target.file, 0);
}
} // namespace PresetFileWriter
