/*
 * Tests the layout's state and its fixed tables without running the engine: shape classes, macros,
 * and the edits that moveGraph and setDivider make. moveGraph changes an entry's place in the
 * list, its region and its userPlaced mark, while setDivider keeps one size for each pair of macro
 * and divider. Several tests cast numbers such as -1 or 1000 to the enums, since the lookups have
 * to fall back to a default for them rather than fail.
 */
#include <gtest/gtest.h>

#include "ui/analysers/graph_panel/GraphLayout.h"

namespace graph_layout_model_test
{
using namespace GraphLayout;
using K = GraphKind;

GraphLayoutState stateOf (std::initializer_list<GraphKind> kinds)
{
    GraphLayoutState s;
    for (auto k : kinds)
    {
        GraphEntry e;
        e.kind = k;
        s.graphs.push_back (e);
    }
    return s;
}

std::vector<GraphKind> kindsOf (const GraphLayoutState& s)
{
    std::vector<GraphKind> kinds;
    for (const auto& g : s.graphs)
        kinds.push_back (g.kind);
    return kinds;
}

TEST (GraphLayoutModel, ShapeClassesKeepTheirNumbers)
{
    using GraphSizeSpecs::shapeClassOf;
    // Pairs of kind and shape as plain numbers, so a reordered enum fails the test where names
    // would still agree. The kinds -1 and 42 fall back to shape 0.
    const std::pair<int, int> expected[] = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 0 }, { 4, 2 },
                                             { 5, 0 }, { 6, 3 }, { 7, 4 }, { 8, 0 }, { -1, 0 }, { 42, 0 } };
    for (const auto& [kind, shape] : expected)
        EXPECT_EQ ((int) shapeClassOf ((GraphKind) kind), shape) << "kind " << kind;
}

// The index counts the region's members without the moved graph. With A moved in A, B, C at index
// 1, the others are B, C, so A goes before C: B, A, C, D. Index 2 reaches the count and means
// after C. The graphs that aren't moved keep their relative order.
TEST (GraphLayoutModel, MoveGraphCases)
{
    struct Case
    {
        const char* what;
        GraphKind moved;
        std::vector<GraphKind> regionOrder;
        int index;
        std::vector<GraphKind> expected;
    };

    // Start: A=spectrum, B=waveform, C=metering, D=vectorscope.
    const Case cases[] = {
        { "a kind without entry changes nothing", K::loudness, { K::waveform }, 0, { K::spectrum, K::waveform, K::metering, K::vectorscope } },
        { "an empty region order appends", K::spectrum, {}, 0, { K::waveform, K::metering, K::vectorscope, K::spectrum } },
        { "an order holding only the moved kind appends", K::waveform, { K::waveform }, 3, { K::spectrum, K::metering, K::vectorscope, K::waveform } },
        { "index 0 goes before the first other member", K::vectorscope, { K::waveform, K::metering }, 0, { K::spectrum, K::vectorscope, K::waveform, K::metering } },
        { "a negative index counts as 0", K::vectorscope, { K::waveform, K::metering }, -5, { K::spectrum, K::vectorscope, K::waveform, K::metering } },
        { "the count or more goes after the last member", K::spectrum, { K::waveform, K::metering }, 2, { K::waveform, K::metering, K::spectrum, K::vectorscope } },
        { "far past the count goes after the last member", K::spectrum, { K::waveform, K::metering }, 99, { K::waveform, K::metering, K::spectrum, K::vectorscope } },
        { "A over C's upper half of A, B, C lands between B and C", K::spectrum, { K::spectrum, K::waveform, K::metering }, 1, { K::waveform, K::spectrum, K::metering, K::vectorscope } },
        { "its own place keeps the order", K::waveform, { K::spectrum, K::waveform, K::metering }, 1, { K::spectrum, K::waveform, K::metering, K::vectorscope } },
        { "members without entries append", K::spectrum, { K::loudness }, 0, { K::waveform, K::metering, K::vectorscope, K::spectrum } },
    };

    for (const auto& c : cases)
    {
        auto s = stateOf ({ K::spectrum, K::waveform, K::metering, K::vectorscope });
        s.graphs[0].locked = true;
        s.graphs[0].lockedPx = 240;
        s.graphs[0].weight = 2.5f;
        s.moveGraph (c.moved, RegionId::bands, c.regionOrder, c.index);

        EXPECT_EQ (kindsOf (s), c.expected) << c.what;
        // The loudness case has no entry to check, so a null result is skipped; its unchanged
        // order was compared above.
        if (const auto* e = s.findEntry (c.moved))
        {
            EXPECT_TRUE (e->userPlaced) << c.what;
            EXPECT_EQ (e->region, RegionId::bands) << c.what;
        }
    }
}

