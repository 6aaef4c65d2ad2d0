/*
 * Composes two animated backgrounds on a shared canvas. The first cross-fades two grain images
 * that are kept between paints and stay usable only for one size, pixel scale and frame index, so
 * a change in any of these redraws them. The second collects samples on its timer, turns each full
 * block into smoothed bin levels, and leaves it to the paint to average those into bands and ease
 * the column heights. Both paints must get true from the canvas's begin before they compose, and
 * finish with present.
 */
#include "ui/backgrounds/NoiseGrainBackground.h"

#include "processor/rings/SharedFFTBuffer.h"
#include "ui/backgrounds/BackgroundPainting.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using namespace BackgroundPainting;

// One drifting glow: cx, cy and ax, ay are the middle and the reach of the drift as fractions of
// width and height. The radius is a fraction of the width, offset is in radians, and peak is an
// opacity that the paint scales by 0.7 to 1.3.
struct GrainGlow
{
    float cx, cy, ax, ay, offset, speed, radius, peak;
};

constexpr GrainGlow grainGlows[5] = { { 0.3f, 0.3f, 0.2f, 0.15f, 0.0f, 0.15f, 0.4f, 0.15f },
                                      { 0.7f, 0.5f, 0.15f, 0.2f, 1.0f, 0.12f, 0.35f, 0.12f },
                                      { 0.5f, 0.7f, 0.18f, 0.12f, 2.0f, 0.18f, 0.3f, 0.1f },
                                      { 0.2f, 0.6f, 0.12f, 0.18f, 0.5f, 0.14f, 0.25f, 0.08f },
                                      { 0.8f, 0.2f, 0.1f, 0.15f, 1.5f, 0.16f, 0.28f, 0.1f } };

constexpr float hzPerBin = 43.06640625f; // 1,024 points at 44.1 kHz, whatever the actual rate
// Shared by two tests: the timer compares single bins with it, the band targets compare band
// averages. A lone loud bin can therefore keep the timer fast while the columns stay down.
constexpr float quietDb = -35.0f;
} // namespace

//==============================================================================
NoiseGrainBackground::~NoiseGrainBackground()
{
    currentFrameImage = {};
    nextFrameImage = {};
}

void NoiseGrainBackground::resized()
{
    currentFrameImage = {};
    nextFrameImage = {};
    // An index of -1 marks an image as unusable, so the next paint that composes renders both
    // frames at the new size.
    currentFrameIndex = nextFrameIndex = -1;
    repaint();
}

// Linear congruential step; the unsigned state wraps by design. Bits 16 to 30 give 0 to 32767, so
// the result lies in [0, 1) and never reaches 1. The state is mutable and shared by the renders,
// which is why each pass seeds it first.
float NoiseGrainBackground::nextRandom() const noexcept
{
    rngState = rngState * 1103515245u + 12345u;
    return (float) ((rngState >> 16) & 0x7FFFu) / 32768.0f;
}

