/*
 * Checks curve data, finds its level extent and decides whether the axis should follow it. The
 * caller passes the extent to update(), which compares it with the range and maximum remembered
 * from earlier calls, so the result depends on call order.
 */
#include "ui/correction/GraphAutoRange.h"

#include <algorithm>
#include <cmath>

bool GraphAutoRange::isDrawable (const std::vector<float>& frequencies,
                                 const std::vector<float>& left,
                                 const std::vector<float>& right)
{
    if (frequencies.empty() || left.size() != frequencies.size() || right.size() != frequencies.size())
        return false;

    auto finite = [] (const std::vector<float>& v)
    { return std::all_of (v.begin(), v.end(), [] (float x) { return std::isfinite (x); }); };

    return finite (frequencies) && finite (left) && finite (right);
}

void GraphAutoRange::levelExtent (const std::vector<float>& left, const std::vector<float>& right, float& lo, float& hi)
{
    // Starting from a real level keeps 0 dB out of the extent when the curve never reaches it; two
    // empty channels give 0 to 0.
    lo = left.empty() ? (right.empty() ? 0.0f : right.front()) : left.front();
    hi = lo;

    for (const auto* v : { &left, &right })
        for (auto x : *v)
        {
            lo = std::min (lo, x);
            hi = std::max (hi, x);
        }
}

GraphAutoRange::Decision GraphAutoRange::update (float lo, float hi, bool locked, bool rangeSet)
{
    Decision decision;

    const bool rose = hi > autoRangeLastMax;
    const float topGap = autoRangeMax - hi;
    const float bottomGap = lo - autoRangeMin;
    const float imbalance = std::abs (topGap - bottomGap);

    // From the initial state, levels 0 to 6 count as a rise with gaps of 4 above and 2 below. The
    // imbalance of 2 triggers a move to -1 to 7; the same levels again leave 1 on both sides and
    // nothing moves.
    const bool needed = rose ? (hi + 1.0f > autoRangeMax || autoRangeMin > lo - 1.0f || imbalance > 0.5f)
                             : (std::max (bottomGap, topGap) > 2.0f || imbalance > 0.5f);

    if (! locked && (needed || ! rangeSet))
    {
        const float pad = rose ? 1.0f : 2.0f;
        const float mid = 0.5f * (lo + hi);
        const float half = 0.5f * (hi - lo) + pad;

        decision.apply = true;
        decision.min = mid - half;
        decision.max = mid + half;
        autoRangeMin = decision.min;
        autoRangeMax = decision.max;
    }

    // Updated even when the axis is locked, so the next call still compares with the latest data.
    autoRangeLastMax = hi;
    return decision;
}
