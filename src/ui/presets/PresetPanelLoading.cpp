#include "ui/presets/PresetPanel.h"

#include "presets/PresetService.h"
#include "processor/XmlTextGuard.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"

// Loading the selected preset (LOAD and the double click share it) and the alert that reports a
// load that could not happen.

namespace
{
PresetPanel::AlertPresenter& alertPresenter()
{
    static PresetPanel::AlertPresenter presenter;
    return presenter;
}

bool isGraphGroup (const juce::String& group) { return group == "GRAPHS_FULL" || group == "GRAPHS_SPLIT"; }
} // namespace

void PresetPanel::setAlertPresenter (AlertPresenter presenter) { alertPresenter() = std::move (presenter); }

void PresetPanel::presentAlert (const juce::String& title, const juce::String& message)
{
    if (auto& presenter = alertPresenter())
    {
        presenter (title, message);
        return;
    }

    openAlert = MessageBoxes::showScopedAsync (
        MessageBoxes::makeOptionsOk (juce::MessageBoxIconType::WarningIcon, title, message, localeText ("customnotificationdialog_ok")));
}

void PresetPanel::showLoadFailure (const juce::String& messageKey, const juce::String& presetName)
{
    presentAlert (localeText ("presetpanel_load_error_title"), localeText (messageKey).replace ("{name}", presetName));
}

//==============================================================================
void PresetPanel::loadSelectedRow()
{
    if (selectedPresetRow < 0 || selectedPresetRow >= (int) presetRows.size())
        return;

    const auto row = presetRows[(size_t) selectedPresetRow];

    if (row.kind == 3)
    {
        showFactoryResetConfirmation();
        return;
    }

    if (row.kind != 2)
        return;

    const auto preset = row.preset;
    const auto& file = preset.filePath;

    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
    {
        showLoadFailure ("presetpanel_load_error_file_not_found", preset.name);
        return;
    }

    if (loadPreset (preset, true))
        closeAfterAction();
}

bool PresetPanel::loadPreset (const PresetInfo& preset, bool reportFailure)
{
    const auto group = preset.parameterGroupId.toUpperCase();

    if (isGraphGroup (group))
    {
        if (! applyGraphLayoutPreset (preset))
        {
            if (reportFailure)
                showLoadFailure ("presetpanel_load_error_failed", preset.name);
            return false;
        }
    }
    else if (group != "COLOR")
    {
        // A correction preset that does not load leaves the values, the current-preset
        // properties and the page as they were, and says so.
        const auto result = PresetService::loadParameterGroupPreset (preset.filePath, preset.parameterGroupId, apvts, correctionTree);

        if (! result.success)
        {
            if (reportFailure)
                showLoadFailure ("presetpanel_load_error_failed", preset.name);
            return false;
        }
    }

    writeCurrentPresetProperties (preset);
    return true;
}

bool PresetPanel::applyGraphLayoutPreset (const PresetInfo& preset)
{
    const auto root = XmlTextGuard::parse (preset.filePath);
    if (root == nullptr)
        return false;

    juce::XmlElement* layout = nullptr;
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("GraphLayout"))
        {
            layout = child;
            break;
        }

    if (layout == nullptr)
        return false;

    // The panel that loads this layout decides its mode, whatever the file says.
    const auto mode = preset.parameterGroupId.toUpperCase() == "GRAPHS_SPLIT" ? GraphLayout::PanelMode::Split
                                                                              : GraphLayout::PanelMode::Full;
    juce::XmlElement copy (*layout);
    copy.setTagName ("GraphLayout");
    copy.setAttribute ("mode", mode == GraphLayout::PanelMode::Split ? "split" : "full");

    auto format = juce::XmlElement::TextFormat().withoutHeader();
    format.newLineChars = "\n";
    format.lineWrapLength = 10000;
    GraphLayout::Store::commitText (apvts, mode, copy.toString (format));

    // The panels of this mode reload their layout from the property; the other mode's panels
    // keep theirs (one started from the user default has nothing stored to reload).
    audioProcessor.graphLayoutBroadcaster.requestReload (mode);
    return true;
}

void PresetPanel::writeCurrentPresetProperties (const PresetInfo& preset)
{
    auto& state = apvts.state;
    state.setProperty ("currentPresetCategory", preset.parameterGroupId.toUpperCase(), nullptr);
    state.setProperty ("currentPresetName", preset.name, nullptr);
    state.setProperty ("currentPresetDirty", false, nullptr);
}
