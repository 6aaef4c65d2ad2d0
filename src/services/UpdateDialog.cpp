/*
 * Shows the offer of a new version as a card over its parent and carries it through to the
 * download. The download button picks an address and starts UpdateDownload, whose reports a
 * DialogDownloadReporter posts back to the message thread, where the handle methods update
 * progress and text. Dismissing and the delayed close after a download both go through
 * detachAndPost(), which takes the dialog off its parent and then runs the owner's callback.
 * Showing the progress bar or status text must be followed by resized(), which places them only
 * while they are visible.
 */
#include "services/UpdateDialog.h"

#include "services/ExternalLinkLauncher.h"
#include "services/RowFlow.h"
#include "services/UpdateDownload.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeManager.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

namespace
{
/** Hands the download's reports to the dialog on the message thread; a report that finds the
    dialog gone does nothing. */
class DialogDownloadReporter : public UpdateDownload::Listener
{
public:
    // The address is kept so that the dialog can open it as a link if the download fails. The
    // alive flag is shared, so it can still be read after the dialog is destroyed.
    DialogDownloadReporter (UpdateDialog& dialog, std::shared_ptr<std::atomic<bool>> dialogAlive, juce::String downloadAddress)
        : target (&dialog), alive (std::move (dialogAlive)), address (std::move (downloadAddress))
    {
    }

    // Reads the atomic flag rather than the SafePointer, which is examined only in messages on the
    // message thread.
    bool isWanted() override { return alive->load(); }

    void progressChanged (double fraction) override
    {
        post ([fraction] (UpdateDialog& d) { d.handleDownloadProgress (fraction); });
    }

    void progressNotReported() override
    {
        // A negative fraction stands for progress of unknown extent; handleDownloadProgress()
        // keeps it negative.
        post ([] (UpdateDialog& d) { d.handleDownloadProgress (-1.0); });
    }

    void connectionFailed() override
    {
        post ([a = address] (UpdateDialog& d) { d.handleDownloadConnectionFailure (a); });
    }

    void finished (const juce::File& savedFile, bool success) override
    {
        post ([savedFile, success, a = address] (UpdateDialog& d) { d.handleDownloadFinished (savedFile, a, success); });
    }

private:
    template <typename Call>
    void post (Call call)
    {
        // Everything is captured by copy, since the reporter may be gone by the time the message
        // runs. The pointer is tested inside the message, so a dialog deleted while the message
        // was waiting is noticed.
        juce::MessageManager::callAsync ([safe = target, call]
        {
            if (auto* dialog = safe.getComponent())
                call (*dialog);
        });
    }

    juce::Component::SafePointer<UpdateDialog> target;
    std::shared_ptr<std::atomic<bool>> alive;
    juce::String address;
};

std::unique_ptr<juce::Label> makeDialogLabel (const juce::String& name, const juce::Font& font, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label> (name);
    label->setFont (font);
    label->setJustificationType (justification);
    return label;
}
} // namespace

//==============================================================================
DialogPillButtonLookAndFeel& UpdateDialog::getDialogLookAndFeel()
{
    // One instance serves all dialogs. The buttons merely point to it, and the destructor takes it
    // off them again.
    static DialogPillButtonLookAndFeel lookAndFeel;
    return lookAndFeel;
}

