#pragma once

#include "services/SystemVolumeControl.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/settings/CompactAudioSettingsPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The standalone program's audio settings drawer: the desktop output volume above the audio
    settings card. Draws nothing itself; the slide-in host paints the backdrop. */
class AudioSettingsDrawerPanel : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    /** The desktop's output volume for the program's output device, polled every 500 ms while
        the drawer is shown and re-read on every device change. Where the volume cannot be set
        (no sound card, or no volume control on it) the slider is disabled, takes no drags and
        the reason is shown beside the device name. */
    class DesktopOutputVolumeSection : public juce::Component,
                                       public Theme::ThemeRefreshable,
                                       private juce::Timer,
                                       private juce::ChangeListener
    {
    public:
        class VolumeSliderLookAndFeel : public juce::LookAndFeel_V4
        {
        public:
            void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                                   float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
            juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
        };

        static constexpr int pollIntervalMs = 500;

        explicit DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& state);
        ~DesktopOutputVolumeSection() override;

        void visibilityChanged() override;
        void parentHierarchyChanged() override;
        void paint (juce::Graphics&) override;
        void resized() override;
        void refreshThemeColours() override;

        void localeChanged();
        /** Follows the device, settability, volume and mute of the desktop without writing back. */
        void syncFromSystemState();
        void refreshDeviceLabel();
        /** The reason the volume cannot be set, in the interface language; empty when it can. */
        static juce::String unavailableReasonText (SystemVolumeControl::Availability availability);

        /** The drawer's show and hide: polling allowed or not. */
        void setPollingEnabled (bool enabled) noexcept { pollingEnabled = enabled; }
        /** Stops the poll, and starts it again while polling is enabled and the section is showing. */
        void updatePollingState();
        bool isPolling() const { return isTimerRunning(); }

        juce::Label titleLabel, deviceLabel, unavailableLabel;
        std::unique_ptr<juce::Slider> volumeSlider;
        juce::String deviceName;
        bool forceVolumeSlider = false;
        SystemVolumeControl::Availability availability = SystemVolumeControl::Availability::noVolumeControl;
        bool volumeSettable = false;
        bool systemMuted = false;
        bool showingFallbackName = false;

    private:
        void timerCallback() override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;
        void updateSliderEnablement();
        bool sliderActs() const noexcept;
        void setAvailability (SystemVolumeControl::Availability newAvailability);

        juce::AudioProcessorValueTreeState& state;
        std::unique_ptr<VolumeSliderLookAndFeel> sliderLookAndFeel;
        juce::AudioDeviceManager* deviceManager = nullptr;
        bool updatingFromSystem = false;
        bool pollingEnabled = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopOutputVolumeSection)
    };

    explicit AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state);
    ~AudioSettingsDrawerPanel() override;

    void resized() override;
    void refreshThemeColours() override;
    /** Any thread. */
    void localeChanged() override;

    /** Any thread: the section syncs once and polls while shown. */
    void prepareToShow();
    /** Any thread: the section stops polling. */
    void prepareToHide();

    std::function<void()> onClose;
    std::unique_ptr<CompactAudioSettingsPanel> card;
    std::unique_ptr<DesktopOutputVolumeSection> outputVolumeSection;

private:
    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsDrawerPanel)
};
