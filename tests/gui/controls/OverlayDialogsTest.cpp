/*
 * Checks the error, notice, confirm and notification overlays: button and message geometry at
 * several sizes, text contrast, the pill look and above all the closing sequence. A press first
 * detaches the dialog from its parent and then runs the callback from a posted message, which lets
 * the owner delete the dialog inside that callback. The tests therefore pump messages between a
 * press and its checks, and call the close methods again to prove that a callback is used up after
 * one run. Theme colour and language are global state, so tests that change them put them back.
 */
#include "DialogTestSupport.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/CustomConfirmDialog.h"
#include "ui/widgets/CustomErrorDialog.h"
#include "ui/widgets/CustomNotificationDialog.h"
#include "ui/widgets/CustomNoticeDialog.h"
#include "ui/widgets/OverlayDialogPainting.h"
#include "ui/widgets/PresetDialogPillButtonLookAndFeel.h"

namespace overlay_dialogs_test
{
using namespace mendora::test;
using namespace mendora::test::controls;
using namespace mendora::test::ui;
using R = juce::Rectangle<int>;

TEST (OverlayDialogs, ButtonRectangles)
{
    useEnglish();
    CustomErrorDialog error ("PostDSPEQ Import", "The file has no rows.");
    EXPECT_EQ (error.getWidth(), 400);
    EXPECT_EQ (error.getHeight(), 250);
    // The side margin is an eighth of the width: 400 / 8 = 50 here and 200 / 8 = 25 below. At 100
    // px it would be 12, so the minimum of 16 applies and leaves 100 - 32 = 68. The button's top
    // stays 60 px above the bottom edge.
    EXPECT_EQ (error.getOkButton().getBounds(), R (50, 190, 300, 40));
    error.setSize (200, 180); // m stays at least 16
    EXPECT_EQ (error.getOkButton().getBounds(), R (25, 120, 150, 40));
    error.setSize (100, 180);
    EXPECT_EQ (error.getOkButton().getBounds(), R (16, 120, 68, 40));

    CustomNoticeDialog notice ("Saved", "Preset saved.");
    EXPECT_EQ (notice.getWidth(), 450);
    // This button has a fixed width of 120 and is centred: (450 - 120) / 2 = 165.
    EXPECT_EQ (notice.getOkButton().getBounds(), R (165, 170, 120, 40));
    notice.setSize (20, 100);
    // The button does not shrink with the dialog; it hangs over both sides, centred on x = 20, so
    // it starts at 20 - 60 = -40.
    EXPECT_EQ (notice.getOkButton().getBounds(), R (-40, 40, 120, 40));

    CustomConfirmDialog confirm ("Overwrite?", "Replace it?", "YES", "NO");
    // Margins of 32 and a gap of 20 leave (450 - 64 - 20) / 2 = 183 for each button, and the
    // second starts at 32 + 183 + 20 = 235.
    EXPECT_EQ (confirm.getCancelButton().getBounds(), R (32, 190, 183, 40));
    EXPECT_EQ (confirm.getConfirmButton().getBounds(), R (235, 190, 183, 40));
    confirm.setSize (379, 250); // narrow from here
    // Below 380 px the margins drop to 12 and the gap to 10, so each button gets (379 - 24 - 10) /
    // 2 = 172 after rounding down. One pixel wider, the old spacing gives only (380 - 64 - 20) / 2
    // = 148.
    EXPECT_EQ (confirm.getCancelButton().getBounds(), R (12, 190, 172, 40));
    EXPECT_EQ (confirm.getConfirmButton().getBounds(), R (194, 190, 172, 40));
    confirm.setSize (380, 250);
    EXPECT_EQ (confirm.getCancelButton().getBounds(), R (32, 190, 148, 40));
    confirm.setSize (10, 50); // smaller than its margins: no negative sizes
    EXPECT_GE (confirm.getCancelButton().getWidth(), 0);
    EXPECT_GE (confirm.getConfirmButton().getWidth(), 0);
}

TEST (OverlayDialogs, ConfirmMessageBoxAndLineCounts)
{
    useEnglish();
    using CD = CustomConfirmDialog;
    auto wide = CD::messageLayout (450, 250, "Overwrite the preset?");
    // The box ends 76 px above the dialog's bottom: 250 - 76 - 70 = 104 high, which holds 104 / 20
    // = 5 lines.
    EXPECT_EQ (wide.box, R (30, 70, 390, 104));
    EXPECT_EQ (wide.maxLines, 5);
    EXPECT_EQ (wide.fontHeight, 16.0f);
    EXPECT_EQ (wide.justification, juce::Justification::centredTop);

    // Lines that begin with a dash make the text a list, and a list is aligned left because
    // centred items would not line up.
    auto narrow = CD::messageLayout (300, 200, "Reset:\n- presets\n- settings");
    EXPECT_EQ (narrow.box, R (16, 50, 268, 84));
    EXPECT_EQ (narrow.maxLines, 4);
    EXPECT_EQ (narrow.fontHeight, 13.0f);
    EXPECT_EQ (narrow.justification, juce::Justification::topLeft);

    // The bullet character is not ASCII, so the literal has to go through fromUTF8. The box is 400
    // - 76 - 70 = 254 high.
    auto bullets = CD::messageLayout (450, 400, juce::String::fromUTF8 ("Will remove:\n\xe2\x80\xa2 A\n\xe2\x80\xa2 B"));
    EXPECT_EQ (bullets.justification, juce::Justification::topLeft);
    EXPECT_EQ (bullets.maxLines, 254 / 20);

    auto squashed = CD::messageLayout (450, 100, "x"); // bottom above the normal top
    // The bottom lies at 100 - 76 = 24, above the usual top of 70. The top is pulled up to it,
    // which gives height 0 rather than a negative one, and the line count still stays at 4.
    EXPECT_EQ (squashed.box.getY(), 24);
    EXPECT_EQ (squashed.box.getHeight(), 0);
    EXPECT_EQ (squashed.maxLines, 4);
}

TEST (OverlayDialogs, ContrastTextColourFollowsBrightness)
{
    useEnglish();
    namespace ODP = OverlayDialogPainting;
    EXPECT_EQ (ODP::contrastTextColour (juce::Colour (0xff101010)), juce::Colour (0xffffffff));
    EXPECT_EQ (ODP::contrastTextColour (juce::Colour (0xfff0f0f0)), juce::Colour (0xff060010));
    // The transparency of the fill must not carry over to the text, or the caption would vanish
    // with it.
    EXPECT_EQ (ODP::contrastTextColour (juce::Colour (0x00f0f0f0)).getAlpha(), 0xff);

    // A theme change is picked up by the next refresh.
    auto& pill = TemplateConstantsV2::DialogOverlay::PILL_FILL;
    // The fill is a mutable global reached by reference, so a copy is needed to restore it.
    // Without that, later tests that compare against the fill would see the changed colour.
    const auto saved = pill;
    CustomConfirmDialog confirm ("T", "M", "YES", "NO");
    pill = juce::Colour (0xfff8f8f8);
    confirm.refreshThemeColours();
    EXPECT_EQ (confirm.getConfirmButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xff060010));
    pill = saved;
    confirm.refreshThemeColours();
    // White text after the restore shows that the refresh works in both directions and that the
    // normal fill counts as dark.
    EXPECT_EQ (confirm.getConfirmButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xffffffff));
}

