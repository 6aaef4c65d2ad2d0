// The window renderer draws images at whole-pixel positions by its own row loops: every case is
// drawn once through it and once through the framework's software renderer onto the same
// picture, and the two must agree to the byte (including the edge levels of a curved clip, an
// opacity, sources whose colour exceeds their alpha, and draws it leaves to the framework).
#include "ui/foundation/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace window_renderer_test
{
// Fills an image with repeatable noise: the same seed gives the same bytes, so a failing case
// fails the same way on each run. With premultiplied false, an ARGB image keeps raw bytes, and a
// colour channel may then be larger than its alpha.
juce::Image noiseImage (juce::Image::PixelFormat format, int width, int height, unsigned seed, bool premultiplied)
{
    // The image is not cleared on creation, which is fine because the loop below writes every byte
    // of every pixel. The software image type keeps the pixels in plain memory that can be
    // addressed by row.
    juce::Image image (format, width, height, false, juce::SoftwareImageType());
    std::mt19937 random (seed);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        auto* line = data.getLinePointer (y);
        // Counts bytes and not pixels, so one loop serves both formats. Each 32-bit random value
        // is cut to its low eight bits.
        for (int x = 0; x < width * data.pixelStride; ++x)
            line[x] = (juce::uint8) random();

        // A 24-bit image has no alpha to multiply by, so the flag makes no difference to it.
        if (format != juce::Image::ARGB || ! premultiplied)
            continue;
        // Whole rows of transparent, opaque and translucent pixels, as cached panels have.
        auto* pixels = reinterpret_cast<juce::PixelARGB*> (line);
        for (int x = 0; x < width; ++x)
        {
            // Runs of seven pixels share a kind, and each row starts one kind further on. In row
            // 0, pixels 0 to 6 are transparent, 7 to 13 opaque and 14 to 27 keep their random
            // alpha; row 1 starts with an opaque run.
            const auto kind = (x / 7 + y) % 4;
            const auto alpha = kind == 0 ? 0 : kind == 1 ? 255 : (int) pixels[x].getAlpha();
            // Scaling by alpha / 255 with the fraction dropped keeps each channel at or below the
            // alpha: 200 at alpha 128 becomes 100. The arguments are all read before the pixel is
            // overwritten, so the old colour is what gets scaled.
            pixels[x].setARGB ((juce::uint8) alpha, (juce::uint8) (pixels[x].getRed() * alpha / 255),
                               (juce::uint8) (pixels[x].getGreen() * alpha / 255), (juce::uint8) (pixels[x].getBlue() * alpha / 255));
        }
    }
    return image;
}

/** Touching rectangles of several heights, as a view that repaints where its curve moved asks for. */
juce::RectangleList<int> curveStrips()
{
    juce::RectangleList<int> strips;
    // Each strip starts where the one before it ends, at x = 4, 15, 26 and so on up to 114. The
    // remainders scatter the tops and heights: strip 0 covers y 0 to 10, strip 1 covers 37 to 60
    // and strip 2 covers 24 to 60, so a row crosses some strips and misses others.
    for (int s = 0; s < 10; ++s)
        strips.add ({ 4 + 11 * s, (s * 37) % 50, 11, 10 + (s * 13) % 40 });
    return strips;
}

