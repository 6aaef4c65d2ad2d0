#include "ui/widgets/PresetDialogButtonRow.h"

PresetDialogButtonRow PresetDialogButtonRow::layout (int w, int h, int bw)
{
    const int inner = juce::jmax (0, w - 40);
    PresetDialogButtonRow row;
    if (inner >= 2 * bw)
    {
        row.cancel = { 20, h - 60, bw, 40 };
        row.action = { 20 + inner - bw, h - 60, bw, 40 };
        return row;
    }

    // Too narrow for two full buttons: share the row instead of overlapping.
    const int shared = juce::jmax (0, (inner - 10) / 2);
    row.cancel = { 20, h - 60, shared, 40 };
    row.action = { 20 + inner - shared, h - 60, shared, 40 };
    return row;
}
