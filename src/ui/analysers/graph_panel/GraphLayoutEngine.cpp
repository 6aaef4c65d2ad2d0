/*
 * Turns a stored layout and a rectangle into tile and divider rectangles. It works in two phases:
 * each analyser is first assigned to a region, kept only if the minimum sizes of the whole split
 * tree still fit, and then the tree is walked from its root to cut the rectangle up. The phases
 * must not be mixed, because an empty region gives its space to its neighbour and so every
 * assignment can change the cuts. The macro chooser runs this for several arrangements and returns
 * the first complete result or else the best one.
 */
#include "ui/analysers/graph_panel/GraphLayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace GraphLayout
{
// The pointer refers into tiles, so it holds only while this Result lives and its list is
// unchanged.
const TileOut* Result::findTile (GraphKind kind) const noexcept
{
    for (const auto& t : tiles)
        if (t.kind == kind)
            return &t;
    return nullptr;
}

// With placeOverflow a kind can be listed here and still have a tile, so this doesn't mean that
// nothing is shown for it.
bool Result::isUnplaced (GraphKind kind) const noexcept
{
    return std::find (unplaced.begin(), unplaced.end(), kind) != unplaced.end();
}

KindSizes sizesOf (GraphKind kind) noexcept
{
    switch (kind)
    {
        case GraphKind::vectorscope: return { 160, 212, 260, 312 };
        case GraphKind::polarSample:
        case GraphKind::polarLevel: return { 180, 172, 280, 222 };
        case GraphKind::spectrum: return { 340, 190, 340, 310 };
        case GraphKind::spectrogram: return { 372, 300, 700, 420 };
        case GraphKind::waveform: return { 320, 140, 320, 250 };
        case GraphKind::metering: return { 347, 160, 347, 335 };
        // 40 of tile chrome over the 238 a loudness column needs for its title and four readouts.
        case GraphKind::loudness: return { 592, 278, 592, 370 };
        case GraphKind::mobile: break;
    }
    return {};
}

namespace
{
    /** v + 0.5 truncated, in single precision as the sizes table is written. */
    int roundHalfUp (float v) noexcept
    {
        const auto r = v + 0.5f;
        // Written as a negated comparison so that NaN, which fails every comparison, also ends
        // here; converting NaN or a float too large for an int would be undefined.
        if (! (r < 2.0e9f))
            return std::numeric_limits<int>::max();
        return (int) r;
    }

    /** max(floor, r(v) + chrome), or no limit (0) when r(v) is 0 or less. */
    int heightFromWidth (float v, int chrome, int floorHeight) noexcept
    {
        const auto r = roundHalfUp (v);
        if (r <= 0)
            return 0;
        // The sum is made in 64 bits because r may already be the largest int.
        return std::max (floorHeight, (int) std::min<std::int64_t> ((std::int64_t) r + chrome, std::numeric_limits<int>::max()));
    }
} // namespace

// The height beyond which a tile of this width gains nothing, or 0 for no limit. A vectorscope 260
// wide has 200 left after its 60 of chrome, and 200 + 112 gives 312. At 60 or narrower nothing is
// left, the rounded value is 0, and the result is no limit rather than the floor of 212.
int mostUsefulHeight (GraphKind kind, int tileWidth) noexcept
{
    const auto less = [tileWidth] (int chrome) { return (float) std::max (tileWidth - chrome, 0); };

    switch (kind)
    {
        case GraphKind::vectorscope: return heightFromWidth (less (60) / 1.0f, 112, 212);
        case GraphKind::polarSample:
        case GraphKind::polarLevel: return heightFromWidth (less (60) / 2.0f, 112, 172);
        case GraphKind::spectrum: return 400;
        case GraphKind::spectrogram: return heightFromWidth (0.6f * less (12), 40, 300);
        case GraphKind::waveform: return 320;
        case GraphKind::metering: return 390;
        case GraphKind::loudness: return 360;
        case GraphKind::mobile: break;
    }
    return 0;
}

// Only metering and loudness have a width limit; 0 means that extra width is still of use.
int mostUsefulWidth (GraphKind kind) noexcept
{
    switch (kind)
    {
        case GraphKind::metering: return 347;
        case GraphKind::loudness: return 592;
        case GraphKind::vectorscope:
        case GraphKind::polarSample:
        case GraphKind::polarLevel:
        case GraphKind::spectrum:
        case GraphKind::spectrogram:
        case GraphKind::waveform:
        case GraphKind::mobile: break;
    }
    return 0;
}

namespace
{
    using Ext = std::int64_t; // extents are summed in 64 bits, so no stored value can overflow them

    struct Size
    {
        Ext w = 0, h = 0;
    };

    // One assigned analyser, with its stored values already made usable: the weight is finite and
    // above 0, and lockedPx is 0 unless the entry is locked with a positive extent.
    struct Placed
    {
        GraphKind kind;
        RegionId region;
        float weight;
        bool locked;
        int lockedPx;
    };

    int clampToInt (Ext v) noexcept
    {
        return (int) std::clamp<Ext> (v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    // Weights are summed and divided by later, so a zero, negative, infinite or NaN one would
    // spoil the shares of the whole region; it counts as 1 instead.
    float usableWeight (float w) noexcept { return std::isfinite (w) && w > 0.0f ? w : 1.0f; }

    // Works on one macro and one rectangle. The placed list is the shared state: assign() fills
    // it, and the size queries read it afresh at each call, so they reflect whatever has been
    // assigned so far. It holds references, so the macro, the state and the result must outlive
    // it.
    struct Solver
    {
        const MacroDef& macro;
        const GraphLayoutState& state;
        Options options;
        LayoutRect area;
        std::vector<Placed> placed;
        Result& result;

        //==============================================================================
        const SplitNode* node (int index) const noexcept
        {
            return index >= 0 && index < (int) macro.splits.size() ? &macro.splits[(size_t) index] : nullptr;
        }

        template <typename Visit>
        void forMembers (RegionId region, Visit&& visit) const
        {
            for (const auto& p : placed)
                if (p.region == region)
                    visit (p);
        }

        int memberCount (RegionId region) const
        {
            int n = 0;
            forMembers (region, [&n] (const Placed&) { ++n; });
            return n;
        }

        bool nodeEmpty (int index) const
        {
            const auto* n = node (index);
            // A missing child counts as empty, which also ends the recursion.
            if (n == nullptr)
                return true;
            if (n->kind == SplitNode::leaf)
                return memberCount (n->region) == 0;
            return nodeEmpty (n->first) && nodeEmpty (n->second);
        }

        bool nodeHasLocked (int index) const
        {
            const auto* n = node (index);
            if (n == nullptr)
                return false;
            if (n->kind == SplitNode::leaf)
            {
                bool locked = false;
                forMembers (n->region, [&locked] (const Placed& p) { locked = locked || p.locked; });
                return locked;
            }
            return nodeHasLocked (n->first) || nodeHasLocked (n->second);
        }

        /** Combines two children's sizes; for limits (0 = none) a side without one makes the
            sum or maximum unlimited too. */
        static Size combine (const SplitNode& n, Size a, Size b, bool limits)
        {
            // With limits, 0 stands for no limit and must not be added as a length: 400 beside an
            // unlimited side is unlimited, not 400 plus the gap.
            const auto sum = [limits] (Ext x, Ext y) { return limits && (x == 0 || y == 0) ? 0 : x + y + gap; };
            const auto larger = [limits] (Ext x, Ext y) { return limits && (x == 0 || y == 0) ? 0 : std::max (x, y); };

            if (n.kind == SplitNode::sideBySide)
                return { sum (a.w, b.w), larger (a.h, b.h) };
            return { larger (a.w, b.w), sum (a.h, b.h) };
        }

        // Measures a subtree with leafSize supplying the regions' sizes. An empty side adds
        // neither its size nor a gap, matching layoutNode(), which hands the full rectangle to the
        // other side; if the two disagreed, fits() would judge a different layout from the one
        // drawn.
        template <typename LeafSize>
        Size nodeSize (int index, LeafSize&& leafSize, bool limits) const
        {
            const auto* n = node (index);
            if (n == nullptr)
                return {};
            if (n->kind == SplitNode::leaf)
                return leafSize (n->region);

            const bool firstEmpty = nodeEmpty (n->first), secondEmpty = nodeEmpty (n->second);
            if (firstEmpty && secondEmpty)
                return {};
            if (firstEmpty)
                return nodeSize (n->second, leafSize, limits);
            if (secondEmpty)
                return nodeSize (n->first, leafSize, limits);
            return combine (*n, nodeSize (n->first, leafSize, limits), nodeSize (n->second, leafSize, limits), limits);
        }

        /** A leaf stacks its members: the widest width, the heights summed with gaps. */
        Size stackedLeaf (RegionId r, int KindSizes::*width, int KindSizes::*height) const
        {
            Size s;
            int n = 0;
            forMembers (r, [&] (const Placed& p)
            {
                const auto k = sizesOf (p.kind);
                s.w = std::max<Ext> (s.w, k.*width);
                s.h += k.*height;
                ++n;
            });
            if (n > 0)
                s.h += (Ext) gap * (n - 1);
            return s;
        }

        Size nodeMin (int index) const
        {
            return nodeSize (index, [this] (RegionId r) { return stackedLeaf (r, &KindSizes::minWidth, &KindSizes::minHeight); }, false);
        }

        // The smallest extents used where the analysers' own minimums can't be met: 100 across,
        // and tileFloor for each tile with gaps between them.
        Size nodeFloor (int index) const
        {
            return nodeSize (index, [this] (RegionId r)
            {
                const auto n = memberCount (r);
                return n > 0 ? Size { 100, (Ext) (tileFloor + gap) * n - gap } : Size {};
            }, false);
        }

        Size nodePreferred (int index) const
        {
            return nodeSize (index, [this] (RegionId r) { return stackedLeaf (r, &KindSizes::preferredWidth, &KindSizes::preferredHeight); }, false);
        }

        // The limits of a subtree, with each tile's height worked out as if it were as wide as the
        // given width.
        Size nodeMaxUseful (int index, int width) const
        {
            return nodeSize (index, [this, width] (RegionId r)
            {
                Size s;
                int n = 0;
                bool unlimitedW = false, unlimitedH = false;
                forMembers (r, [&] (const Placed& p)
                {
                    const auto h = mostUsefulHeight (p.kind, width);
                    const auto w = mostUsefulWidth (p.kind);
                    unlimitedH = unlimitedH || h <= 0;
                    unlimitedW = unlimitedW || w <= 0;
                    s.h += h;
                    s.w = std::max<Ext> (s.w, w);
                    ++n;
                });
                if (n == 0)
                    return Size {};
                // One member without a limit can use any extra space, so it lifts the limit of the
                // whole region.
                s.h = unlimitedH ? 0 : s.h + (Ext) gap * (n - 1);
                s.w = unlimitedW ? 0 : s.w;
                return s;
            }, true);
        }

        //==============================================================================
        std::vector<RegionId> candidateRegions (GraphSizeSpecs::ShapeClass shape, bool allowSecondary) const
        {
            std::vector<std::pair<int, RegionId>> ranked;
            for (const auto& region : macro.regions)
            {
                const auto j = region.rankOf (shape);
                if (j >= 0 && (allowSecondary || j < region.preferredCount))
                    ranked.emplace_back (j, region.id);
            }
            std::stable_sort (ranked.begin(), ranked.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

            std::vector<RegionId> list;
            for (const auto& r : ranked)
                list.push_back (r.second);
            return list;
        }

        // The whole tree is measured, not just the region that changed, because one more tile can
        // widen a region or bring in a gap that takes space from the others.
        bool fits() const
        {
            const auto s = nodeMin (macro.root);
            return s.w <= area.w && s.h <= area.h;
        }

        // Tries the entry in its candidate regions in turn and keeps the first one where
        // everything still fits. Entries assigned earlier aren't moved to make room, so the
        // calling order decides who gets the space.
        void assign (const GraphEntry& entry)
        {
            const auto shape = GraphSizeSpecs::shapeClassOf (entry.kind);
            const bool kept = (entry.userPlaced || entry.locked) && macro.findRegion (entry.region) != nullptr;

            std::vector<RegionId> candidates;
            if (kept)
            {
                // A dropped or locked tile has its own region as sole candidate: if it doesn't fit
                // there it is reported as unplaced instead of turning up elsewhere. If this macro
                // lacks the region, the entry is ranked like any other.
                candidates.push_back (entry.region);
            }
            else
            {
                candidates = candidateRegions (shape, options.allowSecondaryRegions);

                const auto* hero = macro.findRegion (RegionId::hero);
                // Keeps the hero from staying empty. With the threshold of 0 the column may be
                // empty too, so a lone spectrum is offered the hero before the bands, even in a
                // pass that leaves out secondary regions. Loudness is excepted and keeps its
                // ranked order.
                if (entry.kind != GraphKind::loudness && macro.heroFillThreshold >= 0 && hero != nullptr
                    && memberCount (RegionId::hero) == 0 && memberCount (RegionId::column) >= macro.heroFillThreshold
                    && hero->rankOf (shape) >= 0)
                {
                    // The hero is taken out before going in at the front, so it isn't tried twice.
                    candidates.erase (std::remove (candidates.begin(), candidates.end(), RegionId::hero), candidates.end());
                    candidates.insert (candidates.begin(), RegionId::hero);
                }
            }

            const Placed record { entry.kind, RegionId::hero, usableWeight (entry.weight), entry.locked,
                                  entry.locked && entry.lockedPx > 0 ? entry.lockedPx : 0 };

            for (size_t i = 0; i < candidates.size(); ++i)
            {
                auto trial = record;
                trial.region = candidates[i];
                // The trial goes into the list before the test because fits() measures only what
                // is in there; it is taken out again if it fails.
                placed.push_back (trial);

                if (fits())
                {
                    const auto* region = macro.findRegion (candidates[i]);
                    // A compromise is a ranked entry that missed its first choice and landed at a
                    // secondary rank, such as a spectrum in the hero at rank 2 after the bands had
                    // no room. A hero offered first by the fill rule isn't counted, as i is 0
                    // there.
                    if (! entry.userPlaced && ! entry.locked && i > 0 && region != nullptr
                        && region->rankOf (shape) >= region->preferredCount)
                        ++result.compromises;
                    return;
                }

                placed.pop_back();
            }

            result.unplaced.push_back (entry.kind);

            // The tile is squeezed into its first choice although the minimums no longer fit.
            // Further tiles can only raise the minimums, so each later entry fails fits() as well
            // and is squeezed in the same way.
            if (options.placeOverflow && ! candidates.empty())
            {
                auto squeezed = record;
                squeezed.region = candidates.front();
                placed.push_back (squeezed);
            }
        }

        //==============================================================================
        void layoutNode (int index, LayoutRect r)
        {
            const auto* n = node (index);
            if (n == nullptr)
                return;

            if (n->kind == SplitNode::leaf)
            {
                layoutRegion (n->region, r);
                return;
            }

            const bool firstEmpty = nodeEmpty (n->first), secondEmpty = nodeEmpty (n->second);
            if (firstEmpty && secondEmpty)
                return;
            // With one side empty no divider is made, and the other side gets the rectangle whole,
            // gap included.
            if (firstEmpty || secondEmpty)
            {
                layoutNode (firstEmpty ? n->second : n->first, r);
                return;
            }

            layoutSplit (*n, r);
        }

        // Divides r between two occupied children. All the work is on c, the extent of the child
        // that the divider sizes, within t, the length left after the gap; c becomes a position
        // only at the end. The range reported with the divider is the one that c was limited to,
        // so a drag within it gives a position the next layout accepts unchanged.
        void layoutSplit (const SplitNode& n, LayoutRect r)
        {
            const bool alongX = n.kind == SplitNode::sideBySide;
            const auto axis = [alongX] (Size s) { return alongX ? s.w : s.h; };

            const Ext L = alongX ? r.w : r.h;
            const Ext t = std::max<Ext> (L - gap, 0);
            const int sized = n.dividerSizesSecond ? n.second : n.first;
            const int other = n.dividerSizesSecond ? n.first : n.second;

            const Ext fS = axis (nodeFloor (sized)), fO = axis (nodeFloor (other));
            // The other side keeps its floor, but the sized side's own floor comes first if both
            // can't be met.
            const Ext upper = std::max (t - fO, fS);

            // Where both sides fit at their analysers' minimum sizes, no stored position or drag
            // takes either below them; only a layout too small for the minimums falls back to
            // the tile floors.
            const Ext mS = axis (nodeMin (sized)), mO = axis (nodeMin (other));
            const Ext lo = std::max (fS, mS);
            const Ext hi = std::min (t - mO, upper);
            const bool minimumsFit = lo <= hi;
            const Ext low = minimumsFit ? lo : fS;
            const Ext high = minimumsFit ? hi : upper;

            Ext c = 0, rangeMin = 0, rangeMax = 0;
            const DividerValue* stored = nullptr;
            for (const auto& d : state.dividers)
            {
                if (d.macro == macro.id && d.id == n.divider)
                {
                    stored = &d;
                    break;
                }
            }

            // Not even the floors fit, so both shrink in proportion and the divider can't be
            // dragged. Floors of 200 and 100 in a length of 240 give c = 200 * 240 / 300 = 160.
            if (fS + fO > t)
            {
                c = fS * t / (fS + fO);
                rangeMin = rangeMax = c;
            }
            else if (stored != nullptr && stored->px >= 0)
            {
                // The stored value is limited for this layout only and stays as it was in the
                // state, so the old position returns when the panel grows again.
                c = stored->px < low ? low : std::min<Ext> (stored->px, high);
                rangeMin = low;
                rangeMax = high;
            }
            else
            {
                if (! minimumsFit)
                {
                    // Too small for both minimums, so they set the proportion; the half split
                    // avoids dividing by 0.
                    c = mS + mO > 0 ? mS * t / (mS + mO) : t / 2;
                }
                else
                {
                    auto p = axis (nodePreferred (sized));
                    if (p <= 0)
                        p = mS;
                    c = p < lo ? lo : std::min (p, hi);
                }

                // The sized side doesn't grow past its useful extent, though its minimum still
                // comes first.
                if (const auto m = axis (nodeMaxUseful (sized, r.w)); m > 0)
                    c = std::min (c, std::max (m, lo));

                Ext e = c;
                // Space the other side can't use goes back to the sized side, even beyond that
                // side's own limit from the step before. With t = 1000, c = 335 and a useful 400
                // for the other side, e becomes 600.
                if (const auto m = axis (nodeMaxUseful (other, r.w)); m > 0)
                    e = std::max (t - m, c);
                c = e < low ? low : std::min (e, high);

                rangeMin = low;
                rangeMax = high;
            }

            // A locked tile on either side stops dragging, but c itself is still computed as
            // usual.
            if (nodeHasLocked (n.first) || nodeHasLocked (n.second))
                rangeMin = rangeMax = c;

            // Changes c into the first child's extent: with t = 1000 and a second child sized to
            // 300, a is 700 and b is 300.
            const Ext a = n.dividerSizesSecond ? t - c : c;
            const Ext b = t - a;
            // In a rectangle shorter than the gap the divider shrinks to what is there instead of
            // reaching outside.
            const Ext thickness = std::min<Ext> (std::max<Ext> (L - a, 0), gap);

            DividerOut d;
            d.type = DividerOut::splitDivider;
            d.vertical = alongX;
            d.macro = macro.id;
            d.divider = n.divider;
            d.sizesSecond = n.dividerSizesSecond;
            d.current = clampToInt (c);
            d.min = clampToInt (rangeMin);
            d.max = clampToInt (rangeMax);

            // Both start as copies of r, so only the divided axis needs setting below.
            LayoutRect first = r, second = r;
            if (alongX)
            {
                d.x = clampToInt (r.x + a);
                d.y = r.y;
                d.w = clampToInt (thickness);
                d.h = r.h;
                first.w = clampToInt (a);
                second.x = clampToInt (r.x + a + gap);
                second.w = clampToInt (b);
            }
            else
            {
                d.x = r.x;
                d.y = clampToInt (r.y + a);
                d.w = r.w;
                d.h = clampToInt (thickness);
                first.h = clampToInt (a);
                second.y = clampToInt (r.y + a + gap);
                second.h = clampToInt (b);
            }

            result.dividers.push_back (d);
            layoutNode (n.first, first);
            layoutNode (n.second, second);
        }

        // Stacks the region's tiles in assignment order over the full width, with one divider
        // between each two neighbours.
        void layoutRegion (RegionId region, LayoutRect r)
        {
            std::vector<const Placed*> members;
            forMembers (region, [&members] (const Placed& p) { members.push_back (&p); });
            const auto n = (Ext) members.size();
            if (n == 0)
                return;

            const Ext H = r.h;
            // Room may be negative when the gaps alone exceed the height; it is kept that way for
            // the comparisons, while avail, which is shared out, stops at 0.
            const Ext room = H - gap * n + gap;
            const Ext avail = std::max<Ext> (room, 0);

            std::vector<Ext> sizes ((size_t) n, 0);
            std::vector<Ext> lock ((size_t) n, 0);
            std::vector<float> weight ((size_t) n, 1.0f);
            std::vector<Ext> least ((size_t) n, tileFloor);
            Ext need = 0, needAtMinimum = 0;

            for (size_t i = 0; i < members.size(); ++i)
            {
                weight[i] = members[i]->weight;
                // A locked entry without a stored extent gets 0 here and shares by weight, yet its
                // dividers stay fixed because they test the locked flag.
                lock[i] = members[i]->locked && members[i]->lockedPx > 0 ? members[i]->lockedPx : 0;
                need += std::max<Ext> (lock[i], tileFloor);
                needAtMinimum += std::max<Ext> (tileFloor, sizesOf (members[i]->kind).minHeight);
            }

            // With room for every member's minimum height, weights and locked sizes share only
            // what is left above the minimums, so no divider position squeezes a tile's content.
            const bool minimumsFit = room >= needAtMinimum;
            if (minimumsFit)
                for (size_t i = 0; i < members.size(); ++i)
                    least[i] = std::max<Ext> (tileFloor, sizesOf (members[i]->kind).minHeight);

            // Neither the locked sizes nor the minimums fit, so the tiles shrink in proportion to
            // what they ask for: 300 and 100 with 200 available become 150 and 50. If only the
            // locked sizes are too large, distribute() cuts those back instead.
            if (room < need && ! minimumsFit)
            {
                Ext total = 0;
                for (size_t i = 0; i < members.size(); ++i)
                {
                    sizes[i] = need > 0 ? std::max<Ext> (lock[i], tileFloor) * avail / need : 0;
                    total += sizes[i];
                }
                if (total < avail)
                    sizes.back() += avail - total;
            }
            else
            {
                distribute (sizes, lock, weight, least, avail);
            }

            Ext y = r.y;
            for (size_t i = 0; i < members.size(); ++i)
            {
                const auto k = sizesOf (members[i]->kind);
                TileOut t;
                t.kind = members[i]->kind;
                t.region = region;
                t.x = r.x;
                t.y = clampToInt (y);
                t.w = r.w;
                t.h = clampToInt (sizes[i]);
                // This only reports that the tile is under its kind's minimum; it still gets its
                // rectangle.
                t.tooSmall = t.w < k.minWidth || t.h < k.minHeight;
                result.tiles.push_back (t);

                if (i + 1 < members.size())
                {
                    DividerOut d;
                    d.type = DividerOut::tileDivider;
                    d.vertical = false;
                    d.x = r.x;
                    d.y = clampToInt (y + sizes[i]);
                    d.w = r.w;
                    d.h = gap;
                    d.macro = macro.id;
                    // Tile dividers all get columnWidth here; the region and the kinds before and
                    // after tell them apart.
                    d.divider = DividerId::columnWidth;
                    d.sizesSecond = false;
                    d.region = region;
                    d.before = members[i]->kind;
                    d.after = members[i + 1]->kind;
                    d.current = clampToInt (sizes[i]);
                    if (members[i]->locked || members[i + 1]->locked)
                    {
                        // Dragging moves space between both neighbours, so a lock on either one
                        // fixes the divider.
                        d.min = d.max = d.current;
                    }
                    else
                    {
                        // Taking the smaller value keeps the current size inside the range when
                        // the tile is already below its least extent.
                        d.min = clampToInt (std::min<Ext> (sizes[i], least[i]));
                        // The two tiles trade only between themselves. At 300 and 200 with least
                        // extents of 140 and 190, the first can go from 140 to 300 + 200 - 190 =
                        // 310.
                        d.max = clampToInt (std::max<Ext> (sizes[i] + sizes[i + 1] - least[i + 1], d.min));
                    }
                    result.dividers.push_back (d);
                }

                y += sizes[i] + gap;
            }
        }

        /** Locked tiles keep their extent; the others share what is left by weight, none
            below its least extent. */
        static void distribute (std::vector<Ext>& sizes, const std::vector<Ext>& lock, const std::vector<float>& weight,
                                const std::vector<Ext>& least, Ext avail)
        {
            const auto n = sizes.size();
            std::vector<bool> fixed (n, false);
            Ext rem = avail;
            float wsum = 0.0f;

            // A locked size gives way where it would leave the other tiles less than their
            // least extents: `reserved` holds those of the tiles not sized yet.
            Ext reserved = 0;
            for (const auto l : least)
                reserved += l;

            for (size_t i = 0; i < n; ++i)
            {
                if (lock[i] > 0)
                {
                    // The tile's own least extent leaves the reserve before the cap is worked out.
                    // With 500 available and three tiles of least 100, a first tile locked at 400
                    // is cut to 500 - 200 = 300. Earlier locked tiles have first claim on the
                    // space.
                    reserved -= least[i];
                    fixed[i] = true;
                    sizes[i] = std::max<Ext> (least[i], std::min<Ext> (lock[i], rem - reserved));
                    rem -= sizes[i];
                }
                else
                {
                    wsum += weight[i];
                }
            }

            // Setting one tile to its least extent leaves less for the others, so every share is
            // tested again from the start. Each round settles one tile, which bounds the loop.
            for (;;)
            {
                bool changed = false;
                for (size_t i = 0; i < n; ++i)
                {
                    if (fixed[i])
                        continue;
                    // If repeated subtraction has brought the weight sum to 0 or less, no share
                    // can be computed and the tile takes its least extent. Tiles still open after
                    // the loop therefore have a positive sum to divide by.
                    if (wsum > 0.0f && ! (weight[i] * (float) rem / wsum < (float) least[i]))
                        continue;

                    fixed[i] = true;
                    sizes[i] = least[i];
                    rem -= least[i];
                    wsum -= weight[i];
                    changed = true;
                    break;
                }
                if (! changed)
                    break;
            }

            Ext total = 0;
            int lastUnfixed = -1;
            for (size_t i = 0; i < n; ++i)
            {
                if (! fixed[i])
                {
                    sizes[i] = wsum > 0.0f ? (Ext) std::floor (weight[i] * (float) rem / wsum) : 0;
                    lastUnfixed = (int) i;
                }
                total += sizes[i];
            }

            // Rounding down leaves a few pixels, which go to the last tile sized by weight. With
            // every tile fixed, a surplus goes to the last one, even a locked one, so that no
            // strip stays empty; a shortage is left alone.
            const Ext difference = avail - total;
            if (lastUnfixed >= 0)
                sizes[(size_t) lastUnfixed] += difference;
            else if (difference > 0)
                sizes.back() += difference;
        }
    };
} // namespace

Result layout (const GraphLayoutState& state, MacroId macroId, LayoutRect area, Options options)
{
    const auto& macro = getMacro (macroId);
    Result result;
    result.macro = macro.id;

    // Kinds that no panel hosts are never placed; a kind listed twice counts once.
    std::vector<const GraphEntry*> order;
    // Indexed by kind number, so isHostable() must be tested first; both passes share it.
    bool seen[GraphKinds::hostableCount] = {};
    const auto take = [&] (bool spectrogramPass)
    {
        for (const auto& e : state.graphs)
        {
            if (! GraphKinds::isHostable (e.kind) || (e.kind == GraphKind::spectrogram) != spectrogramPass)
                continue;
            auto& s = seen[GraphKinds::index (e.kind)];
            if (s)
                continue;
            s = true;
            order.push_back (&e);
        }
    };
    // The spectrogram goes first because the hero is the only region of the hero macros that
    // accepts its shape; taken later, it could find that space already used.
    take (true);
    take (false);

    // An area without extent gives no tiles even with placeOverflow, and each hosted kind is
    // listed once as unplaced in stored order.
    if (area.w <= 0 || area.h <= 0)
    {
        // The passes above have already marked every kind, so the marks are cleared for a second
        // count.
        std::fill (std::begin (seen), std::end (seen), false);
        for (const auto& e : state.graphs)
            if (GraphKinds::isHostable (e.kind) && ! std::exchange (seen[GraphKinds::index (e.kind)], true))
                result.unplaced.push_back (e.kind);
        return result;
    }

    Solver solver { macro, state, options, area, {}, result };
    for (const auto* e : order)
        solver.assign (*e);

    // This must follow the last assign(), as the cuts depend on which regions ended up empty.
    solver.layoutNode (macro.root, area);
    return result;
}

// Tries the allowed macros twice, first with regular regions only and then with the caller's own
// options. The first result that places everything is returned at once, so the order of the
// preference list matters and a complete layout without secondary regions wins over one that needs
// them.
Result layoutSelectingMacro (const GraphLayoutState& state, LayoutRect area, Options options)
{
    const std::vector<MacroId> pinnedOnly { state.macro };
    const auto& macros = state.pinned ? pinnedOnly : state.macroPreference();

    Result best;
    bool haveBest = false;

    for (int pass = 0; pass < 2; ++pass)
    {
        auto passOptions = options;
        if (pass == 0)
            passOptions.allowSecondaryRegions = false;

        for (const auto m : macros)
        {
            auto result = layout (state, m, area, passOptions);
            if (result.unplaced.empty())
                return result;

            // Fewer unplaced analysers count first, then fewer compromises: one unplaced with two
            // compromises beats two unplaced with none. On a full tie the earlier result stays,
            // which favours the first pass and the first macro.
            if (! haveBest || result.unplaced.size() < best.unplaced.size()
                || (result.unplaced.size() == best.unplaced.size() && result.compromises < best.compromises))
            {
                best = std::move (result);
                haveBest = true;
            }
        }
    }

    return best;
}
} // namespace GraphLayout
