/*
 * Takes snapshots of the main and correction trees as rows and uses them for an undo history with
 * a cursor, four slots and an internal clipboard. A property change on a listened tree marks a
 * label as pending; commitPendingProductStateHistory later turns it into one history row and
 * stores the same row in the active slot. Undo, redo, slot selection and paste go the other way,
 * through applyProductStateRow, which swaps the trees, moves the listeners to the new ones and
 * resynchronises the engine. While productStateRestoreDepth is above zero no history row is added,
 * so a restore does not record itself.
 */
#include "processor/ZaroLimiterProcessor.h"

// The product-state history, slots and clipboard. Everything here runs on the message thread;
// changes made elsewhere (a host restoring state from another thread) never commit rows.

namespace
{
// Guards each use of a slot number as an array index; -1 stands for "no active slot" and fails the
// test, as does 4.
bool isSlotIndex (int slot) noexcept { return slot >= 0 && slot < 4; }
} // namespace

// Builds a row from the live trees without changing them. Without a correction tree the row gets
// an invalid ValueTree, which applyProductStateRow later skips. The row also remembers the active
// slot, possibly -1, so that undo can find its way back to it.
ProductState::Row ZAROLimiterAudioProcessor::captureProductStateRow (const juce::String& label)
{
    ProductState::Row row;
    row.mainState = apvts.copyState();
    row.postDSPEQState = postDSPEQTree != nullptr ? postDSPEQTree->copyState() : juce::ValueTree();
    row.label = label;
    row.timestampMillis = ProductState::currentTimestampMillis();
    row.slot = activeProductStateSlot;
    return row;
}

// Starts the history afresh with the current state as its only row. That row is captured before a
// slot is made active, so its slot number may still be -1; moveProductStateHistoryCursor then
// falls back to the slot active at that time.
void ZAROLimiterAudioProcessor::initialiseProductState()
{
    auto initial = captureProductStateRow ("Initial");
    productStateHistory.clear();
    productStateHistoryIndex = -1;

    if (initial.holdsState())
    {
        productStateHistory.push_back (initial);
        productStateHistoryIndex = 0;
    }

    ensureActiveProductStateSlot ("Initial");
}

void ZAROLimiterAudioProcessor::commitProductStateHistoryRow (const juce::String& label)
{
    // A slot has to be active before the capture, because the row copies its number.
    ensureActiveProductStateSlot (label);
    auto row = captureProductStateRow (label);
    pushProductStateHistoryRow (row);

    // The slot takes the row even when the push dropped it as a duplicate of the cursor's row.
    if (isSlotIndex (activeProductStateSlot) && row.holdsState())
        productStateSlots[(size_t) activeProductStateSlot] = row;

    notifyProductStateActionStateChanged();
}

void ZAROLimiterAudioProcessor::pushProductStateHistoryRow (const ProductState::Row& row)
{
    if (! row.holdsState() || productStateRestoreDepth > 0)
        return;

    // Signed on purpose of the comparisons below: the cursor can be -1, which would turn into a
    // huge number next to an unsigned size.
    const auto size = (int) productStateHistory.size();
    const auto cursorInside = productStateHistoryIndex >= 0 && productStateHistoryIndex < size;

    // A row of another slot is kept even with equal state: undo must lead back to the slot it
    // was taken in.
    if (cursorInside && productStateHistory[(size_t) productStateHistoryIndex].slot == row.slot
        && ProductState::rowsHaveEqualState (row, productStateHistory[(size_t) productStateHistoryIndex]))
        return;

    // A new row ends the redo branch. With five rows and the cursor at 2, rows 4 and 3 go and rows
    // 0 to 2 stay; with the cursor at -1 the whole history goes.
    while ((int) productStateHistory.size() - 1 > productStateHistoryIndex)
        productStateHistory.pop_back();

    productStateHistory.push_back (row);

    // Over the limit the oldest rows are lost, so undo reaches back only as far as the rows still
    // held.
    while ((int) productStateHistory.size() > productStateHistoryLimit)
    {
        productStateHistory.pop_front();
        --productStateHistoryIndex;
    }

    productStateHistoryIndex = (int) productStateHistory.size() - 1;
}

// Makes sure that a valid slot is active and holds a state. Without an active slot the lowest
// filled one wins (slots 2 and 3 filled gives 2), or slot 0 when all are empty. A slot that
// already holds a state keeps it.
void ZAROLimiterAudioProcessor::ensureActiveProductStateSlot (const juce::String& label)
{
    if (! isSlotIndex (activeProductStateSlot))
    {
        activeProductStateSlot = 0;

        for (int slot = 0; slot < 4; ++slot)
            if (productStateSlots[(size_t) slot].holdsState())
            {
                activeProductStateSlot = slot;
                break;
            }
    }

    auto& active = productStateSlots[(size_t) activeProductStateSlot];

    if (! active.holdsState())
        active = captureProductStateRow (label);
}

