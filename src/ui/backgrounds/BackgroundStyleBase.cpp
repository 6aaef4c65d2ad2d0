/*
 * Drives a background's animation from the millisecond clock: each timer tick that finds it
 * showing and not paused turns the time since construction into a phase and repaints, so late
 * ticks drop frames without slowing the motion. A tick off screen stops the timer; becoming
 * visible or gaining a showing parent starts it again unless the style is static or paused.
 */
#include "ui/backgrounds/BackgroundStyleBase.h"

#include "ui/backgrounds/BackgroundPainting.h"

#include <cmath>

namespace
{
std::atomic<BackgroundStyleBase::MillisecondClock> testClock { nullptr };
} // namespace

void BackgroundStyleBase::setClockForTesting (MillisecondClock clock) noexcept { testClock.store (clock); }

juce::uint32 BackgroundStyleBase::currentMilliseconds() noexcept
{
    // Loaded once, so a clock cleared between the test and the call cannot leave a null pointer to
    // call.
    if (auto clock = testClock.load())
        return clock();
    return juce::Time::getMillisecondCounter();
}

// One unit of phase is a minute, wrapping at 100: 90000 ms gives 1.5 and 6030000 ms gives 0.5.
float BackgroundStyleBase::phaseBetween (juce::int64 startMs, juce::uint32 nowMs) noexcept
{
    const auto elapsed = static_cast<float> (static_cast<juce::int64> (nowMs) - startMs);
    return std::fmod (elapsed / 1000.0f / 60.0f, 100.0f);
}

BackgroundStyleBase::BackgroundStyleBase (bool isStatic)
    : paused (isStatic), staticMode (isStatic), startTimeMs (static_cast<juce::int64> (currentMilliseconds()))
{
    if (! isStatic)
        startTimer (animationIntervalMs);
}

BackgroundStyleBase::~BackgroundStyleBase()
{
    stopTimer();
    onAppearanceChanged = nullptr;
}

float BackgroundStyleBase::computePhaseNow() const noexcept { return phaseBetween (startTimeMs, currentMilliseconds()); }

void BackgroundStyleBase::timerCallback()
{
    // The off-screen test comes first so that a paused style also gives up its timer once hidden.
    if (stopWhenOffScreen() || paused.load())
        return;

    phase = computePhaseNow();
    repaint();
}

void BackgroundStyleBase::setAnimationTimerInterval (int milliseconds)
{
    tickIntervalMs = milliseconds;
    startTimer (milliseconds);
}

bool BackgroundStyleBase::stopWhenOffScreen()
{
    if (isShowing())
        return false;

    stopTimer();
    return true;
}

void BackgroundStyleBase::keepTicking()
{
    if (! staticMode.load() && ! paused.load() && ! isTimerRunning())
        startTimer (tickIntervalMs);
}

void BackgroundStyleBase::postGuardedRepaint()
{
    // The repaint runs later from the message queue, by which time the component may be deleted;
    // the safe pointer then reads null.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<BackgroundStyleBase> (this)]
                                     {
                                         if (safe != nullptr && safe->getParentComponent() != nullptr)
                                             safe->repaint();
                                     });
}

void BackgroundStyleBase::pauseAnimation()
{
    if (paused.load() || staticMode.load())
        return;

    paused.exchange (true);
    postGuardedRepaint();
}

void BackgroundStyleBase::resumeAnimation()
{
    if (staticMode.load())
        return;

    // The start time stays put, so the phase jumps ahead by the time spent paused.
    paused.exchange (false);
    if (! isTimerRunning())
        startTimer (animationIntervalMs);
    postGuardedRepaint();
}

void BackgroundStyleBase::visibilityChanged()
{
    // Under a hidden parent the component is still visible itself, so its canvas is kept.
    if (! isVisible())
        canvas.release();
    else if (isShowing())
        keepTicking();
}

void BackgroundStyleBase::parentHierarchyChanged()
{
    if (isShowing())
        keepTicking();
}

void BackgroundStyleBase::setUnderlay (BackgroundCanvas::UnderlayPainter painter)
{
    canvas.setUnderlay (std::move (painter));
    repaint();
}

void BackgroundStyleBase::invalidateUnderlay()
{
    canvas.invalidateUnderlay();
    repaint();
}

void BackgroundStyleBase::applyRoundedClipIfEnabled (juce::Graphics& g) const
{
    BackgroundPainting::clipToRoundedBounds (g, getLocalBounds().toFloat(), roundedClipEnabled, cornerRadius);
}
