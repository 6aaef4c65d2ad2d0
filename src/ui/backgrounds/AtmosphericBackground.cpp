/*
 * Composes a frame from a single phase, which a timer moves along with the clock. A tick on screen
 * stores the phase and asks for a repaint; paint turns it into an angle t, and the orbs, bars and
 * lines take place, size and opacity from sines of t, so the same phase, size and palette give the
 * same picture. The canvas has to begin before anything is blended and present after the last
 * layer. Pausing leaves the timer ticking idly, going off screen stops it, and painting or showing
 * the style starts it again unless it is paused or static.
 */
#include "ui/backgrounds/AtmosphericBackground.h"

#include "ui/backgrounds/BackgroundStyleBase.h"

#include <cmath>

namespace
{
using namespace BackgroundPainting;

/** An orb: a radial gradient whose transparent end lies on the diagonal (cx + R, cy + R), so
    the fill stops at about 29 % of the centre alpha and leaves a soft rim. */
void fillOrb (BackgroundCanvas& canvas, juce::Colour colour, float alpha, float cx, float cy, float radius)
{
    // The outer stop is the same colour at zero alpha, the two-stop form for which the canvas uses
    // its own radial filler instead of the renderer's lookup table.
    canvas.blendGradient (juce::ColourGradient (withAlpha (colour, alpha), cx, cy,
                                                colour.withAlpha ((juce::uint8) 0), cx + radius, cy + radius, true),
                          canvas.ellipseOf ({ cx - radius, cy - radius, 2.0f * radius, 2.0f * radius }));
}

/** A bar of light: a rectangle centred on (cx, cy), turned by the angle, filled corner to corner
    from the colour at the alpha to the colour at alpha × endFactor. */
void fillBar (BackgroundCanvas& canvas, juce::Colour colour, float alpha, float endFactor, float cx, float cy,
              float angle, float width, float height)
{
    const auto turn = juce::AffineTransform::rotation (angle, cx, cy);
    const juce::Rectangle<float> bar (cx - width * 0.5f, cy - height * 0.5f, width, height);
    juce::Path shape;
    shape.addRectangle (bar);
    shape.applyTransform (turn);
    // Both gradient ends take the same turn as the rectangle, so the fade stays fixed to the bar's
    // corners at any angle.
    canvas.blendGradient (juce::ColourGradient (withAlpha (colour, alpha), bar.getTopLeft().transformedBy (turn),
                                                withAlpha (colour, endFactor * alpha), bar.getBottomRight().transformedBy (turn), false),
                          canvas.shapeOf (shape));
}

// Draws set i as a bundle of 12, 16 or 20 lines between two drifting ends. The 2.1 · i added to
// the time keeps the three sets from moving in step.
void paintWaveSet (BackgroundCanvas& canvas, const juce::Colour colour, int i, float t, float W, float H)
{
    const auto fi = (float) i;
    const auto ti = t + 2.1f * fi;
    const auto xa = W * (0.1f + 0.8f * (0.5f + 0.5f * std::sin (0.3f * ti)));
    const auto ya = H * (0.2f + 0.6f * (0.5f + 0.5f * std::cos (0.25f * ti)));
    const auto xe = W * (0.2f + 0.7f * (0.5f + 0.5f * std::sin (0.4f * ti)));
    const auto ye = H * (0.3f + 0.5f * (0.5f + 0.5f * std::cos (0.35f * ti)));
    // Stays between 0.005 H and 0.025 H, so it never reaches zero and the lines keep their order
    // down the bundle: 2 to 10 pixels at a height of 400.
    const auto spacing = H * (0.015f + 0.01f * std::sin (0.8f * ti));
    const auto k = 0.015f + 0.01f * std::cos (0.9f * ti);
    const auto b = 0.08f + 0.02f * fi;
    const int lineCount = 12 + 4 * i;

    for (int j = 0; j < lineCount; ++j)
    {
        const auto fj = (float) j;
        const auto d = 0.3f * std::sin (0.6f * ti + 0.4f * fj) * (fj / (float) lineCount) * W;
        const auto amplitude = (1.0f + 0.6f * std::sin (1.1f * ti + 0.3f * fj)) * (3.0f + 0.8f * fj);
        const auto offset = 1.2f * ti + 0.4f * fj + 1.5f * fi;
        const auto x0 = xa + 0.1f * d, y0 = ya + fj * spacing;
        // Lines sit 0.8 times as far apart here as at the start, so the bundle narrows towards
        // this end.
        const auto x1 = xe + 0.05f * d, y1 = ye + 0.8f * fj * spacing;

        juce::Path path;
        path.startNewSubPath (x0, y0);
        for (int n = 1; n <= 50; ++n)
        {
            const auto v = (float) n / 50.0f;
            // The wave's angle follows the horizontal distance covered, not v alone, so a longer
            // line shows more waves rather than stretched ones.
            path.lineTo (x0 + v * (x1 - x0), y0 + v * (y1 - y0) + amplitude * std::sin (v * (x1 - x0) * k + offset));
        }

        const auto alpha = juce::jlimit (0.0f, 1.0f, b + (0.5f + 0.5f * std::sin (1.2f * ti + 0.3f * fj + 0.8f * fi)) * (0.25f - 0.008f * fj - b));
        canvas.blendShape (withAlpha (colour, alpha),
                           canvas.strokeOf (path, juce::PathStrokeType (0.8f + 0.15f * fj + 0.5f * std::sin (2.3f * ti + 0.2f * fj),
                                                                        juce::PathStrokeType::mitered, juce::PathStrokeType::butt)));
    }
}
} // namespace

