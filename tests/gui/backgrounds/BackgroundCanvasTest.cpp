// The canvas's shortcuts against the plain way of drawing the same thing: a backdrop worked out
// at every other pixel against its glows blended over every pixel, and stamps blended by their
// covered stretches against the shapes they were made from.
#include "ui/backgrounds/BackgroundCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>
#include <utility>

namespace background_canvas_test
{
/** Composes one frame of the given size on a canvas; the frame is read before any veil. */
template <typename Compose>
juce::Image composed (int width, int height, Compose&& compose)
{
    juce::Image target (juce::Image::ARGB, width, height, true);
    juce::Graphics g (target);
    BackgroundCanvas canvas;
    EXPECT_TRUE (canvas.begin (g, width, height, 1));
    compose (canvas);
    return canvas.getFrame().createCopy();
}

/** The largest difference of one premultiplied channel between two frames of the same size. */
int worstChannelDifference (const juce::Image& a, const juce::Image& b, bool evenPixelsOnly = false)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); y += evenPixelsOnly ? 2 : 1)
    {
        for (int x = 0; x < a.getWidth(); x += evenPixelsOnly ? 2 : 1)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (auto [c, d] : { std::pair { p.getRed(), q.getRed() }, { p.getGreen(), q.getGreen() }, { p.getBlue(), q.getBlue() },
                                 { p.getAlpha(), q.getAlpha() } })
                worst = juce::jmax (worst, std::abs ((int) c - (int) d));
        }
    }
    return worst;
}

juce::ColourGradient glow (juce::Colour colour, float alpha, juce::Point<float> centre, float radius)
{
    return juce::ColourGradient (colour.withAlpha (alpha), centre, colour.withAlpha ((juce::uint8) 0), { centre.x + radius, centre.y }, true);
}

TEST (BackgroundCanvas, ABackdropMatchesItsGlowsBlendedOverEveryPixel)
{
    const auto base = juce::Colour (0xff16121f);
    struct Case
    {
        int width, height;
    };
    // Odd and even sizes: the last row and column lie between samples or on one.
    for (const auto size : { Case { 1, 1 }, Case { 7, 5 }, Case { 240, 160 }, Case { 241, 161 }, Case { 600, 400 } })
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
        const auto W = (float) size.width, H = (float) size.height;
        // A glow around the middle, one reaching past the bottom edge, one mostly outside.
        const juce::ColourGradient glows[] = { glow (juce::Colour (0xff7a3cff), 0.3f, { 0.45f * W, 0.5f * H }, 0.4f * W),
                                               glow (juce::Colour (0xff22d3ee), 0.2f, { 0.7f * W, 0.95f * H }, 0.3f * W),
                                               glow (juce::Colour (0xffff4d8d), 0.25f, { -0.1f * W, 0.1f * H }, 0.25f * W) };

        const auto exact = composed (size.width, size.height, [&] (BackgroundCanvas& canvas)
        {
            canvas.fillAll (base);
            canvas.blendGlows (glows, 3);
        });
        const auto sampled = composed (size.width, size.height, [&] (BackgroundCanvas& canvas) { canvas.fillBackdrop (base, glows, 3); });

        EXPECT_EQ (worstChannelDifference (exact, sampled, true), 0) << "the sampled pixels are the glows' own";
        // The glows' ramps step by whole levels, so an average may land a level or two off.
        EXPECT_LE (worstChannelDifference (exact, sampled), 2) << "the pixels between take their neighbours' average";
    }
}

