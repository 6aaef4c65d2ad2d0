#include "presets/PresetSyncMapper.h"

const PresetSyncMapper& PresetSyncMapper::getInstance()
{
    static const PresetSyncMapper instance;
    return instance;
}

PresetSyncMapper::PresetSyncMapper()
{
    const char* const pairs[][2] = {
        { "typeLimiter1Slot1", "typeLimiter2Slot1" },
        { "attackLimiter1Slot1", "attackLimiter2Slot1" },
        { "releaseLimiter1Slot1", "releaseLimiter2Slot1" },
        { "lookaheadLimiter1Slot1", "lookaheadLimiter2Slot1" },
        { "maxFilterCutoffLimiter1Slot1", "maxFilterCutoffLimiter2Slot1" },
        { "maxFilterSlopeLimiter1Slot1", "maxFilterSlopeLimiter2Slot1" },
        { "maxFilterEnableLimiter1Slot1", "maxFilterEnableLimiter2Slot1" },
        { "attackSimpleLimiter1Slot1", "attackSimpleLimiter2Slot1" },
        { "releaseSimpleLimiter1Slot1", "releaseSimpleLimiter2Slot1" },
        { "lookaheadSimpleLimiter1Slot1", "lookaheadSimpleLimiter2Slot1" },
        { "kneeWidthSimpleLimiter1Slot1", "kneeWidthSimpleLimiter2Slot1" },
        { "makeupGainSimpleLimiter1Slot1", "makeupGainSimpleLimiter2Slot1" },
        { "standardLookaheadL1S1", "standardLookaheadL2S1" },
        { "standardAttackL1S1", "standardAttackL2S1" },
        { "standardReleaseL1S1", "standardReleaseL2S1" },
        { "standardSmoothAmountL1S1", "standardSmoothAmountL2S1" },
        { "standardAutoEnvTransL1S1", "standardAutoEnvTransL2S1" },
        { "standardAutoEnvEnabledL1S1", "standardAutoEnvEnabledL2S1" },
        { "standardAutoReleaseEnabledL1S1", "standardAutoReleaseEnabledL2S1" },
        { "standardAutoEnvModeL1S1", "standardAutoEnvModeL2S1" },
        { "enhancedLookaheadL1S1", "enhancedLookaheadL2S1" },
        { "enhancedAttackL1S1", "enhancedAttackL2S1" },
        { "enhancedReleaseL1S1", "enhancedReleaseL2S1" },
        { "enhancedBiquadCutoffL1S1", "enhancedBiquadCutoffL2S1" },
        { "enhancedRunningAvgSizeL1S1", "enhancedRunningAvgSizeL2S1" },
        { "enhancedRunningAvgWeightL1S1", "enhancedRunningAvgWeightL2S1" },
        { "enhancedMaxFilterLengthL1S1", "enhancedMaxFilterLengthL2S1" },
        { "enhancedMaxFilterHoldL1S1", "enhancedMaxFilterHoldL2S1" },
    };

    for (const auto& pair : pairs)
    {
        l1ToL2.emplace (pair[0], pair[1]);
        l2ToL1.emplace (pair[1], pair[0]);
    }

    for (const char* stage2Only : { "enabledSimpleLimiter2Slot1", "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1",
                                    "standardThresholdL2S1", "enhancedThresholdL2S1" })
        l2ToL1.emplace (stage2Only, std::string());
}

std::string PresetSyncMapper::mapL1ToL2 (const std::string& stage1Id) const
{
    const auto found = l1ToL2.find (stage1Id);
    return found != l1ToL2.end() ? found->second : std::string();
}

std::string PresetSyncMapper::mapL2ToL1 (const std::string& stage2Id) const
{
    const auto found = l2ToL1.find (stage2Id);
    return found != l2ToL1.end() ? found->second : std::string();
}
