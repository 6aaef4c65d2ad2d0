#pragma once

#include "ui/editor/CompactAudioSettingsPanel.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The audio settings drawer: in the standalone program the desktop output volume above the
    audio settings card, in a plug-in the card alone. */
class AudioSettingsDrawerPanel : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    /** The desktop's output volume for the standalone window's output device, polled every
        500 ms while the drawer is shown. */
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
        };

        static constexpr int pollIntervalMs = 500;

        explicit DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& state);
        ~DesktopOutputVolumeSection() override;

        void paint (juce::Graphics&) override;
        void resized() override;
        void refreshThemeColours() override;

        void localeChanged();
        /** Reads the volume, mute and settability from the desktop and the "force_volume_slider"
            setting from the state, and shows them without writing anything back. */
        void syncFromSystemState();
        void refreshDeviceLabel();

        /** Starts (when it has its slider and is showing) or stops the poll. */
        void setActive (bool shouldBeActive);
        bool isActive() const noexcept { return active; }
        bool isPolling() const { return isTimerRunning(); }

        juce::Label titleLabel, deviceLabel;
        juce::Slider volumeSlider;
        juce::String outputDeviceName;
        bool forceVolumeSlider = false;
        bool volumeSettable = false;
        bool muted = false;

    private:
        void timerCallback() override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;
        void updateSliderVisibility();

        juce::AudioProcessorValueTreeState& valueTreeState;
        std::unique_ptr<VolumeSliderLookAndFeel> sliderLookAndFeel;
        juce::AudioDeviceManager* deviceManager = nullptr;
        int changeCallbackId = 0;
        bool active = false;
        bool updatingFromSystem = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopOutputVolumeSection)
    };

    explicit AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state);
    ~AudioSettingsDrawerPanel() override;

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Any thread. The section resyncs and starts polling; without a section nothing happens. */
    void prepareToShow();
    /** Any thread. The section stops polling. */
    void prepareToHide();

    std::function<void()> onCloseRequested;
    std::unique_ptr<CompactAudioSettingsPanel> card;
    /** Standalone program only. */
    std::unique_ptr<DesktopOutputVolumeSection> section;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsDrawerPanel)
};
