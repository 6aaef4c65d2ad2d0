/*
 * Follows the desktop's output volume from the static volume calls up to the drawer in the full
 * editor, with a fake back end that holds the level and mute state and logs each write. The slider
 * writes down through those calls, and desktop changes come back up through an announcement or the
 * section's poll, which runs only between prepareToShow and prepareToHide. What a drawer contains
 * is settled when it is built, by the deliverable kind and by whether a standalone window exists.
 * The tests therefore put the fake, the kind override and any window in place before they create a
 * drawer.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/EditorTestSupport.h"
#include "support/FakeSystemVolume.h"
#include "support/ProcessorDouble.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/editor/AudioSettingsDrawerPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace mendora::test;

namespace
{
using Section = AudioSettingsDrawerPanel::DesktopOutputVolumeSection;

/** Drawer tests read the English texts. */
struct AudioSettingsDrawer : public ::testing::Test
{
    // The locale manager is one instance shared by the whole process, so an earlier test may have
    // left another source or language in it. The source is set first, so that the load that
    // follows works with it.
    void SetUp() override
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
    }
};

// Gives null both when the slot holds no panel yet and when it holds a panel of another type, so
// callers assert the result before they use it.
AudioSettingsDrawerPanel* audioDrawerOf (ZAROLimiterAudioProcessorEditorV2& main)
{
    return dynamic_cast<AudioSettingsDrawerPanel*> (main.getAudioSettingsSlot().panel);
}
} // namespace

TEST (SystemVolume, CallsReachTheBackEndForTheTargetDevice)
{
    ScopedFakeSystemVolume fake;
    SystemVolumeControl::s_targetDeviceName = "USB DAC";

    struct Case { float asked; bool accepted; float stored; };
    // The cases share one fake, so their order matters. -0.5 is accepted and clamped to 0, 1.5 is
    // accepted and clamped to 1, and the refused NaN must leave the 1.0 of the case before it
    // untouched.
    for (const auto c : { Case { 0.25f, true, 0.25f }, Case { -0.5f, true, 0.0f }, Case { 1.5f, true, 1.0f },
                          Case { std::nanf (""), false, 1.0f } })
    {
        EXPECT_EQ (SystemVolumeControl::setVolume (c.asked), c.accepted) << c.asked;
        EXPECT_FLOAT_EQ (fake.state().level, c.stored) << c.asked;
    }
    EXPECT_EQ (fake.state().levelsSet.size(), 3u); // NaN never reached the mixer
    EXPECT_EQ (fake.state().devicesAsked.back(), "USB DAC");

    // Muting does not depend on a settable level: with the level fixed, setVolume is refused while
    // setMuted still takes effect.
    fake.state().settable = false;
    EXPECT_FALSE (SystemVolumeControl::isVolumeSettable());
    EXPECT_FALSE (SystemVolumeControl::setVolume (0.5f));
    SystemVolumeControl::setMuted (true);
    EXPECT_TRUE (SystemVolumeControl::isMuted());

    // Change callbacks run on the message thread and can be removed.
    int calls = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    const auto id = SystemVolumeControl::addChangeCallback ([&] { ++calls; });
    // The join proves that notifyChanged has returned, and the count is still 0, so the callback
    // was queued and not run on the calling thread. That is also why a plain int is enough for the
    // counter.
    std::thread ([] { SystemVolumeControl::notifyChanged(); }).join();
    EXPECT_EQ (calls, 0);
    pumpUntil ([&] { return calls == 1; }, 1000);
    EXPECT_EQ (calls, 1);
    SystemVolumeControl::removeChangeCallback (id);
    SystemVolumeControl::notifyChanged();
    EXPECT_EQ (calls, 1);
}

TEST (SystemVolume, PlatformBackEndFailsSoftWithoutASoundCard)
{
    // Whatever the machine has, the calls answer without throwing; with no card nothing is settable.
    auto platform = SystemVolumeControl::createPlatformBackend();
    ASSERT_NE (platform, nullptr);
    const auto settable = platform->isVolumeSettable ({});
    const auto level = platform->getVolume ({});
    EXPECT_TRUE (level >= 0.0f && level <= 1.0f);
    // The platform's setVolume is called only where it is expected to be refused, so a run on a
    // machine with a working mixer does not change its real volume.
    if (! settable)
    {
        EXPECT_FALSE (platform->setVolume ({}, 0.5f));
        EXPECT_FALSE (platform->isMuted ({}));
    }
}

