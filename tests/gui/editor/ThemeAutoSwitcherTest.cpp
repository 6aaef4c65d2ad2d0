#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/ThemeAutoSwitch.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ThemeAutoSwitcher.h"
#include "ui/foundation/ThemeManager.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mendora::test;

namespace
{
std::unique_ptr<juce::AudioProcessorEditor> openEditor (ZAROLimiterAudioProcessor& p)
{
    return std::unique_ptr<juce::AudioProcessorEditor> (p.createEditor());
}

void armSwitch (ThemeAutoSwitcher& switcher)
{
    switcher.pendingSeeds = Theme::ThemeSeeds::firstRun();
    switcher.switchPending = true;
    switcher.startTimer (60000);
}
} // namespace

TEST (ThemeAutoSwitcher, FollowsTheNewestEditorAndLetsGoWithItsOwnEditorOnly)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    ZAROLimiterAudioProcessor first, second;
    const auto firstTree = first.getValueTreeState().state;
    const auto secondTree = second.getValueTreeState().state;
    EXPECT_EQ ((int) firstTree.getProperty (ThemeAutoSwitch::kModeProperty, -1), 0) << "written at set-up";

    auto firstEditor = openEditor (first);
    EXPECT_TRUE (switcher.isAttachedTo (firstTree));

    auto secondEditor = openEditor (second);
    EXPECT_TRUE (switcher.isAttachedTo (secondTree)) << "moved to the newest editor's processor";
    EXPECT_FALSE (switcher.isAttachedTo (firstTree));

    firstEditor.reset();
    EXPECT_TRUE (switcher.isAttachedTo (secondTree)) << "another processor's editor leaves it alone";

    secondEditor.reset();
    EXPECT_FALSE (switcher.isAttachedTo (secondTree));

    // A detached tree no longer reaches the switcher.
    armSwitch (switcher);
    second.getValueTreeState().state.setProperty (ThemeAutoSwitch::kModeProperty, 2, nullptr);
    pumpMessages (50);
    EXPECT_TRUE (switcher.switchPending);
    switcher.cancelPendingSwitch();
}

TEST (ThemeAutoSwitcher, TheModePropertyCancelsAPendingSwitchOnTheMessageThreadAndNothingElse)
{
    auto& switcher = ThemeAutoSwitcher::getInstance();
    ZAROLimiterAudioProcessor processor;
    auto editor = openEditor (processor);
    auto tree = processor.getValueTreeState().state;
    ASSERT_TRUE (switcher.isAttachedTo (tree));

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
    EXPECT_EQ (switcher.pendingSeeds.accentSecondary, Theme::ThemeSeeds::defaults().accentSecondary);

    const auto& seedsAfter = Theme::ThemeManager::getInstance().seeds;
    EXPECT_EQ (seedsAfter.backgroundBase, seedsBefore.backgroundBase);
    EXPECT_EQ (seedsAfter.accentPrimary, seedsBefore.accentPrimary);
    EXPECT_EQ (TemplateConstantsV2::CorePalette::ACCENT_PINK, accentBefore) << "nothing visible changes";

    editor.reset();
    EXPECT_FALSE (switcher.isAttachedTo (tree));
}
