/*
 * Shows a note whose message is wrapped to the dialog's width above one OK button. The vertical
 * space for the message is measured from the button's position, so resized has to place the button
 * before the box is read. The text layout is rebuilt at each paint from the current size and theme
 * colour, so there is no stored layout to keep in step. Pressing OK detaches the dialog and posts
 * the callback.
 */
#include "ui/widgets/CustomNotificationDialog.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/OverlayDialogPainting.h"

namespace ODP = OverlayDialogPainting;

CustomNotificationDialog::CustomNotificationDialog (const juce::String& t, const juce::String& m, juce::LookAndFeel* dialogLookAndFeel)
    : title (t), message (m), okButton ("OK")
{
    const auto caption = LocaleManager::getInstance().getString ("customnotificationdialog_ok");
    okButton.setStateTexts (caption, caption);
    okButton.updateButtonText();
    addAndMakeVisible (okButton);
    okButton.onClick = [this] { onClose(); };
    if (dialogLookAndFeel != nullptr)
    {
        setLookAndFeel (dialogLookAndFeel);
        // The flag does not mean ownership: it records that a look was set and must be cleared in
        // the destructor.
        ownLookAndFeel = true;
    }
    setSize (400, 200);
    LocaleManager::getInstance().addLocaleListener (this);
    refreshThemeColours();
}

CustomNotificationDialog::~CustomNotificationDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    if (ownLookAndFeel)
        setLookAndFeel (nullptr);
}

void CustomNotificationDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    const int m = juce::jmax (12, w / 20);
    const int cw = juce::jmax (0, w - 2 * m), ch = juce::jmax (0, h - 2 * m);
    // For 400 by 200 the margin is 20 and the button 120 wide, at x 140 and y 130. Narrow dialogs
    // shrink the button, down to 0.
    const int bw = juce::jmin (120, w - 4 * m);
    okButton.setBounds (m + cw / 2 - bw / 2, m + ch - 50, juce::jmax (0, bw), 40);
}

juce::Rectangle<int> CustomNotificationDialog::getMessageBox() const
{
    const int w = getWidth();
    const bool narrow = ODP::isNarrow (w);
    const int p = narrow ? 18 : 30;
    const int top = narrow ? 54 : 68;
    // The text ends 12 px above the button, with minimum sizes for small dialogs. With the button
    // at y 130 and the wide margins, the box runs from 68 to 118; with it at 100, the height is
    // raised to 40.
    const int bottom = juce::jmax (top + 30, okButton.getY() - 12);
    return { p, top, juce::jmax (60, w - 2 * p), juce::jmax (40, bottom - top) };
}

juce::TextLayout CustomNotificationDialog::layoutMessage() const
{
    const bool narrow = ODP::isNarrow (getWidth());
    juce::AttributedString text;
    text.append (message, juce::Font (narrow ? 13.0f : 16.0f, juce::Font::plain),
                 ODP::dialogTextColour().withAlpha ((juce::uint8) 0xD9));
    text.setJustification (juce::Justification::topLeft);
    text.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    layout.createLayout (text, (float) getMessageBox().getWidth());
    return layout;
}

void CustomNotificationDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool narrow = ODP::isNarrow (w);
    ODP::paintRoundedCard (g, w, h, true);

    const int t = narrow ? 14 : 20;
    g.setColour (ODP::dialogTextColour());
    g.setFont (juce::Font (narrow ? 17.0f : 22.0f, juce::Font::bold));
    g.drawText (title, t, t, w - 2 * t, 30, juce::Justification::centred, true);

    // Lines beyond the box keep flowing downwards rather than being cut off.
    const auto box = getMessageBox().toFloat();
    const auto layout = layoutMessage();
    layout.draw (g, box.withHeight (juce::jmax (box.getHeight(), layout.getHeight())));
}

void CustomNotificationDialog::refreshThemeColours()
{
    okButton.refreshThemeColours();
    repaint();
}

void CustomNotificationDialog::localeChanged()
{
    juce::Component::SafePointer<CustomNotificationDialog> safe (this);
    // The update is posted even when already on the message thread. By the time it runs the dialog
    // may be deleted or closed, so a missing or detached dialog is left alone.
    juce::MessageManager::callAsync ([safe]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || self->getParentComponent() == nullptr)
            return;
        const auto caption = LocaleManager::getInstance().getString ("customnotificationdialog_ok");
        self->okButton.setStateTexts (caption, caption);
        self->okButton.updateButtonText();
        self->repaint();
    });
}

void CustomNotificationDialog::onClose()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    // Clearing the member keeps a second call from posting again. The callback is posted rather
    // than called because it may delete this dialog.
    auto callback = std::move (closeCallback);
    closeCallback = nullptr;
    if (callback)
        juce::MessageManager::callAsync (std::move (callback));
}
