/*
 * Asks whether one named preset should be deleted and reports the answer through one of two
 * callbacks. The button handlers take their own callback, empty both members and hand the taken
 * one to PresetDialogButtonRow::detachAndPost. Captions are stored in the buttons, so
 * localeChanged() sets them again, while title and message are looked up at every paint and need
 * just a repaint. The dialog is a registered locale listener from constructor to destructor.
 */
#include "ui/widgets/CustomPresetDeleteDialog.h"

#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/OverlayDialogPainting.h"
#include "ui/widgets/PresetDialogButtonRow.h"

namespace ODP = OverlayDialogPainting;

CustomPresetDeleteDialog::CustomPresetDeleteDialog (const juce::String& text) : presetName (text)
{
    pillLookAndFeel.refreshThemeColours();
    LocaleManager::getInstance().addLocaleListener (this);

    addAndMakeVisible (deleteButton);
    deleteButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_delete_button"));
    deleteButton.onClick = [this] { onDelete(); };
    deleteButton.setLookAndFeel (&pillLookAndFeel);

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_cancel_button"));
    cancelButton.onClick = [this] { onCancel(); };
    cancelButton.setLookAndFeel (&pillLookAndFeel);

    refreshThemeColours();
    // Setting the size triggers resized(), which measures the captions, so it comes after the
    // button texts are set.
    setSize (450, 250);
}

CustomPresetDeleteDialog::~CustomPresetDeleteDialog()
{
    // Locale calls are cut off first, so none can arrive while the dialog is being taken apart.
    LocaleManager::getInstance().removeLocaleListener (this);
    // pillLookAndFeel is declared after the buttons and is therefore destroyed before them; they
    // must let go of it here.
    deleteButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    deleteCallback = nullptr;
    cancelCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::String CustomPresetDeleteDialog::getMessageText() const
{
    // The name replaces each "{0}" in the translated text: "Delete {0}?" with the name "Warm"
    // would give "Delete Warm?".
    return LocaleManager::getInstance().getString ("presetdialog_delete_confirmation_message").replace ("{0}", presetName);
}

void CustomPresetDeleteDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    ODP::paintSquareCard (g, w, h, h);
    ODP::paintSquareTitle (g, w, LocaleManager::getInstance().getString ("presetdialog_delete_title"));
    ODP::paintFittedMessage (g, w, getMessageText());
}

void CustomPresetDeleteDialog::resized()
{
    const auto row = PresetDialogButtonRow::layout (getWidth(), getHeight(),
                                                    DialogPillButtonLookAndFeel::widthForCaption (cancelButton.getButtonText(), 40, 120),
                                                    DialogPillButtonLookAndFeel::widthForCaption (deleteButton.getButtonText(), 40, 120));
    cancelButton.setBounds (row.cancel);
    deleteButton.setBounds (row.action);
}

void CustomPresetDeleteDialog::refreshThemeColours()
{
    pillLookAndFeel.refreshThemeColours();
    PresetDialogButtonRow::applyPillTextColour (deleteButton, cancelButton);
    repaint();
}

void CustomPresetDeleteDialog::localeChanged()
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Components belong to the message thread, so the work is queued there. The weak pointer
        // makes the queued call do nothing if the dialog has been deleted by then.
        juce::Component::SafePointer<CustomPresetDeleteDialog> safe (this);
        juce::MessageManager::callAsync ([safe]
        {
            if (auto* self = safe.getComponent())
                self->localeChanged();
        });
        return;
    }
    deleteButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_delete_button"));
    cancelButton.setButtonText (LocaleManager::getInstance().getString ("presetdialog_cancel_button"));
    repaint();
}


void CustomPresetDeleteDialog::onDelete()
{
    // A moved-from std::function is in an unspecified state, hence the explicit nullptr below. A
    // repeated call then passes on an empty callback instead of the same answer twice.
    auto callback = std::move (deleteCallback);
    deleteCallback = nullptr;
    cancelCallback = nullptr;
    PresetDialogButtonRow::detachAndPost (*this, std::move (callback));
}

void CustomPresetDeleteDialog::onCancel()
{
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    deleteCallback = nullptr;
    PresetDialogButtonRow::detachAndPost (*this, std::move (callback));
}
