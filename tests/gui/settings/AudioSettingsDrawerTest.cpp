/*
 * Checks the audio settings drawer and the system volume control behind it, mostly against a fake
 * desktop volume that records writes. Levels travel from the volume control to the slider at
 * construction, on a sync or by polling, and go back as writes when the user drags; the input mute
 * travels between the card's toggle and the standalone window through listeners. The drawer reads
 * its surroundings while it is built, so fakes, host link or window and stored properties must be
 * in place before it. Language and target device name are process-wide state, which is why the
 * fixture loads English before its tests.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/EditorTestSupport.h"
#include "support/FakeStandaloneHostLink.h"
#include "support/FakeSystemVolume.h"
#include "support/LocaleTestTables.h"
#include "support/ProcessorDouble.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/FrameworkTranslations.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace audio_settings_drawer_test
{
using namespace mendora::test;

/** Drawer tests read the English texts. (Outside the file's anonymous namespace: the tests
    derive from it.) */
struct AudioSettingsDrawer : public ::testing::Test
{
    void SetUp() override
    {
        // The locale manager outlives a test, and some tests here switch to German, so table
        // source and language are set anew each time.
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
    }
};

// Gives null while the slot has no panel or holds one of another type; callers check before they
// use it.
AudioSettingsDrawerPanel* audioDrawerOf (ZAROLimiterAudioProcessorEditorV2& main)
{
    return dynamic_cast<AudioSettingsDrawerPanel*> (main.getAudioSettingsSlot().panel);
}

TEST (SystemVolume, PicksTheJoinedElementOrBothChannelsAndClamps)
{
    ScopedFakeSystemVolume fake;
    SystemVolumeControl::s_targetDeviceName = "USB DAC";
    using Writes = std::vector<std::pair<int, float>>;

    struct Case { std::vector<int> elements; float asked; Writes written; bool settable; };
    // Element 0 is the joined volume; without it, elements 1 and 2 are both written. 1.5 is
    // clamped to 1.0 and -0.5 to 0.0, while NaN has no sensible clamp and writes nothing. With no
    // elements the volume is not settable, reads 0 and takes no write.
    for (const auto& c : { Case { { 0 }, 0.25f, { { 0, 0.25f } }, true },
                           Case { { 0 }, 1.5f, { { 0, 1.0f } }, true },
                           Case { { 1, 2 }, 0.4f, { { 1, 0.4f }, { 2, 0.4f } }, true },
                           Case { { 1, 2 }, -0.5f, { { 1, 0.0f }, { 2, 0.0f } }, true },
                           Case { { 0 }, std::nanf (""), {}, true },
                           Case { {}, 0.7f, {}, false } })
    {
        fake.state().volumeElements = c.elements;
        // The whole list is compared below, so writes from the case before must be gone.
        fake.state().writes.clear();
        fake.state().setLevel (0.3f);
        EXPECT_EQ (SystemVolumeControl::isVolumeSettable(), c.settable);
        EXPECT_FLOAT_EQ (SystemVolumeControl::getVolume(), c.settable ? 0.3f : 0.0f);
        SystemVolumeControl::setVolume (c.asked);
        EXPECT_EQ (fake.state().writes, c.written) << c.asked;
    }
    EXPECT_EQ (fake.state().devicesAsked.back(), "USB DAC");

    // Channel volumes only: the left channel is the one shown.
    fake.state().volumeElements = { 1, 2 };
    // The levels differ to show which one is taken: an average would give 0.4.
    fake.state().levels[1] = 0.6f;
    fake.state().levels[2] = 0.2f;
    EXPECT_FLOAT_EQ (SystemVolumeControl::getVolume(), 0.6f);

    // The mute comes from element 0, else 1, else it is never reported.
    fake.state().muted = true;
    // The fake stays muted throughout; in the last case there is no element to ask, so the answer
    // is false.
    for (const auto& [elements, muted] : { std::pair<std::vector<int>, bool> { { 0 }, true }, { { 1 }, true }, { {}, false } })
    {
        fake.state().muteElements = elements;
        EXPECT_EQ (SystemVolumeControl::isMuted(), muted);
    }
}

