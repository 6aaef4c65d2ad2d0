// Construction steps that write the main tree's initial properties and register the
// migrations.
#include "processor/ZaroLimiterProcessor.h"
#include "services/migration/MigrationFileStore.h"
#include "ui/constants/ThemeAutoSwitch.h"

// Overwrites these properties unconditionally, so it belongs before a stored state is restored,
// not after. The writes pass no undo manager.
void ZAROLimiterAudioProcessor::writeInitialStateProperties()
{
    // A fresh instance already carries the revisions that restores and migrations look for.
    auto& state = apvts.state;
    state.setProperty ("profile_sync_last_attempt_ms", (juce::int64) 0, nullptr);
    state.setProperty ("profile_sync_last_success_ms", (juce::int64) 0, nullptr);
    state.setProperty ("profile_sync_last_error", juce::String(), nullptr);
    state.setProperty ("cloud_sync_mode", true, nullptr);
    state.setProperty ("mood_macro_override", 1, nullptr);
    // Without the forced-defaults mark the first reload of a new instance's project would
    // reset the factory drive mode the user chose in it.
    markDefaultRevisionsApplied (state);
    state.setProperty ("background_default_revision", "2026-10-default-background-v1", nullptr);
    state.setProperty (ThemeAutoSwitch::kModeProperty, 0, nullptr);
    state.setProperty ("aiAgentMode", 0, nullptr);
    state.setProperty ("player_playlist_index", -1, nullptr);
    state.setProperty ("player_position_seconds", 0.0, nullptr);
    state.setProperty ("player_selected_index", -1, nullptr);
    state.setProperty ("player_panel_collapsed", true, nullptr);
    state.setProperty ("player_expanded", false, nullptr);
}

// Connects the migrations to this processor through callbacks and runs the automatic ones at once
// on the initial state. The callbacks capture this, so the registry must not use them once the
// processor is gone.
void ZAROLimiterAudioProcessor::setUpMigrations()
{
    Migration::Context context;
    context.productName = "MendoraEQ";
    context.isDesktop = true;

    context.getStateProperty = [this] (const juce::String& name) { return apvts.state.getProperty (name); };

    context.setStateProperty = [this] (const juce::String& name, const juce::var& value)
    { apvts.state.setProperty (name, value, nullptr); };

    // Yields -1 both for an unknown identifier and for a parameter that is not a choice, so
    // callers have to tell that apart from index 0.
    context.getChoiceIndex = [this] (const juce::String& parameterID)
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (parameterID)))
            return choice->getIndex();

        return -1;
    };

    context.setChoiceIndex = [this] (const juce::String& parameterID, int index)
    {
        // An unknown or non-choice parameter is left alone without a report. An unchanged index is
        // not sent to the host. The host gets a normalised value: with three choices, index 1
        // becomes 0.5 and index 2 becomes 1.0.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (parameterID)))
            if (choice->getIndex() != index)
                choice->setValueNotifyingHost (choice->convertTo0to1 ((float) index));
    };

    context.notifyPresetListChanged = [this] { presetListBroadcaster.sendChangeMessage(); };
    context.notifyMigrationStarted = [] {};
    context.notifyMigrationFinished = [] {};

    // The store is in place before registration and the first run, both of which receive this
    // registry.
    migrationRegistry.store = std::make_shared<Migration::FileStore> (context.productName);
    Migration::registerAllMigrations (migrationRegistry, context);
    Migration::refreshAndRunAutomatic (migrationRegistry);
}
