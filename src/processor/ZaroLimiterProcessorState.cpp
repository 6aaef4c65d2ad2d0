#include "processor/PluginStateBlob.h"
#include "processor/ZaroLimiterProcessor.h"

// Saving and restoring the state blob that hosts and the standalone application store.

namespace
{
const char* const graphLayoutRevisionMark = "graph_layout_defaults_revision";
const char* const graphLayoutRevision = "2026-09-30-split-column-width-600-v1";
const char* const forcedStateRevisionMark = "forced_state_defaults_revision";
const char* const forcedStateRevision = "2026-07-03-factory-drive-mode-default-v1";

// JUCE resets a parameter whose entry a replacing tree lacks to its default; a stored state
// that predates a parameter must leave it at its current value instead.
juce::ValueTree withCurrentValuesForMissingParameters (juce::ValueTree tree, juce::AudioProcessorValueTreeState& live)
{
    for (auto* parameter : live.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || live.getParameter (ranged->paramID) != ranged)
            continue;

        if (! tree.getChildWithProperty ("id", ranged->paramID).isValid())
        {
            juce::ValueTree entry ("PARAM");
            entry.setProperty ("id", ranged->paramID, nullptr);
            entry.setProperty ("value", ranged->convertFrom0to1 (ranged->getValue()), nullptr);
            tree.appendChild (entry, nullptr);
        }
    }

    return tree;
}
} // namespace

void ZAROLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState() takes the tree's lock and flushes pending parameter values, so this is safe
    // on any thread.
    const auto correction = postDSPEQTree != nullptr ? postDSPEQTree->copyState() : juce::ValueTree();
    destData = PluginStateBlob::write (apvts.copyState(), correction);
}

void ZAROLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

    ++productStateRestoreDepth;

    if (onMessageThread)
    {
        pendingProductStateHistoryLabel = {};
        productStateHistoryPending = false;
        cancelPendingUpdate();

        // The same asynchronous update carries a level-3 reset's prepare, which the audio
        // thread waits for; cancelling must not drop it.
        if (resetPreparePending.load())
            triggerAsyncUpdate();
    }

    const auto stored = PluginStateBlob::read (data, sizeInBytes);

    if (stored.mainTree.isValid())
    {
        // The revisions go into the incoming tree before it replaces the live one: the tree swap
        // happens under the parameter state's own lock, so the message thread's copies never see
        // a half-written tree when a host restores from another thread.
        auto incoming = withCurrentValuesForMissingParameters (stored.mainTree, apvts);
        applyDefaultRevisions (incoming);
        apvts.replaceState (incoming);

        // Open graph panels show the replaced state's layouts: they reload from the restored one
        // (a host's compare or program change, the standalone's load) before their next save.
        graphLayoutBroadcaster.requestReloadOfAll();
    }

    if (stored.correctionTree.isValid() && postDSPEQTree != nullptr)
        postDSPEQTree->replaceState (withCurrentValuesForMissingParameters (stored.correctionTree, *postDSPEQTree));

    postMigrationRun();
    resynchroniseAfterTreeReplacement();

    // The history and the slots belong to the message thread; a restore from elsewhere hands
    // their reset over.
    if (onMessageThread)
    {
        resetProductStateAfterRestore();
        reportLatencyOnMessageThread();
    }
    else if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        juce::MessageManager::callAsync ([this, alive = processorAliveFlag]
        {
            if (alive != nullptr && alive->load())
                resetProductStateAfterRestore();
        });

        latencyUpdatePending = true;
        triggerAsyncUpdate();
    }

    --productStateRestoreDepth;
}

void ZAROLimiterAudioProcessor::applyDefaultRevisions (juce::ValueTree& state)
{

    if (state[graphLayoutRevisionMark].toString() != graphLayoutRevision)
    {
        state.setProperty ("ui_editor_right_column_width", 600, nullptr);
        state.setProperty (graphLayoutRevisionMark, graphLayoutRevision, nullptr);
    }

    if (state[forcedStateRevisionMark].toString() != forcedStateRevision)
    {
        // Written into the parameter's tree entry, so the restored value (and with it the next
        // save) carries the corrected value beside the mark that says it was corrected.
        if (auto* parameter = apvts.getParameter ("factory_drive_mode"))
        {
            auto entry = state.getChildWithProperty ("id", "factory_drive_mode");

            if (entry.isValid())
                entry.setProperty ("value", parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
        }

        state.setProperty (forcedStateRevisionMark, forcedStateRevision, nullptr);
    }
}

void ZAROLimiterAudioProcessor::markDefaultRevisionsApplied (juce::ValueTree& state)
{
    state.setProperty (graphLayoutRevisionMark, graphLayoutRevision, nullptr);
    state.setProperty (forcedStateRevisionMark, forcedStateRevision, nullptr);
}

void ZAROLimiterAudioProcessor::resetProductStateAfterRestore()
{
    ++productStateRestoreDepth;

    unregisterProductStatePropertyListeners();
    registerProductStatePropertyListeners();

    auto loaded = captureProductStateRow ("Loaded state");
    productStateHistory.clear();
    productStateHistoryIndex = -1;

    if (loaded.holdsState())
    {
        productStateHistory.push_back (loaded);
        productStateHistoryIndex = 0;
    }

    ensureActiveProductStateSlot ("Loaded state");
    notifyProductStateActionStateChanged();

    --productStateRestoreDepth;
}

void ZAROLimiterAudioProcessor::postMigrationRun()
{
    // A restored state can predate migrations the constructor already ran on the initial
    // state; they run again on the message thread once the restore is done. Without a message
    // loop there is nothing to post to.
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    juce::MessageManager::callAsync ([this, alive = processorAliveFlag]
    {
        if (alive != nullptr && alive->load())
            Migration::refreshAndRunAutomatic (migrationRegistry);
    });
}
