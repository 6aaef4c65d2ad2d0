#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The two curve views of the correction graph. */
enum GraphDataType : int
{
    target = 0,
    filterResponse = 1
};

/** One curve view's data: index i of the three vectors is one point. */
struct GraphDataSet
{
    std::vector<float> frequenciesHz;
    std::vector<float> leftDb;
    std::vector<float> rightDb;
    juce::String label;
    bool complete = false;
};
