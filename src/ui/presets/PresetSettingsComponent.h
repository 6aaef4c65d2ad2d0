#pragma once

#include "ui/foundation/FrostedGlassCard.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"
#include "ui/widgets/WrappedLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The preset browser's settings card: a frosted card that sets how a factory preset's drive
    is applied when it loads ("factory_drive_mode"). Its drop-down follows the parameter from
    any source without writing it back. */
class PresetSettingsComponent : public juce::Component,
                                public Theme::ThemeRefreshable,
                                public RoundedDropDownContainer::Listener,
                                public juce::AudioProcessorValueTreeState::Listener,
                                public LocaleListener
{
public:
    explicit PresetSettingsComponent (juce::AudioProcessorValueTreeState& mainTree);
    ~PresetSettingsComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;
    void dropdownChanged (RoundedDropDownContainer* dropdown, int selectedIndex) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void updateLocalizedText();
    void applyThemeColours();

    std::function<void()> onClose;

    RoundedDropDownContainer* getDropdown() noexcept { return factoryDriveDropdown.get(); }
    ToggleIconButtonComponent* getCloseButton() noexcept { return closeButton.get(); }
    FrostedGlassCard& getFrost() noexcept { return frost; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getFactoryDriveLabel() noexcept { return factoryDriveLabel; }
    juce::Label& getDescriptionLabel() noexcept { return descriptionLabel; }

private:
    void selectCurrentMode();

    juce::AudioProcessorValueTreeState& valueTreeState;
    FrostedGlassCard frost;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    juce::Label titleLabel, factoryDriveLabel;
    std::unique_ptr<RoundedDropDownContainer> factoryDriveDropdown;
    WrappedLabel descriptionLabel; // every line at one scale, words kept whole
    // Always posted: the host may change the mode on any thread, the audio thread included.
    ParameterValueRelay modeRelay { [this] (float) { selectCurrentMode(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSettingsComponent)
};