TEST (SystemVolume, AlsaMixerReadsAndWritesWhereOneExists)
{
    auto mixer = SystemVolumeControl::createPlatformBackend();
    ASSERT_NE (mixer, nullptr);
    // Tries the default device and a name meant to match no card; a machine without a mixer takes
    // the branch without an element for both.
    for (const auto* device : { "", "no such card at all" })
    {
        // Prefers the joined element, then the first channel; -1 means neither can be set.
        const auto element = mixer->isVolumeSettable (device, 0) ? 0 : (mixer->isVolumeSettable (device, 1) ? 1 : -1);
        if (element < 0)
        {
            // No card: every answer is "not settable" or 0, never a failure.
            EXPECT_FALSE (mixer->setVolume (device, 0, 0.5f));
            EXPECT_FLOAT_EQ (mixer->getVolume (device, 0), 0.0f);
            EXPECT_FALSE (mixer->isMuted (device, 0));
            continue;
        }
        const auto level = mixer->getVolume (device, element);
        EXPECT_TRUE (level >= 0.0f && level <= 1.0f);
        // Writes back the level just read, so the test leaves the machine's volume practically as
        // it found it.
        EXPECT_TRUE (mixer->setVolume (device, element, level));
        // Mixers work in whole steps. With a range of 0 to 31 a step is about 0.032, so rounding
        // can move the level by up to 0.016, within the tolerance.
        EXPECT_NEAR (mixer->getVolume (device, element), level, 0.02f);
    }
    // Comes after the loop, so the expectations for a missing card have already run when the test
    // is marked as skipped.
    if (! mixer->isVolumeSettable ({}, 0) && ! mixer->isVolumeSettable ({}, 1))
        GTEST_SKIP() << "MENDORA-SKIP-MACHINE: no ALSA mixer on this machine";
}

