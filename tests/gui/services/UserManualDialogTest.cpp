#include "gui/support/ScreenCapture.h"
#include "gui/support/UiTestHarness.h"
#include "processor/PathConstants.h"
#include "services/ExternalLinkLauncher.h"
#include "services/ManualPage.h"
#include "services/UserManualWindow.h"
#include "support/ChildProcesses.h"
#include "support/RecordingProgram.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TestSupport.h"
#include "ui/bars/BottomMenuPopup.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <dlfcn.h>
#include <unistd.h>

namespace user_manual_dialog_test
{
using namespace mendora::test;

struct ManualViewer : ::testing::Test
{
    void SetUp() override { LocaleManager::getInstance().loadLocale ("en"); }
    void TearDown() override { LocaleManager::getInstance().loadLocale ("en"); }
};

void dismiss (juce::AlertWindow* alert)
{
    if (alert != nullptr)
        alert->exitModalState (0);
    pumpMessages (30);
}

/** Pixels of the image within the tolerance of the colour. */
int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += ui::coloursClose (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return count;
}

/** The desktop opener the viewer starts, replaced: a folder of stand-in programs put alone on
    the PATH, and the system launcher (which starts "xdg-open" by name) for the test's length. */
struct DesktopOpener
{
    DesktopOpener() { folder.createDirectory(); }
    ~DesktopOpener() { folder.deleteRecursively(); }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("fake-desktop-" + juce::String ((int) ::getpid()), "", false) };
    ScopedEnvironmentVariable path { "PATH", folder.getFullPathName() };
    SystemLinkLauncher launcher;
    ExternalLinkLauncher::ScopedOverride scope { launcher };
};

juce::String shownPageText (const UserManualDialog& dialog)
{
    return juce::File (juce::URL (dialog.getShownAddress()).getLocalFile()).loadFileAsString();
}

