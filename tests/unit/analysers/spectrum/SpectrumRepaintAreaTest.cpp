/*
 * Checks the repaint area reported between two sets of spectrum curves by drawing both sets and
 * comparing pixels. Courses hold a run of dB values for each channel; pictureOf turns them into an
 * image through SpectrumCanvas, and changedArea turns a before and after pair into rectangles. The
 * tests ask three things of those rectangles: no changed pixel lies outside them, composing only
 * inside them matches a full compose, and they stay small when little moves. Plot and layers are
 * the same throughout, so differences come from the curves.
 */
#include "ui/analysers/spectrum/SpectrumCanvas.h"
#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/analysers/spectrum/SpectrumRepaintArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace spectrum_repaint_area_test
{
using SpectrumRepaintArea::Courses;

constexpr int viewWidth = 420, viewHeight = 260;
// Top and bottom fall on half pixels (40.5 and 230.5), so a whole-pixel area has to round outward,
// to y = 40 and 231.
const juce::Rectangle<float> plot (50.0f, 40.5f, 320.0f, 190.0f);
constexpr float floorDb = -100.0f;

/** A floor at -80 dB with a bump of the given height (dB above it) around a column. */
std::vector<float> bumpCourse (int count, int centre, float height, float width = 12.0f)
{
    std::vector<float> values ((size_t) count);
    for (int j = 0; j < count; ++j)
    {
        // A Gaussian: full height at the centre, about 37 % of it one width away. Height 45 peaks
        // at -35 dB and is down to about -63.4 dB 12 columns off.
        const auto d = (float) (j - centre) / width;
        values[(size_t) j] = -80.0f + height * std::exp (-d * d);
    }
    return values;
}

/** The view's picture of these courses (every drawn channel with its own colour), over plain
    layers. */
juce::Image pictureOf (SpectrumCanvas& canvas, const Courses& courses, const juce::RectangleList<int>* changedArea = nullptr)
{
    // Static, so every call and every canvas gets the very same two layer images. The test that
    // counts whole composes relies on this: there, only the curves may differ from one paint to
    // the next.
    static const juce::Image under = []
    {
        juce::Image image (juce::Image::ARGB, viewWidth, viewHeight, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0x30204060));
        return image;
    }();
    static const juce::Image over (juce::Image::ARGB, viewWidth, viewHeight, true);

    std::vector<SpectrumCanvas::Curve> curves;
    const juce::Colour colours[] = { juce::Colours::orange, juce::Colours::cyan, juce::Colours::magenta, juce::Colours::lime,
                                     juce::Colours::yellow };
    // A course of fewer than two values is skipped, but colours go by channel index, so a channel
    // keeps its colour when others are absent. A curve only points into courses, which must stay
    // unresized until compose returns.
    for (size_t c = 0; c < courses.size(); ++c)
        if (courses[c].size() >= 2)
        {
            SpectrumCanvas::Curve curve;
            curve.columns = courses[c].data();
            curve.count = (int) courses[c].size();
            curve.colour = colours[c];
            curve.glowWidth = 2.1f;
            curve.lineWidth = 0.85f;
            curves.push_back (curve);
        }

    SpectrumCanvas::Frame frame;
    frame.plot = plot;
    frame.dbFloor = floorDb;
    frame.shadowColour = juce::Colours::black.withAlpha ((juce::uint8) 107);
    // juce::Image objects share their pixels when copied, so this takes a real copy: a before
    // picture must not alter when the same canvas composes the after picture.
    return canvas.compose (under, over, (float) viewWidth, (float) viewHeight, frame, curves, changedArea).createCopy();
}

/** The pixels outside the area that differ between the two pictures. */
int changesOutside (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& area)
{
    int outside = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && ! area.containsPoint ({ x, y }))
                ++outside;
    return outside;
}

int areaOf (const juce::RectangleList<int>& area)
{
    int pixels = 0;
    for (const auto& r : area)
        pixels += r.getWidth() * r.getHeight();
    return pixels;
}

TEST (SpectrumRepaintArea, EveryPixelANewSetOfCurvesChangesLiesInTheArea)
{
    const auto columns = (int) plot.getWidth() + 1;
    struct Case
    {
        const char* what;
        Courses before, after;
    };
    Courses quiet;
    quiet[0] = bumpCourse (columns, 100, 0.0f);
    quiet[3] = bumpCourse (columns, 200, 0.0f);

    // Each of these starts from quiet, two flat lines at -80 dB, but the cases below chain them,
    // so an area has to cover what vanishes as well as what appears: from risen to moved, the bump
    // at column 100 goes and one at 160 comes.
    Courses risen = quiet, moved = quiet, clipped = quiet, noisy = quiet;
    risen[0] = bumpCourse (columns, 100, 45.0f);
    moved[0] = bumpCourse (columns, 160, 45.0f);
    moved[3] = bumpCourse (columns, 60, 30.0f, 3.0f);
    clipped[0] = bumpCourse (columns, 0, 120.0f); // beyond the top of the plot, at its left edge
    clipped[3][(size_t) columns - 1] = -std::numeric_limits<float>::infinity(); // silence at the right edge
    // 7919 leaves 2 modulo 13, so the factors run 0, 2, 4 and so on: a jagged line of 0 to 8.4 dB,
    // repeatable without a random source.
    for (int j = 0; j < columns; ++j)
        noisy[3][(size_t) j] += (float) ((j * 7919) % 13) * 0.7f;

    const Case cases[] = {
        { "a bump rises", quiet, risen },
        { "a bump moves and another appears", risen, moved },
        { "curves beyond the plot's edges", moved, clipped },
        { "noise along a whole curve", clipped, noisy },
    };

    SpectrumCanvas canvas;
    for (const auto& c : cases)
    {
        const auto before = pictureOf (canvas, c.before);
        const auto after = pictureOf (canvas, c.after);
        const auto area = SpectrumRepaintArea::changedArea (c.before, c.after, plot, floorDb);
        EXPECT_FALSE (area.isEmpty()) << c.what;
        EXPECT_EQ (changesOutside (before, after, area), 0) << c.what;
    }
}

