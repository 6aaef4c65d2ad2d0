#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The pixel coverage of a small shape, rasterised once by the framework's edge table and then
    blended as often as needed: the cells, dots and outlines that a background style draws at the
    same places frame after frame, with only their colours changing. A stored value c stands for
    the coverage c + 1 of 256 that the renderer would give a solid fill (0: outside). */
class BackgroundStamp
{
public:
    BackgroundStamp() = default;

    /** The coverage of a path given in pixel coordinates. */
    explicit BackgroundStamp (const juce::Path& pixelPath);

    /** The pixels the stamp covers, at its own position. */
    juce::Rectangle<int> getBounds() const noexcept { return bounds; }
    bool isEmpty() const noexcept { return bounds.isEmpty(); }

    /** The stored coverage of one row (y within the bounds), getBounds().getWidth() values. */
    const juce::uint8* getRow (int y) const noexcept { return coverage.data() + (size_t) ((y - bounds.getY()) * bounds.getWidth()); }

    /** The stretches of row y (within the bounds) that hold coverage, as offsets from
        getBounds().getX(). Stretches closer than a short run are joined, so that an
        outline's row is a few short pieces and a filled row one long one. */
    const juce::Range<int>* rowRunsBegin (int y) const noexcept { return runs.data() + firstRunOfRow[(size_t) (y - bounds.getY())]; }
    const juce::Range<int>* rowRunsEnd (int y) const noexcept { return runs.data() + firstRunOfRow[(size_t) (y - bounds.getY()) + 1]; }

    /** The longest stretch of row y at full coverage when it is long enough for the vector loops
        to gain from knowing it (a cell's inside), as offsets from getBounds().getX(); otherwise
        empty. */
    juce::Range<int> getFullStretch (int y) const noexcept { return fullStretchOfRow[(size_t) (y - bounds.getY())]; }

private:
    void findRuns();

    juce::Rectangle<int> bounds;
    std::vector<juce::uint8> coverage;
    std::vector<juce::Range<int>> runs;
    std::vector<int> firstRunOfRow { 0 };
    std::vector<juce::Range<int>> fullStretchOfRow;
};
