#pragma once

#include "services/InstallerAddressChoice.h"
#include "services/VersionCheckService.h"
#include "services/VerticalOnlyViewport.h"
#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

/** Tells the user that a newer release is available: title, version and date, collapsible
    release notes, and DOWNLOAD with DISMISS (DOWNLOAD alone for a forced update). It sits in
    the lower left corner of the editor on a frosted card and shows the installer download's
    progress. The owner (the version manager) deletes it from onClose or onDismiss, which the
    dialog posts after detaching itself. Message thread only. */
class UpdateDialog : public juce::Component,
                     public Theme::ThemeRefreshable,
                     public LocaleListener,
                     public juce::ChangeListener,
                     public juce::Timer
{
public:
    /** The row that opens and closes the release notes (acts on press). */
    class AccordionToggle : public juce::Component
    {
    public:
        AccordionToggle() = default;

        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics& g) override;

        std::function<void()> onClick;
        bool expanded = false;
        juce::String text;
    };

    /** The platform decides which installer DOWNLOAD fetches; a forced update for which no
        installer fits keeps DISMISS, so that it can still be closed. */
    UpdateDialog (const VersionCheckService::VersionInfo& info, bool userInitiated,
                  const InstallerPlatform& platform = InstallerPlatform::current());
    ~UpdateDialog() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Lower left corner of the parent, 24 px from the left and 40 px above the bottom. */
    void positionInParent();
    /** Posts one capture of the backdrop into the card (coalesced per message-loop turn). */
    void scheduleFrostedBackgroundCapture();
    void refreshAccordionToggleText();
    void applyThemeColours();

    /** The pill look of both buttons, one per process. */
    static DialogPillButtonLookAndFeel& getDialogLookAndFeel();

    /** DOWNLOAD: the installer address for this machine, downloaded; where no installer fits
        (any system but macOS) the status says so and nothing is fetched. */
    void chooseDownloadUrl();
    /** Starts the download of the address into the Downloads folder; empty does nothing. */
    void downloadFileInBackground (const juce::String& url);
    /** The end of a download, on the message thread. */
    void onDownloadComplete (bool success);

    /** The download's reports, posted to the message thread. */
    void handleDownloadProgress (double fraction);
    void handleDownloadConnectionFailure (const juce::String& address);
    void handleDownloadFinished (const juce::File& savedFile, const juce::String& address, bool success);

    bool isNotesExpanded() const noexcept { return notesExpanded; }
    bool isDownloading() const noexcept { return downloading.load(); }
    double getProgress() const noexcept { return progress; }

    std::function<void()> onClose;
    std::function<void()> onDismiss;

    const VersionCheckService::VersionInfo info;
    /** The machine the installer is chosen for. */
    const InstallerPlatform installerPlatform;
    /** Where installers go; empty means the user's Downloads folder at the time of the press. */
    juce::File downloadFolderOverride;

    static constexpr int dialogWidth = 450;
    static constexpr int collapsedHeight = 220;
    static constexpr int expandedHeight = 480;
    static constexpr int statusTimerMs = 100;
    static constexpr int closeDelayMs = 1500;

    FrostedGlassCard card;
    std::unique_ptr<juce::Label> titleLabel, versionLabel, notesLabel, statusLabel;
    std::unique_ptr<VerticalOnlyViewport> notesViewport;
    std::unique_ptr<AccordionToggle> accordionToggle;
    std::unique_ptr<juce::TextButton> downloadButton, dismissButton;
    std::unique_ptr<juce::ProgressBar> progressBar;

private:
    void toggleNotes();
    void dismiss();
    void updateVersionText();
    void closeAfterDelay();
    /** Takes the callback out, leaves the parent and posts the callback (the owner may delete
        the dialog from it). */
    void detachAndPost (std::function<void()>& callback);

    bool capturing = false;
    bool capturePending = false;
    bool notesExpanded = false;
    double progress = 0.0;
    std::atomic<bool> downloading { false };
    /** Cleared when the dialog goes, so a download that has not started yet need not start. */
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateDialog)
};
