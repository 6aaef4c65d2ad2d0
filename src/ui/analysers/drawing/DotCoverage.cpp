/*
 * Paints circles by adding ready-made stamps into a grid with four cells across each pixel, then
 * averages the cells into pixel coverage. The grid has to be sized before dots are added, as dots
 * outside it are clipped away. Each row remembers the columns its dots touched, so handing over
 * the result visits and clears only those and leaves the grid ready for the next fill.
 */
#include "ui/analysers/drawing/DotCoverage.h"

#include <algorithm>
#include <cmath>

void DotCoverage::setSize (int newWidth, int newHeight)
{
    width = std::max (0, newWidth);
    height = std::max (0, newHeight);
    cells.assign ((size_t) width * quarters * (size_t) height, 0);
    // An untouched row starts at width and ends at 0, so the first dot's min and max set its real
    // span without a special case.
    rowStart.assign ((size_t) height, width);
    rowEnd.assign ((size_t) height, 0);
    rowCoverage.assign ((size_t) width, 0.0f);
    minRow = height;
    maxRow = 0;
}

void DotCoverage::addDot (float centreX, float centreY, float diameter)
{
    // Written as a negated comparison so that a NaN diameter is turned away too.
    if (! (diameter > 0.0f) || ! std::isfinite (centreX) || ! std::isfinite (centreY))
        return;

    // A diameter of 2.53 gives 40 steps, so d is 2.5; the smallest dot is one step wide.
    const auto diameterSteps = std::max (1, (int) std::lround (diameter * (float) steps));
    const auto d = (float) diameterSteps / (float) steps;
    const auto left = centreX - 0.5f * d, top = centreY - 0.5f * d;
    if (! (std::abs (left) < 1.0e6f && std::abs (top) < 1.0e6f))
        return;

    auto x = (int) std::floor (left), y = (int) std::floor (top);
    auto xStep = (int) std::lround ((left - (float) x) * (float) steps);
    auto yStep = (int) std::lround ((top - (float) y) * (float) steps);
    // An offset can round up to a whole pixel: left 2.98 gives 15.68, so step 16, which becomes
    // step 0 of pixel 3. Stamp indices need steps below 16.
    if (xStep == steps)
    {
        xStep = 0;
        ++x;
    }
    if (yStep == steps)
    {
        yStep = 0;
        ++y;
    }

    const auto& stamp = stampFor (diameterSteps, xStep, yStep);
    const auto firstRow = std::max (0, y), endRow = std::min (height, y + stamp.size);
    const auto firstColumn = std::max (0, x), endColumn = std::min (width, x + stamp.size);
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;

    const auto count = (endColumn - firstColumn) * quarters;
    for (int row = firstRow; row < endRow; ++row)
    {
        // Skips the stamp's rows and columns that lie above or left of the grid.
        const auto* source = stamp.levels.data() + (size_t) ((row - y) * stamp.size + (firstColumn - x)) * quarters;
        auto* destination = cells.data() + ((size_t) row * (size_t) width + (size_t) firstColumn) * quarters;
        for (int i = 0; i < count; ++i)
            destination[i] = (std::uint8_t) std::min (255, (int) destination[i] + (int) source[i]);
        rowStart[(size_t) row] = std::min (rowStart[(size_t) row], firstColumn);
        rowEnd[(size_t) row] = std::max (rowEnd[(size_t) row], endColumn);
    }
    minRow = std::min (minRow, firstRow);
    maxRow = std::max (maxRow, endRow);
}

void DotCoverage::resolveInto (CoverageAccumulator& target)
{
    for (int row = minRow; row < maxRow; ++row)
    {
        const auto first = rowStart[(size_t) row], end = rowEnd[(size_t) row];
        if (first >= end)
            continue;

        auto* quarterLevels = cells.data() + ((size_t) row * (size_t) width + (size_t) first) * quarters;
        for (int x = first; x < end; ++x, quarterLevels += quarters)
        {
            const auto sum = (int) quarterLevels[0] + quarterLevels[1] + quarterLevels[2] + quarterLevels[3];
            // Two covered quarters give 510 / 1020 = 0.5.
            rowCoverage[(size_t) (x - first)] = (float) sum / (float) (255 * quarters);
            std::fill_n (quarterLevels, quarters, 0);
        }
        target.addCoverage (rowCoverage.data(), end - first, 1, first, row);
        rowStart[(size_t) row] = width;
        rowEnd[(size_t) row] = 0;
    }
    minRow = height;
    maxRow = 0;
}

const DotCoverage::Stamp& DotCoverage::stampFor (int diameterSteps, int xStep, int yStep)
{
    // Runs of equal dots skip the map lookup. The kept pointer survives a rehash because the map
    // owns each set through a unique_ptr.
    if (diameterSteps != lastDiameterSteps)
    {
        auto& set = sets[diameterSteps];
        if (set == nullptr)
            set = std::make_unique<StampSet>();
        lastSet = set.get();
        lastDiameterSteps = diameterSteps;
    }

    // Size 0 marks a stamp not made yet.
    auto& stamp = (*lastSet)[(size_t) (yStep * steps + xStep)];
    if (stamp.size > 0)
        return stamp;

    // The circle's coverage of each quarter-pixel cell: its outline flattened as a fill would
    // flatten it, then stretched four times as wide.
    const auto d = (float) diameterSteps / (float) steps;
    // Leaves room for the offset within a pixel: d = 2.5 gives 5 pixels, and the circle ends at
    // 3.4375 at most.
    stamp.size = (int) std::ceil (d) + 2;
    scratch.setSize (stamp.size * quarters, stamp.size);
    juce::Path circle;
    circle.addEllipse ((float) xStep / (float) steps, (float) yStep / (float) steps, d, d);
    juce::PathFlatteningIterator outline (circle);
    while (outline.next())
        scratch.addEdge (outline.x1 * (float) quarters, outline.y1, outline.x2 * (float) quarters, outline.y2);

    stamp.levels.assign ((size_t) (stamp.size * stamp.size * quarters), 0);
    scratch.resolve ([&stamp] (int row, int x, const juce::uint8* levels, int count)
                     {
                         std::copy_n (levels, count, stamp.levels.data() + (size_t) (row * stamp.size * quarters + x));
                     });
    return stamp;
}
