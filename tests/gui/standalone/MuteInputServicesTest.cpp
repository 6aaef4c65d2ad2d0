/*
 * Checks how the standalone window tells listeners about changes of the input mute, and how scoped
 * message boxes own their alert windows. The mute tests share a fixture that builds a window on
 * fake devices; recording listeners are added to it and the mute is changed directly or notified
 * from a second thread. A call on the message thread reaches listeners at once, while one from
 * another thread is posted and needs the message loop to be pumped. Listeners live on the test's
 * stack or heap, so each test removes them before they go.
 */
#include <gtest/gtest.h>

#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"

#include <thread>

namespace mute_input_services_test
{
using namespace mendora::test;

// Records the value of each call in order and whether the latest one came on the message thread.
// The value is stored before onCall runs, so a listener that removes itself in onCall still shows
// that call.
struct Listener : public CustomStandaloneFilterWindow::MuteInputListener
{
    void muteInputStateChanged (bool isMuted) override
    {
        calls.push_back (isMuted);
        onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

        if (onCall != nullptr)
            onCall();
    }

    std::vector<bool> calls;
    bool onMessageThread = false;
    std::function<void()> onCall;
};

struct MuteServices : public ::testing::Test
{
    StandaloneFakesScope fakes;
    // Declared after the fakes, so it is built once they are in place and destroyed before they
    // are taken down.
    std::unique_ptr<CustomStandaloneFilterWindow> window =
        std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);

    void notifyFromAnotherThread (bool isMuted)
    {
        // The join means the notification has been issued when this returns. The test's own thread
        // has not pumped messages meanwhile, so nothing posted can have been delivered yet.
        std::thread ([this, isMuted] { window->notifyMuteInputListeners (isMuted); }).join();
    }
};

TEST_F (MuteServices, SetMuteInputNotifiesOnlyChanges)
{
    Listener a, b;
    window->addMuteInputListener (&a);
    window->addMuteInputListener (&b);
    // Adding the same listener twice must keep one entry; otherwise a would get each change twice.
    window->addMuteInputListener (&a);
    EXPECT_EQ (window->muteInputListeners.size(), 2);

    window->setMuteInput (true); // already muted
    EXPECT_TRUE (a.calls.empty());

    window->setMuteInput (false);
    // The repeated false is no change, so three calls leave two entries: false, then true.
    window->setMuteInput (false);
    window->setMuteInput (true);
    EXPECT_EQ (a.calls, (std::vector<bool> { false, true }));
    EXPECT_EQ (b.calls, (std::vector<bool> { false, true }));
    EXPECT_TRUE (a.onMessageThread);

    // The audio path follows one message-loop turn later.
    window->setMuteInput (false);
    EXPECT_TRUE (pumpUntil ([&] { return ! window->pluginHolder->muteInputFlag.load(); }, 2000));

    Listener unregistered;
    // Removing a listener that was never added must leave the list as it was.
    window->removeMuteInputListener (&unregistered);
    window->removeMuteInputListener (&a);
    window->removeMuteInputListener (&b);
    EXPECT_TRUE (window->muteInputListeners.isEmpty());
}

TEST_F (MuteServices, ListenerLeavingDuringItsCallDoesNotDisturbTheOthers)
{
    Listener first, second;
    // Changes the listener list while it is being walked; second, which comes after first, must
    // still be called.
    first.onCall = [&] { window->removeMuteInputListener (&first); };
    window->addMuteInputListener (&first);
    window->addMuteInputListener (&second);

    window->setMuteInput (false);
    EXPECT_EQ (first.calls, std::vector<bool> { false });
    EXPECT_EQ (second.calls, std::vector<bool> { false });

    window->setMuteInput (true);
    EXPECT_EQ (first.calls, std::vector<bool> { false });
    EXPECT_EQ (second.calls, (std::vector<bool> { false, true }));
    window->removeMuteInputListener (&second);
}

TEST_F (MuteServices, NotificationFromAnotherThreadArrivesOnTheMessageThread)
{
    Listener listener;
    window->addMuteInputListener (&listener);

    notifyFromAnotherThread (false);
    // Still empty after the thread has ended: the call was posted, not made on that thread.
    EXPECT_TRUE (listener.calls.empty());
    ASSERT_TRUE (pumpUntil ([&] { return ! listener.calls.empty(); }, 2000));
    EXPECT_EQ (listener.calls, std::vector<bool> { false });
    EXPECT_TRUE (listener.onMessageThread);
    window->removeMuteInputListener (&listener);
}

