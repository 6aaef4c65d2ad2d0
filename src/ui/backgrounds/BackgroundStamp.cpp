#include "ui/backgrounds/BackgroundStamp.h"

#include "ui/backgrounds/BackgroundSpans.h"

namespace
{
/** Writes an edge table's runs into the stamp's rows, with the renderer's solid-fill arithmetic:
    a partial pixel counts its level, a partial run its level + 1, a full one 256. */
struct CoverageRecorder
{
    juce::uint8* data;
    juce::Rectangle<int> bounds;
    juce::uint8* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = data + (size_t) ((y - bounds.getY()) * bounds.getWidth()) - bounds.getX(); }
    void handleEdgeTablePixel (int x, int level) noexcept { line[x] = (juce::uint8) juce::jlimit (0, 255, level - 1); }
    void handleEdgeTablePixelFull (int x) noexcept { line[x] = 255; }
    void handleEdgeTableLine (int x, int width, int level) noexcept
    {
        std::fill (line + x, line + x + width, (juce::uint8) juce::jlimit (0, 255, level));
    }
    void handleEdgeTableLineFull (int x, int width) noexcept { std::fill (line + x, line + x + width, (juce::uint8) 255); }
};
} // namespace

BackgroundStamp::BackgroundStamp (const juce::Path& pixelPath)
{
    const auto area = pixelPath.getBounds().getSmallestIntegerContainer().expanded (1);
    if (area.isEmpty() || pixelPath.isEmpty())
        return;

    // The edge table counts pixels from a non-negative origin: the shape is rasterised moved by
    // whole pixels onto positive coordinates and its bounds moved back.
    const juce::Point<int> shift (juce::jmax (0, 1 - area.getX()), juce::jmax (0, 1 - area.getY()));
    const juce::EdgeTable table (area + shift, pixelPath, juce::AffineTransform::translation ((float) shift.x, (float) shift.y));
    coverage.assign ((size_t) (area.getWidth() * area.getHeight()), 0);
    CoverageRecorder recorder { coverage.data(), area + shift };
    table.iterate (recorder);
    bounds = area;
    findRuns();
}

void BackgroundStamp::findRuns()
{
    const auto width = bounds.getWidth();
    firstRunOfRow.assign (1, 0);
    firstRunOfRow.reserve ((size_t) bounds.getHeight() + 1);
    fullStretchOfRow.reserve ((size_t) bounds.getHeight());
    for (int y = 0; y < bounds.getHeight(); ++y)
    {
        const auto* row = coverage.data() + (size_t) (y * width);
        const auto rowStart = runs.size();
        for (int x = 0; x < width;)
        {
            while (x < width && row[x] == 0)
                ++x;
            const auto start = x;
            while (x < width && row[x] != 0)
                ++x;
            if (x == start)
                break;

            // A gap the vector loops would cross faster than two calls.
            if (runs.size() > rowStart && start - runs.back().getEnd() < BackgroundSpans::shortRun)
                runs.back().setEnd (x);
            else
                runs.push_back ({ start, x });
        }
        firstRunOfRow.push_back ((int) runs.size());

        juce::Range<int> longest;
        for (int x = 0; x < width;)
        {
            while (x < width && row[x] != 255)
                ++x;
            const auto start = x;
            while (x < width && row[x] == 255)
                ++x;
            if (x - start > longest.getLength())
                longest = { start, x };
        }
        fullStretchOfRow.push_back (longest.getLength() >= BackgroundSpans::shortRun ? longest : juce::Range<int>());
    }
}
