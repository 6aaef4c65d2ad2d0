/*
 * Tests the dialogs for deleting, resaving and saving a preset, together with their button row and
 * the look of the type dropdown. In the two confirm dialogs a press clears both callbacks,
 * detaches the dialog and runs the chosen callback from a posted message. The save dialog first
 * demands a type and a name that is not blank, then passes name, type id, description and column
 * choice to its callback; the chosen type also decides whether the column row shows and so how the
 * rest is laid out. Clicks and language changes arrive through the message queue, so tests pump
 * before checking, while combo selections are sent synchronously.
 */
#include "DialogTestSupport.h"
#include "ui/widgets/CustomPresetDeleteDialog.h"
#include "ui/widgets/CustomPresetResaveDialog.h"
#include "ui/widgets/CustomPresetSaveDialog.h"
#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/PresetDialogButtonRow.h"
#include "ui/widgets/PresetTypeDropdownLookAndFeel.h"

namespace preset_dialogs_test
{
using namespace mendora::test;
using namespace mendora::test::controls;
using namespace mendora::test::ui;
using R = juce::Rectangle<int>;

// Counts rather than flags, so that a callback that runs twice is noticed.
struct Calls
{
    int action = 0, cancel = 0;
};

TEST (PresetConfirmDialogs, ButtonRowsAndTheNarrowMend)
{
    useEnglish();
    CustomPresetDeleteDialog del ("Warm Room");
    EXPECT_EQ (del.getWidth(), 450);
    // The buttons sit 20 px from either side: the second starts at 450 - 20 - 120 = 310.
    EXPECT_EQ (del.getCancelButton().getBounds(), R (20, 190, 120, 40));
    EXPECT_EQ (del.getDeleteButton().getBounds(), R (310, 190, 120, 40));

    CustomPresetResaveDialog resave ("Resave \"A\"? This will overwrite the existing file.");
    EXPECT_EQ (resave.getWidth(), 520);
    EXPECT_EQ (resave.getCancelButton().getBounds(), R (20, 180, 140, 40));
    EXPECT_EQ (resave.getConfirmButton().getBounds(), R (360, 180, 140, 40));

    // Down to the width where the buttons just touch, the layout is as before.
    struct Case { int bw, width; R cancel, action; };
    // With both margins, two buttons of 120 need 2 * 120 + 40 = 280 px, where they just touch. One
    // pixel less and they shrink to make a gap of at least 10: (279 - 40 - 10) / 2 = 114, with the
    // second at 279 - 20 - 114 = 145. For 140 px buttons the limit is 320. At 40 px and below
    // nothing is left, so the widths are 0 and both start at the left margin.
    const Case cases[] = {
        { 120, 418, R (20, 190, 120, 40), R (278, 190, 120, 40) },
        { 120, 280, R (20, 190, 120, 40), R (140, 190, 120, 40) },
        { 120, 279, R (20, 190, 114, 40), R (145, 190, 114, 40) },
        { 120, 250, R (20, 190, 100, 40), R (130, 190, 100, 40) },
        { 140, 320, R (20, 190, 140, 40), R (160, 190, 140, 40) },
        { 140, 300, R (20, 190, 125, 40), R (155, 190, 125, 40) },
        { 120, 40, R (20, 190, 0, 40), R (20, 190, 0, 40) },
        { 120, 0, R (20, 190, 0, 40), R (20, 190, 0, 40) },
    };
    for (const auto& c : cases)
    {
        const auto row = PresetDialogButtonRow::layout (c.width, 250, c.bw);
        EXPECT_EQ (row.cancel, c.cancel) << c.width;
        EXPECT_EQ (row.action, c.action) << c.width;
        // The 10 px gap is only promised once the buttons have shrunk and there is more than 50
        // px, the two margins plus the gap. Otherwise it is enough that they do not overlap.
        EXPECT_LE (row.cancel.getRight() + (c.width < 2 * c.bw + 40 && c.width > 50 ? 10 : 0), row.action.getX()) << c.width;
    }

    del.setSize (250, 250); // a layer narrower than 482 px shrinks the dialog
    EXPECT_FALSE (del.getCancelButton().getBounds().intersects (del.getDeleteButton().getBounds()));
    // The right margin survives the shrinking: 250 - 20 = 230.
    EXPECT_EQ (del.getDeleteButton().getRight(), 230);
}

TEST (PresetConfirmDialogs, EachPressRunsOnlyItsOwnCallback)
{
    useEnglish();
    // Each round builds a fresh dialog, since one press uses up both callbacks.
    for (bool pressAction : { true, false })
    {
        Calls calls;
        juce::Component layer;
        layer.setSize (600, 400);
        CustomPresetDeleteDialog dialog ("P");
        dialog.deleteCallback = [&] { ++calls.action; };
        dialog.cancelCallback = [&] { ++calls.cancel; };
        layer.addAndMakeVisible (dialog);
        (pressAction ? dialog.getDeleteButton() : dialog.getCancelButton()).triggerClick();
        pumpUntil ([&] { return calls.action + calls.cancel > 0; }, 500);
        // The other press can no longer run anything.
        dialog.onDelete();
        // At this point the first callback has run, and calling both handlers directly skips the
        // buttons. The counts below stay at one in all only if the press cleared both callbacks.
        dialog.onCancel();
        pumpMessages (20);
        EXPECT_EQ (calls.action, pressAction ? 1 : 0);
        EXPECT_EQ (calls.cancel, pressAction ? 0 : 1);
        EXPECT_EQ (dialog.getParentComponent(), nullptr);
        // Empty callbacks also release whatever they had captured, so a closed dialog no longer
        // refers to its owner.
        EXPECT_FALSE (dialog.deleteCallback);
        EXPECT_FALSE (dialog.cancelCallback);
    }

    Calls calls;
    // This dialog has no parent: the closing sequence must also work when there is nothing to
    // detach from.
    CustomPresetResaveDialog resave ("m");
    resave.confirmCallback = [&] { ++calls.action; };
    resave.cancelCallback = [&] { ++calls.cancel; };
    resave.getConfirmButton().triggerClick();
    pumpUntil ([&] { return calls.action > 0; }, 500);
    resave.onCancel();
    pumpMessages (20);
    EXPECT_EQ (calls.action, 1);
    EXPECT_EQ (calls.cancel, 0);
}

TEST (PresetConfirmDialogs, OwnerDeletesFromItsCallbackOrDiesFirst)
{
    useEnglish();
    DialogOwner<CustomPresetDeleteDialog> owner;
    owner.dialog = std::make_unique<CustomPresetDeleteDialog> ("P");
    // The closer resets the owner's pointer, so the dialog is deleted from inside its own cancel
    // callback.
    owner.dialog->cancelCallback = owner.closer();
    owner.addAndMakeVisible (*owner.dialog);
    owner.dialog->getCancelButton().triggerClick();
    pumpUntil ([&] { return owner.dialog == nullptr; }, 500);
    EXPECT_EQ (owner.callbacks, 1);

    auto doomed = std::make_unique<DialogOwner<CustomPresetResaveDialog>>();
    doomed->dialog = std::make_unique<CustomPresetResaveDialog> ("m");
    doomed->dialog->cancelCallback = doomed->closer();
    doomed->addAndMakeVisible (*doomed->dialog);
    doomed->dialog->getCancelButton().triggerClick();
    // The owner goes while the click is still queued. Neither the button nor the dialog exists
    // when messages are pumped, and the closer's safe pointer is null by then.
    doomed.reset();
    pumpMessages (30);

    auto open = std::make_unique<DialogOwner<CustomPresetDeleteDialog>>();
    open->dialog = std::make_unique<CustomPresetDeleteDialog> ("P");
    open->addAndMakeVisible (*open->dialog);
    open.reset(); // deleted with the dialog still attached
    SUCCEED();
}

TEST (PresetConfirmDialogs, DeleteMessageNamesThePresetAndFollowsTheLanguage)
{
    // The placeholder {0} appears twice in this text on purpose, to show that both places receive
    // the preset's name.
    GermanTexts german (R"({ "presetdialog_delete_confirmation_message": "WIRKLICH \"{0}\" LOESCHEN? {0}",
                             "presetdialog_delete_button": "LOESCHEN", "presetdialog_cancel_button": "ABBRECHEN",
                             "presetdialog_confirm_button": "BESTAETIGEN", "presetdialog_delete_title": "X" })");
    CustomPresetDeleteDialog del ("Warm Room");
    EXPECT_EQ (del.getMessageText(),
               "ARE YOU SURE YOU WANT TO PERMANENTLY DELETE THE PRESET:\n\n\"Warm Room\"\n\nTHIS ACTION CANNOT BE UNDONE.");
    EXPECT_EQ (del.getDeleteButton().getButtonText(), "DELETE");
    CustomPresetDeleteDialog blank ("");
    // An empty name leaves an empty pair of quotes in the message instead of dropping them.
    EXPECT_TRUE (blank.getMessageText().contains ("\"\""));
    CustomPresetResaveDialog resave ("Resave \"A\"? This will overwrite the existing file.");
    EXPECT_EQ (resave.getConfirmButton().getButtonText(), "CONFIRM");

