/*
 * Collects a name, a type, a description and a limiter choice, and passes them to the owner in one
 * posted callback. The type combo steers the form: typeChanged() enables saving, shows or hides
 * the column controls and lays the form out again. The combo's displayed text is the key
 * throughout, and onSave() translates it to a type id at the end. Saving and cancelling both
 * remove the dialog from its parent before the callback runs. Callbacks are posted with copies of
 * the values, so they don't depend on the dialog still existing.
 */
#include "ui/widgets/CustomPresetSaveDialog.h"

#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/SingleLineFieldFont.h"
#include "ui/widgets/OverlayDialogPainting.h"

namespace
{
namespace ODP = OverlayDialogPainting;
namespace DO = TemplateConstantsV2::DialogOverlay;


// The toggle's on state stands for limiter1, the same meaning onSave() gives it when it fills the
// callback's last argument.
juce::String toggleCaption (bool limiter1)
{
    return localeText (limiter1 ? "presetdialog_limiter1" : "presetdialog_limiter2");
}
} // namespace

CustomPresetSaveDialog::CustomPresetSaveDialog (const juce::String& dialogTitle) : title (dialogTitle)
{
    pillLookAndFeel.refreshThemeColours();
    LocaleManager::getInstance().addLocaleListener (this);

    addAndMakeVisible (saveButton);
    saveButton.setButtonText (localeText ("presetdialog_save_button"));
    saveButton.onClick = [this] { onSave(); };
    saveButton.setLookAndFeel (&pillLookAndFeel);
    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText (localeText ("presetdialog_cancel_button"));
    cancelButton.onClick = [this] { onCancel(); };
    cancelButton.setLookAndFeel (&pillLookAndFeel);

    addAndMakeVisible (nameEditor);
    nameEditor.setTextToShowWhenEmpty (localeText ("presetdialog_enter_preset_name"), TemplateConstantsV2::Text::PLACEHOLDER);
    SingleLineFieldFont::applyTo (nameEditor, juce::Font (16.0f), nameEditor.getTopIndent());
    // This is real text and not a placeholder, so saving without typing uses the default name. The
    // false suppresses the change notification.
    nameEditor.setText (localeText ("presetdialog_default_preset_name"), false);

    addAndMakeVisible (typeCombo);
    typeCombo.setLookAndFeel (&typeDropdownLookAndFeel);
    populateTypes();

    // Added hidden, unlike the other controls; typeChanged() shows the label and its toggle for
    // the types that need a column.
    addChildComponent (columnLabel);
    columnLabel.setText (localeText ("presetdialog_source_column"), juce::dontSendNotification);
    columnLabel.setFont (juce::Font (14.0f, juce::Font::bold));

    addChildComponent (limiterColumnToggle);
    limiterColumnToggle.setButtonText (localeText ("presetdialog_limiter1"));
    // Starts as limiter1. onSave() passes this state for every type, so types that never show the
    // toggle still report its current value.
    limiterColumnToggle.setToggleState (true, juce::dontSendNotification);
    limiterColumnToggle.setColour (juce::ToggleButton::tickDisabledColourId,
                                   TemplateConstantsV2::CorePalette::NEAR_BLACK.brighter (0.15f));
    limiterColumnToggle.onClick = [this] { limiterColumnToggle.setButtonText (toggleCaption (limiterColumnToggle.getToggleState())); };

    typeCombo.onChange = [this] { typeChanged(); };
    // No type is selected yet, so the combo's text is empty. typeChanged() turns the button on
    // once a type is picked.
    saveButton.setEnabled (false);

    addAndMakeVisible (descriptionEditor);
    descriptionEditor.setTextToShowWhenEmpty (localeText ("presetdialog_enter_description"), TemplateConstantsV2::Text::PLACEHOLDER);
    descriptionEditor.setFont (juce::Font (14.0f));
    descriptionEditor.setMultiLine (true, true);
    // Return adds a line to the description instead of acting as a finishing key.
    descriptionEditor.setReturnKeyStartsNewLine (true);

    for (auto* label : { &nameLabel, &typeLabel, &descriptionLabel })
    {
        addAndMakeVisible (*label);
        label->setFont (juce::Font (14.0f, juce::Font::bold));
    }
    nameLabel.setText (localeText ("presetdialog_name_label"), juce::dontSendNotification);
    typeLabel.setText (localeText ("presetdialog_type_label"), juce::dontSendNotification);
    descriptionLabel.setText (localeText ("presetdialog_description_label"), juce::dontSendNotification);

    refreshThemeColours();
    // Triggers the first resized(), so captions, fonts and the hidden state of the column controls
    // must already be in place.
    setSize (500, 400);
}

