/*
 * Compares two sets of column values segment by segment. Each moved segment widens the top and
 * bottom bounds of the strips it touches, and a last pass turns the touched strips into rectangles
 * trimmed to the plot. Heights come from SpectrumLayout::curveY, so they are already held within
 * the plot.
 */
#include "ui/analysers/spectrum/SpectrumRepaintArea.h"

#include "ui/analysers/spectrum/SpectrumLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SpectrumRepaintArea
{
juce::RectangleList<int> changedArea (const Courses& before, const Courses& after, juce::Rectangle<float> plot, float floorDb)
{
    const auto wholePlot = plot.getSmallestIntegerContainer();
    juce::RectangleList<int> area;
    if (wholePlot.isEmpty())
        return area;

    // Past this check both courses have equal lengths, so one index serves both. A single value is
    // sent to the whole plot as well, because the spacing below divides by count - 1.
    for (size_t c = 0; c < before.size(); ++c)
        if (before[c].size() != after[c].size() || (! after[c].empty() && after[c].size() < 2))
        {
            area.add (wholePlot);
            return area;
        }

    const auto strips = (wholePlot.getWidth() + stripWidth - 1) / stripWidth + 1;
    // Starting with top above bottom marks a strip as untouched; the last loop skips those.
    std::vector<float> top ((size_t) strips, std::numeric_limits<float>::max());
    std::vector<float> bottom ((size_t) strips, std::numeric_limits<float>::lowest());
    const auto stripOf = [&] (float x) { return juce::jlimit (0, strips - 1, (int) std::floor ((x - (float) wholePlot.getX()) / (float) stripWidth)); };

    for (size_t c = 0; c < after.size(); ++c)
    {
        const auto& was = before[c];
        const auto& now = after[c];
        const auto count = (int) now.size();
        for (int j = 0; j + 1 < count; ++j)
        {
            if (was[(size_t) j] == now[(size_t) j] && was[(size_t) j + 1] == now[(size_t) j + 1])
                continue;

            // Exactly the places the canvas puts the segment's ends at, before and now.
            const auto x0 = plot.getX() + (float) j / (float) (count - 1) * plot.getWidth();
            const auto x1 = plot.getX() + (float) (j + 1) / (float) (count - 1) * plot.getWidth();
            float highest = std::numeric_limits<float>::max(), lowest = std::numeric_limits<float>::lowest();
            // A segment is straight, so its four old and new ends bound all the heights it covers.
            for (const auto db : { was[(size_t) j], was[(size_t) j + 1], now[(size_t) j], now[(size_t) j + 1] })
            {
                const auto y = SpectrumLayout::curveY (db, plot, floorDb);
                highest = std::min (highest, y);
                lowest = std::max (lowest, y);
            }

            // The reach can carry a segment into a neighbouring strip: with the plot at x = 50, a
            // segment from 72 to 73 marks strips 0 and 1.
            for (auto s = stripOf (x0 - strokeReach); s <= stripOf (x1 + strokeReach); ++s)
            {
                top[(size_t) s] = std::min (top[(size_t) s], highest - strokeReach);
                bottom[(size_t) s] = std::max (bottom[(size_t) s], lowest + strokeReach);
            }
        }
    }

    for (int s = 0; s < strips; ++s)
    {
        if (top[(size_t) s] > bottom[(size_t) s])
            continue;
        // Rounded outwards, so partly covered pixel rows are repainted too.
        const auto y0 = (int) std::floor (top[(size_t) s]), y1 = (int) std::ceil (bottom[(size_t) s]);
        const juce::Rectangle<int> strip (wholePlot.getX() + s * stripWidth, y0, stripWidth, y1 - y0);
        area.add (strip.getIntersection (wholePlot));
    }
    return area;
}
} // namespace SpectrumRepaintArea
