/*
 * Checks the update dialog's layout, notes panel, download flow and dismissal by driving real
 * UpdateDialog objects inside plain JUCE parents. Each test builds a version offer, shows it
 * through one helper that attaches and positions the dialog, then clicks buttons or calls handlers
 * and pumps the message loop until the result appears. Downloads go to a local recording server
 * and a temporary folder, while a recording launcher stands in for opening links and revealing
 * files. The platform is passed in as data, so Mac behaviour can be tested on the Linux machine
 * the tests expect. Teardown stops running downloads before the fixture's members go away.
 */
#include "ServicesTestSupport.h"
#include <unistd.h>

#include "processor/ZaroLimiterProcessor.h"
#include "services/UpdateDownload.h"
#include "support/UiTestHarness.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace update_dialog_test
{
using namespace mendora::test;
using namespace mendora::test::services;
using Info = VersionCheckService::VersionInfo;
using Reply = RecordingHttpServer::Reply;

// Leaves every download address unset, so a test that needs an installer fills in the address
// itself.
Info offer (const juce::String& notes = {}, bool forced = false)
{
    Info info;
    info.version = "1.0.0";
    info.releaseDate = "2026-03-01";
    info.releaseNotes = notes;
    info.forceUpdate = forced;
    return info;
}

/** A Mac running the standalone program, so that DOWNLOAD picks macAuv2Url. */
struct FakeMac
{
    FakeMac()
    {
        // The process id and the nonexistent-child lookup keep test programs that run side by side
        // out of each other's folder.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("fake-mac-" + juce::String (getpid()), "", false);
        platform.isMac = true;
        platform.appleSilicon = true;
        platform.runningCode = folder.getChildFile ("MendoraEQ.app/Contents/MacOS/MendoraEQ");
        // File::create also makes the missing parent folders, so the whole bundle path exists on
        // disk after this call.
        platform.runningCode.create();
        // This path is never created, so the platform describes a Mac without the desktop host
        // application.
        platform.desktopHostApplication = folder.getChildFile ("Missing.app");
    }

    ~FakeMac() { folder.deleteRecursively(); }

    juce::File folder;
    InstallerPlatform platform;
};

/** Shows a dialog the way the version manager does. */
std::unique_ptr<UpdateDialog> showIn (juce::Component& parent, const Info& info, bool userInitiated,
                                      const InstallerPlatform& platform = InstallerPlatform::current())
{
    // The order matters: addChildComponent leaves visibility as it is, so the dialog is made
    // visible first, and positionInParent can only work once there is a parent to measure. The
    // caller owns the dialog and must declare the parent before it, so that the dialog is
    // destroyed first.
    auto dialog = std::make_unique<UpdateDialog> (info, userInitiated, platform);
    dialog->setVisible (true);
    parent.addChildComponent (*dialog);
    dialog->positionInParent();
    dialog->scheduleFrostedBackgroundCapture();
    dialog->toFront (true);
    return dialog;
}

struct UpdateDialogs : public ::testing::Test
{
    // A test may end with its transfer still open, as the percentage test does. Waiting here means
    // no download is still running when the launcher and the other members are destroyed.
    void TearDown() override { UpdateDownload::abortAllAndWait(); }

    juce::StringArray downloadedNames() const
    {
        juce::StringArray names;
        // Lists every plain file whatever its extension, so a partial download left behind would
        // show up in the result as well.
        for (const auto& f : downloads.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            names.add (f.getFileName());
        return names;
    }

    EnglishTexts english;
    // Must be declared before launcherScope, which is built from it: members are destroyed in
    // reverse order, so the override ends while the launcher still exists.
    RecordingLinkLauncher launcher;
    ExternalLinkLauncher::ScopedOverride launcherScope { launcher };
    // Only picks an unused name and creates nothing; tests that download into the folder delete it
    // themselves.
    juce::File downloads = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("dialog-downloads-" + juce::String (getpid()), "", false);
};

TEST_F (UpdateDialogs, PlacesItselfInTheLowerLeftCornerAndLaysOutItsRows)
{
    struct Case
    {
        const char* name;
        int parentWidth, parentHeight;
        juce::String notes;
        bool userInitiated, forced;
        juce::Rectangle<int> bounds, download, dismiss;
    };

    // The dialog's bottom edge stays 40 above the parent's: 520 + 220 and 260 + 480 both give 740
    // in a parent 780 high. In the short parent that edge is 260, and keeping 24 free at the top
    // cuts the expanded height from 480 to 260 - 24 = 236. The narrow parent leaves 400 - 2 * 24 =
    // 352 for the width. Buttons start 60 above the dialog's bottom, for example 236 - 60 = 176.
    const Case cases[] = {
        { "collapsed", 960, 780, "one\ntwo", false, false, { 24, 520, 450, 220 }, { 32, 160, 185, 40 }, { 232, 160, 185, 40 } },
        { "expanded", 960, 780, "one\ntwo", true, false, { 24, 260, 450, 480 }, { 32, 420, 185, 40 }, { 232, 420, 185, 40 } },
        { "no notes", 960, 780, {}, true, false, { 24, 520, 450, 220 }, { 32, 160, 185, 40 }, { 232, 160, 185, 40 } },
        { "short parent", 960, 300, "one", false, false, { 24, 40, 450, 220 }, { 32, 160, 185, 40 }, { 232, 160, 185, 40 } },
        { "short, expanded", 960, 300, "one", true, false, { 24, 24, 450, 236 }, { 32, 176, 185, 40 }, { 232, 176, 185, 40 } },
        { "narrow: compact", 400, 780, {}, false, false, { 24, 520, 352, 220 }, { 12, 160, 159, 40 }, { 181, 160, 159, 40 } },
    };

    for (const auto& c : cases)
    {
        juce::Component parent;
        parent.setSize (c.parentWidth, c.parentHeight);
        auto dialog = showIn (parent, offer (c.notes, c.forced), c.userInitiated);

        EXPECT_EQ (dialog->getBounds(), c.bounds) << c.name;
        EXPECT_EQ (dialog->downloadButton->getBounds(), c.download) << c.name;
        ASSERT_NE (dialog->dismissButton, nullptr) << c.name;
        EXPECT_EQ (dialog->dismissButton->getBounds(), c.dismiss) << c.name;
        EXPECT_EQ (dialog->notesViewport != nullptr, c.notes.isNotEmpty()) << c.name;
        // Notes start open only when the user asked for the check and there are notes to show; the
        // "no notes" case is user-initiated yet stays 220 high.
        EXPECT_EQ (dialog->isNotesExpanded(), c.userInitiated && c.notes.isNotEmpty()) << c.name;
        EXPECT_EQ (dialog->titleLabel->getText(), "UPDATE AVAILABLE") << c.name;
        EXPECT_EQ (dialog->versionLabel->getText(), "Version 1.0.0 (2026-03-01)") << c.name;
    }
}

TEST_F (UpdateDialogs, ForcedUpdateOffersOnlyDownloadWhileAnInstallerFits)
{
    FakeMac mac;
    auto info = offer ("notes", true);
    info.macAuv2Url = "https://d.example/arm-au.pkg";

    for (const auto width : { 960, 400 })
    {
        juce::Component parent;
        parent.setSize (width, 780);
        auto dialog = showIn (parent, info, false, mac.platform);
        EXPECT_EQ (dialog->dismissButton, nullptr);
        // The lone button is 220 wide in the normal layout and 180 in the compact one. Centred in
        // a dialog 352 wide, the compact button spans 86 to 266 around 176.
        const auto b = width == 960 ? 220 : 180;
        EXPECT_EQ (dialog->downloadButton->getBounds().getWidth(), b);
        EXPECT_EQ (dialog->downloadButton->getBounds().getCentreX(), dialog->getWidth() / 2) << width;
        EXPECT_NE (dialog->accordionToggle, nullptr) << "the notes keep their toggle";
    }

    // Nothing fits this machine, or the address is not one we would fetch: DISMISS stays.
    for (const auto* address : { "", "$(touch x)", "http://d.example/plain.pkg" })
    {
        info.macAuv2Url = address;
        juce::Component parent;
        parent.setSize (960, 780);
        // The dialog is a temporary that is gone once the comparison has run, so it never outlives
        // the parent declared above it.
        EXPECT_NE (showIn (parent, info, false, mac.platform)->dismissButton, nullptr) << address;
    }

    juce::Component parent;
    parent.setSize (960, 780);
    EXPECT_NE (showIn (parent, info, false)->dismissButton, nullptr) << "this Linux machine has no installer";
}

TEST_F (UpdateDialogs, ToggleOpensAndClosesTheNotesAroundAFixedBottomEdge)
{
    juce::Component parent;
    parent.setSize (960, 780);
    auto dialog = showIn (parent, offer ("first line\nsecond line"), false);

    ASSERT_NE (dialog->accordionToggle, nullptr);
    EXPECT_EQ (dialog->accordionToggle->text, "What's new");
    EXPECT_FALSE (dialog->accordionToggle->expanded);
    const auto first = dialog->getBounds();

    // Calling onClick directly runs the handler at once, so the checks below need no message
    // pumping.
    dialog->accordionToggle->onClick();
    EXPECT_EQ (dialog->accordionToggle->text, "Hide notes");
    EXPECT_TRUE (dialog->notesViewport->isVisible());
    // The dialog grows by 480 - 220 = 260, and its top moves up by the same amount, from 520 to
    // 260, which keeps the bottom at 740.
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (24, 260, 450, 480));
    EXPECT_EQ (dialog->getBottom(), first.getBottom());
    EXPECT_GE (dialog->notesLabel->getHeight(), dialog->notesViewport->getHeight());

    dialog->accordionToggle->onClick();
    EXPECT_EQ (dialog->getBounds(), first);
    EXPECT_FALSE (dialog->notesViewport->isVisible());
}

TEST_F (UpdateDialogs, NotesScrollOnlyUpAndDownAndPauseAnOuterDrag)
{
    juce::Viewport outer;
    juce::Component outerContent;
    // The false means the viewport does not own the content, which lives on the stack here; the
    // same holds for the label below.
    outer.setViewedComponent (&outerContent, false);
    outer.setBounds (0, 0, 300, 300);
    outerContent.setSize (300, 900);
    outer.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    VerticalOnlyViewport notes;
    outerContent.addAndMakeVisible (notes);
    juce::Label text;
    // Larger than the 200 by 100 view in both directions, so a sideways scroll would be possible
    // if the viewport did not refuse it.
    text.setSize (600, 800);
    notes.setViewedComponent (&text, false);
    notes.setBounds (0, 0, 200, 100);
    // Setting the content and bounds can itself count as movement and suspend the outer drag, so
    // the test waits for rest before it takes its starting state.
    ASSERT_TRUE (pumpUntil ([&] { return ! notes.isParentDragSuspended(); }, 2000)) << "settled after being set up";
    ASSERT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);

    notes.setViewPosition (40, 30); // a sideways trackpad swipe
    EXPECT_EQ (notes.getViewPosition(), juce::Point<int> (0, 30));
    EXPECT_TRUE (notes.isParentDragSuspended());
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);

    pumpUntil ([&] { return ! notes.isParentDragSuspended(); }, 2000);
    EXPECT_FALSE (notes.isParentDragSuspended());
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all) << "the outer drag returns once the notes rest";
}