UpdateDialog::UpdateDialog (const VersionCheckService::VersionInfo& offered, bool userInitiated, const InstallerPlatform& platform)
    : info (offered), installerPlatform (platform)
{
    setName ("UpdateDialog");

    card.setBlurRadius (16);
    card.setInterceptsMouseClicks (false, false);
    card.setCaptureHideTarget (this);

    titleLabel = makeDialogLabel ("title", juce::Font (24.0f, juce::Font::bold), juce::Justification::centred);
    titleLabel->setText (localeText ("update_title"), juce::dontSendNotification);
    addAndMakeVisible (*titleLabel);

    versionLabel = makeDialogLabel ("version", juce::Font (16.0f), juce::Justification::centred);
    updateVersionText();
    addAndMakeVisible (*versionLabel);

    // ProgressBar keeps a reference to progress and reads it by itself, so writing that member is
    // enough to move the bar.
    progressBar = std::make_unique<juce::ProgressBar> (progress);
    addChildComponent (*progressBar);

    statusLabel = makeDialogLabel ("status", juce::Font (14.0f), juce::Justification::centred);
    addChildComponent (*statusLabel);

    if (info.releaseNotes.isNotEmpty())
    {
        notesLabel = makeDialogLabel ("notes", juce::Font (16.0f), juce::Justification::topLeft);
        notesLabel->setText (info.releaseNotes, juce::dontSendNotification);
        notesLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        // A scale of 1 keeps long lines from being squeezed narrower; resized() relies on this
        // when it measures the wrapped text at its normal width.
        notesLabel->setMinimumHorizontalScale (1.0f);

        notesViewport = std::make_unique<VerticalOnlyViewport>();
        notesViewport->setName ("notesViewport");
        // With false the viewport does not own the label. notesLabel does, and the destructor
        // unhooks it before the members are destroyed.
        notesViewport->setViewedComponent (notesLabel.get(), false);
        notesViewport->setScrollBarsShown (true, false, false, false);
        notesViewport->setScrollBarThickness (8);
        notesViewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addChildComponent (*notesViewport);

        accordionToggle = std::make_unique<AccordionToggle>();
        accordionToggle->onClick = [this] { toggleNotes(); };
        addAndMakeVisible (*accordionToggle);
    }

    downloadButton = std::make_unique<juce::TextButton> (localeText ("update_download_button"));
    downloadButton->setLookAndFeel (&getDialogLookAndFeel());
    downloadButton->onClick = [safe = juce::Component::SafePointer<UpdateDialog> (this)]
    {
        if (auto* dialog = safe.getComponent())
            dialog->chooseDownloadUrl();
    };
    addAndMakeVisible (*downloadButton);

    // A forced update that offers nothing for this machine would otherwise never close.
    if (! info.forceUpdate || ! HttpClient::isAllowedAddress (chooseInstallerAddress (info, installerPlatform)))
    {
        // Stays null for a forced update whose installer address is allowed, so the other uses of
        // the pointer test it first.
        dismissButton = std::make_unique<juce::TextButton> (localeText ("update_dismiss_button"));
        dismissButton->setLookAndFeel (&getDialogLookAndFeel());
        dismissButton->onClick = [safe = juce::Component::SafePointer<UpdateDialog> (this)]
        {
            if (auto* dialog = safe.getComponent())
                dialog->dismiss();
        };
        addAndMakeVisible (*dismissButton);
    }

    // Uses the title label and the progress bar without a null check, so it has to follow their
    // creation.
    applyThemeColours();
    Theme::ThemeManager::getInstance().addChangeListener (this);
    LocaleManager::getInstance().addLocaleListener (this);

    // Notes start open for a user-initiated offer and folded otherwise. This is settled before
    // setSize(), because the resized() call it causes lays out by notesExpanded and uses the
    // children created above.
    notesExpanded = userInitiated && notesViewport != nullptr;
    if (notesViewport != nullptr)
        notesViewport->setVisible (notesExpanded);
    refreshAccordionToggleText();

    setSize (dialogWidth, notesExpanded ? expandedHeight : collapsedHeight);
}

UpdateDialog::~UpdateDialog()
{
    // A download still running learns from this, through isWanted(), that nobody waits for its
    // reports.
    alive->store (false);
    Theme::ThemeManager::getInstance().removeChangeListener (this);
    LocaleManager::getInstance().removeLocaleListener (this);
    stopTimer();

    for (auto* button : { downloadButton.get(), dismissButton.get() })
        if (button != nullptr)
            button->setLookAndFeel (nullptr);

    if (notesViewport != nullptr)
        notesViewport->setViewedComponent (nullptr, false);
}

//==============================================================================
void UpdateDialog::updateVersionText()
{
    auto text = localeText ("update_version_prefix") + info.version;
    if (info.releaseDate.isNotEmpty())
        text << " (" << info.releaseDate << ")";
    versionLabel->setText (text, juce::dontSendNotification);
}

