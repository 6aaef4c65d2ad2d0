/*
 * Carries a version check from the request to what appears on screen. performVersionCheck copies
 * the host, the user flag and the language, queues the blocking request on the pool, and posts the
 * answer to the message thread, where deliverResult chooses the update dialog, the notice or
 * silence. Since these values are copied at queueing, parentComponent and userInitiated must be
 * set before the call. Weak handles let the manager or host disappear while a request runs. The
 * manager owns the update dialog, whereas the notice deletes itself.
 */
#include "services/VersionManager.h"

#include "services/TaskManager.h"
#include "services/UpdateDialog.h"
#include "ui/constants/AppConstants.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

namespace TC = TemplateConstantsV2;

namespace
{
// A host that was deleted arrives here as null. One that has no parent of its own is refused too.
bool hostsDialogs (const juce::Component* component)
{
    return component != nullptr && component->getParentComponent() != nullptr;
}

// Only an empty locale text brings in the fallback.
juce::String localeTextOr (const juce::String& key, const juce::String& fallback)
{
    const auto text = localeText (key);
    return text.isNotEmpty() ? text : fallback;
}
} // namespace

/** What travels back from the pool thread: the handles copied when the check was queued and
    the service's answer. */
struct VersionManager::CheckResult
{
    // The pool thread merely carries these two handles; deliverResult resolves them on the message
    // thread.
    juce::WeakReference<VersionManager> manager;
    juce::Component::SafePointer<juce::Component> parent;
    // A snapshot, because the manager's flag may change for another check before this answer
    // arrives.
    bool userInitiated = false;
    bool succeeded = false;
    VersionCheckService::VersionInfo info;
    juce::String errorMessage;
};

VersionManager::VersionManager() = default;

// Clearing masterReference before the dialog goes makes pending results and close handlers see a
// null manager. The alive flag lets checks still waiting in the queue skip their request.
VersionManager::~VersionManager()
{
    stopTimer();
    alive->store (false);
    masterReference.clear();
    updateDialog.reset();
    parentComponent = nullptr;
}

juce::String VersionManager::getRunningVersion()
{
    return AppConstants::BUILD_VERSION;
}

void VersionManager::timerCallback()
{
    // May still be true from a user's check that failed or found a newer release, since
    // deliverResult clears it only when nothing newer was offered.
    userInitiated = false;
    performVersionCheck();
}

void VersionManager::performVersionCheck()
{
    const auto languageCode = LocaleManager::getInstance().getCurrentLocale();

    CheckResult pending;
    pending.manager = this;
    pending.parent = parentComponent;
    pending.userInitiated = userInitiated;

    // Without a dispatcher the check is dropped silently, and nothing here retries it.
    auto* dispatcher = TaskManager::getInstance().getAuthDispatcher();
    if (dispatcher == nullptr)
        return;

    // Captures no raw this, and the copied shared_ptr keeps the flag readable after the manager is
    // gone. The lambda is mutable because it fills pending and then moves it on.
    dispatcher->queueTask ([pending, languageCode, stillAlive = alive]() mutable
    {
        if (! stillAlive->load())
            return;

        pending.succeeded = VersionCheckService::checkForUpdates (pending.info, pending.errorMessage, languageCode);

        juce::MessageManager::callAsync ([result = std::move (pending)] { deliverResult (result); });
    });
}

void VersionManager::deliverResult (const CheckResult& result)
{
    // Null when the manager was destroyed during the request. A failed check ends here as well,
    // even one the user started.
    auto* manager = result.manager.get();
    if (manager == nullptr || ! result.succeeded)
        return;

    // With 1.4.0 running, an offered 1.5.0 enters this branch; 1.4.0 or 1.3 falls through to the
    // notice.
    if (VersionCheckService::isNewerVersion (result.info.version, getRunningVersion()))
    {
        if (hostsDialogs (result.parent.getComponent()))
        {
            // The show methods read parentComponent, so the host recorded at queueing is put back
            // in case it changed meanwhile.
            manager->parentComponent = result.parent;
            manager->showUpdateDialog (result.info, result.userInitiated);
        }

        return;
    }

    if (result.userInitiated)
    {
        if (hostsDialogs (result.parent.getComponent()))
        {
            manager->parentComponent = result.parent;
            manager->showNoUpdateDialog();
        }

        // Cleared even when the host is gone and no notice could be shown.
        manager->userInitiated = false;
    }
}