TEST_F (AudioSettingsDrawer, DrawerAndCardLayout)
{
    ScopedFakeSystemVolume fake;
    // Must exist before the drawer: the card gets a device selector when there is a standalone
    // host, and without one the selector stays null.
    FakeStandaloneHostLink link;
    ui::ProcessorDouble processor;
    AudioSettingsDrawerPanel drawer (processor.state);
    drawer.setSize (420, 740);

    auto& section = *drawer.outputVolumeSection;
    auto& card = *drawer.card;
    // Index 0 is the back of the child order, so the card is painted over the section wherever the
    // two meet.
    EXPECT_EQ (drawer.getIndexOfChildComponent (&section), 0);
    // 420 - 2 * 12 = 396 wide. The section ends at 12 + 74 = 86, where the card begins and takes
    // the remaining 740 - 86 = 654.
    EXPECT_EQ (section.getBounds(), juce::Rectangle<int> (12, 12, 396, 74));
    EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (0, 86, 420, 654));
    EXPECT_EQ (section.titleLabel.getBounds(), juce::Rectangle<int> (12, 8, 372, 20));
    EXPECT_EQ (section.deviceLabel.getBounds(), juce::Rectangle<int> (12, 28, 372, 16));
    EXPECT_EQ (section.volumeSlider->getBounds(), juce::Rectangle<int> (12, 50, 372, 10));

    EXPECT_EQ (card.titleLabel.getText(), "Audio Settings");
    EXPECT_EQ (card.muteInputToggle.getButtonText(), "Mute Audio Input");
    EXPECT_EQ (card.closeButton.getBounds(), juce::Rectangle<int> (380, 14, 26, 34));
    EXPECT_EQ (card.muteInputToggle.getBounds(), juce::Rectangle<int> (12, 62, 396, 30));
    // Starts 100 below the card's top and leaves 12 at the bottom, hence 112 off the height.
    EXPECT_EQ (card.deviceViewport.getBounds(), juce::Rectangle<int> (12, 100, 396, 654 - 112));
    ASSERT_NE (card.deviceSelector, nullptr);
    EXPECT_EQ (card.deviceViewport.getViewedComponent(), card.deviceSelector.get());
    // 16 less than the viewport's 396.
    EXPECT_EQ (card.deviceSelector->getWidth(), 380);
    EXPECT_FALSE (card.deviceViewport.isVerticalScrollBarShown());
    EXPECT_FALSE (card.deviceViewport.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (card.deviceViewport.getHorizontalScrollBar().isVisible());

    // Tiny drawers and cards give zero sizes, never negative ones.
    struct Case { int w, h; juce::Rectangle<int> section, card; };
    // A width of 20 would give the section 20 - 24 = -4, which becomes 0. At a height of 10 the
    // usual top of 12 lies outside, so section and card both start at 10 with no height.
    for (const auto& c : { Case { 20, 740, { 12, 12, 0, 74 }, { 0, 86, 20, 654 } },
                           Case { 420, 10, { 12, 10, 396, 0 }, { 0, 10, 420, 0 } } })
    {
        drawer.setSize (c.w, c.h);
        EXPECT_EQ (section.getBounds(), c.section) << c.w << "x" << c.h;
        EXPECT_EQ (card.getBounds(), c.card) << c.w << "x" << c.h;
    }
    // Smaller than the card's own margins: the viewport has 24 - 24 = 0 left, and the selector
    // would be 16 less than that without the limit at 0.
    card.setBounds (0, 0, 24, 20);
    for (auto* child : card.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    EXPECT_EQ (card.deviceSelector->getWidth(), 0);

    // The close button reaches the drawer's owner only once it has one.
    card.closeButton.onClick();
    int closes = 0;
    drawer.onClose = [&] { ++closes; };
    card.closeButton.onClick();
    EXPECT_EQ (closes, 1);
}

TEST_F (AudioSettingsDrawer, MuteToggleCallsOncePerClickAndFollowsOutsideChanges)
{
    ScopedFakeSystemVolume fake;
    FakeStandaloneHostLink link;
    // Set before the drawer exists, because the toggle takes its first state from the link.
    link.muted = true;
    ui::ProcessorDouble processor;
    AudioSettingsDrawerPanel drawer (processor.state);
    ui::TestWindow window (drawer, 420, 740);
    auto& toggle = drawer.card->muteInputToggle;

    EXPECT_TRUE (toggle.getToggleState()) << "starts from the window's mute";
    EXPECT_TRUE (link.listeners.contains (drawer.card.get()));

    // The click goes to the window, which tells its listeners, and the card is one of them. The
    // card must then set the toggle without a new call, or the count below would be 2.
    window.click (toggle);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (link.muted);
    EXPECT_EQ (link.setMuteInputCalls, 1) << "the window's answer must not call back";

    // The opposite direction: the window changes first and the toggle follows, again without
    // calling the window.
    link.setMutedFromOutside (true);
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_EQ (link.setMuteInputCalls, 1);

    // From another thread the toggle moves on the message thread.
    std::thread ([&] { drawer.card->muteInputStateChanged (false); }).join();
    // The other thread has already finished, yet the toggle is unchanged: the update is queued and
    // waits for the message loop.
    EXPECT_TRUE (toggle.getToggleState());
    pumpUntil ([&] { return ! toggle.getToggleState(); }, 2000);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (link.setMuteInputCalls, 1);

    // The address is kept for the lookup after the reset and is not dereferenced there.
    auto* card = drawer.card.get();
    drawer.card.reset();
    EXPECT_FALSE (link.listeners.contains (card)) << "the card leaves the listeners when destroyed";
}

TEST_F (AudioSettingsDrawer, VolumeSliderFollowsTheDesktopPastHalfAStep)
{
    ScopedFakeSystemVolume fake;
    ui::ProcessorDouble processor;
    fake.state().setLevel (0.3f);

    AudioSettingsDrawerPanel drawer (processor.state);
    ui::TestWindow window (drawer, 420, 740);
    auto& section = *drawer.outputVolumeSection;
    auto& slider = *section.volumeSlider;

    EXPECT_DOUBLE_EQ (slider.getValue(), 0.3);
    EXPECT_TRUE (fake.state().writes.empty()) << "showing the desktop's level writes nothing back";

    struct Step { float desktop; double shown; };
    // Steps are 0.01, so a difference under 0.005 is ignored. From 0.3, 0.304 is 0.004 away and
    // changes nothing; 0.306 is 0.006 away and shows as 0.31; 0.314 is again 0.004 from the 0.31
    // shown and is ignored; 0.8 is taken.
    for (const auto step : { Step { 0.304f, 0.3 }, Step { 0.306f, 0.31 }, Step { 0.314f, 0.31 }, Step { 0.8f, 0.8 } })
    {
        fake.state().setLevel (step.desktop);
        section.syncFromSystemState();
        EXPECT_NEAR (slider.getValue(), step.shown, 1e-6) << step.desktop;
    }
    EXPECT_TRUE (fake.state().writes.empty()) << "following the desktop must not echo";

    // A drag writes every change; a device with channel volumes gets both channels.
    fake.state().volumeElements = { 1, 2 };
    // The slider's bounds are relative to the section; adding the section's position turns them
    // into the drawer's coordinates.
    const auto sliderArea = slider.getBounds() + section.getPosition();
    window.drag ({ sliderArea.getX() + 100, sliderArea.getCentreY() }, { sliderArea.getX() + 40, sliderArea.getCentreY() });
    // One change writes channel 1 and then channel 2, so the last two entries belong to the final
    // slider position and must carry the same level.
    ASSERT_GE (fake.state().writes.size(), 2u);
    const auto& writes = fake.state().writes;
    EXPECT_EQ (writes[writes.size() - 2].first, 1);
    EXPECT_EQ (writes.back().first, 2);
    EXPECT_FLOAT_EQ (writes.back().second, (float) slider.getValue());
    EXPECT_FLOAT_EQ (writes[writes.size() - 2].second, (float) slider.getValue());

    // Polling runs only while the drawer is shown and the section is showing.
    EXPECT_FALSE (section.isPolling());
    drawer.prepareToShow();
    EXPECT_TRUE (section.isPolling());
    // No explicit sync follows: the slider can only learn of this level from the poll.
    fake.state().setLevel (0.1f);
    pumpUntil ([&] { return std::abs (slider.getValue() - 0.1) < 1e-6; }, 2000);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.1);
    drawer.prepareToHide();
    EXPECT_FALSE (section.isPolling());
    std::thread ([&] { drawer.prepareToShow(); }).join();
    // The call came from another thread, so the start of the poll may still be queued and needs
    // the message loop.
    pumpUntil ([&] { return section.isPolling(); }, 2000);
    EXPECT_TRUE (section.isPolling());
    section.setVisible (false);
    EXPECT_FALSE (section.isPolling()) << "a hidden section stops its poll";
}

