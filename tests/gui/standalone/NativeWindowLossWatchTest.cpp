/*
 * Checks that the watch reports a native window destroyed by another client, and reports it once.
 * Each test shows a real window, attaches a watch with a counting callback, and has an external
 * command destroy the window. The message loop is pumped between the steps, since the watch
 * reports through it.
 */
#include <gtest/gtest.h>

#include "standalone/NativeWindowLossWatch.h"
#include "support/TestSupport.h"
#include "support/WindowManagerProbe.h"

namespace native_window_loss_watch_test
{
using namespace mendora::test;
using WindowManagerProbe::windowId;

struct ShownWindow : public juce::DocumentWindow
{
    ShownWindow() : juce::DocumentWindow ("loss watch", juce::Colours::darkgrey, juce::DocumentWindow::closeButton, true)
    {
        setUsingNativeTitleBar (true);
        centreWithSize (300, 200);
        setVisible (true);
    }
};

// What xdotool's windowclose does: XDestroyWindow from another client.
void destroyFromOutside (juce::Component& window)
{
    runToEnd ("xdotool windowclose " + windowId (window));
}

TEST (NativeWindowLossWatch, ReportsAWindowDestroyedFromOutsideOnce)
{
    ShownWindow window;
    int losses = 0;
    NativeWindowLossWatch watch (window, [&] { ++losses; });
    pumpMessages (200);
    ASSERT_EQ (losses, 0);

    ASSERT_FALSE (windowId (window).isEmpty());
    destroyFromOutside (window);
    EXPECT_TRUE (pumpUntil ([&] { return losses > 0; }, 5'000)) << "the destroyed window was not reported";
    // Keeps pumping after the first report so that a second one would have time to show up in the
    // count.
    pumpMessages (300);
    EXPECT_EQ (losses, 1);
}

TEST (NativeWindowLossWatch, FollowsTheNewWindowWhenJuceReplacesItsOwn)
{
    ShownWindow window;
    int losses = 0;
    NativeWindowLossWatch watch (window, [&] { ++losses; });
    // The id is kept to prove that the title bar switches really gave a different native window;
    // without that the test would show nothing about following.
    const auto first = windowId (window);

    // Switching the title bar makes JUCE destroy its window and make a new one.
    window.setUsingNativeTitleBar (false);
    window.setUsingNativeTitleBar (true);
    ASSERT_NE (windowId (window), first);
    pumpMessages (500);
    EXPECT_EQ (losses, 0) << "JUCE's own replacement was taken for a loss";

    destroyFromOutside (window);
    EXPECT_TRUE (pumpUntil ([&] { return losses > 0; }, 5'000)) << "the replacement window was not watched";
    EXPECT_EQ (losses, 1);
}

TEST (NativeWindowLossWatch, ReportsNothingOnceDeleted)
{
    ShownWindow window;
    int losses = 0;
    auto watch = std::make_unique<NativeWindowLossWatch> (window, [&] { ++losses; });
    pumpMessages (200);
    // The window outlives the watch here, so its loss happens with nobody left to report it.
    watch.reset();

    destroyFromOutside (window);
    pumpMessages (500);
    EXPECT_EQ (losses, 0);
}
} // namespace native_window_loss_watch_test