TEST_F (ManualViewer, ToolbarLayoutAndLanguageSwitching)
{
    UserManualDialog dialog ("en");
    EXPECT_EQ (dialog.getWidth(), 1000);
    EXPECT_EQ (dialog.closeButton.getBounds(), juce::Rectangle<int> (910, 5, 80, 30));
    EXPECT_EQ (dialog.openBrowserButton.getBounds(), juce::Rectangle<int> (780, 5, 120, 30));
    EXPECT_EQ (dialog.searchButton.getBounds(), juce::Rectangle<int> (690, 5, 80, 30));
    EXPECT_EQ (dialog.searchEditor.getBounds(), juce::Rectangle<int> (10, 5, 200, 30));
    EXPECT_EQ (dialog.languageLabel.getBounds(), juce::Rectangle<int> (220, 5, 70, 30));
    EXPECT_EQ (dialog.languageCombo.getBounds(), juce::Rectangle<int> (295, 5, 150, 30));
    EXPECT_EQ (dialog.webView->getBounds(), juce::Rectangle<int> (10, 40, 980, 650));
    EXPECT_EQ (dialog.closeButton.getButtonText(), "Close");
    EXPECT_EQ (dialog.openBrowserButton.getButtonText(), "Open in Browser");
    EXPECT_EQ (dialog.languageLabel.getText(), "Language:");
    EXPECT_EQ (dialog.languageCombo.getNumItems(), 7);
    EXPECT_EQ (dialog.languageCombo.getItemText (4), juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e (JP)"));

    // The shown page is the notice page with the search script, in the user's cache.
    EXPECT_EQ (dialog.getShownAddress(), ManualPage::fileAddress (ManualPage::shownPageFile ("en")));
    const auto page = shownPageText (dialog);
    EXPECT_TRUE (page.contains ("Manual Not Installed"));
    EXPECT_TRUE (page.contains ("window.juceSearchManual = searchManual;"));
    EXPECT_TRUE (page.contains ("MendoraEQ_UserManual_en_Embed.html"));

    dialog.languageCombo.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (dialog.currentLanguage, "de");
    EXPECT_EQ (dialog.getShownAddress(), ManualPage::fileAddress (ManualPage::shownPageFile ("de")));
    EXPECT_TRUE (shownPageText (dialog).contains ("MendoraEQ_UserManual_de_Embed.html"));

    // The same language again loads nothing; an unknown code is English.
    ManualPage::shownPageFile ("de").deleteFile();
    dialog.showLanguage ("de");
    EXPECT_FALSE (ManualPage::shownPageFile ("de").exists());
    dialog.showLanguage ("../../x");
    EXPECT_EQ (dialog.currentLanguage, "en");
    EXPECT_EQ (dialog.languageCombo.getText(), "ENGLISH (EN)");

    // A narrow dialog squeezes the combo, then the label, before the search field.
    dialog.setSize (540, 300);
    EXPECT_EQ (dialog.languageCombo.getWidth(), 0);
    EXPECT_EQ (dialog.languageLabel.getWidth(), 0);
    EXPECT_EQ (dialog.searchEditor.getWidth(), 200);
    dialog.setSize (540 + 75 + 50, 300);
    EXPECT_EQ (dialog.languageLabel.getWidth(), 70);
    EXPECT_EQ (dialog.languageCombo.getWidth(), 50);
}

/** A stand-in for the web view program: a shell script with the given body (descriptor 3 is
    its socket), run in a folder of its own. */
struct FakeHelper
{
    explicit FakeHelper (const juce::String& body)
    {
        folder.createDirectory();
        script.replaceWithText ("#!/bin/sh\ncd '" + folder.getFullPathName() + "'\n" + body + "\n", false, false, "\n");
        script.setExecutePermission (true);
    }
    ~FakeHelper() { folder.deleteRecursively(); }

    juce::StringArray loggedLines() const
    {
        juce::StringArray lines;
        log.readLines (lines);
        lines.removeEmptyStrings();
        return lines;
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("fake-helper-" + juce::String ((int) ::getpid()), "", false) };
    juce::File script { folder.getChildFile ("MendoraWebView") }, log { folder.getChildFile ("lines.log") };
};

// Every search, the same term again included (a user who scrolled away and wants the match
// back), runs the page's search in the shown page; an empty term does nothing.
TEST_F (ManualViewer, EverySearchRunsThePageSearchAndEmptyTermsDoNothing)
{
    UserManualDialog dialog ("fr");
    FakeHelper helper ("while IFS= read -r line <&3; do printf '%s\\n' \"$line\" >> lines.log; done");
    dialog.webView = std::make_unique<ManualWebView> (helper.script);
    const auto page = dialog.getShownAddress();

    dialog.searchEditor.setText ("");
    dialog.searchButton.triggerClick();
    pumpMessages (20);
    const auto term = juce::String::fromUTF8 ("say \"a\\b\"\nnext");
    dialog.searchEditor.setText (term);
    dialog.searchButton.triggerClick();
    dialog.searchButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return helper.loggedLines().size() >= 2; }, 5000));
    pumpMessages (50);

    const auto line = "script " + ManualPage::searchCall (term);
    EXPECT_EQ (helper.loggedLines(), juce::StringArray (line, line)) << helper.loggedLines().joinIntoString (" | ");
    EXPECT_EQ (dialog.getShownAddress(), page) << "the page stays";
}