TEST_F (UpdateDialogs, StatusShowsThePercentageWhileDownloading)
{
    // A server that never finishes keeps the dialog in its downloading state.
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        auto reply = Reply::make (200, std::string (1000, 'x'));
        // The reply has a body of 1000 bytes, but none of it is sent and the connection stays
        // open, so the transfer neither completes nor fails.
        reply.bodyBytesToSend = 0;
        reply.holdOpen = true;
        return reply;
    });

    juce::Component parent;
    parent.setSize (960, 780);
    auto dialog = showIn (parent, offer ("notes"), false);
    dialog->downloadFolderOverride = downloads;
    // Starts the transfer directly instead of clicking DOWNLOAD, because the button would first
    // look for an installer for this platform.
    dialog->downloadFileInBackground (server.url ("/Setup.pkg"));

    // Nothing has been pumped yet, so these checks also require the switch to the downloading
    // state to happen inside the call itself.
    EXPECT_TRUE (dialog->isDownloading());
    EXPECT_FALSE (dialog->downloadButton->isEnabled());
    EXPECT_FALSE (dialog->dismissButton->isEnabled());
    EXPECT_FALSE (dialog->accordionToggle->isVisible());
    EXPECT_TRUE (dialog->progressBar->isVisible());
    EXPECT_EQ (dialog->progressBar->getBounds(), juce::Rectangle<int> (30, 128, 390, 12));

    struct Case
    {
        double progress;
        const char* status;
    };

    // Percentages are cut off, not rounded: 0.427 gives 42, and 0.999 gives 99, so 100 does not
    // appear early. A negative progress means no percentage is known, and placing it second proves
    // that the earlier 42% is cleared.
    for (const auto c : { Case { 0.427, "DOWNLOADING 42%" }, Case { -1.0, "DOWNLOADING" }, Case { 0.999, "DOWNLOADING 99%" } })
    {
        dialog->handleDownloadProgress (c.progress);
        // Called by hand so that the label is refreshed without waiting for the timer.
        dialog->timerCallback();
        EXPECT_EQ (dialog->statusLabel->getText(), c.status) << c.progress;
    }
}

