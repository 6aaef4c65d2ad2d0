// The graph panel's tiles: hosting, adding and removing, popping out, locking, dragging and
// feeding.

#include "ui/analysers/graph_panel/GraphPanel.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/analysers/graph_panel/AnalyserContainerFactory.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/graph_panel/AnalyserFeeding.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

namespace
{
std::unique_ptr<HorizontalButton> tileButton (const juce::String& text, bool toggles, const juce::String& tooltip)
{
    auto b = std::make_unique<HorizontalButton> (text);
    // The caption is the same in both states, so a toggling button does not change its text when
    // pressed.
    b->setStateTexts (text, text);
    b->setClickingTogglesState (toggles);
    b->setFontHeight (10.0f);
    b->setTooltip (tooltip);
    return b;
}

AnalyserFeedTarget* feedTargetOf (GraphPanel::GraphTile& tile)
{
    // Null when the tile has no content or its content takes no feed; callers must check.
    return dynamic_cast<AnalyserFeedTarget*> (tile.content.get());
}
} // namespace

//==============================================================================
GraphPanel::GraphTile::GraphTile (GraphKind kindToHost, const juce::String& titleText, std::unique_ptr<juce::Component> container)
    : kind (kindToHost), content (std::move (container))
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setCardCached (true); // its view repaints over it many times a second

    title.setText (titleText, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    title.setFont (juce::Font (12.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    title.setTooltip (localeText ("graphpanel_move_tooltip"));
    // Lets the mouse through to the tile, which starts its drags from the title band.
    title.setInterceptsMouseClicks (false, false);

    lockButton = tileButton (localeText ("graphpanel_lock_button"), true, localeText ("graphpanel_lock_tooltip"));
    openButton = tileButton (localeText ("graphpanel_open_button"), false, localeText ("graphpanel_open_tooltip"));
    removeButton = tileButton ("X", false, localeText ("graphpanel_remove_tooltip"));

    // Each handler calls a copy of its callback: removing or popping out the tile deletes the
    // tile, and with it the callback, while the copy still runs.
    lockButton->onClick = [this]
    {
        // The button toggles itself on a click, so this already reads the new state.
        if (auto callback = onLockToggled)
            callback (lockButton->getToggleState());
    };
    openButton->onClick = [this]
    {
        if (auto callback = onOpenInWindow)
            callback();
    };
    removeButton->onClick = [this]
    {
        if (auto callback = onRemove)
            callback();
    };

    addAndMakeVisible (title);
    addAndMakeVisible (*lockButton);
    addAndMakeVisible (*openButton);
    addAndMakeVisible (*removeButton);
    if (content != nullptr)
        addAndMakeVisible (*content);

    // Comes last because it uses all three buttons, which must exist by now.
    refreshThemeColours();
}

GraphPanel::GraphTile::~GraphTile()
{
    // The handlers are cut off before anything is destroyed; the content then goes ahead of the
    // buttons.
    lockButton->onClick = nullptr;
    openButton->onClick = nullptr;
    removeButton->onClick = nullptr;
    content.reset();
    removeButton.reset();
    openButton.reset();
    lockButton.reset();
}

void GraphPanel::GraphTile::resized()
{
    const int w = getWidth(), h = getHeight();
    // Height is given up from the bottom: first the content, then the gap, then the header. A tile
    // 200 high gets a header of 24, a gap of 4 and content of 160; one 30 high gets a header of 18
    // and nothing else.
    const int inner = juce::jmax (h - 12, 0);
    const int header = juce::jmin (inner, 24);
    const int rest = inner - header;
    const int gap = juce::jmin (rest, 4);
    const int contentHeight = rest - gap;

    const int c = juce::jmax (w - 12, 0);
    // The room still free, counted from the left inset and used up from the right. At width 300 it
    // starts at 288; with the buttons at their least widths REMOVE lands at 268, OPEN at 212 and
    // LOCK at 160, and the title keeps 148. Each jmin stops it from going below zero.
    int d = c;

    int bw = juce::jmin (d, 26);
    d -= bw;
    removeButton->setBounds (6 + d, 6, bw, header);
    d -= juce::jmin (d, 4);

    // OPEN and LOCK widen to show their captions whole in the longer languages; the title
    // gives up the room.
    bw = juce::jmin (d, juce::jmax (52, openButton->getWidthToFit (header)));
    d -= bw;
    openButton->setBounds (6 + d, 6, bw, header);
    d -= juce::jmin (d, 4);

    bw = juce::jmin (d, juce::jmax (48, lockButton->getWidthToFit (header)));
    d -= bw;
    lockButton->setBounds (6 + d, 6, bw, header);

    title.setBounds (6, 6, d - juce::jmin (d, 6), header);
    if (content != nullptr)
        content->setBounds (6, 6 + header + gap, c, contentHeight);
}

void GraphPanel::GraphTile::paint (juce::Graphics& g)
{
    auto* panel = dynamic_cast<GraphPanel*> (getParentComponent());
    // Once the panel's picture has put the card back, only the content is left to paint. When the
    // picture cannot stand in, or the parent is not a GraphPanel, the base class paints instead.
    if (panel != nullptr && panel->paintFrameLayer (g, *this))
        paintContent (g);
    else
        RoundedPanelBase::paint (g);
}

void GraphPanel::GraphTile::paintContent (juce::Graphics& g)
{
    if (! locked)
        return;
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) 0x59));
    // The outline of a locked tile, about 35 percent opaque. Its 1.5 pixel line is centred 2.5
    // pixels inside the edge, and a tiny tile gets a size of 0 instead of a negative one.
    g.drawRoundedRectangle (2.5f, 2.5f, juce::jmax (w - 5.0f, 0.0f), juce::jmax (h - 5.0f, 0.0f), 13.0f, 1.5f);
}