    german.switchToGerman();
    pumpUntil ([&] { return del.getDeleteButton().getButtonText() == "LOESCHEN"; }, 500);
    EXPECT_EQ (del.getMessageText(), "WIRKLICH \"Warm Room\" LOESCHEN? Warm Room");
    EXPECT_EQ (del.getCancelButton().getButtonText(), "ABBRECHEN");
    EXPECT_EQ (resave.getConfirmButton().getButtonText(), "BESTAETIGEN");
    // The resave message was handed in by the caller as finished text, so a language change alters
    // the button captions but not this message.
    EXPECT_EQ (resave.getMessageText(), "Resave \"A\"? This will overwrite the existing file.");
}

TEST (PresetConfirmDialogs, RendersWideAndNarrow)
{
    useEnglish();
    CustomPresetDeleteDialog del ("Warm Room");
    snapshotToPng (del, "dialog_preset_delete_wide");
    // Below the 280 px limit of the button row, so the picture shows shrunken buttons of (250 -
    // 50) / 2 = 100 px.
    del.setSize (250, 250);
    snapshotToPng (del, "dialog_preset_delete_narrow");
    CustomPresetResaveDialog resave ("Resave \"Warm Room\"? This will overwrite the existing file.");
    snapshotToPng (resave, "dialog_preset_resave_wide");
    // The resave buttons are 140 px wide and shrink below 320, here to (290 - 50) / 2 = 120 px.
    resave.setSize (290, 240);
    snapshotToPng (resave, "dialog_preset_resave_narrow");
}

