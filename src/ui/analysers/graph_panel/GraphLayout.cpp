/*
 * Holds the editing operations on a stored panel layout and the constant tables of the three
 * arrangements. The order of the graphs list carries meaning: a region shows its tiles in that
 * order, so moving a tile means taking its entry out and inserting it beside a neighbour. The
 * arrangements are built once, each as a list of regions plus a split tree whose nodes refer to
 * one another by index. Shape classes link the two sides, since a region ranks an analyser by its
 * shape.
 */
#include "ui/analysers/graph_panel/GraphLayout.h"

#include <algorithm>

namespace GraphSizeSpecs
{
ShapeClass shapeClassOf (GraphKind kind) noexcept
{
    switch (kind)
    {
        case GraphKind::vectorscope:
        case GraphKind::polarSample:
        case GraphKind::polarLevel: return ShapeClass::Square;
        case GraphKind::spectrogram: return ShapeClass::Large;
        case GraphKind::metering: return ShapeClass::Tall;
        case GraphKind::loudness: return ShapeClass::Compact;
        case GraphKind::spectrum:
        case GraphKind::waveform:
        case GraphKind::mobile: break;
    }
    return ShapeClass::Wide;
}
} // namespace GraphSizeSpecs

namespace GraphLayout
{
namespace
{
    template <typename Enum, size_t N>
    const char* nameIn (const char* const (&names)[N], Enum value) noexcept
    {
        // Widening to 64 bits before the range test lets a negative or oversized enum value, such
        // as one cast from a number, give null instead of reading outside the table.
        const auto i = static_cast<std::int64_t> (value);
        return i >= 0 && i < (std::int64_t) N ? names[i] : nullptr;
    }
} // namespace

const char* macroName (MacroId id) noexcept
{
    static const char* const names[] = { "hero-column-bands", "hero-over-bands-full-column", "stack" };
    return nameIn (names, id);
}

const char* regionName (RegionId id) noexcept
{
    static const char* const names[] = { "hero", "column", "bands", "stack" };
    return nameIn (names, id);
}

const char* dividerName (DividerId id) noexcept
{
    static const char* const names[] = { "columnWidth", "bandHeight" };
    return nameIn (names, id);
}

bool GraphEntry::operator== (const GraphEntry& other) const noexcept
{
    // Weights are compared exactly, so a NaN weight makes an entry unequal even to itself.
    return kind == other.kind && region == other.region && userPlaced == other.userPlaced && locked == other.locked
           && weight == other.weight && lockedPx == other.lockedPx;
}

bool DividerValue::operator== (const DividerValue& other) const noexcept
{
    return macro == other.macro && id == other.id && px == other.px;
}

bool GraphLayoutState::operator== (const GraphLayoutState& other) const noexcept
{
    // The lists are compared element by element, so the same entries in another order count as a
    // different layout.
    return mode == other.mode && pinned == other.pinned && macro == other.macro && graphs == other.graphs
           && dividers == other.dividers;
}

const std::vector<MacroId>& GraphLayoutState::macroPreference() const
{
    static const std::vector<MacroId> split { MacroId::stack };
    static const std::vector<MacroId> full { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn };
    return mode == PanelMode::Split ? split : full;
}

GraphEntry* GraphLayoutState::findEntry (GraphKind kind) noexcept
{
    auto it = std::find_if (graphs.begin(), graphs.end(), [kind] (const GraphEntry& e) { return e.kind == kind; });
    return it != graphs.end() ? &*it : nullptr;
}

const GraphEntry* GraphLayoutState::findEntry (GraphKind kind) const noexcept
{
    // The cast only lets both overloads share one search; the non-const version changes nothing
    // itself.
    return const_cast<GraphLayoutState*> (this)->findEntry (kind);
}

bool GraphLayoutState::removeEntries (GraphKind kind)
{
    const auto before = graphs.size();
    graphs.erase (std::remove_if (graphs.begin(), graphs.end(), [kind] (const GraphEntry& e) { return e.kind == kind; }),
                  graphs.end());
    return graphs.size() != before;
}

// The index counts among the region's other kinds, without the moved one. With spectrum, waveform
// and metering on screen, moving spectrum to index 1 leaves waveform and metering as the others,
// so it goes in before metering and the order becomes waveform, spectrum, metering.
void GraphLayoutState::moveGraph (GraphKind kind, RegionId target, const std::vector<GraphKind>& regionOrder, int index)
{
    auto found = std::find_if (graphs.begin(), graphs.end(), [kind] (const GraphEntry& e) { return e.kind == kind; });
    if (found == graphs.end())
        return;

    // The entry is copied first because erasing it invalidates the iterator.
    auto moved = *found;
    graphs.erase (found);
    moved.region = target;
    moved.userPlaced = true;

    std::vector<GraphKind> others;
    for (auto k : regionOrder)
        if (k != kind)
            others.push_back (k);

    const auto firstOf = [this] (GraphKind k)
    { return std::find_if (graphs.begin(), graphs.end(), [k] (const GraphEntry& e) { return e.kind == k; }); };

    // The end of the list serves an otherwise empty region, and also a neighbour in regionOrder
    // that has no entry.
    auto insertAt = graphs.end();

    if (! others.empty())
    {
        if (index < (int) others.size())
        {
            // A negative index is taken as 0, the front of the region.
            insertAt = firstOf (others[(size_t) std::max (index, 0)]);
        }
        else
        {
            auto last = firstOf (others.back());
            // The end test comes before the step forward, since an end iterator must not be
            // incremented.
            insertAt = last != graphs.end() ? last + 1 : graphs.end();
        }
    }

    graphs.insert (insertAt, moved);
}

void GraphLayoutState::setDivider (MacroId macroId, DividerId id, int px)
{
    for (auto& d : dividers)
    {
        if (d.macro == macroId && d.id == id)
        {
            // The value is stored unchecked: the solver limits it to the range of the current
            // panel size and treats a negative one as not set.
            d.px = px;
            return;
        }
    }
    dividers.push_back ({ macroId, id, px });
}

int RegionDef::rankOf (GraphSizeSpecs::ShapeClass shape) const noexcept
{
    for (size_t i = 0; i < accepts.size(); ++i)
        if (accepts[i] == shape)
            return (int) i;
    return -1;
}

const RegionDef* MacroDef::findRegion (RegionId regionId) const noexcept
{
    const auto i = regionPosition (regionId);
    return i >= 0 ? &regions[(size_t) i] : nullptr;
}

int MacroDef::regionPosition (RegionId regionId) const noexcept
{
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i].id == regionId)
            return (int) i;
    return -1;
}