void GraphPanel::GraphTile::refreshThemeColours()
{
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    lockButton->refreshThemeColours();
    openButton->refreshThemeColours();
    removeButton->refreshThemeColours();
    // Content that does not follow the theme is simply passed over.
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (content.get()))
        themed->refreshThemeColours();
    repaint();
}

void GraphPanel::GraphTile::setLocked (bool shouldBeLocked)
{
    locked = shouldBeLocked;
    // Sets the button without a notification, since this only shows a state already decided;
    // lockToggled is where the layout changes.
    lockButton->setToggleState (locked, juce::dontSendNotification);
    setMouseCursor (locked ? juce::MouseCursor() : juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    repaint();
}

void GraphPanel::GraphTile::mouseMove (const juce::MouseEvent& e)
{
    // The hand shows exactly where mouseDown would arm a drag: in the title band of an unlocked
    // tile.
    setMouseCursor (! locked && isInTitleBand (e.y) ? juce::MouseCursor (juce::MouseCursor::DraggingHandCursor) : juce::MouseCursor());
}

void GraphPanel::GraphTile::mouseDown (const juce::MouseEvent& e)
{
    dragArmed = ! locked && isInTitleBand (e.y);
    // Arming is not yet dragging; a press that never moves far enough reports no drag.
    dragging = false;
}

void GraphPanel::GraphTile::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragArmed)
        return;

    if (! dragging)
    {
        // The distance is rounded first, so 3.4 pixels still count as a click and 3.6 start the
        // drag.
        if (juce::roundToInt (e.position.getDistanceFrom (e.mouseDownPosition)) < 4)
            return;
        dragging = true;
        if (onDragStarted)
            onDragStarted();
    }

    // Drop targets are worked out in the panel's coordinates, so the point is converted before it
    // leaves the tile.
    if (onDragMoved)
        onDragMoved (toParent (e.getPosition()));
}

void GraphPanel::GraphTile::mouseUp (const juce::MouseEvent& e)
{
    // Both flags are cleared before the callback runs, and a press that never became a drag ends
    // without one.
    const bool wasDragging = dragging;
    dragArmed = false;
    dragging = false;
    if (wasDragging && onDragEnded)
        onDragEnded (toParent (e.getPosition()));
}

juce::Point<int> GraphPanel::GraphTile::toParent (juce::Point<int> local) const
{
    // A point (5, 8) in a tile placed at (20, 50) becomes (25, 58).
    return getParentComponent() != nullptr ? getBoundsInParent().getPosition() + local : local;
}

//==============================================================================
juce::String GraphPanel::getGraphTitle (GraphKind kind) const
{
    const auto* table = GraphKinds::titleTable (kind);
    return table != nullptr ? LocaleStrings::getLocalizedText (table, apvts) : juce::String();
}