CustomPresetSaveDialog::~CustomPresetSaveDialog()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    // Both look-and-feel objects are declared after the controls and are destroyed before them, so
    // every control using one must be released first.
    saveButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
    typeCombo.setLookAndFeel (nullptr);
    saveCallback = nullptr;
    cancelCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

void CustomPresetSaveDialog::populateTypes()
{
    // The headings are ordinary items with ids of their own, 1 and 150, which typeChanged()
    // recognises and skips. Ids must be unique and not zero, since the combo uses 0 for no
    // selection.
    typeCombo.addItem ("--- LIMITER ---", 1);
    typeCombo.addSeparator();
    typeCombo.addItem ("LIMITER FULL STATE", 2);
    // The order here is the order in the menu, whatever the ids: 28 stands between 10 and 11. The
    // names are also matched as text by isLimiterColumnType() and typeIdForDisplayedType(), so a
    // renamed entry must be changed there too.
    const std::pair<const char*, int> limiterTypes[] = {
        { "ZARO_PASS1", 4 }, { "SIMPLE", 5 }, { "STANDARD", 6 }, { "ENHANCED", 7 }, { "GLOBAL", 8 },
        { "MULTIBAND", 9 }, { "SOFT_LEGACY", 10 }, { "SOFT_MVP2", 28 }, { "HARD_SAFETY", 11 },
        { "METER_CONTAINER", 12 }, { "DRIVE X THRESHOLD", 13 }, { "ADAPTIVE INPUT", 27 },
    };
    for (const auto& [name, id] : limiterTypes)
        typeCombo.addItem (name, id);
    typeCombo.addSeparator();
    typeCombo.addItem ("--- GRAPHS ---", 150);
    typeCombo.addSeparator();
    typeCombo.addItem ("GRAPHS FULL PANEL", 151);
    typeCombo.addItem ("GRAPHS SPLIT PANEL", 152);
}

bool CustomPresetSaveDialog::isLimiterColumnType (const juce::String& t)
{
    // The match is exact and case-sensitive, on the displayed text. These four types make the
    // column label and toggle appear.
    return t == "ZARO_PASS1" || t == "SIMPLE" || t == "STANDARD" || t == "ENHANCED";
}

juce::String CustomPresetSaveDialog::typeIdForDisplayedType (const juce::String& t)
{
    // Lists just the types whose id differs from the displayed text. "GLOBAL" becomes
    // "GLOBAL_COLUMN", while "SOFT_MVP2" has no entry and falls through unchanged.
    static const std::pair<const char*, const char*> ids[] = {
        { "LIMITER FULL STATE", "FULL_STATE" }, { "GLOBAL", "GLOBAL_COLUMN" },     { "MULTIBAND", "MULTIBAND_COLUMN" },
        { "HARD_SAFETY", "SAFETY_COLUMN" },     { "DRIVE X THRESHOLD", "DRIVE_REDUCTION" }, { "ADAPTIVE INPUT", "ADAPT_IN" },
        { "GRAPHS FULL PANEL", "GRAPHS_FULL" }, { "GRAPHS SPLIT PANEL", "GRAPHS_SPLIT" },
    };
    for (const auto& [shown, id] : ids)
        if (t == shown)
            return id;
    return t;
}

void CustomPresetSaveDialog::typeChanged()
{
    const auto t = typeCombo.getText();
    if (t.startsWith ("---") && t.endsWith ("---"))
    {
        // A heading is never kept selected: move on to the first type under it.
        const int id = typeCombo.getSelectedId();
        // The asynchronous notification brings typeChanged() back later with the new text, rather
        // than nested inside this call. That second pass updates the button and the column
        // controls, which is why this one returns early.
        if (id == 1)
            typeCombo.setSelectedId (2, juce::sendNotificationAsync);
        else if (id == 150)
            typeCombo.setSelectedId (151, juce::sendNotificationAsync);
        return;
    }

    saveButton.setEnabled (t.isNotEmpty());
    const bool column = isLimiterColumnType (t);
    // Visibility has to be set before resized(), which reads columnLabel.isVisible() to decide
    // whether to reserve the column rows.
    columnLabel.setVisible (column);
    limiterColumnToggle.setVisible (column);
    // Showing or hiding a child doesn't resize the dialog, so the layout has to be run by hand.
    resized();
}

void CustomPresetSaveDialog::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);
    // Without a parent the dialog can't be on screen through one, so there is no point in asking
    // for focus.
    if (! shouldBeVisible || getParentComponent() == nullptr)
        return;

    // Focus is requested one message later, when the dialog has had a chance to appear. It may
    // have been deleted, detached or hidden in between, so all three are checked again.
    juce::Component::SafePointer<CustomPresetSaveDialog> safe (this);
    juce::MessageManager::callAsync ([safe]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || self->getParentComponent() == nullptr || ! self->isVisible())
            return;
        self->nameEditor.grabKeyboardFocus();
        // With the whole default name selected, the first key typed replaces it.
        self->nameEditor.selectAll();
    });
}