void NoiseGrainBackground::renderNoiseToImage (juce::Image& target, int width, int height, unsigned seed, float scale) const
{
    // An empty area leaves the target as it was.
    if (width <= 0 || height <= 0)
        return;

    const auto pixelWidth = juce::roundToInt ((float) width * scale), pixelHeight = juce::roundToInt ((float) height * scale);
    // A matching image is only cleared, which saves an allocation whenever a frame is replaced at
    // the same size.
    if (target.isValid() && target.getWidth() == pixelWidth && target.getHeight() == pixelHeight)
        target.clear (target.getBounds());
    else
        target = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());

    juce::Graphics g (target);
    // Drawing stays in unscaled units, so the random sequence depends on width and height but not
    // on the scale: a frame has the same grains at each pixel density.
    g.addTransform (juce::AffineTransform::scale (scale));
    const juce::Colour palette[5] = { TemplateConstantsV2::Atmospheric::OVERLAY_GRAD_1, TemplateConstantsV2::Atmospheric::DODGE_PRIMARY,
                                      TemplateConstantsV2::Atmospheric::WAVY_SET_2, TemplateConstantsV2::Atmospheric::RADIAL_UPPER_1,
                                      TemplateConstantsV2::Text::PRIMARY };

    rngState = seed;
    // The inclusive bounds cover a remainder at the edge: a width of 100 gives columns 0 to 33,
    // the last one starting at x = 99.
    for (int j = 0; j <= height / 3; ++j)
    {
        for (int i = 0; i <= width / 3; ++i)
        {
            // About 8 % of the cells get a grain. An empty cell uses one random number and a
            // filled one four, so adding or dropping a call changes the rest of the frame.
            if (nextRandom() > 0.08f)
                continue;

            // Separate initialisers run from left to right; as arguments of one call their order
            // would be open and the frame could differ between compilers.
            const auto d2 = nextRandom(), d3 = nextRandom(), d4 = nextRandom();
            // Opacity runs from 0.03 to 0.11; the tenth of the grains with d3 above 0.9 gets 2.5
            // times that, up to about 0.275.
            auto alpha = 0.03f + 0.08f * d2;
            if (d3 > 0.9f)
                alpha *= 2.5f;
            g.setColour (withAlpha (palette[(int) (5.0f * d4) % 5], alpha));
            g.fillRect (3 * i, 3 * j, 3, 3);
        }
    }

    // A second seed makes the specks independent of how many numbers the grains used up.
    rngState = seed + 42000u;
    // The product is taken in 64 bits so that large sizes can't overflow. One speck falls on each
    // 8,000 units of area: 800 × 600 gives 60.
    const auto area = (juce::int64) width * (juce::int64) height;
    if (area >= 8000)
    {
        const auto count = (int) (area / 8000);
        for (int s = 0; s < count; ++s)
        {
            const auto e1 = nextRandom(), e2 = nextRandom(), e3 = nextRandom(), e4 = nextRandom(), e5 = nextRandom();
            const auto d = 2.0f + 4.0f * e3;
            g.setColour (withAlpha (palette[(int) (5.0f * e5) % 5], 0.02f + 0.06f * e4));
            g.fillEllipse (e1 * (float) width, e2 * (float) height, d, d);
        }
    }
}