bool GraphPanel::hostGraphTile (GraphKind kind)
{
    // Hosting a graph twice is harmless: the existing tile stays and counts as success. This
    // method only makes the tile; it neither adds a layout entry nor runs the layout, so the
    // caller does both.
    if (findTile (kind) != nullptr)
        return true;
    if (! GraphKinds::isHostable (kind))
        return false;

    auto container = AnalyserContainerFactory::create (kind, AnalyserContainerFactory::Host::graphTile, processor, apvts);
    if (container == nullptr)
        return false;

    auto tile = std::make_unique<GraphTile> (kind, getGraphTitle (kind), std::move (container));
    wireTile (*tile);

    // Takes the lock over from the layout entry, so a tile made for a saved graph shows the state
    // it was saved with.
    if (const auto* entry = layoutState.findEntry (kind))
        tile->setLocked (entry->locked);
    else
        tile->setLocked (false);

    // The view is told whether the panel is active before it is shown.
    setTileGraphActive (*tile, active);
    addAndMakeVisible (*tile);
    tiles.push_back (std::move (tile));

    // Handles and the picker stay above the tiles.
    for (auto& handle : dividerHandles)
        if (handle->isVisible())
            handle->toFront (false);
    if (macroPicker != nullptr && macroPicker->isVisible())
        macroPicker->toFront (false);
    return true;
}

void GraphPanel::wireTile (GraphTile& tile)
{
    // The callbacks capture the panel by safe pointer and the kind by value, never the tile,
    // because several of them end in deleting that tile.
    const juce::Component::SafePointer<GraphPanel> safe (this);
    const auto kind = tile.kind;
    // Gives the panel only while it exists and has a usable parent; every callback goes through
    // this test and otherwise does nothing.
    const auto usable = [safe]() -> GraphPanel*
    {
        auto* panel = safe.getComponent();
        return panel != nullptr && panel->hasUsableParent() ? panel : nullptr;
    };

    tile.onRemove = [usable, kind]
    {
        if (auto* panel = usable())
            panel->removeGraph (kind);
    };
    tile.onOpenInWindow = [usable, kind]
    {
        // The tile goes only after the window has opened, so a failure leaves the graph where it
        // was. The panel is looked up again because opening a window may have changed what is
        // alive.
        if (auto* panel = usable(); panel != nullptr && panel->openStandaloneWindow (kind))
            if (auto* stillThere = usable())
                stillThere->removeGraph (kind);
    };
    tile.onLockToggled = [usable, kind] (bool on)
    {
        if (auto* panel = usable())
            panel->lockToggled (kind, on);
    };
    tile.onDragStarted = [usable, kind]
    {
        if (auto* panel = usable())
            panel->tileDragStarted (kind);
    };
    tile.onDragMoved = [usable, kind] (juce::Point<int> p)
    {
        if (auto* panel = usable())
            panel->tileDragMoved (kind, p);
    };
    tile.onDragEnded = [usable, kind] (juce::Point<int> p)
    {
        if (auto* panel = usable())
            panel->tileDragEnded (kind, p);
    };
}

void GraphPanel::setTileGraphActive (GraphTile& tile, bool shouldBeActive)
{
    if (auto* target = feedTargetOf (tile))
        target->setActive (shouldBeActive);
}

int GraphPanel::drainGraph (GraphTile& tile)
{
    auto* target = feedTargetOf (tile);
    // Content that takes no feed drains nothing and counts as 0.
    return target != nullptr ? AnalyserFeeding::feedFromPanelCursors (tile.kind, processor, *target) : 0;
}

