/*
 * Builds a dialog that lists the registry's pending migrations as cards, the results of this
 * session and an optional log. show() creates it inside a parent and subscribes to the registry;
 * from then on a registry notification or a log toggle calls rebuild(), which replaces the cards
 * and labels from the registry's current state. rebuild() adds up the height the content needs and
 * resized() hands out the same amounts in the same order, so a spacing changed in one must change
 * in the other. A card's button leads through runMigration() to a run posted to the message loop.
 */
#include "services/migration/MigrationDialog.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/DialogPillButtonLookAndFeel.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/ThemeEngine.h"

namespace
{
namespace TC = TemplateConstantsV2;

constexpr int migrationDialogWidth = 520;
// The 20 px margin plus the 38 px that resized() takes off the top for the title.
constexpr int migrationListTop = 58;
// The 32 px button row plus the 20 px bottom margin.
constexpr int migrationButtonRowExtra = 52;
constexpr int migrationLogExtra = 150;
constexpr int migrationSideMargin = 20;

/** A null key is looked up as the empty key (which shows as "[]"). */
juce::String migrationKeyText (const char* key)
{
    return localeText (key != nullptr ? juce::String (key) : juce::String());
}

juce::String withCount (const char* key, int count)
{
    // A text without the "{count}" placeholder comes back unchanged.
    return migrationKeyText (key).replace ("{count}", juce::String (count));
}

void setUpMigrationLabel (juce::Label& label, const juce::String& text, float fontSize, bool bold = false)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (fontSize, bold ? juce::Font::bold : juce::Font::plain));
    // Without a border the text gets the full label width, which is the width
    // setUpMigrationDescription() measures it at.
    label.setBorderSize ({});
}

/** A description over as many lines as it takes at the width, never squeezed; returns its height. */
int setUpMigrationDescription (WrappedLabel& label, const juce::String& text, float fontSize, int width)
{
    // Comes first because the height below is measured with the label's own font. A text measured
    // at 15 px gives 17 and is raised to 20; one of 48 px gives 50.
    setUpMigrationLabel (label, text, fontSize);
    label.setJustificationType (juce::Justification::topLeft);
    label.setMinimumHorizontalScale (1.0f);
    // The interface typeface's descenders reach about a pixel past its descent: 2 px below the
    // last line keep them inside the label.
    return juce::jmax (20, WrappedLabel::heightFor (text, label.getFont(), (float) width) + 2);
}

juce::Colour migrationPrimaryText()
{
    return Theme::Detail::contrastTextColour (TC::DialogOverlay::BACKGROUND).withAlpha ((juce::uint8) 0xff);
}

// 0xbf is 191 of 255, so about 75 % opaque.
juce::Colour migrationSecondaryText() { return migrationPrimaryText().withAlpha ((juce::uint8) 0xbf); }

void setMigrationButtonTextColour (juce::TextButton& button, juce::Colour colour)
{
    button.setColour (juce::TextButton::textColourOffId, colour);
    button.setColour (juce::TextButton::textColourOnId, colour);
}
} // namespace

MigrationDialog::MigrationDialog (Migration::Registry& registryToUse) : registry (registryToUse)
{
    setComponentID ("MigrationDialog");
}

MigrationDialog::~MigrationDialog()
{
    // Needs the registry to be alive still, so it must outlive the dialog. The buttons then let go
    // of the shared look and feel before they are destroyed.
    registry.removeListener (listenerId);
    closeButton.setLookAndFeel (nullptr);
    logToggleButton.setLookAndFeel (nullptr);
    takeDownContent();
}

DialogPillButtonLookAndFeel& MigrationDialog::lookAndFeel()
{
    // One instance serves every dialog and is made on first use, so a colour refresh by one dialog
    // reaches the buttons of the others too.
    static DialogPillButtonLookAndFeel shared;
    return shared;
}

