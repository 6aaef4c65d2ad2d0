/*
 * Shows the system output volume as a slider on a settings card, with the output device's name
 * and, where nothing can be set, the reason. A drag goes from the slider's onValueChange to
 * SystemVolumeControl::setVolume. The way back is syncFromSystemState, run by a timer while the
 * section is showing and by the device manager's change messages. SystemVolumeControl is shared
 * static state: the device name is written to s_targetDeviceName first, then refresh is called,
 * and only then are availability, level and mute read. Values read from the system are set without
 * notification, so they are not written back to it.
 */
#include "ui/settings/AudioSettingsDrawerPanel.h"

#include "services/SystemVolumeControl.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/foundation/StandaloneHostLink.h"

#include <cmath>

namespace TC = TemplateConstantsV2;
using VolumeSection = AudioSettingsDrawerPanel::DesktopOutputVolumeSection;

namespace
{
const juce::Identifier outputVolumeForceSliderProperty { "force_volume_slider" };

// With no manager the result is empty, which the callers treat just like a setup that names no
// output: the translated fallback name is shown.
juce::String outputDeviceNameOf (juce::AudioDeviceManager* manager)
{
    return manager != nullptr ? manager->getAudioDeviceSetup().outputDeviceName : juce::String();
}
} // namespace

void VolumeSection::VolumeSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float,
                                                               float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto corner = (float) height * 0.5f;
    // A slider that cannot act (no card, no volume control) shows a faded, empty track.
    g.setColour (slider.isEnabled() ? TC::MobileUI::VOLUME_TRACK_GRAY : TC::MobileUI::VOLUME_TRACK_GRAY.withMultipliedAlpha (0.4f));
    g.fillRoundedRectangle ((float) x, (float) y, (float) width, (float) height, corner);
    if (! slider.isEnabled())
        return;

    const auto range = slider.getRange();
    // A range of zero length would divide by zero, so it counts as an empty track. With a range of
    // 0 to 1, a value of 0.25 on a track 200 wide gives a fill of 50.
    const auto proportion = range.getLength() > 0.0 ? (slider.getValue() - range.getStart()) / range.getLength() : 0.0;
    const auto fill = (float) juce::jlimit (0.0, 1.0, proportion) * (float) width;
    if (fill <= 0.0f)
        return;

    // Mute is read while painting, so a change of mute needs a repaint even if the level stays the
    // same; syncFromSystemState asks for one.
    if (SystemVolumeControl::isMuted())
        g.setColour (TC::MobileUI::TEXT_WHITE_15);
    else
        g.setGradientFill (juce::ColourGradient (TC::MobileUI::PINK_GRAD_1, (float) x, (float) y, TC::MobileUI::PINK_GRAD_2,
                                                 (float) x + fill, (float) (y + height), false));

    juce::Path filled;
    filled.addRoundedRectangle ((float) x, (float) y, fill, (float) height, corner, corner, true, true, true, true);
    g.fillPath (filled);
}

// The slider bounds take in the whole component, so the mouse position maps to the same width that
// drawLinearSlider fills. JUCE's default layout would inset the track to make room for a thumb,
// which is not drawn here.
juce::Slider::SliderLayout VolumeSection::VolumeSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

// The order of the last steps matters. The slider exists and forceVolumeSlider is read before
// setAvailability, which uses both. localeChanged then puts in the fallback name if no device is
// known, before the first sync compares names.
VolumeSection::DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& tree) : state (tree)
{
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    deviceLabel.setFont (juce::Font (11.0f));
    deviceLabel.setJustificationType (juce::Justification::centredLeft);
    deviceLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (deviceLabel);

    unavailableLabel.setFont (juce::Font (11.0f));
    unavailableLabel.setJustificationType (juce::Justification::centredRight);
    unavailableLabel.setInterceptsMouseClicks (false, false);
    // Added hidden, because resized gives this label room only while it is visible;
    // setAvailability shows it when the slider cannot act.
    addChildComponent (unavailableLabel);

    sliderLookAndFeel = std::make_unique<VolumeSliderLookAndFeel>();
    volumeSlider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    volumeSlider->setLookAndFeel (sliderLookAndFeel.get());
    volumeSlider->setRange (0.0, 1.0, 0.01);
    volumeSlider->setDoubleClickReturnValue (false, 0.0);
    volumeSlider->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    volumeSlider->onValueChange = [safe = juce::Component::SafePointer<VolumeSection> (this)]
    {
        // sliderActs is asked at each change, so the handler follows later changes of availability
        // without being installed again.
        if (safe != nullptr && ! safe->updatingFromSystem && safe->sliderActs())
            SystemVolumeControl::setVolume ((float) safe->volumeSlider->getValue());
    };
    addAndMakeVisible (*volumeSlider);

    if (auto* link = StandaloneHostLink::get())
        deviceManager = link->getAudioDeviceManager();
    if (deviceManager != nullptr)
        deviceManager->addChangeListener (this);
    deviceName = outputDeviceNameOf (deviceManager);
    SystemVolumeControl::s_targetDeviceName = deviceName;

    // Read once: a changed preference applies to the next editor's drawer.
    forceVolumeSlider = static_cast<bool> (state.state.getProperty (outputVolumeForceSliderProperty, false));
    setAvailability (SystemVolumeControl::getAvailability());
    systemMuted = SystemVolumeControl::isMuted();

    localeChanged();
    syncFromSystemState();
    refreshDeviceLabel();
    refreshThemeColours();
    updatePollingState();
}