// Without a page to show, the web view's area says why and points to Open in Browser (in the
// interface language), and a helper that ended is not left a zombie.
TEST_F (ManualViewer, AHelperThatIsMissingFailsOrShowsNoWindowLeavesANotice)
{
    const struct
    {
        const char* body; // empty: no helper at all
        ManualWebView::Problem problem;
        const char* mentions; // in every language
    } cases[] = {
        { "", ManualWebView::Problem::notInstalled, "MendoraWebView" },
        { "exit 127", ManualWebView::Problem::noWebKit, "WebKitGTK" },
        { "exit 1", ManualWebView::Problem::noDisplay, "X11" },
        { "exec sleep 30", ManualWebView::Problem::noWindow, "20" },
        { "kill -KILL $$", ManualWebView::Problem::ended, "" },
    };

    for (const auto language : { "en", "de" })
    {
        LocaleManager::getInstance().loadLocale (language);
        std::set<juce::String> notices;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (language) + ": " + (*c.body != 0 ? c.body : "no helper"));
            FakeHelper helper (c.body);
            const auto program = *c.body != 0 ? helper.script : helper.folder.getChildFile ("absent/MendoraWebView");

            ManualWebView view (program, 300);
            view.setSize (700, 400);
            const auto pid = view.getProcessId();
            ASSERT_TRUE (pumpUntil ([&] { return view.getProblem() == c.problem && view.getProcessId() == 0; }, 5000))
                << (int) view.getProblem();
            EXPECT_FALSE (view.isShowingPage());
            if (pid > 0)
            {
                EXPECT_EQ (childProcesses().count ((int) pid), (size_t) 0) << "the helper is still a child (a zombie?)";
            }

            const auto notice = view.getNotice();
            EXPECT_TRUE (notice.contains (c.mentions)) << notice;
            EXPECT_TRUE (notices.insert (notice).second) << "the same words for another problem: " << notice;
            EXPECT_TRUE (notice.contains (LocaleManager::getInstance().getString ("manual_open_browser"))) << notice;
            if (c.problem == ManualWebView::Problem::notInstalled)
            {
                EXPECT_TRUE (notice.contains (program.getFullPathName())) << notice;
            }

            const auto image = view.createComponentSnapshot (view.getLocalBounds(), false);
            EXPECT_GT (countPixelsNear (image, TemplateConstantsV2::Text::PRIMARY, 40), 200) << "the notice is drawn";
        }
    }

    // As the viewer shows it.
    LocaleManager::getInstance().loadLocale ("en");
    UserManualDialog dialog ("en");
    dialog.webView = std::make_unique<ManualWebView> (juce::File ("/nonexistent/MendoraWebView"));
    dialog.addAndMakeVisible (*dialog.webView);
    dialog.resized();
    ui::snapshotToPng (dialog, "user_manual_dialog_notice");
}

TEST_F (ManualViewer, OpenInBrowserHandsThePageCopyToTheDesktopOpener)
{
    DesktopOpener desktop;
    const RecordingProgram opener (desktop.folder, "xdg-open", 0);

    UserManualDialog dialog ("pt");
    dialog.openBrowserButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return opener.recordedLines().size() == 2 && desktop.launcher.getNumRunningChildren() == 0; }, 5000));

    const auto copy = ManualPage::browserPageFile ("pt");
    const auto arguments = opener.recordedLines();
    EXPECT_EQ (arguments[0], SystemLinkLauncher::fileUri (copy)) << "one argument: the copy's address";
    EXPECT_EQ (arguments[1], "--end--");
    EXPECT_EQ (juce::File (juce::URL::removeEscapeChars (arguments[0].fromFirstOccurrenceOf ("file://", false, false))), copy);

    const auto text = copy.loadFileAsString();
    EXPECT_TRUE (text.contains ("Manual Not Installed"));
    EXPECT_FALSE (text.contains ("juceSearchManual")) << "the copy for the browser is the page as stored";
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_EQ (ui::waitForAlertWindow (300), nullptr) << "no message when the page opened";
}

TEST_F (ManualViewer, AnOpenerThatFailsOrIsMissingShowsTheOpenErrorAlert)
{
    for (const bool installed : { true, false })
    {
        SCOPED_TRACE (installed ? "opener fails" : "no opener");
        DesktopOpener desktop;
        std::unique_ptr<RecordingProgram> opener;
        if (installed)
            opener = std::make_unique<RecordingProgram> (desktop.folder, "xdg-open", 3);

        UserManualDialog dialog ("en");
        dialog.openBrowserButton.triggerClick();

        auto* alert = ui::waitForAlertWindow (5000);
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getName(), "Manual Open Error");
        const auto message = alert->getDescription();
        EXPECT_TRUE (message.contains ("xdg-open")) << message;
        EXPECT_TRUE (message.contains (ManualPage::browserPageFile ("en").getFullPathName())) << "where the copy is: " << message;
        EXPECT_FALSE (message.contains ("could not be created")) << message;
        if (installed)
        {
            EXPECT_EQ (opener->recordedLines()[0], SystemLinkLauncher::fileUri (ManualPage::browserPageFile ("en")));
        }
        dismiss (alert);
    }
}