TEST_F (AudioSettingsDrawer, BuildsTheTreeOfEachDeliverable)
{
    ScopedFakeSystemVolume fake;
    ui::ProcessorDouble processor;

    struct Case { bool standalone; bool section; bool toggle; };
    for (const auto c : { Case { true, true, true }, Case { false, false, false } })
    {
        // The override has to stand before the next line, because the constructor decides whether
        // the section and the mute toggle exist. It ends with each pass of the loop, so the cases
        // do not affect each other.
        DeliverableKind::ScopedOverride kind (c.standalone);
        AudioSettingsDrawerPanel drawer (processor.state);
        drawer.setSize (420, 740);

        EXPECT_EQ (drawer.section != nullptr, c.section) << c.standalone;
        ASSERT_NE (drawer.card, nullptr);
        EXPECT_EQ (drawer.card->muteInputToggle != nullptr, c.toggle);
        EXPECT_EQ (drawer.card->deviceSelector, nullptr) << "no standalone window, no selector";
        EXPECT_TRUE (drawer.card->isEmbedded());
        EXPECT_TRUE (drawer.card->isTransparentFill());
        EXPECT_EQ (drawer.card->titleLabel.getText(), "Audio Settings");

        if (c.section)
        {
            // The section keeps a margin of 12 at the left, top and right: 420 - 24 gives the
            // width of 396. The card takes the full width from the section's lower edge, 12 + 74 =
            // 86, and the remaining height, 740 - 86 = 654.
            EXPECT_EQ (drawer.section->getBounds(), juce::Rectangle<int> (12, 12, 396, 74));
            EXPECT_EQ (drawer.card->getBounds(), juce::Rectangle<int> (0, 86, 420, 654));
            // Index 0 is the back of the z-order, so the section lies behind its sibling
            // components.
            EXPECT_EQ (drawer.getIndexOfChildComponent (drawer.section.get()), 0);
            EXPECT_EQ (drawer.card->muteInputToggle->getButtonText(), "Mute Audio Input");
            EXPECT_FALSE (drawer.card->muteInputToggle->getToggleState());
            EXPECT_FALSE (drawer.section->isPolling()) << "the poll waits for the drawer to show";
        }
        else
        {
            EXPECT_EQ (drawer.card->getBounds(), drawer.getLocalBounds());
            drawer.prepareToShow(); // nothing to start
            drawer.prepareToHide();
        }

        // A short drawer keeps the section inside it.
        drawer.setSize (300, 50);
        if (c.section)
        {
            // Below the top margin only 50 - 12 = 38 of the usual 74 are left, so the height is
            // cut to that. The width follows as before, 300 - 24 = 276.
            EXPECT_EQ (drawer.section->getBounds(), juce::Rectangle<int> (12, 12, 276, 38));
        }
    }
}

TEST_F (AudioSettingsDrawer, VolumeSliderDrivesTheDesktopAndFollowsIt)
{
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    ui::ProcessorDouble processor;
    // Set before the drawer is built, so that the slider has to pick the level up from the desktop
    // and cannot pass by keeping a default.
    fake.state().level = 0.3f;

    AudioSettingsDrawerPanel drawer (processor.state);
    ui::TestWindow window (drawer, 420, 740);
    auto& section = *drawer.section;

    EXPECT_TRUE (section.volumeSettable);
    EXPECT_TRUE (section.volumeSlider.isVisible());
    // 0.3f widened to double is about 0.300000012, which this comparison would reject. It holds
    // only if the value is rounded on its way into the slider, so a slider without such rounding
    // would fail here.
    EXPECT_DOUBLE_EQ (section.volumeSlider.getValue(), 0.3);
    EXPECT_TRUE (fake.state().levelsSet.empty()) << "showing the desktop's level writes nothing back";

    // The synchronous notification runs the slider's listeners before setValue returns, so the
    // write can be checked at once without pumping messages.
    section.volumeSlider.setValue (0.8, juce::sendNotificationSync);
    ASSERT_EQ (fake.state().levelsSet.size(), 1u);
    EXPECT_FLOAT_EQ (fake.state().levelsSet.back(), 0.8f);

    // A drag on the slider moves the desktop's volume too.
    const auto sliderArea = section.volumeSlider.getBounds() + section.getPosition();
    // The slider's bounds are relative to the section, and adding the section's position turns
    // them into drawer coordinates. The drag stays within 12 pixels of the left edge, so the level
    // has to fall from 0.8 to a low value; the check leaves room for the slider's own insets.
    window.drag ({ sliderArea.getX() + 10, sliderArea.getCentreY() }, { sliderArea.getX() + 12, sliderArea.getCentreY() });
    EXPECT_LT (fake.state().level, 0.2f);

    drawer.prepareToShow();
    EXPECT_TRUE (section.isPolling());
    // The drag may have written any number of times, so the echo check compares with the count at
    // this point and not with a fixed number.
    const auto writes = fake.state().levelsSet.size();
    // The section follows an announced change before this call returns: the checks below run
    // without pumping messages.
    fake.changeFromDesktop (0.55f, true);
    EXPECT_DOUBLE_EQ (section.volumeSlider.getValue(), 0.55);
    EXPECT_TRUE (section.muted);
    EXPECT_TRUE (section.deviceLabel.getText().contains ("Mute"));
    EXPECT_EQ (fake.state().levelsSet.size(), writes) << "following the desktop must not echo";

    // The poll alone picks up a change the desktop did not announce.
    fake.state().level = 0.1f;
    // Assigning the fake's level directly announces nothing, so only the running poll can bring
    // 0.1 to the slider. Messages are pumped to let its timer fire, for two seconds at most.
    pumpUntil ([&] { return std::abs (section.volumeSlider.getValue() - 0.1) < 1e-6; }, 2000);
    EXPECT_DOUBLE_EQ (section.volumeSlider.getValue(), 0.1);

    drawer.prepareToHide();
    EXPECT_FALSE (section.isPolling());
    // With the poll stopped, even an announced change must leave the slider at 0.1.
    fake.changeFromDesktop (0.9f, false);
    EXPECT_DOUBLE_EQ (section.volumeSlider.getValue(), 0.1) << "an inactive section does not follow";
    ui::snapshotToPng (drawer, "drawer_audio_settings_content");
}

