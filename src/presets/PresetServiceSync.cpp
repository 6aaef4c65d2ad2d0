/*
 * Builds a preset for one limiter stage out of the live settings of the other, so that both stages
 * have a preset of the same name. It walks the target group's identifiers, finds the source
 * parameter behind each, and stores that parameter's value under the target's identifier. The
 * document is put together in memory and reaches the disk only once at least one value is in it.
 */
#include "presets/PresetService.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFileWriter.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetSyncMapper.h"

#include <algorithm>

namespace
{
// Stage-two thresholds are not copied from stage one; the save loop gives them a value of their
// own.
bool isSyncedStageTwoThreshold (const juce::String& id)
{
    return id == "thresholdLimiter2Slot1" || id == "thresholdSimpleLimiter2Slot1" || id == "standardThresholdL2S1"
        || id == "enhancedThresholdL2S1";
}
} // namespace

PresetSaveResult PresetService::saveSyncedLimiterPreset (const juce::String& presetName, const juce::String& sourceGroup,
                                                         const juce::String& targetGroup,
                                                         juce::AudioProcessorValueTreeState& mainTree)
{
    using PresetParameterGroups::PresetParameterGroupManager;

    PresetSaveResult result;
    const auto source = toCanonicalGroupId (sourceGroup);
    const auto target = toCanonicalGroupId (targetGroup);
    const auto sourceIds = PresetParameterGroupManager::getParameterGroup (source).parameterIds;
    const auto targetIds = PresetParameterGroupManager::getParameterGroup (target).parameterIds;

    if (targetIds.empty())
    {
        result.errorMessage = "No parameters found for target group: " + target;
        return result;
    }

    // The direction is read from the canonical names, so both keys must be converted before this
    // point.
    const bool fromStage1 = source.contains ("_L1");
    const bool toStage2 = target.contains ("_L2");

    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (target);

    // The folder has to exist before a save target is resolved inside it.
    if (! folder.isDirectory() && ! folder.createDirectory())
    {
        result.errorMessage = "Could not create target directory for: " + target;
        return result;
    }

    const auto saveTarget = resolvePresetSaveTarget (folder, presetName, PresetSaveRule::parameterGroup);

    juce::XmlElement root ("PARAMETERS");
    root.setAttribute ("name", presetName);
    root.setAttribute ("description", "User " + target + " preset (synced)");
    root.setAttribute ("category", target);
    root.setAttribute ("parameterGroupId", target);
    root.setAttribute ("isFactory", "0");
    root.setAttribute ("version", getNextPresetVersion (saveTarget.versionSource));
    root.setAttribute ("client_updated_at", PresetFileWriter::makeTimeStamp());
    root.setAttribute ("syncedFrom", source);
    root.setAttribute ("lookupId", target);
    root.setAttribute ("preset_uuid", getPresetUuidForWrite (saveTarget.file, saveTarget.presetUuid));

    const auto& mapper = PresetSyncMapper::getInstance();
    int saved = 0;

    for (const auto& stdId : targetIds)
    {
        const juce::String id (stdId);

        if (toStage2 && id == "enabledSimpleLimiter2Slot1")
        {
            // Always stored as on, whatever the live switch says, and counted as saved.
            root.setAttribute (id, "1");
            ++saved;
            continue;
        }

        if (toStage2 && isSyncedStageTwoThreshold (id))
        {
            auto* own = mainTree.getParameter (id);

            // Coming from stage one, or with no such parameter, the threshold is stored as 0.
            // Otherwise its own live value is kept.
            if (fromStage1 || own == nullptr)
                root.setAttribute (id, 0.0);
            else
                saveParameterToXml (own, id, &root);

            ++saved;
            continue;
        }

        // The lookup runs backwards, from target to source: when saving stage two from stage one,
        // the stage-two identifier is mapped to the stage-one parameter that supplies its value.
        const auto counterpart = fromStage1 ? mapper.mapL2ToL1 (stdId) : mapper.mapL1ToL2 (stdId);
        const bool inSource = ! counterpart.empty()
                           && std::find (sourceIds.begin(), sourceIds.end(), counterpart) != sourceIds.end();

        auto* parameter = inSource ? mainTree.getParameter (juce::String (counterpart)) : nullptr;

        // Without a counterpart in the source group, the target's own live value is saved instead.
        if (parameter == nullptr)
            parameter = mainTree.getParameter (id);

        if (parameter != nullptr)
        {
            saveParameterToXml (parameter, id, &root);
            // Checks the attribute because saveParameterToXml writes nothing for a parameter class
            // it does not know.
            saved += root.hasAttribute (id) ? 1 : 0;
        }
    }

    if (saved == 0)
    {
        result.errorMessage = "No parameters saved for synced preset: " + target;
        return result;
    }

    if (! PresetFileWriter::writePresetSave (root, saveTarget))
    {
        result.errorMessage = "Failed to write synced preset file: " + saveTarget.file.getFullPathName();
        return result;
    }

    result.success = true;
    result.parametersSaved = saved;
    result.filePath = saveTarget.file.getFullPathName();
    return result;
}