void UpdateDialog::positionInParent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    // In a parent 800 wide and 600 high, a wanted height of 300 gives a width of 498 - 48 = 450
    // and a top of 300 - 40 = 260, which leaves 40 pixels below. In a parent 300 high, a wanted
    // 400 shrinks to 236 and the top is 64 - 40 = 24.
    const auto wanted = notesExpanded && notesViewport != nullptr ? expandedHeight : collapsedHeight;
    const auto width = juce::jmin (parent->getWidth(), 498) - 48;
    const auto height = juce::jmin (parent->getHeight() - 64, wanted);
    const juce::Rectangle<int> bounds (24, juce::jmax (parent->getHeight() - height, 64) - 40, width, height);

    if (bounds != getBounds())
        setBounds (bounds);
}

void UpdateDialog::scheduleFrostedBackgroundCapture()
{
    // One setBounds() can run both moved() and resized(); the pending flag folds their requests
    // into a single capture.
    if (capturePending)
        return;

    capturePending = true;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UpdateDialog> (this)]
    {
        auto* dialog = safe.getComponent();
        if (dialog == nullptr)
            return;

        // Cleared before the capture, so that a change arriving during it can queue another one.
        // The capturing flag keeps a second capture from starting inside one that is still
        // running.
        dialog->capturePending = false;
        auto* parent = dialog->getParentComponent();
        if (parent == nullptr || dialog->capturing)
            return;

        dialog->capturing = true;
        dialog->card.setBounds (dialog->getLocalBounds());
        dialog->card.captureBackgroundForArea (parent, dialog->getBounds());
        dialog->capturing = false;
    });
}

void UpdateDialog::paint (juce::Graphics& g)
{
    // The card is drawn from here, so its bounds are kept equal to the dialog's local bounds by
    // hand, in moved(), resized() and before a capture.
    card.paint (g);
}

void UpdateDialog::moved()
{
    card.setBounds (getLocalBounds());
    scheduleFrostedBackgroundCapture();
    repaint();
}

void UpdateDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // positionInParent() gives a width of 352 in a parent 400 wide, which is compact, and at most
    // 450, which is not.
    const bool compact = w < 380;

    card.setBounds (getLocalBounds());
    scheduleFrostedBackgroundCapture();
    repaint();

    const auto inset = compact ? 16 : 30;
    const auto top = compact ? 16 : 20;
    const auto gap = compact ? 12 : 18;
    const auto contentWidth = juce::jmax (w - 2 * inset, 0);
    RowFlow rows (inset, top, contentWidth, h - 2 * top);

    titleLabel->setFont (juce::Font (compact ? 18.0f : 24.0f, juce::Font::bold));
    titleLabel->setBounds (rows.take (compact ? 34 : 40, 8));

    versionLabel->setFont (juce::Font (compact ? 13.0f : 16.0f));
    versionLabel->setBounds (rows.take (compact ? 24 : 30, gap));

    if (accordionToggle != nullptr)
        accordionToggle->setBounds (rows.take (30, gap));

    if (notesViewport != nullptr && notesExpanded)
    {
        const auto font = juce::Font (compact ? 14.0f : 16.0f);
        notesLabel->setFont (font);

        const auto left = rows.remaining;
        // Holds back 96 pixels (84 when compact) for what sits below the notes. In the wide layout
        // 300 left gives 204, 150 left gives the minimum of 120, and 100 left gives 100, since the
        // minimum never exceeds what is there.
        const auto viewportHeight = compact ? juce::jmin (left, juce::jmax (left - 84, 100))
                                            : juce::jmin (left, juce::jmax (left - 96, 120));
        notesViewport->setBounds (inset, rows.y, contentWidth, viewportHeight);

        // The 8 pixels are the scroll bar's thickness, so the bar does not cover text. The label's
        // own border comes off as well before wrapping, because the text is laid out inside it.
        const auto labelWidth = juce::jmax (contentWidth - 8, 1);
        const auto border = notesLabel->getBorderSize();
        const auto wrapWidth = juce::jmax (labelWidth - border.getLeftAndRight(), 1);

        juce::AttributedString text;
        text.setText (notesLabel->getText());
        text.setFont (font);
        text.setJustification (juce::Justification::topLeft);
        text.setWordWrap (juce::AttributedString::WordWrap::byWord);
        juce::TextLayout layout;
        layout.createLayout (text, (float) wrapWidth);

        const auto textHeight = notesLabel->getText().isEmpty()
                                    ? 0
                                    : border.getTopAndBottom() + (int) std::ceil (layout.getHeight()) + 8;
        // At least as tall as the viewport, so short notes fill it; taller text makes the label
        // overflow, which is what lets the viewport scroll.
        notesLabel->setSize (labelWidth, juce::jmax (viewportHeight, textHeight));
    }

    const auto buttonTop = h - 60;
    const auto margin = compact ? 12 : 32;
    const auto rowWidth = juce::jmax (w - 2 * margin, 0);

    if (dismissButton == nullptr)
    {
        // A lone download button is centred and never wider than the row.
        const auto b = juce::jmin (compact ? 180 : 220, rowWidth);
        downloadButton->setBounds (rowWidth / 2 + margin - b / 2, buttonTop, b, 40);
    }
    else
    {
        const auto between = compact ? 10 : 15;
        // At a width of 450 the row is 386, each button (386 - 15) / 2 = 185 wide, and the second
        // starts at 32 + 185 + 15 = 232. The odd pixel stays unused at the right.
        const auto b = (rowWidth - between) / 2;
        downloadButton->setBounds (margin, buttonTop, b, 40);
        dismissButton->setBounds (margin + b + between, buttonTop, b, 40);
    }

    // From the bottom up: the buttons start at h - 60, the status text spans h - 78 to h - 68, and
    // the bar h - 92 to h - 80, so the three do not overlap.
    if (progressBar->isVisible())
        progressBar->setBounds (inset, h - 92, w - 2 * inset, 12);
    if (statusLabel->isVisible())
        statusLabel->setBounds (inset, h - 78, w - 2 * inset, 10);
}

//==============================================================================
void UpdateDialog::toggleNotes()
{
    const bool expand = ! notesExpanded && notesViewport != nullptr;
    // Equal only when there are no notes to show, so the viewport is known to exist below.
    if (expand == notesExpanded)
        return;

    notesExpanded = expand;
    notesViewport->setVisible (notesExpanded);
    refreshAccordionToggleText();
    positionInParent();
    // Called directly because positionInParent() changes nothing when there is no parent or the
    // bounds stay the same, for example when a low parent limits both heights to one value. The
    // notes still have to be laid out then.
    resized();
    repaint();
}

void UpdateDialog::refreshAccordionToggleText()
{
    if (accordionToggle == nullptr)
        return;

    accordionToggle->text = localeText (notesExpanded ? "update_hide_notes" : "update_whats_new");
    accordionToggle->expanded = notesExpanded;
    accordionToggle->repaint();
}

void UpdateDialog::dismiss()
{
    detachAndPost (onDismiss);
}

void UpdateDialog::detachAndPost (std::function<void()>& callback)
{
    // Taken out first: the owner deletes the dialog from it, and it must run once only.
    auto taken = std::move (callback);
    callback = nullptr;

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // Posted rather than called, because dismiss() runs inside the button's click handler and the
    // owner deletes the dialog, button included, from the callback. The message holds the callback
    // itself and needs nothing from the dialog.
    juce::MessageManager::callAsync ([taken = std::move (taken)]
    {
        if (taken)
            taken();
    });
}