// A listener that is gone by the time a posted notification arrives is not called.
TEST_F (MuteServices, ListenerDeletedBeforeDeliveryIsNotCalled)
{
    auto doomed = std::make_unique<Listener>();
    Listener survivor;
    window->addMuteInputListener (doomed.get());
    window->addMuteInputListener (&survivor);
    // Kept outside the listener so that it can still be read after the listener is deleted.
    std::vector<bool> doomedCalls;
    doomed->onCall = [&] { doomedCalls.push_back (true); };

    notifyFromAnotherThread (false);
    // Removal and deletion both happen before the message loop turns, so the posted notification
    // finds just the survivor.
    window->removeMuteInputListener (doomed.get());
    doomed.reset();

    ASSERT_TRUE (pumpUntil ([&] { return ! survivor.calls.empty(); }, 2000));
    EXPECT_TRUE (doomedCalls.empty());

    // A window that is gone by then calls nobody.
    notifyFromAnotherThread (true);
    window->removeMuteInputListener (&survivor);
    window.reset();
    // Gives the notification posted for the deleted window time to arrive; it must not touch that
    // window.
    pumpMessages (50);
    EXPECT_EQ (survivor.calls, std::vector<bool> { false });
}

TEST (ScopedMessageBoxes, NewerAlertReplacesTheOlderAndOwnerClosesIt)
{
    auto first = MessageBoxes::showScopedAsync (MessageBoxes::makeOptionsOk (juce::MessageBoxIconType::InfoIcon, "One", "first"));
    // A SafePointer turns null when its component is deleted, so the test can see the alert's end
    // without owning it.
    juce::Component::SafePointer<juce::AlertWindow> firstWindow (first.getAlertWindow());
    ASSERT_NE (firstWindow.getComponent(), nullptr);
    EXPECT_TRUE (firstWindow->isShowing());
    EXPECT_EQ (firstWindow->getName(), "One");
    EXPECT_EQ (firstWindow->getNumButtons(), 1);
    EXPECT_EQ (first.getOptions().getButtonText (0), "OK");
    EXPECT_EQ (first.getOptions().getNumButtons(), 1);

    // The second alert is made first, then move-assigned over the old owner, which deletes the
    // first alert at once, with no pumping.
    first = MessageBoxes::showScopedAsync (MessageBoxes::makeOptionsOk (juce::MessageBoxIconType::WarningIcon, "Two", "second", "Fine"));
    EXPECT_EQ (firstWindow.getComponent(), nullptr);
    juce::Component::SafePointer<juce::AlertWindow> secondWindow (first.getAlertWindow());
    ASSERT_NE (secondWindow.getComponent(), nullptr);
    EXPECT_EQ (first.getOptions().getButtonText (0), "Fine");

    {
        ScopedMessageBox moved (std::move (first));
        EXPECT_EQ (first.getAlertWindow(), nullptr);
        EXPECT_EQ (moved.getAlertWindow(), secondWindow.getComponent());
    }

    // The end of the inner scope destroyed the new owner, and the alert with it.
    EXPECT_EQ (secondWindow.getComponent(), nullptr);
    pumpMessages (20);
}

TEST (ScopedMessageBoxes, AlertDismissedByTheUserCallsBackAndLeavesTheOwnerEmpty)
{
    // Starts at -1 because 0 is the result expected from the single button, so a callback that
    // never ran is told apart.
    int result = -1;
    auto box = MessageBoxes::showScopedAsync (MessageBoxes::makeOptionsOk (juce::MessageBoxIconType::WarningIcon, "T", "M"),
                                              [&] (int r) { result = r; });
    ASSERT_NE (box.getAlertWindow(), nullptr);

    box.getAlertWindow()->triggerButtonClick ("OK");
    ASSERT_TRUE (pumpUntil ([&] { return box.getAlertWindow() == nullptr; }, 2000));
    EXPECT_EQ (result, 0);
    // Closing an owner that is already empty must do no harm.
    box.close();
}
} // namespace mute_input_services_test
