// The graph panel's layout pass, its divider handles and the macro picker.

#include "ui/analysers/graph_panel/GraphPanel.h"

#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleStrings.h"

namespace
{
juce::String macroTitle (GraphLayout::MacroId id, juce::AudioProcessorValueTreeState& tree)
{
    switch (id)
    {
        case GraphLayout::MacroId::heroColumnBands: return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_column_bands, tree);
        case GraphLayout::MacroId::heroOverBandsFullColumn:
            return LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_hero_over_bands_full_column, tree);
        case GraphLayout::MacroId::stack: return "stack";
    }
    // Reached only by a value outside the enum, which gets an empty title.
    return {};
}

GraphLayout::LayoutRect toLayoutRect (juce::Rectangle<int> r) { return { r.getX(), r.getY(), r.getWidth(), r.getHeight() }; }
} // namespace

void GraphPanel::resized()
{
    // Runs in a fixed order: the selector bar, then the layout into lastResult, then tiles,
    // divider handles and the picker, which all read that result. Dragging and locking also work
    // from lastResult, so it has to match what is on screen.
    const int w = getWidth(), h = getHeight();

    if (selectorBar != nullptr)
    {
        // Leaves 8 pixels on each side: a panel 300 wide gives a bar of 284, and one narrower than
        // 16 gives 0 rather than a negative width.
        const int barWidth = juce::jmax (w - 16, 0);
        const int height = juce::jmin (GraphSelectorBar::heightFor ((int) selectorBar->buttons.size(), barWidth, selectorBar->collapsed),
                                       juce::jmax (h - 16, 0));
        selectorBar->setBounds (8, 8, barWidth, height);
    }

    const auto area = getTileArea();
    // Cleared first, so that without tiles or room the loops below find nothing placed and hide
    // every tile and handle.
    lastResult = {};
    if (! tiles.empty() && area.getWidth() > 0 && area.getHeight() > 0)
        lastResult = GraphLayout::layoutSelectingMacro (layoutState, toLayoutRect (area), layoutOptions);

    for (auto& tile : tiles)
    {
        if (const auto* out = lastResult.findTile (tile->kind))
        {
            tile->setBounds (out->x, out->y, out->w, out->h);
            tile->setVisible (true);
        }
        else
        {
            // A graph the layout could not place keeps its tile and its entry, and shows again
            // once a later layout places it.
            tile->setBounds ({});
            tile->setVisible (false);
        }
    }

    for (size_t i = 0; i < lastResult.dividers.size(); ++i)
    {
        // Handle i stands for lastResult.dividers[i]; its drag callbacks pass the same index back.
        auto& handle = getOrCreateDivider ((int) i);
        const auto& d = lastResult.dividers[i];
        handle.orientation = d.vertical ? 0 : 1;
        handle.setMouseCursor (d.vertical ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor);
        handle.repaint();
        handle.setBounds (d.x, d.y, d.w, d.h);
        // A divider that cannot move is still shown but lets clicks through to what lies below.
        handle.setInterceptsMouseClicks (d.isMovable(), false);
        handle.setVisible (true);
        handle.toFront (false);
    }
    // Handles are kept for reuse, so those beyond the current number of dividers are only hidden.
    for (size_t i = lastResult.dividers.size(); i < dividerHandles.size(); ++i)
    {
        dividerHandles[i]->setVisible (false);
        dividerHandles[i]->setBounds ({});
    }

    if (macroPicker != nullptr)
    {
        const auto content = getContentArea();
        const bool shown = ! tiles.empty() && hasMacroPickerRow (content);
        macroPicker->setVisible (shown);
        if (shown)
        {
            // The Auto item names the macro the layout chose by itself. While a macro is pinned
            // the result says nothing about that choice, so the last known name stays.
            if (! layoutState.pinned && (! autoMacroKnown || autoMacro != lastResult.macro))
            {
                autoMacroKnown = true;
                autoMacro = lastResult.macro;
                updateMacroPickerItems();
            }
            macroPicker->setBounds (content.getX() + 10, content.getBottom() - 24, 168, 24);
            macroPicker->toFront (false);
        }
    }
}

//==============================================================================
ColumnResizeDividerComponent& GraphPanel::getOrCreateDivider (int index)
{
    // Creates every handle up to the index, so a handle's place in the list equals the number its
    // callbacks captured.
    while ((int) dividerHandles.size() <= index)
    {
        const int i = (int) dividerHandles.size();
        auto handle = std::make_unique<ColumnResizeDividerComponent>();
        const juce::Component::SafePointer<GraphPanel> safe (this);

        // The callbacks hold a safe pointer and a plain number, so they do nothing once the panel
        // is gone or has no usable parent.
        handle->onDragStart = [safe, i]
        {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->hasUsableParent())
                panel->dividerDragStarted (i);
        };
        handle->onDrag = [safe, i] (int offset)
        {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->hasUsableParent())
                panel->dividerDragged (i, offset);
        };
        handle->onDragEnd = [safe, i]
        {
            if (auto* panel = safe.getComponent(); panel != nullptr && panel->hasUsableParent())
                panel->dividerDragEnded (i);
        };

        addAndMakeVisible (*handle);
        dividerHandles.push_back (std::move (handle));
    }
    return *dividerHandles[(size_t) index];
}