// Where the volume cannot be set the slider is disabled, shows no fill, takes no drag and the
// reason stands beside the device name, unless "always show the slider" is on: then it acts.
TEST_F (AudioSettingsDrawer, SliderIsDisabledWithTheReasonWhereNothingCanBeSet)
{
    ScopedFakeSystemVolume fake;
    ui::ProcessorDouble processor;
    const juce::Identifier force ("force_volume_slider");
    fake.state().setLevel (0.7f);

    // A void forced value means the property is absent, which is a different case from one stored
    // as false. The reason is compared where the slider is expected to be disabled.
    struct Case { bool settable; bool noCard; juce::var forced; bool enabled; double shown; const char* reason; };
    // Absent and false act alike: slider disabled at 0 with the reason. True enables the slider
    // even without a card, starting at 0 as no level can be read, and changes nothing where the
    // volume is settable anyway.
    for (const auto& c : { Case { true, false, {}, true, 0.7, "" }, Case { false, false, {}, false, 0.0, "No volume control" },
                           Case { false, false, false, false, 0.0, "No volume control" },
                           Case { false, false, true, true, 0.0, "" },
                           Case { false, true, true, true, 0.0, "" }, Case { true, false, true, true, 0.7, "" } })
    {
        const auto what = juce::String (c.settable ? "settable" : c.noCard ? "no card" : "no control") + " forced "
                           + c.forced.toString();
        fake.state().setSettable (c.settable);
        fake.state().noCard = c.noCard;
        fake.state().writes.clear();
        // Removes the property rather than storing a void value, so the drawer meets a state that
        // has no such entry. This has to happen before the drawer is built.
        if (c.forced.isVoid())
            processor.state.state.removeProperty (force, nullptr);
        else
            processor.state.state.setProperty (force, c.forced, nullptr);

        AudioSettingsDrawerPanel drawer (processor.state);
        ui::TestWindow window (drawer, 420, 740);
        auto& section = *drawer.outputVolumeSection;
        auto& slider = *section.volumeSlider;
        EXPECT_TRUE (slider.isVisible());
        EXPECT_EQ (slider.isEnabled(), c.enabled) << what;
        EXPECT_DOUBLE_EQ (slider.getValue(), c.shown) << what;
        EXPECT_EQ (section.unavailableLabel.isVisible(), ! c.enabled) << what;
        if (! c.enabled)
        {
            EXPECT_EQ (section.unavailableLabel.getText(), c.reason) << what;
            // On the device row, right of the name, inside the section.
            const auto reason = section.unavailableLabel.getBounds();
            EXPECT_EQ (reason.getY(), section.deviceLabel.getY());
            EXPECT_LE (section.deviceLabel.getRight(), reason.getX());
            EXPECT_TRUE (section.getLocalBounds().contains (reason)) << reason.toString();
            // The label must be at least as wide as its text, rounded up, or the reason would be
            // shortened or squeezed.
            EXPECT_GE (reason.getWidth(),
                       (int) std::ceil (section.unavailableLabel.getFont().getStringWidthFloat (c.reason)));

            // A drag neither moves the slider nor writes.
            const auto area = slider.getBounds() + section.getPosition();
            // Runs across almost the whole track, so a slider that reacted at all would end far
            // from 0.
            window.drag ({ area.getX() + 10, area.getCentreY() }, { area.getRight() - 10, area.getCentreY() });
            EXPECT_DOUBLE_EQ (slider.getValue(), 0.0) << what;
            EXPECT_TRUE (fake.state().writes.empty()) << what;
        }
        else if (! c.settable)
        {
            // Forced on: a drag moves it and it stays where it was put.
            const auto area = slider.getBounds() + section.getPosition();
            window.drag ({ area.getX() + 10, area.getCentreY() }, { area.getRight() - 10, area.getCentreY() });
            EXPECT_GT (slider.getValue(), 0.5) << what;
            // A volume that cannot be set reads as 0. A sync that followed this reading would
            // throw the forced slider back, so it has to leave the user's position alone.
            section.syncFromSystemState();
            EXPECT_GT (slider.getValue(), 0.5) << what;
        }
    }

    // The volume becoming settable later enables the slider and drops the reason at the next sync;
    // the reason follows the interface language.
    processor.state.state.removeProperty (force, nullptr);
    // Starts over with neither the forcing property nor a settable volume, the state from which
    // the section must recover without being rebuilt.
    fake.state().setSettable (false);
    fake.state().noCard = true;
    AudioSettingsDrawerPanel drawer (processor.state);
    auto& section = *drawer.outputVolumeSection;
    LocaleManager::getInstance().loadLocale ("de");
    // Called by hand after the locale is loaded, since it is this call that refreshes the drawer's
    // texts.
    drawer.localeChanged();
    EXPECT_EQ (section.unavailableLabel.getText(), LocaleManager::getInstance().getString ("audio_settings_output_volume_no_card"));
    // The comparison above would also pass if German fell back to the English text; this one rules
    // that out.
    EXPECT_NE (section.unavailableLabel.getText(), "No sound card");
    LocaleManager::getInstance().loadLocale ("en");
    drawer.localeChanged();

    fake.state().noCard = false;
    fake.state().setSettable (true);
    // One sync is enough to enable the slider, hide the reason and take over the level of 0.7 that
    // was set at the start.
    section.syncFromSystemState();
    EXPECT_TRUE (section.volumeSlider->isEnabled());
    EXPECT_FALSE (section.unavailableLabel.isVisible());
    EXPECT_DOUBLE_EQ (section.volumeSlider->getValue(), 0.7);
}