void NoiseGrainBackground::paint (juce::Graphics& g)
{
    keepTicking();
    const auto w = getWidth(), h = getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * phase;
    const auto p = AtmospherePalette::themed();

    applyRoundedClipIfEnabled (g);
    // When begin returns false nothing is composed, and the grain images and their indices stay
    // untouched.
    if (! canvas.begin (g, w, h, frameSignature (phase)))
        return;

    const juce::Colour glowColours[5] = { p.radialLarge, p.radialMedium2, p.radialSmall, p.dodgePrimary, p.wavySet2 };
    std::array<juce::ColourGradient, 5> glows;
    for (int i = 0; i < 5; ++i)
    {
        const auto& glow = grainGlows[i];
        // The vertical part runs at 0.8 of the horizontal angle, so the path is not a plain
        // ellipse. For the first glow at t = 0 the centre is (0.3 W, 0.45 H) and the opacity 0.15
        // × 1.0.
        const auto angle = glow.speed * t + glow.offset;
        glows[(size_t) i] = glowGradient (glowColours[i], glow.peak * (0.7f + 0.6f * (0.5f + 0.5f * std::sin (0.5f * (float) i + 0.3f * t))),
                                          { (glow.cx + glow.ax * std::sin (angle)) * W, (glow.cy + glow.ay * std::cos (0.8f * angle)) * H },
                                          glow.radius * W);
    }
    canvas.fillBackdrop (p.base, glows.data(), (int) glows.size());

    // A new grain frame every four seconds, cross-faded over the middle 70 % of each frame.
    const auto f = phase * 15.0f;
    // Fifteen grain frames fit in one unit of phase; m is the frame's index and u the progress
    // through it. A phase of 0.1 gives f = 1.5, m = 1, u = 0.5 and a blend of 0.5.
    const auto m = (int) f;
    const auto u = f - (float) m;
    float blend = 0.0f;
    if (u > 0.85f)
        blend = 1.0f;
    else if (u >= 0.15f)
    {
        // Smoothstep: its slope is zero at both ends, so the fade joins the holds at 0 and 1
        // without a jerk. As each frame ends on a blend of 1, the next image is already the one
        // showing when it becomes current.
        const auto v = (u - 0.15f) / 0.7f;
        blend = v * v * (3.0f - 2.0f * v);
    }

    // The grain is stored in pixels, so a new scale makes both images stale even if the
    // component's size is the same.
    if (canvas.getScale() != grainScale)
    {
        currentFrameIndex = nextFrameIndex = -1;
        grainScale = canvas.getScale();
    }
    if (currentFrameIndex != m)
    {
        // The next frame becomes the current one: only the new next frame is drawn.
        if (nextFrameIndex == m)
        {
            // The visible runs describe one particular image and must be swapped with it. The
            // outgoing image becomes the buffer for the new next frame.
            std::swap (currentFrameImage, nextFrameImage);
            std::swap (currentFrameRuns, nextFrameRuns);
        }
        else
        {
            // Reached on the first paint, after a reset or when the phase skips a frame. The seed
            // formula must match the one for the next frame, or a frame would look different
            // depending on which way it was reached.
            renderNoiseToImage (currentFrameImage, w, h, (unsigned) m * 7919u + 12345u, grainScale);
            currentFrameRuns = BackgroundCanvas::VisibleRuns::of (currentFrameImage);
        }
        currentFrameIndex = m;
        nextFrameIndex = -1;
    }
    if (nextFrameIndex != m + 1)
    {
        renderNoiseToImage (nextFrameImage, w, h, (unsigned) (m + 1) * 7919u + 12345u, grainScale);
        nextFrameRuns = BackgroundCanvas::VisibleRuns::of (nextFrameImage);
        nextFrameIndex = m + 1;
    }

    if (blend < 1.0f)
        canvas.blendImage (currentFrameImage, 1.0f - blend, &currentFrameRuns);
    if (blend > 0.0f)
        canvas.blendImage (nextFrameImage, blend, &nextFrameRuns);

    // The band is 20 px high and y0 is its lower edge, so it starts just above the top and wraps
    // once it has left the bottom. Its opacity rises over the upper 10 px and holds over the rest.
    const auto y0 = std::fmod (100.0f * t, H + 20.0f);
    canvas.blendGradient (juce::ColourGradient (p.overlayGrad1.withAlpha ((juce::uint8) 0), 0.0f, y0 - 20.0f,
                                                withAlphaByte (p.overlayGrad1, 8), 0.0f, y0 - 10.0f, false),
                          juce::Rectangle<float> (0.0f, (float) (int) (y0 - 20.0f), W, 20.0f));

    canvas.present (g, darkOverlay(), true);
}

//==============================================================================
NoiseGrainBackgroundLabs::NoiseGrainBackgroundLabs (bool isStatic) : BackgroundStyleBase (isStatic) {}

// Gives the same count as the paint's columns 0 to n until the cap: 800 px make 26 bands. The cap
// keeps the count within the band arrays.
int NoiseGrainBackgroundLabs::bandCountForWidth (float width) noexcept
{
    const auto n = (int) (width / 32.0f);
    return juce::jlimit (0, maxBands - 1, n) + 1;
}