//==============================================================================
void GraphPanel::addGraph (GraphKind kind)
{
    // Every way out of addGraph runs this, so the selector shows what is really hosted, also when
    // the graph went to a window or could not be made.
    const auto resync = [this]
    {
        syncSelectorButtons();
        layoutSelectorBar();
    };

    if (findTile (kind) != nullptr)
    {
        resync();
        return;
    }

    // The trial layout below can only place graphs that have an entry, so it is added first and
    // taken out again on each failure.
    if (layoutState.findEntry (kind) == nullptr)
    {
        GraphLayout::GraphEntry entry;
        entry.kind = kind;
        layoutState.graphs.push_back (entry);
    }

    // A panel without room yet leaves fits false, which sends the graph to its own window.
    const auto area = getTileArea();
    bool fits = false;
    if (area.getWidth() > 0 && area.getHeight() > 0)
    {
        const auto trial = GraphLayout::layoutSelectingMacro (layoutState, { area.getX(), area.getY(), area.getWidth(), area.getHeight() },
                                                              layoutOptions);
        // The new graph must find a place and must not push out one that is showing now.
        fits = ! trial.isUnplaced (kind) && keepsEveryPlacedGraph (trial);
    }

    if (! fits)
    {
        // No room in the panel: the graph opens in its own window instead; nothing is saved.
        layoutState.removeEntries (kind);
        openStandaloneWindow (kind);
        resync();
        return;
    }

    if (! hostGraphTile (kind))
    {
        layoutState.removeEntries (kind);
        resync();
        return;
    }

    // The first graph folds the selector bar away, before the layout runs, so that the layout sees
    // the room this leaves.
    if (selectorBar != nullptr && tiles.size() == 1 && ! selectorBar->collapsed)
        setSelectorBarCollapsed (true);

    resync();
    resized();
    // Has to follow resized, because the sizes it stores are read from the new lastResult.
    if (area.getWidth() > 0 && area.getHeight() > 0)
        freezeMovableDividers();
    repaint();
    saveLayout();
}

void GraphPanel::removeGraph (GraphKind kind)
{
    // May delete the tile whose button led here, so nothing after this line may touch that tile;
    // kind is a copy and stays valid.
    dropGraphFromLayout (kind);
    refreshSelectorAfterRemoval();
    resized();
    repaint();
    saveLayout();
}

void GraphPanel::moveGraphsWithoutRoomToWindows()
{
    const auto area = getTileArea();
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // The loop walks the trial's own list, so dropping tiles and entries on the way does not
    // disturb it.
    const auto trial = GraphLayout::layoutSelectingMacro (layoutState, { area.getX(), area.getY(), area.getWidth(), area.getHeight() },
                                                          layoutOptions);
    for (const auto kind : trial.unplaced)
    {
        // A graph whose window did not open stays in the layout, hidden, instead of being lost.
        if (! openStandaloneWindow (kind))
            continue;
        dropGraphFromLayout (kind);
    }

    // Neither lays out nor saves; the caller does both afterwards, as macroPicked shows.
    refreshSelectorAfterRemoval();
}

void GraphPanel::dropGraphFromLayout (GraphKind kind)
{
    // The tile and its entry go together: an entry left behind would still take up room in the
    // next layout.
    for (auto it = tiles.begin(); it != tiles.end();)
        it = (*it)->kind == kind ? tiles.erase (it) : it + 1;
    layoutState.removeEntries (kind);
}

// An emptied panel must show its selector bar again, whatever the user collapsed it to.
void GraphPanel::refreshSelectorAfterRemoval()
{
    if (selectorBar != nullptr && tiles.empty() && selectorBar->collapsed)
        setSelectorBarCollapsed (false);
    syncSelectorButtons();
    layoutSelectorBar();
}

bool GraphPanel::keepsEveryPlacedGraph (const GraphLayout::Result& trial) const
{
    // Only graphs placed in the last layout count. If A is showing and B was already without room,
    // a trial that leaves out just B passes, while one that leaves out A fails.
    for (const auto kind : trial.unplaced)
        if (lastResult.findTile (kind) != nullptr)
            return false;
    return true;
}

bool GraphPanel::openStandaloneWindow (GraphKind kind)
{
    // No window means failure, which callers use to keep the graph in the panel.
    auto* window = processor.openAnalyserWindow (kind);
    if (window == nullptr)
        return false;

    ChildWindowHelper::orderWindowAboveParent (window, getTopLevelComponent());
    return true;
}

void GraphPanel::freezeMovableDividers()
{
    // Turns the sizes the layout arrived at into stored ones, so a later change to the graphs
    // starts from what is on screen. Dividers between tiles are skipped, as their sizes live in
    // the tiles' weights.
    for (const auto& d : lastResult.dividers)
        if (d.type == GraphLayout::DividerOut::splitDivider && d.isMovable())
            layoutState.setDivider (d.macro, d.divider, d.current);
}