VolumeSection::~DesktopOutputVolumeSection()
{
    stopTimer();
    // The window may have gone first, and its device manager with it.
    if (auto* link = StandaloneHostLink::get(); deviceManager != nullptr && link != nullptr && link->getAudioDeviceManager() == deviceManager)
        deviceManager->removeChangeListener (this);
    // The slider lets go of its look-and-feel while that object still exists; JUCE asserts in
    // debug builds when a LookAndFeel is destroyed while still in use.
    volumeSlider->onValueChange = nullptr;
    volumeSlider->setLookAndFeel (nullptr);
}

// Where nothing can be set the slider is disabled with the reason, unless the user asked for
// it always to be there ("force_volume_slider"): then it acts, and the desktop takes what it can.
bool VolumeSection::sliderActs() const noexcept
{
    return volumeSettable || forceVolumeSlider;
}

// Both settings follow sliderActs, so a forced slider stays enabled and keeps the hand cursor even
// where the volume is not settable.
void VolumeSection::updateSliderEnablement()
{
    volumeSlider->setEnabled (sliderActs());
    volumeSlider->setMouseCursor (sliderActs() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

// For the available state the switch falls through to an empty text. Having no default case lets
// the compiler warn when a new state is added without a reason.
juce::String VolumeSection::unavailableReasonText (SystemVolumeControl::Availability a)
{
    switch (a)
    {
        case SystemVolumeControl::Availability::noSoundCard: return localeText ("audio_settings_output_volume_no_card");
        case SystemVolumeControl::Availability::noVolumeControl: return localeText ("audio_settings_output_volume_no_control");
        case SystemVolumeControl::Availability::available: break;
    }
    return {};
}

void VolumeSection::setAvailability (SystemVolumeControl::Availability newAvailability)
{
    const auto reason = unavailableReasonText (newAvailability);
    // The text is compared as well as the state: localeChanged passes the current availability
    // again, and only the differing text then brings the new language into the label.
    const auto changed = newAvailability != availability || reason != unavailableLabel.getText();
    // Both fields must be set before updateSliderEnablement, since sliderActs reads
    // volumeSettable.
    availability = newAvailability;
    volumeSettable = newAvailability == SystemVolumeControl::Availability::available;
    updateSliderEnablement();

    // A slider that cannot act goes back to zero; once the volume is settable again, the next sync
    // moves it to the system level.
    if (! sliderActs() && volumeSlider->getValue() != 0.0)
    {
        const juce::ScopedValueSetter<bool> fromSystem (updatingFromSystem, true);
        volumeSlider->setValue (0.0, juce::dontSendNotification);
    }

    if (! changed)
        return;
    unavailableLabel.setText (reason, juce::dontSendNotification);
    unavailableLabel.setVisible (! sliderActs());
    // The reason takes its room from the device row, so showing or hiding it calls for a new
    // layout.
    resized();
    repaint();
}

void VolumeSection::syncFromSystemState()
{
    const auto name = outputDeviceNameOf (deviceManager);
    SystemVolumeControl::s_targetDeviceName = name;
    // While the fallback is shown, deviceName holds the translated text and differs from an empty
    // name at every poll; the second condition keeps that from counting as a change. Going from a
    // named device to none does pass, and refreshDeviceLabel then fills in the fallback.
    if (name != deviceName && ! (name.isEmpty() && showingFallbackName))
    {
        deviceName = name;
        showingFallbackName = name.isEmpty();
        refreshDeviceLabel();
    }

    SystemVolumeControl::refresh();
    setAvailability (SystemVolumeControl::getAvailability());

    // The level is not read in this case, so a forced slider stays where the user put it. The
    // repaint still picks up a change of mute.
    if (! volumeSettable)
    {
        volumeSlider->repaint();
        return;
    }

    const auto level = SystemVolumeControl::getVolume();
    // The tolerance is half a slider step. A system level of 0.333 snaps to 0.33, a difference of
    // 0.003, so it does not move the slider again at every poll.
    if (std::abs (level - (float) volumeSlider->getValue()) > 0.005f)
    {
        const juce::ScopedValueSetter<bool> fromSystem (updatingFromSystem, true);
        volumeSlider->setValue (level, juce::dontSendNotification);
    }

    if (const auto muted = SystemVolumeControl::isMuted(); muted != systemMuted)
    {
        systemMuted = muted;
        volumeSlider->repaint();
    }
}

void VolumeSection::refreshDeviceLabel()
{
    if (deviceName.isEmpty())
    {
        deviceName = localeText ("audio_settings_system_output_label");
        showingFallbackName = true;
    }
    deviceLabel.setText (deviceName, juce::dontSendNotification);
}

void VolumeSection::localeChanged()
{
    titleLabel.setText (localeText ("audio_settings_output_volume_title"), juce::dontSendNotification);
    setAvailability (availability);
    // A real device name is left alone; only the fallback is a translated text and has to be
    // fetched again.
    if (deviceName.isEmpty() || showingFallbackName)
    {
        deviceName = localeText ("audio_settings_system_output_label");
        showingFallbackName = true;
        deviceLabel.setText (deviceName, juce::dontSendNotification);
    }
}

void VolumeSection::updatePollingState()
{
    stopTimer();
    if (pollingEnabled && isShowing())
        startTimer (pollIntervalMs);
}

void VolumeSection::visibilityChanged() { updatePollingState(); }

void VolumeSection::parentHierarchyChanged() { updatePollingState(); }

void VolumeSection::timerCallback()
{
    // Hiding a parent does not call visibilityChanged here, so the tick checks isShowing itself
    // and lets updatePollingState stop the timer.
    if (getParentComponent() != nullptr && pollingEnabled && isShowing())
        syncFromSystemState();
    else
        updatePollingState();
}

void VolumeSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A true result means the sync has been handed to the message thread, so this call must not
    // touch the components.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (VolumeSection& self) { self.syncFromSystemState(); }))
        return;
    syncFromSystemState();
}

void VolumeSection::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    deviceLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xAD));
    unavailableLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY.withAlpha ((juce::uint8) 0xAD));
    volumeSlider->repaint();
    repaint();
}