TEST (BackgroundCanvas, SoftGlowsMatchTheGlowsBlendedOneByOne)
{
    // Translucent and opaque frames beneath: the glows' layer goes over both as the glows would.
    const juce::ColourGradient beneath[] = { juce::ColourGradient (juce::Colour (0xff0d0a14), 0.0f, 0.0f, juce::Colour (0x4c2a1840),
                                                                   600.0f, 400.0f, false),
                                             juce::ColourGradient (juce::Colour (0xff16121f), 0.0f, 0.0f, juce::Colour (0xff2a1840),
                                                                   0.0f, 401.0f, false) };
    struct Case
    {
        int width, height;
    };
    // Small frames, where the glows are too narrow to sample, and large ones of odd and even sizes.
    for (const auto size : { Case { 7, 5 }, Case { 240, 160 }, Case { 600, 400 }, Case { 601, 401 } })
    {
        for (const auto& backdrop : beneath)
        {
            SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height));
            const auto W = (float) size.width, H = (float) size.height;
            // Ten faint lights strewn over the frame as a bokeh has them, some overlapping, one
            // partly outside: more than a backdrop takes.
            std::vector<juce::ColourGradient> lights;
            for (int i = 0; i < 10; ++i)
                lights.push_back (glow (juce::Colour (0xff7a3cff).withRotatedHue (0.09f * (float) i), 0.08f + 0.008f * (float) i,
                                        { W * (0.05f + 0.1f * (float) i), H * ((i % 3) == 0 ? 0.15f : (i % 3) == 1 ? 0.55f : 0.9f) },
                                        W * (0.25f - 0.018f * (float) i)));

            const auto exact = composed (size.width, size.height, [&] (BackgroundCanvas& canvas)
            {
                canvas.fillAll (backdrop);
                for (const auto& light : lights)
                    canvas.blendGlows ({ light });
            });
            const auto soft = composed (size.width, size.height, [&] (BackgroundCanvas& canvas)
            {
                canvas.fillAll (backdrop);
                canvas.blendSoftGlows (lights.data(), (int) lights.size());
            });

            // Each blend of the renderer's arithmetic rounds down, by up to a level: where many
            // lights overlap a translucent frame, blending them in turn loses a few levels more
            // than blending their layer once. The pixels between samples take their neighbours'
            // average. Either way a few levels in 255 of a faint light.
            EXPECT_LE (worstChannelDifference (exact, soft), 5);
        }
    }
}

juce::Path hexagonAt (float x, float y)
{
    juce::Path hexagon;
    hexagon.addPolygon ({ x, y }, 6, 22.5f);
    return hexagon;
}

TEST (BackgroundCanvas, StampsBlendTheSameAsTheirShapes)
{
    const auto colour = juce::Colour (0x6a5fd0ff);
    juce::Path outline;
    juce::PathStrokeType (1.0f).createStrokedPath (outline, hexagonAt (40.0f, 40.0f));
    juce::Path ring;
    ring.addEllipse (10.0f, 10.0f, 60.0f, 60.0f);
    ring.addEllipse (14.0f, 14.0f, 52.0f, 52.0f);
    ring.setUsingNonZeroWinding (false);

    // A filled cell (a long stretch at full coverage), an outline (short pieces) and a ring (two
    // pieces a wide gap apart), each at home, moved and partly off the frame.
    for (const auto& shape : { hexagonAt (40.0f, 40.0f), outline, ring })
    {
        for (const auto offset : { juce::Point<int>(), juce::Point<int> (23, 9), juce::Point<int> (-25, 50), juce::Point<int> (70, -20) })
        {
            SCOPED_TRACE (offset.toString());
            const BackgroundStamp stamp (shape);
            const auto stamped = composed (100, 90, [&] (BackgroundCanvas& canvas)
            {
                canvas.fillAll (juce::Colour (0xff202830));
                canvas.blendStamp (colour, stamp, offset);
            });
            const auto filled = composed (100, 90, [&] (BackgroundCanvas& canvas)
            {
                canvas.fillAll (juce::Colour (0xff202830));
                auto moved = shape;
                moved.applyTransform (juce::AffineTransform::translation (offset.toFloat()));
                canvas.blendShape (colour, canvas.shapeOf (moved));
            });
            // A path moved by whole pixels rasterises to within a level of its stamp.
            EXPECT_LE (worstChannelDifference (stamped, filled), offset.isOrigin() ? 0 : 1);
        }
    }
}

/** An opaque frame reaches a 32-bit target by writing its veiled rows straight into the target
    where the clip shows them, and any other target through a veiled picture; its kept frame is
    drawn again the same ways. Every way must give the same pixels, and nothing outside the clip. */
