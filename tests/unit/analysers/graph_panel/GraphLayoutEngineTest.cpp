/*
 * Tests how the layout engine turns a list of graphs, a macro and an area into tiles, dividers and
 * a list of unplaced kinds. The helpers build a state, and boxOf and regionOf look a kind up in
 * the result, so those expectations don't depend on the order of the tiles. Tests of exact sizes
 * call layout with a fixed macro, while tests of the choice go through layoutSelectingMacro. The
 * sizes follow from an 8 px gap between neighbours, minimum sizes, weights, locks and stored
 * dividers. Huge and random states are checked by general rules rather than exact positions.
 */
#include <gtest/gtest.h>

#include "ui/analysers/graph_panel/GraphLayoutEngine.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"

#include <random>

namespace graph_layout_engine_test
{
using namespace GraphLayout;
using K = GraphKind;

GraphEntry entry (GraphKind kind, float weight = 1.0f)
{
    GraphEntry e;
    e.kind = kind;
    e.weight = weight;
    return e;
}

GraphLayoutState stateOf (std::initializer_list<GraphEntry> entries, PanelMode mode = PanelMode::Full)
{
    GraphLayoutState s;
    s.mode = mode;
    s.graphs = entries;
    return s;
}

struct TileBox
{
    int x, y, w, h;
    bool operator== (const TileBox& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// GoogleTest finds this operator through the argument's namespace and prints boxes as coordinates
// in a failure; without it a failure shows raw bytes.
std::ostream& operator<< (std::ostream& os, const TileBox& b)
{
    return os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// A kind without a tile gives a box of -1s, which equals no box expected here, so the comparison
// fails with a readable message instead of reading through a null pointer.
TileBox boxOf (const Result& r, GraphKind kind)
{
    const auto* t = r.findTile (kind);
    return t != nullptr ? TileBox { t->x, t->y, t->w, t->h } : TileBox { -1, -1, -1, -1 };
}

RegionId regionOf (const Result& r, GraphKind kind)
{
    const auto* t = r.findTile (kind);
    return t != nullptr ? t->region : (RegionId) -1;
}

// With no graphs the selection still names a macro and returns empty lists. With graphs but no
// room, the kinds that can be hosted are reported as unplaced, once each and in list order:
// spectrum, mobile, vectorscope, spectrum gives spectrum, vectorscope.
TEST (GraphLayoutEngine, EmptyStatesAndAreasWithoutRoom)
{
    const auto empty = layoutSelectingMacro (GraphLayoutState {}, { 0, 0, 1600, 900 }, { true, true });
    EXPECT_EQ (empty.macro, MacroId::heroColumnBands);
    EXPECT_TRUE (empty.tiles.empty() && empty.dividers.empty() && empty.unplaced.empty());

    const auto s = stateOf ({ entry (K::spectrum), entry (K::mobile), entry (K::vectorscope), entry (K::spectrum) });
    // No width, no height and negative sizes must all give the same result; the overflow option,
    // though on, makes no tiles there either.
    for (const LayoutRect area : { LayoutRect { 0, 0, 0, 500 }, LayoutRect { 0, 0, 500, 0 }, LayoutRect { 0, 0, -3, -3 } })
    {
        const auto r = layout (s, MacroId::heroColumnBands, area, { true, true });
        EXPECT_TRUE (r.tiles.empty() && r.dividers.empty());
        EXPECT_EQ (r.unplaced, (std::vector<GraphKind> { K::spectrum, K::vectorscope }));
    }
}

TEST (GraphLayoutEngine, RegionChoice)
{
    struct Case
    {
        const char* what;
        GraphLayoutState state;
        std::vector<std::pair<GraphKind, RegionId>> expected;
    };

    // userPlaced makes the stored region count. The last case uses the same entry in Split mode,
    // where there is no column and the graph falls back to the stack.
    auto userPlacedColumn = entry (K::spectrum);
    userPlacedColumn.userPlaced = true;
    userPlacedColumn.region = RegionId::column;

    const Case cases[] = {
        { "the spectrogram takes the hero whatever its place",
          stateOf ({ entry (K::spectrum), entry (K::vectorscope), entry (K::spectrogram) }),
          { { K::spectrogram, RegionId::hero }, { K::vectorscope, RegionId::column }, { K::spectrum, RegionId::bands } } },
        { "without a spectrogram the first analyser is offered the hero",
          stateOf ({ entry (K::vectorscope), entry (K::spectrum) }),
          { { K::vectorscope, RegionId::hero }, { K::spectrum, RegionId::bands } } },
        { "a loudness panel first is never offered the hero",
          stateOf ({ entry (K::loudness), entry (K::vectorscope), entry (K::spectrum) }),
          { { K::loudness, RegionId::bands }, { K::vectorscope, RegionId::hero }, { K::spectrum, RegionId::bands } } },
        { "a user-placed analyser stays in its region",
          stateOf ({ entry (K::vectorscope), userPlacedColumn }),
          { { K::vectorscope, RegionId::hero }, { K::spectrum, RegionId::column } } },
        { "a region the macro lacks places by shape",
          stateOf ({ userPlacedColumn, entry (K::waveform) }, PanelMode::Split),
          { { K::spectrum, RegionId::stack }, { K::waveform, RegionId::stack } } },
    };

    for (const auto& c : cases)
    {
        const auto r = layoutSelectingMacro (c.state, { 0, 0, 1600, 900 }, { true, true });
        EXPECT_TRUE (r.unplaced.empty()) << c.what;
        EXPECT_EQ (r.tiles.size(), c.expected.size()) << c.what;
        for (const auto& [kind, region] : c.expected)
            EXPECT_EQ (regionOf (r, kind), region) << c.what << ", kind " << (int) kind;
    }
}

TEST (GraphLayoutEngine, SizesAlongRegionsAndSplits)
{
    struct Case
    {
        const char* what;
        GraphLayoutState state;
        MacroId macro;
        LayoutRect area;
        Options options;
        std::vector<std::pair<GraphKind, TileBox>> tiles;
    };

    auto lockedWaveform = entry (K::waveform);
    lockedWaveform.locked = true;
    lockedWaveform.lockedPx = 20;

    // A negative argument stores no divider. In a width of 1000 px, 992 are left after the gap:
    // the column gets 260 by default, so the hero gets 732 and the column starts at 740. A stored
    // 10 is raised to 160, leaving 832. A stored 5000 is cut to 620, which leaves the hero its
    // 372. A stored 300 leaves 692, and with the area starting at x 20 the column starts at 20 +
    // 692 + 8 = 720.
    const auto columnPair = [] (int storedPx)
    {
        auto s = stateOf ({ entry (K::spectrogram), entry (K::vectorscope) });
        if (storedPx >= 0)
            s.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, storedPx);
        return s;
    };

    // The stack cases share the height that is left after the gaps. In 600 px, 592 remain: the
    // waveform takes its minimum of 140 and the spectrum the other 452, from y 148. In 300 px, 292
    // can't hold 140 plus the spectrum's 190, so the lock gets 48 and the spectrum 244. In 100 px,
    // two gaps leave 84, less than three floors of 48, so each tile gets 28.
    const Case cases[] = {
        // 416 px high: 400 px to share after the two gaps, by weights 1, 1, 2.
        { "weights 1, 1, 2 in 400 px", stateOf ({ entry (K::waveform), entry (K::polarSample), entry (K::polarLevel, 2.0f) }, PanelMode::Split),
          MacroId::stack, { 0, 0, 400, 416 }, { true, false },
          { { K::waveform, { 0, 0, 400, 100 } }, { K::polarSample, { 0, 108, 400, 100 } }, { K::polarLevel, { 0, 216, 400, 200 } } } },
        { "a 20 px lock gets the waveform's minimum height", stateOf ({ lockedWaveform, entry (K::spectrum) }, PanelMode::Split),
          MacroId::stack, { 0, 0, 400, 600 }, {},
          { { K::waveform, { 0, 0, 400, 140 } }, { K::spectrum, { 0, 148, 400, 452 } } } },
        { "a 20 px lock without room for the minimums gets the 48 px floor", stateOf ({ lockedWaveform, entry (K::spectrum) }, PanelMode::Split),
          MacroId::stack, { 0, 0, 400, 300 }, { true, false },
          { { K::waveform, { 0, 0, 400, 48 } }, { K::spectrum, { 0, 56, 400, 244 } } } },
        { "floors beyond the height shrink in proportion", stateOf ({ entry (K::waveform), entry (K::spectrum), entry (K::metering) }, PanelMode::Split),
          MacroId::stack, { 0, 0, 400, 100 }, { true, false },
          { { K::waveform, { 0, 0, 400, 28 } }, { K::spectrum, { 0, 36, 400, 28 } }, { K::metering, { 0, 72, 400, 28 } } } },
        { "no stored divider: the column's preferred width", columnPair (-1), MacroId::heroColumnBands, { 0, 0, 1000, 600 }, {},
          { { K::spectrogram, { 0, 0, 732, 600 } }, { K::vectorscope, { 740, 0, 260, 600 } } } },
        { "a stored divider below the column's minimum gives the minimum", columnPair (10), MacroId::heroColumnBands, { 0, 0, 1000, 600 }, {},
          { { K::spectrogram, { 0, 0, 832, 600 } }, { K::vectorscope, { 840, 0, 160, 600 } } } },
        { "a stored divider that leaves the hero less than its minimum gives way", columnPair (5000), MacroId::heroColumnBands, { 0, 0, 1000, 600 }, {},
          { { K::spectrogram, { 0, 0, 372, 600 } }, { K::vectorscope, { 380, 0, 620, 600 } } } },
        { "a stored divider of the other macro does not apply", columnPair (300), MacroId::heroOverBandsFullColumn, { 0, 0, 1000, 600 }, {},
          { { K::spectrogram, { 0, 0, 732, 600 } }, { K::vectorscope, { 740, 0, 260, 600 } } } },
        { "a stored divider within range", columnPair (300), MacroId::heroColumnBands, { 20, 10, 1000, 600 }, {},
          { { K::spectrogram, { 20, 10, 692, 600 } }, { K::vectorscope, { 720, 10, 300, 600 } } } },
    };

    for (const auto& c : cases)
    {
        const auto r = layout (c.state, c.macro, c.area, c.options);
        ASSERT_EQ (r.tiles.size(), c.tiles.size()) << c.what;
        for (const auto& [kind, box] : c.tiles)
            EXPECT_EQ (boxOf (r, kind), box) << c.what << ", kind " << (int) kind;
    }
}

// Checks the position, current size and range that dividers report. Where no movement is allowed,
// min equals max; the divider is still in the list.
TEST (GraphLayoutEngine, DividersCarryTheirRanges)
{
    // A split between hero and column, range [floor, upper].
    auto s = stateOf ({ entry (K::spectrogram), entry (K::vectorscope) });
    auto r = layout (s, MacroId::heroColumnBands, { 0, 0, 1000, 600 }, {});
    ASSERT_EQ (r.dividers.size(), 1u);
    const auto& d = r.dividers[0];
    EXPECT_EQ (d.type, DividerOut::splitDivider);
    EXPECT_TRUE (d.vertical);
    EXPECT_TRUE (d.sizesSecond);
    EXPECT_EQ (d.divider, DividerId::columnWidth);
    // The divider fills the gap exactly: the hero ends at 732 and the column starts at 740. Its
    // size is that of the second child, the column, so current is 260 and the range runs from 160
    // to 992 - 372 = 620.
    EXPECT_EQ ((TileBox { d.x, d.y, d.w, d.h }), (TileBox { 732, 0, 8, 600 }));
    EXPECT_EQ (d.current, 260);
    EXPECT_EQ (d.min, 160) << "the vectorscope's minimum width";
    EXPECT_EQ (d.max, 620) << "what leaves the spectrogram its minimum width";

    // A locked analyser under either child pins the split.
    s.graphs[1].locked = true;
    r = layout (s, MacroId::heroColumnBands, { 0, 0, 1000, 600 }, {});
    EXPECT_EQ (r.dividers[0].min, r.dividers[0].max);
    EXPECT_EQ (r.dividers[0].min, r.dividers[0].current);

    // Tile dividers between tiles of one region; a locked neighbour pins them.
    auto locked = entry (K::waveform);
    locked.locked = true;
    locked.lockedPx = 20;
    // The locked tile sits in the middle, so it is a neighbour of both dividers and pins both.
    auto stack = stateOf ({ entry (K::spectrum), locked, entry (K::metering) }, PanelMode::Split);
    r = layout (stack, MacroId::stack, { 0, 0, 400, 900 }, {});
    ASSERT_EQ (r.dividers.size(), 2u);
    for (const auto& t : r.dividers)
    {
        EXPECT_EQ (t.type, DividerOut::tileDivider);
        EXPECT_FALSE (t.vertical);
        EXPECT_EQ (t.h, 8);
        EXPECT_EQ (t.min, t.max);
    }
    EXPECT_EQ (r.dividers[0].before, K::spectrum);
    EXPECT_EQ (r.dividers[0].after, K::waveform);

    stack.graphs[1].locked = false;
    r = layout (stack, MacroId::stack, { 0, 0, 400, 900 }, {});
    const auto& first = r.dividers[0];
    EXPECT_EQ (first.current, r.tiles[0].h);
    EXPECT_EQ (first.min, 190) << "the spectrum's minimum height";
    // Moving the divider trades height between its two neighbours alone, so their sum is fixed: if
    // they were 300 and 260 px high, the first could reach 560 - 140 = 420.
    EXPECT_EQ (first.max, r.tiles[0].h + r.tiles[1].h - 140) << "what leaves the waveform its minimum height";
    EXPECT_EQ (first.y, r.tiles[0].y + r.tiles[0].h);
}

TEST (GraphLayoutEngine, OverflowAndMacroSelection)
{
    // Three spectra-like wide analysers and a loudness panel in a small area: something is left over.
    const auto s = stateOf ({ entry (K::loudness), entry (K::metering), entry (K::spectrum), entry (K::waveform) });
    const LayoutRect small { 0, 0, 700, 420 };

    const auto strict = layout (s, MacroId::heroColumnBands, small, { false, true });
    const auto squeezed = layout (s, MacroId::heroColumnBands, small, { true, true });
    ASSERT_FALSE (strict.unplaced.empty());
    // Overflow doesn't hide the shortage: the kinds stay listed as unplaced although they now have
    // tiles. Code that reads unplaced must not take it to mean that no tile exists.
    EXPECT_EQ (squeezed.unplaced, strict.unplaced);
    for (auto k : strict.unplaced)
    {
        EXPECT_EQ (strict.findTile (k), nullptr);
        ASSERT_NE (squeezed.findTile (k), nullptr);
    }

    // The selection returns the best of the tried results: never more unplaced than any single try.
    const auto selected = layoutSelectingMacro (s, small, { false, true });
    for (auto m : { MacroId::heroColumnBands, MacroId::heroOverBandsFullColumn })
        for (bool secondary : { false, true })
            EXPECT_LE (selected.unplaced.size(), layout (s, m, small, { false, secondary }).unplaced.size());

    // A pinned macro is the only one tried.
    auto pinned = s;
    pinned.pinned = true;
    pinned.macro = MacroId::heroOverBandsFullColumn;
    // The area and options are the same in both lines, so the pin alone explains the different
    // macro.
    EXPECT_EQ (layoutSelectingMacro (pinned, { 0, 0, 1600, 900 }, {}).macro, MacroId::heroOverBandsFullColumn);
    EXPECT_EQ (layoutSelectingMacro (s, { 0, 0, 1600, 900 }, {}).macro, MacroId::heroColumnBands);
}

// The widths show why the column fails: the spectrogram needs 372 px, the gap 8 and the
// vectorscope 160, together 540 where 500 are available.
TEST (GraphLayoutEngine, SecondaryRegionsCountCompromises)
{
    // 500 px leave no room for a column beside the spectrogram: the vectorscope fits only
    // under it in the hero, where a square is a guest beyond the preferred count.
    const auto s = stateOf ({ entry (K::spectrogram), entry (K::vectorscope) });
    const LayoutRect narrow { 0, 0, 500, 900 };

    const auto strict = layout (s, MacroId::heroColumnBands, narrow, {});
    EXPECT_EQ (strict.unplaced, std::vector<GraphKind> { K::vectorscope });

    const auto relaxed = layout (s, MacroId::heroColumnBands, narrow, { false, true });
    EXPECT_TRUE (relaxed.unplaced.empty());
    EXPECT_EQ (relaxed.compromises, 1);
    EXPECT_EQ (regionOf (relaxed, K::vectorscope), RegionId::hero);

    // The selection prefers one compromise to one unplaced graph.
    const auto selected = layoutSelectingMacro (s, narrow, { false, true });
    EXPECT_TRUE (selected.unplaced.empty());
    EXPECT_EQ (selected.macro, MacroId::heroColumnBands);
    EXPECT_EQ (selected.compromises, 1);

    // Promoted into the empty hero is no compromise: it is the first candidate.
    const auto promoted = layout (stateOf ({ entry (K::vectorscope), entry (K::polarSample) }), MacroId::heroColumnBands,
                                  { 0, 0, 1600, 900 }, { false, true });
    EXPECT_EQ (regionOf (promoted, K::vectorscope), RegionId::hero);
    EXPECT_EQ (promoted.compromises, 0);
}

// The engine has to drop what it can't use without failing: the kinds 8, 42 and -1 get no tile,
// and 3 is entered twice but counts once. Negative and infinite weights must not cost the valid
// entries their tiles.
TEST (GraphLayoutEngine, BadEntriesAreIgnored)
{
    GraphLayoutState s;
    for (int k : { 8, 42, -1, 3, 3 })
        s.graphs.push_back (entry ((GraphKind) k, k == 42 ? std::numeric_limits<float>::quiet_NaN() : -2.0f));
    s.graphs.push_back (entry (K::waveform, std::numeric_limits<float>::infinity()));
    s.setDivider (MacroId::heroColumnBands, DividerId::bandHeight, -40);

    const auto r = layoutSelectingMacro (s, { 0, 0, 1600, 900 }, { true, true });
    ASSERT_EQ (r.tiles.size(), 2u);
    EXPECT_NE (r.findTile (K::spectrum), nullptr);
    EXPECT_NE (r.findTile (K::waveform), nullptr);
    // Ignored entries aren't reported as unplaced either.
    EXPECT_TRUE (r.unplaced.empty());
}

// Two locks of the largest int, or two weights of the largest float, already overflow when added
// in their own type, and here there are eight of each. A wrapped sum could show as a negative
// height or as a tile past the bottom edge, which is what the loop looks for.
TEST (GraphLayoutEngine, HugeStoredValuesCannotOverflowTheSums)
{
    GraphLayoutState s;
    s.mode = PanelMode::Split;
    for (int k = 0; k < 8; ++k)
    {
        auto e = entry ((GraphKind) k, std::numeric_limits<float>::max());
        e.locked = true;
        e.lockedPx = std::numeric_limits<int>::max();
        s.graphs.push_back (e);
    }
    s.setDivider (MacroId::heroColumnBands, DividerId::columnWidth, std::numeric_limits<int>::max());

    for (const auto mode : { PanelMode::Split, PanelMode::Full })
    {
        s.mode = mode;
        const LayoutRect area { 0, 0, 1600, 900 };
        const auto r = layoutSelectingMacro (s, area, { true, true });
        ASSERT_EQ (r.tiles.size(), 8u);
        for (const auto& t : r.tiles)
        {
            EXPECT_GE (t.h, 0);
            EXPECT_LE (t.y + t.h, area.y + area.h);
        }
    }
}

// Builds 3000 states from the ranges below and checks rules that hold for each result: the same
// input gives the same output, tiles stay inside the area, and they keep their distance from each
// other.
TEST (GraphLayoutEngine, RandomStatesKeepTheInvariants)
{
    // The fixed seed repeats the same states on every run with one standard library. The
    // algorithms behind the distribution and std::shuffle aren't fixed by the standard, so another
    // library may draw other states.
    std::mt19937 random (20240611);
    const auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };

    for (int round = 0; round < 3000; ++round)
    {
        GraphLayoutState s;
        s.mode = (PanelMode) pick (0, 1);
        s.pinned = pick (0, 3) == 0;
        s.macro = (MacroId) pick (0, 2);

        std::vector<int> kinds { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
        std::shuffle (kinds.begin(), kinds.end(), random);
        // Cutting a shuffled list gives 0 to 9 distinct kinds in random order, so duplicates don't
        // occur here.
        kinds.resize ((size_t) pick (0, 9));
        for (int k : kinds)
        {
            // Weights run from -0.25 to 100 in steps of a quarter, so zero and one negative value
            // are included.
            auto e = entry ((GraphKind) k, (float) pick (-1, 400) / 4.0f);
            e.region = (RegionId) pick (0, 3);
            e.userPlaced = pick (0, 2) == 0;
            e.locked = pick (0, 4) == 0;
            e.lockedPx = pick (-10, 700);
            s.graphs.push_back (e);
        }
        for (int d = pick (0, 3); d > 0; --d)
            s.setDivider ((MacroId) pick (0, 2), (DividerId) pick (0, 1), pick (-20, 2000));

        // Width and height can be zero or negative, so areas without room are drawn as well.
        const LayoutRect area { pick (-5, 40), pick (-5, 40), pick (-10, 2200), pick (-10, 1400) };
        const Options options { pick (0, 1) == 1, pick (0, 1) == 1 };

        const auto r = layoutSelectingMacro (s, area, options);
        const auto again = layoutSelectingMacro (s, area, options);
        ASSERT_EQ (r.tiles.size(), again.tiles.size());
        ASSERT_EQ (r.unplaced, again.unplaced);
        ASSERT_EQ (r.macro, again.macro);

        for (size_t i = 0; i < r.tiles.size(); ++i)
        {
            const auto& t = r.tiles[i];
            ASSERT_EQ (boxOf (r, t.kind), boxOf (again, t.kind));
            ASSERT_NE (t.kind, K::mobile);
            ASSERT_TRUE (GraphKinds::isHostable (t.kind));
            ASSERT_GE (t.w, 0);
            ASSERT_GE (t.h, 0);

            // A tile without width or height covers nothing, so its place and its distances aren't
            // checked.
            if (t.w == 0 || t.h == 0)
                continue;
            ASSERT_GE (t.x, area.x) << round;
            ASSERT_GE (t.y, area.y) << round;
            ASSERT_LE (t.x + t.w, area.x + area.w) << round;
            ASSERT_LE (t.y + t.h, area.y + area.h) << round << "\n" << serialize (s) << area.w << " x " << area.h << " overflow " << options.placeOverflow;
            // Whatever the stored dividers, weights and locks, the tiles of a layout that places
            // everything have their minimum sizes.
            if (r.unplaced.empty())
            {
                // Holds with overflow on or off; when graphs are left over, tiles may be too
                // small.
                ASSERT_FALSE (t.tooSmall) << "round " << round << ", kind " << (int) t.kind << ", " << t.w << " x " << t.h;
            }

            for (size_t j = i + 1; j < r.tiles.size(); ++j)
            {
                const auto& u = r.tiles[j];
                ASSERT_NE (t.kind, u.kind);
                if (u.w == 0 || u.h == 0)
                    continue;
                // Apart by at least the 8 px gap along one axis.
                const auto apartX = std::max (u.x - (t.x + t.w), t.x - (u.x + u.w));
                // Each value is the gap along one axis and is negative where the tiles overlap on
                // it. For tiles at x 0 and x 108, the first 100 wide, apartX is 108 - 100 = 8; one
                // axis with 8 or more is enough.
                const auto apartY = std::max (u.y - (t.y + t.h), t.y - (u.y + u.h));
                ASSERT_GE (std::max (apartX, apartY), 8) << "round " << round;
            }
        }
    }
}
} // namespace graph_layout_engine_test
