/*
 * Turns raw parameter values into the switches, indices and limited floats the engine reads, and
 * stores each in its own atomic. Both single updates and the reload from the tree pass through
 * updateParameter(), so the same limits hold for either.
 */
#include "dsp/correction/PostDSPEQParameterManager.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"

#include <cmath>

namespace
{
int32_t asSwitch (float value) noexcept { return value > 0.5f ? 1 : 0; }

int32_t asIndex (float value, int32_t maximum) noexcept
{
    // NaN and minus infinity give 0, plus infinity the maximum. The test comes first because
    // converting such a value to int is undefined.
    if (! std::isfinite (value))
        return value > 0.0f ? maximum : 0;

    // The wide limit keeps the cast within int's range; the fraction is then dropped, so 2.9
    // becomes 2.
    const auto truncated = std::trunc (juce::jlimit (-1.0e6f, 1.0e6f, value));
    return juce::jlimit (0, (int) maximum, (int) truncated);
}

float limited (float value, float low, float high) noexcept
{
    // NaN fails every comparison and would slip through jlimit; infinities are caught by the
    // limits.
    if (std::isnan (value))
        return low;

    return juce::jlimit (low, high, value);
}
} // namespace

void PostDSPEQParameterManager::updateParameter (const juce::String& parameterID, float value) noexcept
{
    namespace ids = PostDSPEQValueTreeState::ids;

    if (parameterID == ids::enabled)
        values.postdspEnabled.store (asSwitch (value));
    else if (parameterID == ids::gainDb)
        values.postdspGainDb.store (limited (value, -12.0f, 12.0f));
    else if (parameterID == ids::wetDry)
        values.postdspWetDry.store (limited (value, 0.0f, 100.0f));
    else if (parameterID == ids::firSize)
        values.postdspFirSize.store (asIndex (value, 4));
    else if (parameterID == ids::useSosFilters)
        values.postdspUseSosFilters.store (asSwitch (value));
    else if (parameterID == ids::firLinearPhase)
        values.postdspFirLinearPhase.store (asSwitch (value));
    else if (parameterID == ids::sosOversample)
        values.postdspSosOversample.store (asIndex (value, 2));
    else if (parameterID == ids::sosFreqSpacing)
        values.postdspSosFreqSpacing.store (asSwitch (value));
}

void PostDSPEQParameterManager::initializeFromVTS (juce::AudioProcessorValueTreeState& tree)
{
    for (const auto& parameterID : PostDSPEQValueTreeState::getAllParameterIDs())
    {
        if (auto* parameter = tree.getParameter (parameterID))
        {
            // getValue() is normalised to 0 to 1, while updateParameter() expects the plain value.
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                updateParameter (parameterID, ranged->convertFrom0to1 (ranged->getValue()));
        }
    }
}
