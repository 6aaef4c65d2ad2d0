/*
 * Checks which processor's state the shared theme switcher listens to, and that a write to the
 * mode property there cancels a pending switch. Opening an editor attaches the switcher to that
 * editor's processor, and destroying that editor detaches it. Each case arms a switch by hand,
 * writes to a tree and pumps messages, since the cancel is posted to the message thread; whether
 * the switch is still pending shows if the write was heard. The switcher outlives the cases, so
 * they leave it disarmed.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/ThemeAutoSwitch.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ThemeAutoSwitcher.h"
#include "ui/foundation/ThemeManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace theme_auto_switcher_test
{
using namespace mendora::test;

// The caller owns the editor and must destroy it before the processor; the cases declare the
// processor first, so an early return from a failed assertion keeps that order too.
std::unique_ptr<juce::AudioProcessorEditor> openEditor (ZAROLimiterAudioProcessor& p)
{
    return std::unique_ptr<juce::AudioProcessorEditor> (p.createEditor());
}

// Sets the pending state directly instead of waiting for the conditions that lead to it. At 60000
// ms the timer does not fire during a case's short waits, so a cleared flag means a cancel and not
// a completed switch.
void armSwitch (ThemeAutoSwitcher& switcher)
{
    switcher.pendingSeeds = Theme::ThemeSeeds::firstRun();
    switcher.switchPending = true;
    switcher.startTimer (60000);
}

TEST (ThemeAutoSwitcher, FollowsTheNewestEditorAndLetsGoWithItsOwnEditorOnly)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    ZAROLimiterAudioProcessor first, second;
    const auto& firstTree = first.getValueTreeState();
    const auto& secondTree = second.getValueTreeState();
    // The fallback of -1 tells a missing property from one that was written as 0.
    EXPECT_EQ ((int) firstTree.state.getProperty (ThemeAutoSwitch::kModeProperty, -1), 0) << "written at set-up";

    auto firstEditor = openEditor (first);
    EXPECT_TRUE (switcher.isAttachedTo (firstTree));

    auto secondEditor = openEditor (second);
    EXPECT_TRUE (switcher.isAttachedTo (secondTree)) << "moved to the newest editor's processor";
    EXPECT_FALSE (switcher.isAttachedTo (firstTree));

    // The switcher already follows the second processor here, so this editor's end must not detach
    // it.
    firstEditor.reset();
    EXPECT_TRUE (switcher.isAttachedTo (secondTree)) << "another processor's editor leaves it alone";

    secondEditor.reset();
    EXPECT_FALSE (switcher.isAttachedTo (secondTree));

    // A detached tree no longer reaches the switcher.
    armSwitch (switcher);
    // A ValueTree notifies only when a value changes, so 2 is used where set-up wrote 0.
    second.getValueTreeState().state.setProperty (ThemeAutoSwitch::kModeProperty, 2, nullptr);
    pumpMessages (50);
    EXPECT_TRUE (switcher.switchPending);
    // Nothing cancelled this switch, and the timer would otherwise run on into later tests.
    switcher.cancelPendingSwitch();
}

TEST (ThemeAutoSwitcher, TheModePropertyCancelsAPendingSwitchOnTheMessageThreadAndNothingElse)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    ZAROLimiterAudioProcessor processor;
    auto editor = openEditor (processor);
    // A copied ValueTree refers to the same data, so writes through this handle, also from the
    // thread below, reach the processor's listeners.
    auto tree = processor.getValueTreeState().state;
    ASSERT_TRUE (switcher.isAttachedTo (processor.getValueTreeState()));

    // Another property does nothing.
    armSwitch (switcher);
    tree.setProperty ("theme_auto_mode_other", 1, nullptr);
    pumpMessages (50);
    EXPECT_TRUE (switcher.switchPending);
    EXPECT_TRUE (switcher.isTimerRunning());

    const auto seedsBefore = Theme::ThemeManager::getInstance().seeds;
    const auto accentBefore = TemplateConstantsV2::CorePalette::ACCENT_PINK;

    // From another thread: the listener only posts, the message thread cancels.
    std::thread ([tree]() mutable { tree.setProperty (ThemeAutoSwitch::kModeProperty, 1, nullptr); }).join();
    EXPECT_TRUE (switcher.switchPending) << "nothing changes before the posted call runs";
    ASSERT_TRUE (pumpUntil ([&] { return ! switcher.switchPending; }, 2000));
    EXPECT_FALSE (switcher.isTimerRunning());
    // Arming stored the first-run seeds; cancelling has to put the defaults back as well as clear
    // the flag.
    EXPECT_EQ (switcher.pendingSeeds.accentSecondary, Theme::ThemeSeeds::defaults().accentSecondary);

    const auto& seedsAfter = Theme::ThemeManager::getInstance().seeds;
    EXPECT_EQ (seedsAfter.backgroundBase, seedsBefore.backgroundBase);
    EXPECT_EQ (seedsAfter.accentPrimary, seedsBefore.accentPrimary);
    EXPECT_EQ (TemplateConstantsV2::CorePalette::ACCENT_PINK, accentBefore) << "nothing visible changes";

    editor.reset();
    EXPECT_FALSE (switcher.isAttachedTo (processor.getValueTreeState()));
}

// Every way of replacing the processor's state leaves the switcher listening to the state the
// processor now holds, and the replaced one no longer reaches it.
TEST (ThemeAutoSwitcher, KeepsListeningAcrossEveryReplacementOfTheState)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    ZAROLimiterAudioProcessor processor;
    auto editor = openEditor (processor);
    pumpMessages (50);

    // Saved once before the loop, so the restore brings back a state whose mode is still 0.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    struct Replacement
    {
        const char* name;
        std::function<void()> replace;
    };
    const Replacement replacements[] = {
        { "restore", [&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); } },
        { "replaceState", [&] { processor.getValueTreeState().replaceState (processor.getValueTreeState().state.createCopy()); } },
    };

    for (const auto& r : replacements)
    {
        // Keeps the old tree alive after the replacement, so it can still be written to.
        const auto before = processor.getValueTreeState().state;
        r.replace();
        pumpMessages (50);
        // Comparing ValueTrees tests whether they share the same data, not whether their contents
        // match, so an identical copy counts as replaced.
        ASSERT_FALSE (before == processor.getValueTreeState().state) << r.name << ": the state was not replaced";

        armSwitch (switcher);
        auto left = before;
        // 7 differs from the mode of 0 in the old tree, so a listener still attached to it would
        // be called and would cancel the switch.
        left.setProperty (ThemeAutoSwitch::kModeProperty, 7, nullptr);
        pumpMessages (50);
        EXPECT_TRUE (switcher.switchPending) << r.name << ": the replaced state still reaches the switcher";

        processor.getValueTreeState().state.setProperty (ThemeAutoSwitch::kModeProperty, 2, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return ! switcher.switchPending; }, 2000)) << r.name << ": the new state is not heard";
        // Back to 0 for the next round: the mode goes 0, 2, 0, and replaceState then copies the 0,
        // so writing 2 is a change again. Without this the second round's write would notify
        // nobody.
        processor.getValueTreeState().state.setProperty (ThemeAutoSwitch::kModeProperty, 0, nullptr);
        pumpMessages (20);
    }

    editor.reset();
    switcher.cancelPendingSwitch();
}
} // namespace theme_auto_switcher_test
