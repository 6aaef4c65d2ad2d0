/*
 * Reads a preset file, pushes its values into live parameters and then records it as the current
 * preset. Both loaders take the same path: parse, pick the list of identifiers to apply, set each
 * one clamped to its range, and count what was set or held back by a lock. The list decides what
 * is applied, so extra values in a file are ignored. The current-preset properties are written
 * last, and only if the file had some effect or a lock kept its values out; every error return
 * leaves them as they were.
 */
#include "presets/PresetService.h"
#include "processor/XmlTextGuard.h"

#include "presets/PresetFilenameUtils.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetIdentity.h"

#include <cmath>
#include <unordered_map>

namespace
{
// Thresholds that may be absent from a file without keeping their live value: the loaders set them
// to 0, so a value from the previously loaded preset does not linger.
bool isStageTwoThreshold (const juce::String& id)
{
    return id == "thresholdLimiter2Slot1" || id == "standardThresholdL2S1" || id == "enhancedThresholdL2S1";
}

// A value that reads as NaN carries nothing usable: it counts as absent.
bool hasUsableValue (const juce::XmlElement& root, const juce::String& id)
{
    // Only NaN is rejected here. Text that is not a number reads as 0 in JUCE, so it still counts
    // as a usable value.
    return root.hasAttribute (id) && ! std::isnan (root.getStringAttribute (id).getDoubleValue());
}

// Sets a plain value clamped into the parameter's range; infinities land on the range ends.
void setPlainClamped (juce::RangedAudioParameter& parameter, float plainValue)
{
    // The range is in plain units while the host call takes 0 to 1, hence clamp first, convert
    // second. With a range of -24 to 0, a stored 6 becomes 0 and is sent as 1. NaN would pass
    // through jlimit unchanged, so callers must filter it out beforehand.
    const auto& range = parameter.getNormalisableRange();
    const auto clamped = juce::jlimit (range.start, range.end, plainValue);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (clamped));
}

juce::String displayNameOf (const juce::XmlElement& root, const juce::File& file)
{
    // A name attribute that is present but empty still wins over the file name.
    const auto name = root.hasAttribute ("name") ? root.getStringAttribute ("name") : file.getFileNameWithoutExtension();
    return PresetFilenameUtils::stripIdToken (name);
}

void writeCurrentPresetProperties (juce::AudioProcessorValueTreeState& mainTree, const juce::String& name,
                                   const juce::String& category, const juce::File& file)
{
    // Passing nullptr as the undo manager keeps these changes out of the undo history. They go on
    // the main tree's state even when the values themselves went to the correction tree.
    auto& state = mainTree.state;
    state.setProperty ("currentPresetName", name, nullptr);
    state.setProperty ("currentPresetCategory", category, nullptr);
    state.setProperty ("currentPresetFilePath", file.getFullPathName(), nullptr);
    state.setProperty ("currentPresetDirty", false, nullptr);
}

juce::String noParametersMessage (const juce::File& file)
{
    return "No parameters loaded from preset: " + file.getFullPathName();
}
} // namespace

juce::String PresetService::toCanonicalGroupId (const juce::String& groupKey)
{
    // Built once, on the first call. The lookup is exact, and it matters most where upper-casing
    // is not enough: "global" has to become GLOBAL_COLUMN, not GLOBAL. Keys without an entry fall
    // through to plain upper case.
    static const std::unordered_map<juce::String, juce::String> aliases {
        { "zaro_pass1_l1", "ZARO_PASS1_L1" }, { "zaro_pass1_l2", "ZARO_PASS1_L2" },
        { "simple_l1", "SIMPLE_L1" },         { "simple_l2", "SIMPLE_L2" },
        { "standard_l1", "STANDARD_L1" },     { "standard_l2", "STANDARD_L2" },
        { "enhanced_l1", "ENHANCED_L1" },     { "enhanced_l2", "ENHANCED_L2" },
        { "soft_column", "SOFT_COLUMN" },     { "global", "GLOBAL_COLUMN" },
        { "multiband", "MULTIBAND_COLUMN" },  { "safety", "SAFETY_COLUMN" },
        { "drive_reduction", "DRIVE_REDUCTION" }, { "meter_container", "METER_CONTAINER" },
    };

    if (const auto found = aliases.find (groupKey); found != aliases.end())
        return found->second;

    if (groupKey.equalsIgnoreCase ("postdspeq"))
        return "POSTDSPEQ";

    return groupKey.toUpperCase();
}

bool PresetService::isPostDSPEQCategory (const juce::String& category)
{
    return category.toUpperCase() == "POSTDSPEQ";
}

