#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

/** Anti-aliased coverage of filled shapes over a pixel grid, for views that draw many small
    shapes per frame and cannot afford an edge table per path.

    Shapes are added as polygons (or prepared coverage); each edge is cut into the same short
    vertical pieces the framework's edge tables make of it, each piece adds its height to the
    pixels right of it, and a left-to-right running sum of a row gives every pixel's coverage. Shapes added between two resolves are one group: where they
    overlap their windings add up and the coverage saturates, as one non-zero path with all of
    them would. Only 32-pixel runs of a row that an edge touched, or that lie inside a shape,
    are visited when resolving, and within a run only its touched cells and what lies inside
    a shape. */
class CoverageAccumulator
{
public:
    static constexpr int runShift = 5;
    static constexpr int runLength = 1 << runShift;

    /** A grid of width x height pixels, empty. */
    void setSize (int width, int height);
    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    /** One straight edge of a closed polygon, in pixel coordinates. Only its part within the
        grid's rows counts; left or right of the grid it lies on the grid's edge. */
    void addEdge (float x0, float y0, float x1, float y1) noexcept;

    /** A path flattened as the framework's renderer flattens it, under the transform into pixels. */
    void addPath (const juce::Path& path, const juce::AffineTransform& toPixels);

    /** Adds coverage (0..1 per pixel, rows of columns values) with its top-left pixel at
        (left, top). */
    void addCoverage (const float* coverage, int columns, int rows, int left, int top) noexcept;

    /** Hands each covered run of each row to the sink as 8-bit levels (255 = fully covered, as
        the framework's edge tables count) and empties the grid:
        sink (int y, int x, const juce::uint8* levels, int count). Runs without coverage are
        skipped; levels within a handed run may be 0. */
    template <typename Sink>
    void resolve (Sink&& sink)
    {
        constexpr auto zero = 1.0f / 512.0f;
        for (int y = minRow; y < maxRow; ++y)
        {
            auto* first = runFirst.data() + (size_t) y * (size_t) runsPerRow;
            auto* last = runLast.data() + (size_t) y * (size_t) runsPerRow;
            const auto endRun = rowEndRun[(size_t) y];
            float sum = 0.0f;

            // Every shape closes within its row's touched runs, so nothing lies beyond them.
            for (int run = rowFirstRun[(size_t) y]; run < endRun; ++run)
            {
                const auto x0 = run << runShift;
                const auto count = std::min (runLength, width - x0);
                const auto inside = std::abs (sum) >= zero;
                if (first[run] == untouched)
                {
                    // No edge here: outside every shape, or wholly inside one.
                    if (! inside)
                        sum = 0.0f;
                    else if (count > 0)
                        sink (y, x0, constantRun (sum), count);
                    continue;
                }

                // Cells before the first touched one hold nothing; after the last one the sum
                // stays as it is.
                const auto begin = inside ? 0 : (int) first[run];
                const auto lastTouched = (int) last[run];
                auto* cell = cells.data() + (size_t) y * (size_t) stride + x0;
                juce::uint8 levels[runLength];
                for (int i = begin; i <= lastTouched; ++i)
                {
                    sum += cell[i];
                    cell[i] = 0.0f;
                    levels[i] = levelOf (sum);
                }
                auto end = lastTouched + 1;
                if (std::abs (sum) >= zero)
                {
                    std::fill (levels + end, levels + runLength, levelOf (sum));
                    end = runLength;
                }
                else
                {
                    sum = 0.0f;
                }

                end = std::min (end, count);
                if (end > begin)
                    sink (y, x0 + begin, levels + begin, end - begin);
                first[run] = untouched;
                last[run] = 0;
            }
            rowFirstRun[(size_t) y] = runsPerRow;
            rowEndRun[(size_t) y] = 0;
        }

        minRow = height;
        maxRow = 0;
    }

    bool isEmpty() const noexcept { return minRow >= maxRow; }

private:
    static constexpr std::uint8_t untouched = 255;

    static juce::uint8 levelOf (float sum) noexcept { return (juce::uint8) std::min (255, (int) (std::abs (sum) * 256.0f)); }
    const juce::uint8* constantRun (float sum) noexcept
    {
        std::fill (std::begin (constantLevels), std::end (constantLevels), levelOf (sum));
        return constantLevels;
    }

    void touch (int y, int xFirst, int xLast) noexcept;

    int width = 0, height = 0;
    int stride = 0;       // cells per row: two beyond the right edge take what spills over
    int runsPerRow = 0;
    std::vector<float> cells;
    std::vector<std::uint8_t> runFirst, runLast; // touched cells of each run, untouched when none
    std::vector<int> rowFirstRun, rowEndRun;     // touched runs of each row
    juce::uint8 constantLevels[runLength] {};
    int minRow = 0, maxRow = 0;
};
