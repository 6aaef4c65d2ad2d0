/*
 * Runs a VersionManager against a local HTTP server whose reply the test sets, and judges it by
 * the dialogs that appear as children of a host editor. A check goes from the manager to the
 * server and comes back through the message loop, so the tests pump messages until the server has
 * counted the request and then a little longer before they look. The fixture holds the server, the
 * host and the manager, and a test may replace or delete the manager while an answer is still
 * under way.
 */
#include "ServicesTestSupport.h"

#include "services/TaskManager.h"
#include "services/VersionManager.h"

#include <gtest/gtest.h>

#include <atomic>

namespace version_manager_test
{
using namespace mendora::test;
using namespace mendora::test::services;
using Reply = RecordingHttpServer::Reply;

/** A server whose version reply the test can change between checks. */
struct VersionServer
{
    VersionServer()
        : server ([this] (const RecordingHttpServer::Request&)
          {
              // Held while the reply is copied out, so offer() or answer() cannot replace it
              // halfway through the copy.
              const std::lock_guard<std::mutex> lock (mutex);
              return reply;
          })
    {
    }

    void offer (const std::string& version, const std::string& notes = {})
    {
        const std::lock_guard<std::mutex> lock (mutex);
        reply = Reply::make (200, versionReply (version, notes));
    }

    // Takes a whole reply, for what offer() cannot make: other status codes, bodies that are no
    // version, cut, slow or stalled ones.
    void answer (Reply r)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        reply = std::move (r);
    }

    // Order matters: the server's handler uses the mutex and the reply, so both are built before
    // the server and destroyed after it. The endpoint refers to the server and therefore comes
    // last.
    std::mutex mutex;
    Reply reply = Reply::make (200, versionReply ("0.9.16"));
    RecordingHttpServer server;
    ScopedVersionEndpoint endpoint { server };
};

struct VersionChecks : public ::testing::Test
{
    /** Starts a check the way the editor does and waits until the server has answered it and
        the answer has had time to come back. */
    void check (bool userInitiated)
    {
        // Counted before the request starts, so a second check in the same test waits for its own
        // request and is not satisfied by an earlier one.
        const auto before = versions.server.getNumRequests();
        manager->parentComponent = &host.editor;
        manager->userInitiated = userInitiated;
        manager->performVersionCheck();
        // A timeout here leaves check() but not the calling test, which goes on to its own
        // expectations.
        ASSERT_TRUE (pumpUntil ([&] { return versions.server.getNumRequests() > before; }, 10000));
        pumpMessages (150);
    }

    EnglishTexts english;
    VersionServer versions;
    DialogHost host;
    // Declared last and so destroyed first, while the editor set as its parent and the server
    // still exist.
    std::unique_ptr<VersionManager> manager = std::make_unique<VersionManager>();
};

TEST_F (VersionChecks, OnlyANewerVersionThanTheBuildOpensTheDialog)
{
    // One version text: the project's, which the plug-in and the standalone program report.
    ASSERT_EQ (VersionManager::getRunningVersion(), "0.9.16");
    ASSERT_EQ (VersionManager::getRunningVersion(), JucePlugin_VersionString);

    struct Case
    {
        const char* offered;
        bool opens;
    };

    // The parts compare as numbers: 0.10.0 is newer than 0.9.16 because 10 is greater than 9,
    // although as text it would sort before it. A two-part 1.0 is newer as well, and an empty
    // version opens nothing.
    for (const auto c : { Case { "0.9.16", false }, Case { "0.9.15", false }, Case { "0.9.17", true }, Case { "1.0", true },
                          Case { "0.10.0", true }, Case { "", false } })
    {
        // The dialog of the case before has to go with its manager; if it stayed, the case 1.0
        // would count two dialogs after 0.9.17 opened one.
        manager = std::make_unique<VersionManager>();
        versions.offer (c.offered);
        check (false);
        EXPECT_EQ (host.childrenOfType<UpdateDialog>().size(), c.opens ? 1 : 0) << c.offered;
        EXPECT_EQ (manager->updateDialog != nullptr, c.opens) << c.offered;
        EXPECT_TRUE (host.childrenOfType<VersionManager::NoUpdateDialog>().isEmpty()) << c.offered << ": automatic checks stay quiet";
        EXPECT_FALSE (manager->userInitiated);
    }
}

