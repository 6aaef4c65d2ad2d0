// Where a dragged tile would land, and whether the layout can take it there.

#include "ui/analysers/graph_panel/GraphPanel.h"

#include "ui/constants/TemplateConstantsV2.h"

// Turns a pointer position during a tile drag into a landing place, and paints the strip that
// shows it. The last layout result supplies the tile rectangles, region members and macro; a hit
// on another tile gives a place beside it, and otherwise the edges of the tile area stand for
// whole regions. Each candidate is then tried on a copy of the layout state, so asking changes
// nothing in the panel.
void GraphPanel::DropIndicator::paint (juce::Graphics& g)
{
    const auto colour = valid ? TemplateConstantsV2::Text::PRIMARY : juce::Colour (0xffe05555);
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (colour.withAlpha ((juce::uint8) 0x38));
    g.fillRoundedRectangle (bounds, 4.0f);

    g.setColour (colour.withAlpha ((juce::uint8) 0xD9));
    // Inset by 1 px so that the 2 px stroke stays inside the component; the clamps keep tiny
    // bounds from giving a negative size.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (bounds.getWidth() - 2.0f, 0.0f), juce::jmax (bounds.getHeight() - 2.0f, 0.0f), 4.0f, 2.0f);
}

std::vector<GraphKind> GraphPanel::regionMembers (GraphLayout::RegionId region) const
{
    std::vector<GraphKind> members;
    for (const auto& t : lastResult.tiles)
        if (t.region == region)
            members.push_back (t.kind);
    return members;
}

bool GraphPanel::regionStacksVertically (GraphLayout::RegionId region) const
{
    const auto* def = GraphLayout::getMacro (lastResult.macro).findRegion (region);
    // A region the macro doesn't define counts as vertically stacked.
    return def == nullptr || def->stacking == 0;
}

GraphPanel::DropTarget GraphPanel::computeDropTarget (GraphKind dragged, juce::Point<int> p) const
{
    DropTarget target;
    const auto area = getTileArea();
    const int ax = area.getX(), ay = area.getY(), aw = area.getWidth(), ah = area.getHeight();

    if (aw <= 0 || ah <= 0 || ! area.contains (p))
        return target;

    for (const auto& t : lastResult.tiles)
    {
        // The dragged tile is skipped, so a point over its old place falls through to the edge
        // strips. Right and bottom edges are exclusive, so abutting tiles never both match.
        if (t.kind == dragged || ! (t.x <= p.x && p.x < t.x + t.w && t.y <= p.y && p.y < t.y + t.h))
            continue;

        target.region = t.region;
        target.order = regionMembers (t.region);

        int position = 0;
        for (auto k : target.order)
        {
            if (k == t.kind)
                break;
            // The index counts the members without the dragged one: with A, B, C and A dragged
            // past the middle of C, position is 1 and insertIndex 2, behind C.
            if (k != dragged)
                ++position;
        }

        bool after;
        if (regionStacksVertically (t.region))
        {
            after = t.y + t.h / 2 < p.y;
            target.indicatorBounds = { t.x, (after ? t.y + t.h : t.y) - 3, t.w, 6 };
        }
        else
        {
            after = t.x + t.w / 2 < p.x;
            target.indicatorBounds = { (after ? t.x + t.w : t.x) - 3, t.y, 6, t.h };
        }

        target.insertIndex = position + (after ? 1 : 0);
        target.valid = dropWouldFit (dragged, target);
        return target;
    }

    const auto& macro = GraphLayout::getMacro (lastResult.macro);
    if (macro.regions.size() <= 1)
        return target;

    // An eighth of the area but at least 24 px: 800 wide gives 100, 160 gives 24. Where strips
    // overlap, the right one wins over the bottom, and the bottom over the left.
    const int ew = juce::jmax (24, aw / 8), eh = juce::jmax (24, ah / 8);
    GraphLayout::RegionId region;

    if (p.x >= ax + aw - ew)
    {
        region = GraphLayout::RegionId::column;
        target.indicatorBounds = { ax + aw - juce::jmin (ew, aw), ay, juce::jmin (ew, aw), ah };
    }
    else if (p.y >= ay + ah - eh)
    {
        region = GraphLayout::RegionId::bands;
        target.indicatorBounds = { ax, ay + ah - juce::jmin (eh, ah), aw, juce::jmin (eh, ah) };
    }
    else if (p.x < ax + ew)
    {
        region = GraphLayout::RegionId::hero;
        target.indicatorBounds = { ax, ay, juce::jmin (ew, aw), ah };
    }
    else
    {
        return target;
    }

    if (macro.findRegion (region) == nullptr)
        return target; // shown in the refusing colour

    target.region = region;
    target.order = regionMembers (region);
    target.insertIndex = (int) target.order.size();
    target.valid = dropWouldFit (dragged, target);
    return target;
}

bool GraphPanel::dropWouldFit (GraphKind dragged, const DropTarget& target) const
{
    const auto& macro = GraphLayout::getMacro (lastResult.macro);
    const auto* region = macro.findRegion (target.region);
    // A negative rank means that the region doesn't take this graph's shape class.
    if (region == nullptr || region->rankOf (GraphSizeSpecs::shapeClassOf (dragged)) < 0)
        return false;

    auto trial = layoutState;
    trial.moveGraph (dragged, target.region, target.order, target.insertIndex);

    const auto area = getTileArea();
    const auto result = GraphLayout::layout (trial, lastResult.macro, { area.getX(), area.getY(), area.getWidth(), area.getHeight() },
                                             layoutOptions);
    // Room for the dragged graph isn't enough: the drop is refused if it would push out a graph
    // now placed.
    return ! result.isUnplaced (dragged) && keepsEveryPlacedGraph (result);
}