// Band edges are spaced by equal ratios, and both returned bins are inclusive, so neighbours can
// share one. Of 64 bands the first spans 120 to 128.95 Hz, which is bin 2 at both ends, and is
// widened to { 2, 3 }.
std::pair<int, int> NoiseGrainBackgroundLabs::binRangeOfBand (int band, int bandCount) noexcept
{
    const auto count = (float) juce::jmax (1, bandCount);
    const auto lowHz = 120.0f * std::pow (100.0f, (float) band / count);
    const auto highHz = 120.0f * std::pow (100.0f, (float) (band + 1) / count);
    const auto lastBin = fftSize / 2 - 1;
    const auto low = juce::jlimit (0, lastBin, (int) std::floor (lowHz / hzPerBin));
    auto high = juce::jlimit (low, lastBin, (int) std::floor (highHz / hzPerBin));
    if (high == low)
        high = juce::jmin (low + 1, lastBin);
    return { low, high };
}

void NoiseGrainBackgroundLabs::pushSample (float sample) noexcept
{
    // Needs fifoIndex below fftSize; runFft sets it back to 0 after each full block, which keeps
    // this write in bounds. The blocks don't overlap.
    fifo[(size_t) fifoIndex++] = sample;
    if (fifoIndex == fftSize)
        runFft();
}

void NoiseGrainBackgroundLabs::runFft() noexcept
{
    // The transform works in place and needs a buffer of twice its size. The upper half is cleared
    // of what the previous run left there.
    std::copy (fifo.begin(), fifo.end(), fftData.begin());
    std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);
    window.multiplyWithWindowingTable (fftData.data(), (size_t) fftSize);
    fft.performFrequencyOnlyForwardTransform (fftData.data(), false);

    for (size_t k = 0; k < smoothedSpectrumDb.size(); ++k)
    {
        const auto magnitude = fftData[k];
        // A magnitude of 512 reads as 0 dB and 51.2 as -20 dB; zero is caught before the
        // logarithm.
        auto level = magnitude > 0.0f ? 20.0f * std::log10 (magnitude / 512.0f) : -100.0f;
        // Each smoothed value feeds into the next one, so a single NaN let through here would stay
        // in its bin for good.
        level = std::isfinite (level) ? juce::jlimit (-100.0f, 0.0f, level) : -100.0f;
        auto& smoothed = smoothedSpectrumDb[k];
        // Rises faster than it falls: a bin at -60 dB that meets -20 moves to -44, while one at
        // -20 that meets -60 moves only to -26.
        smoothed += (level > smoothed ? 0.4f : 0.15f) * (level - smoothed);
    }

    spectrumReady = true;
    fifoIndex = 0;
}

void NoiseGrainBackgroundLabs::drainSpectrum()
{
    if (spectrumSource == nullptr)
        return;

    // A record that stays torn after one retry ends the drain; it is read again next tick.
    spectrumSource->drain (SharedVisualization::SharedFFTBuffer::Background, 512,
                           [this] (const RingPayloads::StereoPair::Values& frame)
                           {
                               const auto sample = (frame.left + frame.right) * 0.5f;
                               // One non-finite sample would spread through the transform to the
                               // whole block, so it counts as silence.
                               pushSample (std::isfinite (sample) ? sample : 0.0f);
                           });
}

void NoiseGrainBackgroundLabs::timerCallback()
{
    if (stopWhenOffScreen() || paused.load())
        return;

    drainSpectrum();

    // Something plays while any bin is above the quiet level. (Looking at every eighth bin
    // only would take a pure tone between them for silence and slow the display down.)
    const auto active = spectrumReady
                        && std::any_of (smoothedSpectrumDb.begin(), smoothedSpectrumDb.end(), [] (float db) { return db > quietDb; });

    // The slower interval also delays the return to the fast one, since activity is only looked
    // for on a tick.
    const auto interval = active ? 100 : 500;
    if (interval != timerIntervalMs)
    {
        timerIntervalMs = interval;
        setAnimationTimerInterval (interval);
    }

    phase = computePhaseNow();
    repaint();
}