//==============================================================================
TEST (PresetSaveDialog, TypeListIdsAndTypeIds)
{
    useEnglish();
    CustomPresetSaveDialog dialog ("Save Preset");
    auto& box = dialog.typeCombo;
    // Ids do not follow the list order: 28 stands between 10 and 11, 27 comes after 13, and 3 is
    // not used. Code that selects a type must therefore use the id and not the position. The
    // headings are ordinary items with ids of their own, 1 and 150.
    const std::pair<const char*, int> expected[] = {
        { "--- LIMITER ---", 1 }, { "LIMITER FULL STATE", 2 }, { "ZARO_PASS1", 4 }, { "SIMPLE", 5 }, { "STANDARD", 6 },
        { "ENHANCED", 7 }, { "GLOBAL", 8 }, { "MULTIBAND", 9 }, { "SOFT_LEGACY", 10 }, { "SOFT_MVP2", 28 },
        { "HARD_SAFETY", 11 }, { "METER_CONTAINER", 12 }, { "DRIVE X THRESHOLD", 13 }, { "ADAPTIVE INPUT", 27 },
        { "--- GRAPHS ---", 150 }, { "GRAPHS FULL PANEL", 151 }, { "GRAPHS SPLIT PANEL", 152 },
    };
    ASSERT_EQ (box.getNumItems(), (int) std::size (expected));
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), juce::String (expected[i].first));
        EXPECT_EQ (box.getItemId (i), expected[i].second);
    }
    EXPECT_EQ (box.getSelectedId(), 0);
    // Nothing is selected at first, and without a type there is nothing valid to save.
    EXPECT_FALSE (dialog.saveButton.isEnabled());

    // Separators sit after the first heading, before the graphs heading and after it.
    int separators = 0;
    // The combo box leaves separators out of its item count, so they have to be counted in the
    // underlying menu.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        if (it.getItem().isSeparator)
            ++separators;
    EXPECT_EQ (separators, 3);

    struct Case { const char* shown; const char* id; };
    // Displayed captions and stored type ids differ for some entries. A caption without a mapping
    // is returned unchanged, as SIMPLE is, and so is text that is not in the list at all, such as
    // the lower-case "simple".
    const Case ids[] = { { "LIMITER FULL STATE", "FULL_STATE" }, { "GLOBAL", "GLOBAL_COLUMN" }, { "MULTIBAND", "MULTIBAND_COLUMN" },
                         { "HARD_SAFETY", "SAFETY_COLUMN" }, { "DRIVE X THRESHOLD", "DRIVE_REDUCTION" }, { "ADAPTIVE INPUT", "ADAPT_IN" },
                         { "GRAPHS FULL PANEL", "GRAPHS_FULL" }, { "GRAPHS SPLIT PANEL", "GRAPHS_SPLIT" }, { "SIMPLE", "SIMPLE" },
                         { "SOFT_MVP2", "SOFT_MVP2" }, { "METER_CONTAINER", "METER_CONTAINER" }, { "simple", "simple" } };
    for (const auto& c : ids)
        EXPECT_EQ (CustomPresetSaveDialog::typeIdForDisplayedType (c.shown), juce::String (c.id));
}

