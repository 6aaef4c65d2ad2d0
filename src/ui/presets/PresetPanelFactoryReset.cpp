/*
 * Asks for confirmation and then puts parameters, preset properties, correction tree and graph
 * layouts back to their defaults. The stored state is changed first; only then are the panels told
 * to reload, the engine resynchronised, one history row committed and the panel closed. The same
 * id list is walked twice, once to write the parameters and once to pass their plain values to the
 * update manager.
 */
#include "ui/presets/PresetPanel.h"

#include "presets/PresetParameterGroups.h"
#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"

// "Restore Factory Defaults": the question and the reset, which touches no preset file and is
// one step of the undo history.

namespace
{
// The parameters the reset returns to their defaults, each once, in this order.
juce::StringArray factoryResetParameterIds()
{
    juce::StringArray ids;
    for (const auto& id : PresetParameterGroups::FULL_STATE_PARAMS)
        ids.addIfNotAlreadyThere (juce::String (id));
    for (const auto& id : PresetParameterGroups::ADAPT_GAIN_IN_PARAMS)
        ids.addIfNotAlreadyThere (juce::String (id));
    // An id that an earlier list already added keeps its first position.
    for (const char* id : { "bypass", "limiter_bypass", "attackReleaseScaleNew", "loudnessMeterEnabled", "macro_enabled",
                            "macro_knob_0", "macro_knob_1", "macro_knob_2", "macro_knob_3", "macro_bipolar_0", "macro_bipolar_1",
                            "macro_bipolar_2", "macro_bipolar_3", "macro_toggle_1", "macro_toggle_2" })
        ids.addIfNotAlreadyThere (id);
    return ids;
}
} // namespace

void PresetPanel::showFactoryResetConfirmation()
{
    juce::Component::SafePointer<PresetPanel> safe (this);

    confirmDialog = CustomConfirmDialog::show (
        &dialogLayer, localeText ("presetpanel_factory_reset_title"), localeText ("presetpanel_factory_reset_message"),
        [safe] (bool confirmed)
        {
            auto* self = safe.getComponent();
            if (self == nullptr)
                return;
            // The answer releases the dialog first; self is a local copy, so the reset does not
            // depend on the captures of this callback.
            self->confirmDialog.reset();
            if (confirmed)
                self->performFactoryReset();
        },
        localeText ("presetpanel_factory_reset_button"), localeText ("common_cancel"));
}

void PresetPanel::performFactoryReset()
{
    auto& processor = audioProcessor;
    const auto ids = factoryResetParameterIds();

    // The depth is raised for the parameter writes only. Both steps must stay paired: a return
    // between them would leave the count raised.
    ++processor.productStateRestoreDepth;
    for (const auto& id : ids)
        if (auto* parameter = apvts.getParameter (id))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
            parameter->endChangeGesture();
        }
    --processor.productStateRestoreDepth;

    auto& state = apvts.state;
    // The null undo manager means these writes record no undo steps of their own.
    state.setProperty ("currentPresetName", juce::String(), nullptr);
    state.setProperty ("currentPresetCategory", juce::String(), nullptr);
    state.removeProperty ("currentPresetFilePath", nullptr);
    state.setProperty ("currentPresetDirty", false, nullptr);

    if (correctionTree != nullptr && processor.initialPostDSPEQState.isValid())
        processor.replaceCorrectionTreeState (processor.initialPostDSPEQState);

    // For both modes the stored layout and the user default go before the reload request, so a
    // reloading panel finds neither.
    state.removeProperty (GraphLayout::Store::keyFor (GraphLayout::PanelMode::Full), nullptr);
    GraphLayout::Store::clearUserDefault (GraphLayout::PanelMode::Full);
    state.removeProperty (GraphLayout::Store::keyFor (GraphLayout::PanelMode::Split), nullptr);
    GraphLayout::Store::clearUserDefault (GraphLayout::PanelMode::Split);
    processor.graphLayoutBroadcaster.requestReloadOfAll();

    // The engine and the real-time snapshot follow the replaced trees before the next block.
    processor.resynchroniseAfterTreeReplacement();
    // getValue is normalised, while the update manager gets the plain value: on a linear range of
    // 0 to 10, 0.5 is passed as 5.
    for (const auto& id : ids)
        if (auto* parameter = apvts.getParameter (id))
            processor.getParameterUpdateManager().updateParameter (id, parameter->convertFrom0to1 (parameter->getValue()));

    processor.resetLevel.store (3);
    processor.resetRequested.store (true);

    processor.commitProductStateHistoryRow ("Factory defaults");
    closeAfterAction();
}
