/*
 * Writes the current settings over a selected user preset once the user has agreed. requestResave
 * posts the question to the message queue, and its confirm callback runs performResave. That
 * method turns factory and colour presets away, sends the two graph layout groups to the layout
 * writer and passes other groups to the parameter group writer. Each of its paths ends in a
 * notice.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetFileWriter.h"
#include "presets/PresetService.h"
#include "ui/foundation/LocaleManager.h"

// RESAVE: the question and the rewrite of the selected user preset in place.

void PresetPanel::requestResave (const PresetInfo& preset)
{
    const auto message = localeText ("presetpanel_resave_confirm_prefix") + " [" + preset.category + "] + [" + preset.name + "]?\n"
                         + localeText ("presetpanel_resave_confirm_overwrite");

    // The preset and the message are copied into the call, since the caller's reference need not
    // last until the queue runs. The panel may also have been closed or destroyed meanwhile, which
    // is checked first.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetPanel> (this), preset, message]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || ! self->canRunPostedCall() || ! self->isOpen)
            return;

        auto dialog = std::make_unique<CustomPresetResaveDialog> (message);
        dialog->confirmCallback = [safe, preset]
        {
            auto* page = safe.getComponent();
            if (page == nullptr)
                return;
            // The rewrite comes before the release of the dialog, because preset is a capture of
            // the callback that the dialog holds.
            if (page->canRunPostedCall())
                page->performResave (preset);
            page->resaveDialog.reset();
        };
        dialog->cancelCallback = [safe]
        {
            if (auto* page = safe.getComponent())
                page->resaveDialog.reset();
        };

        self->placeDialog (self->resaveDialog, std::move (dialog));
    });
}

void PresetPanel::performResave (const PresetInfo& preset)
{
    const auto notAllowed = localeText ("presetpanel_resave_not_allowed_title");

    if (preset.isFactory)
    {
        showNotice (notAllowed, localeText ("presetpanel_resave_factory_disallowed"));
        return;
    }

    // The folder may have been removed since the preset was listed, so it is made again before a
    // writer needs it.
    const auto folder = preset.filePath.getParentDirectory();
    if (! folder.exists())
        folder.createDirectory();

    const auto group = preset.parameterGroupId;

    // Colour presets hold a theme this page does not write; say so instead of doing nothing.
    if (group == "COLOR")
    {
        showNotice (notAllowed, localeText ("presetpanel_resave_color_disallowed"));
        return;
    }

    if (group == "GRAPHS_FULL" || group == "GRAPHS_SPLIT")
    {
        // The selected file itself is rewritten: its path, its identifier, its next version.
        const bool split = group == "GRAPHS_SPLIT";
        const auto result = PresetFileWriter::rewriteGraphLayoutPreset (
            preset.filePath, preset.name, preset.description.isEmpty() ? juce::String ("User graph layout preset") : preset.description,
            split, layoutTextToStore (split), defaultLayoutText (split), preset.uuid);
        reportGraphsResult (preset.name, folder, result);
        return;
    }

    const auto resaveError = localeText ("presetpanel_resave_error_title");

    // The correction tree is handed to the writer for any group that gets this far, so without one
    // the method stops while the file is still untouched.
    if (correctionTree == nullptr)
    {
        showNotice (resaveError, localeText ("presetpanel_postdspeq_unavailable"));
        return;
    }

    // The canonical id also fills in an empty description: for the key EQ_FULL it becomes "User
    // EQ_FULL preset".
    const auto key = PresetService::toCanonicalGroupId (group.toUpperCase());
    const auto result = PresetFileWriter::rewriteParameterGroupPreset (
        preset.filePath, preset.name, preset.description.isEmpty() ? "User " + key + " preset" : preset.description, key, apvts,
        correctionTree, preset.uuid);

    if (! result.success)
    {
        showNotice (resaveError, localeText ("presetpanel_resave_write_failed"));
        return;
    }

    refreshPresetList();
    showNotice (localeText ("presetpanel_resaved_title"), "'" + preset.name + "' " + localeText ("presetpanel_resaved_local_suffix"));
}