TEST_F (ManualViewer, LocaleChangeRelabelsButtonsButNotTheLanguages)
{
    UserManualDialog dialog ("en");
    LocaleManager::getInstance().loadLocale ("de");
    dialog.localeChanged();
    EXPECT_EQ (dialog.closeButton.getButtonText(), LocaleManager::getInstance().getString ("manual_close"));
    EXPECT_EQ (dialog.languageLabel.getText(), LocaleManager::getInstance().getString ("manual_language_label"));
    EXPECT_EQ (dialog.searchEditor.getTextToShowWhenEmpty(), LocaleManager::getInstance().getString ("manual_search_placeholder"));
    EXPECT_NE (dialog.closeButton.getButtonText(), "Close");
    EXPECT_EQ (dialog.languageCombo.getItemText (0), "ENGLISH (EN)");
}

// The web view runs in the helper program beside this one, started fresh for each viewer, not
// in a forked copy of this program, and goes when the viewer goes.
TEST_F (ManualViewer, WebViewRunsInTheHelperProgramForAsLongAsTheViewer)
{
    const auto helper = ManualWebView::findProgram();
    ASSERT_TRUE (helper.existsAsFile()) << helper.getFullPathName();
    const auto childrenBefore = childProcesses();

    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening == 0 ? "first viewer" : "second viewer");
        auto dialog = std::make_unique<UserManualDialog> ("en");
        const auto programs = childProgramsSince (childrenBefore);
        const auto webViews = processesRunning (programs, helper);
        EXPECT_EQ (webViews.size(), (size_t) 1);
        EXPECT_TRUE (processesRunning (programs, juce::File::getSpecialLocation (juce::File::currentExecutableFile)).empty())
            << "the web view runs in a forked copy of this program";

        dialog.reset();
        for (auto pid : webViews)
            EXPECT_EQ (childProcesses().count (pid), (size_t) 0) << "the web view process outlived its viewer";
    }
}

// The program is looked for beside the binary (build folders, plug-in bundles), then where the
// installed application keeps it.
TEST_F (ManualViewer, TheWebViewProgramIsFoundBesideTheBinaryOrInTheInstalledLayout)
{
    const auto prefix = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("prefix-" + juce::String (getpid()), "", false);
    const auto binary = prefix.getChildFile ("bin/MendoraEQ");
    const auto installed = prefix.getChildFile ("libexec/MendoraEQ/MendoraWebView");
    const auto beside = prefix.getChildFile ("bin/MendoraWebView");
    ASSERT_TRUE (installed.create().wasOk());
    EXPECT_EQ (ManualWebView::findProgramFor (binary), installed);
    ASSERT_TRUE (beside.create().wasOk());
    EXPECT_EQ (ManualWebView::findProgramFor (binary), beside);

    // Started through a link in another folder (a launcher in ~/bin, say): found by the target.
    ASSERT_TRUE (binary.create().wasOk());
    const auto link = prefix.getChildFile ("elsewhere/MendoraEQ");
    ASSERT_TRUE (link.getParentDirectory().createDirectory());
    ASSERT_TRUE (binary.createSymbolicLink (link, true));
    EXPECT_EQ (ManualWebView::findProgramFor (link), beside);
    prefix.deleteRecursively();

    EXPECT_TRUE (ManualWebView::findProgram().existsAsFile()) << ManualWebView::findProgram().getFullPathName();
}

// A program started through a link in another folder (a launcher in ~/bin, say) still finds the
// helper beside its real binary: this test program, run through such a link, finds it.
TEST_F (ManualViewer, AProgramStartedThroughALinkElsewhereFindsTheHelper)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("linked-program-" + juce::String ((int) ::getpid()), "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto link = folder.getChildFile ("mendora_gui_tests");
    ASSERT_TRUE (juce::File::getSpecialLocation (juce::File::currentExecutableFile).createSymbolicLink (link, true));
    ASSERT_FALSE (folder.getChildFile ("MendoraWebView").exists());

    juce::ChildProcess run;
    ASSERT_TRUE (run.start (juce::StringArray { link.getFullPathName(),
                                                "--gtest_filter=ManualViewer.TheWebViewProgramIsFoundBesideTheBinaryOrInTheInstalledLayout" }));
    const auto output = run.readAllProcessOutput();
    EXPECT_EQ (run.getExitCode(), 0u) << output;
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    folder.deleteRecursively();
}

