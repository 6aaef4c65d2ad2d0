#pragma once

#include "ui/backgrounds/DynamicBackgroundContainer.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/StandaloneHostLink.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <memory>

/** The audio settings card of the standalone program: title, close button, separator, the
    input-mute toggle and the device selector of the program's device manager, over a still
    background picture with rounded corners. */
class CompactAudioSettingsPanel : public RoundedPanelBase,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener,
                                  public StandaloneHostLink::MuteInputListener
{
public:
    /** Draws the close button as a ring with a cross. */
    class CircleButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    };

    /** The device selector's look: palette colours, rounded boxes, small bold type. */
    class CompactAudioLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        CompactAudioLookAndFeel();
        void refreshThemeColours();

        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonW,
                           int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        juce::Font getLabelFont (juce::Label&) override;
        void drawLabel (juce::Graphics&, juce::Label&) override;
        void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text,
                                        const juce::Justification&, juce::GroupComponent&) override;
    };

    explicit CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state);
    ~CompactAudioSettingsPanel() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void localeChanged() override;
    void refreshThemeColours() override;
    /** Any thread; moves the toggle without calling back. */
    void muteInputStateChanged (bool isMuted) override;

    /** Sets the look-and-feel (null clears it) on the component and all its descendants. */
    static void applyLookAndFeelRecursively (juce::Component* component, juce::LookAndFeel* lookAndFeel);
    /** Colours the labels, toggles, combo boxes, lists, buttons and groups of a device selector tree. */
    static void applyAudioSelectorThemeRecursively (juce::Component* component);

    std::function<void()> onClose;

    /** The still background picture behind everything else, with the card's rounded corners. */
    std::unique_ptr<DynamicBackgroundContainer> background;
    juce::Label titleLabel;
    juce::TextButton closeButton;
    juce::Viewport deviceViewport;
    /** Null without the standalone program's device manager; shown in the viewport, owned here. */
    std::unique_ptr<juce::AudioDeviceSelectorComponent> deviceSelector;
    juce::ToggleButton muteInputToggle;

    static constexpr int separatorY = 50;

private:
    /** (Re)builds the device selector in the current language; standalone window only. */
    void buildDeviceSelector();

    juce::AudioProcessorValueTreeState& state;
    CircleButtonLookAndFeel circleButtonLookAndFeel;
    CompactAudioLookAndFeel compactLookAndFeel;
    /** The link this card registered with, so it deregisters from the same one. */
    StandaloneHostLink* link = nullptr;
    juce::String selectorLanguage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactAudioSettingsPanel)
};