void GraphPanel::dividerDragStarted (int index)
{
    // Reset before the range check, so a stale index leaves no drag in progress and the later drag
    // and end calls return at once.
    dividerDrag = {};
    if (index < 0 || index >= (int) lastResult.dividers.size())
        return;

    // A copy, because each drag step calls resized, which replaces lastResult and its dividers.
    dividerDrag.grabbed = lastResult.dividers[(size_t) index];
    dividerDrag.inProgress = true;

    const auto& grabbed = dividerDrag.grabbed;
    // Other dividers carry their current size themselves; only one between two tiles needs the
    // extents gathered below.
    if (grabbed.type != GraphLayout::DividerOut::tileDivider)
        return;

    // A split between two tiles starts from their current sizes.
    for (const auto& t : lastResult.tiles)
    {
        if (t.region != grabbed.region)
            continue;
        const int extent = grabbed.vertical ? t.w : t.h;
        // Weights become pixel sizes for every tile in the region, not just the two beside the
        // divider, so that all share one unit. Tiles of 100, 200 and 300 pixels get those weights,
        // and moving the first divider then leaves the third weight alone.
        if (auto* entry = layoutState.findEntry (t.kind))
            entry->weight = (float) juce::jmax (extent, 1);
        if (t.kind == grabbed.before)
            dividerDrag.firstExtent = extent;
        if (t.kind == grabbed.after)
            dividerDrag.secondExtent = extent;
    }
}

void GraphPanel::dividerDragged (int, int offset)
{
    if (! dividerDrag.inProgress)
        return;

    const auto& g = dividerDrag.grabbed;
    // The minimum wins when the range is inverted.
    const auto clampToRange = [&g] (juce::int64 v) { return (int) juce::jmax ((juce::int64) g.min, juce::jmin ((juce::int64) g.max, v)); };

    if (g.type == GraphLayout::DividerOut::tileDivider)
    {
        // The offset counts from where the drag began, as the starting extents stay fixed. With
        // 200 and 300 pixels an offset of 50 gives 250 and 250; if the minimum is 120, an offset
        // of -100 gives 120 and 380. The sum stays the same.
        const int a = clampToRange ((juce::int64) offset + dividerDrag.firstExtent);
        const int b = dividerDrag.firstExtent + dividerDrag.secondExtent - a;
        if (auto* first = layoutState.findEntry (g.before))
            first->weight = (float) juce::jmax (a, 1);
        if (auto* second = layoutState.findEntry (g.after))
            second->weight = (float) juce::jmax (b, 1);
    }
    else
    {
        // When the stored size belongs to the second side, moving forward shrinks it: 240 with an
        // offset of 30 becomes 210, then is held within the range. The 64-bit sum cannot overflow.
        const int v = clampToRange ((juce::int64) (g.sizesSecond ? -(juce::int64) offset : (juce::int64) offset) + g.current);
        layoutState.setDivider (g.macro, g.divider, v);
    }

    resized();
    repaint();
}

void GraphPanel::dividerDragEnded (int)
{
    if (! dividerDrag.inProgress)
        return;
    // The layout is saved once, at the end, not on each step; clearing the drag makes a second end
    // call do nothing.
    dividerDrag = {};
    saveLayout();
}

//==============================================================================
void GraphPanel::updateMacroPickerItems()
{
    if (macroPicker == nullptr)
        return;

    auto autoItem = LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_auto, apvts);
    if (autoMacroKnown)
        autoItem << " (" << macroTitle (autoMacro, apvts) << ")";

    // Item 0 is Auto and the macros follow in order of preference, so the macro at list place n is
    // item n + 1. syncMacroPickerSelection and macroPicked both rely on this shift.
    juce::StringArray items { autoItem };
    for (const auto m : layoutState.macroPreference())
        items.add (macroTitle (m, apvts));

    macroPicker->setItems (items);
    macroPicker->setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::graphpanel_layout_picker_tooltip, apvts));
    syncMacroPickerSelection();
}

void GraphPanel::syncMacroPickerSelection()
{
    if (macroPicker == nullptr)
        return;

    // Auto is also what shows when the pinned macro is not in the preference list.
    int wanted = 0;
    if (layoutState.pinned)
    {
        const auto& list = layoutState.macroPreference();
        const auto found = std::find (list.begin(), list.end(), layoutState.macro);
        if (found != list.end())
            wanted = 1 + (int) std::distance (list.begin(), found);
    }

    if (macroPicker->getSelectedItemIndex() != wanted)
    {
        // Selects without a notification, so following the state is not reported as a new choice.
        macroPicker->setSelectedItemIndex (wanted, juce::dontSendNotification);
        macroPicker->syncComboThemeColours();
        macroPicker->scheduleAsyncComboThemeSync();
    }
}

void GraphPanel::macroPicked()
{
    const int p = macroPicker->getSelectedItemIndex();
    const auto& list = layoutState.macroPreference();

    // Item 0, or no selection at all, hands the choice back to the layout; layoutState.macro keeps
    // its old value but is no longer pinned. Item 2 pins list[1].
    if (p < 1 || p > (int) list.size())
    {
        layoutState.pinned = false;
    }
    else
    {
        layoutState.pinned = true;
        layoutState.macro = list[(size_t) p - 1];
    }

    // Has to come before resized, which would merely hide the graphs that the newly chosen layout
    // cannot place.
    moveGraphsWithoutRoomToWindows();
    resized();
    repaint();
    saveLayout();
}
