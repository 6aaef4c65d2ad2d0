#include "BackgroundTestSupport.h"

#include "ui/backgrounds/AtmosphericBackground.h"
#include "ui/backgrounds/BackgroundStyleBase.h"
#include "ui/backgrounds/DotMatrixBackground.h"

#include <gtest/gtest.h>

namespace background_animation_test
{
using namespace background_test;

TEST (BackgroundAnimation, StaticStylesRunNoTimerAndStayAtPhaseZero)
{
    ManualClock clock;
    DotMatrixBackground style (true);
    EXPECT_FALSE (style.isAnimationTimerRunning());
    EXPECT_TRUE (style.isPaused());

    ManualClock::set (1000 + 90'000);
    style.timerCallback();
    style.resumeAnimation();
    EXPECT_FLOAT_EQ (style.getPhase(), 0.0f);
    EXPECT_FALSE (style.isAnimationTimerRunning());
    EXPECT_TRUE (style.isPaused());
}

TEST (BackgroundAnimation, PhaseIsMinutesSinceConstructionAndWrapsAtOneHundred)
{
    ManualClock clock;
    DotMatrixBackground style (false);
    mendora::test::ui::TestWindow window (style, 40, 30);
    EXPECT_EQ (style.getAnimationTimerInterval(), 100);

    const struct
    {
        juce::uint32 elapsedMs;
        float phase;
    } cases[] = { { 0, 0.0f }, { 30'000, 0.5f }, { 5'999'940, 99.999f }, { 6'000'000, 0.0f }, { 6'060'000, 1.0f } };

    for (auto c : cases)
    {
        ManualClock::set (1000 + c.elapsedMs);
        style.timerCallback();
        EXPECT_NEAR (style.getPhase(), c.phase, 1e-3f) << c.elapsedMs;
    }
}

TEST (BackgroundAnimation, ResumingContinuesFromTheRealTimeNotFromWherePaused)
{
    ManualClock clock;
    juce::Component parent;
    DotMatrixBackground style (false);
    AtmosphericBackground orbs (false);
    parent.addAndMakeVisible (style);
    parent.addAndMakeVisible (orbs);
    mendora::test::ui::TestWindow window (parent, 40, 30);

    ManualClock::set (1000 + 60'000);
    style.timerCallback();
    orbs.timerCallback();
    style.pauseAnimation();
    orbs.pauseAnimation();
    EXPECT_TRUE (style.isPaused() && orbs.isPaused());

    // Ticks while paused change nothing.
    ManualClock::set (1000 + 90'000);
    style.timerCallback();
    orbs.timerCallback();
    EXPECT_NEAR (style.getPhase(), 1.0f, 1e-4f);
    EXPECT_NEAR (orbs.getPhase(), 1.0f, 1e-4f);

    // The base style catches up at its next tick, the orbs at once (their posted call). The
    // real timers may tick while messages are pumped, so the base is looked at before that.
    style.resumeAnimation();
    orbs.resumeAnimation();
    EXPECT_NEAR (style.getPhase(), 1.0f, 1e-4f);
    mendora::test::pumpMessages (20);
    EXPECT_NEAR (orbs.getPhase(), 1.5f, 1e-4f);
    style.timerCallback();
    EXPECT_NEAR (style.getPhase(), 1.5f, 1e-4f);
    EXPECT_TRUE (style.isAnimationTimerRunning() && orbs.isAnimationTimerRunning());
}

TEST (BackgroundAnimation, OffScreenStylesStopTickingAndPickUpWhenShownOrPaintedAgain)
{
    ManualClock clock;
    juce::Component parent;
    DotMatrixBackground style (false);
    AtmosphericBackground orbs (false);
    parent.addAndMakeVisible (style);
    parent.addAndMakeVisible (orbs);
    mendora::test::ui::TestWindow window (parent, 40, 30);
    ASSERT_TRUE (style.isAnimationTimerRunning() && orbs.isAnimationTimerRunning());

    // Hidden (a still host shows a snapshot, another page is up): the next tick stops the timer
    // and leaves the phase alone.
    style.setVisible (false);
    orbs.setVisible (false);
    ManualClock::set (1000 + 30'000);
    style.timerCallback();
    orbs.timerCallback();
    EXPECT_FALSE (style.isAnimationTimerRunning() || orbs.isAnimationTimerRunning());
    EXPECT_FLOAT_EQ (style.getPhase(), 0.0f);

    // Shown again: ticking again, at the phase of the real time.
    style.setVisible (true);
    orbs.setVisible (true);
    EXPECT_TRUE (style.isAnimationTimerRunning() && orbs.isAnimationTimerRunning());
    style.timerCallback();
    EXPECT_NEAR (style.getPhase(), 0.5f, 1e-4f);

    // The window off screen (its peer gone, as when minimised): ticks stop; the repaint that
    // comes with the window's return starts them again.
    parent.setVisible (false);
    style.timerCallback();
    orbs.timerCallback();
    EXPECT_FALSE (style.isAnimationTimerRunning() || orbs.isAnimationTimerRunning());
    parent.setVisible (true);
    (void) recordPaint (style);
    (void) recordPaint (orbs);
    EXPECT_TRUE (style.isAnimationTimerRunning() && orbs.isAnimationTimerRunning());
}

TEST (BackgroundAnimation, StylesDestroyedWithARepaintPendingLeaveNothingBehind)
{
    juce::Component parent;
    {
        auto style = std::make_unique<DotMatrixBackground> (false);
        parent.addChildComponent (*style);
        style->pauseAnimation();
        style->resumeAnimation();
    }
    {
        auto orbs = std::make_unique<AtmosphericBackgroundLabs> (false);
        parent.addChildComponent (*orbs);
        orbs->pauseAnimation();
        orbs->resumeAnimation();
    }
    mendora::test::pumpMessages (20);
    SUCCEED();
}
} // namespace background_animation_test
