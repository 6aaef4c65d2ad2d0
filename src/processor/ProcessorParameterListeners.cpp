#include "processor/ZaroLimiterProcessor.h"

namespace
{
// Main-tree parameters whose changes the processor does not need to hear about.
const char* const unlistenedParameterIDs[] {
    "current_language", "graph_inspector_active", "nav11_button", "polar_sample_3d", "polar_sample_perspective",
    "polar_sample_pitch", "polar_sample_roll", "polar_sample_yaw", "reserveStereoMode", "reserveTestButton",
};

bool isUnlistened (const juce::String& parameterID)
{
    for (auto* id : unlistenedParameterIDs)
        if (parameterID == id)
            return true;
    return false;
}
} // namespace

void ZAROLimiterAudioProcessor::attachParameterListeners()
{
    if (parameterListenersRegistered)
        return;

    for (auto* parameter : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (apvts.getParameter (ranged->paramID) == ranged && ! isUnlistened (ranged->paramID))
                apvts.addParameterListener (ranged->paramID, this);

        parameter->addListener (this);
    }

    parameterListenersRegistered = true;
}

void ZAROLimiterAudioProcessor::detachParameterListeners()
{
    if (! parameterListenersRegistered)
        return;

    for (auto* parameter : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (apvts.getParameter (ranged->paramID) == ranged)
                apvts.removeParameterListener (ranged->paramID, this);

        parameter->removeListener (this);
    }

    parameterListenersRegistered = false;
}

void ZAROLimiterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    parameterUpdateManager.updateParameter (parameterID, newValue);
}

void ZAROLimiterAudioProcessor::parameterValueChanged (int, float) {}

void ZAROLimiterAudioProcessor::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (gestureIsStarting || productStateRestoreDepth > 0)
        return;

    if (! juce::MessageManager::existsAndIsCurrentThread())
        return;

    juce::String label ("Parameter edit");
    const auto& parameters = getParameters();

    if (parameterIndex >= 0 && parameterIndex < parameters.size())
        if (auto* parameter = parameters[parameterIndex])
            label = parameter->getName (64);

    apvts.state.setProperty ("currentPresetDirty", true, nullptr);

    // JUCE calls this holding the parameter's listener lock, while a restore on a host thread
    // holds the tree's lock and then takes that same listener lock. Capturing the row here
    // would take the tree's lock in the opposite order and could deadlock against the restore,
    // so the row is committed from the message loop, outside the parameter's lock.
    markProductStateHistoryPending (label);
}