TEST_F (UpdateDialogs, OnLinuxDownloadFetchesNothingAndSaysThereIsNoInstaller)
{
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&) { return Reply::make (200, "pkg"); });
    auto info = offer();
    // Every platform address is filled in, so the missing request can only come from the platform
    // choice and not from an empty offer.
    info.macUrl = info.macX86Url = info.macAuv2Url = info.macX86Auv2Url = server.url ("/Setup.pkg");
    info.windowsUrl = server.url ("/Setup.exe");

    juce::Component parent;
    parent.setSize (960, 780);
    auto dialog = showIn (parent, info, false);
    dialog->downloadButton->triggerClick();
    // triggerClick posts the click, so the handler runs only while messages are pumped.
    pumpMessages (100);

    EXPECT_EQ (server.getNumRequests(), 0);
    EXPECT_FALSE (dialog->isDownloading());
    EXPECT_TRUE (dialog->statusLabel->isVisible());
    EXPECT_EQ (dialog->statusLabel->getText(), "No installer for this platform");
    EXPECT_TRUE (dialog->downloadButton->isEnabled());
    EXPECT_TRUE (dialog->dismissButton->isEnabled());
}

TEST_F (UpdateDialogs, DownloadOnAMacSavesRevealsAndClosesAfterADelay)
{
    FakeMac mac;
    RecordingHttpServer server ([] (const RecordingHttpServer::Request&)
    {
        // The header's name is percent-encoded: Setup%20Mac.pkg must be saved as "Setup Mac.pkg",
        // not under the address's own au.pkg.
        return Reply::make (200, std::string (100000, 'p'), { "Content-Disposition: attachment; filename*=UTF-8''Setup%20Mac.pkg" });
    });

    auto info = offer ("notes");
    info.macUrl = server.url ("/full.pkg");
    info.macAuv2Url = server.url ("/au.pkg");

    juce::Component parent;
    parent.setSize (960, 780);
    auto dialog = showIn (parent, info, true, mac.platform);
    dialog->downloadFolderOverride = downloads;
    bool closed = false;
    dialog->onClose = [&closed] { closed = true; };

    dialog->downloadButton->triggerClick();
    // Both waits are needed. Before the posted click is handled, isDownloading() is still false,
    // so the second wait alone would return before anything had started.
    ASSERT_TRUE (pumpUntil ([&] { return ! dialog->downloadButton->isEnabled(); }, 5000)) << "the posted click started it";
    ASSERT_TRUE (pumpUntil ([&] { return ! dialog->isDownloading(); }, 10000));

    EXPECT_EQ (server.getRequests().back().target, "/au.pkg");
    EXPECT_EQ (dialog->statusLabel->getText(), "DOWNLOAD COMPLETE");
    EXPECT_EQ (dialog->downloadButton->getButtonText(), "DOWNLOAD COMPLETE");
    EXPECT_DOUBLE_EQ (dialog->getProgress(), 1.0);
    EXPECT_FALSE (dialog->downloadButton->isEnabled());
    EXPECT_EQ (downloadedNames(), juce::StringArray ({ "Setup Mac.pkg" }));
    ASSERT_EQ (launcher.revealedFiles.size(), 1);
    EXPECT_EQ (launcher.revealedFiles[0], downloads.getChildFile ("Setup Mac.pkg"));
    EXPECT_TRUE (launcher.openedLinks.isEmpty());

    // A language change now puts DOWNLOAD back on the button and leaves the status alone.
    LocaleManager::getInstance().loadLocale ("de");
    // Gives a locale change that is delivered through the message loop time to reach the dialog,
    // while staying well short of the delayed close checked below.
    pumpMessages (50);
    EXPECT_EQ (dialog->downloadButton->getButtonText(), localeText ("update_download_button"));
    EXPECT_EQ (dialog->statusLabel->getText(), "DOWNLOAD COMPLETE");

    EXPECT_TRUE (pumpUntil ([&] { return closed; }, 5000));
    // Closing only detaches the dialog from its parent; the object still belongs to this test.
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
    downloads.deleteRecursively();
}

