/*
 * Shows the system's output volume as a slider next to the name of the output device, and keeps
 * both in step with the system. User moves go from the slider to SystemVolumeControl; changes from
 * outside arrive by the poll timer, the change callback or the device manager's broadcast, and all
 * three end in syncFromSystemState. The updatingFromSystem flag keeps a value read from the system
 * from being sent back. setActive switches the polling and the callback on and off, while device
 * changes are followed in both states.
 */
#include "ui/editor/AudioSettingsDrawerPanel.h"

#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/SystemVolumeControl.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"

namespace TC = TemplateConstantsV2;
using Section = AudioSettingsDrawerPanel::DesktopOutputVolumeSection;

namespace
{
const juce::Identifier forceVolumeSliderId { "force_volume_slider" };
} // namespace

void Section::VolumeSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                         float sliderPos, float, float, juce::Slider::SliderStyle,
                                                         juce::Slider& slider)
{
    const auto bounds = juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height);
    const auto track = bounds.withSizeKeepingCentre (bounds.getWidth(), 6.0f);
    const auto dim = slider.isEnabled() ? 1.0f : 0.4f;

    g.setColour (TC::Slider::TRACK_BACKGROUND.withMultipliedAlpha (dim));
    g.fillRoundedRectangle (track, 3.0f);

    // sliderPos is a pixel position, so it is limited to the track before it becomes the right
    // edge of the fill.
    auto filled = track.withRight (juce::jlimit (track.getX(), track.getRight(), sliderPos));
    // The gradient ends at the track's corner and not at the fill's, so colours stay in place as
    // the volume moves.
    g.setGradientFill (juce::ColourGradient (TC::Button::PINK_GRADIENT_1.withMultipliedAlpha (dim), filled.getTopLeft(),
                                             TC::Button::PINK_GRADIENT_2.withMultipliedAlpha (dim), track.getBottomRight(), false));
    g.fillRoundedRectangle (filled, 3.0f);

    // The 14 px thumb keeps its centre 7 px inside either end: on a track from 0 to 200 it runs
    // from 7 to 193 and is never cut off.
    const auto thumb = juce::Rectangle<float> (14.0f, 14.0f).withCentre ({ juce::jlimit (track.getX() + 7.0f, track.getRight() - 7.0f, sliderPos), track.getCentreY() });
    g.setColour (TC::Text::PRIMARY.withMultipliedAlpha (dim));
    g.fillEllipse (thumb);
}

Section::DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state), sliderLookAndFeel (std::make_unique<VolumeSliderLookAndFeel>())
{
    setOpaque (false);

    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    deviceLabel.setFont (juce::Font (11.0f));
    deviceLabel.setJustificationType (juce::Justification::centredLeft);
    deviceLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (deviceLabel);

    volumeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    volumeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    volumeSlider.setRange (0.0, 1.0, 0.01);
    volumeSlider.setLookAndFeel (sliderLookAndFeel.get());
    volumeSlider.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    volumeSlider.onValueChange = [this]
    {
        // Only changes that don't come from syncFromSystemState are passed on to the system.
        if (! updatingFromSystem)
            SystemVolumeControl::setVolume ((float) volumeSlider.getValue());
    };
    addAndMakeVisible (volumeSlider);

    // Without a standalone window deviceManager stays null, and the label shows the general system
    // output text.
    if (auto* window = CustomStandaloneFilterWindow::getInstanceRef(); window != nullptr && window->pluginHolder != nullptr)
    {
        deviceManager = &window->pluginHolder->deviceManager;
        deviceManager->addChangeListener (this);
        outputDeviceName = deviceManager->getAudioDeviceSetup().outputDeviceName;
        // Set ahead of the first volume and mute queries below.
        SystemVolumeControl::s_targetDeviceName = outputDeviceName;
    }

    forceVolumeSlider = static_cast<bool> (valueTreeState.state.getProperty (forceVolumeSliderId, false));
    volumeSettable = SystemVolumeControl::isVolumeSettable();
    muted = SystemVolumeControl::isMuted();

    // The desktop may move the volume between two polls; show it at once while active.
    changeCallbackId = SystemVolumeControl::addChangeCallback ([safe = juce::Component::SafePointer<Section> (this)]
                                                               {
                                                                   if (safe != nullptr && safe->active)
                                                                       safe->syncFromSystemState();
                                                               });

    localeChanged();
    syncFromSystemState();
    // Needed in addition to the sync, which rewrites the label only when the mute state flips;
    // muted was already read above, so the first text would be missing.
    refreshDeviceLabel();
    refreshThemeColours();
}