TEST_F (AudioSettingsDrawer, SliderVisibilityFollowsSettabilityAndTheForceSetting)
{
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    ui::ProcessorDouble processor;
    const juce::Identifier force ("force_volume_slider");

    struct Case { bool settable; bool forced; bool visible; bool enabled; };
    // The slider is visible when the level is settable or the setting forces it, but enabled only
    // when the level is settable. The third case tells the two apart: forced on a fixed level, it
    // shows and cannot be moved.
    for (const auto c : { Case { true, false, true, true }, Case { false, false, false, false },
                          Case { false, true, true, false }, Case { true, true, true, true } })
    {
        fake.state().settable = c.settable;
        // Written before the drawer is built, because the section already has to reflect the
        // setting when its constructor returns.
        processor.state.state.setProperty (force, c.forced, nullptr);
        AudioSettingsDrawerPanel drawer (processor.state);
        EXPECT_EQ (drawer.section->forceVolumeSlider, c.forced);
        EXPECT_EQ (drawer.section->volumeSlider.isVisible(), c.visible) << c.settable << c.forced;
        EXPECT_EQ (drawer.section->volumeSlider.isEnabled(), c.enabled) << c.settable << c.forced;
    }

    // The setting written later takes effect at the next sync.
    fake.state().settable = false;
    // The last case of the loop left the property true, so it is cleared to let the new drawer
    // start with a hidden slider.
    processor.state.state.setProperty (force, false, nullptr);
    AudioSettingsDrawerPanel drawer (processor.state);
    EXPECT_FALSE (drawer.section->volumeSlider.isVisible());
    processor.state.state.setProperty (force, true, nullptr);
    // Writing the property does not have to update an open section by itself; the sync reads it
    // again together with the desktop's state.
    drawer.section->syncFromSystemState();
    EXPECT_TRUE (drawer.section->volumeSlider.isVisible());
}

