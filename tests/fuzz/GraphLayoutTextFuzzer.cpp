// Any bytes as a stored graph layout: reading never crashes, what it reads keeps the limits
// (one entry per hostable kind, weights finite and above 0, pixels within the stored range),
// and writing it reads back as the same layout.
#include "ui/analysers/graph_panel/GraphLayoutText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void checkLimits (const GraphLayout::GraphLayoutState& state)
{
    bool seen[GraphKinds::hostableCount] = {};
    for (const auto& g : state.graphs)
    {
        if (! GraphKinds::isHostable (g.kind) || seen[GraphKinds::index (g.kind)])
            std::abort();
        seen[GraphKinds::index (g.kind)] = true;
        if (! std::isfinite (g.weight) || g.weight <= 0.0f)
            std::abort();
        if (g.lockedPx < 0 || g.lockedPx > GraphLayout::maxStoredPixels || (! g.locked && g.lockedPx != 0))
            std::abort();
    }
    for (const auto& d : state.dividers)
        if (d.px < 0 || d.px > GraphLayout::maxStoredPixels)
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);

    GraphLayout::GraphLayoutState state;
    if (! GraphLayout::parse (text, state))
        return 0;
    checkLimits (state);

    // Written text is the canonical form: reading and writing it again changes nothing.
    const auto written = GraphLayout::serialize (state);
    GraphLayout::GraphLayoutState again;
    if (! GraphLayout::parse (written, again) || GraphLayout::serialize (again) != written)
        std::abort();
    return 0;
}