//==============================================================================
void UpdateDialog::applyThemeColours()
{
    const auto primary = TC::Text::PRIMARY;
    // The tint is chosen against the text: a largest channel of 200 gives 0.78 and a black card,
    // one of 100 gives 0.39 and a white card.
    const auto brightest = juce::jmax (primary.getRed(), primary.getGreen(), primary.getBlue()) / 255.0f;
    card.setTint ((brightest < 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha ((juce::uint8) 0xB8));

    titleLabel->setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    for (auto* label : { versionLabel.get(), statusLabel.get(), notesLabel.get() })
        if (label != nullptr)
            label->setColour (juce::Label::textColourId, TC::Text::SECONDARY);

    progressBar->setColour (juce::ProgressBar::foregroundColourId, TC::CorePalette::PURPLE_MAGENTA);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, TC::DialogOverlay::BACKGROUND);

    if (notesViewport != nullptr)
        notesViewport->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, TC::Text::SECONDARY);

    // Acts on the look and feel shared by all dialogs, not on a copy for this one.
    getDialogLookAndFeel().refreshThemeColours();

    const auto buttonText = DialogPillButtonLookAndFeel::pillTextColour();
    for (auto* button : { downloadButton.get(), dismissButton.get() })
    {
        if (button == nullptr)
            continue;

        button->setColour (juce::TextButton::textColourOffId, buttonText);
        button->setColour (juce::TextButton::textColourOnId, buttonText);
    }
}

void UpdateDialog::refreshThemeColours()
{
    applyThemeColours();
    // The card has a new tint by now, so its background is requested again even though the size is
    // unchanged.
    card.setBounds (getLocalBounds());
    scheduleFrostedBackgroundCapture();
    repaint();
    if (accordionToggle != nullptr)
        accordionToggle->repaint();
}

void UpdateDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshThemeColours();
}

void UpdateDialog::localeChanged()
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<UpdateDialog> (this)]
    {
        auto* dialog = safe.getComponent();
        // No parent means detachAndPost() has already taken the dialog down and its owner is about
        // to be called, so the texts no longer matter.
        if (dialog == nullptr || dialog->getParentComponent() == nullptr)
            return;

        dialog->titleLabel->setText (localeText ("update_title"), juce::dontSendNotification);
        dialog->downloadButton->setButtonText (localeText ("update_download_button"));
        if (dialog->dismissButton != nullptr)
            dialog->dismissButton->setButtonText (localeText ("update_dismiss_button"));
        dialog->refreshAccordionToggleText();
        dialog->updateVersionText();
        dialog->repaint();
    });
}

void UpdateDialog::timerCallback()
{
    // Leaves the "no installer" message and the final result alone, as downloading is false for
    // both.
    if (statusLabel->isVisible() && downloading.load())
    {
        auto text = localeText ("update_downloading");
        // Negative progress has no percentage to show. The cast cuts off the fraction, so 0.996
        // reads as 99%.
        if (progress >= 0.0)
            text << " " << (int) (progress * 100.0) << "%";
        statusLabel->setText (text, juce::dontSendNotification);
    }

    progressBar->repaint();
}

//==============================================================================
void UpdateDialog::chooseDownloadUrl()
{
    const auto address = chooseInstallerAddress (info, installerPlatform);

    if (address.isEmpty() && ! installerPlatform.isMac)
    {
        // Installers exist for macOS only: say so rather than fetch something that cannot run here.
        statusLabel->setText (localeText ("update_no_installer"), juce::dontSendNotification);
        statusLabel->setVisible (true);
        // The label was hidden until now and so has no bounds yet; this places it.
        resized();
        return;
    }

    downloadFileInBackground (address);
}

void UpdateDialog::downloadFileInBackground (const juce::String& url)
{
    if (url.isEmpty())
        return;

    // Set before the timer starts, since timerCallback() updates the status text only while this
    // is true.
    downloading.exchange (true);
    progress = 0.0;

    progressBar->setVisible (true);
    startTimer (statusTimerMs);

    statusLabel->setText (localeText ("update_downloading"), juce::dontSendNotification);
    statusLabel->setVisible (true);

    // Disabled so that a second click cannot start another download, and so that the dialog cannot
    // be dismissed during this one. Neither button is enabled again, because the dialog closes
    // itself once the download ends.
    downloadButton->setEnabled (false);
    if (dismissButton != nullptr)
        dismissButton->setEnabled (false);
    if (accordionToggle != nullptr)
        accordionToggle->setVisible (false);
    // Follows the visibility changes above, without which the bar and the status text would get no
    // bounds.
    resized();
    downloadButton->setButtonText (localeText ("update_download_button"));

    auto folder = downloadFolderOverride != juce::File() ? downloadFolderOverride : UpdateDownload::userDownloadsFolder();
    folder.createDirectory();

    // The reporter is handed over to the download and shares the alive flag, so it does not depend
    // on how long the dialog lives. It gets the same address as the request, for use as a link on
    // failure.
    UpdateDownload::start ({ url, folder, HttpClient::createDefault() },
                           std::make_unique<DialogDownloadReporter> (*this, alive, url));
}

