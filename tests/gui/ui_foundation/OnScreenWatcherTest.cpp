/*
 * Checks when a watcher counts a view as on screen: its window must be open and not minimised, the
 * view and its parents visible, and no covering sheet may hide it. The fixture builds the
 * component tree without a window, so each test opens its own and then changes one condition after
 * another. The shared counter goes up with each callback, so it tells how many flips were
 * reported, not only what the last state was.
 */
#include "support/OnScreenTestSupport.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"

#include "ui/foundation/OnScreenWatcher.h"

#include <gtest/gtest.h>

namespace on_screen_watcher_test
{
using namespace mendora::test;
using namespace mendora::test::ui;

/** A view two levels down in a window, with a watcher that counts its calls. */
struct WatchedView : ::testing::Test
{
    juce::Component root, page, view;
    std::unique_ptr<TestWindow> window;
    int changes = 0;
    // Declared last so that it is destroyed first: it watches the view and its callback writes to
    // the counter, so both have to outlive it.
    std::unique_ptr<OnScreenWatcher> watcher;

    WatchedView()
    {
        root.setSize (200, 200);
        page.setBounds (0, 0, 200, 200);
        view.setBounds (10, 10, 50, 50);
        page.addAndMakeVisible (view);
        root.addAndMakeVisible (page);
        watcher = std::make_unique<OnScreenWatcher> (view, [this] { ++changes; });
    }
};

TEST_F (WatchedView, IsOnScreenOnlyInsideAVisibleWindow)
{
    EXPECT_FALSE (watcher->isOnScreen()) << "not on the desktop yet";

    window = std::make_unique<TestWindow> (root, 200, 200);
    EXPECT_TRUE (watcher->isOnScreen());
    EXPECT_EQ (changes, 1);

    window.reset();
    EXPECT_FALSE (watcher->isOnScreen());
    EXPECT_EQ (changes, 2);
}

TEST_F (WatchedView, FollowsTheVisibilityOfEveryParentAndReparenting)
{
    window = std::make_unique<TestWindow> (root, 200, 200);
    ASSERT_TRUE (watcher->isOnScreen());

    page.setVisible (false);
    EXPECT_FALSE (watcher->isOnScreen());
    page.setVisible (true);
    EXPECT_TRUE (watcher->isOnScreen());

    view.setVisible (false);
    EXPECT_FALSE (watcher->isOnScreen());
    view.setVisible (true);

    page.removeChildComponent (&view);
    EXPECT_FALSE (watcher->isOnScreen());
    root.addAndMakeVisible (view);
    EXPECT_TRUE (watcher->isOnScreen());

    // After the move the old parent no longer counts, the new one does.
    page.setVisible (false);
    EXPECT_TRUE (watcher->isOnScreen());
    // Seven flips: window opened 1, page hidden 2 and shown 3, view hidden 4 and shown 5, view
    // removed 6 and added to the root 7. Hiding its former page adds none.
    EXPECT_EQ (changes, 7);
}

TEST_F (WatchedView, MinimisingTheWindowTakesTheViewOffScreenUntilItIsRestored)
{
    window = std::make_unique<TestWindow> (root, 200, 200);
    ScopedMinimisedWindows minimised;

    minimised.set (root, true);
    EXPECT_FALSE (watcher->isOnScreen());
    minimised.set (root, false);
    EXPECT_TRUE (watcher->isOnScreen());
    EXPECT_EQ (changes, 3);
}
TEST_F (WatchedView, TheMinimisedCheckRestsWhileEveryWindowIsMinimisedUntilOneComesToTheFront)
{
    window = std::make_unique<TestWindow> (root, 200, 200);
    ScopedMinimisedWindows minimised;
    const auto interval = OnScreenWatcher::minimisedPollIntervalMs;

    // Every peer is minimised, not just this fixture's window, because a single window still
    // showing would keep the check running.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        minimised.set (juce::ComponentPeer::getPeer (i)->getComponent(), true);
    pumpMessages (3 * interval);
    EXPECT_TRUE (OnScreenWatcher::isMinimisedCheckResting()) << "nothing on screen, nothing to ask";
    EXPECT_FALSE (watcher->isOnScreen());

    // Restored, as a window manager does it: the window is mapped again and so brought to the front.
    minimised.set (root, false, false);
    pumpMessages (2 * interval);
    EXPECT_FALSE (watcher->isOnScreen()) << "resting, the check asked no window";
    // Called on the peer directly, in place of a window manager. The watcher has to react within
    // this call, as no messages are pumped before the next checks.
    root.getPeer()->handleBroughtToFront();
    EXPECT_TRUE (watcher->isOnScreen());
    EXPECT_FALSE (OnScreenWatcher::isMinimisedCheckResting());

    // Minimising again is found by the check's clock.
    minimised.set (root, true, false);
    EXPECT_TRUE (pumpUntil ([&] { return ! watcher->isOnScreen(); }, 3 * interval));
}

TEST_F (WatchedView, ACoveringOverlayTakesWhatLiesBeneathItOffScreen)
{
    window = std::make_unique<TestWindow> (root, 200, 200);
    juce::Component sheet, onSheet;
    sheet.setBounds (0, 0, 200, 200);
    onSheet.setBounds (5, 5, 20, 20);
    sheet.addAndMakeVisible (onSheet);
    root.addAndMakeVisible (sheet);
    int sheetChanges = 0;
    OnScreenWatcher onSheetWatcher (onSheet, [&] { ++sheetChanges; });
    ASSERT_TRUE (watcher->isOnScreen());

    OnScreenWatcher::setCovering (sheet, true);
    EXPECT_FALSE (watcher->isOnScreen()) << "the view's page lies behind the sheet";
    EXPECT_TRUE (onSheetWatcher.isOnScreen()) << "the sheet's own views show";
    EXPECT_EQ (sheetChanges, 0);
    EXPECT_EQ (changes, 2);

    sheet.toBehind (&page);
    // The sheet's order, bounds and visibility are each followed by a direct poll, so the test
    // need not wait for the timer. The calls to setCovering take effect without one.
    OnScreenWatcher::pollMinimisedWindows();
    EXPECT_TRUE (watcher->isOnScreen()) << "a sheet behind the page covers nothing of it";
    page.toBehind (&sheet);

    // The view spans rows 10 to 60 of the root, so a sheet starting at row 30 leaves its rows 10
    // to 30 uncovered.
    sheet.setBounds (0, 30, 200, 170);
    OnScreenWatcher::pollMinimisedWindows();
    EXPECT_TRUE (watcher->isOnScreen()) << "the view pokes out above the sheet";
    sheet.setBounds (0, 0, 200, 200);

    sheet.setVisible (false);
    OnScreenWatcher::pollMinimisedWindows();
    EXPECT_TRUE (watcher->isOnScreen()) << "a hidden sheet covers nothing";
    sheet.setVisible (true);
    OnScreenWatcher::pollMinimisedWindows();
    EXPECT_FALSE (watcher->isOnScreen());

    OnScreenWatcher::setCovering (sheet, false);
    EXPECT_TRUE (watcher->isOnScreen());
}
} // namespace on_screen_watcher_test