TEST_F (AudioSettingsDrawer, EmptyDeviceNameShowsTheTranslatedFallback)
{
    // There is no host link yet, so the section has no device name to show and falls back to a
    // translated label.
    ScopedFakeSystemVolume fake;
    ui::ProcessorDouble processor;
    AudioSettingsDrawerPanel drawer (processor.state);
    auto& section = *drawer.outputVolumeSection;

    EXPECT_EQ (section.deviceLabel.getText(), "System Output");
    EXPECT_EQ (SystemVolumeControl::s_targetDeviceName, "") << "no device name: the default output";
    LocaleManager::getInstance().loadLocale ("de");
    drawer.localeChanged();
    EXPECT_NE (section.deviceLabel.getText(), "System Output");
    EXPECT_EQ (section.deviceLabel.getText(), LocaleManager::getInstance().getString ("audio_settings_system_output_label"));
    // A sync sets the label again and must not bring back the English fallback or an empty name.
    section.syncFromSystemState();
    EXPECT_EQ (section.deviceLabel.getText(), LocaleManager::getInstance().getString ("audio_settings_system_output_label"));

    // With the window's device the real name shows and stays through a language change.
    FakeStandaloneHostLink link;
    // A second drawer is needed because the device name is taken over when the drawer is built,
    // and the first one was built without the link.
    AudioSettingsDrawerPanel withDevice (processor.state);
    EXPECT_EQ (withDevice.outputVolumeSection->deviceLabel.getText(), "Fake Device");
    EXPECT_EQ (SystemVolumeControl::s_targetDeviceName, "Fake Device");
    LocaleManager::getInstance().loadLocale ("en");
    // A device name is not a translatable text, so changing the language must leave it as it is.
    withDevice.localeChanged();
    EXPECT_EQ (withDevice.outputVolumeSection->deviceLabel.getText(), "Fake Device");
}

