/*
 * Turns a width and height into integer rectangles for a settings card, a view panel and the parts
 * of one panel row. Grid columns and rows are cut from a running remainder, so in a small area the
 * last ones shrink, down to zero, instead of running past the content. Settings rectangles share
 * the coordinates of the card itself, whereas panel rows are measured from the panel's own
 * top-left corner.
 */
#include "ui/analysers/SpectrogramOverlayLayout.h"

#include "ui/analysers/SpectrogramRenderPlan.h"

#include <algorithm>

namespace SpectrogramOverlayLayout
{
namespace
{
using SpectrogramRenderPlan::nearest;

// The tighter dimension decides: 720 x 520 against 900 x 520 gives min (1.0, 0.8) = 0.8. An empty
// area returns 1.0 before any clamping.
double scaleFor (int w, int h, double widthReference, double heightReference, double low, double high)
{
    if (w <= 0 || h <= 0)
        return 1.0;
    return std::clamp (std::min ((double) h / heightReference, (double) w / widthReference), low, high);
}
} // namespace

Settings layoutSettings (int W, int H)
{
    Settings layout;

    const double c = scaleFor (W, H, 340.0, 250.0, 0.8, 1.5);
    const int size = std::clamp (nearest (30.0 * c), 24, 30);
    const int header = std::clamp (nearest (22.0 * c), 18, 30);
    layout.settingsButton = { W - size - nearest (10.0 * c), (header - size) / 2 + 3, size, size };

    const int cardWidth = std::max (0, std::min (W - 48, 284));
    const int cardHeight = std::max (0, std::min (H - 32, 238));
    layout.card = { W - 16 - cardWidth, 16, cardWidth, cardHeight };

    const int closeX = cardWidth >= 24 ? layout.card.getRight() - 36 : layout.card.getX();
    // 24 px of button plus the 12 px inset make the 36 above, so its right edge meets the
    // content's; y = 28 is likewise the card's top, 16, plus 12.
    layout.closeButton = { closeX, 28, 24, 24 };

    const int contentWidth = std::max (0, cardWidth - 24);
    const int contentHeight = std::max (0, cardHeight - 24);
    const int x0 = layout.card.getX() + 12;
    // The 20 is two 10 px gaps: a full 284 px card has 260 px of content and columns of 80.
    const int columnWidth = std::max (0, (contentWidth - 20) / 3);

    std::array<int, 3> columnX {}, columnW {};
    int remainingWidth = contentWidth;
    int x = x0;
    for (int column = 0; column < 3; ++column)
    {
        if (column > 0)
        {
            const int gap = std::min (remainingWidth, 10);
            x += gap;
            remainingWidth -= gap;
        }
        columnX[(size_t) column] = x;
        columnW[(size_t) column] = std::min (remainingWidth, columnWidth);
        x += columnW[(size_t) column];
        remainingWidth -= columnW[(size_t) column];
    }

    int remainingHeight = contentHeight;
    int y = 28;
    for (int gridRow = 0; gridRow < 4; ++gridRow)
    {
        if (gridRow > 0)
        {
            const int gap = std::min (remainingHeight, 10);
            y += gap;
            remainingHeight -= gap;
        }

        // Four full rows and three gaps need 214 px, exactly the content of a 238 px card. At H =
        // 250 the card is 218 high with 194 of content, so the fourth row gets 26: the label takes
        // its 18 first and the drop-down the remaining 8.
        const int rowHeight = std::min (remainingHeight, 46);
        const int labelHeight = std::min (rowHeight, 18);
        const int dropdownHeight = std::min (rowHeight - labelHeight, 28);

        for (int column = 0; column < 3; ++column)
        {
            const int index = gridRow * 3 + column;
            // Slots fill row by row, so once the index passes the count, the rest of the grid
            // stays empty.
            if (index >= settingsRowCount)
                break;

            const int cx = columnX[(size_t) column], cw = columnW[(size_t) column];
            layout.labels[(size_t) index] = { cx, y, cw, labelHeight };
            // The third drop-down leaves room for the close button above its column's end.
            const int dropdownWidth = index == 2 ? std::max (0, cw - 20) : cw;
            layout.dropdowns[(size_t) index] = { cx, y + labelHeight, dropdownWidth, dropdownHeight };
        }

        y += rowHeight;
        remainingHeight -= rowHeight;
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
    // Both limits must hold; otherwise the caller gets the default-constructed layout.
    if (! viewControlsFit (W, H))
        return layout;

    const double s = scaleFor (W, H, 900.0, 520.0, 0.8, 1.35);
    const int margin = std::clamp (nearest (8.0 * s), 6, 12);
    const int topReserve = std::clamp (nearest (46.0 * s), 42, 58);
    const int bottomReserve = std::clamp (nearest (18.0 * s), 12, 28);
    const int rowHeight = std::clamp (nearest (46.0 * s), 42, 52);
    const int insetX = std::clamp (nearest (9.0 * s), 8, 12);
    // A wide row may push the panel past the 132 px cap: at scale 1, a row of 150 gives 150 + 2 *
    // 9 = 168. Only the available width limits it further.
    const int preferredWidth = std::max (std::clamp (nearest (112.0 * s), 96, 132), rowWidthToFit + 2 * insetX);
    const int insetY = std::clamp (nearest (8.0 * s), 7, 11);
    const int rowGap = std::clamp (nearest (4.0 * s), 3, 6);

    const int availableWidth = std::max (0, W - 2 * margin);
    const int availableHeight = std::max (0, H - 2 * margin);
    const int top = std::min (topReserve, availableHeight);
    const int bottom = std::min (bottomReserve, availableHeight - top);
    const int panelHeight = std::max (0, std::min (availableHeight - top - bottom, 5 * rowHeight + 2 * insetY + 4 * rowGap));
    const int panelWidth = std::min (preferredWidth, availableWidth);
    layout.panel = { W - margin - panelWidth, margin + top, panelWidth, panelHeight };

    const int rowWidth = std::max (0, panelWidth - 2 * insetX);
    int remaining = std::max (0, panelHeight - 2 * insetY);
    int y = insetY;

    for (auto& row : layout.rows)
    {
        // At 360 x 300 the scale is 0.8 and the panel 232 high, leaving 218 for rows: four of 42
        // with 3 px gaps use 180, and the fifth gets 38.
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
    // Below 20 the value gets a fixed 28 px; otherwise it gets the measured width plus 8, up to
    // half the row. With W = 100, 40 gives 48 and 60 is held to 50. The name takes what is left.
    int v = measured < 20 ? 28 : std::min (measured + 8, std::max (W / 2, 30));
    v = std::max (0, std::min (v, W));

    layout.value = { W - v, 0, v, std::max (0, t) };
    layout.name = { 0, 0, std::max (0, W - v), std::max (0, t) };
    layout.slider = { 0, t + 1, std::max (0, W), std::max (0, H - t - 2) };
    return layout;
}
} // namespace SpectrogramOverlayLayout