TEST (OverlayDialogs, OneCallbackPerCloseAndTheOwnerDeletesTheDialog)
{
    useEnglish();
    DialogOwner<CustomErrorDialog> owner;
    owner.dialog = std::make_unique<CustomErrorDialog> ("T", "M");
    // The owner's closer deletes the dialog from within the dialog's own callback, the hardest
    // case for the closing sequence.
    owner.dialog->closeCallback = owner.closer();
    owner.dialog->setVisible (true);
    owner.addChildComponent (*owner.dialog);

    owner.dialog->getOkButton().triggerClick();
    // One round of pumping may deliver the click alone or the click and the posted callback
    // together, so the dialog may be just detached or already deleted. Both outcomes are accepted,
    // and the pointer is checked before it is used again.
    pumpUntil ([&] { return owner.dialog == nullptr || owner.dialog->getParentComponent() == nullptr; }, 500);
    ASSERT_TRUE (owner.dialog == nullptr || owner.dialog->getParentComponent() == nullptr);
    if (owner.dialog != nullptr)
        owner.dialog->onClose(); // a second press before the callback ran posts an empty call
    pumpUntil ([&] { return owner.dialog == nullptr; }, 500);
    pumpMessages (20);
    EXPECT_EQ (owner.callbacks, 1);
    EXPECT_EQ (owner.getNumChildComponents(), 0);
}