// The call passes only kind, region, order and index, so lock, height and weight must travel with
// the entry. The neighbour that merely marks the position must not become user-placed.
TEST (GraphLayoutModel, MovedLockedGraphKeepsItsLockAndWeight)
{
    auto s = stateOf ({ K::spectrum, K::waveform });
    s.graphs[1].locked = true;
    s.graphs[1].lockedPx = 200;
    s.graphs[1].weight = 3.0f;
    s.moveGraph (K::waveform, RegionId::column, { K::spectrum }, 0);

    const auto* e = s.findEntry (K::waveform);
    ASSERT_NE (e, nullptr);
    EXPECT_TRUE (e->locked);
    EXPECT_EQ (e->lockedPx, 200);
    EXPECT_EQ (e->weight, 3.0f);
    EXPECT_EQ (e->region, RegionId::column);
    EXPECT_EQ (s.findEntry (K::spectrum)->userPlaced, false);
}

TEST (GraphLayoutModel, MacroTablesAndPreferences)
{
    EXPECT_STREQ (getMacro (MacroId::stack).name, "stack");
    EXPECT_STREQ (getMacro (MacroId::heroOverBandsFullColumn).name, "hero-over-bands-full-column");
    // Numbers that name no macro get the hero-column-bands table, so the returned reference is
    // usable for them too.
    for (int odd : { 3, -1, 1000 })
        EXPECT_STREQ (getMacro ((MacroId) odd).name, "hero-column-bands") << odd;

    GraphLayoutState split;
    split.mode = PanelMode::Split;
    EXPECT_EQ (split.macroPreference(), std::vector<MacroId> { MacroId::stack });

    // 2 and -7 are treated like 0. The order of the list is part of the expectation:
    // heroColumnBands comes first.
    for (int mode : { 0, 2, -7 })
    {
        GraphLayoutState s;
        s.mode = (PanelMode) mode;
        EXPECT_EQ (s.macroPreference(), (std::vector<MacroId> { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn })) << mode;
    }

    // Both hero macros size the column by its width and the bands by their height, each split
    // sizing its second child.
    for (auto id : { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn })
    {
        const auto& m = getMacro (id);
        int splits = 0;
        for (const auto& n : m.splits)
        {
            if (n.kind == SplitNode::leaf)
                continue;
            ++splits;
            EXPECT_TRUE (n.dividerSizesSecond);
            // Children are indexes into the same splits list, which is why the second child is
            // looked up here.
            const auto& second = m.splits[(size_t) n.second];
            if (n.divider == DividerId::columnWidth)
            {
                EXPECT_EQ (n.kind, SplitNode::sideBySide);
                EXPECT_EQ (second.region, RegionId::column);
            }
            else
            {
                EXPECT_EQ (n.kind, SplitNode::stacked);
                EXPECT_EQ (second.region, RegionId::bands);
            }
        }
        // The count keeps the loop from passing on a table without splits.
        EXPECT_EQ (splits, 2);
    }

    // The bands never take a square analyser; only the spectrogram is a regular hero guest.
    const auto& bands = *getMacro (MacroId::heroColumnBands).findRegion (RegionId::bands);
    // A rank of -1 means that the region doesn't take the shape.
    EXPECT_EQ (bands.rankOf (GraphSizeSpecs::ShapeClass::Square), -1);
    const auto& hero = *getMacro (MacroId::heroColumnBands).findRegion (RegionId::hero);
    EXPECT_EQ (hero.preferredCount, 1);
    EXPECT_EQ (hero.rankOf (GraphSizeSpecs::ShapeClass::Large), 0);
}

// Macro and divider together are the key. The third call replaces 300 by 320 in place, so the size
// stays 2 and the order is kept, while the other macro's 200 is untouched.
TEST (GraphLayoutModel, SetDividerReplacesOrAppends)
{
    GraphLayoutState s;
    s.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 300);
    s.setDivider (MacroId::heroOverBandsFullColumn, DividerId::columnWidth, 200);
    s.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, 320);
    ASSERT_EQ (s.dividers.size(), 2u);
    EXPECT_EQ (s.dividers[0].px, 320);
    EXPECT_EQ (s.dividers[1].px, 200);
}
} // namespace graph_layout_model_test
