#pragma once

#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <memory>

/** The audio settings card: title, close button and, in the standalone program, the input-mute
    toggle and the device selector of the standalone window's device manager. */
class CompactAudioSettingsPanel : public RoundedPanelBase,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener,
                                  public CustomStandaloneFilterWindow::MuteInputListener
{
public:
    /** Draws the close button as a ring with a cross. */
    class CircleButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    /** The device selector's look: palette colours, rounded boxes, small type. */
    class CompactAudioLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        CompactAudioLookAndFeel();
        void refreshThemeColours();
        void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonW,
                           int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        juce::Font getLabelFont (juce::Label&) override;
    };

    explicit CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state);
    ~CompactAudioSettingsPanel() override;

    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void muteInputStateChanged (bool isMuted) override;

    /** Sets the look-and-feel on the component and all its descendants. */
    static void applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel);
    /** Colours the labels, toggles, combo boxes, lists and buttons of a device selector tree. */
    static void applyAudioSelectorThemeRecursively (juce::Component* component);

    /** No fill, border or backing of its own: the drawer's backdrop shows through. */
    void setEmbedded (bool shouldBeEmbedded);
    bool isEmbedded() const noexcept { return embedded; }

    std::function<void()> onCloseRequested;

    /** The still background picture behind everything else, with the card's rounded corners. */
    std::unique_ptr<DynamicBackgroundContainer> background;
    juce::Label titleLabel;
    juce::TextButton closeButton;
    juce::Viewport viewport;
    /** Standalone program only. */
    std::unique_ptr<juce::ToggleButton> muteInputToggle;
    /** Standalone program with its window only; shown in the viewport, owned here. */
    std::unique_ptr<juce::AudioDeviceSelectorComponent> deviceSelector;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    bool embedded = false;
    juce::Component::SafePointer<CustomStandaloneFilterWindow> window;
    std::unique_ptr<CircleButtonLookAndFeel> circleButtonLookAndFeel;
    std::unique_ptr<CompactAudioLookAndFeel> compactAudioLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactAudioSettingsPanel)
};