// Closing the viewer at any moment (before the page's window arrives, while the page loads,
// right after a resize the embedded window still answers) ends its program at once, never
// waits on the page, and leaves no call behind that would touch the deleted viewer.
TEST_F (ManualViewer, ClosingAtAnyMomentAfterOpeningEndsItsProgramAndLeavesNothingBehind)
{
    const auto helper = ManualWebView::findProgram();
    const auto childrenBefore = childProcesses();

    for (const int openMs : { 0, 5, 40, 150, 600, 1500 })
    {
        SCOPED_TRACE ("closed after " + std::to_string (openMs) + " ms");
        auto* window = new UserManualWindow ("MendoraEQ - User Manual", juce::Colours::black, juce::DocumentWindow::closeButton);
        auto* dialog = new UserManualDialog ("en");
        window->setContentOwned (dialog, true);
        window->setVisible (true);
        juce::Component::SafePointer<UserManualWindow> safe (window);

        pumpMessages (openMs);
        const auto programs = childProgramsSince (childrenBefore);
        window->setSize (window->getWidth() - 37, window->getHeight() - 23);
        dialog->performSearch ("latency");
        window->closeButtonPressed();
        ASSERT_TRUE (pumpUntil ([&] { return safe == nullptr; }, 2000));

        for (auto pid : processesRunning (programs, helper))
            EXPECT_EQ (childProcesses().count (pid), (size_t) 0) << "the web view program outlived its viewer";
    }

    pumpMessages (1500); // every call posted by the closed viewers has run by now
    EXPECT_TRUE (processesRunning (childProgramsSince (childrenBefore), helper).empty());
}

/** Counts the X errors about windows that do not exist (BadWindow) while it lives. Such an
    error ends a host that keeps Xlib's default handler. */
struct BadWindowErrorCounter
{
    // The leading members of Xlib's XErrorEvent.
    struct ErrorEvent
    {
        int type;
        void* display;
        unsigned long resourceId, serial;
        unsigned char errorCode, requestCode, minorCode;
    };
    using Handler = int (*) (void*, ErrorEvent*);
    using SetHandler = Handler (*) (Handler);

    BadWindowErrorCounter()
    {
        if (auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
            set = reinterpret_cast<SetHandler> (::dlsym (library, "XSetErrorHandler"));
        if (set != nullptr)
            previous = set ([] (void*, ErrorEvent* error) { count += error->errorCode == 3 ? 1 : 0; return 0; });
        count = 0;
    }
    ~BadWindowErrorCounter()
    {
        if (set != nullptr)
            set (previous);
    }

    static inline int count = 0;
    SetHandler set = nullptr;
    Handler previous = nullptr;
};

// When the web view program ends on its own (a crash) while its page shows, the viewer lets its
// window go without an X error about it, then moves, resizes and closes as usual.
TEST_F (ManualViewer, AWebViewProgramThatEndsOnItsOwnLeavesTheViewerWorking)
{
    const BadWindowErrorCounter badWindowErrors;
    ASSERT_NE (badWindowErrors.set, nullptr);

    auto* window = new UserManualWindow ("MendoraEQ - User Manual", juce::Colours::black, juce::DocumentWindow::closeButton);
    auto* dialog = new UserManualDialog ("en");
    window->setContentOwned (dialog, true);
    window->setVisible (true);
    juce::Component::SafePointer<UserManualWindow> safe (window);
    ASSERT_TRUE (pumpUntil ([&] { return dialog->webView->isShowingPage(); }, 20000));

    const auto pid = dialog->webView->getProcessId();
    ASSERT_GT (pid, 0);
    ::kill (pid, SIGKILL);
    EXPECT_TRUE (pumpUntil ([&] { return ! dialog->webView->isShowingPage(); }, 5000));
    EXPECT_EQ (dialog->webView->getProblem(), ManualWebView::Problem::ended);
    EXPECT_TRUE (pumpUntil ([&] { return childProcesses().count (pid) == 0; }, 2000)) << "the crashed helper stays a zombie";
    // Until the viewer notices (a tenth of a second at most), the framework's own handling of
    // the window's last events may still ask about it; from then on nothing may.
    BadWindowErrorCounter::count = 0;

    window->setBounds (window->getBounds().translated (13, 7).withSizeKeepingCentre (900, 640));
    dialog->performSearch ("latency");
    pumpMessages (50);
    window->closeButtonPressed();
    EXPECT_TRUE (pumpUntil ([&] { return safe == nullptr; }, 2000));
    EXPECT_EQ (childProcesses().count (pid), (size_t) 0);
    EXPECT_EQ (BadWindowErrorCounter::count, 0) << "requests for the ended program's window";
}

TEST_F (ManualViewer, WindowOpensPerClickAndItsCloseButtonDeletesIt)
{
    auto* window = new UserManualWindow ("MendoraEQ - User Manual", juce::Colours::black, juce::DocumentWindow::closeButton);
    auto* dialog = new UserManualDialog ("en");
    window->setContentOwned (dialog, true);
    window->setVisible (true);
    juce::Component::SafePointer<UserManualWindow> safe (window);
    ui::snapshotToPng (*dialog, "user_manual_dialog_toolbar");

    dialog->closeButton.triggerClick();
    pumpUntil ([&] { return safe == nullptr; }, 2000);
    EXPECT_EQ (safe.getComponent(), nullptr);
}

// The manual as scripts/install.sh puts it into the product folder, shown by the viewer that the
// MANUAL entry opens: in any interface language the English page, with its title, rendered by
// the web view, and a search for one of its words highlights matches on screen.
TEST_F (ManualViewer, ShowsTheInstalledManualAndItsSearchHighlightsAWord)
{
    const auto shipped = testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
        "resources/manual/MendoraEQ_UserManual_en_Embed.html");
    const auto installed = PathConstants::getProductDirectory().getChildFile ("data/manual/MendoraEQ_UserManual_en_Embed.html");
    ASSERT_TRUE (installed.getParentDirectory().createDirectory());
    ASSERT_TRUE (shipped.copyFileTo (installed));