// One draw to be made through both renderers. The function is called twice, so it may depend only
// on the graphics and image it is given; anything it remembered would make the two pictures
// differ.
struct DrawCase
{
    const char* name;
    juce::Image::PixelFormat targetFormat;
    juce::Image::PixelFormat sourceFormat;
    // Matters only for ARGB sources, because the noise generator ignores it for 24-bit ones.
    bool premultipliedSource;
    std::function<void (juce::Graphics&, const juce::Image&)> draw;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of the type. Without it the failure output would show raw bytes.
void PrintTo (const DrawCase& c, std::ostream* os) { *os << c.name; }

// Covers whole-pixel placement under different clips, opacities and formats, followed by draws
// that the row loops do not take. Those must match as well, since the caller sees one renderer
// whichever path is used.
std::vector<DrawCase> drawCases()
{
    using G = juce::Graphics;
    using I = juce::Image;
    const auto ARGB = juce::Image::ARGB;
    const auto RGB = juce::Image::RGB;
    return {
        { "plain at the origin", ARGB, ARGB, true, [] (G& g, const I& i) { g.drawImageAt (i, 0, 0); } },
        { "moved, partly outside", ARGB, ARGB, true, [] (G& g, const I& i) { g.drawImageAt (i, 23, -11); } },
        { "moved left and down", ARGB, ARGB, true, [] (G& g, const I& i) { g.drawImageAt (i, -37, 19); } },
        { "colour above alpha", ARGB, ARGB, false, [] (G& g, const I& i) { g.drawImageAt (i, 3, 4); } },
        { "at an opacity", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              g.setOpacity (0.43f);
              g.drawImageAt (i, 5, 2);
          } },
        { "nearly opaque", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              // About 254 of 255, one step short of full strength, so treating it as opaque would
              // show up as a difference.
              g.setOpacity (0.996f);
              g.drawImageAt (i, 0, 0);
          } },
        { "transparent", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              // Nothing of the image may show, so the backdrop has to survive unchanged.
              g.setOpacity (0.0f);
              g.drawImageAt (i, 0, 0);
          } },
        { "origin and clip rectangles", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              // The origin moves first, so the clips and the image position that follow are all
              // relative to it: the image drawn at -4, 3 lands at 13, 12.
              g.setOrigin (17, 9);
              juce::RectangleList<int> areas ({ 0, 0, 40, 30 });
              // The two areas do not touch. With the origin added, the second spans y 59 to 103
              // and so also runs past the bottom edge at 96.
              areas.addWithoutMerging ({ 60, 50, 35, 44 });
              g.reduceClipRegion (areas);
              // Cuts a hole in the first area, so its rows there split into two spans.
              g.excludeClipRegion ({ 10, 10, 8, 8 });
              g.drawImageAt (i, -4, 3);
          } },
        { "strips of a repainted curve", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              g.reduceClipRegion (curveStrips());
              g.drawImageAt (i, 2, 3);
          } },
        { "strips of a repainted curve, at an opacity", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              g.reduceClipRegion (curveStrips());
              g.setOpacity (0.5f);
              g.drawImageAt (i, 2, 3);
          } },
        { "strips of a repainted curve, 24-bit source", ARGB, RGB, true, [] (G& g, const I& i)
          {
              g.reduceClipRegion (curveStrips());
              g.drawImageAt (i, -3, 1);
          } },
        { "curved clip", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              juce::Path rounded;
              // Fractional edges make the border pixels partly covered even along the straight
              // sides, not just in the corners.
              rounded.addRoundedRectangle (6.3f, 4.7f, 101.0f, 77.5f, 14.0f);
              g.reduceClipRegion (rounded);
              g.drawImageAt (i, 1, 2);
          } },
        { "curved clip at an opacity", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              juce::Path ellipse;
              ellipse.addEllipse (10.5f, 8.25f, 90.0f, 70.0f);
              g.reduceClipRegion (ellipse);
              // Here the edge coverage and the opacity act on the same pixels, so the order and
              // rounding of the two factors matter to the last bit.
              g.setOpacity (0.7f);
              g.drawImageAt (i, 0, 0);
          } },
        { "inside a transparency layer", ARGB, ARGB, true, [] (G& g, const I& i)
          {
              // Inside the layer the image is drawn to a temporary picture, which is then blended
              // at 0.6. The calls must pair up, or the layer never reaches the target.
              g.beginTransparencyLayer (0.6f);
              g.drawImageAt (i, 7, 7);
              g.endTransparencyLayer();
          } },
        { "24-bit source", ARGB, RGB, true, [] (G& g, const I& i) { g.drawImageAt (i, 9, -5); } },
        { "24-bit source at an opacity in a curved clip", ARGB, RGB, true, [] (G& g, const I& i)
          {
              juce::Path rounded;
              rounded.addRoundedRectangle (2.5f, 3.5f, 95.0f, 70.0f, 20.0f);
              g.reduceClipRegion (rounded);
              g.setOpacity (0.55f);
              g.drawImageAt (i, 0, 0);
          } },
        { "half-pixel position (left to the framework)", ARGB, ARGB, true, [] (G& g, const I& i)
          { g.drawImageTransformed (i, juce::AffineTransform::translation (3.5f, 1.25f)); } },
        { "scaled (left to the framework)", ARGB, ARGB, true, [] (G& g, const I& i)
          { g.drawImageTransformed (i, juce::AffineTransform::scale (0.75f)); } },
        { "24-bit target (left to the framework)", RGB, ARGB, true, [] (G& g, const I& i) { g.drawImageAt (i, 4, 4); } },
    };
}

