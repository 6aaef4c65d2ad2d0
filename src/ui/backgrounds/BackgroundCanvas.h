#pragma once

#include "ui/backgrounds/BackgroundSpans.h"
#include "ui/backgrounds/BackgroundStamp.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

/** The frame a background style composes before it reaches the screen: an ARGB image at the
    display's pixel size. Shapes are rasterised by the framework's edge tables, exactly as
    juce::Graphics would, and their pixels are filled by the row loops of BackgroundSpans with the
    software renderer's arithmetic (full-area fills, glows, gradient discs and bands, cached
    tints, stamped cells, picture layers). present() lays the veil over the frame and draws it
    in one pass (opaque frames are written straight into a 32-bit target rather than blended).

    Coordinates are the component's logical ones; the canvas scales them to pixels. The images
    are reused from frame to frame while the size stays. Message thread only. */
class BackgroundCanvas
{
public:
    /** Prepares a frame for a component of the given size drawn into g (at g's physical pixel
        scale). The signature stands for everything else the frame depends on (phase, colours):
        when it equals the signature of the frame presented last, at the same size, that picture
        is drawn into g again and nothing is to be composed. True when the caller is to compose a
        frame and present() it; false when the size is empty or the kept picture was drawn. */
    bool begin (juce::Graphics& g, int width, int height, juce::uint64 signature);

    /** Releases every image (a hidden style keeps nothing). */
    void release();

    /** What lies behind the frame on screen, painted in logical coordinates (the ancestors'
        own paint under a see-through style), or nothing. With one, the frame's first layer (a
        fill of the whole frame, a replacing cached gradient) is laid over that picture instead
        of over nothing: the frame comes out opaque and is copied to the screen instead of being
        blended over a fill painted again at every frame. The picture is painted once per size;
        invalidateUnderlay() asks for it again (a theme change). */
    using UnderlayPainter = std::function<void (juce::Graphics&)>;
    void setUnderlay (UnderlayPainter painter);
    void invalidateUnderlay();
    bool hasUnderlay() const noexcept { return underlayPainter != nullptr; }

    /** The frame as composed so far (an opaque frame: before the veil); what is queued is laid
        on first. */
    const juce::Image& getFrame();
    float getScale() const noexcept { return scale; }

    //==============================================================================
    void fillAll (juce::Colour colour);
    /** Sets every pixel to a gradient as drawn over nothing (transparent pixels). */
    void fillAll (const juce::ColourGradient& gradient);

    /** As juce::Graphics::fillRect with a colour: fractional edges blend partially. */
    void blendRect (juce::Colour colour, juce::Rectangle<float> area);

    /** Radial gradients from a colour to the same colour transparent, each over every pixel it
        reaches (glows filling the whole area), blended in order row by row. */
    void blendGlows (const juce::ColourGradient* gradients, int count);
    void blendGlows (std::initializer_list<juce::ColourGradient> gradients) { blendGlows (gradients.begin(), (int) gradients.size()); }

    /** Every pixel set to a base colour with glows over it, as fillAll (base) followed by
        blendGlows (glows). The result is smooth: it is worked out exactly at every other pixel of
        every other row, and the pixels between take the average of their neighbours, which
        spares three quarters of the glows' work (glows under 32 pixels in radius are worked
        out at every pixel). */
    void fillBackdrop (juce::Colour base, const juce::ColourGradient* glows, int count);
    void fillBackdrop (juce::Colour base, std::initializer_list<juce::ColourGradient> glows)
    {
        fillBackdrop (base, glows.begin(), (int) glows.size());
    }

    /** Glows as blendGlows, for glows wide and faint enough that the way fillBackdrop works
        them out does not show: all of them over nothing, exactly at every other pixel of every
        other row with the pixels between averaged, then laid over the frame as one layer. */
    void blendSoftGlows (const juce::ColourGradient* gradients, int count);

    /** A gradient (radial with a transparent end, or linear with any stops) filling a shape. */
    void blendGradient (const juce::ColourGradient& gradient, const juce::EdgeTable& shape);

    /** As juce::Graphics::fillRect with a gradient fill. */
    void blendGradient (const juce::ColourGradient& gradient, juce::Rectangle<float> area);