TEST_F (AudioSettingsDrawer, MutedDesktopTurnsTheFillGrey)
{
    ScopedFakeSystemVolume fake;
    ui::ProcessorDouble processor;
    // At full level the fill covers the middle of the slider, where the probe reads its pixel.
    fake.state().setLevel (1.0f);
    AudioSettingsDrawerPanel drawer (processor.state);
    drawer.setSize (420, 740);
    auto& slider = *drawer.outputVolumeSection->volumeSlider;

    // Paints the slider into an image and returns the centre pixel, so the test sees the colour
    // actually drawn and not just the mute flag.
    const auto probe = [&]
    {
        const auto image = slider.createComponentSnapshot (slider.getLocalBounds());
        return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
    };
    const auto pink = probe();
    fake.state().muted = true;
    drawer.outputVolumeSection->syncFromSystemState();
    EXPECT_TRUE (drawer.outputVolumeSection->systemMuted);
    const auto grey = probe();

    // Measures how colourful a pixel is: equal channels give 0, while 230, 80, 150 gives 150. This
    // way the test need not know the exact shades.
    const auto spread = [] (juce::Colour c)
    { return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) - juce::jmin (c.getRed(), c.getGreen(), c.getBlue()); };
    EXPECT_GT (spread (pink), 40) << pink.toDisplayString (true);
    EXPECT_LT (spread (grey), 12) << grey.toDisplayString (true);
}