TEST (BackgroundCanvas, AnOpaqueFrameLooksTheSameWrittenIntoRowsOrDrawnAsAPicture)
{
    // Tall enough for several bands of queued shapes.
    constexpr int width = 160, height = 520;
    constexpr juce::uint64 signature = 7;
    const auto veil = juce::Colour (0x59000000), sentinel = juce::Colour (0xff3070a0);
    // A glow over an opaque fill, and a tint that waits to be laid over with the veil; or
    // queued shapes, which reach the target band by band as they are laid on.
    const std::function<void (BackgroundCanvas&)> composes[] = {
        [] (BackgroundCanvas& canvas)
        {
            canvas.fillAll (juce::Colour (0xff16121f));
            canvas.blendGlows ({ glow (juce::Colour (0xff7a3cff), 0.4f, { 60.0f, 50.0f }, 70.0f) });
            canvas.blendCachedGradient (0, juce::ColourGradient (juce::Colour (0x2022d3ee), 0.0f, 0.0f, juce::Colour (0x08ff4d8d), 160.0f,
                                                                 120.0f, false));
        },
        [] (BackgroundCanvas& canvas)
        {
            canvas.fillAll (juce::Colour (0xff16121f));
            juce::Path quad;
            quad.addQuadrilateral (5.0f, 20.3f, 150.0f, 35.7f, 150.0f, 471.2f, 5.0f, 430.6f);
            canvas.queueGradient (juce::ColourGradient (juce::Colour (0x6022d3ee), 5.0f, 20.0f, juce::Colour (0x90ff4d8d), 150.0f, 60.0f, false),
                                  quad);
            canvas.queueGradient (juce::ColourGradient (juce::Colour (0x40ffffff), 0.0f, 0.0f, juce::Colour (0x00ffffff), 0.0f, 40.0f, false),
                                  juce::Rectangle<float> (160.0f, 41.5f));
        }
    };
    for (const auto& compose : composes)
    {
        /** Draws the canvas into a target filled with the sentinel, through a clip; true when a
            frame was composed rather than the kept one drawn. */
        const auto draw = [&] (BackgroundCanvas& canvas, juce::Image& target, const std::function<void (juce::Graphics&)>& clip)
        {
            target.clear (target.getBounds(), sentinel);
            juce::Graphics g (target);
            clip (g);
            const auto composing = canvas.begin (g, width, height, signature);
            if (composing)
            {
                compose (canvas);
                canvas.present (g, veil, true);
            }
            return composing;
        };
        const auto noClip = [] (juce::Graphics&) {};
        const auto strips = [] (juce::Graphics& g)
        {
            juce::RectangleList<int> list;
            for (int s = 0; s < 9; ++s)
                list.add ({ 3 + 17 * s, (s * 23) % 60, 17, 20 + (s * 29) % 50 });
            g.reduceClipRegion (list);
        };
        const auto roundedRectangle = juce::Rectangle<float> (8.0f, 6.0f, 140.0f, 100.0f);
        const auto rounded = [&] (juce::Graphics& g)
        {
            juce::Path path;
            path.addRoundedRectangle (roundedRectangle, 12.0f);
            g.reduceClipRegion (path);
        };

        // The 24-bit picture's way, as the reference.
        BackgroundCanvas referenceCanvas;
        juce::Image reference (juce::Image::RGB, width, height, true);
        ASSERT_TRUE (draw (referenceCanvas, reference, noClip));

        BackgroundCanvas canvas;
        juce::Image target (juce::Image::ARGB, width, height, true);
        juce::Image clipped (juce::Image::ARGB, width, height, true);
        clipped.clear (clipped.getBounds(), sentinel);
        {
            juce::Graphics g (clipped);
            strips (g);
            g.drawImageAt (reference, 0, 0);
        }

        // Compared inside the curved clip only where it covers whole pixels.
        const auto insideCurve = roundedRectangle.reduced (12.0f).toNearestIntEdges();
        const juce::Rectangle<int> everywhere (width, height);
        struct Step
        {
            const char* name;
            std::function<void (juce::Graphics&)> clip;
            bool composes;
            const juce::Image& expected;
            juce::Rectangle<int> compared;
        };
        const Step steps[] = { { "rows in strips", strips, true, clipped, everywhere },
                               { "kept frame in a curved clip", rounded, false, reference, insideCurve },
                               { "kept frame in rows", noClip, false, reference, everywhere } };
        for (const auto& step : steps)
        {
            SCOPED_TRACE (step.name);
            EXPECT_EQ (draw (canvas, target, step.clip), step.composes);
            int differing = 0;
            for (int y = step.compared.getY(); y < step.compared.getBottom(); ++y)
                for (int x = step.compared.getX(); x < step.compared.getRight(); ++x)
                    differing += target.getPixelAt (x, y) != step.expected.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0);
        }
    }
}