AtmosphericBackgroundCore::AtmosphericBackgroundCore (bool isStatic, bool fixedPalette)
    : paused (isStatic), staticMode (isStatic),
      startTimeMs (static_cast<juce::int64> (BackgroundStyleBase::currentMilliseconds())),
      usesFixedPalette (fixedPalette)
{
    // A static style gets no timer here, and keepTicking() and resumeAnimation() refuse it one
    // later, so its phase changes only through setPhase().
    if (! isStatic)
        startTimer (BackgroundStyleBase::animationIntervalMs);
}

AtmosphericBackgroundCore::~AtmosphericBackgroundCore() { stopTimer(); }

void AtmosphericBackgroundCore::timerCallback()
{
    if (! isShowing())
    {
        stopTimer();
        return;
    }
    // The timer keeps running while paused on screen; only the phase and the repaint are held
    // back.
    if (paused.load())
        return;

    // Worked out from the start time instead of being stepped, so late or missed ticks do not slow
    // the motion.
    phase = BackgroundStyleBase::phaseBetween (startTimeMs, BackgroundStyleBase::currentMilliseconds());
    repaint();
}

void AtmosphericBackgroundCore::pauseAnimation()
{
    if (paused.load() || staticMode.load())
        return;

    paused.exchange (true);
    // The repaint is queued for the message thread. The component may be deleted or taken out of
    // its parent before it runs, hence the safe pointer and the parent check.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AtmosphericBackgroundCore> (this)]
                                     {
                                         if (safe != nullptr && safe->getParentComponent() != nullptr)
                                             safe->repaint();
                                     });
}

void AtmosphericBackgroundCore::resumeAnimation()
{
    if (staticMode.load())
        return;

    paused.exchange (false);
    const auto resumedPhase = BackgroundStyleBase::phaseBetween (startTimeMs, BackgroundStyleBase::currentMilliseconds());
    // The timer may have stopped off screen during the pause, and keepTicking() does not restart a
    // paused style, so it has to be started here.
    if (! isTimerRunning())
        startTimer (BackgroundStyleBase::animationIntervalMs);

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AtmosphericBackgroundCore> (this), resumedPhase]
                                     {
                                         if (safe != nullptr && safe->getParentComponent() != nullptr)
                                         {
                                             // The phase is a plain float, unlike the atomic
                                             // flags, so it is written in the queued callback on
                                             // the message thread.
                                             safe->phase = resumedPhase;
                                             safe->repaint();
                                         }
                                     });
}

// A repaint is enough: the canvas compares its frame with the new size when it begins and
// reallocates it.
void AtmosphericBackgroundCore::resized() { repaint(); }

void AtmosphericBackgroundCore::visibilityChanged()
{
    // isVisible() reads this component's own flag, while isShowing() also depends on its parents.
    // Hiding a parent therefore releases nothing here, and being made visible under a hidden
    // parent does not start the timer.
    if (! isVisible())
        canvas.release();
    else if (isShowing())
        keepTicking();
}

void AtmosphericBackgroundCore::parentHierarchyChanged()
{
    if (isShowing())
        keepTicking();
}

void AtmosphericBackgroundCore::keepTicking()
{
    // A running timer is left alone because starting it again resets its countdown, and frequent
    // paints could then keep putting off the next tick.
    if (! staticMode.load() && ! paused.load() && ! isTimerRunning())
        startTimer (BackgroundStyleBase::animationIntervalMs);
}