// The caller owns the returned dialog; the parent only holds it as a child and does not delete it.
// Letting the pointer go therefore takes the dialog off the screen.
std::unique_ptr<MigrationDialog> MigrationDialog::show (juce::Component& parent, Migration::Registry& registry)
{
    auto dialog = std::make_unique<MigrationDialog> (registry);
    auto& d = *dialog;

    for (auto* button : { &d.closeButton, &d.logToggleButton })
    {
        button->setLookAndFeel (&lookAndFeel());
        d.addAndMakeVisible (*button);
    }

    // Turns null when the dialog is deleted, so a callback that comes later does nothing instead
    // of reaching a dead object.
    juce::Component::SafePointer<MigrationDialog> safe (&d);
    d.closeButton.onClick = [safe]
    {
        if (safe != nullptr)
            safe->close();
    };
    d.logToggleButton.onClick = [safe]
    {
        if (safe == nullptr)
            return;
        safe->showLog = ! safe->showLog;
        safe->rebuild();
    };

    d.logView.setMultiLine (true);
    d.logView.setReadOnly (true);
    d.logView.setFont (juce::Font (12.0f));
    d.addAndMakeVisible (d.logView);

    d.listenerId = registry.addListener ([safe]
    {
        if (safe != nullptr)
            safe->rebuild();
    });

    // In its parent first: the texts wrap at the width the dialog gets there.
    parent.addChildComponent (d);
    d.refreshThemeColours();
    d.rebuild();

    d.setVisible (true);
    d.centreInParent();
    d.toFront (true);
    return dialog;
}

// Keeps 32 px of the parent free, up to the usual width: a parent of 600 gives 520, one of 400
// gives 368, and one under 32 gives 0 rather than a negative width.
int MigrationDialog::dialogWidth() const
{
    if (auto* parent = getParentComponent())
        return juce::jmax (0, juce::jmin (parent->getWidth() - 32, migrationDialogWidth));
    return migrationDialogWidth;
}

// Shrinks the dialog to fit but never enlarges it: 700 px high in a 600 px parent becomes 568.
// Getting the full height back takes a rebuild(), which sets the size afresh.
void MigrationDialog::centreInParent()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds().withSizeKeepingCentre (juce::jmax (0, juce::jmin (parent->getWidth() - 32, getWidth())),
                                                                   juce::jmax (0, juce::jmin (parent->getHeight() - 32, getHeight()))));
}

// Detaches the cards' children and look and feel before the cards are destroyed. emptyLabel and
// completedHeader are members that live on, so they are only detached, and rebuild() adds them
// again when they are needed.
void MigrationDialog::takeDownContent()
{
    for (auto& card : cards)
    {
        card->migrateButton.setLookAndFeel (nullptr);
        card->actionButton.setLookAndFeel (nullptr);
        for (juce::Component* child : { (juce::Component*) &card->title, (juce::Component*) &card->description,
                                        (juce::Component*) &card->status, (juce::Component*) &card->migrateButton,
                                        (juce::Component*) &card->actionButton })
            removeChildComponent (child);
    }
    cards.clear();

    for (auto& label : sessionLabels)
        removeChildComponent (label.get());
    // Cleared together with the heights: resized() reads both lists with one index.
    sessionLabels.clear();
    sessionLabelHeights.clear();

    removeChildComponent (&emptyLabel);
    removeChildComponent (&completedHeader);
}