TEST (PresetSaveDialog, HeadingsJumpToTheFirstTypeBelowThem)
{
    useEnglish();
    CustomPresetSaveDialog dialog ("Save Preset");
    // A heading can be picked like any item, but it is not a type. Picking 1 must move the
    // selection on to 2, the first type below it, and the move is awaited because it need not have
    // happened when this call returns.
    dialog.typeCombo.setSelectedId (1, juce::sendNotificationSync);
    pumpUntil ([&] { return dialog.typeCombo.getSelectedId() == 2 && dialog.saveButton.isEnabled(); }, 500);
    EXPECT_EQ (dialog.typeCombo.getText(), "LIMITER FULL STATE");
    EXPECT_TRUE (dialog.saveButton.isEnabled());

    // The second heading is tried with a real type already selected, so the jump must go to 151
    // and not back to the earlier choice.
    dialog.typeCombo.setSelectedId (150, juce::sendNotificationSync);
    pumpUntil ([&] { return dialog.typeCombo.getSelectedId() == 151; }, 500);
    EXPECT_EQ (dialog.typeCombo.getText(), "GRAPHS FULL PANEL");
}

TEST (PresetSaveDialog, ColumnRowFollowsTheTypeAndTheLayoutMakesRoom)
{
    useEnglish();
    CustomPresetSaveDialog dialog ("Save Preset");
    // Margins of 20 leave 500 - 40 = 460. Each label is followed 25 px lower by its field: 70 and
    // 95, 140 and 165, 210 and 235.
    EXPECT_EQ (dialog.nameLabel.getBounds(), R (20, 70, 460, 20));
    EXPECT_EQ (dialog.nameEditor.getBounds(), R (20, 95, 460, 30));
    EXPECT_EQ (dialog.typeLabel.getY(), 140);
    EXPECT_EQ (dialog.typeCombo.getY(), 165);
    EXPECT_EQ (dialog.descriptionLabel.getY(), 210);
    EXPECT_EQ (dialog.descriptionEditor.getBounds(), R (20, 235, 460, 60));
    // CANCEL at the right, SAVE 10 px before it, each as wide as its caption needs (80 at least).
    const int cancelWidth = DialogPillButtonLookAndFeel::widthForCaption ("CANCEL", 40, 80);
    const int saveWidth = DialogPillButtonLookAndFeel::widthForCaption ("SAVE", 40, 80);
    EXPECT_GT (cancelWidth, 80) << "CANCEL needs more than the old 80 px";
    // Button widths depend on the font, so they are computed with the same function and not
    // written as numbers. CANCEL ends at 500 - 20 = 480 and SAVE ends 10 px to the left of where
    // CANCEL starts.
    EXPECT_EQ (dialog.cancelButton.getBounds(), R (480 - cancelWidth, 340, cancelWidth, 40));
    EXPECT_EQ (dialog.saveButton.getBounds(), R (470 - cancelWidth - saveWidth, 340, saveWidth, 40));

    dialog.typeCombo.setSelectedId (5, juce::sendNotificationSync); // SIMPLE
    EXPECT_TRUE (dialog.columnLabel.isVisible());
    EXPECT_TRUE (dialog.limiterColumnToggle.isVisible());
    EXPECT_EQ (dialog.columnLabel.getText(), "Source Column:");
    EXPECT_EQ (dialog.limiterColumnToggle.getButtonText(), "Limiter 1 Column");
    // The column row pushes the description down by 65 px, from 235 to 300, and it shrinks to its
    // minimum of 30. The buttons follow 20 px below, at 350, and keep 400 - 20 - 350 = 30 px of
    // height.
    EXPECT_EQ (dialog.descriptionEditor.getBounds(), R (20, 300, 460, 30));
    EXPECT_EQ (dialog.saveButton.getBounds(), R (470 - cancelWidth - saveWidth, 350, saveWidth, 30));
    snapshotToPng (dialog, "dialog_preset_save_wide");

    dialog.typeCombo.setSelectedId (8, juce::sendNotificationSync); // GLOBAL
    EXPECT_FALSE (dialog.columnLabel.isVisible());
    // Hiding the row again must give the description its full height back.
    EXPECT_EQ (dialog.descriptionEditor.getHeight(), 60);

    struct Case { int h; int description; int buttons; };
    // The description starts at 235, followed by a 20 px gap, the buttons and a 20 px margin. It
    // takes h - 315, limited to 30 to 60, so 374 gives 59. From 345 down it stays at 30 and the
    // buttons give way: 344 - 20 - 285 = 39, reaching 0 at 305.
    const Case heights[] = { { 375, 60, 40 }, { 374, 59, 40 }, { 360, 45, 40 }, { 345, 30, 40 }, { 344, 30, 39 },
                             { 320, 30, 15 }, { 305, 30, 0 }, { 200, 30, 0 }, { 0, 30, 0 } };
    for (const auto& c : heights)
    {
        dialog.setSize (500, c.h);
        EXPECT_EQ (dialog.descriptionEditor.getHeight(), c.description) << c.h;
        EXPECT_EQ (dialog.saveButton.getHeight(), c.buttons) << c.h;
    }
    dialog.setSize (300, 360);
    snapshotToPng (dialog, "dialog_preset_save_narrow");
    dialog.setSize (30, 360); // narrower than two buttons: cut, never negative
    EXPECT_GE (dialog.saveButton.getWidth(), 0);
}