TEST_F (AudioSettingsDrawer, StandaloneWindowWiresSelectorMuteAndTargetDevice)
{
    StandaloneFakesScope fakes;
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    // The window has to exist before the drawer, because the card gets its device selector only
    // when there is a standalone window to serve.
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    ASSERT_NE (CustomStandaloneFilterWindow::getInstanceRef(), nullptr);
    const auto deviceName = window->pluginHolder->deviceManager.getAudioDeviceSetup().outputDeviceName;

    ui::ProcessorDouble processor;
    // Converted to the listener type while the card is alive and kept beyond its scope. Afterwards
    // only the address is compared, and the pointer must not be dereferenced.
    CustomStandaloneFilterWindow::MuteInputListener* cardAsListener = nullptr;
    {
        AudioSettingsDrawerPanel drawer (processor.state);
        drawer.setSize (420, 740);
        auto& card = *drawer.card;
        cardAsListener = &card;

        ASSERT_NE (card.deviceSelector, nullptr);
        EXPECT_EQ (card.viewport.getViewedComponent(), card.deviceSelector.get());
        EXPECT_EQ (drawer.section->outputDeviceName, deviceName);
        EXPECT_EQ (SystemVolumeControl::s_targetDeviceName, deviceName);
        EXPECT_TRUE (window->muteInputListeners.contains (&card));

        // The toggle starts from the window's value and both directions stay in step.
        EXPECT_EQ (card.muteInputToggle->getToggleState(), (bool) window->pluginHolder->shouldMuteInput.getValue());
        // Sets the state silently and then calls the handler directly, which stands in for a click
        // without a real mouse event. The value in the window's holder must change through the
        // handler alone.
        card.muteInputToggle->setToggleState (false, juce::dontSendNotification);
        card.muteInputToggle->onClick();
        EXPECT_FALSE ((bool) window->pluginHolder->shouldMuteInput.getValue());
        // The opposite direction: the window tells its listeners, and the card updates its toggle
        // from that.
        window->setMuteInput (true);
        EXPECT_TRUE (card.muteInputToggle->getToggleState());

        // Over a dark backdrop, as in the editor.
        const auto content = ui::render (drawer);
        juce::Image shot (juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
        {
            juce::Graphics g (shot);
            g.fillAll (juce::Colour (0xff120a1e));
            g.drawImageAt (content, 0, 0);
        }
        ui::savePng (shot, "drawer_audio_settings_with_window");
    }
    EXPECT_FALSE (window->muteInputListeners.contains (cardAsListener)) << "the card leaves the listeners when destroyed";

    // The section left the device manager too: a later device change reaches nobody gone.
    window->pluginHolder->deviceManager.sendSynchronousChangeMessage();
    // Goes through the listener list once more after the card is gone, so an entry left behind
    // would be called on a destroyed object. Pumping messages then gives anything still queued the
    // chance to arrive.
    window->setMuteInput (false);
    pumpMessages (20);
}

TEST_F (AudioSettingsDrawer, EditorOpensClosesAndTogglesTheDrawer)
{
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();

    main.openAudioSettingsDrawer();
    // Opening the drawer creates its host. Closing only hides it, so this pointer and the panel's
    // stay usable for the rest of the test.
    auto* host = main.getAudioSettingsSlot().host.get();
    ASSERT_NE (host, nullptr);
    auto* drawer = audioDrawerOf (main);
    ASSERT_NE (drawer, nullptr);
    EXPECT_EQ (host->getContent(), drawer);
    EXPECT_TRUE (drawer->section->isPolling());
    auto* topBarButton = main.getTopBar()->getAudioSettingsButton();
    ASSERT_NE (topBarButton, nullptr);
    EXPECT_TRUE (topBarButton->getToggleState());
    // The host slides in over time, and its final bounds can be checked only once progress has
    // reached 1. The panel then spans 540 to 960 across and 40 to 780 down.
    pumpUntil ([&] { return host->progress >= 1.0f; }, 2000);
    EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (540, 40, 420, 740));
    ui::snapshotToPng (*editor, "editor_drawer_audio_settings_standalone");

    // The card's close button slides the drawer out, stops the poll and untoggles the top bar.
    window.click (drawer->card->closeButton);
    // The open flag, the poll and the button change as soon as the close button is clicked, while
    // the host stays visible until it has slid out. The button is checked again after the slide,
    // so that its end does not switch it back on.
    EXPECT_FALSE (host->isOpen);
    EXPECT_FALSE (drawer->section->isPolling());
    EXPECT_FALSE (topBarButton->getToggleState());
    pumpUntil ([&] { return ! host->isVisible(); }, 2000);
    EXPECT_FALSE (topBarButton->getToggleState());

    // The top bar's button opens the same drawer and closes it again.
    window.click (*topBarButton);
    EXPECT_TRUE (host->isOpen);
    EXPECT_TRUE (topBarButton->getToggleState());
    // Clicked without waiting for the slide to finish, so the drawer has to turn round halfway.
    window.click (*topBarButton);
    EXPECT_FALSE (host->isOpen);

    // The menu's toggle opens the same drawer again, then closes it while it slides in.
    main.toggleAudioSettingsDrawer();
    EXPECT_TRUE (host->isOpen);
    // The same pointer as before shows that opening again reuses the panel instead of building a
    // second one.
    EXPECT_EQ (audioDrawerOf (main), drawer);
    main.toggleAudioSettingsDrawer();
    EXPECT_FALSE (host->isOpen);

    // Opening it while the general settings drawer is shown slides that one out in the same step.
    main.openSettingsGeneralDrawer();
    main.openAudioSettingsDrawer();
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    EXPECT_TRUE (host->isOpen);
}

TEST_F (AudioSettingsDrawer, PluginEditorHasNoToggleAndAPlainCard)
{
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (false);
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();

    main.toggleAudioSettingsDrawer();
    // In the plugin the toggle does nothing at all, so not even an empty host is created.
    EXPECT_EQ (main.getAudioSettingsSlot().host, nullptr);

    main.openAudioSettingsDrawer(); // only the editor itself could still call it
    auto* drawer = audioDrawerOf (main);
    ASSERT_NE (drawer, nullptr);
    EXPECT_EQ (drawer->section, nullptr);
    EXPECT_EQ (drawer->card->muteInputToggle, nullptr);
    EXPECT_EQ (drawer->card->deviceSelector, nullptr);
    // The slot is read again on each pass, and its host exists by now because the direct open call
    // created it.
    pumpUntil ([&] { return main.getAudioSettingsSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_audio_settings_plugin");
}
