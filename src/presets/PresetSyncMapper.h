#pragma once

#include <string>
#include <unordered_map>

/** The fixed pairing of limiter stage-1 and stage-2 parameter IDs. Built on first use, read-only
    afterwards. An empty stage-1 ID marks a stage-2 parameter without a counterpart. */
class PresetSyncMapper
{
public:
    static const PresetSyncMapper& getInstance();

    /** The partner ID, or empty when there is none. */
    std::string mapL1ToL2 (const std::string& stage1Id) const;
    std::string mapL2ToL1 (const std::string& stage2Id) const;

    const std::unordered_map<std::string, std::string>& getL1ToL2() const noexcept { return l1ToL2; }
    const std::unordered_map<std::string, std::string>& getL2ToL1() const noexcept { return l2ToL1; }

private:
    PresetSyncMapper();

    std::unordered_map<std::string, std::string> l1ToL2, l2ToL1;
};
