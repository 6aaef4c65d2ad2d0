/*
 * Asks a question over a parent component and reports the answer as a bool. The static show
 * function builds the dialog, stores the callback and places it; either button then goes through
 * onResult, which detaches the dialog and posts the answer. Sizes, fonts and margins follow a
 * narrow or wide layout chosen from the current width. The dialogs share one button look, while
 * each sets the text colours on its own buttons.
 */
#include "ui/widgets/CustomConfirmDialog.h"

#include "ui/widgets/OverlayDialogPainting.h"

namespace ODP = OverlayDialogPainting;

CustomConfirmDialog::CustomConfirmDialog (const juce::String& t, const juce::String& m, const juce::String& confirmText,
                                          const juce::String& cancelText)
    : title (t), message (m)
{
    addAndMakeVisible (confirmButton);
    confirmButton.setButtonText (confirmText);
    confirmButton.onClick = [this] { onResult (true); };
    confirmButton.setLookAndFeel (&getDialogLookAndFeel());

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText (cancelText);
    cancelButton.onClick = [this] { onResult (false); };
    cancelButton.setLookAndFeel (&getDialogLookAndFeel());

    refreshThemeColours();
    // Setting the size runs resized, which gives the buttons their first bounds.
    setSize (450, 250);
}

CustomConfirmDialog::~CustomConfirmDialog()
{
    // The shared look outlives the dialog, so the buttons drop their references to it before they
    // are destroyed.
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

std::unique_ptr<CustomConfirmDialog> CustomConfirmDialog::show (juce::Component* parent, const juce::String& title,
                                                                const juce::String& message, std::function<void (bool)> onResultCallback,
                                                                const juce::String& confirmText, const juce::String& cancelText)
{
    // The parent does not own the dialog: destroying the returned pointer also takes the dialog
    // off the parent.
    auto dialog = std::make_unique<CustomConfirmDialog> (title, message, confirmText, cancelText);
    dialog->resultCallback = std::move (onResultCallback);
    dialog->setVisible (true);
    if (parent != nullptr)
    {
        parent->addChildComponent (*dialog);
        // Centring uses the parent's area, so the dialog is added first. It stays 32 px smaller
        // than the parent, so a parent 200 high gives a height of 168, and tiny parents give 0
        // rather than a negative size.
        dialog->centreWithSize (juce::jmax (0, juce::jmin (parent->getWidth() - 32, ODP::widthForTitle (title, 24.0f, 20, 450))),
                                juce::jmax (0, juce::jmin (parent->getHeight() - 32, 250)));
        dialog->toFront (true);
    }
    return dialog;
}

DialogPillButtonLookAndFeel& CustomConfirmDialog::getDialogLookAndFeel()
{
    static DialogPillButtonLookAndFeel lookAndFeel;
    return lookAndFeel;
}

CustomConfirmDialog::MessageLayout CustomConfirmDialog::messageLayout (int w, int h, const juce::String& text)
{
    const bool narrow = ODP::isNarrow (w);
    MessageLayout layout;
    layout.fontHeight = narrow ? 13.0f : 16.0f;
    const int p = narrow ? 16 : 30;
    const int bottom = h - (narrow ? 66 : 76);
    // Capping top at bottom keeps the box height from going negative. In the wide layout a height
    // of 100 gives bottom 24, so top is 24 too and paint skips the message.
    const int top = juce::jmin (narrow ? 50 : 70, bottom);
    layout.box = { p, top, juce::jmax (0, w - 2 * p), bottom - top };
    // A line is counted as the font height plus 4. In the wide layout a height of 250 gives a box
    // from 70 to 174, and 104 / 20 allows 5 lines.
    layout.maxLines = juce::jmax (4, (int) std::floor ((float) layout.box.getHeight() / (layout.fontHeight + 4.0f)));
    // A list is recognised by a dash or bullet right after a line break, so "Items:\n- one" is set
    // to the left while a text that merely starts with a dash stays centred.
    const bool bulleted = text.contains ("\n-") || text.contains (juce::String ("\n") + juce::String::charToString (0x2022));
    layout.justification = bulleted ? juce::Justification::topLeft : juce::Justification::centredTop;
    return layout;
}

void CustomConfirmDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool narrow = ODP::isNarrow (w);
    ODP::paintRoundedCard (g, w, h, false);

    const auto text = ODP::dialogTextColour();
    const int t = narrow ? 12 : 20;
    g.setColour (text);
    g.setFont (juce::Font (narrow ? 18.0f : 24.0f, juce::Font::bold));
    g.drawText (title, t, t, juce::jmax (0, w - 2 * t), 40, juce::Justification::centredTop, true);

    const auto layout = messageLayout (w, h, message);
    if (layout.box.getHeight() <= 0)
        return;
    g.setColour (text.withAlpha ((juce::uint8) 0xCC));
    g.setFont (juce::Font (layout.fontHeight, juce::Font::plain));
    g.drawFittedText (message, layout.box, layout.justification, layout.maxLines);
}

void CustomConfirmDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    const bool narrow = ODP::isNarrow (w);
    const int m = narrow ? 12 : 32, gap = narrow ? 10 : 20;
    const int inner = juce::jmax (0, w - 2 * m);
    const int bw = juce::jmax (0, (inner - gap) / 2);
    // Halving can lose a pixel, so the pair is centred as a whole. In the wide layout a width of
    // 450 gives two buttons of 183, at x 32 and 235.
    const int x0 = m + inner / 2 - (2 * bw + gap) / 2;
    cancelButton.setBounds (x0, h - 60, bw, 40);
    confirmButton.setBounds (x0 + bw + gap, h - 60, bw, 40);
}

void CustomConfirmDialog::refreshThemeColours()
{
    getDialogLookAndFeel().refreshThemeColours();
    const auto pill = ODP::pillTextColour();
    for (auto* b : { &confirmButton, &cancelButton })
    {
        b->setColour (juce::TextButton::textColourOffId, pill);
        b->setColour (juce::TextButton::textColourOnId, pill);
    }
    repaint();
}

void CustomConfirmDialog::onResult (bool confirmed)
{
    // Moving the callback out means a second call finds nothing to run, and the posted message
    // does not depend on this dialog.
    auto callback = std::move (resultCallback);
    resultCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    // Posting lets the button's click handler finish before the owner deletes the dialog.
    juce::MessageManager::callAsync ([callback = std::move (callback), confirmed]
    {
        if (callback)
            callback (confirmed);
    });
}
