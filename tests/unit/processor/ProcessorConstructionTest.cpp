/*
 * Checks what a new ZAROLimiterAudioProcessor holds, what its lifetime does to state shared
 * outside it, and how the background migration treats new, old and already migrated states. The
 * migration depends on the background_default_revision property and the backgroundStyle index:
 * index 0 without the current revision becomes 25, and the other combinations tried stay. The last
 * test goes the full way, from a saved blob through setStateInformation to the posted run, then
 * reads the log and JSON file. Posted work shows its result only after the message loop has been
 * pumped.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"
#include "processor/PathConstants.h"
#include "services/TaskManager.h"
#include "support/TestSupport.h"

namespace processor_construction_test
{
TEST (ProcessorConstruction, FreshInstanceCarriesTheInitialStateProperties)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    const auto& state = processor->apvts.state;

    EXPECT_EQ (state.getType().toString(), "Parameters");
    // A property missing from a ValueTree reads as a void var, which converts to 0, an empty
    // string or false. The checks for true, 1, -1 and the revision strings therefore also prove
    // that those properties were written.
    EXPECT_EQ ((juce::int64) state["profile_sync_last_attempt_ms"], 0);
    EXPECT_EQ (state["profile_sync_last_error"].toString(), "");
    EXPECT_TRUE ((bool) state["cloud_sync_mode"]);
    EXPECT_EQ ((int) state["mood_macro_override"], 1);
    // A new instance starts with its revision marks in place, so its own saved state does not
    // count as an old one.
    EXPECT_EQ (state["graph_layout_defaults_revision"].toString(), "2026-09-30-split-column-width-600-v1");
    EXPECT_EQ (state["forced_state_defaults_revision"].toString(), "2026-07-03-factory-drive-mode-default-v1");
    EXPECT_EQ (state["background_default_revision"].toString(), "2026-10-default-background-v1");
    EXPECT_EQ ((int) state["player_playlist_index"], -1);
    EXPECT_DOUBLE_EQ ((double) state["player_position_seconds"], 0.0);
    EXPECT_TRUE ((bool) state["player_panel_collapsed"]);
    EXPECT_FALSE ((bool) state["player_expanded"]);
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_DOUBLE_EQ (processor->preparedSampleRate.load(), 0.0);
    EXPECT_TRUE (processor->processorAliveFlag->load());
}

TEST (ProcessorConstruction, EachProcessorHoldsOneTaskManagerCount)
{
    auto& manager = TaskManager::getInstance();
    // The manager is shared by the whole process, so the count is compared with its value at the
    // start and not with 0.
    const auto before = manager.getActiveProcessorCountForTesting();

    {
        auto first = std::make_unique<ZAROLimiterAudioProcessor>();
        auto second = std::make_unique<ZAROLimiterAudioProcessor>();
        EXPECT_EQ (manager.getActiveProcessorCountForTesting(), before + 2);
    }

    EXPECT_EQ (manager.getActiveProcessorCountForTesting(), before);
}

// The alive flag outlives the processor for work that was posted before it went.
TEST (ProcessorConstruction, AliveFlagReadsFalseOnceTheProcessorIsGone)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    // Copies the pointer to the flag. After the reset the processor's member no longer exists,
    // while this copy can still be read.
    const auto flag = processor->processorAliveFlag;
    processor.reset();
    EXPECT_FALSE (flag->load());
}

// A state from before the background revision, still on the old default, moves to the new
// default once; the user's later choice of the old default stays.
TEST (ProcessorMigrations, OldDefaultBackgroundMovesToTheNewDefaultOnce)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    auto* background = dynamic_cast<juce::AudioParameterChoice*> (processor->apvts.getParameter ("backgroundStyle"));
    ASSERT_NE (background, nullptr);
    EXPECT_EQ (background->getIndex(), 25);

    // Restored state: no revision, old default.
    processor->apvts.state.removeProperty ("background_default_revision", nullptr);
    *background = 0;
    // Mark missing and index 0: the run moves 0 to 25 and writes the mark, which keeps the next
    // run from moving it again.
    Migration::refreshAndRunAutomatic (processor->migrationRegistry);
    EXPECT_EQ (background->getIndex(), 25);
    EXPECT_EQ (processor->apvts.state["background_default_revision"].toString(), "2026-10-default-background-v1");

    *background = 0;
    // The index is 0 again, but the mark from the first run is present, so 0 counts as a choice
    // and stays.
    Migration::refreshAndRunAutomatic (processor->migrationRegistry);
    EXPECT_EQ (background->getIndex(), 0);

    // Another background without the revision: nothing pending.
    processor->apvts.state.removeProperty ("background_default_revision", nullptr);
    *background = 3;
    Migration::refreshAndRunAutomatic (processor->migrationRegistry);
    EXPECT_EQ (background->getIndex(), 3);
}

TEST (ProcessorMigrations, ContextWithoutStateAccessSkipsAndStaysPending)
{
    Migration::Registry registry;
    Migration::Context context;
    // The context describes an instance that is due, with a void var for the missing revision and
    // index 0 for the style. It gets no callback beyond these two, so the run has no way to change
    // the state.
    context.getStateProperty = [] (const juce::String&) { return juce::var(); };
    context.getChoiceIndex = [] (const juce::String&) { return 0; };
    Migration::registerAllMigrations (registry, context);
    EXPECT_TRUE (registry.pending.empty()) << "registering detects nothing";

    ASSERT_EQ (registry.definitions.size(), 1u);
    const auto result = registry.runDefinition (registry.definitions.front(), {});
    EXPECT_EQ (result.skipped, 1);
    ASSERT_EQ (result.messages.size(), 1u);
    EXPECT_EQ (result.messages[0], "instance state access unavailable");
    // A skip is not a completion: the definition is listed as pending with count 1.
    ASSERT_EQ (registry.pending.size(), 1u);
    EXPECT_EQ (registry.pending.front().count, 1);
}

/** The processor's migration log and completion file, as the tests' temporary home holds them. */
juce::File processorMigrationFile (const char* name)
{
    return PathConstants::getSharedDirectory().getChildFile ("state").getChildFile (name);
}