void MigrationDialog::rebuild()
{
    takeDownContent();

    // Running bottom edge of the content; it becomes the dialog's height once the button row and
    // the log are added.
    int y = migrationListTop;
    const auto textWidth = juce::jmax (0, dialogWidth() - 2 * migrationSideMargin);

    for (const auto& item : registry.pending)
    {
        // Silent migrations get no card, so a registry with nothing but those pending shows the
        // "none" text.
        if (item.definition == nullptr || item.definition->kind == Migration::Kind::Silent)
            continue;

        const auto& definition = *item.definition;
        auto card = std::make_unique<Card>();
        auto& c = *card;
        c.id = definition.id;
        c.blocked = ! item.isReady();

        setUpMigrationLabel (c.title, migrationKeyText (definition.titleKey), 15.0f, true);

        c.descriptionHeight = setUpMigrationDescription (c.description, withCount (definition.descriptionKey, item.count), 13.0f,
                                                         textWidth);

        setUpMigrationLabel (c.status, {}, 13.0f);
        c.migrateButton.setButtonText (localeText ("migration_action_migrate"));
        c.migrateButton.setLookAndFeel (&lookAndFeel());
        c.actionButton.setLookAndFeel (&lookAndFeel());

        if (c.blocked)
        {
            // front() requires a non-empty list, so an item that is not ready must carry at least
            // one unmet precondition. Only the first one's reason and action are shown.
            const auto& precondition = *item.unmetPreconditions.front();
            c.status.setText (precondition.reasonKey != nullptr ? localeText (precondition.reasonKey) : juce::String(),
                              juce::dontSendNotification);
            // The button needs both a caption and something to do; with either missing, only the
            // reason is shown.
            const bool hasAction = precondition.actionLabelKey != nullptr && precondition.action;
            c.actionButton.setButtonText (hasAction ? localeText (precondition.actionLabelKey) : juce::String());
            c.actionButton.onClick = precondition.action;
            c.actionButton.setVisible (hasAction);
            c.migrateButton.setVisible (false);
        }
        else
        {
            c.actionButton.setVisible (false);
            c.migrateButton.setVisible (true);
            juce::Component::SafePointer<MigrationDialog> safe (this);
            c.migrateButton.onClick = [safe, id = c.id]
            {
                if (safe != nullptr)
                    safe->runMigration (id);
            };
            c.status.setText (localeText ("migration_ready"), juce::dontSendNotification);
        }

        for (juce::Label* label : { &c.title, static_cast<juce::Label*> (&c.description), &c.status })
            addAndMakeVisible (*label);
        // addChildComponent leaves visibility alone, so the choice made above between the two
        // buttons holds; addAndMakeVisible would show both.
        addChildComponent (c.migrateButton);
        addChildComponent (c.actionButton);

        // 74 is what resized() uses besides the description: 20 title + 6 gap + 32 button row + 8
        // above and 8 below the separator. A 34 px description makes a card of 108 px.
        y += c.descriptionHeight + 74;
        cards.push_back (std::move (card));
    }

    if (cards.empty())
    {
        setUpMigrationLabel (emptyLabel, localeText ("migration_dialog_none"), 13.0f);
        addAndMakeVisible (emptyLabel);
        y += 20;
    }

    // Set in both directions because the flag outlives the detaching in takeDownContent(), and
    // resized() reads it to decide whether the results get any space.
    completedHeader.setVisible (! registry.sessionRecords.empty());
    juce::String logText;

    if (! registry.sessionRecords.empty())
    {
        setUpMigrationLabel (completedHeader, localeText ("migration_dialog_completed"), 13.0f, true);
        addAndMakeVisible (completedHeader);
        y += 20;

        for (const auto& record : registry.sessionRecords)
        {
            const auto* definition = registry.find (record.id);
            // A record whose definition is not found, or has no title, is listed under its raw id.
            const auto name = definition != nullptr && definition->titleKey != nullptr
                                  ? localeText (definition->titleKey)
                                  : juce::String::fromUTF8 (record.id.c_str());
            const auto summary = localeText ("migration_result_summary")
                                     .replace ("{migrated}", juce::String (record.migrated))
                                     .replace ("{skipped}", juce::String (record.skipped))
                                     .replace ("{failed}", juce::String (record.failed));

            auto line = std::make_unique<juce::Label>();
            setUpMigrationLabel (*line, name + juce::String::fromUTF8 (" \xe2\x80\x94 ") + summary, 12.0f);
            addAndMakeVisible (*line);
            sessionLabels.push_back (std::move (line));
            // Pushed in step with sessionLabels; a label without its height would shift the rows
            // after it and make resized() read past the end.
            sessionLabelHeights.push_back (20);
            y += 20;

            if (definition != nullptr && definition->descriptionKey != nullptr)
            {
                auto detail = std::make_unique<WrappedLabel>();
                // Counts what this run migrated, whereas the cards above use the number still
                // pending.
                const auto height = setUpMigrationDescription (*detail, withCount (definition->descriptionKey, record.migrated),
                                                               11.0f, textWidth);
                addAndMakeVisible (*detail);
                sessionLabels.push_back (std::move (detail));
                sessionLabelHeights.push_back (height);
                y += height;
            }
        }

        y += 8;
    }

    // Stays empty when no record has messages, which disables the toggle and hides the log below.
    for (const auto& record : registry.sessionRecords)
        for (const auto& message : record.messages)
            logText << juce::String::fromUTF8 (message.c_str()) << "\r\n";

    logView.setText (logText, false);
    logToggleButton.setButtonText (localeText (showLog ? "migration_dialog_hide_log" : "migration_dialog_show_log"));
    logToggleButton.setEnabled (logText.isNotEmpty());
    // showLog keeps the user's choice while there is no text, so the log opens by itself once
    // messages arrive.
    const bool logVisible = showLog && logText.isNotEmpty();
    logView.setVisible (logVisible);
    closeButton.setButtonText (localeText ("migration_dialog_close"));

    // Has to follow the creation of cards and labels, as it colours those that exist now; new ones
    // would otherwise keep their default colours.
    refreshThemeColours();
    setSize (dialogWidth(), y + migrationButtonRowExtra + (logVisible ? migrationLogExtra : 0));
    centreInParent();
    // setSize() and setBounds() trigger a layout only when the size changes. A rebuild that ends
    // at the same height would otherwise leave its new children without bounds.
    resized();
}

