#pragma once

#include "ui/correction/CorrectionCurvePreview.h"
#include "ui/correction/GraphDataSet.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// What the correction panel shows of the engine: its status text and the two graph views.
// Kept apart from the panel's widgets so that it can be checked against a real engine.
namespace CorrectionPanelView
{
using TextLookup = std::function<juce::String (const juce::String& key)>;

/** The current language's texts (LocaleManager). */
TextLookup localeTextLookup();

/** "<name>\nIR status: Ready" or "... Preparing"; the no-curve hint when nothing is loaded. */
juce::String buildStatusText (bool hasCurve, bool ready, const juce::String& loadedName, const TextLookup& text);

struct PreviewSets
{
    GraphDataSet target;
    GraphDataSet filter;
    bool filterChanged = true; ///< false: leave the graph's filter view as it was
};

/** Builds both views from copies of the engine's curve, display response and impulse
    responses (each copy taken under that data's own lock by the engine). */
template <typename Engine>
PreviewSets collectPreview (const Engine& engine, const juce::String& targetLabel)
{
    PreviewSets sets;
    sets.target.label = targetLabel;

    if (auto payload = engine.getCurvePayload())
        CorrectionCurvePreview::resampleForTarget (payload->frequencies, payload->leftDb, payload->rightDb,
                                                   sets.target.frequenciesHz, sets.target.leftDb, sets.target.rightDb);

    auto& filter = sets.filter;
    if (engine.copyDisplayResponse (filter.frequenciesHz, filter.leftDb, filter.rightDb)
        && ! filter.frequenciesHz.empty()
        && filter.leftDb.size() == filter.frequenciesHz.size()
        && filter.rightDb.size() == filter.frequenciesHz.size())
    {
        filter.label = "Filter Response";
        return sets;
    }

    filter = {};
    filter.label = "IR Response";

    std::vector<float> left, right;
    float rate = 0.0f;
    engine.copyImpulseResponses (left, right, rate);

    if ((left.empty() && right.empty()) || ! (rate > 0.0f))
        return sets;

    std::vector<float> rightFrequencies;
    CorrectionCurvePreview::computeIRFrequencyResponse (left, rate, filter.frequenciesHz, filter.leftDb);
    CorrectionCurvePreview::computeIRFrequencyResponse (right, rate, rightFrequencies, filter.rightDb);

    if (filter.frequenciesHz.empty())
        sets.filterChanged = false;

    return sets;
}
} // namespace CorrectionPanelView
