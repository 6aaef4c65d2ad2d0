#include "services/migration/MigrationDialog.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

namespace
{

juce::String titleOf (const Migration::Definition& definition)
{
    return definition.titleKey != nullptr ? localeText (definition.titleKey) : juce::String (definition.id);
}

void setPillText (HorizontalButton& button, const juce::String& caption) { button.setStateTexts (caption, caption); }
} // namespace

MigrationDialog::MigrationDialog (Migration::Registry& registryToUse) : registry (registryToUse)
{
    setBorderThickness (1.4f);

    title.setFont (juce::Font (18.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    title.setText (localeText ("migration_dialog_title"), juce::dontSendNotification);
    addAndMakeVisible (title);

    list.setMultiLine (true);
    list.setReadOnly (true);
    list.setCaretVisible (false);
    list.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    list.setColour (juce::TextEditor::textColourId, TemplateConstantsV2::Text::PRIMARY);
    addAndMakeVisible (list);

    for (auto* button : { &migrateButton, &closeButton })
    {
        button->setClickingTogglesState (false);
        addAndMakeVisible (*button);
    }
    setPillText (migrateButton, localeText ("migration_action_migrate"));
    setPillText (closeButton, localeText ("migration_dialog_close"));

    juce::WeakReference<MigrationDialog> weak (this);
    migrateButton.onClick = [weak]
    {
        if (weak != nullptr)
            weak->runReadyItems();
    };
    closeButton.onClick = [weak]
    {
        if (weak == nullptr)
            return;
        weak->setVisible (false);
        if (auto callback = weak->onClose)
            juce::MessageManager::callAsync (callback);
    };

    listenerId = registry.addListener ([weak]
    {
        if (weak != nullptr)
            weak->refresh();
    });
    refresh();
}

MigrationDialog::~MigrationDialog()
{
    registry.removeListener (listenerId);
}

std::unique_ptr<MigrationDialog> MigrationDialog::show (juce::Component& parent, Migration::Registry& registry)
{
    auto dialog = std::make_unique<MigrationDialog> (registry);
    const int width = std::max (0, std::min (520, parent.getWidth() - 32));
    const int height = std::max (0, std::min (360, parent.getHeight() - 32));
    parent.addAndMakeVisible (*dialog);
    dialog->setBounds (parent.getLocalBounds().withSizeKeepingCentre (width, height));
    dialog->toFront (true);
    return dialog;
}

void MigrationDialog::resized()
{
    auto area = getLocalBounds().reduced (16);
    title.setBounds (area.removeFromTop (28));
    auto buttons = area.removeFromBottom (30);
    closeButton.setBounds (buttons.removeFromRight (110));
    buttons.removeFromRight (8);
    migrateButton.setBounds (buttons.removeFromRight (110));
    area.removeFromBottom (8);
    list.setBounds (area);
}

void MigrationDialog::refresh()
{
    juce::StringArray lines;
    bool anyReady = false;

    for (const auto& item : registry.getPendingItems())
    {
        if (item.definition.kind == Migration::Kind::Silent)
            continue;

        lines.add (titleOf (item.definition) + " (" + juce::String (item.detectedCount) + ")");
        if (item.unmetPreconditions.empty())
        {
            anyReady = true;
            lines.add ("  " + localeText ("migration_ready"));
        }
        for (const auto* precondition : item.unmetPreconditions)
            if (precondition != nullptr && precondition->reasonKey != nullptr)
                lines.add ("  " + localeText (precondition->reasonKey));
    }
    if (lines.isEmpty())
        lines.add (localeText ("migration_dialog_none"));

    if (! registry.getSessionRecords().empty())
    {
        lines.add ({});
        lines.add (localeText ("migration_dialog_completed"));
        for (const auto& record : registry.getSessionRecords())
        {
            const auto* definition = registry.find (record.migrationId);
            const auto summary = localeText ("migration_result_summary")
                                     .replace ("{migrated}", juce::String (record.result.migrated))
                                     .replace ("{skipped}", juce::String (record.result.skipped))
                                     .replace ("{failed}", juce::String (record.result.failed));
            lines.add ((definition != nullptr ? titleOf (*definition) : juce::String (record.migrationId)) + ": " + summary);
        }
    }

    list.setText (lines.joinIntoString ("\n"), false);
    migrateButton.setEnabled (anyReady);
}

void MigrationDialog::runReadyItems()
{
    std::vector<std::string> ready;
    for (const auto& item : registry.getPendingItems())
        if (item.definition.kind != Migration::Kind::Silent && item.unmetPreconditions.empty())
            ready.push_back (item.definition.id);

    for (const auto& id : ready)
        if (const auto* definition = registry.find (id))
            registry.runAndRecord (*definition);
}
