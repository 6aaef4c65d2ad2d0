#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <functional>

/** Snapshots of everything the user has set (the main tree and the correction tree), kept by
    the processor as an undo history, four slots and an internal clipboard. */
namespace ProductState
{
struct Row
{
    juce::ValueTree mainState;
    juce::ValueTree convolutionState;  // no convolution stage in this product: stays invalid
    juce::ValueTree crossfeedState;    // no crossfeed stage in this product: stays invalid
    juce::ValueTree postDSPEQState;
    juce::String macroRouterBlob;      // no macro router in this product: stays empty
    juce::String label;
    juce::int64 timestampMillis = 0;
    int slot = -1;                     // the slot that was active when the row was taken

    bool holdsState() const { return mainState.isValid(); }
};

/** Told whenever the slots or the history change, so copy, undo and redo can be enabled. */
class ActionStateListener
{
public:
    virtual ~ActionStateListener() = default;
    virtual void productStateActionStateChanged() = 0;
};

/** The tree's XML text in JUCE's default text format; empty for an invalid tree. */
juce::String valueTreeToComparableString (const juce::ValueTree& tree);

/** Rows are equal when their four trees and the macro blob are; label and time are ignored. */
bool rowsHaveEqualState (const Row& a, const Row& b);

/** Wall-clock time in milliseconds since 1970-01-01 UTC. */
juce::int64 currentTimestampMillis();

/** The clipboard export of a row: tree "ZAROProductStateClipboard" with its five attributes and
    its four state children. */
juce::ValueTree rowToClipboardValueTree (const Row& row, const juce::String& productName);

/** The history label for a change of `property` on `tree`, or empty when the change does not
    count for the history. `isCorrectionTree` tells which of the two listened trees it is. */
juce::String historyLabelForPropertyChange (const juce::ValueTree& tree, const juce::Identifier& property,
                                            bool isCorrectionTree);

/** Main-tree properties that applying a row never changes (layout and player state). */
extern const std::array<const char*, 14> preservedMainProperties;

/** Where the clipboard export goes: the system clipboard, unless a test replaces it. */
void setSystemClipboardSink (std::function<void (const juce::String&)> sink);
void copyTextToSystemClipboard (const juce::String& text);
} // namespace ProductState
