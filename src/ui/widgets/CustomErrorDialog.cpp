/*
 * Shows a title and a message above one wide OK button. A press runs onClose, which takes the
 * dialog off its parent and posts the callback. Colours are read again at each paint, while the
 * button's text colours are set in refreshThemeColours, which therefore has to run after a theme
 * change.
 */
#include "ui/widgets/CustomErrorDialog.h"

#include "ui/widgets/OverlayDialogPainting.h"

namespace ODP = OverlayDialogPainting;

CustomErrorDialog::CustomErrorDialog (const juce::String& t, const juce::String& m) : title (t), message (m)
{
    okButton.setButtonText ("OK");
    addAndMakeVisible (okButton);
    okButton.onClick = [this] { onClose(); };
    okButton.setLookAndFeel (&getDialogLookAndFeel());
    refreshThemeColours();
    setSize (400, 250);
}

CustomErrorDialog::~CustomErrorDialog()
{
    // The button must release the look here, because the static look is shared by these dialogs
    // and lives longer than they do.
    okButton.setLookAndFeel (nullptr);
}

DialogPillButtonLookAndFeel& CustomErrorDialog::getDialogLookAndFeel()
{
    static DialogPillButtonLookAndFeel lookAndFeel;
    return lookAndFeel;
}

void CustomErrorDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool narrow = ODP::isNarrow (w);
    ODP::paintRoundedCard (g, w, h, false);

    const auto text = ODP::dialogTextColour();
    const int t = narrow ? 14 : 20;
    g.setColour (text);
    g.setFont (juce::Font (narrow ? 18.0f : 24.0f, juce::Font::bold));
    g.drawText (title, t, t, juce::jmax (0, w - 2 * t), 40, juce::Justification::centredTop, true);

    const int p = narrow ? 18 : 30;
    g.setColour (text.withAlpha ((juce::uint8) 0xCC));
    g.setFont (juce::Font (narrow ? 13.0f : 16.0f, juce::Font::plain));
    // The y value is the baseline of the first line, not the top of the text.
    g.drawMultiLineText (message, p, narrow ? 50 : 70, juce::jmax (0, w - 2 * p), juce::Justification::left, 0.0f);
}

void CustomErrorDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    // The side margin is an eighth of the width but at least 16: a width of 400 gives a button 300
    // wide at x 50.
    const int m = juce::jmax (16, w / 8);
    okButton.setBounds (m, h - 60, juce::jmax (0, w - 2 * m), 40);
}

void CustomErrorDialog::refreshThemeColours()
{
    getDialogLookAndFeel().refreshThemeColours();
    const auto pill = ODP::pillTextColour();
    okButton.setColour (juce::TextButton::textColourOffId, pill);
    okButton.setColour (juce::TextButton::textColourOnId, pill);
    repaint();
}

void CustomErrorDialog::onClose()
{
    // The callback is moved into the message, so it runs once and does not need the dialog's
    // members when it does.
    auto callback = std::move (closeCallback);
    closeCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    juce::MessageManager::callAsync ([callback = std::move (callback)]
    {
        if (callback)
            callback();
    });
}