TEST_F (UpdateDialogs, FailedDownloadsOpenOnlySafeAddressesAndLeaveNothing)
{
    FakeMac mac;
    RecordingHttpServer server ([] (const RecordingHttpServer::Request& r)
    {
        // This path offers 100000 bytes but delivers 5000, which makes a transfer that breaks off
        // midway; other paths get a 404 whose HTML body must not be saved as an installer.
        if (r.target == "/cut.pkg")
        {
            auto reply = Reply::make (200, std::string (100000, 'c'));
            reply.bodyBytesToSend = 5000;
            return reply;
        }
        return Reply::make (404, "<html>gone</html>");
    });

    struct Case
    {
        juce::String address;
        bool opensInBrowser;
    };

    const Case cases[] = {
        { server.url ("/missing.pkg"), true },
        { server.url ("/cut.pkg"), true },
        { "$(touch x)", false },
        { "file:///etc/passwd", false },
        { "http://d.example/plain.pkg", false },
    };

    for (const auto& c : cases)
    {
        // The launcher belongs to the fixture and is shared by all cases, so links from the
        // previous case would otherwise be counted again.
        launcher.openedLinks.clear();
        auto info = offer();
        info.macAuv2Url = c.address;

        juce::Component parent;
        parent.setSize (960, 780);
        auto dialog = showIn (parent, info, false, mac.platform);
        dialog->downloadFolderOverride = downloads;

        dialog->downloadButton->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return ! dialog->downloadButton->isEnabled(); }, 5000)) << c.address;
        ASSERT_TRUE (pumpUntil ([&] { return ! dialog->isDownloading(); }, 10000)) << c.address;
        EXPECT_EQ (dialog->statusLabel->getText(), "DOWNLOAD FAILED") << c.address;
        // Comparing the whole list also catches a link opened twice, or one opened for an address
        // that must be refused.
        EXPECT_EQ (launcher.openedLinks, c.opensInBrowser ? juce::StringArray ({ c.address }) : juce::StringArray()) << c.address;
        EXPECT_TRUE (downloadedNames().isEmpty()) << c.address << ": " << downloadedNames().joinIntoString (", ");
        EXPECT_TRUE (launcher.revealedFiles.isEmpty());
    }

    // Had a shell ever expanded "$(touch x)", a file named x would now be in the working
    // directory.
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("x").exists());
    downloads.deleteRecursively();
}

