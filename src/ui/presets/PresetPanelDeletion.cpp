/*
 * Takes a preset row through three steps to a removed file. deletePreset refuses whatever does not
 * lie below a USER folder of the preset tree, requestDeletePreset posts the question to the
 * message loop, and performDeletion runs from the dialog's confirm callback. The callbacks hold
 * the preset and its stage partner themselves, so rows rebuilt while the question is open cannot
 * change what is deleted. After the removal, the list, the selection and the state's
 * current-preset properties are brought in line with the disk.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetDeletionManifest.h"
#include "presets/PresetIdentity.h"
#include "processor/PathConstants.h"
#include "processor/XmlTextGuard.h"
#include "ui/foundation/LocaleManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// DELETE: the checks, the confirmation and the removal of a user preset (with the other stage's
// file of a two-stage limiter preset).

namespace
{
// Swaps the stage suffix, so SIMPLE_L1 gives SIMPLE_L2 and the reverse. The match is exact and
// case-sensitive; an empty result means the group has no second stage, and both callers test for
// that.
juce::String partnerGroupOf (const juce::String& group)
{
    for (const char* stage : { "ZARO_PASS1", "SIMPLE", "STANDARD", "ENHANCED" })
    {
        const juce::String base (stage);
        if (group == base + "_L1")
            return base + "_L2";
        if (group == base + "_L2")
            return base + "_L1";
    }
    return {};
}

// Judges the path as written, without following links. The separators on both sides keep a file
// called FACTORY.xml from matching.
bool hasFactoryFolderText (const juce::String& path) { return path.contains ("/FACTORY/") || path.contains ("\\FACTORY\\"); }

// Links followed all the way; empty when the path cannot be resolved.
juce::String resolvedPath (const juce::String& path)
{
    char buffer[PATH_MAX];
    // realpath fails when a component of the path does not exist, so a file that is already gone
    // gives an empty string here and locate falls back to its folder.
    if (path.isEmpty() || ::realpath (path.toRawUTF8(), buffer) == nullptr)
        return {};
    return juce::String::fromUTF8 (buffer);
}

// The file as the system finds it: the resolved file when it exists, else the resolved folder
// with the file's name, else the path as written.
juce::File locate (const juce::File& file)
{
    if (const auto resolved = resolvedPath (file.getFullPathName()); resolved.isNotEmpty())
        return juce::File (resolved);
    // Example: /a/link leads to /b and /a/link/x.xml is missing. The file itself cannot be
    // resolved, but its folder can, which gives /b/x.xml.
    if (const auto folder = resolvedPath (file.getParentDirectory().getFullPathName()); folder.isNotEmpty())
        return juce::File (folder).getChildFile (file.getFileName());
    return file;
}

// The "preset" folders that hold the four kind trees (correction, graphs, colours, limiter).
juce::Array<juce::File> presetTreeRoots()
{
    juce::Array<juce::File> roots;
    // The roots go through locate just as the preset file does, so isAChildOf compares resolved
    // paths with resolved paths. Kind folders that share a parent give one root.
    for (const auto& kindRoot : { PathConstants::getSharedPostDSPEQPresetDirectory(), PathConstants::getSharedGraphsPresetDirectory(),
                                  PathConstants::getSharedColorPresetDirectory(), PathConstants::getLimiterPresetDirectoryRealPath() })
        roots.addIfNotAlreadyThere (locate (kindRoot.getParentDirectory()));
    return roots;
}

// A name attribute wins even when it is empty; the file name counts only when the attribute is
// absent or the XML does not parse. findPartnerFile names its candidates by the same rule, and the
// two must agree for a pair to be found.
juce::String nameInFile (const juce::File& file)
{
    if (auto root = XmlTextGuard::parse (file))
        if (root->hasAttribute ("name"))
            return root->getStringAttribute ("name");
    return file.getFileNameWithoutExtension();
}

// Pairs files by stored name, not by file name: for "Warm" in SIMPLE_L1 it looks in USER/SIMPLE_L2
// for a preset named exactly "Warm". The first match is returned, a candidate that does not parse
// is skipped, and no match gives an empty File.
juce::File findPartnerFile (const juce::File& presetFile, const juce::String& name)
{
    const auto partnerGroup = partnerGroupOf (PresetPanel::detectParameterGroupFromPath (presetFile));
    if (partnerGroup.isEmpty())
        return {};

    const auto folder = PathConstants::getLimiterPresetDirectoryRealPath().getChildFile ("USER").getChildFile (partnerGroup);
    if (! folder.isDirectory())
        return {};

    for (const auto& candidate : findPresetXmlFiles (folder, false))
        if (auto root = XmlTextGuard::parse (candidate))
            if ((root->hasAttribute ("name") ? root->getStringAttribute ("name") : candidate.getFileNameWithoutExtension()) == name)
                return candidate;

    return {};
}
} // namespace

PresetPanel::TreePlace PresetPanel::placeInPresetTree (const juce::File& presetFile)
{
    if (presetFile.getFullPathName().isEmpty())
        return TreePlace::outside;

    const auto located = locate (presetFile);

    for (const auto& root : presetTreeRoots())
    {
        if (! located.isAChildOf (root))
            continue;

        // Only the folders below the preset root decide; a home folder named USER says nothing.
        const auto parts = juce::StringArray::fromTokens (located.getRelativePathFrom (root), "/", {});
        // FACTORY is tested first, so a path that holds both folder names, such as
        // FACTORY/USER/a.xml, stays protected.
        if (parts.contains ("FACTORY"))
            return TreePlace::factory;
        if (parts.contains ("USER"))
            return TreePlace::user;
        return TreePlace::outside;
    }

    return TreePlace::outside;
}

//==============================================================================
void PresetPanel::deletePreset (int row)
{
    // Also covers -1, the value of selectedPresetRow when nothing is selected.
    if (row < 0 || row >= (int) presetRows.size())
        return;

    const auto preset = presetRows[(size_t) row].preset;
    const auto withName = [&preset] (const char* key) { return localeText (key).replace ("{0}", preset.name); };
    const auto place = placeInPresetTree (preset.filePath);

    // Either sign of a factory preset is enough, the listing's flag or the resolved place. The
    // mood test comes before the user test, so a mood preset is refused even when it lies in a
    // USER folder.
    if (preset.isFactory || place == TreePlace::factory)
    {
        showNotice (localeText ("presetdialog_error_factory_title"), withName ("presetdialog_error_factory_message"), false);
    }
    else if (preset.parameterGroupId.equalsIgnoreCase ("MOOD_PRESET"))
    {
        showNotice (localeText ("presetdialog_error_mood_title"), withName ("presetdialog_error_mood_message"));
    }
    else if (place == TreePlace::user)
    {
        const auto& file = preset.filePath;
        if (! file.existsAsFile())
        {
            showNotice (localeText ("presetdialog_error_delete_title"), withName ("presetdialog_error_not_found_message"), false);
            return;
        }

        if (deleteButton != nullptr)
            deleteButton->setToggleState (false, juce::dontSendNotification);
        requestDeletePreset (preset, row);
    }
    else
    {
        showNotice (localeText ("presetdialog_error_user_only_title"), withName ("presetdialog_error_user_only_message"), false);
    }
}

void PresetPanel::requestDeletePreset (const PresetInfo& preset, int row)
{
    // The page can be destroyed or closed before the posted call runs, hence the safe pointer and
    // the isOpen check.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<PresetPanel> (this), preset, row]
    {
        auto* self = safe.getComponent();
        if (self == nullptr || ! self->canRunPostedCall() || ! self->isOpen)
            return;

        juce::ignoreUnused (row);
        const auto displayName = preset.name.isNotEmpty() ? preset.name : preset.filePath.getFileNameWithoutExtension();

        // The other stage's file is looked up now, so the deletion removes what was asked about
        // and reports it when it cannot.
        auto partner = std::make_shared<StagePartner> (findStagePartner (preset));

        auto dialog = std::make_unique<CustomPresetDeleteDialog> (displayName);
        dialog->setSize (450, 250);
        dialog->deleteCallback = [safe, preset, partner]
        {
            auto* page = safe.getComponent();
            if (page == nullptr)
                return;
            if (page->canRunPostedCall())
                page->performDeletion (preset, *partner);
            // Must stay last: it destroys the dialog that holds this callback, and with it the
            // captured preset and partner.
            page->deleteDialog.reset();
        };
        dialog->cancelCallback = [safe]
        {
            if (auto* page = safe.getComponent())
                page->deleteDialog.reset();
        };

        self->placeDialog (self->deleteDialog, std::move (dialog));
    });
}

PresetPanel::StagePartner PresetPanel::findStagePartner (const PresetInfo& preset)
{
    const auto& file = preset.filePath;

    // Groups without a second stage and factory paths give an empty partner, which performDeletion
    // passes over.
    if (partnerGroupOf (preset.parameterGroupId.toUpperCase()).isEmpty() || hasFactoryFolderText (file.getFullPathName()))
        return {};

    const auto name = nameInFile (file);
    return { findPartnerFile (file, name), name };
}

void PresetPanel::performDeletion (const PresetInfo& preset, const StagePartner& stagePartner)
{
    const auto& file = preset.filePath;
    const auto& partner = stagePartner.file;
    const auto& name = stagePartner.name;

    // The manifest learns an identifier only once its file is really gone.
    const auto uuid = PresetDeletionManifest::extractUuidFromPreset (file);
    // deleteFile also succeeds for a file that is already missing, so a preset that vanished
    // meanwhile still leaves the list. On failure the partner is not touched and the pair stays
    // whole.
    if (! file.deleteFile() || file.exists())
    {
        showNotice (localeText ("presetdialog_error_delete_title"),
                    localeText ("presetdialog_error_delete_failed_message").replace ("{0}", preset.name), false);
        return;
    }
    PresetDeletionManifest::logDeletion (uuid);

    if (partner.getFullPathName().isNotEmpty() && partner.exists())
    {
        // Taken while the file still exists. If this second deletion fails, the first one stands
        // and the user is told.
        const auto partnerUuid = PresetDeletionManifest::extractUuidFromPreset (partner);
        if (partner.deleteFile() && ! partner.exists())
            PresetDeletionManifest::logDeletion (partnerUuid);
        else
            showNotice (localeText ("presetdialog_error_delete_title"),
                        localeText ("presetdialog_error_delete_failed_message").replace ("{0}", name), false);
    }

    // Without the test for an empty partner path, a listed entry with no path would match an
    // absent partner.
    const auto gone = [&] (const PresetInfo& listed)
    {
        const auto path = listed.filePath.getFullPathName();
        return path.equalsIgnoreCase (file.getFullPathName())
               || (partner.getFullPathName().isNotEmpty() && path.equalsIgnoreCase (partner.getFullPathName()));
    };
    presetList.erase (std::remove_if (presetList.begin(), presetList.end(), gone), presetList.end());

    // The loaded preset is gone: nothing may name it any more (the top bar's pill reads these).
    auto& state = apvts.state;
    const auto loadedPath = state.getProperty ("currentPresetFilePath").toString();
    const auto loadedByPath = loadedPath.isNotEmpty()
                              && (loadedPath.equalsIgnoreCase (file.getFullPathName())
                                  || (partner.getFullPathName().isNotEmpty() && loadedPath.equalsIgnoreCase (partner.getFullPathName())));
    // Catches a loaded preset whose stored path is missing or spelt differently. Name and category
    // must both match, so deleting "Warm" of SIMPLE_L1 does not count a loaded "Warm" of SIMPLE_L2
    // here; the partner path above does that.
    const auto loadedByName = state.getProperty ("currentPresetName").toString() == preset.name
                              && state.getProperty ("currentPresetCategory").toString().equalsIgnoreCase (preset.parameterGroupId);
    if (loadedByPath || loadedByName)
    {
        // The null undo manager keeps undo from bringing back the name of a deleted file.
        state.setProperty ("currentPresetName", juce::String(), nullptr);
        state.removeProperty ("currentPresetFilePath", nullptr);
    }

    buildMasterCategoryRows();
    if (selectedMasterCategory.isNotEmpty())
    {
        populateSubcategories();
        populatePresets();
    }
    // The old index could now name a different preset, so it is cleared before showPageSelection
    // passes the selection to the tables.
    selectedPresetRow = -1;
    showPageSelection();
    refreshPresetList();
}
