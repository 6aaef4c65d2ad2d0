/*
 * Composes a still picture (background colour, wave art, two glows, a mark) into an image and
 * keeps that image until the theme, the wave layer or the size changes. Renderer works in fixed
 * canvas units, and one transform stretches them onto the frame and mirrors them. Painter derives
 * a Style from the theme, fetches the matching layer from WaveLayerCache and shows the plain
 * decoded art while a worker builds it. When the worker is done, layerSettled swaps the layer in
 * and drops frameCache, so the next paint composes again. QuorvaleHeroBackground forwards
 * painting, visibility and change notices between Painter and its host.
 */
#include "ui/backgrounds/HeroBackground.h"

#include "ui/backgrounds/WaveLayerCache.h"
#include "ui/foundation/ThemeEngine.h"
#include "ui/foundation/ThemeManager.h"

#include <MendoraBinaryData.h>

#include <cmath>

namespace HeroBackground
{
namespace
{
// One stop of the glow's radial falloff.
struct GlowStop
{
    // Fraction of the radius, from 0 at the centre to 1 at the rim; the table keeps these in
    // rising order.
    double position;
    // Alpha at glowIntensity 1; fillGlow multiplies it by the intensity, so intensity 2 gives
    // 0.3922 at the centre.
    float factor;
};

constexpr GlowStop glowStops[13] = { { 0.0, 0.1961f }, { 0.3665, 0.1945f }, { 0.4275, 0.1905f }, { 0.4915, 0.1788f },
                                     { 0.5475, 0.1624f }, { 0.606, 0.1401f }, { 0.681, 0.1046f }, { 0.758, 0.0644f },
                                     { 0.8405, 0.0311f }, { 0.879, 0.0202f }, { 0.9355, 0.0081f }, { 0.998, 0.0002f },
                                     { 1.0, 0.0f } };

// Walks the XML tree recursively and keeps the path with the largest bounding box. Only the "d"
// attribute is read, so transforms on parent elements have no effect. A drawing that does not
// parse gives an empty path.
juce::Path buildLargestSvgPath()
{
    juce::Path largest;
    const auto xml = juce::parseXML (juce::String::fromUTF8 (MendoraBinaryData::background_mark_svg,
                                                             MendoraBinaryData::background_mark_svgSize));
    if (xml == nullptr)
        return largest;

    float largestArea = 0.0f;
    std::function<void (const juce::XmlElement&)> visit = [&] (const juce::XmlElement& element)
    {
        if (element.getTagName().equalsIgnoreCase ("path"))
        {
            const auto path = juce::Drawable::parseSVGPath (element.getStringAttribute ("d"));
            const auto bounds = path.getBounds();
            // The strict comparison keeps the first of equally large paths and never picks one
            // whose bounds have no area.
            if (bounds.getWidth() * bounds.getHeight() > largestArea)
            {
                largestArea = bounds.getWidth() * bounds.getHeight();
                largest = path;
            }
        }
        for (auto* child : element.getChildIterator())
            visit (*child);
    };
    visit (*xml);
    // Even-odd filling, so that an outline nested inside another cuts a hole whichever way it is
    // drawn.
    largest.setUsingNonZeroWinding (false);
    return largest;
}

// Maps canvas units to frame pixels. The flip (x becomes 3508 - x) comes before the scale because
// its offset is in canvas units.
juce::AffineTransform canvasTransform (const Style& style, float W, float H) noexcept
{
    const auto scale = juce::AffineTransform::scale (W / canvasWidth, H / canvasHeight);
    return style.mirrored ? juce::AffineTransform (-1.0f, 0.0f, canvasWidth, 0.0f, 1.0f, 0.0f).followedBy (scale) : scale;
}

void drawWaveLayer (juce::Graphics& g, const Style& style, const juce::Image& layer, float W, float H)
{
    if (! layer.isValid() || g.isClipEmpty())
        return;

    const auto placement = Renderer::wavePlacement (style, layer.getWidth(), layer.getHeight(), W, H);

    // Halve the image until it is sampled at 0.5 or more of its pixels, so that drawing it
    // small does not alias.
    auto reduced = layer;
    // Frame pixels per art pixel across. The absolute value is needed because wavePlacement
    // returns a negative x scale for art that keeps its orientation. A frame 877 wide with
    // placement scale 1 gives 0.25, so the loop halves once and stops at 0.5.
    auto pixelScale = (W / canvasWidth) * std::abs (placement.mat00);
    while (pixelScale < 0.5f && reduced.getWidth() >= 65 && reduced.getHeight() >= 17)
    {
        reduced = reduced.rescaled (reduced.getWidth() / 2, reduced.getHeight() / 2, juce::Graphics::highResamplingQuality);
        pixelScale *= 2.0f;
    }
    // Taken from the real widths, not from the number of halvings, because integer division drops
    // odd pixels: 3038 becomes 1519, then 759, a ratio of about 4.003 instead of 4.
    const auto ratio = (float) layer.getWidth() / (float) reduced.getWidth();

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (reduced, juce::AffineTransform::scale (ratio).followedBy (placement));
}

// Expects g to carry the canvas transform already, so the clip and the gradient are in canvas
// units and are mirrored along with the rest.
void drawMark (juce::Graphics& g, const Style& style)
{
    const auto& path = Renderer::getLogoMarkPath();
    if (! (style.markOpacity > 0.0f) || path.isEmpty())
        return;

    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (juce::Rectangle<int> (0, 0, 1568, 1374));
    if (g.isClipEmpty())
        return;

    const auto t = Renderer::markTransform();
    // fillPath applies its transform to the path only, so the gradient's end points are moved by
    // the same transform here. They land near (1275, 1099) and (54, -231) on the canvas.
    auto start = juce::Point<float> (27.8022f, 53.1726f).transformedBy (t);
    auto end = juce::Point<float> (26.8688f, -0.2992f).transformedBy (t);
    g.setGradientFill (juce::ColourGradient (style.markColourStart.withMultipliedBrightness (style.brightness).withAlpha (style.markOpacity), start,
                                             style.markColourEnd.withMultipliedBrightness (style.brightness).withAlpha (style.markOpacity), end,
                                             false));
    g.fillPath (path, t);
}
} // namespace

//==============================================================================
void Renderer::fillGlow (juce::Graphics& g, juce::Rectangle<float> area, juce::Point<float> centre, float radiusX, float radiusY,
                         const Style& style)
{
    // Written as a negated comparison so that a NaN intensity is rejected too.
    if (! (style.glowIntensity > 0.0f))
        return;

    const auto colour = style.glowColour.withMultipliedBrightness (style.brightness);
    const auto stopColour = [&] (float factor) { return colour.withAlpha (juce::jlimit (0.0f, 1.0f, style.glowIntensity * factor)); };

    // The distance between the two points sets the radius, so the gradient starts as a circle of
    // radiusY. The constructor takes the first and last stops; the loop below adds those between
    // them.
    juce::ColourGradient gradient (stopColour (glowStops[0].factor), centre, stopColour (glowStops[12].factor),
                                   centre + juce::Point<float> (0.0f, radiusY), true);
    for (int i = 1; i < 12; ++i)
        gradient.addColour (glowStops[i].position, stopColour (glowStops[i].factor));

    juce::FillType fill (gradient);
    // Stretches the circle into an ellipse about its own centre, so the centre stays put: 1844.95
    // / 1627.67 widens it by about 1.13. Near-equal radii need no transform, and a zero radiusY
    // must not be divided by.
    if (std::abs (radiusX - radiusY) > 0.01f && radiusY > 0.0f)
        fill.transform = juce::AffineTransform::scale (radiusX / radiusY, 1.0f, centre.x, centre.y);
    g.setFillType (fill);
    g.fillRect (area);
}

const juce::Path& Renderer::getLogoMarkPath()
{
    // The result is kept even when it is empty, so a drawing that fails to parse is not parsed
    // again; drawMark then skips the mark.
    static const juce::Path mark = buildLargestSvgPath();
    return mark;
}

juce::AffineTransform Renderer::markTransform() noexcept
{
    // Rotation and uniform scale share the values 25.27 and 22.39, so both rows must change
    // together or the mark is skewed.
    return { 25.268988f, 22.390478f, -618.055f, -22.390478f, 25.268988f, 377.967f };
}

juce::AffineTransform Renderer::wavePlacement (const Style& style, int artWidth, int artHeight, float W, float H) noexcept
{
    const auto& art = style.art;
    float scaleX, scaleY, x, y;

    // A positive placementScale selects the explicit placement, which ignores the frame size. Art
    // 1 is 477 pixels high, so it ends at 2004.827 + 477 × 0.99974, about 2481.7, just past the
    // canvas bottom.
    if (art.placementScale > 0.0f)
    {
        scaleX = scaleY = art.placementScale;
        x = art.placementX;
        y = art.placementY;
    }
    else
    {
        // Cancels the uneven canvas stretch. A 1754 × 2481 frame scales x by 0.5 and y by 1, so
        // aspect is 0.5 and the art is scaled equally both ways on screen. The lower limits avoid
        // a division by zero and a vanishing height.
        const auto aspect = art.keepAspect ? juce::jmax (0.01f, (W / canvasWidth) / juce::jmax (H / canvasHeight, 1.0e-4f)) : 1.0f;
        const auto perPixel = art.widthFraction * canvasWidth / (float) juce::jmax (1, artWidth);
        scaleX = perPixel;
        scaleY = aspect * perPixel;
        x = art.left;
        // Puts the art's bottom edge bottomOverhang × aspect below the canvas. Art 2 at aspect 1
        // is about 941 units high, so its top is at 2481 + 350 - 941 = 1890. Scaling the overhang
        // as well keeps the same share of the art cut off.
        y = art.bottomOverhang * aspect + canvasHeight - (float) artHeight * aspect * perPixel;
    }

    // Flips the art in advance; the flip in canvasTransform then cancels this one, and an art
    // pixel p ends up at x + scaleX × p, unmirrored.
    if (style.mirrored && art.keepOrientation)
        return { -scaleX, 0.0f, canvasWidth - x, 0.0f, scaleY, y };
    return { scaleX, 0.0f, x, 0.0f, scaleY, y };
}

juce::Image Renderer::composeFrame (const Style& style, const juce::Image& waveLayer, int width, int height)
{
    if (width < 1 || height < 1)
        return {};

    const auto W = (float) width, H = (float) height;
    // Over an opaque background the picture is opaque: 24-bit pixels are copied, not blended.
    const auto background = style.backgroundColour.withMultipliedBrightness (style.brightness);
    juce::Image frame (background.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, width, height, true);
    juce::Graphics g (frame);

    // Filled in frame pixels, so it has to come before the canvas transform is added.
    g.setColour (background);
    g.fillRect (0, 0, width, height);

    g.addTransform (canvasTransform (style, W, H));
    drawWaveLayer (g, style, waveLayer, W, H);

    const juce::Rectangle<float> canvas (canvasWidth, canvasHeight);
    // The order matters from here: the glows tint the wave layer beneath them, and the mark goes
    // on top. Mirroring applies here too, so the glow at x 2823 appears at canvas x 685 in a
    // mirrored picture.
    fillGlow (g, canvas, { 2823.27f, 2277.92f }, 1844.95f, 1627.67f, style);
    fillGlow (g, canvas, { 295.64f, 1500.63f }, 1546.51f, 1546.51f, style);
    drawMark (g, style);
    return frame;
}

//==============================================================================
Painter::Painter (juce::Component& ownerComponent, const WaveArt& waveArt, float brightnessFactor, bool mirror)
    : owner (ownerComponent), brightness (brightnessFactor), mirrored (mirror), art (waveArt)
{
    style.art = art;
    // No notification here: onLayerChanged is not set yet and the owner is still being
    // constructed.
    refreshFromTheme (false);
    Theme::ThemeManager::getInstance().addChangeListener (this);
}

Painter::~Painter()
{
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    // Makes the weak references held by pending cache callbacks return null, so a build that
    // finishes later does not reach this object.
    masterReference.clear();
    waveLayer = {};
    frameCache = {};
}

void Painter::refreshFromTheme (bool notify)
{
    auto& cache = WaveLayerCache::getInstance();
    style = Style::fromTheme (Theme::ThemeManager::getInstance().seeds, mirrored, brightness);
    style.art = art;
    frameCache = {};

    auto layer = cache.getWaveIfReady (style);

    // The default theme differs from the art only by the brightness factor: build that layer
    // here, so the very first frame shows it instead of the untinted art.
    const auto brightnessOnly = style.waveNeedsRetint() && Theme::Detail::isDefaultSeedSet (style.seeds) && style.shadowLift <= 1e-4f;
    // Builds on the calling thread, so it is limited to this one case; other themes wait for the
    // worker.
    if (brightnessOnly && ! layer.isValid() && ! cache.hasFailed (art))
    {
        layer = cache.buildThemedWave (style);
        cache.storeLayer (style, layer);
    }

    waveLayer = layer;
    layerReady = layer.isValid();
    if (! layerReady)
    {
        // Stands in until the themed layer arrives. layerReady stays false, which lets
        // ensureWaveLayer ask for the real one.
        waveLayer = cache.hasFailed (art) ? juce::Image() : decodeArt (art);
        ensureWaveLayer();
    }

    if (notify)
    {
        if (owner.isShowing())
            owner.repaint();
        if (onLayerChanged)
            onLayerChanged();
    }
}

void Painter::ensureWaveLayer()
{
    // Called from every paint and visibility change, so these checks must stay cheap and keep
    // repeated calls from queuing more work. A theme change during a build is not lost:
    // layerSettled asks again.
    if (layerReady || owner.getWidth() < 1 || owner.getHeight() < 1 || requestOutstanding)
        return;

    auto& cache = WaveLayerCache::getInstance();
    if (cache.hasFailed (art))
        return;

    // Set before the call, so that a callback running inside it would still find the flag to
    // clear.
    requestOutstanding = true;
    // A copy, because style may change before the worker is done; layerSettled compares the two.
    const auto requested = style;
    cache.buildThemedWaveAsync (requested, [weak = juce::WeakReference<Painter> (this), requested]
                                {
                                    if (auto* painter = weak.get())
                                        painter->layerSettled (requested);
                                });
}

void Painter::layerSettled (const Style& requested)
{
    // Must be cleared first, or the ensureWaveLayer calls below would return at once. If the
    // current theme's layer was meanwhile found in the cache, layerReady makes them do nothing.
    requestOutstanding = false;

    // The theme moved on while this was built: ask for the current one.
    if (! style.waveLayerEquals (requested))
    {
        ensureWaveLayer();
        return;
    }

    auto& cache = WaveLayerCache::getInstance();
    const auto layer = cache.getWaveIfReady (requested);
    // Either the art failed, and the wave is dropped for good, or the cache does not hold the
    // layer, and it is requested again.
    if (! layer.isValid())
    {
        layerReady = false;
        if (cache.hasFailed (art))
            waveLayer = {};
        else
            ensureWaveLayer();
        return;
    }

    if (layer.getPixelData() != waveLayer.getPixelData())
        waveLayer = layer;
    layerReady = true;
    frameCache = {};
    owner.repaint();
    if (onLayerChanged)
        onLayerChanged();
}

void Painter::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshFromTheme (true);
}