TEST_F (VersionChecks, ALaterCheckReplacesTheOpenDialogAndExpandsNotesWhenTheUserAsked)
{
    // The notes are given as JSON text, so the string brings its own quotes.
    versions.offer ("1.0", R"("better")");
    check (false);
    auto* first = manager->updateDialog.get();
    ASSERT_NE (first, nullptr);
    EXPECT_FALSE (first->isNotesExpanded());
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (24, 520, 450, 220));
    EXPECT_TRUE (first->isAlwaysOnTop());

    // Becomes null when the dialog is deleted. Comparing plain addresses could mislead, because
    // the replacement may be allocated where the old dialog was.
    juce::Component::SafePointer<UpdateDialog> firstSafe (first);
    check (true);
    ASSERT_NE (manager->updateDialog, nullptr);
    EXPECT_EQ (firstSafe.getComponent(), nullptr) << "the old dialog was deleted";
    EXPECT_EQ (host.childrenOfType<UpdateDialog>().size(), 1);
    EXPECT_TRUE (manager->updateDialog->isNotesExpanded());
    // The expanded dialog grows upwards: 520 + 220 and 260 + 480 both put the bottom edge at 740,
    // which is 40 above the end of the 780 high editor.
    EXPECT_EQ (manager->updateDialog->getBounds(), juce::Rectangle<int> (24, 260, 450, 480));

    // DISMISS: the manager deletes its dialog from the posted callback.
    manager->updateDialog->dismissButton->triggerClick();
    // The click is itself posted and the close is posted after it, so both need the message loop.
    pumpMessages (50);
    EXPECT_EQ (manager->updateDialog, nullptr);
    EXPECT_TRUE (host.childrenOfType<UpdateDialog>().isEmpty());
}

TEST_F (VersionChecks, ADismissedDialogsLateCloseSparesTheDialogThatReplacedIt)
{
    VersionCheckService::VersionInfo info;
    info.version = "1.0";
    manager->parentComponent = &host.editor;
    // Opened directly, without a request, so that no server answer can fall between the steps
    // below.
    manager->showUpdateDialog (info, false);
    ASSERT_NE (manager->updateDialog, nullptr);

    // DISMISS posts the close; a newer dialog opens before the posted close runs.
    manager->updateDialog->dismissButton->onClick();
    // No messages have run since the dismissal, so its close is still queued when this call swaps
    // the dialog.
    manager->showUpdateDialog (info, true);
    auto* newer = manager->updateDialog.get();
    // The old close runs now and must notice that its dialog is no longer the current one. Closing
    // whatever the manager holds would delete the newer dialog.
    pumpMessages (50);

    EXPECT_EQ (manager->updateDialog.get(), newer);
    EXPECT_EQ (host.childrenOfType<UpdateDialog>().size(), 1);

    manager->updateDialog->dismissButton->onClick();
    pumpMessages (50);
    EXPECT_EQ (manager->updateDialog, nullptr) << "its own close still closes it";
}

TEST_F (VersionChecks, UserCheckWithNothingNewerShowsTheNoticeForThreeSeconds)
{
    versions.offer ("0.9.16");
    check (true);

    auto notices = host.childrenOfType<VersionManager::NoUpdateDialog>();
    ASSERT_EQ (notices.size(), 1);
    auto* notice = notices[0];
    // Centred in the 960 x 780 editor, which puts the corner at 290, 290.
    EXPECT_EQ (notice->getBounds(), juce::Rectangle<int> ((960 - 380) / 2, (780 - 200) / 2, 380, 200));
    EXPECT_EQ (notice->titleLabel.getText(), "You're Up to Date!");
    EXPECT_EQ (notice->messageLabel.getText(), "You are running the latest version.\n0.9.16");
    // The labels keep 24 on both sides, 380 - 48 = 332, and the button is centred at (380 - 100) /
    // 2 = 140.
    EXPECT_EQ (notice->titleLabel.getBounds(), juce::Rectangle<int> (24, 20, 332, 36));
    EXPECT_EQ (notice->messageLabel.getBounds(), juce::Rectangle<int> (24, 64, 332, 50));
    EXPECT_EQ (notice->okButton.getBounds(), juce::Rectangle<int> (140, 122, 100, 36));
    // check() set the flag, so it was the completed answer that cleared it; a failed check leaves
    // it set.
    EXPECT_FALSE (manager->userInitiated);

    juce::Component::SafePointer<juce::Component> safe (notice);
    pumpMessages (1500);
    EXPECT_NE (safe.getComponent(), nullptr) << "still there well before three seconds";
    EXPECT_TRUE (pumpUntil ([&] { return safe.getComponent() == nullptr; }, 5000)) << "gone by itself after three seconds";

    // OK closes a second one at once; its timer then finds nothing.
    check (true);
    notices = host.childrenOfType<VersionManager::NoUpdateDialog>();
    ASSERT_EQ (notices.size(), 1);
    juce::Component::SafePointer<juce::Component> second (notices[0]);
    notices[0]->okButton.triggerClick();
    // Far shorter than three seconds, so a notice that is gone by now was closed by the button and
    // not by its timer.
    pumpMessages (20);
    EXPECT_EQ (second.getComponent(), nullptr);
}