// Needs a count from 1 to maxBands, as bandCountForWidth gives. Bands past the count keep their
// old levels until the component is wide enough to show them again.
void NoiseGrainBackgroundLabs::updateBandTargets (int bandCount)
{
    if (! spectrumReady)
    {
        std::fill (bandTargets.begin(), bandTargets.begin() + bandCount, 0.01f);
    }
    else
    {
        std::array<float, maxBands> levels {};
        float highest = -100.0f, lowest = 0.0f;
        for (int b = 0; b < bandCount; ++b)
        {
            const auto [low, high] = binRangeOfBand (b, bandCount);
            float sum = 0.0f;
            for (int k = low; k <= high; ++k)
                sum += smoothedSpectrumDb[(size_t) k];
            levels[(size_t) b] = sum / (float) (high - low + 1);
            highest = juce::jmax (highest, levels[(size_t) b]);
            lowest = juce::jmin (lowest, levels[(size_t) b]);
        }

        // The lowest band maps to 0 and the highest to at most 0.8: with averages from -60 to -20
        // dB, a band at -40 gets 0.4. A spread below 1 dB is divided by 1, which avoids dividing
        // by zero and blowing up tiny differences.
        for (int b = 0; b < bandCount; ++b)
            bandTargets[(size_t) b] = highest < quietDb ? 0.0f
                                                        : 0.8f * (levels[(size_t) b] - lowest) / juce::jmax (highest - lowest, 1.0f);
    }

    for (int b = 0; b < bandCount; ++b)
    {
        auto& level = bandLevels[(size_t) b];
        const auto target = bandTargets[(size_t) b];
        // From 0 towards 0.8 the first step reaches 0.24; from 0.8 towards 0 it only comes down to
        // 0.736.
        level += (target > level ? 0.3f : 0.08f) * (target - level);
    }
}