class WindowRendererTest : public testing::TestWithParam<DrawCase>
{
};

// Draws the case once per renderer onto equal copies of one backdrop, then compares the pictures
// pixel by pixel.
TEST_P (WindowRendererTest, DrawsTheFrameworkRenderersPixels)
{
    const auto& c = GetParam();
    constexpr int width = 120, height = 96;
    // The source is smaller than the 120 by 96 target, so there are also pixels it must leave
    // alone. It and the backdrop use different seeds, so a pixel taken from the wrong picture is
    // unlikely to go unnoticed.
    const auto source = noiseImage (c.sourceFormat, 100, 80, 7u, c.premultipliedSource);
    const auto backdrop = noiseImage (c.targetFormat, width, height, 11u, true);

    // A plain assignment of an image would share its pixels, and both renderers would then draw on
    // the same picture.
    auto expected = backdrop.createCopy();
    auto actual = backdrop.createCopy();
    // The starting clip is the whole picture; each case narrows it for itself.
    const juce::RectangleList<int> everything (expected.getBounds());
    {
        // The inner scope ends both objects before the pixels are read back. The graphics is
        // declared second because it refers to the renderer and so must go first.
        juce::LowLevelGraphicsSoftwareRenderer framework (expected, {}, everything);
        juce::Graphics g (framework);
        c.draw (g, source);
    }
    {
        WindowRenderer renderer (actual, {}, everything);
        juce::Graphics g (renderer);
        c.draw (g, source);
    }

    const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (actual, juce::Image::BitmapData::readOnly);
    int differing = 0;
    juce::Point<int> first { -1, -1 };
    // The counter rises only on a mismatch, and the position is stored only while it was still
    // zero, so first keeps the topmost, leftmost difference. Both pictures have the backdrop's
    // format, so one pixel stride serves for both.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::memcmp (a.getPixelPointer (x, y), b.getPixelPointer (x, y), (size_t) a.pixelStride) != 0 && differing++ == 0)
                first = { x, y };

    // The text after the check is built only when it fails, so first holds a real position by the
    // time its pixels are looked up.
    EXPECT_EQ (differing, 0) << c.name << ": first at " << first.x << ", " << first.y << " framework "
                             << expected.getPixelAt (first.x, first.y).toDisplayString (true) << " ours "
                             << actual.getPixelAt (first.x, first.y).toDisplayString (true);
}

// Test names may not contain spaces or punctuation, as the case names do, so the index is used
// instead; the readable name appears in the failure message.
INSTANTIATE_TEST_SUITE_P (Draws, WindowRendererTest, testing::ValuesIn (drawCases()),
                          [] (const testing::TestParamInfo<DrawCase>& param) { return "case" + std::to_string (param.index); });
} // namespace window_renderer_test

