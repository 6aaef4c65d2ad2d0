#include "processor/ParameterUpdateManager.h"

void ParameterUpdateManager::updateParameter (const juce::String& parameterID, float value) noexcept
{
    // NaN compares false, so a NaN from a host arrives as "off".
    const bool on = value > 0.5f;

    if (parameterID == "bypass")
        activeSnapshot.bypassActive.store (on);
    else if (parameterID == "loudnessMeterEnabled")
        activeSnapshot.loudnessMeterActive.store (on);
    else if (parameterID == "inputLevelingEnabled")
        activeSnapshot.inputLevelingActive.store (on);
    else if (parameterID == "nav4_button")
        activeSnapshot.diagnosticsActive.store (on);
}