TEST (PresetSaveDialog, SavePassesTrimmedNameTypeIdDescriptionAndColumn)
{
    useEnglish();
    // Collects the four callback arguments, so that their number and content can be checked after
    // the dialog has closed.
    struct Saved { juce::String name, type, description; bool limiter1; };
    std::vector<Saved> saved;
    int cancels = 0;
    juce::Component layer;
    layer.setSize (600, 500);
    CustomPresetSaveDialog dialog ("Save Preset");
    dialog.saveCallback = [&] (const juce::String& n, const juce::String& t, const juce::String& d, bool l) { saved.push_back ({ n, t, d, l }); };
    dialog.cancelCallback = [&] { ++cancels; };
    layer.addAndMakeVisible (dialog);

    dialog.typeCombo.setSelectedId (5, juce::sendNotificationSync); // SIMPLE
    dialog.limiterColumnToggle.triggerClick();
    // The switch starts on and the click is queued, so the test waits for it to turn off before it
    // saves. Otherwise the old state could be passed.
    pumpUntil ([&] { return ! dialog.limiterColumnToggle.getToggleState(); }, 500);
    EXPECT_FALSE (dialog.limiterColumnToggle.getToggleState());
    EXPECT_EQ (dialog.limiterColumnToggle.getButtonText(), "Limiter 2 Column");
    // Spaces around the name are to be removed, while the description below must arrive exactly as
    // typed, line break included.
    dialog.nameEditor.setText ("  Warm Room  ", false);
    dialog.descriptionEditor.setText (" soft \n", false);
    dialog.saveButton.triggerClick();
    pumpUntil ([&] { return ! saved.empty(); }, 500);
    dialog.onCancel(); // already closed: the cancel callback is still there but the save one is spent
    pumpMessages (20);
    // Stops the test here if nothing was saved, because the lines below read the first entry.
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].name, "Warm Room");
    EXPECT_EQ (saved[0].type, "SIMPLE");
    EXPECT_EQ (saved[0].description, " soft \n");
    EXPECT_FALSE (saved[0].limiter1);
    EXPECT_EQ (dialog.getParentComponent(), nullptr);
}