void UpdateDialog::handleDownloadProgress (double fraction)
{
    // Negative values become exactly -1, which ProgressBar shows as activity without an amount;
    // others are held in 0..1, so 1.2 becomes 1.0.
    progress = fraction < 0.0 ? -1.0 : juce::jlimit (0.0, 1.0, fraction);
}

void UpdateDialog::handleDownloadConnectionFailure (const juce::String& address)
{
    // The address is handed on as a link, so the user has another way to get the installer, and
    // the dialog then ends as after a failed download.
    ExternalLinkLauncher::getInstance().openLink (address);
    onDownloadComplete (false);
}

void UpdateDialog::handleDownloadFinished (const juce::File& savedFile, const juce::String& address, bool success)
{
    // A success whose file no longer exists is treated like a failure here: the address is opened,
    // as there is nothing to reveal.
    if (success && savedFile.existsAsFile())
        ExternalLinkLauncher::getInstance().revealFile (savedFile);
    else
        ExternalLinkLauncher::getInstance().openLink (address);

    onDownloadComplete (success);
}

void UpdateDialog::onDownloadComplete (bool success)
{
    downloading.exchange (false);
    // With the timer stopped, no later tick replaces the result text set below.
    stopTimer();

    const auto text = localeText (success ? "update_download_complete" : "update_download_failed");
    if (success)
        progress = 1.0;

    statusLabel->setText (text, juce::dontSendNotification);
    downloadButton->setButtonText (text);

    // Leaves the result readable for closeDelayMs. The owner may delete the dialog in the
    // meantime, hence the SafePointer.
    juce::Timer::callAfterDelay (closeDelayMs, [safe = juce::Component::SafePointer<UpdateDialog> (this)]
    {
        if (auto* dialog = safe.getComponent())
            dialog->closeAfterDelay();
    });
}

void UpdateDialog::closeAfterDelay()
{
    // Ends as dismiss() does but through onClose, so the owner can tell a finished download from a
    // refusal.
    detachAndPost (onClose);
}

//==============================================================================
void UpdateDialog::AccordionToggle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void UpdateDialog::AccordionToggle::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void UpdateDialog::AccordionToggle::mouseDown (const juce::MouseEvent&)
{
    // Acts on the press, not on the release as a button would. For the dialog's toggle this runs
    // toggleNotes(), which changes text and expanded through refreshAccordionToggleText().
    if (onClick)
        onClick();
}

void UpdateDialog::AccordionToggle::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (w > 8)
    {
        // A thin dividing line along the top edge, inset by 4 on both sides; the width test keeps
        // it from becoming empty or negative.
        g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x1F));
        g.fillRect (4, 0, w - 8, 1);
    }

    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xBF));
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // The text ends at w - 32 and the chevron spans w - 18 to w - 10, so a long text is cut with
    // an ellipsis before it reaches the chevron.
    g.drawText (text, 6, 0, juce::jmax (w - 38, 0), h, juce::Justification::centredLeft, true);

    const auto cx = (float) w - 14.0f;
    const auto cy = (float) h / 2.0f;
    // The sign turns the chevron. As y grows downwards, 2.4 puts the middle point below the ends,
    // pointing down while folded, and -2.4 puts it above them, pointing up while expanded.
    const auto d = expanded ? -2.4f : 2.4f;

    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - d);
    chevron.lineTo (cx, cy + d);
    chevron.lineTo (cx + 4.0f, cy - d);

    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x99));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