void AtmosphericBackgroundCore::paint (juce::Graphics& g)
{
    keepTicking();
    const auto w = getWidth(), h = getHeight();
    const auto W = (float) w, H = (float) h;
    const auto t = twoPi * phase;
    const auto palette = usesFixedPalette ? AtmospherePalette::fixed() : AtmospherePalette::themed();

    // The clip has to come before begin(), which may itself draw the kept frame to g.
    clipToRoundedBounds (g, { W, H }, roundedClipEnabled, cornerRadius);
    // False is no error: either the size is empty, or the signature is unchanged and the canvas
    // has already drawn its last frame again.
    if (! canvas.begin (g, w, h, frameSignature (phase)))
        return;
    // A newly allocated frame is not cleared, so this fill has to come before the blends.
    canvas.fillAll (palette.base);

    // Orb 1 and orb 6 pulse together (f).
    const auto f = 0.5f + 0.5f * std::sin (0.8f * t);
    {
        const auto u = t * (0.35f + 0.15f * std::sin (0.15f * t));
        // The radius swings between 0.05 W and 0.25 W, for example 20 to 100 pixels at a width of
        // 400.
        fillOrb (canvas, palette.radialLarge, 0.1f + 0.4f * f, W * (0.5f + 0.35f * std::sin (0.5f * u)),
                 H * (0.5f + 0.25f * std::sin (u)), 0.25f * W * (0.6f + 0.4f * std::sin (1.7f * t)));
    }
    {
        // Ranges from -0.05 W to 0.35 W; a negative value puts the orb on the opposite side of the
        // centre. Using W on both axes keeps the orbit round in a wide view.
        const auto m = W * (0.15f + 0.2f * std::sin (0.06f * t));
        const auto colour = palette.radialMedium1.interpolatedWith (palette.radialMedium2, 0.5f + 0.5f * std::sin (1.1f * t));
        fillOrb (canvas, colour, 0.15f + 0.25f * (0.5f + 0.5f * std::cos (1.4f * t)), 0.5f * W + m * std::cos (0.3f * t),
                 0.5f * H + m * std::sin (0.3f * t), W * (0.2f + 0.1f * std::cos (2.3f * t)));
    }
    fillOrb (canvas, palette.radialSmall, 0.1f + 0.4f * (0.5f + 0.5f * std::sin (3.4f * t)),
             W * (0.5f + 0.3f * std::sin (1.85f * t) + 0.1f * std::cos (1.05f * t)),
             H * (0.5f + 0.2f * std::cos (1.05f * t) + 0.15f * 0.7f * std::sin (2.65f * t)),
             W * (0.08f + 0.12f * (0.5f + 0.5f * std::sin (2.1f * t))));
    fillOrb (canvas, palette.radialRoam, 0.05f + 0.2f * (0.5f + 0.5f * std::sin (0.9f * t)),
             W * (0.2f + 0.6f * (0.5f + 0.5f * std::sin (0.3f * t))), H * (0.3f + 0.4f * (0.5f + 0.5f * std::cos (0.21f * t))),
             W * (0.18f + 0.08f * std::sin (1.9f * t)));
    fillOrb (canvas, palette.radialUpper1, 0.08f + 0.15f * (0.5f + 0.5f * std::cos (1.1f * t)),
             W * (0.7f + 0.2f * std::sin (0.32f * t)), H * (0.2f + 0.2f * std::cos (0.24f * t)),
             W * (0.12f + 0.06f * std::sin (1.3f * t)));
    // The centre's height runs from -0.1 H to 0.4 H, so it can leave the top edge; the canvas
    // clips the shape to the frame.
    fillOrb (canvas, palette.radialUpper2, 0.06f + 0.12f * f, W * (0.8f + 0.15f * std::cos (0.3f * t)),
             H * (0.15f + 0.25f * std::sin (0.225f * t)), W * (0.09f + 0.04f * std::cos (1.7f * t)));

    {
        const auto k = 0.5f + 0.5f * std::sin (0.4f * t);
        // The same k moves x and y, so the bar slides along a diagonal from (0.2 W, 0.3 H) to (0.8
        // W, 0.7 H) with a small circle of radius 0.08 W on top.
        const auto cx = W * (0.2f + 0.6f * k) + 0.08f * W * std::cos (1.2f * t);
        const auto cy = H * (0.3f + 0.4f * k) + 0.08f * W * std::sin (1.2f * t);
        const auto s = 0.5f + 0.8f * (0.5f + 0.5f * std::sin (1.8f * t));
        fillBar (canvas, palette.dodgePrimary, 0.08f + 0.12f * (0.5f + 0.5f * std::sin (2.1f * t)), 0.2f, cx, cy,
                 (0.8f + 0.4f * std::sin (0.6f * t)) * t * 0.15f, 0.12f * W * s, 0.06f * H * s);
    }
    {
        const auto m = W * (0.25f + 0.15f * std::sin (0.5f * t));
        fillBar (canvas, palette.dodgeSecondary, 0.06f + 0.05f * (0.5f + 0.5f * std::cos (1.6f * t)), 0.3f,
                 0.5f * W + m * std::sin (0.7f * t), H * (0.7f + 0.1f * std::cos (0.21f * t)), -0.8f * t * 0.12f,
                 W * (0.08f + 0.04f * std::cos (3.1f * t)), H * (0.04f + 0.02f * std::sin (2.7f * t)));
    }

    // Kept as a picture and rebuilt only when size or colours change. It is not blended at once
    // but just before the next shape, so it lies over the orbs and bars and beneath the waves.
    canvas.blendCachedGradient (0, juce::ColourGradient (withAlphaByte (palette.overlayGrad1, 0x14), W, H,
                                                         withAlphaByte (palette.overlayGrad2, 0x08), 0.0f, 0.0f, false));

    const juce::Colour waveColours[] = { palette.wavySet0, palette.wavySet1, palette.wavySet2 };
    for (int i = 0; i < 3; ++i)
        paintWaveSet (canvas, waveColours[i], i, t, W, H);

    // Passing true declares the frame opaque, so the canvas leaves it unveiled and applies the
    // veil while drawing; a kept frame can be drawn again without darkening twice.
    canvas.present (g, darkOverlay(), true);
}