TEST (OverlayDialogs, ConfirmPassesTheChoiceAndNoticeRunsOnOk)
{
    useEnglish();
    juce::Component parent;
    parent.setSize (600, 400);
    std::vector<bool> results;
    // The caller owns the returned dialog; the parent only displays it. Dropping the pointer would
    // delete the dialog.
    auto confirm = CustomConfirmDialog::show (&parent, "Reset", "Reset all?", [&] (bool r) { results.push_back (r); }, "RESET", "Cancel");
    EXPECT_EQ (confirm->getParentComponent(), &parent);
    // Centred in the parent: (600 - 450) / 2 = 75 and (400 - 250) / 2 = 75.
    EXPECT_EQ (confirm->getBounds(), R (75, 75, 450, 250));
    confirm->getCancelButton().triggerClick();
    pumpUntil ([&] { return ! results.empty(); }, 500);
    // A second, opposite answer after the first must be ignored, because the callback was used up.
    // The list therefore keeps one entry, the false from Cancel.
    confirm->onResult (true);
    pumpMessages (20);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_FALSE (results[0]);
    EXPECT_EQ (confirm->getParentComponent(), nullptr);

    int oks = 0;
    auto notice = CustomNoticeDialog::show (&parent, "Done", "Preset saved.", [&] { ++oks; });
    notice->getOkButton().triggerClick();
    pumpUntil ([&] { return oks > 0; }, 500);
    EXPECT_EQ (oks, 1);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST (OverlayDialogs, UnsetCallbacksNullParentsAndSmallParents)
{
    useEnglish();
    juce::Component tiny;
    tiny.setSize (100, 60); // smaller than the dialog less its 32 px margins
    auto notice = CustomNoticeDialog::show (&tiny, "T", "M", nullptr);
    // The dialog is limited to the parent's size less 32 in all: 100 - 32 = 68 and 60 - 32 = 28.
    EXPECT_EQ (notice->getWidth(), 68);
    EXPECT_EQ (notice->getHeight(), 28);
    notice->getOkButton().triggerClick(); // no callback: detached, nothing runs
    pumpMessages (20);
    EXPECT_EQ (notice->getParentComponent(), nullptr);

    juce::Component none;
    auto squeezed = CustomConfirmDialog::show (&none, "T", "M", nullptr, "Y", "N"); // 0 x 0 parent
    // 0 - 32 would be negative, so the size stops at 0.
    EXPECT_EQ (squeezed->getWidth(), 0);
    (void) render (tiny); // painting a zero-size dialog is harmless

    // A null parent is allowed: the dialog is built but attached to nothing, and answering it
    // without a callback does nothing.
    auto orphan = CustomConfirmDialog::show (nullptr, "T", "M", nullptr, "Y", "N");
    EXPECT_EQ (orphan->getParentComponent(), nullptr);
    orphan->onResult (true);
    pumpMessages (20);
}

TEST (OverlayDialogs, OwnerDeletedWhileADialogIsOpenOrItsCallbackPending)
{
    useEnglish();
    {
        auto owner = std::make_unique<DialogOwner<CustomNoticeDialog>>();
        owner->dialog = CustomNoticeDialog::show (owner.get(), "T", "M", owner->closer());
        // The dialog is a member of the owner, so it is destroyed before the owner's Component
        // base and can still remove itself from a live parent.
        owner.reset(); // deletes the open dialog with it
    }
    {
        auto owner = std::make_unique<DialogOwner<CustomConfirmDialog>>();
        auto* raw = owner.get();
        // The safe pointer becomes null when the owner is deleted, and the raw pointer is only
        // cast and used after that check.
        owner->dialog = CustomConfirmDialog::show (owner.get(), "T", "M", [safe = juce::Component::SafePointer<juce::Component> (raw), raw] (bool)
        {
            if (safe != nullptr)
                static_cast<DialogOwner<CustomConfirmDialog>*> (raw)->dialog.reset();
        }, "Y", "N");
        owner->dialog->getConfirmButton().triggerClick();
        // No messages are pumped between the click and this deletion, so the owner is gone before
        // anything queued can be delivered. Pumping afterwards gives a leftover message its chance
        // to run.
        owner.reset(); // the posted callback finds its owner gone
        pumpMessages (30);
    }
    // There is no value to compare; getting here without a crash is the result.
    SUCCEED();
}

TEST (OverlayDialogs, NoticeFollowsTheLanguageAtOnce)
{
    GermanTexts german (R"({ "presetdialog_ok_button": "JAWOHL" })");
    // The dialog has no parent, yet its button must still take the new caption.
    auto notice = CustomNoticeDialog::show (nullptr, "T", "M", nullptr);
    EXPECT_EQ (notice->getOkButton().getButtonText(), "OK");
    german.switchToGerman();
    pumpUntil ([&] { return notice->getOkButton().getButtonText() == "JAWOHL"; }, 500);
    EXPECT_EQ (notice->getOkButton().getButtonText(), "JAWOHL");
}

TEST (OverlayDialogs, PillLookIgnoresHoverAndHidesCaptionsWhenNarrow)
{
    useEnglish();
    PresetDialogPillButtonLookAndFeel look;
    look.refreshThemeColours();
    juce::TextButton button ("OK");
    button.setLookAndFeel (&look);
    button.setSize (120, 40);
    auto plain = render (button);
    button.setState (juce::Button::buttonOver);
    auto hover = render (button);
    button.setState (juce::Button::buttonDown);
    auto down = render (button);
    // The points cover the middle, the left end and a spot near the top edge, so a hover or press
    // effect in any of these areas would show.
    for (auto [x, y] : { std::pair { 60, 20 }, std::pair { 10, 20 }, std::pair { 30, 8 } })
    {
        EXPECT_EQ (pixelAt (plain, x, y), pixelAt (hover, x, y));
        EXPECT_EQ (pixelAt (plain, x, y), pixelAt (down, x, y));
    }

    // Scans the middle row, leaving out 2 px at either end, and counts the pixels that differ
    // clearly from the pill's fill. Caption strokes cross that row, so zero means that no caption
    // was drawn.
    auto countTextPixels = [] (const juce::Image& image)
    {
        int n = 0;
        const auto fill = TemplateConstantsV2::DialogOverlay::PILL_FILL;
        for (int x = 2; x < image.getWidth() - 2; ++x)
            if (! coloursClose (pixelAt (image, x, image.getHeight() / 2), fill, 30))
                ++n;
        return n;
    };
    EXPECT_GT (countTextPixels (plain), 0);
    // The last state set was pressed; returning to normal leaves the width as the only change.
    button.setState (juce::Button::buttonNormal);
    button.setSize (40, 40);
    EXPECT_EQ (countTextPixels (render (button)), 0);
    // The button does not own its look, so the link is cut before the look goes away.
    button.setLookAndFeel (nullptr);
}

TEST (OverlayDialogs, RendersEachDialogWideAndNarrow)
{
    useEnglish();
    auto shoot = [] (juce::Component& dialog, const juce::String& name)
    {
        // Width 0 stands for the dialog's own default width; only the narrow pass resizes, and it
        // keeps the height.
        for (auto [suffix, w] : { std::pair<const char*, int> { "wide", 0 }, std::pair<const char*, int> { "narrow", 320 } })
        {
            if (w > 0)
                dialog.setSize (w, dialog.getHeight());
            auto image = snapshotToPng (dialog, "dialog_" + name + "_" + suffix);
            EXPECT_TRUE (image.isValid());
            // A point near the top centre must have been painted, so an empty but valid image does
            // not pass.
            EXPECT_GT (pixelAt (image, image.getWidth() / 2, 5).getAlpha(), 0) << name;
        }
    };
    CustomErrorDialog error ("PostDSPEQ Import", "The file could not be read:\nno frequency column was found.");
    shoot (error, "error");
    CustomNoticeDialog notice ("Preset saved", "The preset \"Warm Room\" was saved to your user folder.");
    shoot (notice, "notice");
    CustomConfirmDialog confirm ("Factory reset", "This will remove:\n- all user presets\n- all settings", "RESET", "Cancel");
    shoot (confirm, "confirm");
}

//==============================================================================
TEST (NotificationDialog, OkPillAndMessageBox)
{
    useEnglish();
    CustomNotificationDialog dialog ("Imported", "12 bands were read.");
    EXPECT_EQ (dialog.getWidth(), 400);
    EXPECT_EQ (dialog.getHeight(), 200);
    EXPECT_EQ (dialog.getOkButton().getButtonText(), "OK");
    // m = 20, card 360 x 160, OK 120 wide at (20 + 180 - 60, 20 + 160 - 50).
    EXPECT_EQ (dialog.getOkButton().getBounds(), R (140, 130, 120, 40));
    // Two 30 px sides leave 400 - 60 = 340, and the box ends at 68 + 50 = 118, 12 px above the
    // button.
    EXPECT_EQ (dialog.getMessageBox(), R (30, 68, 340, 50));

    dialog.setSize (312 - 32, 192 - 32); // the panel's smallest showing size: narrow
    // At 280 x 160 the margin is 14 and the card 252 x 132, which puts the button at (80, 96).
    EXPECT_EQ (dialog.getOkButton().getBounds(), R (14 + 126 - 60, 14 + 132 - 50, 120, 40));
    EXPECT_EQ (dialog.getMessageBox(), R (18, 54, 244, 40)); // at least 40 high

    dialog.setSize (40, 40); // bw would be negative: zero width
    EXPECT_EQ (dialog.getOkButton().getWidth(), 0);
    // The message box has a minimum of 60 x 40 and may be wider than the dialog itself.
    EXPECT_EQ (dialog.getMessageBox().getWidth(), 60);
    EXPECT_EQ (dialog.getMessageBox().getHeight(), 40);
}

TEST (NotificationDialog, LongMessagesKeepFlowingDownwards)
{
    useEnglish();
    juce::String longText;
    for (int i = 0; i < 30; ++i)
        longText << "word" << i << " ";
    CustomNotificationDialog dialog ("Imported", longText);
    const auto layout = dialog.layoutMessage();
    // Thirty words cannot fit on one line, so the layout must wrap; the short message further down
    // is the counterpart with exactly one line.
    EXPECT_GT (layout.getNumLines(), 2);
    EXPECT_GT (layout.getHeight(), (float) dialog.getMessageBox().getHeight()); // drawn past the box, not cut
    CustomNotificationDialog shortOne ("Imported", "One line.");
    EXPECT_EQ (shortOne.layoutMessage().getNumLines(), 1);
    snapshotToPng (dialog, "dialog_notification_wide");
    dialog.setSize (300, 180);
    snapshotToPng (dialog, "dialog_notification_narrow");
}

TEST (NotificationDialog, CloseProtocolAndLanguage)
{
    GermanTexts german (R"({ "customnotificationdialog_ok": "GUT" })");
    DialogOwner<CustomNotificationDialog> owner;
    owner.dialog = std::make_unique<CustomNotificationDialog> ("T", "M");
    owner.dialog->closeCallback = owner.closer();
    owner.dialog->setVisible (true);
    owner.addChildComponent (*owner.dialog);

    german.switchToGerman();
    pumpUntil ([&] { return owner.dialog->getOkButton().getButtonText() == "GUT"; }, 500);
    EXPECT_EQ (owner.dialog->getOkButton().getButtonText(), "GUT");

    owner.dialog->onClose();
    // Detaching happens inside onClose, while the callback waits for the message loop. That is why
    // the dialog pointer can still be used here and in the next call.
    EXPECT_EQ (owner.dialog->getParentComponent(), nullptr);
    owner.dialog->onClose(); // nothing left to post
    pumpUntil ([&] { return owner.dialog == nullptr; }, 500);
    pumpMessages (20);
    EXPECT_EQ (owner.callbacks, 1);

    // Detached: language changes are ignored; unset callbacks post nothing.
    CustomNotificationDialog loose ("T", "M");
    german.switchToGerman();
    pumpMessages (30);
    loose.onClose();
    pumpMessages (20);
}
} // namespace overlay_dialogs_test
