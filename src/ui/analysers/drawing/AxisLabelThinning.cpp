/*
 * Thins labels greedily: keepClear() visits them by priority and keeps one only if its text area,
 * from inkOf(), misses those already kept. A rejected label reserves no space, so a later one may
 * still take that spot. The axis plays no part, so labels of different axes also displace each
 * other.
 */
#include "ui/analysers/drawing/AxisLabelThinning.h"

#include <algorithm>
#include <numeric>

namespace AxisLabelThinning
{
juce::Rectangle<float> inkOf (const Label& label, const juce::Font& font)
{
    const auto box = label.box.toFloat();
    const auto width = std::min (box.getWidth(), font.getStringWidthFloat (label.text));
    const auto height = std::min (box.getHeight(), font.getHeight());
    return label.justification.appliedToRectangle (juce::Rectangle<float> (width, height), box);
}

std::vector<Label> keepClear (std::vector<Label> labels, const juce::Font& font)
{
    std::vector<size_t> order (labels.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    // Sorts indices rather than labels, so the result can keep the callers' order.
    std::stable_sort (order.begin(), order.end(), [&labels] (size_t a, size_t b) { return labels[a].priority < labels[b].priority; });

    std::vector<bool> chosen (labels.size(), false);
    std::vector<juce::Rectangle<float>> taken;
    taken.reserve (labels.size());

    for (const auto index : order)
    {
        // Each side grows by half the gap, so two neighbours together keep 1.5 + 1.5 = 3 pixels
        // apart.
        const auto ink = inkOf (labels[index], font).expanded (horizontalGap / 2.0f, verticalGap / 2.0f);
        if (std::none_of (taken.begin(), taken.end(), [&ink] (const juce::Rectangle<float>& other) { return ink.intersects (other); }))
        {
            chosen[index] = true;
            taken.push_back (ink);
        }
    }

    std::vector<Label> kept;
    for (size_t i = 0; i < labels.size(); ++i)
        if (chosen[i])
            kept.push_back (std::move (labels[i]));
    return kept;
}
} // namespace AxisLabelThinning
