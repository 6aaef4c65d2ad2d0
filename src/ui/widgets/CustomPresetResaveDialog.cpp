/*
 * Asks for confirmation with a message supplied by the caller and answers through either the
 * confirm or the cancel callback. A press moves its callback out, empties both members and leaves
 * detaching and posting to PresetDialogButtonRow::detachAndPost. Theme changes recolour the pills,
 * and locale changes renew the captions on the message thread. The title is looked up while
 * painting, so a repaint is enough to update it.
 */
#include "ui/widgets/CustomPresetResaveDialog.h"

#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/OverlayDialogPainting.h"
#include "ui/widgets/PresetDialogButtonRow.h"

namespace ODP = OverlayDialogPainting;

CustomPresetResaveDialog::CustomPresetResaveDialog (const juce::String& text) : message (text)
{
    pillLookAndFeel.refreshThemeColours();
    // Pairs with removeLocaleListener in the destructor; the registration holds a raw pointer to
    // this dialog.
    LocaleManager::getInstance().addLocaleListener (this);

    addAndMakeVisible (confirmButton);
    confirmButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_confirm_button"));
    confirmButton.onClick = [this] { onConfirm(); };
    confirmButton.setLookAndFeel (&pillLookAndFeel);

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_cancel_button"));
    cancelButton.onClick = [this] { onCancel(); };
    cancelButton.setLookAndFeel (&pillLookAndFeel);

    refreshThemeColours();
    // Comes last because the resulting resized() call derives the pill widths from the captions
    // set above.
    setSize (520, 240);
}

CustomPresetResaveDialog::~CustomPresetResaveDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // The buttons outlive pillLookAndFeel during member destruction, as it is declared after them,
    // so their pointers to it are cleared first.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    confirmCallback = nullptr;
    cancelCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::String CustomPresetResaveDialog::getMessageText() const
{
    // This is the text given at construction. Title and captions follow the locale, but this
    // string is not looked up again.
    return message;
}

void CustomPresetResaveDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    ODP::paintSquareCard (g, w, h, h);
    ODP::paintSquareTitle (g, w, LocaleManager::getInstance().getString ("presetdialog_resave_title"));
    ODP::paintFittedMessage (g, w, getMessageText());
}

void CustomPresetResaveDialog::resized()
{
    // Cancel is passed first and confirm second, and the row returns them as cancel and action.
    // Both widths depend on the current captions.
    const auto row = PresetDialogButtonRow::layout (getWidth(), getHeight(),
                                                    DialogPillButtonLookAndFeel::widthForCaption (cancelButton.getButtonText(), 40, 140),
                                                    DialogPillButtonLookAndFeel::widthForCaption (confirmButton.getButtonText(), 40, 140));
    cancelButton.setBounds (row.cancel);
    confirmButton.setBounds (row.action);
}

void CustomPresetResaveDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    PresetDialogButtonRow::applyPillTextColour (confirmButton, cancelButton);
    repaint();
}

void CustomPresetResaveDialog::localeChanged()
{
    // A call from another thread queues itself again on the message thread and returns. If the
    // dialog is gone by then, the weak pointer is null and nothing happens.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::Component::SafePointer<CustomPresetResaveDialog> safe (this);
        juce::MessageManager::callAsync ([safe]
        {
            if (auto* self = safe.getComponent())
                self->localeChanged();
        });
        return;
    }
    confirmButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_confirm_button"));
    cancelButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_cancel_button"));
    repaint();
}


void CustomPresetResaveDialog::onConfirm()
{
    // The callback is held in a local so that both members can be emptied before the dialog is
    // detached; the cancel answer is dropped with them.
    auto callback = std::move (confirmCallback);
    confirmCallback = nullptr;
    cancelCallback = nullptr;
    PresetDialogButtonRow::detachAndPost (*this, std::move (callback));
}

void CustomPresetResaveDialog::onCancel()
{
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    confirmCallback = nullptr;
    PresetDialogButtonRow::detachAndPost (*this, std::move (callback));
}
