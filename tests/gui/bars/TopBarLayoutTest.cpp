/*
 * Checks where the top bar puts its parts at given widths, which parts it drops when room runs
 * out, and how its buttons behave. The layout tests set the bounds and read positions back at
 * once, without a window, because layout happens inside setBounds(). Tests that click or wait for
 * parameter changes add a window or run the message loop. The flag given to ScopedDeliverable
 * decides whether the audio button and mute indicator exist at all, so it has to be set before the
 * bar is built.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/TopBarPanel.h"

#include <gtest/gtest.h>

namespace top_bar_layout_test
{
using namespace mendora::test;

// One row of the width table: the first three fields are the input, the others the expected
// layout.
struct LayoutCase
{
    bool standalone;
    bool muted;
    int width;
    int presetX;           // -1: not checked
    bool bypassShown;
    bool audioShown;
    bool muteShown;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of LayoutCase. A
// failing row then reads "standalone muted 760 px" instead of raw bytes.
void PrintTo (const LayoutCase& c, std::ostream* os)
{
    *os << (c.standalone ? "standalone " : "plug-in ") << (c.muted ? "muted " : "") << c.width << " px";
}

class TopBarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (TopBarLayout, PresetSitsWhereTheWidthAllowsAndTheRightGroupDropsInOrder)
{
    const auto c = GetParam();
    bars::ScopedDeliverable deliverable (c.standalone);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);

    // Set before the bounds, so that the layout already knows whether to make room for the
    // indicator.
    if (c.muted)
        bar.muteInputStateChanged (true);
    bar.setBounds (0, 0, c.width, 40);

    auto* preset = bar.getPresetButton();
    ASSERT_NE (preset, nullptr);
    // The width never gives way: at 400 px the button starts at 129 and runs past the bar's right
    // edge.
    EXPECT_EQ (preset->getWidth(), 520);
    EXPECT_EQ (preset->getY(), 5);
    EXPECT_EQ (preset->getHeight(), 30);
    if (c.presetX >= 0)
    {
        EXPECT_EQ (preset->getX(), c.presetX);
    }

    EXPECT_EQ (bar.getBypassButton()->isVisible(), c.bypassShown);
    if (c.bypassShown)
    {
        // 525 is the preset's width of 520 plus a 5 px gap. At 1200 px the bypass button therefore
        // starts at 340 + 525 = 865.
        EXPECT_EQ (bar.getBypassButton()->getBounds(), juce::Rectangle<int> (preset->getX() + 525, 5, 30, 30));
    }

    // In a plug-in these two components are never created, so they must be null and not just
    // hidden. The remaining checks would dereference them.
    if (! c.standalone)
    {
        EXPECT_EQ (bar.getAudioSettingsButton(), nullptr);
        EXPECT_EQ (bar.getMuteIndicator(), nullptr);
        return;
    }

    auto* audio = bar.getAudioSettingsButton();
    auto* mute = bar.getMuteIndicator();
    ASSERT_NE (audio, nullptr);
    ASSERT_NE (mute, nullptr);
    EXPECT_EQ (audio->isVisible(), c.audioShown);
    EXPECT_EQ (mute->isVisible(), c.muteShown);

    // The right group ends 10 px before the edge of the bar.
    const int right = c.width - 10;
    if (c.muteShown)
    {
        EXPECT_EQ (mute->getRight(), right);
        EXPECT_EQ (mute->getY(), 5);
        if (c.audioShown)
        {
            // Seen from the right: the indicator, a 5 px gap, then the 30 px audio button.
            EXPECT_EQ (audio->getBounds(), juce::Rectangle<int> (mute->getX() - 5 - 30, 5, 30, 30));
        }
    }
    else if (c.audioShown)
    {
        // Without the indicator the audio button takes the corner, at 1200 px from x 1160 to 1190.
        EXPECT_EQ (audio->getBounds(), juce::Rectangle<int> (right - 30, 5, 30, 30));
    }
}

// Centred means (1200 - 520) / 2 = 340. At 694 px the centre would be 87, so the preset stops at
// 129; bypass then ends at 129 + 525 + 30 = 684, exactly 10 px from the edge, and one pixel less
// drops it. Standalone at 760 px, x 160 ends bypass at 715, 5 px before the audio button at 720.
// Adding the mute indicator there makes all three disappear.
INSTANTIATE_TEST_SUITE_P (Widths, TopBarLayout,
                          ::testing::Values (
                              // plug-in: centred at 1200, bypass kept down to 694 px
                              LayoutCase { false, false, 1200, 340, true, false, false },
                              LayoutCase { false, false, 694, 129, true, false, false },
                              LayoutCase { false, false, 693, 129, false, false, false },
                              LayoutCase { false, false, 400, 129, false, false, false },
                              // standalone: the right group reserves room, then drops with the bypass
                              LayoutCase { true, false, 1200, 340, true, true, false },
                              LayoutCase { true, true, 1200, 340, true, true, true },
                              LayoutCase { true, false, 760, 160, true, true, false },
                              LayoutCase { true, true, 760, 129, false, false, false }));

TEST (TopBarPanel, WorkedExampleLogoAndTitleAt1200)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);
    bar.setBounds (0, 0, 1200, 40);

    auto* logo = bar.getLogoImage();
    ASSERT_NE (logo, nullptr);
    // The expected logo width below depends on these image proportions, so another image stops the
    // test here.
    ASSERT_EQ (logo->getImage().getWidth(), 1189);
    ASSERT_EQ (logo->getImage().getHeight(), 249);
    EXPECT_TRUE (logo->isVisible());
    // The drawable's own bounds ignore its transform; applying it gives the place in the bar.
    const auto logoBounds = logo->getDrawableBounds().transformedBy (logo->getTransform());
    EXPECT_NEAR (logoBounds.getX(), 10.0f, 0.5f);
    EXPECT_NEAR (logoBounds.getWidth(), 114.0f, 1.0f);
    EXPECT_NEAR (logoBounds.getCentreY(), 20.0f, 0.5f);

    auto& title = bar.getTitleLabel();
    EXPECT_TRUE (title.isVisible());
    // Logo start 10 plus width 114 plus a 5 px gap.
    EXPECT_EQ (title.getX(), 129);
    // Gives 206, so the title ends at 129 + 206 = 335, 5 px before the preset at 340.
    EXPECT_EQ (title.getWidth(), 340 - 15 - 119);
    EXPECT_FLOAT_EQ (title.getFont().getHeight(), 24.0f);
    EXPECT_TRUE (title.getFont().isBold());

    ui::snapshotToPng (bar, "bars_topbar_1200");
}

TEST (TopBarPanel, TitleShrinksThenHidesAndLowBarsHideTheLogo)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);

    // Starts above the full size of 24, so the first comparison passes.
    float lastSize = 25.0f;
    bool sawShrunk = false;
    // While the preset is centred, each step of 10 px moves it 5 px left and takes that much room
    // from the title.
    for (int width = 1200; width >= 600; width -= 10)
    {
        bar.setBounds (0, 0, width, 40);
        auto& title = bar.getTitleLabel();
        // Hidden is allowed at any width here; the limits below apply only while the title shows.
        if (! title.isVisible())
            continue;
        const auto size = title.getFont().getHeight();
        EXPECT_GT (size, 9.25f) << width;
        EXPECT_LE (size, lastSize) << width;
        EXPECT_GE (title.getWidth(), 24) << width;
        sawShrunk = sawShrunk || size < 24.0f;
        lastSize = size;
    }
    // Without this, a title that stayed at 24 and then vanished would also pass.
    EXPECT_TRUE (sawShrunk);
    bar.setBounds (0, 0, 600, 40);
    EXPECT_FALSE (bar.getTitleLabel().isVisible());

    // Pins the height limit from both sides: the logo shows at 17 px and is gone at 16.
    bar.setBounds (0, 0, 1200, 17);
    EXPECT_TRUE (bar.getLogoImage()->isVisible());
    bar.setBounds (0, 0, 1200, 16);
    EXPECT_FALSE (bar.getLogoImage()->isVisible());
}

TEST (TopBarPanel, BypassButtonFollowsAndSetsTheBypassParameter)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);
    bar.setBounds (0, 0, 1200, 40);
    ui::TestWindow window (bar, 1200, 40);

    auto* bypass = bar.getBypassButton();
    // The click toggles, so the test only makes sense when starting from off.
    ASSERT_FALSE (bypass->getToggleState());
    bypass->triggerClick();
    // triggerClick() posts the click, so nothing has changed yet when it returns.
    pumpUntil ([&] { return bypass->getToggleState(); }, 2000);
    EXPECT_TRUE (bypass->getToggleState());
    EXPECT_FLOAT_EQ (processor.apvts.getParameter ("bypass")->getValue(), 1.0f);

    // Now the other direction: the parameter changes and the button has to follow.
    processor.apvts.getParameter ("bypass")->setValueNotifyingHost (0.0f);
    pumpUntil ([&] { return ! bypass->getToggleState(); }, 1000);
    EXPECT_FALSE (bypass->getToggleState());
}

TEST (TopBarPanel, StandaloneMuteIndicatorAndAudioButton)
{
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);
    bar.setBounds (0, 0, 1200, 40);

    int opened = 0, closed = 0;
    bar.onAudioSettingsOpen = [&] { ++opened; };
    bar.onAudioSettingsClose = [&] { ++closed; };

    auto* mute = bar.getMuteIndicator();
    EXPECT_FALSE (mute->isVisible());
    // Called on the message thread, this takes effect at once, so no pumping is needed before the
    // checks.
    bar.muteInputStateChanged (true);
    EXPECT_TRUE (mute->isVisible());
    EXPECT_EQ (mute->getText(), LocaleManager::getInstance().getString ("mute_input_indicator"));
    EXPECT_TRUE (bar.getAudioSettingsButton()->isRippleEnabled());

    // From another thread: handled on the message thread afterwards.
    std::thread ([&] { bar.muteInputStateChanged (false); }).join();
    // The thread has been joined, yet the indicator still shows, because the change waits for the
    // message loop, which has not run since.
    EXPECT_TRUE (mute->isVisible());
    pumpUntil ([&] { return ! mute->isVisible(); }, 1000);
    EXPECT_FALSE (mute->isVisible());
    EXPECT_FALSE (bar.getAudioSettingsButton()->isRippleEnabled());

    ui::TestWindow window (bar, 1200, 40);
    window.click (*bar.getAudioSettingsButton());
    EXPECT_EQ (opened, 1);
    EXPECT_TRUE (bar.getAudioSettingsButton()->getToggleState());

    // A layout that drops the button closes the drawer it opened.
    bar.setBounds (0, 0, 400, 40);
    EXPECT_FALSE (bar.getAudioSettingsButton()->isVisible());
    EXPECT_FALSE (bar.getAudioSettingsButton()->getToggleState());
    // Exactly one call: hiding the button must also report the close, or the drawer would stay
    // open with no button to shut it.
    EXPECT_EQ (closed, 1);
}

TEST (TopBarPanel, PluginHasNoRightGroupAndClickOnPillOpensTheOverlay)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    TopBarPanel bar (processor.apvts, processor);
    bar.setBounds (0, 0, 1200, 40);
    EXPECT_EQ (bar.getAudioSettingsButton(), nullptr);
    bar.setAudioSettingsButtonToggled (true); // nothing to toggle: no crash

    int overlays = 0;
    bar.onPresetOverlayOpen = [&] { ++overlays; };
    ui::TestWindow window (bar, 1200, 40);
    auto* preset = bar.getPresetButton();
    // Brings the caption area up to date before it is read for the click position.
    preset->updateLayoutAndMarquee();
    // The area is relative to the button, so the button's position is added to get a point in the
    // bar.
    const auto caption = preset->getMarqueeArea().getCentre() + preset->getPosition();
    window.click (caption);
    EXPECT_EQ (overlays, 1);
}
} // namespace top_bar_layout_test
