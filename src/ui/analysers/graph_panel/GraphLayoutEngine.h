#pragma once

#include "ui/analysers/graph_panel/GraphLayout.h"

#include <cstdint>
#include <vector>

/** The solver that places a panel's analysers: free functions over plain values, the same
    input always giving the same output. */
namespace GraphLayout
{
struct LayoutRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

struct Options
{
    /** An analyser that fits nowhere is laid out (squeezed) in its first candidate region
        anyway, besides being listed as unplaced. */
    bool placeOverflow = false;
    /** Every region that lists the analyser's shape is a candidate, not only those where its
        rank is below the region's preferred count. */
    bool allowSecondaryRegions = false;
};

struct TileOut
{
    GraphKind kind = GraphKind::mobile;
    RegionId region = RegionId::hero;
    int x = 0, y = 0, w = 0, h = 0;
    bool tooSmall = false; // narrower or lower than the kind's minimum size
};

struct DividerOut
{
    enum Type : int
    {
        splitDivider = 0, // a divider of the macro, stored as a DividerValue
        tileDivider = 1   // between two tiles of one region, stored as their weights
    };

    int type = splitDivider;
    bool vertical = false; // a vertical bar, moved along x
    int x = 0, y = 0, w = 0, h = 0;
    MacroId macro = MacroId::heroColumnBands;
    DividerId divider = DividerId::columnWidth; // split dividers
    bool sizesSecond = false;                   // a positive drag shrinks the stored value
    RegionId region = RegionId::hero;           // tile dividers
    GraphKind before = GraphKind::mobile, after = GraphKind::mobile;
    int current = 0; // the extent the divider controls now
    int min = 0, max = 0;

    bool isMovable() const noexcept { return min < max; }
};

struct Result
{
    MacroId macro = MacroId::heroColumnBands;
    std::vector<TileOut> tiles;
    std::vector<DividerOut> dividers;
    std::vector<GraphKind> unplaced;
    int compromises = 0; // analysers placed beyond a region's preferred count outside their first candidate

    const TileOut* findTile (GraphKind kind) const noexcept;
    bool isUnplaced (GraphKind kind) const noexcept;
};

/** Sizes per kind, in pixels; a limit of 0 means none. */
struct KindSizes
{
    int minWidth = 0, minHeight = 0, preferredWidth = 0, preferredHeight = 0;
};
KindSizes sizesOf (GraphKind kind) noexcept;
/** The height beyond which a tile of the kind gains nothing at a tile width; 0 for none. */
int mostUsefulHeight (GraphKind kind, int tileWidth) noexcept;
/** The width beyond which a tile gains nothing; 0 for none. */
int mostUsefulWidth (GraphKind kind) noexcept;

inline constexpr int gap = 8;       // between any two parts
inline constexpr int tileFloor = 48; // least extent of a tile along its region

/** Assigns and lays out the state's analysers with one macro in the rectangle. */
Result layout (const GraphLayoutState& state, MacroId macro, LayoutRect area, Options options);

/** Tries the pinned macro or the mode's macros, strict pass first, and returns the first
    result that places everything, else the one with the fewest unplaced analysers, then the
    fewest compromises, then the earliest. */
Result layoutSelectingMacro (const GraphLayoutState& state, LayoutRect area, Options options);
} // namespace GraphLayout