TEST_F (VersionChecks, FailuresShowNothingEvenWhenTheUserAsked)
{
    // 9.0 would count as newer, so a dialog would open if the cut body were accepted.
    auto cut = Reply::make (200, versionReply ("9.0"));
    cut.bodyBytesToSend = 5;

    for (auto reply : { Reply::make (404, "missing"), Reply::make (200, "[1,2]"), Reply::make (200, R"({"error":"down"})"), cut })
    {
        versions.answer (reply);
        check (true);
        // Counts children of whatever type, so neither the update dialog nor the notice may
        // appear.
        EXPECT_EQ (host.editor.getNumChildComponents(), 0);
        EXPECT_TRUE (manager->userInitiated) << "a failed check keeps the flag until the next tick";
    }

    manager->timerCallback();
    EXPECT_FALSE (manager->userInitiated) << "the daily tick is an automatic check";
}

TEST_F (VersionChecks, NoDialogWithoutAHostThatHasAParent)
{
    versions.offer ("2.0");
    // Has the editor's size but no parent component, which is the one thing it lacks as a host.
    juce::Component orphan;
    orphan.setSize (960, 780);

    manager->parentComponent = &orphan;
    manager->performVersionCheck();
    // The request is still sent; it is the dialog that is left out.
    ASSERT_TRUE (pumpUntil ([&] { return versions.server.getNumRequests() > 0; }, 10000));
    pumpMessages (150);
    EXPECT_EQ (orphan.getNumChildComponents(), 0);
    EXPECT_EQ (manager->updateDialog, nullptr);
}

TEST_F (VersionChecks, ManagerDeletedWhileTheRequestRunsGetsNoResult)
{
    versions.answer ([]
    {
        auto reply = Reply::make (200, versionReply ("5.0"));
        // Ten bytes at a time with 30 ms between them: a body of 100 bytes takes about 300 ms,
        // which leaves time to delete the manager before the answer is complete.
        reply.pieceBytes = 10;
        reply.pauseMs = 30;
        return reply;
    }());

    manager->parentComponent = &host.editor;
    manager->performVersionCheck();
    ASSERT_TRUE (pumpUntil ([&] { return versions.server.getNumRequests() > 0; }, 10000));

    manager.reset();
    // Long enough for the slow reply to end and its result to be delivered with no manager left to
    // take it.
    pumpMessages (500);
    EXPECT_EQ (host.editor.getNumChildComponents(), 0) << "the late answer found the manager gone";
}

TEST_F (VersionChecks, ACheckInFlightEndsPromptlyWhenTheLastProcessorGoes)
{
    auto stalled = Reply::make (200, versionReply ("5.0"));
    stalled.bodyBytesToSend = 3;
    // After three bytes the connection stays open without more data, so the request does not
    // finish by itself and has to be aborted.
    stalled.holdOpen = true;
    versions.answer (stalled);

    // Registered first, so that the unregister below removes the last processor and returns true.
    TaskManager::getInstance().registerProcessor();
    manager->parentComponent = &host.editor;
    manager->performVersionCheck();
    ASSERT_TRUE (pumpUntil ([&] { return versions.server.getNumRequests() > 0; }, 10000));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (TaskManager::getInstance().unregisterProcessor());
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    // The dispatcher waits up to 2 s for running jobs; an aborted request ends long before.
    EXPECT_LT (took, 1000.0);
    RecordProperty ("shutdownMs", juce::String (took, 1).toStdString());
    pumpMessages (100);
    EXPECT_EQ (host.editor.getNumChildComponents(), 0);

    // The next check brings the dispatchers back.
    versions.offer ("5.0");
    check (false);
    EXPECT_NE (manager->updateDialog, nullptr);
}
} // namespace version_manager_test