TEST (PresetSaveDialog, HiddenColumnSwitchKeepsItsStateAndCancelRunsOnlyCancel)
{
    useEnglish();
    std::vector<bool> column;
    CustomPresetSaveDialog dialog ("Save Preset");
    dialog.saveCallback = [&] (const juce::String&, const juce::String& t, const juce::String&, bool l)
    {
        EXPECT_EQ (t, "SAFETY_COLUMN");
        column.push_back (l);
    };
    dialog.typeCombo.setSelectedId (11, juce::sendNotificationSync); // HARD_SAFETY
    // The handler is called without a click. The prefilled name "My Preset" satisfies the name
    // check, so choosing a type is enough for the save to go through.
    dialog.onSave();
    pumpUntil ([&] { return ! column.empty(); }, 500);
    ASSERT_EQ (column.size(), 1u);
    EXPECT_TRUE (column[0]); // on by default, read while hidden

    int saves = 0, cancels = 0;
    CustomPresetSaveDialog other ("Save Preset");
    other.saveCallback = [&] (const juce::String&, const juce::String&, const juce::String&, bool) { ++saves; };
    other.cancelCallback = [&] { ++cancels; };
    // A valid type is chosen so that a save would otherwise be accepted. The later onSave then
    // fails only because Cancel has used up the callbacks, not because the type is missing.
    other.typeCombo.setSelectedId (2, juce::sendNotificationSync);
    other.cancelButton.triggerClick();
    pumpUntil ([&] { return cancels > 0; }, 500);
    other.onSave();
    pumpMessages (20);
    EXPECT_EQ (cancels, 1);
    EXPECT_EQ (saves, 0);
}

TEST (PresetSaveDialog, BlankNameKeepsTheDialogOpenWithTheFocusOnTheName)
{
    useEnglish();
    juce::Component content;
    // A real window is needed, since a component outside one cannot receive keyboard focus.
    TestWindow window (content, 600, 500);
    // Keyboard focus only moves inside a window that has it; under load X can take a moment.
    content.getTopLevelComponent()->toFront (true);
    pumpUntil ([&] { auto* peer = content.getPeer(); return peer != nullptr && peer->isFocused(); }, 3000);
    int saves = 0;
    CustomPresetSaveDialog dialog ("Save Preset");
    dialog.saveCallback = [&] (const juce::String&, const juce::String&, const juce::String&, bool) { ++saves; };
    dialog.setVisible (true); // no parent yet: no focus call is posted
    content.addChildComponent (dialog);
    dialog.centreWithSize (500, 400);
    // SAVE is disabled until a type is chosen, and a disabled button would ignore the click. With
    // the type set, the blank name is the only obstacle left.
    dialog.typeCombo.setSelectedId (2, juce::sendNotificationSync);
    // The focus is placed elsewhere first; if the name field already had it, its return would
    // prove nothing.
    dialog.descriptionEditor.grabKeyboardFocus();

    // Covers the empty name as well as spaces, tabs and line breaks, which become empty only
    // through trimming.
    for (const char* blank : { "", "   ", " \t\n " })
    {
        dialog.nameEditor.setText (blank, false);
        dialog.saveButton.triggerClick();
        pumpUntil ([&] { return dialog.nameEditor.hasKeyboardFocus (true); }, 1000);
        EXPECT_EQ (saves, 0);
        // A refused save must neither detach the dialog nor use up its callback, so the user can
        // correct the name and try again. The next round of this loop relies on that.
        EXPECT_EQ (dialog.getParentComponent(), &content);
        EXPECT_TRUE (dialog.nameEditor.hasKeyboardFocus (true)) << "'" << blank << "'";
        // Moves the focus away again so that the next blank name has to bring it back.
        dialog.descriptionEditor.grabKeyboardFocus();
    }

    // Without a type SAVE does nothing even with a name.
    CustomPresetSaveDialog untyped ("Save Preset");
    content.addAndMakeVisible (untyped);
    untyped.saveCallback = [&] (const juce::String&, const juce::String&, const juce::String&, bool) { ++saves; };
    // Called directly because the button is disabled without a type. The handler therefore has to
    // check the type itself and not rely on the button.
    untyped.onSave();
    pumpMessages (20);
    EXPECT_EQ (saves, 0);
    EXPECT_EQ (untyped.getParentComponent(), &content);

    // Shown again while attached: the name takes the focus with its text selected.
    untyped.setVisible (false);
    // Hiding first makes this a real change of visibility; showing a dialog that is already
    // visible would change nothing.
    untyped.setVisible (true);
    pumpUntil ([&] { return untyped.nameEditor.hasKeyboardFocus (true); }, 500);
    EXPECT_TRUE (untyped.nameEditor.hasKeyboardFocus (true));
    // Selected text is replaced by the first key typed, so the suggested name does not have to be
    // deleted by hand.
    EXPECT_EQ (untyped.nameEditor.getHighlightedText(), "My Preset");
}