void MigrationDialog::runMigration (const std::string& id)
{
    for (auto& card : cards)
    {
        if (card->id != id)
            continue;
        // Blocks a second click while the run is still waiting in the message queue.
        card->migrateButton.setEnabled (false);
        card->status.setText (localeText ("migration_running"), juce::dontSendNotification);
    }

    // Posted so the running state is painted before the run blocks the message thread.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MigrationDialog> (this), id]
    {
        if (safe == nullptr)
            return;

        // Looked up again by id, since the pending list may have changed between the click and
        // this call. The id is captured by value because a rebuild in between destroys the card it
        // came from.
        const auto* item = safe->registry.findPending (id);
        if (item == nullptr || ! item->isReady())
            return;

        // Listeners may be called during the run and rebuild or delete the dialog, so safe is
        // tested again below and item is not used after this line.
        const auto result = safe->registry.runDefinition (*item->definition, {});

        // A refused run notifies nobody, so the card would stay "running": say why instead.
        if (safe != nullptr && result.messages.size() == 1)
        {
            // The whole message is compared, so a run whose single message says something else is
            // not shown as refused.
            if (result.messages.front() == id + Migration::busyRefusalSuffix)
                safe->showRefusal (id, "migration_refused_busy");
            else if (result.messages.front() == id + Migration::lockRefusalSuffix)
                safe->showRefusal (id, "migration_refused_locked");
        }
    });
}

// Enables the button again so the user can retry. The attention colour lasts until the next colour
// refresh, which gives an unblocked card its secondary colour back.
void MigrationDialog::showRefusal (const std::string& id, const char* reasonKey)
{
    for (auto& card : cards)
    {
        if (card->id != id)
            continue;
        card->migrateButton.setEnabled (true);
        card->status.setText (localeText (reasonKey), juce::dontSendNotification);
        card->status.setColour (juce::Label::textColourId, TC::Status::ATTENTION);
    }
}

// Only detaches the dialog; deleting it is up to its owner. onClosed is posted as a copy, so an
// owner that deletes the dialog there does not destroy the close button inside its own click
// handler.
void MigrationDialog::close()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    if (onClosed)
        juce::MessageManager::callAsync (onClosed);
}

void MigrationDialog::resized()
{
    // Each pill as wide as its caption needs in the language shown, never under its usual width.
    const auto pillWidth = [] (const juce::TextButton& button, int minimumWidth)
    { return DialogPillButtonLookAndFeel::widthForCaption (button.getButtonText(), 32, minimumWidth); };

    auto area = getLocalBounds().reduced (migrationSideMargin);
    // The title is painted, not a label: paint() draws it from y 20 to 50, and the content starts
    // at 58.
    area.removeFromTop (38);

    if (cards.empty())
        emptyLabel.setBounds (area.removeFromTop (20));

    for (auto& card : cards)
    {
        card->title.setBounds (area.removeFromTop (20));
        card->description.setBounds (area.removeFromTop (card->descriptionHeight));
        area.removeFromTop (6);
        auto row = area.removeFromTop (32);

        if (card->blocked)
        {
            // isVisible() reads the button's own flag, not whether it is on screen, so this also
            // works while show() still keeps the dialog hidden. Without an action the button gets
            // width 0 and the status text the whole row.
            const bool actionVisible = card->actionButton.isVisible();
            card->actionButton.setBounds (row.removeFromRight (actionVisible ? pillWidth (card->actionButton, 110) : 0));
            if (actionVisible)
                row.removeFromRight (10);
        }
        else
        {
            card->migrateButton.setBounds (row.removeFromRight (pillWidth (card->migrateButton, 110)));
            row.removeFromRight (10);
        }

        // The status takes what the button and its 10 px gap leave of the row.
        card->status.setBounds (row);
        area.removeFromTop (8);
        // Middle of the 16 px gap between cards, kept for paint() to draw the line there.
        card->separatorY = area.getY();
        area.removeFromTop (8);
    }

    if (completedHeader.isVisible())
    {
        completedHeader.setBounds (area.removeFromTop (20));
        for (size_t i = 0; i < sessionLabels.size(); ++i)
            sessionLabels[i]->setBounds (area.removeFromTop (sessionLabelHeights[i]));
        area.removeFromTop (8);
    }

    // Taken from the bottom, so the space left between content and buttons goes to the log.
    auto buttons = area.removeFromBottom (32);
    closeButton.setBounds (buttons.removeFromRight (pillWidth (closeButton, 110)));
    buttons.removeFromRight (10);
    logToggleButton.setBounds (buttons.removeFromRight (pillWidth (logToggleButton, 130)));

    // With the log open and a parent tall enough, 150 px are left here and the log gets 140, with
    // 10 px free above the buttons.
    logView.setBounds (showLog ? area.withTrimmedBottom (10) : juce::Rectangle<int>());
}