void VersionManager::showUpdateDialog (const VersionCheckService::VersionInfo& info, bool startedByUser)
{
    auto* parent = parentComponent.getComponent();
    if (! hostsDialogs (parent))
        return;

    updateDialog.reset();

    auto dialog = std::make_unique<UpdateDialog> (info, startedByUser);
    dialog->setVisible (true);
    // addChildComponent leaves visibility alone, so the earlier setVisible makes the dialog
    // appear. Positioning comes afterwards because it needs the parent.
    parent->addChildComponent (*dialog);
    dialog->positionInParent();
    dialog->scheduleFrostedBackgroundCapture();
    dialog->toFront (true);
    dialog->setAlwaysOnTop (true);
    dialog->grabKeyboardFocus();

    // The parent's child list does not own the dialog; this pointer does, and resetting it also
    // takes the dialog off the screen.
    updateDialog = std::move (dialog);

    // The close is posted: by the time it runs a newer dialog may have replaced this one (and
    // deleted it), and that one must stay.
    const auto closeHandler = [weak = juce::WeakReference<VersionManager> (this),
                               dialogToClose = juce::Component::SafePointer<UpdateDialog> (updateDialog.get())]
    {
        auto* manager = weak.get();
        if (manager != nullptr && dialogToClose != nullptr && manager->updateDialog.get() == dialogToClose.getComponent())
            manager->updateDialog.reset();
    };
    updateDialog->onClose = closeHandler;
    updateDialog->onDismiss = closeHandler;
}

void VersionManager::showNoUpdateDialog()
{
    auto* parent = parentComponent.getComponent();
    if (! hostsDialogs (parent))
        return;

    updateDialog.reset();

    // Kept in no member: close, reached through OK or the timer, is what frees it.
    auto* dialog = new NoUpdateDialog();

    // The safe pointer is null by then if OK has already deleted the notice.
    juce::Timer::callAfterDelay (noUpdateNoticeMs, [safe = juce::Component::SafePointer<NoUpdateDialog> (dialog)]
    {
        if (auto* notice = safe.getComponent())
            notice->close();
    });

    dialog->setVisible (true);
    parent->addChildComponent (*dialog);
    // Leaves 16 pixels on each side in a small parent: 400 wide gives 368, while 1000 gives the
    // full 380.
    dialog->centreWithSize (juce::jmin (parent->getWidth() - 32, 380), juce::jmin (parent->getHeight() - 32, 200));
    dialog->toFront (true);
    dialog->grabKeyboardFocus();
}

//==============================================================================
VersionManager::NoUpdateDialog::NoUpdateDialog()
{
    setName ("NoUpdateDialog");

    titleLabel.setText (localeTextOr ("update_no_update_title", "You're Up to Date!"), juce::dontSendNotification);
    titleLabel.setFont (juce::Font (22.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    addAndMakeVisible (titleLabel);

    messageLabel.setText (localeTextOr ("update_no_update_message", "You are running the latest version.") + "\n" + getRunningVersion(),
                          juce::dontSendNotification);
    messageLabel.setFont (juce::Font (14.0f));
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    addAndMakeVisible (messageLabel);

    okButton.setColour (juce::TextButton::textColourOffId, TC::Text::PRIMARY);
    okButton.onClick = [this] { close(); };
    addAndMakeVisible (okButton);

    // Triggers resized, so the children have bounds before the notice is placed in a parent.
    setSize (380, 200);
}

// Removal hides the notice at once and deletion follows later. A second call before then is
// harmless: the later posted call finds a null pointer.
void VersionManager::NoUpdateDialog::close()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // Deleted from a posted call: OK's click is still running inside the button.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<NoUpdateDialog> (this)]
    {
        delete safe.getComponent();
    });
}

// Title, gap and message take their heights in turn from what remains, so a low window shrinks the
// message first. At 380 by 200 the title starts at 20, the message at 64 and the button at 122.
void VersionManager::NoUpdateDialog::resized()
{
    const auto contentWidth = juce::jmax (0, getWidth() - 48);
    auto remaining = juce::jmax (0, getHeight() - 40);

    const auto title = juce::jmin (remaining, 36);
    titleLabel.setBounds (24, 20, contentWidth, title);
    remaining -= title;

    const auto gap = juce::jmin (remaining, 8);
    remaining -= gap;

    const auto message = juce::jmin (remaining, 50);
    messageLabel.setBounds (24, 20 + title + gap, contentWidth, message);

    // Centres the 100-pixel button: a content width of 332 gives x = 140, so its middle is at 190,
    // half of 380.
    okButton.setBounds (contentWidth / 2 - 26, 28 + title + gap + message, 100, 36);
}

void VersionManager::NoUpdateDialog::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The 2-pixel outline is centred on this edge, so the inset of 1 keeps it within the
    // component.
    const juce::Rectangle<float> card (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRoundedRectangle (card, 12.0f);

    juce::ColourGradient border (TC::DialogOverlay::BORDER_1, 1.0f, 1.0f, TC::DialogOverlay::BORDER_3, w - 1.0f, h - 1.0f, false);
    border.addColour (0.5, TC::DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (card, 12.0f, 2.0f);

    const juce::Rectangle<float> inner (3.0f, 3.0f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f));
    // The second point sets the radius, 0.6 of the height: 120 pixels at height 200. Beyond that
    // the edge colour continues to the left and right ends.
    g.setGradientFill (juce::ColourGradient (TC::DialogOverlay::RADIAL_CENTER, w / 2.0f, h / 2.0f,
                                             TC::DialogOverlay::RADIAL_EDGE, w / 2.0f + 0.6f * h, h / 2.0f, true));
    g.fillRoundedRectangle (inner, 10.0f);
}