// The picture is kept between paints and composed again only where the curves moved: after a
// run of such paints it must be the picture composed whole.
TEST (SpectrumRepaintArea, ComposingOnlyWhereCurvesMovedGivesTheWholePicture)
{
    const auto columns = (int) plot.getWidth() + 1;
    std::vector<Courses> frames;
    for (int f = 0; f < 6; ++f)
    {
        Courses courses;
        // The two bumps approach and pass each other between frames 3 and 4 (columns 175 and 190,
        // then 220 and 160), so the redrawn parts also hold pieces of both curves.
        courses[0] = bumpCourse (columns, 40 + 45 * f, 20.0f + 6.0f * (float) f);
        courses[3] = bumpCourse (columns, 280 - 30 * f, 35.0f, 4.0f);
        for (int j = 0; j < columns; j += 17)
            courses[3][(size_t) j] += (float) (f % 3); // a little noise here and there
        frames.push_back (courses);
    }

    SpectrumCanvas kept;
    pictureOf (kept, frames.front());
    const auto wholeComposes = kept.getWholeComposeCount();
    for (size_t f = 1; f < frames.size(); ++f)
    {
        // The area must be measured from the frame that kept drew last, or pixels of an older one
        // would remain. One canvas goes through all five paints, so leftovers would add up.
        const auto area = SpectrumRepaintArea::changedArea (frames[f - 1], frames[f], plot, floorDb);
        const auto partly = pictureOf (kept, frames[f], &area);
        SpectrumCanvas fresh;
        const auto whole = pictureOf (fresh, frames[f]);

        int largest = 0;
        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
            {
                const auto p = partly.getPixelAt (x, y), q = whole.getPixelAt (x, y);
                for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                      p.getAlpha() - q.getAlpha() })
                    largest = std::max (largest, std::abs (d));
            }
        EXPECT_LE (largest, 1) << "frame " << f; // a sum taken in another order may round a level the other way
    }
    EXPECT_EQ (kept.getWholeComposeCount(), wholeComposes) << "the same plot, layers and styles: never composed whole";
}

TEST (SpectrumRepaintArea, CoversOnlyWhatMovedOrTheWholePlotWhenACurveComesOrGoes)
{
    const auto columns = (int) plot.getWidth() + 1;
    const auto wholePlot = plot.getSmallestIntegerContainer();
    Courses quiet;
    quiet[0] = bumpCourse (columns, 100, 0.0f);

    EXPECT_TRUE (SpectrumRepaintArea::changedArea (quiet, quiet, plot, floorDb).isEmpty()) << "nothing moved";

    // One narrow bump: a strip or three, over the height the bump rose through.
    auto bump = quiet;
    bump[0] = bumpCourse (columns, 100, 20.0f, 3.0f);
    const auto area = SpectrumRepaintArea::changedArea (quiet, bump, plot, floorDb);
    EXPECT_LE (area.getBounds().getWidth(), 3 * SpectrumRepaintArea::stripWidth);
    // A tenth of the 320 x 191 pixel plot: the area must stay below 6112 pixels.
    EXPECT_LT (areaOf (area) * 10, wholePlot.getWidth() * wholePlot.getHeight());
    EXPECT_TRUE (wholePlot.contains (area.getBounds()));

    // A curve switched on or off, or drawn over a plot of another width: everything.
    auto withMid = quiet;
    withMid[3] = bumpCourse (columns, 50, 10.0f);
    auto narrower = quiet;
    narrower[0].pop_back();
    for (const auto& [before, after] : { std::pair (quiet, withMid), std::pair (withMid, quiet), std::pair (quiet, narrower) })
    {
        const auto all = SpectrumRepaintArea::changedArea (before, after, plot, floorDb);
        // One rectangle with these bounds means the plot is covered in full; the bounds alone
        // could also enclose scattered strips.
        EXPECT_EQ (all.getNumRectangles(), 1);
        EXPECT_EQ (all.getBounds(), wholePlot);
    }
}
} // namespace spectrum_repaint_area_test