bool PresetService::isMeterParameterLockedForPresetLoad (const juce::String& parameterId,
                                                         juce::AudioProcessorValueTreeState& mainTree)
{
    // Just three identifiers have a lock; every other one is reported as unlocked, as is one whose
    // lock parameter does not exist.
    juce::String lockId;

    if (parameterId == "input")
        lockId = "input_lock";
    else if (parameterId == "output")
        lockId = "output_lock";
    else if (parameterId == "drive")
        lockId = "drive_lock";
    else
        return false;

    auto* lock = mainTree.getParameter (lockId);

    if (lock == nullptr)
        return false;

    // AudioParameterBool keeps getValue private, so the call goes through the base class. The
    // value is normalised, which makes 0.5 the dividing line between off and on.
    if (auto* boolLock = dynamic_cast<juce::AudioParameterBool*> (lock))
        return static_cast<juce::AudioProcessorParameter*> (boolLock)->getValue() >= 0.5f;

    if (auto* raw = mainTree.getRawParameterValue (lockId))
        return raw->load() >= 0.5f;

    return false;
}

// Yields 0, 1 or 2, with 1 whenever the setting is missing or unreadable. The loaders act on 1
// alone: it makes a factory preset load with drive at 0.
int PresetService::getFactoryDriveMode (juce::AudioProcessorValueTreeState& mainTree)
{
    auto* parameter = mainTree.getParameter ("factory_drive_mode");

    if (parameter == nullptr)
        return 1;

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        return juce::jlimit (0, 2, choice->getIndex());

    if (auto* raw = mainTree.getRawParameterValue ("factory_drive_mode"))
    {
        const auto value = raw->load();
        // The finite check has to come before rounding, since NaN or infinity has no integer to
        // round to.
        return std::isfinite (value) ? juce::jlimit (0, 2, juce::roundToInt (value)) : 1;
    }

    return 1;
}

bool PresetService::loadParameterFromXml (juce::RangedAudioParameter* parameter, const juce::String& parameterId,
                                          juce::XmlElement* root)
{
    if (root == nullptr || parameter == nullptr)
        return false;

    if (! hasUsableValue (*root, parameterId))
    {
        // Returns true although the file held no value, so the caller counts this reset as a
        // loaded parameter. An attribute that reads as NaN ends up here too.
        if (isStageTwoThreshold (parameterId) && dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
        {
            setPlainClamped (*parameter, 0.0f);
            return true;
        }

        return false;
    }

    const auto text = root->getStringAttribute (parameterId);

    if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
    {
        parameter->setValueNotifyingHost (readPresetInteger (text) != 0 ? 1.0f : 0.0f);
        return true;
    }

    if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
    {
        setPlainClamped (*parameter, (float) text.getDoubleValue());
        return true;
    }

    if (auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (parameter))
    {
        // The end of an AudioParameterInt's range is its maximum, so it is a valid value and the
        // clamp includes it.
        const auto clamped = juce::jlimit (intParameter->getRange().getStart(), intParameter->getRange().getEnd(),
                                           readPresetInteger (text));
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) clamped));
        return true;
    }

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        // With three choices a stored 7 selects index 2. The inner jmax keeps the upper limit from
        // dropping to -1, below the lower one, when the list is empty.
        const auto index = juce::jlimit (0, juce::jmax (0, choice->choices.size() - 1), readPresetInteger (text));
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
        return true;
    }

    return false;
}

// Stores plain values, not normalised ones, in the form loadParameterFromXml reads back: a choice
// goes out as its index, a bool as 1 or 0. A parameter of another class writes no attribute, and
// callers that count must check for that.
void PresetService::saveParameterToXml (juce::RangedAudioParameter* parameter, const juce::String& attributeName,
                                        juce::XmlElement* element)
{
    if (element == nullptr || parameter == nullptr)
        return;

    if (auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (parameter))
        element->setAttribute (attributeName, boolParameter->get() ? "1" : "0");
    else if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
        element->setAttribute (attributeName, (double) floatParameter->get());
    else if (auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (parameter))
        element->setAttribute (attributeName, intParameter->get());
    else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        element->setAttribute (attributeName, choice->getIndex());
}

