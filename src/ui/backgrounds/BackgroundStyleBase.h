#pragma once

#include "ui/backgrounds/BackgroundCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

/** What every background style shares: an animation phase that a 100 ms timer advances
    (minutes since construction, modulo 100), pause and static flags, an optional rounded clip,
    and a callback through which a style tells its host that its picture changed for a reason
    other than the timer.

    A style made static never runs a timer and always draws its phase-0 frame. Pausing keeps the
    timer but makes its ticks do nothing; resuming continues with the phase of the real time
    since construction. Message thread only. */
class BackgroundStyleBase : public juce::Component,
                            private juce::Timer
{
public:
    /** The period of the animation ticks, shared with styles that run their own timer. */
    static constexpr int animationIntervalMs = 100;

    explicit BackgroundStyleBase (bool staticMode);
    ~BackgroundStyleBase() override;

    void pauseAnimation();
    void resumeAnimation();

    bool isPaused() const noexcept { return paused.load(); }
    bool isStatic() const noexcept { return staticMode.load(); }
    bool isAnimationTimerRunning() const noexcept { return isTimerRunning(); }
    int getAnimationTimerInterval() const noexcept { return getTimerInterval(); }
    float getPhase() const noexcept { return phase; }

    /** Draws the frame of the given phase from the next paint on (render tools, tests). The
        next timer tick replaces it unless the style is paused or static. */
    void setPhase (float newPhase) noexcept { phase = newPhase; }

    /** Styles draw from the size at paint time: a resize only asks for a new frame. */
    void resized() override { repaint(); }

    /** A hidden style keeps no frame images; one shown again picks up its animation. */
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** What lies behind the style on screen, for a see-through style whose host knows it
        (BackgroundCanvas::setUnderlay): its frames then come out opaque. An empty painter removes it. */
    void setUnderlay (BackgroundCanvas::UnderlayPainter painter);
    /** Paints the underlay again at the next frame (what lies behind changed its look). */
    void invalidateUnderlay();
    bool hasUnderlay() const noexcept { return canvas.hasUnderlay(); }

    /** The frame the style composed at its last paint (tests look at it before the veil). */
    const BackgroundCanvas& getCanvas() const noexcept { return canvas; }

    /** One animation tick: the phase for the current time, then a repaint. A style that is not
        on screen (hidden, or its window minimised) stops its timer instead; it starts again when
        the style is shown or painted. */
    void timerCallback() override;

    /** Reduces the clip to the rounded rectangle of the component when rounded corners are on
        and the radius is above 0; every style calls it first in its paint. */
    void applyRoundedClipIfEnabled (juce::Graphics& g) const;

    /** Set by the host; called when the picture changed outside the timer. */
    std::function<void()> onAppearanceChanged;
    bool roundedClipEnabled = false;
    float cornerRadius = 15.0f;

    //==============================================================================
    /** The monotonic millisecond counter the phase is measured with. Tests replace it so that
        they can set the time instead of waiting; nullptr restores the framework's counter. */
    using MillisecondClock = juce::uint32 (*)();
    static void setClockForTesting (MillisecondClock clock) noexcept;
    static juce::uint32 currentMilliseconds() noexcept;

    /** Minutes between two counter readings, modulo 100 (the difference taken as a signed
        64-bit number, then as float). */
    static float phaseBetween (juce::int64 startMs, juce::uint32 nowMs) noexcept;

protected:
    /** The phase for the current time; what the timer stores. */
    float computePhaseNow() const noexcept;

    /** Restarts the animation timer with another interval (styles that slow down when idle). */
    void setAnimationTimerInterval (int milliseconds);

    /** For a tick: stops the timer and returns true when the style is not on screen. */
    bool stopWhenOffScreen();

    /** Every style's paint calls it first: a style being painted is on screen, so an animation
        whose timer stopped while it was off screen ticks again. */
    void keepTicking();

    float phase = 0.0f;
    BackgroundCanvas canvas;
    std::atomic<bool> paused;
    std::atomic<bool> staticMode;
    const juce::int64 startTimeMs;
    /** The interval the animation runs at (a style may slow it down). */
    int tickIntervalMs = animationIntervalMs;

private:
    void postGuardedRepaint();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundStyleBase)
};