namespace window_renderer_test
{
/** A draw handed to WindowRenderer::drawImageByRows through the framework's own renderer (a
    plug-in's window, a cached picture): the state set up first, the image and its placement, and
    whether the row loops are to take it. */
struct ByRowsCase
{
    const char* name;
    juce::Image::PixelFormat targetFormat;
    juce::Image::PixelFormat sourceFormat;
    // Sets origin, clip or opacity before the draw and runs once on each of the two graphics.
    std::function<void (juce::Graphics&)> setUp;
    juce::AffineTransform placement;
    bool taken;
    /** The source is opaque everywhere, and the draw says so (its full-strength runs are copied). */
    bool opaqueSource = false;
};

void PrintTo (const ByRowsCase& c, std::ostream* os) { *os << c.name; }

// Whole-pixel moves onto a 32-bit target are expected to be taken, whatever the clip or opacity;
// fractional moves, scaling and a 24-bit target are not. Taken does not mean that something shows:
// one clip starts at 110, 85, while the image ends at 100, 80.
std::vector<ByRowsCase> byRowsCases()
{
    using G = juce::Graphics;
    const auto ARGB = juce::Image::ARGB;
    const auto RGB = juce::Image::RGB;
    const auto none = [] (G&) {};
    return {
        { "plain at the origin", ARGB, ARGB, none, {}, true },
        { "moved, partly outside", ARGB, ARGB, none, juce::AffineTransform::translation (23.0f, -11.0f), true },
        { "at an opacity", ARGB, ARGB, [] (G& g) { g.setOpacity (0.43f); }, juce::AffineTransform::translation (5.0f, 2.0f), true },
        { "origin and clip rectangles", ARGB, ARGB, [] (G& g)
          {
              g.setOrigin (17, 9);
              juce::RectangleList<int> areas ({ 0, 0, 40, 30 });
              areas.addWithoutMerging ({ 60, 50, 35, 44 });
              g.reduceClipRegion (areas);
          },
          juce::AffineTransform::translation (-4.0f, 3.0f), true },
        { "curved clip", ARGB, ARGB, [] (G& g)
          {
              juce::Path rounded;
              rounded.addRoundedRectangle (6.3f, 4.7f, 101.0f, 77.5f, 14.0f);
              g.reduceClipRegion (rounded);
          },
          juce::AffineTransform::translation (1.0f, 2.0f), true },
        { "24-bit source", ARGB, RGB, none, juce::AffineTransform::translation (9.0f, -5.0f), true },
        { "clip outside the image", ARGB, ARGB, [] (G& g) { g.reduceClipRegion (110, 85, 10, 10); }, {}, true },
        { "opaque, copied", ARGB, ARGB, none, juce::AffineTransform::translation (-6.0f, 8.0f), true, true },
        { "opaque at an opacity", ARGB, ARGB, [] (G& g) { g.setOpacity (0.6f); }, {}, true, true },
        { "opaque in a curved clip", ARGB, ARGB, [] (G& g)
          {
              juce::Path ellipse;
              ellipse.addEllipse (10.5f, 8.25f, 90.0f, 70.0f);
              g.reduceClipRegion (ellipse);
          },
          juce::AffineTransform::translation (2.0f, 1.0f), true, true },
        { "half-pixel position", ARGB, ARGB, none, juce::AffineTransform::translation (3.5f, 1.25f), false },
        { "scaled", ARGB, ARGB, none, juce::AffineTransform::scale (0.75f), false },
        { "24-bit target", RGB, ARGB, none, juce::AffineTransform::translation (4.0f, 4.0f), false },
    };
}

class WindowRendererByRowsTest : public testing::TestWithParam<ByRowsCase>
{
};

// Compares drawImageByRows with the framework's own draw, both through an ordinary graphics
// object. The answer it returns and the resulting pixels are checked separately.
TEST_P (WindowRendererByRowsTest, DrawsThroughAnySoftwareRendererAsTheFrameworkWould)
{
    const auto& c = GetParam();
    constexpr int width = 120, height = 96;
    // Converting 24-bit noise gives an ARGB image with alpha 255 throughout, which is what the
    // opaque flag promises. The case's own source format is not used then.
    const auto source = c.opaqueSource ? noiseImage (juce::Image::RGB, 100, 80, 5u, true).convertedToFormat (juce::Image::ARGB)
                                       : noiseImage (c.sourceFormat, 100, 80, 5u, true);
    const auto backdrop = noiseImage (c.targetFormat, width, height, 13u, true);

    auto expected = backdrop.createCopy();
    auto actual = backdrop.createCopy();
    {
        juce::Graphics g (expected);
        c.setUp (g);
        g.drawImageTransformed (source, c.placement);
    }
    {
        juce::Graphics g (actual);
        c.setUp (g);
        // A declined draw leaves the picture alone: drawing it again below would show otherwise.
        const auto taken = WindowRenderer::drawImageByRows (g, source, c.placement, c.opaqueSource);
        // A wrong answer is recorded but the test goes on. The fallback below follows the actual
        // answer and not the expected one, so the pixel comparison still means something.
        EXPECT_EQ (taken, c.taken) << c.name;
        if (! taken)
            g.drawImageTransformed (source, c.placement);
    }

    const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (actual, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += std::memcmp (a.getPixelPointer (x, y), b.getPixelPointer (x, y), (size_t) a.pixelStride) != 0 ? 1 : 0;
    EXPECT_EQ (differing, 0) << c.name;
}

// The two targets differ only in pixel format, and that alone changes the answer.
TEST (WindowRendererByRows, TellsWhichTargetsTakeRows)
{
    juce::Image argb (juce::Image::ARGB, 8, 8, true), rgb (juce::Image::RGB, 8, 8, true);
    juce::Graphics onArgb (argb), onRgb (rgb);
    EXPECT_TRUE (WindowRenderer::drawsByRows (onArgb));
    EXPECT_FALSE (WindowRenderer::drawsByRows (onRgb));
}

INSTANTIATE_TEST_SUITE_P (Draws, WindowRendererByRowsTest, testing::ValuesIn (byRowsCases()),
                          [] (const testing::TestParamInfo<ByRowsCase>& param) { return "case" + std::to_string (param.index); });

/** An opaque picture written into a target's rows against the framework drawing the same
    picture at the same place: equal where the clip lets it show, untouched elsewhere, and
    nothing written at all where the writer is declined. */
TEST (WindowRendererWriteRows, WritesAnOpaquePictureWhereTheFrameworkWouldDrawIt)
{
    using G = juce::Graphics;
    struct Case
    {
        const char* name;
        juce::Image::PixelFormat targetFormat;
        std::function<void (G&)> setUp;
        juce::Point<int> position;
        // Also decides what the expected picture is: the framework's drawing when true, the bare
        // backdrop when false.
        bool taken;
    };
    const auto none = [] (G&) {};
    // Rectangular clips and moved origins are taken, even when the clip lies wholly outside the
    // 120 by 96 target. An opacity, a curved clip, a scale or a 24-bit target makes the writer
    // decline.
    const Case cases[] = {
        { "plain", juce::Image::ARGB, none, {}, true },
        { "moved origin, partly outside", juce::Image::ARGB, [] (G& g) { g.setOrigin (30, -12); }, { 7, 3 }, true },
        { "repainted strips", juce::Image::ARGB, [] (G& g) { g.reduceClipRegion (curveStrips()); }, { 2, 5 }, true },
        { "an opaque child cut out", juce::Image::ARGB, [] (G& g) { g.excludeClipRegion ({ 20, 15, 40, 30 }); }, { -4, 0 }, true },
        { "clip outside the picture", juce::Image::ARGB, [] (G& g) { g.reduceClipRegion (130, 100, 10, 10); }, {}, true },
        { "at an opacity", juce::Image::ARGB, [] (G& g) { g.setOpacity (0.5f); }, {}, false },
        { "curved clip", juce::Image::ARGB, [] (G& g)
          {
              juce::Path ellipse;
              ellipse.addEllipse (10.5f, 8.25f, 90.0f, 70.0f);
              g.reduceClipRegion (ellipse);
          },
          {}, false },
        { "scaled", juce::Image::ARGB, [] (G& g) { g.addTransform (juce::AffineTransform::scale (2.0f)); }, {}, false },
        { "24-bit target", juce::Image::RGB, none, {}, false },
    };

    constexpr int width = 120, height = 96;
    // Opaque throughout, so copying its pixels gives the same result as blending them. That is
    // what lets a plain memory copy be compared with a framework draw.
    const auto source = noiseImage (juce::Image::RGB, 100, 80, 7u, true).convertedToFormat (juce::Image::ARGB);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto backdrop = noiseImage (c.targetFormat, width, height, 17u, true);
        auto expected = backdrop.createCopy();
        auto actual = backdrop.createCopy();
        // For a declined case the expected picture stays an untouched backdrop, so the comparison
        // below proves that nothing was written before the refusal.
        if (c.taken)
        {
            G g (expected);
            c.setUp (g);
            g.drawImageAt (source, c.position.x, c.position.y);
        }
        {
            G g (actual);
            c.setUp (g);
            // Opened outside the callback so that the mapping stays valid for all the rows it is
            // asked for.
            const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);
            // The callback gets positions inside the picture and not in the target. With the
            // origin at 30, -12 and the picture at 7, 3, its corner lands at 37, -9, so target row
            // 0 asks for picture row 9. The count is in pixels of four bytes, and writing more
            // than that would spill past the visible span.
            const auto taken = WindowRenderer::writeRows (g, source.getBounds() + c.position, [&] (juce::uint32* out, int x, int y, int count)
                                                          { std::memcpy (out, pixels.getPixelPointer (x, y), (size_t) count * 4); });
            EXPECT_EQ (taken, c.taken);
        }

        const juce::Image::BitmapData a (expected, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData b (actual, juce::Image::BitmapData::readOnly);
        int differing = 0;
        // Compares whole rows, so the count is of differing rows. The length covers only the
        // pixels and leaves out any padding at the end of a line, which is not part of the
        // picture.
        for (int y = 0; y < height; ++y)
            differing += std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (width * a.pixelStride)) != 0 ? 1 : 0;
        EXPECT_EQ (differing, 0);
    }
}
} // namespace window_renderer_test