PresetLoadResult PresetService::loadParameterGroupPreset (const juce::File& file, const juce::String& category,
                                                          juce::AudioProcessorValueTreeState& mainTree,
                                                          juce::AudioProcessorValueTreeState* correctionTree)
{
    PresetLoadResult result;
    auto root = XmlTextGuard::parse (file);

    if (root == nullptr)
    {
        result.errorMessage = "Failed to parse XML file: " + file.getFullPathName();
        return result;
    }

    const auto displayName = displayNameOf (*root, file);
    auto groupKey = root->getStringAttribute ("parameterGroupId");

    // The group named inside the file takes precedence; the caller's category is used only when
    // the file names none.
    if (groupKey.isEmpty())
        groupKey = category.toUpperCase();

    groupKey = toCanonicalGroupId (groupKey);
    const bool keyIsCorrection = groupKey.toUpperCase() == "POSTDSPEQ";

    // Either sign of a correction preset demands the correction tree, and this check is what makes
    // the dereference below valid. The key alone then picks the tree, so a correction category
    // with some other group key loads into the main tree.
    if ((isPostDSPEQCategory (category) || keyIsCorrection) && correctionTree == nullptr)
    {
        result.errorMessage = "PostDSPEQ VTS unavailable for category: " + category;
        return result;
    }

    auto& target = keyIsCorrection ? *correctionTree : mainTree;
    const auto ids = PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (groupKey).parameterIds;

    if (ids.empty())
    {
        result.errorMessage = "No parameters found for group: " + groupKey;
        return result;
    }

    const bool isFactory = root->getBoolAttribute ("isFactory", false);
    // Values kept out by a lock are counted apart from those set. A file whose only usable values
    // are locked therefore still becomes the current preset, with parametersLoaded at 0.
    int loaded = 0, heldBack = 0;

    for (const auto& stdId : ids)
    {
        const juce::String id (stdId);

        // Correction parameters skip the level locks and the drive rule, which concern the main
        // tree only.
        if (&target != &mainTree)
        {
            if (auto* parameter = target.getParameter (id))
                loaded += loadParameterFromXml (parameter, id, root.get()) ? 1 : 0;

            continue;
        }

        // Drive is handled apart from the other identifiers because its value may be replaced
        // before it is set.
        if (id == "drive")
        {
            if (! hasUsableValue (*root, id))
                continue;

            if (isMeterParameterLockedForPresetLoad (id, mainTree))
            {
                ++heldBack;
                continue;
            }

            auto value = (float) root->getStringAttribute (id).getDoubleValue();

            // A factory file with drive 4.5 loads as 0 in mode 1 and as 4.5 in modes 0 and 2. User
            // presets keep their stored drive in every mode.
            if (isFactory && getFactoryDriveMode (mainTree) == 1)
                value = 0.0f;

            if (auto* parameter = mainTree.getParameter (id))
            {
                setPlainClamped (*parameter, value);
                ++loaded;
            }

            continue;
        }

        if (isMeterParameterLockedForPresetLoad (id, mainTree))
        {
            // A locked parameter counts as held back only if the file really had a value for it;
            // otherwise an unrelated file could pass as loaded.
            heldBack += hasUsableValue (*root, id) ? 1 : 0;
            continue;
        }

        if (auto* parameter = mainTree.getParameter (id))
            loaded += loadParameterFromXml (parameter, id, root.get()) ? 1 : 0;
    }

    result.parametersLoaded = loaded;

    // A file that sets nothing has not been loaded: the current preset stays as it was.
    if (loaded == 0 && heldBack == 0)
    {
        result.errorMessage = noParametersMessage (file);
        return result;
    }

    // Records the caller's category, not the group key found in the file.
    writeCurrentPresetProperties (mainTree, displayName, category.toUpperCase(), file);
    result.success = true;
    return result;
}

PresetLoadResult PresetService::loadFullStatePreset (const juce::File& file, juce::AudioProcessorValueTreeState& mainTree)
{
    PresetLoadResult result;
    auto root = XmlTextGuard::parse (file);

    if (root == nullptr)
    {
        result.errorMessage = "Failed to parse XML file: " + file.getFullPathName();
        return result;
    }

    const auto displayName = displayNameOf (*root, file);
    const bool isFactory = root->getBoolAttribute ("isFactory", false);
    const auto tree = juce::ValueTree::fromXml (*root);

    if (! tree.isValid())
    {
        result.errorMessage = "Failed to create ValueTree from XML: " + file.getFullPathName();
        return result;
    }

    // The children are gathered first so that values can be applied in the order of the fixed
    // list, whatever their order in the file.
    std::unordered_map<juce::String, float> values;

    for (const auto& child : tree)
    {
        if (! child.hasProperty ("id") || ! child.hasProperty ("value"))
            continue;

        const auto value = child.getProperty ("value").toString().getDoubleValue();

        // A NaN child is no value at all; a later usable child of the same id replaces an earlier one.
        if (! std::isnan (value))
            values[child.getProperty ("id").toString()] = (float) value;
    }

    int loaded = 0, heldBack = 0;

    for (const auto& stdId : PresetParameterGroups::FULL_STATE_PARAMS)
    {
        const juce::String id (stdId);
        auto* parameter = mainTree.getParameter (id);

        if (const auto found = values.find (id); found != values.end())
        {
            // The lock is tested only for identifiers the file supplies, so heldBack counts real
            // values here as well.
            if (isMeterParameterLockedForPresetLoad (id, mainTree))
            {
                ++heldBack;
                continue;
            }

            auto value = found->second;

            if (id == "drive" && isFactory && getFactoryDriveMode (mainTree) == 1)
                value = 0.0f;

            if (parameter != nullptr)
            {
                setPlainClamped (*parameter, value);
                ++loaded;
            }
        }
        else if (isStageTwoThreshold (id) && parameter != nullptr)
        {
            setPlainClamped (*parameter, 0.0f);
            ++loaded;
        }
    }

    result.parametersLoaded = loaded;

    if (loaded == 0 && heldBack == 0)
    {
        result.errorMessage = noParametersMessage (file);
        return result;
    }

    // The category is fixed here, since this loader takes none from its caller.
    writeCurrentPresetProperties (mainTree, displayName, "FULL_STATE", file);
    result.success = true;
    return result;
}
