/*
 * Takes a new preset from the save dialog to a file. performSavePreset checks the name, forms the
 * group id from type and stage, and picks one of three branches: full state, graph layout or
 * parameter group. Each branch prepares its folder and hands its write to writeOrAskFirst, which
 * runs it at once or after a confirmed overwrite. The perform methods look the folder up again, as
 * a question may have come in between. Success refreshes the list before the notice; failure only
 * shows a notice. Resaving a graph layout shares reportGraphsResult and the layout text methods.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetDirectoryManager.h"
#include "presets/PresetFileWriter.h"
#include "presets/PresetIdentity.h"
#include "presets/PresetParameterGroups.h"
#include "presets/PresetService.h"
#include "processor/PathConstants.h"
#include "processor/XmlTextGuard.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"

// SAVE: the save dialog, the name check, the overwrite questions and the three writers.

namespace
{
// Each of these types stands for two groups, one per stage, so the bare type is not yet a group
// id. The comparison is exact and expects upper case.
bool isTwoStageType (const juce::String& type)
{
    return type == "ZARO_PASS1" || type == "SIMPLE" || type == "STANDARD" || type == "ENHANCED";
}

// Swaps the stage suffix: "STANDARD_L1" loses its last three characters and becomes "STANDARD_L2",
// and the other way round. A group without a stage gives an empty string, which the caller reads
// as having no partner.
juce::String partnerOf (const juce::String& group)
{
    if (group.endsWith ("_L1"))
        return group.dropLastCharacters (3) + "_L2";
    if (group.endsWith ("_L2"))
        return group.dropLastCharacters (3) + "_L1";
    return {};
}

// Tells whether the text parses as XML with a GraphLayout root. The content below the root is not
// looked at.
bool isLayoutText (const juce::String& text)
{
    if (text.isEmpty())
        return false;
    const auto root = XmlTextGuard::parse (text);
    return root != nullptr && root->getTagName().equalsIgnoreCase ("GraphLayout");
}

// A folder that is missing is made; one that cannot be is reported by the caller.
bool folderReady (const juce::File& folder)
{
    // A folder is created only when the path does not exist yet; createDirectory makes missing
    // parent folders too.
    return PathConstants::pathExists (folder) || folder.createDirectory().wasOk();
}
} // namespace

//==============================================================================
void PresetPanel::showSavePresetDialog()
{
    // The dialog is built from the message queue, so the panel can be destroyed, closed or barred
    // from posted calls before this runs. Any of these drops the request.
    juce::MessageManager::callAsync ([weak = juce::WeakReference<PresetPanel> (this)]
    {
        auto* self = weak.get();
        if (self == nullptr || ! self->canRunPostedCall() || ! self->isOpen)
            return;

        auto dialog = std::make_unique<CustomPresetSaveDialog> (localeText ("presetdialog_save_title"));
        dialog->nameEditor.setText (localeText ("presetdialog_default_preset_name"), false);
        dialog->nameEditor.selectAll();
        dialog->descriptionEditor.setText ({}, false);

        // The save runs while the dialog still exists, because the texts arrive as references from
        // it. The weak pointer is then read again in case the page went away during the save. The
        // dialog is released even if the save was not allowed to run, and that comes last because
        // it can destroy this callback.
        dialog->saveCallback = [weak] (const juce::String& name, const juce::String& type, const juce::String& description, bool firstStage)
        {
            if (auto* page = weak.get(); page != nullptr && page->canRunPostedCall())
                page->performSavePreset (name, type, description, firstStage);
            if (auto* page = weak.get())
                page->saveDialog.reset();
        };
        dialog->cancelCallback = [weak]
        {
            if (auto* page = weak.get())
                page->saveDialog.reset();
        };

        // The callbacks are attached before this line, since the local pointer is empty after the
        // move.
        self->placeDialog (self->saveDialog, std::move (dialog));
    });
}

void PresetPanel::performSavePreset (const juce::String& name, const juce::String& type, const juce::String& description,
                                     bool firstStage)
{
    const auto saveError = localeText ("presetpanel_save_error_title");

    if (name.isEmpty())
    {
        showNotice (saveError, localeText ("presetpanel_name_empty"));
        return;
    }

    // These are characters Windows refuses in file names; the two slashes would also be read as
    // folder separators.
    if (name.containsAnyOf ("/<>:\"|?*\\"))
    {
        showNotice (saveError, localeText ("presetpanel_name_invalid_chars"));
        return;
    }

    const auto upperType = type.toUpperCase();
    // The stage matters only for two-stage types: "simple" without firstStage becomes "SIMPLE_L2",
    // while "crossfeed" becomes "CROSSFEED" whatever the stage.
    const auto group = isTwoStageType (upperType) ? upperType + (firstStage ? "_L1" : "_L2") : upperType;

    if (group == "FULL_STATE")
        saveFullStatePreset (name, description);
    else if (group == "GRAPHS_FULL" || group == "GRAPHS_SPLIT")
        saveGraphsPreset (name, description, group == "GRAPHS_SPLIT");
    else
        saveParameterGroupPreset (name, group, description);
}

// Returns as soon as the question is shown, so a caller must not count on the action having run.
// Cancelling drops the action. The dialog is kept in confirmDialog, the slot that the factory
// reset question uses as well, so a new question replaces one still held there.
void PresetPanel::askOverwrite (const juce::String& prefixKey, const juce::String& name, std::function<void()> confirmedAction)
{
    const auto message = localeText (prefixKey) + " '" + name + "' " + localeText ("presetpanel_overwrite_named_suffix");

    confirmDialog = CustomConfirmDialog::show (
        &dialogLayer, localeText ("presetpanel_overwrite_title"), message,
        [safe = juce::Component::SafePointer<PresetPanel> (this), action = std::move (confirmedAction)] (bool confirmed)
        {
            auto* self = safe.getComponent();
            if (self == nullptr)
                return;
            self->confirmDialog.reset();
            if (confirmed && action)
                action();
        },
        localeText ("presetpanel_overwrite_button"), localeText ("presetdialog_cancel_button"));
}

// Without a preset of that name in the folder the write runs before this method returns; otherwise
// it waits for the answer. The write has to work in both cases, which is why callers pass lambdas
// that hold copies of their values and a safe pointer to the panel.
void PresetPanel::writeOrAskFirst (const juce::File& folder, const juce::String& name, const char* questionPrefixKey,
                                   std::function<void()> write)
{
    if (findPresetFileByXmlNameInDirectory (folder, name).existsAsFile())
        askOverwrite (questionPrefixKey, name, std::move (write));
    else if (write)
        write();
}

//==============================================================================
void PresetPanel::saveFullStatePreset (const juce::String& name, const juce::String& description)
{
    const auto& directories = PresetDirectoryManager::getInstance();
    directories.ensureDirectoriesExist();
    const auto folder = directories.getDirectoryForGroup ("FULL_STATE");

    // The folder is settled before the overwrite check, so nobody is asked about replacing a
    // preset in a folder that cannot be made.
    if (! folderReady (folder))
    {
        showNotice (localeText ("presetpanel_save_error_title"), localeText ("presetpanel_create_preset_dir_failed"));
        return;
    }

    writeOrAskFirst (folder, name, "presetpanel_overwrite_named_prefix",
                     [safe = juce::Component::SafePointer<PresetPanel> (this), name, description]
                     {
                         if (auto* self = safe.getComponent())
                             self->performFullStateSave (name, description);
                     });
}

void PresetPanel::performFullStateSave (const juce::String& name, const juce::String& description)
{
    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup ("FULL_STATE");
    // The folder can vanish while the question is open. In that case the writer is not called, and
    // an untouched PresetSaveResult goes through the same success test as a real one.
    const auto result = folderReady (folder) ? PresetFileWriter::saveFullStatePreset (folder, name, description, apvts)
                                             : PresetSaveResult {};

    if (! result.success)
    {
        showNotice (localeText ("presetpanel_save_error_title"), localeText ("presetpanel_resave_write_failed"));
        return;
    }

    refreshPresetList();
    showNotice (localeText ("presetpanel_saved_title"),
                localeText ("presetpanel_full_state_preset_label") + " '" + name + "' " + localeText ("presetpanel_saved_successfully")
                    + "\n(" + juce::String (result.parametersSaved) + " " + localeText ("presetpanel_parameters_suffix") + ")");
}

//==============================================================================
void PresetPanel::saveParameterGroupPreset (const juce::String& name, const juce::String& group, const juce::String& description)
{
    const auto saveError = localeText ("presetpanel_save_error_title");

    // A group without parameter ids has nothing to save and is refused before a folder is made for
    // it.
    if (PresetParameterGroups::PresetParameterGroupManager::getParameterGroup (group).parameterIds.empty())
    {
        showNotice (saveError, localeText ("presetpanel_no_parameters_for_group") + " " + group);
        return;
    }

    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (group);
    if (! folderReady (folder))
    {
        showNotice (saveError, localeText ("presetpanel_create_preset_dir_for_failed") + " " + group);
        return;
    }

    writeOrAskFirst (folder, name, "presetpanel_overwrite_named_prefix",
                     [safe = juce::Component::SafePointer<PresetPanel> (this), name, group, description]
                     {
                         if (auto* self = safe.getComponent())
                             self->performParameterGroupSave (name, group, description);
                     });
}

void PresetPanel::performParameterGroupSave (const juce::String& name, const juce::String& group, const juce::String& description)
{
    const auto folder = PresetDirectoryManager::getInstance().getDirectoryForGroup (group);
    const auto result = PresetFileWriter::saveParameterGroupPreset (folder, name, description, group, apvts, correctionTree);
    const auto saveError = localeText ("presetpanel_save_error_title");

    // This is tested ahead of success so that a group with no usable parameters gets its own
    // message and not the general one about a failed write.
    if (result.nothingToWrite)
    {
        showNotice (saveError, localeText ("presetpanel_no_valid_parameters_for_group") + " " + group);
        return;
    }

    if (! result.success)
    {
        showNotice (saveError, localeText ("presetpanel_resave_write_failed") + " " + name);
        return;
    }

    // The other stage's preset follows only a written preset, so a cancelled overwrite writes nothing.
    if (const auto partner = partnerOf (group); partner.isNotEmpty())
        PresetService::saveSyncedLimiterPreset (name, group, partner, apvts);

    // The refresh follows the partner's save as well, so one pass covers both presets. The number
    // in the notice comes from the chosen group's result alone.
    refreshPresetList();
    showNotice (localeText ("presetpanel_saved_title"),
                localeText ("presetpanel_preset_label") + " '" + name + "' " + localeText ("presetpanel_saved_successfully") + "\n("
                    + juce::String (result.parametersSaved) + " " + localeText ("presetpanel_parameters_suffix") + ")");
}

//==============================================================================
juce::String PresetPanel::defaultLayoutText (bool splitPanel)
{
    // The result is a GraphLayout element with no children, in which only the mode varies:
    // splitPanel gives mode="split", otherwise "full". Its root tag is the one isLayoutText asks
    // for.
    return juce::String ("<GraphLayout version=\"1\" mode=\"") + (splitPanel ? "split" : "full")
           + "\" pinned=\"0\" macro=\"hero-column-bands\">\n</GraphLayout>\n";
}

// Picks the first usable layout in a fixed order: the one stored in this instance, then the user
// default, then the built-in text. The user default counts only when new instances are set to
// start from the last used layout. A stored text that is empty or does not parse is passed over,
// so the result is never empty.
juce::String PresetPanel::layoutTextToStore (bool splitPanel) const
{
    const auto mode = splitPanel ? GraphLayout::PanelMode::Split : GraphLayout::PanelMode::Full;

    if (const auto own = GraphLayout::Store::loadInstance (apvts, mode); isLayoutText (own))
        return own;

    if (GraphLayout::Store::getNewInstanceLayout() == GraphLayout::NewInstanceLayout::lastUsed)
        if (const auto userDefault = GraphLayout::Store::loadUserDefault (mode); isLayoutText (userDefault))
            return userDefault;

    return defaultLayoutText (splitPanel);
}

void PresetPanel::saveGraphsPreset (const juce::String& name, const juce::String& description, bool splitPanel)
{
    PathConstants::ensureSharedGraphsDirectoryExists();
    // The two panel modes have separate folders, so a name used for a split layout does not raise
    // the overwrite question for a full one.
    const auto folder = PathConstants::getSharedGraphsUserDirectory (splitPanel ? "SPLIT" : "FULL");

    if (! folderReady (folder))
    {
        showNotice (localeText ("presetpanel_save_error_title"), localeText ("presetpanel_create_graphs_dir_failed"));
        return;
    }

    writeOrAskFirst (folder, name, "presetpanel_overwrite_graphs_named_prefix",
                     [safe = juce::Component::SafePointer<PresetPanel> (this), name, description, splitPanel]
                     {
                         if (auto* self = safe.getComponent())
                             self->performGraphsSave (name, description, splitPanel);
                     });
}

void PresetPanel::performGraphsSave (const juce::String& name, const juce::String& description, bool splitPanel)
{
    PathConstants::ensureSharedGraphsDirectoryExists();
    const auto folder = PathConstants::getSharedGraphsUserDirectory (splitPanel ? "SPLIT" : "FULL");
    // The layout is read here and not when the save was requested, so after an overwrite question
    // the file gets the layout that is current at the time of the answer.
    const auto result = PresetFileWriter::saveGraphLayoutPreset (folder, name, description, splitPanel, layoutTextToStore (splitPanel),
                                                                 defaultLayoutText (splitPanel));
    reportGraphsResult (name, folder, result);
}

// Reports one of three outcomes for both saving and resaving a layout: a failure without a file
// path, a failure with one, or success. The folder is used only in the first case, where the
// result has no path to show.
void PresetPanel::reportGraphsResult (const juce::String& name, const juce::File& folder, const PresetSaveResult& result)
{
    const auto saveError = localeText ("presetpanel_save_error_title");

    // This case comes first because the next one builds its file details from the path.
    if (result.filePath.isEmpty() && ! result.success)
    {
        showNotice (saveError, localeText ("presetpanel_internal_empty_path") + "\n" + localeText ("presetpanel_save_dir_label") + ": "
                                   + folder.getFullPathName());
        return;
    }

    if (! result.success)
    {
        const juce::File file (result.filePath);
        const auto directory = file.getParentDirectory();
        const auto yesNo = [] (bool value) { return localeText (value ? "presetpanel_yes" : "presetpanel_no"); };
        // The message adds what helps to find the cause: the full path, whether its folder exists
        // and whether it can be written to. A missing folder answers no to both questions.
        showNotice (saveError, localeText ("presetpanel_resave_graphs_write_failed") + "\n\n" + localeText ("presetpanel_file_label")
                                   + ": " + file.getFullPathName() + "\n" + localeText ("presetpanel_dir_exists_label") + ": "
                                   + yesNo (directory.isDirectory()) + "\n" + localeText ("presetpanel_dir_writable_label") + ": "
                                   + yesNo (directory.isDirectory() && directory.hasWriteAccess()));
        return;
    }

    // Only a written layout gets this far, so a failed save leaves the list as it was.
    refreshPresetList();
    showNotice (localeText ("presetpanel_saved_title"),
                localeText ("presetpanel_graphs_preset_label") + " '" + name + "' " + localeText ("presetpanel_saved_successfully"));
}