TEST (PresetSaveDialog, LanguageChangeKeepsTypedText)
{
    GermanTexts german (R"({ "presetdialog_save_title": "Preset speichern", "presetdialog_column_label": "Limiter-Spalte",
                             "presetdialog_save_button": "SPEICHERN", "presetdialog_limiter1": "Spalte 1" })");
    CustomPresetSaveDialog dialog ("Save Preset");
    EXPECT_EQ (dialog.nameEditor.getText(), "My Preset");
    // Text set by the user's side has to survive the change of captions, so the field is filled
    // before the language switches.
    dialog.descriptionEditor.setText ("typed", false);
    german.switchToGerman();
    pumpUntil ([&] { return dialog.getTitle() == "Preset speichern"; }, 500);
    EXPECT_EQ (dialog.getTitle(), "Preset speichern");
    EXPECT_EQ (dialog.columnLabel.getText(), "Limiter-Spalte");
    EXPECT_EQ (dialog.saveButton.getButtonText(), "SPEICHERN");
    // The switch's caption depends on its state as well as on the language; it is on by default,
    // so the text for column 1 appears.
    EXPECT_EQ (dialog.limiterColumnToggle.getButtonText(), "Spalte 1");
    EXPECT_EQ (dialog.nameEditor.getText(), "My Preset");
    EXPECT_EQ (dialog.descriptionEditor.getText(), "typed");
}

/** The rows of an image that hold ink: pixels of the area that differ from the background
    colour by more than a faint edge does. */
juce::Range<int> inkRows (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    // Starts empty and is returned empty if no ink is found. The end is exclusive, so ink in rows
    // 5 to 9 gives 5..10 and a length of 5.
    juce::Range<int> rows;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! coloursClose (pixelAt (image, x, y), background, 60))
            {
                // The first row replaces the empty range instead of being joined to it, because a
                // union with the initial 0..0 would stretch the result up to row 0.
                rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith ({ y, y + 1 });
                // One pixel of ink settles the row, so the rest of it need not be scanned.
                break;
            }
    return rows;
}