void CustomPresetSaveDialog::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // At the initial height of 400 the last argument is 240.
    ODP::paintSquareCard (g, w, h, (int) std::floor (0.6 * h));
    ODP::paintSquareTitle (g, w, title);
}

void CustomPresetSaveDialog::resized()
{
    // Leaves a margin of 20 on each side: 500 by 400 gives W = 460 and H = 360. A dialog smaller
    // than the margins gives zero, not a negative size.
    const int W = juce::jmax (0, getWidth() - 40), H = juce::jmax (0, getHeight() - 40);
    int y = 20, left = H;
    // Cuts the next band from the top and moves on. A band never gets more than what is left, so
    // when space runs out the later ones shrink to zero height instead of passing the bottom
    // margin.
    auto take = [&] (int height)
    {
        const int got = juce::jmin (height, left);
        const juce::Rectangle<int> band (20, y, W, got);
        y += got;
        left -= got;
        return band;
    };

    // No component sits in this band, as the title is drawn by paint(). Calls to take() that
    // ignore the result are spacing.
    take (40);
    take (10);
    nameLabel.setBounds (take (20));
    take (5);
    nameEditor.setBounds (take (30));
    take (15);
    typeLabel.setBounds (take (20));
    take (5);
    typeCombo.setBounds (take (30));
    take (15);
    // These rows cost 65 pixels in total, and that is what can push the button row into the tight
    // case below.
    if (columnLabel.isVisible())
    {
        columnLabel.setBounds (take (20));
        take (5);
        limiterColumnToggle.setBounds (take (25));
        take (15);
    }
    descriptionLabel.setBounds (take (20));
    take (5);
    auto description = take (60);
    take (20);

    const int bottom = 20 + H;
    juce::Rectangle<int> buttonArea;
    // Fewer than 40 pixels remain, so the description gives up height, down to 30. With the column
    // rows at 500 by 400, left is 0 and the description starts at 300: 60 + 0 - 40 = 20 is raised
    // to 30, it ends at 330, and the buttons get 350 to 380.
    if (left < 40)
    {
        description.setHeight (juce::jmax (30, description.getHeight() + left - 40));
        const int top = description.getBottom() + 20;
        buttonArea = { 20, top, W, juce::jmax (0, bottom - top) };
    }
    else
    {
        // Without the column rows 295 of the 360 pixels are used at the initial size. The area is
        // then the remaining 65, from 315 to 380, and the pills take its lowest 40.
        buttonArea = { 20, bottom - left, W, left };
    }
    descriptionEditor.setBounds (description);

    auto row = buttonArea.removeFromBottom (juce::jmin (40, buttonArea.getHeight()));
    // Each pill as wide as its caption needs (80 at least), so no language shortens it.
    const auto pillWidth = [&row] (const juce::TextButton& button)
    { return DialogPillButtonLookAndFeel::widthForCaption (button.getButtonText(), row.getHeight(), 80); };
    // The row is filled from the right, so cancel sits at the right edge and save lies 10 pixels
    // to its left.
    cancelButton.setBounds (row.removeFromRight (pillWidth (cancelButton)));
    row.removeFromRight (10);
    saveButton.setBounds (row.removeFromRight (pillWidth (saveButton)));
}

