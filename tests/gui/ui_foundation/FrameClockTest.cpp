// The editor's frame clock: frames only for enabled subscribers on screen, the clock itself
// stopped while none is, and subscribers that come and go during a frame.
#include "support/OnScreenTestSupport.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"

#include "ui/foundation/FrameClock.h"

#include <gtest/gtest.h>

namespace frame_clock_test
{
using namespace mendora::test;
using namespace mendora::test::ui;

/** Two views on one page of a window, each with a subscription that counts its frames. */
struct TwoViews : ::testing::Test
{
    juce::Component root, page, first, second;
    int firstFrames = 0, secondFrames = 0;
    std::unique_ptr<FrameClock::Subscription> firstClock, secondClock;
    std::unique_ptr<TestWindow> window;

    TwoViews()
    {
        root.setSize (200, 200);
        page.setBounds (0, 0, 200, 200);
        first.setBounds (0, 0, 50, 50);
        second.setBounds (60, 0, 50, 50);
        page.addAndMakeVisible (first);
        page.addAndMakeVisible (second);
        root.addAndMakeVisible (page);
        firstClock = std::make_unique<FrameClock::Subscription> (first, [this] { ++firstFrames; });
        secondClock = std::make_unique<FrameClock::Subscription> (second, [this] { ++secondFrames; });
    }

    FrameClock& clock() { return firstClock->getClock(); }
};

TEST_F (TwoViews, OneClockRunsOnlyWhileAnEnabledViewIsOnScreen)
{
    EXPECT_FALSE (clock().isRunning()) << "nothing is on the desktop yet";
    EXPECT_EQ (&clock(), &secondClock->getClock()) << "every view shares the one clock";

    window = std::make_unique<TestWindow> (root, 200, 200);
    EXPECT_TRUE (firstClock->isTicking() && secondClock->isTicking());
    EXPECT_TRUE (clock().isRunning());
    EXPECT_EQ (clock().getNumTicking(), 2);

    firstClock->setEnabled (false);
    EXPECT_TRUE (clock().isRunning());
    const auto before = std::pair (firstFrames, secondFrames);
    clock().deliverFrame();
    EXPECT_EQ (firstFrames, before.first) << "a disabled view takes no frame";
    EXPECT_EQ (secondFrames, before.second + 1);

    second.setVisible (false);
    EXPECT_FALSE (clock().isRunning()) << "the last ticking view hid: the clock stops";

    firstClock->setEnabled (true);
    EXPECT_TRUE (clock().isRunning());
    page.setVisible (false);
    EXPECT_FALSE (clock().isRunning()) << "a page covered by another page";
    page.setVisible (true);
    second.setVisible (true);
    EXPECT_EQ (clock().getNumTicking(), 2);

    window.reset();
    EXPECT_FALSE (clock().isRunning());
}

TEST_F (TwoViews, MinimisingTheWindowStopsTheClockAndRestoringResumesIt)
{
    window = std::make_unique<TestWindow> (root, 200, 200);
    ScopedMinimisedWindows minimised;

    minimised.set (root, true);
    EXPECT_FALSE (firstClock->isTicking() || secondClock->isTicking());
    EXPECT_FALSE (clock().isRunning());

    const auto before = firstFrames;
    pumpMessages (5 * FrameClock::frameIntervalMs);
    EXPECT_EQ (firstFrames, before) << "no frames while minimised";

    minimised.set (root, false);
    EXPECT_TRUE (clock().isRunning());
    EXPECT_TRUE (pumpUntil ([&] { return firstFrames > before && secondFrames > 0; }, 2000)) << "the timer delivers frames again";
}

TEST_F (TwoViews, AFrameMayDeleteAnotherSubscriber)
{
    window = std::make_unique<TestWindow> (root, 200, 200);

    // The first view's frame deletes the second's subscription: the second is not called
    // after it went, and the clock stops with the last ticking subscriber.
    int deletedCalls = 0;
    firstClock = std::make_unique<FrameClock::Subscription> (first, [this] { secondClock.reset(); });
    secondClock = std::make_unique<FrameClock::Subscription> (second, [&deletedCalls] { ++deletedCalls; });

    juce::SharedResourcePointer<FrameClock> clock;
    ASSERT_EQ (clock->getNumTicking(), 2);
    clock->deliverFrame();
    EXPECT_EQ (deletedCalls, 0);
    EXPECT_EQ (clock->getNumTicking(), 1);

    firstClock.reset();
    EXPECT_FALSE (clock->isRunning());
}
TEST_F (TwoViews, FramesFollowAnotherWindowWhenTheViewThatGaveThemHides)
{
    // Each view in a window of its own: frames ride one window's vertical blank, and when that
    // window's view stops ticking the other window's blank takes over.
    juce::Component otherRoot;
    otherRoot.setSize (100, 100);
    page.removeChildComponent (&second);
    second.setTopLeftPosition (0, 0);
    otherRoot.addAndMakeVisible (second);
    window = std::make_unique<TestWindow> (root, 200, 200);
    ui::TestWindow otherWindow (otherRoot, 100, 100);
    ASSERT_EQ (clock().getNumTicking(), 2);

    for (auto* hidden : { &first, &second })
    {
        hidden->setVisible (false);
        auto& shown = hidden == &first ? secondFrames : firstFrames;
        const auto before = shown;
        EXPECT_TRUE (clock().isRunning());
        EXPECT_TRUE (pumpUntil ([&] { return shown >= before + 3; }, 2000)) << "the other window's blank brings frames";
        hidden->setVisible (true);
    }

    otherRoot.removeChildComponent (&second);
}

TEST (FrameClockCadence, FramesComeEvery16MsOnAverageAndNeverTwicePerBlank)
{
    // Blanks of a display at a rate, for one second after a start: how many frames they bring.
    struct Case { double blankHz; int frames; };
    for (const auto c : { Case { 100.0, 63 }, Case { 60.0, 60 }, Case { 144.0, 63 }, Case { 30.0, 30 } })
    {
        FrameClock clock;
        int frames = 0;
        const auto interval = 1000.0 / c.blankHz;
        for (double t = 1000.0; t < 2000.0 - 0.5 * interval; t += interval)
            frames += clock.takeFrameDueAt (t) ? 1 : 0;
        EXPECT_NEAR (frames, c.frames, 1) << c.blankHz << " Hz";
    }

    // After a pause (no blanks for a while) the schedule starts afresh instead of catching up.
    FrameClock clock;
    EXPECT_TRUE (clock.takeFrameDueAt (1000.0));
    EXPECT_FALSE (clock.takeFrameDueAt (1010.0));
    EXPECT_TRUE (clock.takeFrameDueAt (1500.0));
    EXPECT_FALSE (clock.takeFrameDueAt (1510.0)) << "one frame for the late blank, not a burst";
    EXPECT_TRUE (clock.takeFrameDueAt (1520.0));
}
} // namespace frame_clock_test
