#pragma once

#include "ui/analysers/drawing/CoverageAccumulator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

/** Small filled circles for views that draw thousands of dots per frame.

    The coverage of a circle is worked out once per diameter and position within a pixel (in
    sixteenths of a pixel), from the same flattened ellipse a path fill would use, in quarters
    of a pixel across. Dots of one fill add up per quarter pixel and saturate there before a
    pixel's quarters are averaged: that is how the framework's edge tables merge overlapping
    parts of one path within a pixel row, so a dense cloud of dots keeps its brightness. */
class DotCoverage
{
public:
    static constexpr int steps = 16;      // per pixel, of position and diameter
    static constexpr int quarters = 4;    // coverage columns per pixel

    void setSize (int width, int height);

    /** Adds a filled circle of the given diameter around (centreX, centreY), in pixels. */
    void addDot (float centreX, float centreY, float diameter);

    /** Moves the dots added so far into the accumulator as per-pixel coverage (for a fill
        that has other shapes too). */
    void resolveInto (CoverageAccumulator& target);

    /** Hands the dots added so far to the sink as 8-bit levels, in pieces that never cross a
        run of the accumulator (see CoverageAccumulator::resolve), and empties the grid. */
    template <typename Sink>
    void resolve (Sink&& sink)
    {
        constexpr auto runLength = CoverageAccumulator::runLength;
        for (int row = minRow; row < maxRow; ++row)
        {
            const auto first = rowStart[(size_t) row], end = rowEnd[(size_t) row];
            if (first >= end)
                continue;

            auto* quarterLevels = cells.data() + ((size_t) row * (size_t) width + (size_t) first) * quarters;
            for (int x0 = first; x0 < end;)
            {
                const auto pieceEnd = std::min (end, (x0 | (runLength - 1)) + 1);
                juce::uint8 levels[runLength];
                bool any = false;
                for (int x = x0; x < pieceEnd; ++x, quarterLevels += quarters)
                {
                    const auto sum = (int) quarterLevels[0] + quarterLevels[1] + quarterLevels[2] + quarterLevels[3];
                    const auto level = std::min (255, (sum * 256) / (255 * quarters));
                    levels[x - x0] = (juce::uint8) level;
                    any = any || level > 0;
                    std::fill_n (quarterLevels, quarters, 0);
                }
                if (any)
                    sink (row, x0, levels, pieceEnd - x0);
                x0 = pieceEnd;
            }
            rowStart[(size_t) row] = width;
            rowEnd[(size_t) row] = 0;
        }
        minRow = height;
        maxRow = 0;
    }

    bool isEmpty() const noexcept { return minRow >= maxRow; }

private:
    struct Stamp
    {
        int size = 0;                     // pixels square
        std::vector<std::uint8_t> levels; // size rows of size * quarters levels
    };

    using StampSet = std::array<Stamp, (size_t) (steps * steps)>;

    const Stamp& stampFor (int diameterSteps, int xStep, int yStep);

    int width = 0, height = 0;
    std::vector<std::uint8_t> cells; // quarter-pixel levels, 255 = covered
    std::vector<int> rowStart, rowEnd; // touched pixel columns per row
    int minRow = 0, maxRow = 0;

    std::unordered_map<int, std::unique_ptr<StampSet>> sets;
    int lastDiameterSteps = -1;
    StampSet* lastSet = nullptr;
    CoverageAccumulator scratch;
    std::vector<float> rowCoverage;
};
