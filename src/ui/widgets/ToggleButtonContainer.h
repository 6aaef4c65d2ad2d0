#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An icon toggle and a text label in one component, bound by its owner to a boolean host
    parameter through a button attachment on toggleButton; one tooltip covers all parts. */
class ToggleButtonContainer : public juce::Component,
                              public juce::SettableTooltipClient,
                              public Theme::ThemeRefreshable,
                              public juce::Button::Listener
{
public:
    explicit ToggleButtonContainer (const juce::String& labelText);
    ~ToggleButtonContainer() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setTooltip (const juce::String& newTooltip) override;
    void refreshThemeColours() override;
    void buttonClicked (juce::Button*) override;

    juce::Label label { "ButtonLabel" };
    ToggleIconButtonComponent toggleButton;

    juce::Colour getLabelTextColour() const { return labelTextColour; }

private:
    juce::Colour labelTextColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonContainer)
};