void MigrationDialog::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The 2 px border is drawn centred on this outline, so the 1 px inset keeps its outer half
    // inside the component.
    const juce::Rectangle<float> outer (1.0f, 1.0f, w - 2.0f, h - 2.0f);

    g.setColour (TC::DialogOverlay::BACKGROUND);
    g.fillRoundedRectangle (outer, 12.0f);

    juce::ColourGradient border (TC::DialogOverlay::BORDER_1, 1.0f, 1.0f, TC::DialogOverlay::BORDER_3, w - 1.0f, h - 1.0f, false);
    border.addColour (0.5, TC::DialogOverlay::BORDER_2);
    g.setGradientFill (border);
    g.drawRoundedRectangle (outer, 12.0f, 2.0f);

    // The distance between the two points is the radius, 0.6 of the height: a dialog 300 px high
    // fades over 180 px from its centre.
    juce::ColourGradient radial (TC::DialogOverlay::RADIAL_CENTER, w / 2.0f, h / 2.0f, TC::DialogOverlay::RADIAL_EDGE,
                                 w / 2.0f + 0.6f * h, h / 2.0f, true);
    g.setGradientFill (radial);
    // Inset by 2 px with a smaller corner radius, so the glow leaves the border uncovered.
    g.fillRoundedRectangle ({ 2.0f, 2.0f, w - 4.0f, h - 4.0f }, 10.0f);

    const auto contrast = Theme::Detail::contrastTextColour (TC::DialogOverlay::BACKGROUND);
    g.setColour (contrast.withAlpha ((juce::uint8) 0xff));
    g.setFont (juce::Font (20.0f, juce::Font::bold));
    g.drawText (localeText ("migration_dialog_title"), juce::Rectangle<int> (20, 20, juce::jmax (0, getWidth() - 40), 30),
                juce::Justification::centredLeft, true);

    // The line is the width less 20 px on either side, which would be zero or negative in a
    // narrower dialog.
    if (getWidth() > 40)
    {
        g.setColour (contrast.withAlpha ((juce::uint8) 0x26));
        for (const auto& card : cards)
            g.fillRect (20, card->separatorY, getWidth() - 40, 1);
    }
}

// Changes colours only, no text or size, so a theme change needs no rebuild(). Button captions
// contrast with the pill fill, the other texts with the dialog background.
void MigrationDialog::refreshThemeColours()
{
    lookAndFeel().refreshThemeColours();

    const auto buttonText = Theme::Detail::contrastTextColour (TC::DialogOverlay::PILL_FILL).withAlpha ((juce::uint8) 0xff);
    const auto primary = migrationPrimaryText();
    const auto secondary = migrationSecondaryText();

    setMigrationButtonTextColour (closeButton, buttonText);
    setMigrationButtonTextColour (logToggleButton, buttonText);

    emptyLabel.setColour (juce::Label::textColourId, secondary);
    completedHeader.setColour (juce::Label::textColourId, primary);
    for (auto& label : sessionLabels)
        label->setColour (juce::Label::textColourId, secondary);

    for (auto& card : cards)
    {
        setMigrationButtonTextColour (card->migrateButton, buttonText);
        setMigrationButtonTextColour (card->actionButton, buttonText);
        card->title.setColour (juce::Label::textColourId, primary);
        card->description.setColour (juce::Label::textColourId, secondary);
        card->status.setColour (juce::Label::textColourId, card->blocked ? TC::Status::ATTENTION : secondary);
    }

    logView.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black.withAlpha ((juce::uint8) 0x40));
    logView.setColour (juce::TextEditor::textColourId, secondary);
    logView.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    // textColourId applies to text inserted later; what the log already holds has to be recoloured
    // explicitly.
    logView.applyColourToAllText (secondary);

    repaint();
}