// The name field shows its text whole: the tails of g, j, p, q, y and of the Cyrillic
// letters that have one reach as far below the letters' tops as the same text drawn freely,
// and the letters' tops stay where a plain editor with the field's font puts them.
TEST (PresetSaveDialog, TheNameFieldShowsDescendersWhole)
{
    useEnglish();
    CustomPresetSaveDialog dialog ("Save Preset");
    auto& field = dialog.nameEditor;
    ASSERT_EQ (field.getBounds(), R (20, 95, 460, 30)); // the field keeps its size
    const auto background = field.findColour (juce::TextEditor::backgroundColourId);
    const auto ink = field.findColour (juce::TextEditor::textColourId);

    // A reference editor with the same font size, dimensions and colours. It tells where the tops
    // of the letters belong; the colours must match because ink is recognised by its distance from
    // the background.
    juce::TextEditor plain;
    plain.setFont (juce::Font (16.0f));
    plain.setSize (field.getWidth(), field.getHeight());
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::textColourId, juce::TextEditor::outlineColourId })
        plain.setColour (id, field.findColour (id));

    for (const auto* name : { "gjpqy", "Warm Room jq", "\xd0\x94\xd0\xb0\xd1\x87\xd0\xb0 \xd1\x86\xd1\x80\xd1\x83" })
    {
        const auto text = juce::String::fromUTF8 (name);
        field.setText (text, false);
        // The whole dialog is rendered, not the field alone, so the field appears as it does in
        // use. Rows found in this image are in the dialog's coordinates.
        const auto snapshot = render (dialog);
        savePng (snapshot.getClippedImage (field.getBounds()), "dialog_preset_save_name_descenders");
        // Inside the outline: the field's own rows.
        const auto inField = inkRows (snapshot, field.getBounds().reduced (2), background);
        plain.setText (text, false);
        const auto inPlainEditor = inkRows (render (plain), plain.getLocalBounds().reduced (2), background);

        // With the baseline at row 30 of 60, 16 px text has ample room above and below. Nothing is
        // cut, which makes this the full height of the same letters.
        juce::Image free (juce::Image::ARGB, 480, 60, true);
        {
            juce::Graphics g (free);
            g.fillAll (background);
            g.setColour (ink);
            g.setFont (field.getFont());
            g.drawSingleLineText (text, 10, 30);
        }
        const auto drawnFreely = inkRows (free, free.getBounds(), background);

        // An empty range would make the row comparisons below meaningless, so the test ends here.
        ASSERT_FALSE (inField.isEmpty()) << text;
        // Lengths are compared instead of positions, because the two drawings have different
        // baselines. A tail cut off in the field would make its range shorter.
        EXPECT_EQ (inField.getLength(), drawnFreely.getLength()) << text << ": rows " << inField.getStart() << ".." << inField.getEnd();
        EXPECT_LE (inField.getEnd(), field.getBottom() - 2) << text;
        // Subtracting the field's top, 95, converts dialog rows to the field's own rows, which is
        // what the plain editor's range uses. This catches a fix for the tails that merely moves
        // the text up.
        EXPECT_EQ (inField.getStart() - field.getY(), inPlainEditor.getStart()) << text;
    }
}

TEST (PresetTypeDropdownLook, HeadersSeparatorsAndItemSizes)
{
    useEnglish();
    using L = PresetTypeDropdownLookAndFeel;
    // A heading has to begin and also end with three dashes. A bare "---" meets both conditions
    // with the same dashes and yields an empty caption, while a missing end makes the text an
    // ordinary item.
    EXPECT_TRUE (L::isHeader ("--- LIMITER ---"));
    EXPECT_TRUE (L::isHeader ("---"));
    EXPECT_FALSE (L::isHeader ("--- LIMITER"));
    EXPECT_EQ (L::headerCaption ("--- GRAPHS ---"), "GRAPHS");
    EXPECT_EQ (L::headerCaption ("---"), "");

    L look;
    int w = 0, h = 0;
    look.getIdealPopupMenuItemSize ("x", true, 25, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 12);
    // With no standard height given, an item is 26 px high. Its width is the text rounded up plus
    // 40 px.
    look.getIdealPopupMenuItemSize ("SIMPLE", false, 0, w, h);
    EXPECT_EQ (h, 26);
    EXPECT_EQ (w, (int) std::ceil (look.getPopupMenuFont().getStringWidthFloat ("SIMPLE")) + 40);
    EXPECT_EQ (look.getPopupMenuBorderSize(), 5);

    // A 6 px separator row draws its line 2 px below its top.
    juce::Image row (juce::Image::ARGB, 100, 6, true);
    {
        // The inner scope ends the drawing context before the pixels are read.
        juce::Graphics g (row);
        look.drawPopupMenuItem (g, { 0, 0, 100, 6 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    // The image starts fully transparent, so any alpha comes from the separator. Ink in row 2 with
    // none in rows 1 and 3 means that the line is exactly one pixel thick.
    EXPECT_GT (pixelAt (row, 50, 2).getAlpha(), 0);
    EXPECT_EQ (pixelAt (row, 50, 1).getAlpha(), 0);
    EXPECT_EQ (pixelAt (row, 50, 3).getAlpha(), 0);
}
} // namespace preset_dialogs_test
