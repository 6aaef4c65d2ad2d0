#include "support/UiTestHarness.h"

#include "ui/analysers/drawing/CoverageAccumulator.h"
#include "ui/analysers/drawing/DotCoverage.h"
#include "ui/analysers/drawing/LayeredFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace layered_frame_test
{
using namespace mendora::test;

constexpr int gridWidth = 40, gridHeight = 30;

/** The framework's coverage of a path: its fill in white on a single-channel image. */
juce::Image frameworkCoverage (const juce::Path& path)
{
    juce::Image image (juce::Image::SingleChannel, gridWidth, gridHeight, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (path);
    return image;
}

/** The largest difference between a resolved grid and the framework's coverage. */
int largestDifference (const std::function<void (CoverageAccumulator&)>& add, const juce::Image& expected)
{
    CoverageAccumulator shapes;
    shapes.setSize (gridWidth, gridHeight);
    add (shapes);

    std::vector<int> levels ((size_t) (gridWidth * gridHeight), 0);
    shapes.resolve ([&levels] (int y, int x, const juce::uint8* run, int count)
                    {
                        for (int i = 0; i < count; ++i)
                            levels[(size_t) (y * gridWidth + x + i)] = run[i];
                    });
    EXPECT_TRUE (shapes.isEmpty());

    int worst = 0;
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x)
            worst = std::max (worst, std::abs (levels[(size_t) (y * gridWidth + x)] - (int) expected.getPixelAt (x, y).getAlpha()));
    return worst;
}

juce::Path triangle (float x0, float y0, float x1, float y1, float x2, float y2)
{
    juce::Path path;
    path.addTriangle (x0, y0, x1, y1, x2, y2);
    return path;
}

juce::Path stroked (juce::Path path, float width)
{
    juce::Path outline;
    juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path);
    return outline;
}

juce::Path line (float x0, float y0, float x1, float y1)
{
    juce::Path path;
    path.startNewSubPath (x0, y0);
    path.lineTo (x1, y1);
    return path;
}

// Shapes that do not overlap themselves come out as the framework's own renderer covers them,
// also where they reach past the grid's edges.
TEST (CoverageAccumulator, CoversShapesAsTheFrameworkDoes)
{
    const struct
    {
        const char* name;
        juce::Path path;
    } shapes[] = {
        { "triangle", triangle (3.3f, 2.7f, 30.1f, 9.4f, 12.6f, 27.2f) },
        { "past every edge", triangle (-10.0f, -5.0f, 55.0f, 12.3f, 8.0f, 44.0f) },
        { "thin slanted line", stroked (line (2.2f, 3.1f, 37.4f, 25.8f), 0.6f) },
        { "flat wide line", stroked (line (1.0f, 14.2f, 39.0f, 16.9f), 2.4f) },
        { "steep line", stroked (line (20.3f, 0.5f, 21.1f, 29.5f), 1.0f) },
        { "rounded rectangle", [] { juce::Path p; p.addRoundedRectangle (4.5f, 5.5f, 30.0f, 20.0f, 6.0f); return p; }() },
    };

    for (const auto& shape : shapes)
        EXPECT_LE (largestDifference ([&shape] (CoverageAccumulator& a) { a.addPath (shape.path, {}); }, frameworkCoverage (shape.path)), 2)
            << shape.name;
}

TEST (CoverageAccumulator, DotsComeCloseToFilledCircles)
{
    for (const auto diameter : { 1.1f, 1.75f, 2.35f, 5.0f })
    {
        juce::Path circles;
        DotCoverage dots;
        dots.setSize (gridWidth, gridHeight);
        for (int i = 0; i < 6; ++i)
        {
            const auto x = 3.0f + 6.13f * (float) i, y = 4.0f + 3.71f * (float) i;
            circles.addEllipse (x - diameter / 2.0f, y - diameter / 2.0f, diameter, diameter);
            dots.addDot (x, y, diameter);
        }
        // Positions and diameters are rounded to sixteenths of a pixel.
        EXPECT_LE (largestDifference ([&dots] (CoverageAccumulator& a) { dots.resolveInto (a); }, frameworkCoverage (circles)), 12)
            << diameter;
    }
}