TEST_F (AudioSettingsDrawer, StandaloneWindowWiresSelectorMuteAndTargetDevice)
{
    StandaloneFakesScope fakes;
    ScopedFakeSystemVolume fake;
    // Makes the code see itself as the standalone program; the override lasts for the scope of the
    // test.
    DeliverableKind::ScopedOverride kind (true);
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    ASSERT_NE (CustomStandaloneFilterWindow::getInstanceRef(), nullptr);
    const auto deviceName = window->pluginHolder->deviceManager.getAudioDeviceSetup().outputDeviceName;

    ui::ProcessorDouble processor;
    // Keeps the card's address beyond the inner block, to ask the window afterwards whether it is
    // still registered.
    CustomStandaloneFilterWindow::MuteInputListener* cardAsListener = nullptr;
    {
        AudioSettingsDrawerPanel drawer (processor.state);
        drawer.setSize (420, 740);
        auto& card = *drawer.card;
        cardAsListener = &card;

        ASSERT_NE (card.deviceSelector, nullptr);
        EXPECT_EQ (card.deviceViewport.getViewedComponent(), card.deviceSelector.get());
        EXPECT_EQ (drawer.outputVolumeSection->deviceName, deviceName);
        EXPECT_EQ (SystemVolumeControl::s_targetDeviceName, deviceName);
        EXPECT_TRUE (window->muteInputListeners.contains (&card));

        // The toggle starts from the window's value and both directions stay in step.
        EXPECT_EQ (card.muteInputToggle.getToggleState(), (bool) window->pluginHolder->shouldMuteInput.getValue());
        // Imitates a click in its order: the state changes first and silently, then the handler
        // runs and passes the new state on to the window.
        card.muteInputToggle.setToggleState (false, juce::dontSendNotification);
        card.muteInputToggle.onClick();
        EXPECT_FALSE ((bool) window->pluginHolder->shouldMuteInput.getValue());
        // The window as the source: the toggle must follow through the listener, with no click
        // involved.
        window->setMuteInput (true);
        EXPECT_TRUE (card.muteInputToggle.getToggleState());

        // Over a dark backdrop, as in the editor.
        const auto content = ui::render (drawer);
        // Cleared to transparent at the drawer's size and then filled dark, so that see-through
        // parts of the drawer do not end up on an undefined background.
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
    // The device change above reached its listeners before it returned; this call and the pump do
    // the same for the mute listeners and for updates that were queued.
    window->setMuteInput (false);
    pumpMessages (20);
}

// The device selector is the framework's component: its texts reach the interface language
// through the framework's translations, and a language change rebuilds it in the new one.
TEST_F (AudioSettingsDrawer, DeviceSelectorSpeaksTheInterfaceLanguage)
{
    StandaloneFakesScope fakes;
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);
    // Restores English from its destructor, so it also happens when an ASSERT leaves the test
    // early. Declared before the drawer and after the window, it runs once the drawer is gone and
    // while the window still exists.
    struct BackToEnglish { ~BackToEnglish() { LocaleManager::getInstance().loadLocale ("en"); pumpMessages (20); } } restore;

    ui::ProcessorDouble processor;
    AudioSettingsDrawerPanel drawer (processor.state);
    drawer.setSize (420, 740);
    auto& card = *drawer.card;

    // Asks the card for its selector at each call, because a language change replaces the
    // component and a kept pointer would refer to the deleted one.
    const auto shownTexts = [&card]
    {
        juce::StringArray texts;
        // A std::function, so that the lambda can call itself for the children.
        std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* label = dynamic_cast<juce::Label*> (&c))
                texts.add (label->getText());
            else if (auto* button = dynamic_cast<juce::Button*> (&c))
                texts.add (button->getButtonText());
            for (auto* child : c.getChildren())
                collect (*child);
        };
        if (card.deviceSelector != nullptr)
            collect (*card.deviceSelector);
        return texts;
    };

    // The baseline that tells which of the framework's texts are on screen on this machine.
    const auto english = shownTexts();
    // Without these texts the loop below could skip its entries and check nothing, so they are
    // required first.
    for (auto* text : { "Device:", "Active output channels:", "Sample rate:", "Audio buffer size:", "Test" })
        ASSERT_TRUE (english.contains (text)) << text << " in " << english.joinIntoString (" | ");

    for (const auto& code : locales::languageCodes())
    {
        SCOPED_TRACE (code);
        const auto table = locales::embeddedTable (code);
        LocaleManager::getInstance().loadLocale (code);
        // Gives the rebuild of the selector time to arrive through the message loop.
        pumpMessages (50);
        const auto shown = shownTexts();

        int translated = 0;
        for (const auto& entry : FrameworkTranslations::entries())
        {
            // A text that is not part of the English selector is not expected in another language
            // either.
            if (! english.contains (entry.english))
                continue;
            // Stops the test with the key's name; at() below would throw for a missing key.
            ASSERT_EQ (table.count (entry.key), 1u) << entry.key;
            EXPECT_TRUE (shown.contains (table.at (entry.key))) << entry.key << " in " << shown.joinIntoString (" | ");
            // Counts the texts that really differ from English. A word that a language keeps
            // unchanged adds 0, which is why the limit below asks for four and not for every text
            // found.
            translated += table.at (entry.key) != entry.english ? 1 : 0;
        }
        if (code != "en")
        {
            EXPECT_GE (translated, 4);
        }
    }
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
    // Kept for the whole test: closing hides the host but does not delete it, and opening again
    // shows the same drawer.
    auto* host = main.getAudioSettingsSlot().host.get();
    ASSERT_NE (host, nullptr);
    auto* drawer = audioDrawerOf (main);
    ASSERT_NE (drawer, nullptr);
    EXPECT_EQ (host->getContent(), drawer);
    EXPECT_TRUE (drawer->outputVolumeSection->isPolling());
    auto* topBarButton = main.getTopBar()->getAudioSettingsButton();
    ASSERT_NE (topBarButton, nullptr);
    EXPECT_TRUE (topBarButton->getToggleState());
    // The drawer slides in, so its final place can be compared once the progress has reached 1.
    pumpUntil ([&] { return host->progress >= 1.0f; }, 2000);
    // Against the right edge, 960 - 420 = 540, and below the top 40, which leaves 780 - 40 = 740.
    EXPECT_EQ (host->getBounds(), juce::Rectangle<int> (540, 40, 420, 740));
    ui::snapshotToPng (*editor, "editor_drawer_audio_settings_standalone");

    // The card's close button slides the drawer out, stops the poll and untoggles the top bar.
    window.click (drawer->card->closeButton);
    // These states change at once, while the drawer is still sliding out; it becomes invisible
    // later, after the pump below.
    EXPECT_FALSE (host->isOpen);
    EXPECT_FALSE (drawer->outputVolumeSection->isPolling());
    EXPECT_FALSE (topBarButton->getToggleState());
    pumpUntil ([&] { return ! host->isVisible(); }, 2000);
    // Checked a second time, because the end of the slide must not turn the button on again.
    EXPECT_FALSE (topBarButton->getToggleState());

    // The top bar's button opens the same drawer and closes it again.
    window.click (*topBarButton);
    EXPECT_TRUE (host->isOpen);
    EXPECT_TRUE (topBarButton->getToggleState());
    window.click (*topBarButton);
    EXPECT_FALSE (host->isOpen);

    // The menu's toggle opens the same drawer again, then closes it while it slides in.
    main.toggleAudioSettingsDrawer();
    // No messages were pumped since the last click, so the drawer is reopened while it is still on
    // its way out.
    EXPECT_TRUE (host->isOpen);
    EXPECT_EQ (audioDrawerOf (main), drawer);
    // The toggle goes by whether the drawer counts as open and not by how far it has slid, so this
    // closes it in the middle of the movement.
    main.toggleAudioSettingsDrawer();
    EXPECT_FALSE (host->isOpen);

    // Opening it while the general settings drawer is shown slides that one out in the same step.
    main.openSettingsGeneralDrawer();
    main.openAudioSettingsDrawer();
    // Checked without pumping: the other drawer is marked closed before openAudioSettingsDrawer()
    // returns.
    EXPECT_FALSE (main.getSettingsGeneralSlot().host->isOpen);
    EXPECT_TRUE (host->isOpen);
}