void Painter::paint (juce::Graphics& g)
{
    const auto w = owner.getWidth(), h = owner.getHeight();
    // Asked here as well because the owner may have had no area when the theme was read.
    ensureWaveLayer();
    if (w < 1 || h < 1)
        return;

    // Composes at physical resolution: 400 units at scale 1.5 give a 600-pixel frame, drawn back
    // at 400 / 600. Scales below 1 count as 1.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto W = juce::roundToInt ((float) w * scale), H = juce::roundToInt ((float) h * scale);

    if (! (frameCache.isValid() && frameCache.getWidth() == W && frameCache.getHeight() == H))
        frameCache = Renderer::composeFrame (style, waveLayer, W, H);

    if (! frameCache.isValid())
    {
        g.setColour (style.backgroundColour.withMultipliedBrightness (style.brightness));
        g.fillRect (0, 0, w, h);
        return;
    }

    if (g.isClipEmpty())
        return;

    juce::Graphics::ScopedSaveState save (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (frameCache, juce::AffineTransform::scale ((float) w / (float) W, (float) h / (float) H));
}

void prebuildWaveLayer (const Theme::ThemeSeeds& seeds, const WaveArt& art)
{
    // The brightness must match the one the pictures use, since waveLayerEquals compares it;
    // mirroring is not compared.
    auto style = Style::fromTheme (seeds, true, 1.15f);
    style.art = art;
    WaveLayerCache::getInstance().buildThemedWaveAsync (style, {});
}
} // namespace HeroBackground

//==============================================================================
QuorvaleHeroBackground::QuorvaleHeroBackground (const HeroBackground::WaveArt& art)
    : BackgroundStyleBase (true), painter (*this, art)
{
    // Reads onAppearanceChanged when called, so the host may set it after construction.
    painter.onLayerChanged = [this]
    {
        if (onAppearanceChanged)
            onAppearanceChanged();
    };
}

// Unhooked before the members are destroyed, because the callback captures this object.
QuorvaleHeroBackground::~QuorvaleHeroBackground() { painter.onLayerChanged = nullptr; }

void QuorvaleHeroBackground::visibilityChanged()
{
    if (isShowing())
        painter.ensureWaveLayer();
}

void QuorvaleHeroBackground::paint (juce::Graphics& g)
{
    // The clip has to be in place before the painter draws, as the frame covers the full
    // rectangle.
    applyRoundedClipIfEnabled (g);
    painter.paint (g);
}