// Makes a stored row the live state. It leaves activeProductStateSlot at -1, so each caller sets
// the slot it wants after the call, not before.
void ZAROLimiterAudioProcessor::applyProductStateRow (const ProductState::Row& row)
{
    if (! row.holdsState())
        return;

    activeProductStateSlot = -1;
    // A counter rather than a flag, since restores nest: setStateInformation raises it around
    // resetProductStateAfterRestore, which raises it again.
    ++productStateRestoreDepth;

    struct PreservedMainProperty
    {
        juce::Identifier name;
        bool present;
        juce::var value;
    };

    // Some properties of the main tree belong to the session and not to the row. They are read
    // before the swap, with their absence noted too, so that one the live tree lacked is removed
    // again if the row brings it in.
    std::vector<PreservedMainProperty> preserved;
    for (auto* name : ProductState::preservedMainProperties)
        preserved.push_back ({ name, apvts.state.hasProperty (name), apvts.state.getProperty (name) });

    // ValueTree handles share their data, so without the copy later edits of the live tree would
    // also change the row in the history or slot.
    apvts.replaceState (row.mainState.createCopy());

    for (const auto& property : preserved)
    {
        if (property.present)
            apvts.state.setProperty (property.name, property.value, nullptr);
        else
            apvts.state.removeProperty (property.name, nullptr);
    }

    // A row without a correction state leaves the current correction tree as it is.
    if (postDSPEQTree != nullptr && row.postDSPEQState.isValid())
        postDSPEQTree->replaceState (row.postDSPEQState.createCopy());

    // The stored handles still point at the replaced trees. They must be detached before
    // registering overwrites them.
    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();
    resynchroniseAfterTreeReplacement();

    --productStateRestoreDepth;
}

// Swaps the correction tree alone. It neither raises productStateRestoreDepth nor resynchronises
// the engine; a caller that needs either has to see to it.
void ZAROLimiterAudioProcessor::replaceCorrectionTreeState (const juce::ValueTree& newState)
{
    if (postDSPEQTree == nullptr || ! newState.isValid())
        return;

    postDSPEQTree->replaceState (newState.createCopy());

    // The listeners sit on the tree object that was just replaced.
    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();
}

void ZAROLimiterAudioProcessor::resynchroniseAfterTreeReplacement()
{
    // The real-time snapshot and the correction engine read copies of the trees' values; bring
    // them in line before the next block.
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterUpdateManager.updateParameter (ranged->paramID, ranged->convertFrom0to1 (ranged->getValue()));

    if (postDSPEQProcessor != nullptr && postDSPEQTree != nullptr && postDSPEQParameterManager != nullptr)
    {
        postDSPEQParameterManager->initializeFromVTS (*postDSPEQTree);
        postDSPEQProcessor->syncParameterSnapshot();
        postDSPEQProcessor->reloadCorrectionFromVTS (true);
    }
}

// Overwrites the clipboard in any case; false means that the capture held no state and there is
// now nothing to paste.
bool ZAROLimiterAudioProcessor::copyLiveProductStateToInternalClipboard (const juce::String& label)
{
    productStateClipboard = captureProductStateRow (label);
    return productStateClipboard.holdsState();
}

void ZAROLimiterAudioProcessor::copyLiveProductStateToSystemClipboard (const juce::String& label)
{
    const auto row = captureProductStateRow (label);

    if (! row.holdsState())
        return;

    if (auto xml = ProductState::rowToClipboardValueTree (row, "MendoraEQ").createXml())
        ProductState::copyTextToSystemClipboard (xml->toString());
}

void ZAROLimiterAudioProcessor::addProductStateActionListener (ProductState::ActionStateListener* listener)
{
    productStateActionListeners.add (listener);
}

// The list holds plain pointers, so a listener has to be removed before it is destroyed.
void ZAROLimiterAudioProcessor::removeProductStateActionListener (ProductState::ActionStateListener* listener)
{
    productStateActionListeners.remove (listener);
}

void ZAROLimiterAudioProcessor::notifyProductStateActionStateChanged()
{
    productStateActionListeners.call ([] (ProductState::ActionStateListener& l) { l.productStateActionStateChanged(); });
}

void ZAROLimiterAudioProcessor::registerProductStatePropertyListeners()
{
    // The listener is attached to this member handle, not to apvts.state itself. The handle keeps
    // the old tree reachable after a swap, which is what lets unregistering find it.
    productStateListenedMainTree = apvts.state;
    productStateListenedMainTree.addListener (this);

    if (postDSPEQTree != nullptr)
    {
        productStateListenedCorrectionTree = postDSPEQTree->state;
        productStateListenedCorrectionTree.addListener (this);
    }

    productStateListenersRegistered = true;
}

void ZAROLimiterAudioProcessor::unregisterProductStatePropertyListeners()
{
    if (! productStateListenersRegistered)
        return;

    productStateListenedMainTree.removeListener (this);
    productStateListenedCorrectionTree.removeListener (this);
    productStateListenedMainTree = {};
    productStateListenedCorrectionTree = {};
    productStateListenersRegistered = false;
}

void ZAROLimiterAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

    // Runs ahead of the restore check, so latency is reported for changes made during a restore as
    // well.
    if (onMessageThread)
        reportLatencyOnMessageThread();

    if (productStateRestoreDepth > 0 || ! onMessageThread)
        return;

    // Parameter values live in child entries, so a change can arrive from a descendant as well as
    // from the root.
    const auto isCorrectionTree = productStateListenedCorrectionTree.isValid()
                               && (tree == productStateListenedCorrectionTree || tree.isAChildOf (productStateListenedCorrectionTree));
    const auto label = ProductState::historyLabelForPropertyChange (tree, property, isCorrectionTree);

    // An empty label marks a change that gets no history row.
    if (label.isEmpty())
        return;

    markProductStateHistoryPending (label);
}

void ZAROLimiterAudioProcessor::markProductStateHistoryPending (const juce::String& label)
{
    // The first change since the last asynchronous run names the row.
    if (! std::exchange (productStateHistoryPending, true))
        pendingProductStateHistoryLabel = label;

    triggerAsyncUpdate();
}

void ZAROLimiterAudioProcessor::commitPendingProductStateHistory()
{
    const auto label = std::exchange (pendingProductStateHistoryLabel, juce::String());

    // The exchange comes first in the condition so that the pending mark is cleared even during a
    // restore; that change is dropped, not postponed.
    if (! std::exchange (productStateHistoryPending, false) || productStateRestoreDepth > 0)
        return;

    // Set before the commit so that the captured row already carries the mark.
    if (label != "Preset tracking")
        apvts.state.setProperty ("currentPresetDirty", true, nullptr);

    commitProductStateHistoryRow (label);
}

//==============================================================================
void ZAROLimiterAudioProcessor::selectProductStateSlot (int slot)
{
    if (! isSlotIndex (slot))
        return;

    auto& target = productStateSlots[(size_t) slot];

    // An empty slot takes over the live state and no tree is replaced; a filled one is applied.
    if (! target.holdsState())
    {
        target = captureProductStateRow ("Top bar slot");
        if (target.holdsState())
            activeProductStateSlot = slot;
    }
    else
    {
        const auto row = target;
        applyProductStateRow (row);
        activeProductStateSlot = slot;
    }

    commitProductStateSlotSwitch();
}

void ZAROLimiterAudioProcessor::pasteProductStateClipboardIntoSlot (int slot)
{
    if (! isSlotIndex (slot) || ! productStateClipboard.holdsState())
        return;

    // The slot's former state is overwritten; the pasted one also becomes live.
    productStateSlots[(size_t) slot] = productStateClipboard;
    const auto row = productStateClipboard;
    applyProductStateRow (row);
    activeProductStateSlot = slot;
    commitProductStateSlotSwitch();
}

void ZAROLimiterAudioProcessor::commitProductStateSlotSwitch()
{
    // The switch is a history row of its own (the slot keeps its row as it is), so undoing the
    // slot's first edit returns to the slot's own state rather than to the last row taken in
    // the slot before.
    pushProductStateHistoryRow (captureProductStateRow ("Top bar slot"));
    notifyProductStateActionStateChanged();
}

// Row 0 is the oldest and has nothing before it. With three rows, cursor 1 allows undo and redo,
// cursor 2 only undo.
bool ZAROLimiterAudioProcessor::canUndoProductState() const noexcept
{
    return productStateHistoryIndex > 0 && productStateHistoryIndex < (int) productStateHistory.size();
}

bool ZAROLimiterAudioProcessor::canRedoProductState() const noexcept
{
    return productStateHistoryIndex >= 0 && productStateHistoryIndex + 1 < (int) productStateHistory.size();
}

void ZAROLimiterAudioProcessor::undoProductState()
{
    if (canUndoProductState())
        moveProductStateHistoryCursor (-1);
}

void ZAROLimiterAudioProcessor::redoProductState()
{
    if (canRedoProductState())
        moveProductStateHistoryCursor (1);
}

// Moves by one row; the callers have already checked that the new position exists.
void ZAROLimiterAudioProcessor::moveProductStateHistoryCursor (int step)
{
    productStateHistoryIndex += step;

    // A copy: applying replaces trees whose listeners may touch the history.
    const auto row = productStateHistory[(size_t) productStateHistoryIndex];

    // A row goes back into the slot it was taken in, which becomes the active one again: an
    // undo across a slot switch must not put another slot's state into this one.
    const auto targetSlot = isSlotIndex (row.slot) ? row.slot : activeProductStateSlot;
    applyProductStateRow (row);

    if (isSlotIndex (targetSlot))
    {
        activeProductStateSlot = targetSlot;
        // Captured anew instead of storing the row, since the preserved properties kept their live
        // values and the slot should match what is live now.
        auto captured = captureProductStateRow (row.label);
        if (captured.holdsState())
            productStateSlots[(size_t) targetSlot] = captured;
    }

    notifyProductStateActionStateChanged();
}
