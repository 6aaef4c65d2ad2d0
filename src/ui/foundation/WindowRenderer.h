#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** The framework's software renderer for a window's picture, except that images drawn at a
    whole-pixel position onto a 32-bit picture (cached panels, background frames and snapshots,
    at every repaint of the area they cover) are blended by whole-row loops the compiler runs in
    vector registers instead of pixel by pixel. The pixels come out as the framework's renderer
    writes them, to the byte; every other image draw and all other drawing is left to it. */
class WindowRenderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    WindowRenderer (const juce::Image& imageToRenderOn, juce::Point<int> origin, const juce::RectangleList<int>& initialClip);

    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;

    /** Draws an image through g by the same row loops when g renders in software onto a 32-bit
        picture and the image lands on whole pixels, whichever software renderer g uses (a
        plug-in's window, a cached picture). False, with nothing drawn, when the draw is not one
        the row loops take: the caller then draws it through g. An ARGB image the caller knows to
        be opaque everywhere (opaque) is copied where it is drawn at full strength. */
    static bool drawImageByRows (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform,
                                 bool opaque = false);

    /** True when g renders in software onto a 32-bit picture, where drawImageByRows can take
        draws at whole pixels (a 24-bit picture is drawn faster from a 24-bit one). */
    static bool drawsByRows (juce::Graphics& g);

    /** Writes count opaque pixels starting at (x, y) of an area's own coordinates into out. */
    using RowWriter = std::function<void (juce::uint32* out, int x, int y, int count)>;

    /** Lets a writer set the pixels of an area (at a whole-pixel position, g's coordinates)
        straight in g's 32-bit picture, row by row, wherever g's clip lets them show: a picture
        composed for the screen reaches it without an image of its own to copy from. The
        pixels are replaced, so the writer gives opaque ones. False, with nothing written, when
        g is no software renderer on a 32-bit picture, draws at an opacity, is scaled, or clips
        to anything but whole rectangles: the caller then draws a picture through g. */
    static bool writeRows (juce::Graphics& g, juce::Rectangle<int> area, const RowWriter& writeRow);
};
