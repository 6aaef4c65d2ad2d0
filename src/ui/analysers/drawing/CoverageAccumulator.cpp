#include "ui/analysers/drawing/CoverageAccumulator.h"

#include <algorithm>
#include <cmath>

namespace
{
/** std::lround, inline: an edge rounds at every step, and the library call cost more than the
    rest of the step. Ties go away from zero, as there; values beyond +-1e9 (far off the grid,
    which clamps them anyway) and NaN become +-1e9 first. */
inline int roundEdgeStep (double x) noexcept
{
    x = x > -1.0e9 ? (x < 1.0e9 ? x : 1.0e9) : -1.0e9;
    const auto whole = (int) x;               // towards zero
    const auto fraction = x - (double) whole; // exact
    return whole + (int) (fraction >= 0.5) - (int) (fraction <= -0.5);
}
} // namespace

void CoverageAccumulator::setSize (int newWidth, int newHeight)
{
    width = std::max (0, newWidth);
    height = std::max (0, newHeight);
    stride = width + 2;
    runsPerRow = (stride + runLength - 1) >> runShift;
    cells.assign ((size_t) stride * (size_t) height, 0.0f);
    runFirst.assign ((size_t) runsPerRow * (size_t) height, untouched);
    runLast.assign ((size_t) runsPerRow * (size_t) height, 0);
    rowFirstRun.assign ((size_t) height, runsPerRow);
    rowEndRun.assign ((size_t) height, 0);
    minRow = height;
    maxRow = 0;
}

void CoverageAccumulator::touch (int y, int xFirst, int xLast) noexcept
{
    auto* first = runFirst.data() + (size_t) y * (size_t) runsPerRow;
    auto* last = runLast.data() + (size_t) y * (size_t) runsPerRow;
    const auto firstRun = xFirst >> runShift, lastRun = xLast >> runShift;
    const auto from = (std::uint8_t) (xFirst & (runLength - 1)), to = (std::uint8_t) (xLast & (runLength - 1));

    if (firstRun == lastRun)
    {
        first[firstRun] = std::min (first[firstRun], from);
        last[firstRun] = std::max (last[firstRun], to);
    }
    else
    {
        first[firstRun] = std::min (first[firstRun], from);
        last[firstRun] = (std::uint8_t) (runLength - 1);
        for (int run = firstRun + 1; run < lastRun; ++run)
        {
            first[run] = 0;
            last[run] = (std::uint8_t) (runLength - 1);
        }
        first[lastRun] = 0;
        last[lastRun] = std::max (last[lastRun], to);
    }

    rowFirstRun[(size_t) y] = std::min (rowFirstRun[(size_t) y], firstRun);
    rowEndRun[(size_t) y] = std::max (rowEndRun[(size_t) y], lastRun + 1);
    if (y < minRow)
        minRow = y;
    if (y >= maxRow)
        maxRow = y + 1;
}

void CoverageAccumulator::addEdge (float x0, float y0, float x1, float y1) noexcept
{
    if (! (std::isfinite (x0) && std::isfinite (y0) && std::isfinite (x1) && std::isfinite (y1)) || height == 0)
        return;

    // The framework's edge tables sample an edge in steps of at most one row, in 1/256ths of a
    // pixel, finer the flatter the edge, and place each step's piece at the x of its middle.
    // The same steps here give the same coverage wherever shapes do not overlap.
    auto top = (int) std::lround (y0 * 256.0f), bottom = (int) std::lround (y1 * 256.0f);
    if (top == bottom)
        return;

    const auto startY = top;
    auto direction = -1.0f;
    if (top > bottom)
    {
        std::swap (top, bottom);
        direction = 1.0f;
    }
    top = std::max (top, 0);
    bottom = std::min (bottom, height * 256);
    if (top >= bottom)
        return;

    const auto startX = 256.0 * (double) x0;
    const auto multiplier = (double) (x1 - x0) / (double) (y1 - y0);
    const auto stepSize = std::clamp (256 / (1 + (int) std::abs (multiplier)), 1, 256);
    const auto rightLimit = width * 256 - 1;

    while (top < bottom)
    {
        // One row's steps, then the row's touched cells at once.
        const auto row = top >> 8;
        auto* rowCells = cells.data() + (size_t) row * (size_t) stride;
        const auto rowEnd = std::min (bottom, (row + 1) << 8);
        // A straight edge's steps move one way along the row, less than a pixel at a time, so
        // each lands in its predecessor's column or the next one: the two cells a step shares
        // stay in registers until the steps leave them, instead of going through memory.
        auto heldColumn = -2, firstStepColumn = -1;
        auto heldLeft = 0.0f, heldRight = 0.0f;

        do
        {
            const auto step = std::min (stepSize, rowEnd - top);
            auto x = roundEdgeStep (startX + multiplier * (double) ((top + (step >> 1)) - startY));
            x = std::clamp (x, 0, std::max (0, rightLimit));

            const auto column = x >> 8;
            const auto amount = direction * (float) step / 256.0f;
            const auto right = amount * (float) (x & 255) / 256.0f;
            const auto left = amount - right;
            if (column == heldColumn)
            {
                heldLeft += left;
                heldRight += right;
            }
            else if (column == heldColumn + 1)
            {
                rowCells[heldColumn] += heldLeft;
                heldLeft = heldRight + left;
                heldRight = right;
                heldColumn = column;
            }
            else if (column == heldColumn - 1)
            {
                rowCells[heldColumn + 1] += heldRight;
                heldRight = heldLeft + right;
                heldLeft = left;
                heldColumn = column;
            }
            else
            {
                if (heldColumn >= 0)
                {
                    rowCells[heldColumn] += heldLeft;
                    rowCells[heldColumn + 1] += heldRight;
                }
                else
                {
                    firstStepColumn = column;
                }
                heldLeft = left;
                heldRight = right;
                heldColumn = column;
            }

            top += step;
        }
        while (top < rowEnd);

        rowCells[heldColumn] += heldLeft;
        rowCells[heldColumn + 1] += heldRight;
        const auto firstColumn = std::min (firstStepColumn, heldColumn), lastColumn = std::max (firstStepColumn, heldColumn) + 1;
        touch (row, firstColumn, lastColumn);
    }
}

void CoverageAccumulator::addPath (const juce::Path& path, const juce::AffineTransform& toPixels)
{
    juce::PathFlatteningIterator iterator (path, toPixels);
    while (iterator.next())
        addEdge (iterator.x1, iterator.y1, iterator.x2, iterator.y2);
}

void CoverageAccumulator::addCoverage (const float* coverage, int columns, int rows, int left, int top) noexcept
{
    const auto firstRow = std::max (0, top), endRow = std::min (height, top + rows);
    const auto firstColumn = std::max (0, left), endColumn = std::min (width, left + columns);
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;

    for (int y = firstRow; y < endRow; ++y)
    {
        const auto* source = coverage + (size_t) (y - top) * (size_t) columns;
        auto* row = cells.data() + (size_t) y * (size_t) stride;
        auto previous = 0.0f;
        for (int x = firstColumn; x < endColumn; ++x)
        {
            const auto c = source[x - left];
            row[x] += c - previous;
            previous = c;
        }
        row[endColumn] -= previous;
        touch (y, firstColumn, endColumn);
    }
}
