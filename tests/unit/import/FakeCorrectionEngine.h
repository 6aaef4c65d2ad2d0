#pragma once

#include "dsp/correction/PostDSPEQProcessor.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace mendora::test
{
/** Stands in for the correction engine's curve hand-over: normalises with the engine's own
    routine and records what would be stored, without a processor around it. */
struct FakeCorrectionEngine
{
    struct StoredCurve
    {
        std::vector<float> frequencies, leftDb, rightDb;
        juce::String name;
        bool rebuild = false;
    };

    bool normaliseCorrectionCurves (std::vector<float>& f, std::vector<float>& l, std::vector<float>& r)
    {
        ++normaliseCalls;
        return PostDSPEQProcessor::normaliseCorrectionCurves (f, l, r);
    }

    void storeCorrectionBlobInVTS (const std::vector<float>& f,
                                   const std::vector<float>& l,
                                   const std::vector<float>& r,
                                   const juce::String& name,
                                   bool rebuild)
    {
        ++storeCalls;
        stored = { f, l, r, name, rebuild };
    }

    int normaliseCalls = 0;
    int storeCalls = 0;
    StoredCurve stored;
};
} // namespace mendora::test