/** Queued gradients are laid over the frame a band of rows at a time, with the frame's first
    layer copied in band by band: the frame must come out as blending each shape in turn. */
TEST (BackgroundCanvas, QueuedGradientsMatchTheGradientsBlendedOneByOne)
{
    struct Case
    {
        int width, height;
        bool underlay;
    };
    // One band, and many bands (shapes crossing their edges), over nothing and over an underlay.
    for (const auto size : { Case { 97, 61, false }, Case { 600, 500, false }, Case { 600, 500, true }, Case { 333, 1201, true } })
    {
        SCOPED_TRACE (juce::String (size.width) + " x " + juce::String (size.height) + (size.underlay ? " over an underlay" : ""));
        const auto W = (float) size.width, H = (float) size.height;
        const auto compose = [&] (bool queued)
        {
            juce::Image target (juce::Image::ARGB, size.width, size.height, true);
            juce::Graphics g (target);
            BackgroundCanvas canvas;
            if (size.underlay)
                canvas.setUnderlay ([] (juce::Graphics& ug)
                                    {
                                        ug.fillAll (juce::Colour (0xff202830));
                                        ug.setColour (juce::Colour (0xff8040c0));
                                        ug.fillEllipse (10.0f, 20.0f, 200.0f, 150.0f);
                                    });
            EXPECT_TRUE (canvas.begin (g, size.width, size.height, 1));
            canvas.fillAll (juce::ColourGradient (juce::Colour (0xff0d0a14), 0.0f, 0.0f, juce::Colour (0x4f2a1840), 0.0f, H, false));

            for (int band = 0; band < 4; ++band)
            {
                const auto top = H * (0.1f + 0.2f * (float) band), thickness = H * (0.21f + 0.03f * (float) band);
                for (int k = 0; k < 5; ++k)
                {
                    const auto x0 = (float) k * W / 5.0f, x1 = (float) (k + 1) * W / 5.0f;
                    const auto y0 = top + 0.04f * H * std::sin ((float) (k + band)), y1 = top + 0.04f * H * std::sin ((float) (k + band) + 0.3f);
                    juce::ColourGradient fill (juce::Colour (0x3022d3ee), x0, y0, juce::Colour (0x907a3cff), x1, y0 + 0.5f * thickness, false);
                    fill.addColour (0.5, juce::Colour (0x60ff4d8d));
                    juce::Path quad;
                    quad.addQuadrilateral (x0, y0, x1, y1, x1, y1 + thickness, x0, y0 + thickness);
                    const auto middle = juce::Rectangle<float> (x0, std::ceil (juce::jmax (y0, y1)), x1 - x0, 0.5f * thickness);
                    if (queued)
                    {
                        canvas.queueGradient (fill, quad);
                        canvas.queueGradient (fill, middle);
                    }
                    else
                    {
                        canvas.blendGradient (fill, canvas.shapeOf (quad));
                        canvas.blendGradient (fill, middle);
                    }
                }
            }

            const juce::ColourGradient glow (juce::Colour (0x30ffffff), W * 0.5f, 0.0f, juce::Colour (0x00ffffff), W * 0.5f, 0.3f * H, false);
            const auto glowArea = juce::Rectangle<float> (W, std::ceil (0.3f * H) + 2.0f);
            if (queued)
                canvas.queueGradient (glow, glowArea);
            else
                canvas.blendGradient (glow, glowArea);
            return canvas.getFrame().createCopy();
        };

        EXPECT_EQ (worstChannelDifference (compose (false), compose (true)), 0);
    }
}
} // namespace background_canvas_test
