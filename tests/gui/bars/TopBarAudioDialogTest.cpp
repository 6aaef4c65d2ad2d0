#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "support/FakeStandaloneHostLink.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <gtest/gtest.h>

namespace top_bar_audio_dialog_test
{
using namespace mendora::test;

TEST (TopBarPanel, AudioButtonWithoutADrawerReusesOneThemedDialog)
{
    bars::ScopedDeliverable deliverable (true);
    FakeStandaloneHostLink link;
    ZAROLimiterAudioProcessor processor;
    auto bar = std::make_unique<TopBarPanel> (processor.apvts, processor);
    EXPECT_TRUE (link.listeners.contains (bar.get()));
    auto testWindow = std::make_unique<ui::TestWindow> (*bar, 1200, 40);
    auto& button = *bar->getAudioSettingsButton();
    const auto click = [&]
    {
        button.triggerClick();
        pumpMessages (5);
    };

    click();
    ASSERT_EQ (link.dialogs.size(), 1);
    auto* dialog = bar->getAudioSettingsDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getBackgroundColour(), TemplateConstantsV2::DialogOverlay::BACKGROUND);
    EXPECT_NE (dialog->getContentComponent()->getLookAndFeel().findColour (juce::ComboBox::outlineColourId),
               juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ComboBox::outlineColourId));

    // Off and on again: the open dialog comes to the front instead of a second one.
    click();
    EXPECT_FALSE (button.getToggleState());
    click();
    EXPECT_EQ (link.dialogs.size(), 1);
    EXPECT_EQ (bar->getAudioSettingsDialog(), dialog);

    // Once it is closed the next click opens a fresh one.
    delete dialog;
    click();
    click();
    EXPECT_EQ (link.dialogs.size(), 2);
    juce::Component::SafePointer<juce::DialogWindow> second (bar->getAudioSettingsDialog());
    ASSERT_NE (second, nullptr);

    // The mute indicator follows the link; the bar leaves its listeners and closes its dialog.
    link.setMutedFromOutside (true);
    EXPECT_TRUE (bar->getMuteIndicator()->isVisible());
    auto* asListener = static_cast<StandaloneHostLink::MuteInputListener*> (bar.get());
    testWindow.reset();
    bar.reset();
    EXPECT_FALSE (link.listeners.contains (asListener));
    EXPECT_EQ (second, nullptr);
}
} // namespace top_bar_audio_dialog_test