    LocaleManager::getInstance().loadLocale ("de");
    juce::Component::SafePointer<UserManualWindow> window (BottomMenuPopup::openUserManual());
    ASSERT_NE (window.getComponent(), nullptr);
    auto* dialog = dynamic_cast<UserManualDialog*> (window->getContentComponent());
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->languageCombo.getText(), juce::String::fromUTF8 ("DEUTSCH (DE)"));

    const auto shown = shownPageText (*dialog);
    EXPECT_TRUE (shown.contains ("<title>MendoraEQ User Manual</title>"));
    EXPECT_TRUE (shown.contains ("class=\"docs-content\""));
    EXPECT_TRUE (shown.contains ("window.juceSearchManual = searchManual;"));
    EXPECT_FALSE (shown.contains ("The local user manual was not found.")) << "not the notice page";

    // The page's own background (not the dialog's) fills the web view once it has rendered.
    const juce::Colour pageBackground (0xff0d0b14), highlight (0xffffd84d);
    const auto webViewArea = [dialog] { return dialog->webView->getScreenBounds().reduced (4); };
    juce::Image screen;
    const auto rendered = pumpUntil ([&]
                                     {
                                         screen = ui::captureScreenArea (webViewArea());
                                         return screen.isValid()
                                                && countPixelsNear (screen, pageBackground, 6) > screen.getWidth() * screen.getHeight() / 2;
                                     },
                                     30000);
    ui::savePng (screen, "user_manual_installed_page");
    ASSERT_TRUE (rendered) << "the web view shows the installed page";
    EXPECT_EQ (countPixelsNear (screen, highlight, 24), 0) << "nothing highlighted before a search";

    dialog->searchEditor.setText ("latency");
    dialog->searchButton.triggerClick();
    const auto highlighted = pumpUntil ([&]
                                        {
                                            screen = ui::captureScreenArea (webViewArea());
                                            return countPixelsNear (screen, highlight, 24) > 50;
                                        },
                                        15000);
    ui::savePng (screen, "user_manual_installed_page_search");
    EXPECT_TRUE (highlighted) << "the search marks the word on screen";

    window->closeButtonPressed();
    pumpUntil ([&] { return window == nullptr; }, 2000);
    installed.deleteFile();
}
} // namespace user_manual_dialog_test