//==============================================================================
void GraphPanel::lockToggled (GraphKind kind, bool on)
{
    // Points into lastResult, so all use of it has to come before resized replaces that result.
    const auto* placed = lastResult.findTile (kind);
    auto* entry = layoutState.findEntry (kind);

    // A lock fixes a size in pixels, so it needs a graph that has been placed.
    if (on && placed != nullptr)
    {
        // The extent that counts is the one along which the region stacks its tiles: the height in
        // a column, the width in a row.
        const bool vertical = regionStacksVertically (placed->region);
        const int extent = vertical ? placed->h : placed->w;

        for (const auto& other : lastResult.tiles)
        {
            if (other.kind == kind || other.region != placed->region)
                continue;
            const int e = vertical ? other.h : other.w;
            // The neighbours' weights become their pixel sizes, the same unit the locked tile gets
            // below. Neighbours of 150 and 250 pixels weigh 150 and 250, and one under 2 pixels
            // weighs 1, so no weight is zero.
            if (auto* otherEntry = layoutState.findEntry (other.kind))
                otherEntry->weight = juce::jmax (0.01f, (float) (e < 2 ? 1 : e));
        }

        freezeMovableDividers();

        if (entry != nullptr)
        {
            entry->userPlaced = true;
            entry->locked = true;
            // Keeps the graph in the region it was locked in.
            entry->region = placed->region;
            entry->lockedPx = juce::jmax (extent, 1);
            entry->weight = (float) entry->lockedPx;
        }
    }
    else if (entry != nullptr)
    {
        // Also reached when locking was asked for but the graph has no place; it then stays
        // unlocked.
        entry->locked = false;
        entry->lockedPx = 0;
    }

    // Follows the entry and not the click, so the button springs back when the lock was not
    // granted.
    if (auto* tile = findTile (kind))
        tile->setLocked (entry != nullptr && entry->locked);

    resized();
    repaint();
    saveLayout();
}

void GraphPanel::tileDragStarted (GraphKind kind)
{
    tileDragActive = true;
    draggedKind = kind;
    // Drops the target of an earlier drag, so nothing old is left before the first move.
    dropTarget = {};
    if (auto* tile = findTile (kind); tile != nullptr && tile->getAlpha() != 0.6f)
        tile->setAlpha (0.6f);
}

void GraphPanel::tileDragMoved (GraphKind kind, juce::Point<int> point)
{
    // Moves that belong to another graph, or that come without a started drag, are ignored.
    if (! tileDragActive || draggedKind != kind || dropIndicator == nullptr)
        return;

    dropTarget = computeDropTarget (kind, point);
    const auto& bounds = dropTarget.indicatorBounds;
    // An empty area means there is nothing to show at this point; the drag goes on and the
    // indicator can return.
    if (bounds.getWidth() < 1 || bounds.getHeight() < 1)
    {
        dropIndicator->setVisible (false);
        return;
    }

    dropIndicator->setBounds (bounds);
    // The indicator shows for an invalid target too and is told which case it is.
    dropIndicator->valid = dropTarget.valid;
    dropIndicator->setVisible (true);
    dropIndicator->repaint();
    dropIndicator->toFront (false);
}

void GraphPanel::tileDragEnded (GraphKind kind, juce::Point<int> point)
{
    if (! tileDragActive || draggedKind != kind)
        return;

    // Cleared before anything else, and the looks of the drag are undone before the target is
    // judged, so a refused drop also leaves the tile opaque and the indicator hidden.
    tileDragActive = false;
    if (dropIndicator != nullptr)
        dropIndicator->setVisible (false);
    if (auto* tile = findTile (kind))
        tile->setAlpha (1.0f);

    // Worked out afresh from the release point, since the last move may have been elsewhere.
    const auto target = computeDropTarget (kind, point);
    // The graph keeps its old place, and nothing is laid out or saved.
    if (! target.valid)
        return;

    // Must come before the move and resized: it stores the divider sizes from the layout the user
    // was looking at while dropping.
    freezeMovableDividers();
    layoutState.moveGraph (kind, target.region, target.order, target.insertIndex);
    resized();
    repaint();
    saveLayout();
}
