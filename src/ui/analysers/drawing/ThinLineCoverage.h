#pragma once

#include "ui/analysers/drawing/CoverageAccumulator.h"

#include <cstdint>
#include <vector>

/** Coverage of thin lines (a pixel wide or less) for views that draw hundreds of long
    polylines per frame.

    Along its major axis, cell by cell, a line is a band of constant extent across the minor
    axis whose centre moves linearly; a pixel's share is the integral of its overlap with the
    band over the cell, in closed form. Shares are added straight into the pixels (no running
    sums), so the pieces of a polyline meet without seams and lines of one fill add up and
    saturate per pixel, as one path would. The pixels touched are listed as they are first
    touched, so resolving costs in proportion to the line's pixels, not to the rows it spans. */
class ThinLineCoverage
{
public:
    /** A grid of width x height pixels, empty. */
    void setSize (int width, int height);
    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    /** A straight piece of a line of the given width, in pixel coordinates. Its ends are cut
        across the cells of its major axis, not square to the line. Pieces of no length, of no
        width or with a coordinate that is not a number add nothing. */
    void addLine (float x0, float y0, float x1, float y1, float lineWidth) noexcept;

    /** The pieces between consecutive points, each as addLine adds it, with the points and the
        width scaled into pixels first. */
    void addPolyline (const juce::Point<float>* points, int count, float scale, float lineWidth) noexcept;

    /** Hands every touched pixel to the sink as an 8-bit level (255 = fully covered):
        sink (int y, int x, juce::uint8 level), in no particular order, and empties the grid. */
    template <typename Sink>
    void resolve (Sink&& sink)
    {
        for (size_t i = 0; i < touchedCount; ++i)
        {
            const auto x = (int) (touched[i] & 0xffffu), y = (int) (touched[i] >> 16);
            auto& cell = cells[(size_t) y * (size_t) width + (size_t) x];
            const auto level = levelOf (cell);
            cell = 0.0f;
            if (level > 0)
                sink (y, x, level);
        }
        touchedCount = 0;
    }

    /** Moves the lines added so far into the accumulator (for a fill that has other shapes too). */
    void resolveInto (CoverageAccumulator& target);

    bool isEmpty() const noexcept { return touchedCount == 0; }

private:
    /** A piece cut to the grid, along its major axis: cells are that axis's pixels, and the
        band's centre across it starts at centre0 and moves by slope per cell. */
    struct CellRun
    {
        float start0 = 0.0f, end1 = 0.0f, centre0 = 0.0f, slope = 0.0f, perRise = 0.0f, half = 0.0f;
        int firstCell = 0, endCell = 0, cellsAcross = 0;
    };

    void addSegment (float x0, float y0, float x1, float y1, float lineWidth) noexcept;
    template <bool alongX, int lanes>
    void addCells (const CellRun& run) noexcept;
    template <bool alongX>
    void addFourShares (const float* shares, float* pixel, std::uint32_t entry) noexcept;
    template <bool alongX>
    void addTwoShares (const float* shares, float* pixel, std::uint32_t entry) noexcept;

    static juce::uint8 levelOf (float sum) noexcept { return (juce::uint8) std::min (255, (int) (std::abs (sum) * 256.0f)); }

    int width = 0, height = 0;
    std::vector<float> cells;            // coverage of each pixel, 1 = covered
    std::vector<std::uint32_t> touched;  // y << 16 | x of every pixel with coverage, in the first touchedCount
    size_t touchedCount = 0;
};