TEST_F (AudioSettingsDrawer, PluginEditorHasNoAudioButtonAndTheDrawerNeedsNoWindow)
{
    ScopedFakeSystemVolume fake;
    // The opposite of the standalone override: the editor now behaves as in a plug-in host.
    DeliverableKind::ScopedOverride kind (false);
    ZAROLimiterAudioProcessor processor;
    auto editor = mendora::test::ui::openMasterEditor (processor);
    auto& main = *editor->getMainEditor();

    // Has no effect in the plug-in, not even creating the host, as the null below shows.
    main.toggleAudioSettingsDrawer();
    EXPECT_EQ (main.getAudioSettingsSlot().host, nullptr);

    main.openAudioSettingsDrawer(); // only the editor itself could still call it
    // The open call does not ask for the kind of deliverable as the toggle does, so a drawer is
    // built here and must cope without a window.
    auto* drawer = audioDrawerOf (main);
    ASSERT_NE (drawer, nullptr);
    EXPECT_EQ (drawer->card->deviceSelector, nullptr) << "no standalone window, no device selector";
    pumpUntil ([&] { return main.getAudioSettingsSlot().host->progress >= 1.0f; }, 2000);
    ui::snapshotToPng (*editor, "editor_drawer_audio_settings_plugin");
}
} // namespace audio_settings_drawer_test
