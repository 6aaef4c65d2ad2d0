/*
 * Pure geometry for the spectrogram's overlays: each function turns a pixel size and measured text
 * widths into rectangles, with no drawing and no stored state. Sizes come from a clamped scale
 * factor, then shrink to the space left, so tiny or negative inputs give zero-sized boxes, not
 * negative ones. The settings layout works downwards: gear, card size, scrolling or not, then
 * cells, all in the same coordinates as the view. The view panel is gated by a minimum size and
 * its rows are relative to the panel.
 */
#include "ui/analysers/spectrogram/SpectrogramOverlayLayout.h"

#include "ui/analysers/spectrogram/SpectrogramRenderPlan.h"

#include <algorithm>

namespace SpectrogramOverlayLayout
{
namespace
{
using SpectrogramRenderPlan::nearest;

// The tighter axis decides: 680 x 250 against references 340 and 250 gives min(1.0, 2.0) = 1.0. An
// empty size returns 1.0 without passing through low and high.
double scaleFor (int w, int h, double widthReference, double heightReference, double low, double high)
{
    if (w <= 0 || h <= 0)
        return 1.0;
    return std::clamp (std::min ((double) h / heightReference, (double) w / widthReference), low, high);
}
} // namespace

Settings layoutSettings (int W, int H, int columnWidthToFit)
{
    Settings layout;

    const double c = scaleFor (W, H, 340.0, 250.0, 0.8, 1.5);
    const int size = std::clamp (nearest (30.0 * c), 24, 30);
    const int header = std::clamp (nearest (22.0 * c), 18, 30);
    // Kept 3 px inside the top edge, where the view's card outline runs.
    layout.settingsButton = { W - size - nearest (10.0 * c), std::max (3, (header - size) / 2 + 3), size, size };

    constexpr int padding = 12, gap = 10, closeSize = 20, closeInset = 6, preferredRowHeight = 46;
    constexpr int scrollBar = settingsScrollBarThickness;
    const int column = std::max (80, columnWidthToFit);
    const int maxCardWidth = std::max (0, W - 48);

    // The card hangs below the gear, the close button in its own row at the card's top right.
    const int cardTop = std::min (std::max (0, H), layout.settingsButton.getBottom() + 4);
    const int headerRow = closeInset + closeSize + 4;
    const int availableHeight = std::max (0, H - cardTop - 8);
    const auto gridWidth = [column] (int columns) { return columns * column + (columns - 1) * gap + 2 * padding; };
    // Rounds up, so a partly filled last row still counts as a row.
    const auto gridRows = [] (int columns) { return (settingsRowCount + columns - 1) / columns; };
    const auto gridHeight = [] (int rows) { return headerRow + rows * preferredRowHeight + (rows - 1) * gap + padding; };

    // Three columns, or four or six where the width gives them: fewer rows leave more of the
    // plot in sight beside the card.
    int columns = 3;
    // Counts are tried in ascending order and the last that fits wins. With 80 px columns, four
    // need 4 * 80 + 3 * 10 + 24 = 374 px and six need 554.
    for (const int more : { 4, 6 })
        if (gridWidth (more) <= maxCardWidth)
            columns = more;

    int cardWidth = std::min (maxCardWidth, gridWidth (columns));
    int cardHeight = std::min (availableHeight, gridHeight (gridRows (columns)));
    bool scrolling = false;

    // Where the whole card would cover more than half the plot both ways, it keeps to half
    // the height (all columns, fewer rows in sight) or half the width (fewer columns, as tall
    // as the view), whichever covers less, and its rows scroll under it.
    const bool wholeCardFits = gridHeight (gridRows (columns)) <= availableHeight;
    if (! (wholeCardFits && (2 * cardHeight <= H || 2 * cardWidth <= W)))
    {
        // The bar's width is added to the grid's so that scrolling doesn't squeeze the columns,
        // unless the view itself is too narrow.
        const int shortWidth = std::min (maxCardWidth, gridWidth (columns) + scrollBar);
        const int shortHeight = std::min (availableHeight, H / 2);

        const int narrowLimit = std::min (maxCardWidth, W / 2);
        int narrowColumns = 1;
        // Room for the bar is reserved before it is known whether the rows scroll, since that
        // depends on the column count chosen here. One column is the floor even if it is too wide;
        // narrowLimit then cuts the card.
        while (narrowColumns < columns && gridWidth (narrowColumns + 1) + scrollBar <= narrowLimit)
            ++narrowColumns;
        const bool narrowScrolls = gridHeight (gridRows (narrowColumns)) > availableHeight;
        const int narrowWidth = std::min (narrowLimit, gridWidth (narrowColumns) + (narrowScrolls ? scrollBar : 0));
        const int narrowHeight = std::min (availableHeight, gridHeight (gridRows (narrowColumns)));

        // Areas are compared in 64 bits so large sizes can't overflow. A tie goes to the short
        // card.
        if ((juce::int64) narrowWidth * narrowHeight < (juce::int64) shortWidth * shortHeight)
        {
            columns = narrowColumns;
            cardWidth = narrowWidth;
            cardHeight = narrowHeight;
            scrolling = narrowScrolls;
        }
        else
        {
            // Scrolling is certain here: either the whole grid exceeded the available height, or
            // it was taller than half of H, which caps this card.
            cardWidth = shortWidth;
            cardHeight = shortHeight;
            scrolling = true;
        }
    }

    // A negative W or H makes the halves above negative, so both sizes are floored before any
    // rectangle uses them.
    cardWidth = std::max (0, cardWidth);
    cardHeight = std::max (0, cardHeight);
    layout.card = { W - 16 - cardWidth, cardTop, cardWidth, cardHeight };
    const int rows = gridRows (columns);

    // Below 32 px of width the inset no longer fits on both sides, so the button starts at the
    // card's left edge and shrinks with it.
    const int closeX = cardWidth >= closeSize + 2 * closeInset ? layout.card.getRight() - closeInset - closeSize : layout.card.getX();
    layout.closeButton = { closeX, cardTop + closeInset, std::min (closeSize, cardWidth), std::min (closeSize, cardHeight) };

    const int barWidth = scrolling ? std::min (scrollBar, std::max (0, cardWidth - 2 * padding)) : 0;
    const int contentWidth = std::max (0, cardWidth - 2 * padding - barWidth);
    const int visibleHeight = std::max (0, cardHeight - headerRow - padding);
    const int x0 = layout.card.getX() + padding, y0 = cardTop + headerRow;
    const int columnWidth = std::max (0, (contentWidth - (columns - 1) * gap) / columns);

    // Scrolling rows keep their full size; a card that shows them all shares out its height.
    const int rowGap = scrolling ? gap : std::clamp ((visibleHeight - rows * preferredRowHeight) / std::max (1, rows - 1), 4, gap);
    const int rowHeight = scrolling ? preferredRowHeight : std::clamp ((visibleHeight - (rows - 1) * rowGap) / rows, 0, preferredRowHeight);
    const int labelHeight = std::min (rowHeight, 18);
    const int dropdownHeight = std::min (rowHeight - labelHeight, 28);
    // Without scrolling the content is exactly as tall as its viewport, leaving nothing to scroll.
    const int contentHeight = scrolling ? rows * rowHeight + (rows - 1) * rowGap : visibleHeight;

    layout.rowsView = { x0, y0, contentWidth + barWidth, visibleHeight };
    layout.rowsContent = { x0, y0, contentWidth, contentHeight };

    // The last row's cells share the whole row: the longest choices ("ENVELOPE GRID") are there.
    const int inLastRow = settingsRowCount - (rows - 1) * columns;
    const int lastRowWidth = std::max (0, (contentWidth - (inLastRow - 1) * gap) / inLastRow);
    for (int index = 0; index < settingsRowCount; ++index)
    {
        const int gridRow = index / columns, gridColumn = index % columns;
        const int cellWidth = gridRow == rows - 1 ? lastRowWidth : columnWidth;
        const int x = x0 + gridColumn * (cellWidth + gap);
        const int y = y0 + gridRow * (rowHeight + rowGap);
        // Minimum gaps can push a cell past the content's right edge on a very narrow card; it is
        // trimmed there, down to zero width.
        const int w = std::max (0, std::min (cellWidth, layout.rowsContent.getRight() - x));
        layout.labels[(size_t) index] = { x, y, w, labelHeight };
        layout.dropdowns[(size_t) index] = { x, y + labelHeight, w, dropdownHeight };
    }

    return layout;
}

bool viewControlsFit (int width, int height) noexcept
{
    return width >= 360 && height >= 260;
}

ViewPanel layoutViewPanel (int W, int H, int rowWidthToFit)
{
    ViewPanel layout;
    // Too small a view gets the default-constructed layout, so the sums below can rely on at least
    // 360 x 260.
    if (! viewControlsFit (W, H))
        return layout;

    const double s = scaleFor (W, H, 900.0, 520.0, 0.8, 1.35);
    const int margin = std::clamp (nearest (8.0 * s), 6, 12);
    const int topReserve = std::clamp (nearest (46.0 * s), 42, 58);
    const int bottomReserve = std::clamp (nearest (18.0 * s), 12, 28);
    const int rowHeight = std::clamp (nearest (46.0 * s), 42, 52);
    const int insetX = std::clamp (nearest (9.0 * s), 8, 12);
    // The measured row width can exceed the 132 px cap: at scale 1, a 130 px row with 9 px insets
    // gives 148.
    const int preferredWidth = std::max (std::clamp (nearest (112.0 * s), 96, 132), rowWidthToFit + 2 * insetX);
    const int insetY = std::clamp (nearest (8.0 * s), 7, 11);
    const int rowGap = std::clamp (nearest (4.0 * s), 3, 6);

    const int availableWidth = std::max (0, W - 2 * margin);
    const int availableHeight = std::max (0, H - 2 * margin);
    const int top = std::min (topReserve, availableHeight);
    const int bottom = std::min (bottomReserve, availableHeight - top);
    // Five rows and their four gaps are wanted, but the reserves above and below come first. At
    // 360 x 260 that leaves 248 - 42 - 14 = 192 of the 236 px wanted.
    const int panelHeight = std::max (0, std::min (availableHeight - top - bottom, 5 * rowHeight + 2 * insetY + 4 * rowGap));
    const int panelWidth = std::min (preferredWidth, availableWidth);
    layout.panel = { W - margin - panelWidth, margin + top, panelWidth, panelHeight };

    const int rowWidth = std::max (0, panelWidth - 2 * insetX);
    int remaining = std::max (0, panelHeight - 2 * insetY);
    int y = insetY;

    for (auto& row : layout.rows)
    {
        // Rows are served from the top, so a shortage falls on the last ones. With 192 px, 178
        // remain inside the insets: four rows take 42 each, the gaps use up the rest, and the
        // fifth gets height 0.
        const int h = std::min (rowHeight, remaining);
        row = { insetX, y, rowWidth, h };
        y += h;
        remaining -= h;
        const int gap = std::min (rowGap, remaining);
        y += gap;
        remaining -= gap;
    }

    return layout;
}

ViewRow layoutViewRow (int W, int H, int measured)
{
    ViewRow layout;
    const int t = std::min (H, 15);
    // The two cases meet at 20, where 20 + 8 = 28. Longer values stop at half the row to leave
    // space for the name: W = 112 with 60 measured gives 56, not 68.
    int v = measured < 20 ? 28 : std::min (measured + 8, std::max (W / 2, 30));
    v = std::max (0, std::min (v, W));

    layout.value = { W - v, 0, v, std::max (0, t) };
    layout.name = { 0, 0, std::max (0, W - v), std::max (0, t) };
    // One pixel stays free above and below the slider: with H = 42 it spans 16 to 41.
    layout.slider = { 0, t + 1, std::max (0, W), std::max (0, H - t - 2) };
    return layout;
}
} // namespace SpectrogramOverlayLayout
