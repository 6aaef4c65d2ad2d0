// The default editor at rest: on screen with nothing moving it paints nothing, and with the
// pointer away from its windows the tooltip relay stops asking where the pointer is.
#include "processor/ZaroLimiterProcessor.h"
#include "support/EditorTestSupport.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/widgets/HelpPanel.h"

#include <gtest/gtest.h>

namespace editor_at_rest_test
{
using namespace mendora::test;

/** The default editor in a window, with a counter over all of it that paints whenever any part
    of the window does. */
struct EditorOnScreen : ::testing::Test
{
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor = ui::openMasterEditor (processor);
    juce::Component root;
    ui::PaintCounter counter;
    std::unique_ptr<ui::TestWindow> window;

    EditorOnScreen()
    {
        root.setSize (editor->getWidth(), editor->getHeight());
        root.addAndMakeVisible (*editor);
        root.addAndMakeVisible (counter);
        counter.setBounds (root.getLocalBounds());
        window = std::make_unique<ui::TestWindow> (root, root.getWidth(), root.getHeight());
    }

    ~EditorOnScreen() override
    {
        window.reset();
        root.removeAllChildren();
    }

    ZAROLimiterAudioProcessorEditorV2& main() { return *editor->getMainEditor(); }
};

TEST_F (EditorOnScreen, AtRestItTakesFramesButPaintsNothing)
{
    ASSERT_NE (editor->getMainEditor(), nullptr);
    pumpMessages (800); // the first layout and the meters' first readouts

    ASSERT_TRUE (main().isMeterClockRunning()) << "the meters on screen take their frames";
    const auto settled = counter.paints;
    pumpMessages (600);
    EXPECT_TRUE (main().isMeterClockRunning());
    EXPECT_EQ (counter.paints, settled) << "nothing changed, so nothing may paint";
}

TEST_F (EditorOnScreen, TheTooltipRelayWaitsWhileThePointerIsAwayAndResumesWhenItComesBack)
{
    auto* relay = main().getTooltipRelay();
    ASSERT_NE (relay, nullptr);
    ASSERT_NE (main().getHelpPanel(), nullptr);

    const auto inside = root.getLocalBounds().getCentre();
    window->moveTo (inside);
    EXPECT_FALSE (relay->isWaitingForPointer());
    EXPECT_TRUE (relay->isTimerRunning()) << "over the editor the relay follows the pointer";

    window->moveTo ({ -20, -20 });
    ASSERT_TRUE (pumpUntil ([&] { return relay->isWaitingForPointer(); }, 2000)) << "the pointer left every window";
    EXPECT_FALSE (relay->isTimerRunning());
    EXPECT_TRUE (relay->lastRelayedText.isEmpty()) << "the panel was told before the relay rested";

    window->moveTo (inside);
    EXPECT_FALSE (relay->isWaitingForPointer()) << "a mouse event in the window wakes it at once";
    EXPECT_TRUE (relay->isTimerRunning());
}
} // namespace editor_at_rest_test
