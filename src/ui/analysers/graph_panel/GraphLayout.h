#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"

#include <cstdint>
#include <vector>

/** Which regions an analyser suits. The numbers are stable; the stereo displays are the
    square shapes, the loudness panel the compact one. */
namespace GraphSizeSpecs
{
enum class ShapeClass : std::int32_t
{
    Wide = 0,    // spectrum, waveform
    Square = 1,  // vectorscope, polar sample, polar level
    Large = 2,   // spectrogram
    Tall = 3,    // metering
    Compact = 4  // loudness
};

/** A kind outside 0 to 7 counts as Wide. */
ShapeClass shapeClassOf (GraphKind kind) noexcept;
} // namespace GraphSizeSpecs

/** The layout model of a graph panel: which analysers it shows, where the user put or locked
    them, the stored divider positions, and the three fixed arrangements (macros) that cut
    the panel into regions. Plain values, no GUI; the solver is in GraphLayoutEngine.h and
    the stored text form in GraphLayoutText.h. */
namespace GraphLayout
{
enum class PanelMode : std::int32_t
{
    Full = 0, // the graphs page
    Split = 1 // the inspector card beside another page
};

enum class MacroId : std::int32_t
{
    heroColumnBands = 0,
    heroOverBandsFullColumn = 1,
    stack = 2
};

enum class RegionId : std::int32_t
{
    hero = 0,
    column = 1,
    bands = 2,
    stack = 3
};

enum class DividerId : std::int32_t
{
    columnWidth = 0,
    bandHeight = 1
};

/** Names as written in layout text; null for values outside the tables. */
const char* macroName (MacroId id) noexcept;
const char* regionName (RegionId id) noexcept;
const char* dividerName (DividerId id) noexcept;

/** One shown analyser. */
struct GraphEntry
{
    GraphKind kind = GraphKind::vectorscope;
    RegionId region = RegionId::hero; // where it was last placed or moved to
    bool userPlaced = false;          // dropped there by the user: kept in region while the macro has it
    bool locked = false;              // size pinned; also kept in region
    float weight = 1.0f;              // share of its region's free length
    std::int32_t lockedPx = 0;        // locked extent along the region; 0 while unlocked

    bool operator== (const GraphEntry& other) const noexcept;
};

/** One stored divider position of one macro. */
struct DividerValue
{
    MacroId macro = MacroId::heroColumnBands;
    DividerId id = DividerId::columnWidth;
    std::int32_t px = 0;

    bool operator== (const DividerValue& other) const noexcept;
};

/** The layout of one panel, owned by value by the panel and copied freely. */
struct GraphLayoutState
{
    PanelMode mode = PanelMode::Full;
    bool pinned = false;
    MacroId macro = MacroId::heroColumnBands; // read only while pinned
    std::vector<GraphEntry> graphs;           // at most one entry per kind, in placement order
    std::vector<DividerValue> dividers;       // at most one per macro and divider

    /** The macros tried when not pinned: [stack] in split mode, both hero macros otherwise.
        Shared constant lists. */
    const std::vector<MacroId>& macroPreference() const;

    /** Moves the kind's entry into the region at a position among the kinds laid out there
        (regionOrder, on-screen order, may hold the moved kind). Sets userPlaced; nothing for a
        kind without entry. */
    void moveGraph (GraphKind kind, RegionId target, const std::vector<GraphKind>& regionOrder, int index);

    /** Replaces px of the macro's divider, else appends it. */
    void setDivider (MacroId macroId, DividerId id, int px);

    GraphEntry* findEntry (GraphKind kind) noexcept;
    const GraphEntry* findEntry (GraphKind kind) const noexcept;

    /** Removes every entry of the kind; returns whether one was there. */
    bool removeEntries (GraphKind kind);

    bool operator== (const GraphLayoutState& other) const noexcept;
    bool operator!= (const GraphLayoutState& other) const noexcept { return ! (*this == other); }
};

/** One region of a macro. A kind's rank in it is the position of its shape in accepts;
    ranks below preferredCount are regular placements. */
struct RegionDef
{
    RegionId id = RegionId::hero;
    std::vector<GraphSizeSpecs::ShapeClass> accepts; // most preferred first
    std::int32_t stacking = 0;                        // 0: tiles one above the other
    std::int32_t preferredCount = 0;

    /** Position of the shape in accepts, -1 when not accepted. */
    int rankOf (GraphSizeSpecs::ShapeClass shape) const noexcept;
};

/** One node of a macro's split tree. */
struct SplitNode
{
    enum Kind : std::int32_t
    {
        leaf = 0,
        sideBySide = 1, // width divided: first left, second right
        stacked = 2     // height divided: first on top, second below
    };

    std::int32_t kind = leaf;
    RegionId region = RegionId::hero;  // leaves only
    DividerId divider = DividerId::columnWidth; // splits only
    bool dividerSizesSecond = false;   // the divider's px is the second child's extent
    std::int32_t first = -1, second = -1;
};

struct MacroDef
{
    MacroId id = MacroId::heroColumnBands;
    const char* name = "";
    std::vector<RegionDef> regions;
    std::vector<SplitNode> splits;
    std::int32_t root = 0;
    /** When 0 or more, an analyser placed by ranking is offered the empty hero region first
        once the column holds this many analysers; negative turns that off. */
    std::int32_t heroFillThreshold = -1;

    const RegionDef* findRegion (RegionId regionId) const noexcept;
    /** Index of the region in regions, -1 when the macro lacks it. */
    int regionPosition (RegionId regionId) const noexcept;
};

/** The constant macro of an id; any value other than 1 and 2 gives "hero-column-bands". */
const MacroDef& getMacro (MacroId id);
} // namespace GraphLayout
