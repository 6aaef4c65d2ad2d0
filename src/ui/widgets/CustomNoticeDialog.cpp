/*
 * Shows a notice with a single OK button whose caption follows the current language. The dialog
 * registers as a locale listener for its whole life and brings its own button look, refreshed
 * along with the theme. Pressing OK detaches it and posts the stored callback.
 */
#include "ui/widgets/CustomNoticeDialog.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/OverlayDialogPainting.h"

namespace ODP = OverlayDialogPainting;

CustomNoticeDialog::CustomNoticeDialog (const juce::String& t, const juce::String& m) : title (t), message (m)
{
    pillLookAndFeel.refreshThemeColours();
    LocaleManager::getInstance().addLocaleListener (this);
    addAndMakeVisible (okButton);
    okButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_ok_button"));
    okButton.onClick = [this] { onOk(); };
    okButton.setLookAndFeel (&pillLookAndFeel);
    refreshThemeColours();
    setSize (450, 230);
}

CustomNoticeDialog::~CustomNoticeDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // The look is a member declared after the button and so is destroyed before it; the button has
    // to let go of it here.
    okButton.setLookAndFeel (nullptr);
    // Destroying the dialog without a press runs no callback. One that was already posted has been
    // moved out and still runs.
    okCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

std::unique_ptr<CustomNoticeDialog> CustomNoticeDialog::show (juce::Component* parent, const juce::String& title,
                                                              const juce::String& message, std::function<void()> onOkCallback)
{
    auto dialog = std::make_unique<CustomNoticeDialog> (title, message);
    if (onOkCallback)
        dialog->okCallback = std::move (onOkCallback);
    dialog->setVisible (true);
    if (parent != nullptr)
    {
        parent->addChildComponent (*dialog);
        // The parent must be set by now, since centring works on its area. The height is 230, or
        // the parent's height less 32 if that is smaller.
        dialog->centreWithSize (juce::jmax (0, juce::jmin (parent->getWidth() - 32, ODP::widthForTitle (title, 24.0f, 20, 450))),
                                juce::jmax (0, juce::jmin (parent->getHeight() - 32, 230)));
        dialog->toFront (true);
    }
    return dialog;
}

void CustomNoticeDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    ODP::paintSquareCard (g, w, h, h);
    ODP::paintSquareTitle (g, w, title);
    ODP::paintFittedMessage (g, w, message);
}

void CustomNoticeDialog::resized()
{
    // The button is centred between side margins of 20: a width of 450 gives x = 20 + 205 - 60 =
    // 165.
    okButton.setBounds (20 + juce::jmax (0, getWidth() - 40) / 2 - 60, getHeight() - 60, 120, 40);
}

void CustomNoticeDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    const auto pill = ODP::pillTextColour();
    okButton.setColour (juce::TextButton::textColourOffId, pill);
    okButton.setColour (juce::TextButton::textColourOnId, pill);
    repaint();
}

void CustomNoticeDialog::localeChanged()
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // The dialog may be deleted before the message arrives; the safe pointer then yields null
        // and nothing happens. Otherwise the repeated call is on the message thread and goes on to
        // set the caption.
        juce::Component::SafePointer<CustomNoticeDialog> safe (this);
        juce::MessageManager::callAsync ([safe]
        {
            if (auto* self = safe.getComponent())
                self->localeChanged();
        });
        return;
    }
    okButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_ok_button"));
    repaint();
}

void CustomNoticeDialog::onOk()
{
    auto callback = std::move (okCallback);
    okCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    // The owner may delete the dialog in its callback, so that has to wait until this click has
    // been handled.
    juce::MessageManager::callAsync ([callback = std::move (callback)]
    {
        if (callback)
            callback();
    });
}