// Builds a saved state with a chosen mark and style. A null revision removes the mark a new
// instance carries, a text replaces it, and both values must be set before getStateInformation
// fills the block.
juce::MemoryBlock stateWith (const char* revision, int style)
{
    ZAROLimiterAudioProcessor source;
    if (revision == nullptr)
        source.apvts.state.removeProperty ("background_default_revision", nullptr);
    else
        source.apvts.state.setProperty ("background_default_revision", revision, nullptr);
    if (auto* background = dynamic_cast<juce::AudioParameterChoice*> (source.apvts.getParameter ("backgroundStyle")))
        *background = style;
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

// The restore posts the automatic runs; they reach the processor only on the message thread.
TEST (ProcessorMigrations, RestoredOldStateMovesOnTheMessageThreadAndLeavesItsTrace)
{
    // Files left by an earlier test would break the checks that a new instance writes none.
    PathConstants::getSharedDirectory().getChildFile ("state").deleteRecursively();
    {
        ZAROLimiterAudioProcessor fresh;
        EXPECT_TRUE (fresh.migrationRegistry.pending.empty());
        EXPECT_FALSE (processorMigrationFile ("migrations.log").exists()) << "a new instance writes nothing";
        EXPECT_FALSE (processorMigrationFile ("migrations.json").exists());
    }

    struct Case
    {
        const char* revision; // null: no property
        int style;
        int expectedStyle;
    };
    // The first two cases stay: 3 is not the old default, and 0 beside the current mark is a
    // choice. The last two move from 0 to 25, because an outdated mark counts the same as a
    // missing one.
    for (const auto c : { Case { nullptr, 3, 3 }, Case { "2026-10-default-background-v1", 0, 0 },
                          Case { "2025-old-revision", 0, 25 }, Case { nullptr, 0, 25 } })
    {
        // The log is deleted so that its text belongs to this case alone. The JSON file stays
        // between cases, and its migrated value still reads 1 after the second case that moves.
        processorMigrationFile ("migrations.log").deleteFile();
        const auto saved = stateWith (c.revision, c.style);

        ZAROLimiterAudioProcessor processor;
        processor.setStateInformation (saved.getData(), (int) saved.getSize());
        auto* background = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("backgroundStyle"));
        ASSERT_NE (background, nullptr);
        ASSERT_EQ (background->getIndex(), c.style) << "restored as saved";

        mendora::test::pumpMessages (30);
        EXPECT_EQ (background->getIndex(), c.expectedStyle) << c.style;

        const auto log = processorMigrationFile ("migrations.log").loadFileAsString();
        if (c.expectedStyle == c.style)
        {
            EXPECT_TRUE (log.isEmpty()) << log;
            continue;
        }

        EXPECT_EQ (processor.apvts.state["background_default_revision"].toString(), "2026-10-default-background-v1");
        EXPECT_TRUE (log.endsWith (" [MendoraEQ] 2026-10-default-background-v1: backgroundStyle 0 -> 25 (new product default)\r\n")) << log;
        const auto entry = juce::JSON::parse (processorMigrationFile ("migrations.json").loadFileAsString())["2026-10-default-background-v1"];
        EXPECT_EQ ((int) entry["migrated"], 1);
        EXPECT_EQ ((int) entry["skipped"], 0);
        EXPECT_EQ ((int) entry["failed"], 0);
        EXPECT_EQ (entry["product"].toString(), "MendoraEQ");
    }
}
} // namespace processor_construction_test