namespace
{
    using GraphSizeSpecs::ShapeClass;

    // The region definitions are shared by the two hero macros, which differ only in their split
    // trees. The hero is the one region with secondary ranks: its preferredCount of 1 makes Large
    // regular there and every other shape a fallback. The column, bands and stack count all the
    // shapes they accept as regular.
    struct MacroTable
    {
        MacroDef macros[3];

        MacroTable()
        {
            const RegionDef hero { RegionId::hero,
                                   { ShapeClass::Large, ShapeClass::Square, ShapeClass::Wide, ShapeClass::Tall, ShapeClass::Compact },
                                   0,
                                   1 };
            const RegionDef column { RegionId::column, { ShapeClass::Square, ShapeClass::Tall, ShapeClass::Wide, ShapeClass::Compact }, 0, 4 };
            const RegionDef bands { RegionId::bands, { ShapeClass::Wide, ShapeClass::Compact, ShapeClass::Tall }, 0, 3 };
            const RegionDef stack { RegionId::stack,
                                    { ShapeClass::Large, ShapeClass::Wide, ShapeClass::Square, ShapeClass::Tall, ShapeClass::Compact },
                                    0,
                                    5 };

            // Splits name their children by position in the macro's node list, so the leaves must
            // keep the order hero 0, column 1, bands 2. In the first macro node 3 joins 0 and 1,
            // and root 4 puts node 3 above 2.
            const auto leaf = [] (RegionId r) { return SplitNode { SplitNode::leaf, r, DividerId::columnWidth, false, -1, -1 }; };
            // Each split lets its divider size the second child, so columnWidth is the column's
            // width and bandHeight the height of the bands.
            const auto split = [] (std::int32_t kind, DividerId d, std::int32_t first, std::int32_t second)
            { return SplitNode { kind, RegionId::hero, d, true, first, second }; };

            // The hero and the column share the top; the bands run across the full width below.
            macros[0] = { MacroId::heroColumnBands, "hero-column-bands", { hero, column, bands },
                          { leaf (RegionId::hero), leaf (RegionId::column), leaf (RegionId::bands),
                            split (SplitNode::sideBySide, DividerId::columnWidth, 0, 1),
                            split (SplitNode::stacked, DividerId::bandHeight, 3, 2) },
                          4, 0 };

            // The hero stands above the bands on the left; the column runs the full height.
            macros[1] = { MacroId::heroOverBandsFullColumn, "hero-over-bands-full-column", { hero, column, bands },
                          { leaf (RegionId::hero), leaf (RegionId::column), leaf (RegionId::bands),
                            split (SplitNode::stacked, DividerId::bandHeight, 0, 2),
                            split (SplitNode::sideBySide, DividerId::columnWidth, 3, 1) },
                          4, 0 };

            // A single leaf needs no divider, and the threshold of -1 turns off the hero rule, as
            // there is no hero region.
            macros[2] = { MacroId::stack, "stack", { stack }, { leaf (RegionId::stack) }, 0, -1 };
        }
    };
} // namespace

const MacroDef& getMacro (MacroId id)
{
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the returned reference.
    static const MacroTable table;
    switch (id)
    {
        case MacroId::heroOverBandsFullColumn: return table.macros[1];
        case MacroId::stack: return table.macros[2];
        case MacroId::heroColumnBands: break;
    }
    return table.macros[0];
}
} // namespace GraphLayout
