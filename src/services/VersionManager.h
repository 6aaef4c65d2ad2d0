#pragma once

#include "services/VersionCheckService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class UpdateDialog;

/** Decides when the program asks for the current release and what the user sees afterwards.
    Each main editor owns one: a check at start-up, every 24 hours, and on the about panel's
    button. The request runs on the task manager's auth dispatcher; the result comes back to
    the message thread, where a newer release opens the update dialog and a check the user
    started with nothing newer shows a notice that closes itself. A failed check shows nothing.
    Message thread only. */
class VersionManager : public juce::Timer
{
public:
    VersionManager();
    ~VersionManager() override;

    /** Queues one check and returns at once. */
    void performVersionCheck();

    /** The 24-hour tick: an automatic check. */
    void timerCallback() override;

    /** Opens the update dialog in parentComponent, replacing an open one. */
    void showUpdateDialog (const VersionCheckService::VersionInfo& info, bool userInitiated);

    /** Opens the self-closing "up to date" notice in parentComponent. */
    void showNoUpdateDialog();

    /** The component that hosts the dialogs; the owner sets it before each check it starts. */
    juce::Component::SafePointer<juce::Component> parentComponent;
    std::unique_ptr<UpdateDialog> updateDialog;
    /** Whether the check about to start was asked for by the user. */
    bool userInitiated = false;

    /** The running build's version, which offered releases are compared with. */
    static juce::String getRunningVersion();

    static constexpr int checkIntervalMs = 86'400'000;
    static constexpr int noUpdateNoticeMs = 3'000;

    /** The "up to date" notice: title, message with the running version and an OK button. Owned
        by nobody: it deletes itself on OK or after noUpdateNoticeMs. */
    class NoUpdateDialog : public juce::Component
    {
    public:
        NoUpdateDialog();

        void paint (juce::Graphics& g) override;
        void resized() override;

        /** Removes the dialog from its parent and deletes it. */
        void close();

        juce::Label titleLabel, messageLabel;
        juce::TextButton okButton { "OK" };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoUpdateDialog)
    };

private:
    struct CheckResult;
    static void deliverResult (const CheckResult& result);

    /** Read by the pool thread before it starts the request; only a shortcut, the message
        thread decides through the weak reference. */
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_WEAK_REFERENCEABLE (VersionManager)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionManager)
};