void NoiseGrainBackgroundLabs::paint (juce::Graphics& g)
{
    keepTicking();
    namespace B = TemplateConstantsV2::AtmosphericB;
    const auto w = getWidth(), h = getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * phase;

    // The bands take one easing step per frame composed (not per repaint of the window).
    applyRoundedClipIfEnabled (g);
    // The glow scale belongs in the signature because it changes the picture without moving the
    // phase.
    if (! canvas.begin (g, w, h, frameSignature (phase, { glowScale })))
        return;

    const auto a1 = 0.12f + 0.08f * std::sin (0.5f * t);
    canvas.fillBackdrop (B::BASE, { glowGradient (B::RADIAL_LARGE, a1, { (0.5f + 0.35f * std::sin (0.25f * t)) * W, (0.5f + 0.3f * std::cos (0.2f * t)) * H }, 0.4f * W),
                         glowGradient (B::RADIAL_MEDIUM_2, 0.6f * a1, { (0.7f + 0.2f * std::cos (0.18f * t)) * W, (0.3f + 0.25f * std::sin (0.22f * t)) * H }, 0.28f * W) });

    const auto n = (int) (W / 32.0f);
    updateBandTargets (bandCountForWidth (W));

    const auto rows = (int) ((H * 0.5f) / 13.0f);
    const juce::Colour columnPalette[4] = { B::OVERLAY_GRAD_1, B::WAVY_SET_2, B::RADIAL_UPPER_1, B::DODGE_PRIMARY };
    const auto glowA = TemplateConstantsV2::CorePalette::PURPLE_MAGENTA;
    const auto glowB = TemplateConstantsV2::CorePalette::LEFT_CHANNEL;

    // Every cell has the same shape at a whole-pixel distance from the middle row when the scale
    // is whole: the outline and the body are rasterised once and stamped.
    const auto scale = canvas.getScale();
    // Cells are 32 and 13 units apart, which a whole scale turns into whole pixels. An odd height
    // puts the middle row on a half pixel, but the reference cell shares that fraction, so the
    // offsets stay whole.
    const auto stamped = scale == std::round (scale);
    const juce::Rectangle<float> referenceCell (0.0f, H * 0.5f, 28.0f, 10.0f);
    const auto& outlineStamp = canvas.stampFor (0, [&]
    {
        juce::Path cell, outline;
        cell.addRoundedRectangle (referenceCell, 3.0f);
        juce::PathStrokeType (1.0f).createStrokedPath (outline, cell, {}, scale);
        return canvas.toPixels (outline);
    });
    const auto& bodyStamp = canvas.stampFor (1, [&]
    {
        juce::Path body;
        body.addRoundedRectangle (referenceCell, 2.0f);
        return canvas.toPixels (body);
    });

    for (int c = 0; rows >= 0 && c <= n; ++c)
    {
        // Columns past the 64th repeat the last band.
        const auto q = juce::jmin (c, maxBands - 1);
        const auto level = bandLevels[(size_t) q];
        // Each half has rows + 1 cells: with 11 of them a level of 0.4 lights 4, and the top level
        // of 0.8 lights 8.
        const auto lit = (int) (level * (float) (rows + 1));
        const auto base = columnPalette[q % 4];
        const auto outlineAlpha = 0.15f + 0.1f * (0.5f + 0.5f * std::sin (0.15f * (float) c + 0.5f * t));
        const auto dim = base.interpolatedWith (B::WAVY_SET_2, 0.25f);
        const auto bright = base.interpolatedWith (B::DODGE_PRIMARY, 0.75f);

        auto drawCell = [&] (float x, float y, bool isLit, float s)
        {
            const juce::Rectangle<float> cell (x, y, 28.0f, 10.0f);
            const auto offset = ((cell.getPosition() - referenceCell.getPosition()) * scale).roundToInt();
            auto blendCell = [&] (juce::Colour colour, const BackgroundStamp& stamp, bool outlineOnly)
            {
                if (stamped)
                {
                    canvas.blendStamp (colour, stamp, offset);
                    return;
                }

                // At a fractional scale the offsets may fall between pixels, so each cell is built
                // in place. The radii, 3 for the outline and 2 for the body, must match those of
                // the stamps.
                juce::Path shape;
                shape.addRoundedRectangle (cell, outlineOnly ? 3.0f : 2.0f);
                canvas.blendShape (colour, outlineOnly ? canvas.strokeOf (shape, juce::PathStrokeType (1.0f)) : canvas.shapeOf (shape));
            };

            if (! isLit)
            {
                blendCell (withAlpha (base, outlineAlpha), outlineStamp, true);
                return;
            }

            blendCell (withAlpha (dim.interpolatedWith (bright, s), 0.03f * (0.5f + 0.6f * s * level)), bodyStamp, false);
            // s grows towards the tip of the lit part: with 4 lit cells it runs from 0.45 to 0.89.
            // The test only drops the glow from the innermost cells of columns with 24 or more
            // lit.
            if (s > 0.2f)
            {
                blendCell (withAlpha (glowA, 0.25f * s * glowScale), bodyStamp, false);
                blendCell (withAlpha (glowB, 0.15f * s * glowScale), bodyStamp, false);
            }
        };

        for (int k = 1; k <= rows + 1; ++k)
            drawCell (32.0f * (float) c, H * 0.5f - 13.0f * (float) k, k - 1 < lit, std::sqrt ((float) k / (float) (lit + 1)));

        // The lower half counts its columns from the right, so the picture is turned by half a
        // turn: the lowest band stands at the left above the middle and at the right below it.
        for (int j = 0; j <= rows; ++j)
            drawCell (32.0f * (float) (n - c), H * 0.5f + 13.0f * (float) j, j < lit, std::sqrt ((float) (j + 1) / (float) (lit + 1)));
    }

    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (B::RADIAL_MEDIUM_1, 15), 0.0f, H, withAlphaByte (B::RADIAL_ROAM, 8), W, 0.0f, false));
    canvas.present (g, darkOverlay(), true);
}