void VolumeSection::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x0F));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 12.0f);
    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 0x14));
    // The inset of half a pixel keeps the one pixel outline wholly inside the bounds.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 12.0f, 1.0f);
}

// Each row takes its height from what the rows above leave, so nothing goes negative on a small
// card. A height of 68 leaves 52: title 20, device 16, gap 6, slider 10. A height of 50 leaves 34:
// title 20, device 14, and nothing for gap and slider.
void VolumeSection::resized()
{
    const auto width = juce::jmax (0, getWidth() - 24);
    const auto h = juce::jmax (0, getHeight() - 16);
    const auto title = juce::jmin (20, h);
    const auto device = juce::jmin (16, h - title);
    const auto gap = juce::jmin (6, h - title - device);
    titleLabel.setBounds (12, 8, width, title);

    // The reason the volume cannot be set shares the device row, at its right end.
    auto deviceRow = juce::Rectangle<int> (12, 8 + title, width, device);
    if (unavailableLabel.isVisible())
    {
        const auto border = unavailableLabel.getBorderSize().getLeftAndRight();
        const auto wanted = (int) std::ceil (unavailableLabel.getFont().getStringWidthFloat (unavailableLabel.getText())) + border;
        // The reason gets two thirds of the row at most. With a width of 300 it can take 200, and
        // after the gap of 8 the device name keeps 92.
        unavailableLabel.setBounds (deviceRow.removeFromRight (juce::jmin (wanted, width * 2 / 3)));
        deviceRow.removeFromRight (juce::jmin (8, deviceRow.getWidth()));
    }
    deviceLabel.setBounds (deviceRow);
    volumeSlider->setBounds (12, 8 + title + device + gap, width, juce::jmin (10, h - title - device - gap));
}