// A frame's data are painted between its layers, and what one paint drew is gone at the next.
TEST (LayeredFrame, EachPaintShowsOnlyItsOwnData)
{
    const auto layers = [] (juce::Graphics& under, juce::Graphics& over)
    {
        under.setColour (juce::Colour (0x80204060));
        under.fillEllipse (10.0f, 10.0f, 100.0f, 60.0f);
        over.setColour (juce::Colour (0x30ffffff));
        over.fillRect (0, 40, 120, 10);
    };
    const auto paint = [&layers] (LayeredFrame& frame, float dotX, float lineY)
    {
        juce::Image image (juce::Image::ARGB, 120, 80, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        frame.prepare (g, 120.0f, 80.0f, 1u, 0.0f, layers, {});
        frame.addDot (dotX, 30.0f, 3.0f);
        frame.fill (juce::Colours::orange);
        frame.addStroke (line (5.0f, lineY, 115.0f, lineY + 3.0f), juce::PathStrokeType (1.2f));
        frame.fill (juce::Colours::cyan.withAlpha (0.7f));
        frame.draw (g);
        return image;
    };

    LayeredFrame reused;
    paint (reused, 20.0f, 12.0f);
    const auto second = paint (reused, 90.0f, 60.0f);

    LayeredFrame fresh;
    const auto expected = paint (fresh, 90.0f, 60.0f);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ (second.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;

    // The dot moved: where it was, the layers show again.
    EXPECT_NE (ui::pixelAt (second, 90, 30), ui::pixelAt (second, 20, 30));
    EXPECT_EQ (reused.getLayers().getBuildCount(), 1);
}

/** A frame over black with no layers, painted by the callback, at a pixel scale. */
juce::Image paintFrame (float scale, const std::function<void (LayeredFrame&)>& addAndFill)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (120 * scale), juce::roundToInt (80 * scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.addTransform (juce::AffineTransform::scale (scale));
    LayeredFrame frame;
    frame.prepare (g, 120.0f, 80.0f, 1u, 0.0f, [] (juce::Graphics&, juce::Graphics&) {}, {});
    addAndFill (frame);
    frame.draw (g);
    return image;
}

/** The same drawn by the framework straight into the image. */
juce::Image paintDirect (float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (120 * scale), juce::roundToInt (80 * scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}

int largestPixelDifference (const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                worst = std::max (worst, std::abs (d));
        }
    return worst;
}

juce::ColourGradient diagonalGradient (juce::uint8 alpha)
{
    juce::ColourGradient gradient (juce::Colour (0xff6020ff).withAlpha (alpha), 8.0f, 4.0f, juce::Colour (0xffff40a0).withAlpha (alpha),
                                   110.0f, 75.0f, false);
    gradient.addColour (0.4, juce::Colour (0xff20c0ff).withAlpha (alpha));
    return gradient;
}

// Any linear gradient takes the colours the framework's gradient fill gives each pixel.
TEST (LayeredFrame, LinearGradientsPickTheFrameworksColours)
{
    for (const auto scale : { 1.0f, 2.0f })
    {
        const juce::Rectangle<float> area (3.0f, 2.0f, 114.0f, 76.0f);
        const auto gradient = diagonalGradient (0xb0);
        const auto composed = paintFrame (scale, [&] (LayeredFrame& frame)
                                          {
                                              juce::Path path;
                                              path.addRectangle (area);
                                              frame.addFill (path);
                                              frame.fillLinear (gradient);
                                          });
        const auto direct = paintDirect (scale, [&] (juce::Graphics& g)
                                         {
                                             g.setGradientFill (gradient);
                                             g.fillRect (area);
                                         });
        // Composed over a transparent frame first, a pixel may round a level or three apart.
        EXPECT_LE (largestPixelDifference (composed, direct), 3) << "at scale " << scale;
    }
}

// Thin lines come out as the framework strokes them, at most 12 levels apart where the
// pieces meet at an angle (the lines run off the frame: their ends are cut across the pixel
// columns or rows, not square to the line); a piece of no length or not a number adds nothing.
TEST (LayeredFrame, ThinLinesCoverWhatStrokesCover)
{
    struct LineCase
    {
        const char* name;
        std::vector<juce::Point<float>> points;
        float width;
        std::vector<juce::Point<float>> strokedPoints = {}; // what the framework strokes, when not the same
    };
    const LineCase cases[] = {
        { "shallow", { { 5.0f, 20.3f }, { 115.0f, 31.7f } }, 0.45f },
        { "steep", { { 40.2f, 3.0f }, { 52.9f, 77.0f } }, 0.45f },
        { "diagonal", { { -10.0f, 90.0f }, { 90.0f, -9.5f } }, 0.9f },
        // As wide as the polar sample display's widest links (twice that at scale 2). A wide
        // line's ends are cut across its columns or rows, not square: the steep one's lie off
        // the frame.
        { "shallow and wide", { { 5.0f, 60.3f }, { 115.0f, 71.7f } }, 1.2f },
        { "steep and wide", { { 80.2f, -7.0f }, { 95.1f, 87.0f } }, 1.15f },
        { "gentle bends", { { 4.0f, 40.0f }, { 30.0f, 36.5f }, { 60.0f, 38.0f }, { 90.0f, 30.0f }, { 116.0f, 33.0f } }, 0.45f },
        { "off the frame", { { -30.0f, 10.0f }, { 60.0f, 50.0f }, { 160.0f, 95.0f } }, 0.7f },
        // Ends a long way off (as a point close to the camera projects) cover what the part of
        // the line near the frame covers.
        { "far ends", { { -1.0e7f, 30.0f - 1.0e6f }, { 1.0e7f, 30.0f + 1.0e6f } }, 0.45f, { { -20.0f, 28.0f }, { 140.0f, 44.0f } } },
        { "far steep ends", { { 50.0f - 2.0e6f, -1.0e7f }, { 50.0f + 2.0e6f, 1.0e7f } }, 0.45f, { { 40.0f, -50.0f }, { 76.0f, 130.0f } } },
    };

    for (const auto scale : { 1.0f, 2.0f })
        for (const auto& c : cases)
        {
            const auto gradient = diagonalGradient (0xd0);
            const auto composed = paintFrame (scale, [&] (LayeredFrame& frame)
                                              {
                                                  for (size_t i = 1; i < c.points.size(); ++i)
                                                      frame.addThinLine (c.points[i - 1], c.points[i], c.width);
                                                  frame.addThinLine (c.points[0], c.points[0], c.width);
                                                  frame.addThinLine (c.points[0], { std::nanf (""), 3.0f }, c.width);
                                                  frame.fillLinear (gradient);
                                              });
            const auto direct = paintDirect (scale, [&] (juce::Graphics& g)
                                             {
                                                 const auto& stroked = c.strokedPoints.empty() ? c.points : c.strokedPoints;
                                                 juce::Path path;
                                                 path.startNewSubPath (stroked[0]);
                                                 for (size_t i = 1; i < stroked.size(); ++i)
                                                     path.lineTo (stroked[i]);
                                                 g.setGradientFill (gradient);
                                                 g.strokePath (path, juce::PathStrokeType (c.width, juce::PathStrokeType::mitered,
                                                                                           juce::PathStrokeType::butt));
                                             });
            EXPECT_LE (largestPixelDifference (composed, direct), 12) << c.name << " at scale " << scale;

            // A polyline added at once covers exactly what its pieces cover one by one.
            const auto asPolyline = paintFrame (scale, [&] (LayeredFrame& frame)
                                                {
                                                    frame.addThinPolyline (c.points.data(), (int) c.points.size(), c.width);
                                                    frame.fillLinear (gradient);
                                                });
            const auto piecewise = paintFrame (scale, [&] (LayeredFrame& frame)
                                               {
                                                   for (size_t i = 1; i < c.points.size(); ++i)
                                                       frame.addThinLine (c.points[i - 1], c.points[i], c.width);
                                                   frame.fillLinear (gradient);
                                               });
            EXPECT_EQ (largestPixelDifference (asPolyline, piecewise), 0) << c.name << " at scale " << scale;
        }
}

// A thin line's pixel covered too little for its colour to show is left alone: below the
// least visible level a blend changes no pixel at all, and at that level it shows on a clear one.
TEST (LayeredFrame, SharesBelowTheLeastVisibleLevelChangeNoPixel)
{
    const juce::PixelARGB backgrounds[] = { juce::PixelARGB (0, 0, 0, 0), juce::PixelARGB (255, 0, 0, 0),
                                            juce::PixelARGB (255, 20, 18, 28), juce::PixelARGB (255, 255, 255, 255),
                                            juce::PixelARGB (128, 100, 30, 70), juce::PixelARGB (255, 91, 21, 182) };
    const struct
    {
        juce::Colour colour;
        juce::uint32 expectedLevel;
    } cases[] = {
        { juce::Colour (0xff5b15b6).withAlpha ((juce::uint8) 4), 64 }, // the faintest links of the polar sample display
        { juce::Colour (0xffc315ff).withAlpha ((juce::uint8) 13), 20 },
        { juce::Colour (0xff40c0ff).withAlpha ((juce::uint8) 0x90), 2 },
        { juce::Colours::white, 2 }, // 255 of 256: a share of one level still rounds to nothing
        { juce::Colours::transparentBlack, 256 },
    };

    for (const auto& c : cases)
    {
        const auto colour = c.colour.getPixelARGB();
        const auto least = LayeredFrame::leastVisibleLevelOf (colour);
        EXPECT_EQ (least, c.expectedLevel) << c.colour.toString();
        for (const auto background : backgrounds)
            for (juce::uint32 level = 1; level < std::min (least, 256u); ++level)
            {
                auto blended = background;
                blended.blend (colour, level);
                ASSERT_EQ (blended.getNativeARGB(), background.getNativeARGB()) << c.colour.toString() << " at level " << level;
            }
        if (least <= 255)
        {
            auto clear = backgrounds[0];
            clear.blend (colour, least);
            EXPECT_NE (clear.getNativeARGB(), 0u) << c.colour.toString();
        }
    }
}

// Thin lines and other shapes of one fill add up and saturate as one path would, so where a
// line crosses a shape, a translucent fill is not laid on twice.
TEST (LayeredFrame, ThinLinesAndShapesOfOneFillCoverAsOnePath)
{
    const juce::Rectangle<float> box (20.0f, 20.0f, 60.0f, 30.0f);
    const juce::Point<float> from (-10.0f, 3.0f), to (130.0f, 69.0f); // its ends off the frame
    const auto colour = juce::Colour (0xff40c0ff).withAlpha ((juce::uint8) 0x90);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto composed = paintFrame (scale, [&] (LayeredFrame& frame)
                                          {
                                              juce::Path path;
                                              path.addRectangle (box);
                                              frame.addFill (path);
                                              frame.addThinLine (from, to, 0.8f);
                                              frame.addDot (100.0f, 20.0f, 4.0f);
                                              frame.fill (colour);
                                          });
        const auto direct = paintDirect (scale, [&] (juce::Graphics& g)
                                         {
                                             juce::Path path;
                                             path.addRectangle (box);
                                             juce::Path segment;
                                             segment.startNewSubPath (from);
                                             segment.lineTo (to);
                                             juce::PathStrokeType (0.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
                                                 .createStrokedPath (segment, segment, {}, scale);
                                             path.addPath (segment);
                                             path.addEllipse (98.0f, 18.0f, 4.0f, 4.0f);
                                             path.setUsingNonZeroWinding (true);
                                             g.setColour (colour);
                                             g.fillPath (path);
                                         });
        EXPECT_LE (largestPixelDifference (composed, direct), 12) << "at scale " << scale;
    }
}
} // namespace layered_frame_test