void CustomPresetSaveDialog::refreshThemeColours()
{
    const auto fg = ODP::dialogTextColour();
    const auto pill = ODP::pillTextColour();
    pillLookAndFeel.refreshThemeColours();

    for (auto* label : { &nameLabel, &typeLabel, &descriptionLabel, &columnLabel })
        label->setColour (juce::Label::textColourId, fg);

    for (auto* editor : { &nameEditor, &descriptionEditor })
    {
        editor->setColour (juce::TextEditor::backgroundColourId, DO::FIELD_BG);
        editor->setColour (juce::TextEditor::textColourId, fg);
        editor->setColour (juce::TextEditor::outlineColourId, DO::FIELD_OUTLINE);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, DO::FIELD_FOCUSED);
        editor->setColour (juce::CaretComponent::caretColourId, fg);
        // Setting the text colour affects text inserted later; what is already in the editor has
        // to be recoloured separately.
        editor->applyColourToAllText (fg);
    }

    limiterColumnToggle.setColour (juce::ToggleButton::textColourId, fg);
    limiterColumnToggle.setColour (juce::ToggleButton::tickColourId, DO::FIELD_OUTLINE);

    for (auto* b : { &saveButton, &cancelButton })
    {
        b->setColour (juce::TextButton::textColourOffId, pill);
        b->setColour (juce::TextButton::textColourOnId, pill);
    }

    // These go on the look and feel and not on the combo, because the popup menu takes its colours
    // from there as well.
    typeDropdownLookAndFeel.setColour (juce::ComboBox::backgroundColourId, DO::FIELD_BG);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::outlineColourId, DO::FIELD_OUTLINE);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::focusedOutlineColourId, DO::FIELD_FOCUSED);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::buttonColourId, TemplateConstantsV2::Text::COMBOBOX_BACKGROUND);
    // An alpha of 0xD9 is 217 of 255, about 85 percent opaque.
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::backgroundColourId, DO::POPUP_BG.withAlpha ((juce::uint8) 0xD9));
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, TemplateConstantsV2::CorePalette::ACCENT_PINK);
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::highlightedTextColourId, TemplateConstantsV2::Text::PRIMARY);
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::headerTextColourId, DO::POPUP_HEADER_TEXT);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::textColourId, fg);
    typeDropdownLookAndFeel.setColour (juce::ComboBox::arrowColourId, fg);
    typeDropdownLookAndFeel.setColour (juce::PopupMenu::textColourId, fg);

    // Changing a look-and-feel colour doesn't redraw the components that use it, so the combo is
    // told explicitly.
    typeCombo.repaint();
    repaint();
}

void CustomPresetSaveDialog::localeChanged()
{
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // The update is queued for the message thread, and the weak pointer drops it if the dialog
        // is deleted first.
        juce::Component::SafePointer<CustomPresetSaveDialog> safe (this);
        juce::MessageManager::callAsync ([safe]
        {
            if (auto* self = safe.getComponent())
                self->localeChanged();
        });
        return;
    }

    // Replaces whatever title the constructor was given with the translated save title. Text the
    // user has entered in the editors is left alone.
    title = localeText ("presetdialog_save_title");
    saveButton.setButtonText (localeText ("presetdialog_save_button"));
    cancelButton.setButtonText (localeText ("presetdialog_cancel_button"));
    nameLabel.setText (localeText ("presetdialog_name_label"), juce::dontSendNotification);
    typeLabel.setText (localeText ("presetdialog_type_label"), juce::dontSendNotification);
    descriptionLabel.setText (localeText ("presetdialog_description_label"), juce::dontSendNotification);
    nameEditor.setTextToShowWhenEmpty (localeText ("presetdialog_enter_preset_name"), TemplateConstantsV2::Text::PLACEHOLDER);
    descriptionEditor.setTextToShowWhenEmpty (localeText ("presetdialog_enter_description"), TemplateConstantsV2::Text::PLACEHOLDER);
    columnLabel.setText (localeText ("presetdialog_column_label"), juce::dontSendNotification);
    // The caption is derived from the toggle's state, so the user's choice survives the language
    // change.
    limiterColumnToggle.setButtonText (toggleCaption (limiterColumnToggle.getToggleState()));
    repaint();
}

void CustomPresetSaveDialog::onSave()
{
    // Surrounding spaces are removed before the check, so "  Warm " is saved as "Warm" and a name
    // of spaces counts as empty. In that case the dialog stays open with its callback intact and
    // the focus returns to the field.
    const auto name = nameEditor.getText().trim();
    if (name.isEmpty())
    {
        nameEditor.grabKeyboardFocus();
        return;
    }
    const auto type = typeCombo.getText().trim();
    if (type.isEmpty())
        return;

    // Everything is read from the controls before the dialog is detached. The description is
    // passed as typed, untrimmed, and may be empty.
    const auto typeId = typeIdForDisplayedType (type);
    const auto description = descriptionEditor.getText();
    const bool limiter1 = limiterColumnToggle.getToggleState();

    auto callback = std::move (saveCallback);
    saveCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // The lambda captures values and not this, so it can run after the dialog has been destroyed.
    // An empty callback is skipped.
    juce::MessageManager::callAsync ([callback = std::move (callback), name, typeId, description, limiter1]
    {
        if (callback)
            callback (name, typeId, description, limiter1);
    });
}

void CustomPresetSaveDialog::onCancel()
{
    // Both callbacks are emptied, so a later onSave() would have nothing to report. The cancel
    // callback runs from the message queue, outside the button's click handling.
    auto callback = std::move (cancelCallback);
    cancelCallback = nullptr;
    saveCallback = nullptr;
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
    juce::MessageManager::callAsync ([callback = std::move (callback)]
    {
        if (callback)
            callback();
    });
}