// Timer and change callback are removed first, so neither starts a sync during teardown. The
// device manager is compared by address with the one the window has now, and is used only if they
// match.
Section::~DesktopOutputVolumeSection()
{
    stopTimer();
    SystemVolumeControl::removeChangeCallback (changeCallbackId);

    // The window may have gone first (its device manager with it).
    if (deviceManager != nullptr)
        if (auto* window = CustomStandaloneFilterWindow::getInstanceRef();
            window != nullptr && window->pluginHolder != nullptr && &window->pluginHolder->deviceManager == deviceManager)
            deviceManager->removeChangeListener (this);

    // The slider must not be left pointing at a look-and-feel that is about to be destroyed.
    volumeSlider.setLookAndFeel (nullptr);
}

void Section::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat().reduced (0.7f);
    g.setColour (TC::Button::DARK_FILL.withMultipliedAlpha (0.45f));
    g.fillRoundedRectangle (bounds, 12.0f);
    g.setColour (TC::Button::BORDER_NORMAL_1.withMultipliedAlpha (0.6f));
    g.drawRoundedRectangle (bounds, 12.0f, 1.0f);
}

void Section::resized()
{
    auto area = getLocalBounds().reduced (12, 6);
    // The text row takes up to 22 px and the slider at most 28 px of the rest: a section 60 high
    // has 48 inside, so the slider gets 26.
    auto top = area.removeFromTop (juce::jmin (area.getHeight(), 22));
    titleLabel.setBounds (top.removeFromLeft (top.getWidth() / 2));
    deviceLabel.setBounds (top);
    volumeSlider.setBounds (area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 28)));
}

void Section::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    deviceLabel.setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    repaint();
}

void Section::localeChanged()
{
    titleLabel.setText (localeText ("audio_settings_output_volume_title"), juce::dontSendNotification);
}

void Section::refreshDeviceLabel()
{
    // A copy, so the mute suffix is not added to outputDeviceName, which changeListenerCallback
    // compares with the device's name.
    auto name = outputDeviceName.isNotEmpty() ? outputDeviceName : localeText ("audio_settings_system_output_label");
    if (muted)
        name << " (" << localeText ("mute_input_indicator") << ")";
    deviceLabel.setText (name, juce::dontSendNotification);
}

void Section::syncFromSystemState()
{
    forceVolumeSlider = static_cast<bool> (valueTreeState.state.getProperty (forceVolumeSliderId, false));
    volumeSettable = SystemVolumeControl::isVolumeSettable();
    // exchange stores the new state and returns the old one for the comparison at the end.
    const auto wasMuted = std::exchange (muted, SystemVolumeControl::isMuted());

    // When the volume can't be set, the slider keeps its last value.
    if (volumeSettable)
    {
        const juce::ScopedValueSetter<bool> guard (updatingFromSystem, true);
        volumeSlider.setValue (SystemVolumeControl::getVolume(), juce::dontSendNotification);
    }

    // Must come after volumeSettable and forceVolumeSlider have been read again.
    updateSliderVisibility();
    if (wasMuted != muted)
        refreshDeviceLabel();
}

// A settable volume shows a working slider. If it is not settable, the force property shows a
// disabled one, and without that property the slider is hidden.
void Section::updateSliderVisibility()
{
    volumeSlider.setVisible (volumeSettable || forceVolumeSlider);
    volumeSlider.setEnabled (volumeSettable);
}

void Section::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    if (! active)
    {
        stopTimer();
        return;
    }

    // Synced first, because the sync decides whether the slider is visible and so whether polling
    // starts. The section must already be on screen, or this call starts no timer.
    syncFromSystemState();
    if (volumeSlider.isVisible() && isShowing())
        startTimer (pollIntervalMs);
}

void Section::timerCallback()
{
    if (active)
        syncFromSystemState();
    else
        stopTimer();
}

void Section::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (deviceManager == nullptr)
        return;

    // The broadcast also comes for other device changes, so the name is compared before target and
    // label are updated; the sync follows in either case.
    const auto name = deviceManager->getAudioDeviceSetup().outputDeviceName;
    if (name != outputDeviceName)
    {
        outputDeviceName = name;
        SystemVolumeControl::s_targetDeviceName = name;
        refreshDeviceLabel();
    }
    syncFromSystemState();
}
