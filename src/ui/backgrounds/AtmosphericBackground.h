#pragma once

#include "ui/backgrounds/BackgroundCanvas.h"
#include "ui/backgrounds/BackgroundPainting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The orb styles: six glowing orbs on independent orbits, two faint turning bars of light, a
    diagonal tint, three sets of wavy lines and the veil. They keep their animation mechanics
    themselves rather than in BackgroundStyleBase, and unlike it they jump to the phase of the
    real time at once when resumed. The two classes differ only in their palette. */
class AtmosphericBackgroundCore : public juce::Component,
                                  private juce::Timer
{
public:
    ~AtmosphericBackgroundCore() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** A hidden style keeps no frame images; one shown again picks up its animation. */
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** The frame the style composed at its last paint (before the veil). */
    const BackgroundCanvas& getCanvas() const noexcept { return canvas; }

    void pauseAnimation();
    void resumeAnimation();

    bool isPaused() const noexcept { return paused.load(); }
    bool isStatic() const noexcept { return staticMode.load(); }
    bool isAnimationTimerRunning() const noexcept { return isTimerRunning(); }
    float getPhase() const noexcept { return phase; }
    void setPhase (float newPhase) noexcept { phase = newPhase; }
    /** One tick: the phase for the current time and a repaint; off screen (hidden, or the window
        minimised) the timer stops instead, until the style is shown or painted again. */
    void timerCallback() override;

    bool roundedClipEnabled = false;
    float cornerRadius = 15.0f;

protected:
    AtmosphericBackgroundCore (bool isStatic, bool fixedPalette);

private:
    /** A style being painted is on screen: an animation whose timer stopped off screen ticks again. */
    void keepTicking();

    float phase = 0.0f;
    BackgroundCanvas canvas;
    std::atomic<bool> paused;
    std::atomic<bool> staticMode;
    const juce::int64 startTimeMs;
    const bool usesFixedPalette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtmosphericBackgroundCore)
};

/** "Orbs": the theme's atmosphere colours. */
class AtmosphericBackground final : public AtmosphericBackgroundCore
{
public:
    explicit AtmosphericBackground (bool isStatic) : AtmosphericBackgroundCore (isStatic, false) {}
};

/** "Orbs B": the fixed colours, the same under every theme. */
class AtmosphericBackgroundLabs final : public AtmosphericBackgroundCore
{
public:
    explicit AtmosphericBackgroundLabs (bool isStatic) : AtmosphericBackgroundCore (isStatic, true) {}
};