    /** As blendGradient, for many shapes over much of the frame (bands across it): the shapes
        are kept in order and laid over the frame at the next pass that touches it (or at
        present()) a band of rows at a time, so that each band stays in the processor's cache
        while every shape passes over it; a first layer copied from a picture (a fill over the
        underlay) is copied in band by band with them. The pixels are those of blending the
        shapes one by one. */
    void queueGradient (const juce::ColourGradient& gradient, const juce::Path& path);
    void queueGradient (const juce::ColourGradient& gradient, juce::Rectangle<float> area);

    /** Solid colour through a shape. */
    void blendShape (juce::Colour colour, const juce::EdgeTable& shape);

    /** A gradient over the whole frame that stays the same from frame to frame (a tint, a
        vignette), kept as a picture in one of a few slots until its gradient or the size changes;
        replace copies it instead of blending it over (a first layer). A blended one is laid over
        in the next pass that touches the frame, together with the veil when that comes next. */
    void blendCachedGradient (int slot, const juce::ColourGradient& gradient, bool replace = false);

    /** The stretches of an image's rows that hold visible pixels, so that a mostly empty layer
        (a grain frame) is blended only where it shows. Stretches closer than a short run are
        joined (transparent pixels blend to nothing). */
    struct VisibleRuns
    {
        std::vector<juce::Range<int>> runs;
        /** Row y's runs are runs[firstRunOfRow[y]] … runs[firstRunOfRow[y + 1] − 1]. */
        std::vector<int> firstRunOfRow;

        static VisibleRuns of (const juce::Image& image);
    };

    /** An ARGB image of the frame's pixel size blended over at an opacity (0 … 1), within its
        visible runs when they are given. */
    void blendImage (const juce::Image& image, float opacity, const VisibleRuns* runs = nullptr);

    /** A stamp blended with its top-left pixel moved by the offset (pixels), clipped to the frame. */
    void blendStamp (juce::Colour colour, const BackgroundStamp& stamp, juce::Point<int> offset = {});
    /** A radial gradient with a transparent end through a stamp at its own position. */
    void blendStamp (const juce::ColourGradient& gradient, const BackgroundStamp& stamp);

    /** A filled circle of a diameter around a centre, as juce::Graphics::fillEllipse. Circles
        centred on whole pixels are stamped from a cache of their coverage by size (sizes taken to
        1/64 pixel). */
    void blendDot (juce::Colour colour, juce::Point<float> centre, float diameter);

    /** The stamp a style keeps under a key of its own until the frame's size or scale changes;
        made from the path (in pixel coordinates) the first time. */
    const BackgroundStamp& stampFor (int key, const std::function<juce::Path()>& pixelPath);

    /** The edge table of a shape in logical coordinates, clipped to the frame. */
    juce::EdgeTable shapeOf (const juce::Path& path) const;
    juce::EdgeTable ellipseOf (juce::Rectangle<float> area) const;
    /** As juce::Graphics::strokePath would fill it. */
    juce::EdgeTable strokeOf (const juce::Path& path, const juce::PathStrokeType& stroke) const;
    /** As juce::Graphics::drawEllipse would fill it (a circle as a ring of two ellipses). */
    juce::EdgeTable ellipseOutlineOf (juce::Rectangle<float> area, float thickness) const;
    /** As juce::Graphics::drawLine with a thickness would fill it. */
    juce::EdgeTable lineOf (juce::Line<float> line, float thickness) const;

    /** A path in logical coordinates scaled to the frame's pixels (for stamps). */
    juce::Path toPixels (const juce::Path& path) const;

    //==============================================================================
    /** Lays the veil over the frame and draws the result into g at the component's origin,
        through g's current clip. An opaque frame (every pixel at full alpha) is written instead
        of blended: veiled straight into the rows of a 32-bit target where they show, or through
        a veiled picture (24-bit for any other target); it stays as composed, before the veil. A
        translucent one takes the veil in place and is drawn itself. */
    void present (juce::Graphics& g, juce::Colour veil, bool opaque);

    //==============================================================================
    /** Tests follow what a frame is made of: each fill the canvas performs (its fill, its area in
        logical coordinates, whether it is a plain rectangle) and the frame just before it. */
    using FillObserver = std::function<void (const juce::FillType& fill, juce::Rectangle<float> area, bool rectangle,
                                             const juce::Image& frameBefore)>;
    static void setFillObserverForTesting (FillObserver observer);

private:
    using BitmapData = juce::Image::BitmapData;

