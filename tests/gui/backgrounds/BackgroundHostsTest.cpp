#include "gui/support/EditorTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "ui/analysers/graph_panel/StandaloneGraphWindowHost.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/presets/PresetPanel.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"

#include <gtest/gtest.h>

namespace background_hosts_test
{
// Every panel that shows the background layer embeds its own container as its rearmost child
// over its whole area: the editor live, the preset browser and the audio settings card still
// with rounded corners, the pop-out graph frame still with square ones.
using namespace mendora::test;

struct BackgroundHosts : public ::testing::Test
{
    void SetUp() override
    {
        // A drawn style, so that the snapshot's corners tell rounded from square at once.
        auto* style = processor->getValueTreeState().getParameter ("backgroundStyle");
        style->setValueNotifyingHost (style->convertTo0to1 (1.0f));
    }

    std::unique_ptr<ZAROLimiterAudioProcessor> processor = std::make_unique<ZAROLimiterAudioProcessor>();
};

struct Expected
{
    bool staticMode;
    bool roundedCorners;
};

/** Checks that the panel's rearmost child is a background container sized to the panel and
    built as expected; a still one must show a snapshot whose corners are clear exactly when
    they are rounded. */
void expectEmbeddedBackground (juce::Component& panel, const char* name, Expected expected)
{
    SCOPED_TRACE (name);
    ASSERT_GT (panel.getNumChildComponents(), 0);
    auto* container = dynamic_cast<DynamicBackgroundContainer*> (panel.getChildComponent (0));
    ASSERT_NE (container, nullptr) << "the rearmost child is the background";
    EXPECT_EQ (container->getBounds(), panel.getLocalBounds());
    EXPECT_TRUE (container->isVisible());
    bool takesClicks = true, childrenTakeClicks = true;
    container->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks) << "it takes no clicks";
    EXPECT_EQ (container->isStaticMode(), expected.staticMode);
    ASSERT_NE (container->getBackground(), nullptr);

    if (! expected.staticMode)
        return;

    ASSERT_TRUE (container->isSnapshotActive());
    const auto& snapshot = container->getSnapshotImage();
    ASSERT_TRUE (snapshot.isValid());
    EXPECT_EQ (snapshot.getWidth(), panel.getWidth());
    const auto corner = snapshot.getPixelAt (0, 0).getAlpha();
    const auto centre = snapshot.getPixelAt (snapshot.getWidth() / 2, snapshot.getHeight() / 2).getAlpha();
    EXPECT_EQ (centre, 255);
    EXPECT_EQ (corner, expected.roundedCorners ? 0 : 255) << (expected.roundedCorners ? "rounded corners stay clear"
                                                                                      : "square corners are drawn");
}
TEST_F (BackgroundHosts, EachPanelEmbedsItsBackground)
{
    auto& tree = processor->getValueTreeState();

    {
        auto master = ui::openMasterEditor (*processor);
        ASSERT_NE (master, nullptr);
        auto* editor = master->getMainEditor();
        ASSERT_NE (editor, nullptr);
        expectEmbeddedBackground (*editor, "editor", { false, false });
    }

    {
        PresetPanel browser (tree, *processor);
        browser.setBounds (0, 0, 942, 600);
        expectEmbeddedBackground (browser, "preset browser", { true, true });
        EXPECT_EQ (browser.getBackground(), browser.getChildComponent (0));
    }

    {
        AudioSettingsDrawerPanel drawer (tree);
        drawer.setBounds (0, 0, 420, 700);
        ASSERT_NE (drawer.card, nullptr);
        expectEmbeddedBackground (*drawer.card, "audio settings card", { true, true });
    }

    {
        juce::Label analyser;
        ZAROWindowing::StandaloneGraphWindowHost frame (tree, &analyser);
        frame.setBounds (0, 0, 500, 400);
        expectEmbeddedBackground (frame, "pop-out graph frame", { true, false });
    }
}
} // namespace background_hosts_test
