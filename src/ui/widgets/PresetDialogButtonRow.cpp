/*
 * Places a dialog's cancel and action buttons along its bottom edge, colours their captions and
 * closes the dialog before its callback runs.
 */
#include "ui/widgets/PresetDialogButtonRow.h"

#include "ui/widgets/OverlayDialogPainting.h"

PresetDialogButtonRow PresetDialogButtonRow::layout (int w, int h, int bw)
{
    return layout (w, h, bw, bw);
}

PresetDialogButtonRow PresetDialogButtonRow::layout (int w, int h, int cancelWidth, int actionWidth)
{
    const int inner = juce::jmax (0, w - 40);
    PresetDialogButtonRow row;
    // With widths 120 and 140, a 400 wide dialog has 360 inside and puts the action at x 240. A
    // 240 wide one has 200, so both shrink to 95 with a 10 pixel gap.
    if (inner >= cancelWidth + actionWidth)
    {
        row.cancel = { 20, h - 60, cancelWidth, 40 };
        row.action = { 20 + inner - actionWidth, h - 60, actionWidth, 40 };
        return row;
    }

    // Too narrow for two full buttons: share the row instead of overlapping.
    const int shared = juce::jmax (0, (inner - 10) / 2);
    row.cancel = { 20, h - 60, shared, 40 };
    row.action = { 20 + inner - shared, h - 60, shared, 40 };
    return row;
}

void PresetDialogButtonRow::applyPillTextColour (juce::TextButton& action, juce::TextButton& cancel)
{
    const auto pill = OverlayDialogPainting::pillTextColour();
    for (auto* b : { &action, &cancel })
    {
        b->setColour (juce::TextButton::textColourOffId, pill);
        b->setColour (juce::TextButton::textColourOnId, pill);
    }
}

void PresetDialogButtonRow::detachAndPost (juce::Component& dialog, std::function<void()> callback)
{
    if (auto* parent = dialog.getParentComponent())
        parent->removeChildComponent (&dialog);
    // Posted so that the current click handler returns first; the callback may then delete the
    // dialog.
    juce::MessageManager::callAsync ([callback = std::move (callback)]
    {
        if (callback)
            callback();
    });
}