    void observe (const juce::FillType& fill, juce::Rectangle<float> pixelArea, bool rectangle) const;
    /** Draws a picture at the component's origin; opaque when every pixel of it is. */
    void drawPicture (juce::Graphics& g, const juce::Image& picture, bool opaque) const;
    /** Draws the frame presented last, with its veil. */
    void drawPresented (juce::Graphics& g);
    /** The frame's pixels, after blending a cached layer that waits for the next pass. */
    juce::Image::BitmapData frameData (juce::Image::BitmapData::ReadWriteMode mode);
    void fillShape (juce::Colour colour, const juce::EdgeTable& shape);
    void fillShape (const juce::ColourGradient& gradient, const juce::EdgeTable& shape);
    /** Fills the shape's rows within the range. */
    void fillShapeInto (const BitmapData& data, const juce::ColourGradient& gradient, const juce::EdgeTable& shape,
                        juce::Range<int> rows) const;
    struct QueuedShape;
    void queue (QueuedShape shape);
    /** Where a path's edge table lies, in the frame's pixels. */
    juce::Rectangle<int> shapeAreaOf (const juce::Path& path) const;
    /** Copies the pending first layer in and blends the queued shapes, band by band, handing
        each finished band's rows on. */
    void blendQueued (const BitmapData& data, const std::function<void (juce::Range<int>)>& afterBand = nullptr);
    /** Finishes the queued frame band by band straight into g's rows with the veil; false when
        g does not take rows. */
    bool presentQueuedByBands (juce::Graphics& g);

    struct CachedGradient
    {
        juce::ColourGradient gradient;
        juce::Image image;
        /** The gradient is laid over the underlay in the picture (a replacing first layer). */
        bool overUnderlay = false;
    };

    juce::Rectangle<int> bounds() const noexcept { return frame.getBounds(); }
    juce::ColourGradient toPixels (const juce::ColourGradient& gradient) const;

    void blendGlowRows (const BackgroundSpans::RadialRamp* ramps, int count, juce::Rectangle<int> rows);
    /** Works glows out over a base colour at every other pixel of every other row. */
    void sampleGlows (BackgroundSpans::Pixel base, BackgroundSpans::RadialRamp* ramps, int count);
    /** Pixel row y of the sampled glows (the samples' pixels and the averages between). */
    void spreadSamples (int y, BackgroundSpans::Pixel* out);

    /** The glows' ramps in the frame's pixels (at most twelve), observed as they are taken;
        rows spans the rows they reach. */
    int collectGlows (const juce::ColourGradient* gradients, int count, BackgroundSpans::RadialRamp* ramps, juce::Rectangle<int>& rows) const;

    /** The underlay at the frame's size, painted when first needed. */
    const juce::Image& underlayPicture();
    /** Sets the frame to the underlay picture. */
    void copyUnderlay (const BitmapData& data);

    juce::Image frame;
    /** The veiled picture of an opaque frame, for targets that do not take its rows. */
    juce::Image presented;
    bool presentedIsCurrent = false;
    /** What an opaque frame is drawn with (its frame stays as composed): the cached layer laid
        over it with the veil, and the veil. */
    juce::Image keptLayer;
    juce::Colour keptVeil;
    bool keptOpaque = false;
    UnderlayPainter underlayPainter;
    juce::Image underlay;
    /** The backdrop's exact samples (every other pixel and row), kept between frames. */
    std::vector<BackgroundSpans::Pixel> backdropSamples;
    /** One pixel row of sampled glows on its way onto the frame. */
    std::vector<BackgroundSpans::Pixel> glowRow;
    std::array<CachedGradient, 2> cachedGradients;
    /** A gradient filling the whole frame as its first layer, over the underlay. */
    CachedGradient underlaidFill;
    std::unordered_map<int, BackgroundStamp> stamps;

    struct QueuedShape
    {
        juce::ColourGradient gradient;
        /** A shape's table, or none for a rectangle (the area), whose rows are made per band. */
        std::unique_ptr<juce::EdgeTable> shape;
        juce::Rectangle<float> area;
    };
    std::vector<QueuedShape> queued;
    /** The picture the frame starts from (a fill over the underlay), not copied in yet. */
    const juce::Image* pendingBase = nullptr;
    /** The signature of the frame being composed, and of the one presented last. */
    juce::uint64 composing = 0, presentedSignature = 0;
    bool hasPresented = false;
    /** The frame being composed still has to start from the underlay: the first pass that
        touches it copies the underlay in, unless it lays itself over the underlay. */
    bool underlayPending = false;
    /** The cached layer blended at the next pass over the frame, or -1. */
    int pendingSlot = -1;
    float scale = 1.0f;
};