TEST_F (UpdateDialogs, DismissDetachesAndPostsTheOwnersCallbackOnce)
{
    juce::Component parent;
    parent.setSize (960, 780);
    auto dialog = showIn (parent, offer(), false);
    int dismissed = 0;
    dialog->onDismiss = [&dismissed] { ++dismissed; };

    dialog->dismissButton->triggerClick();
    // Lets both the posted click and the callback it posts in turn run before the checks.
    pumpMessages (50);
    EXPECT_EQ (dialog->getParentComponent(), nullptr);
    EXPECT_EQ (dismissed, 1);
    // The dialog gives up its callback once used, so a later dismissal has nothing left to call.
    EXPECT_FALSE (static_cast<bool> (dialog->onDismiss));

    // Reports of a download that arrive after the dialog is gone find nothing to do.
    juce::Component::SafePointer<UpdateDialog> safe (dialog.get());
    dialog.reset();
    EXPECT_EQ (safe.getComponent(), nullptr);
}

TEST_F (UpdateDialogs, ScreenshotsInTheEditor)
{
    ZAROLimiterAudioProcessor processor;
    // createEditor hands over ownership. The editor is declared after the processor and before the
    // window, so destruction runs window, editor, processor, and the editor never outlives the
    // processor it uses.
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    ui::TestWindow window (*editor, 960, 780);
    auto& main = *editor->getMainEditor();

    // These offers carry no addresses, so the forced one finds no installer and still shows
    // DISMISS.
    const struct
    {
        const char* name;
        Info info;
        bool userInitiated;
    } shots[] = {
        { "update_dialog_plain", offer(), false },
        { "update_dialog_with_notes", offer ("Faster correction design\nNew spectrogram colours\nFixed a crash when closing the "
                                             "preset browser while a preset was loading, and a long line that wraps"), true },
        { "update_dialog_forced", offer ("Security fix", true), false },
    };

    for (const auto& shot : shots)
    {
        auto dialog = showIn (main, shot.info, shot.userInitiated);
        // showIn only schedules the frosted background capture; pumping lets it run, so that the
        // picture and the check below see it. The dialog ends with each pass, which keeps it out
        // of the next screenshot.
        pumpMessages (100);
        ui::snapshotToPng (*editor, shot.name);
        EXPECT_TRUE (dialog->card.hasCapturedBackground()) << shot.name;
    }
}
} // namespace update_dialog_test
