#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A toggle drawn as a padlock, pink while locked. Bound to a boolean host parameter it keeps
    a gain from changing during preset loading; unbound, its owner reads the toggle state. */
class LockButtonComponent : public juce::Component,
                             public juce::SettableTooltipClient,
                             public juce::Button::Listener
{
public:
    class LockButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit LockButtonLookAndFeel (LockButtonComponent* ownerToUse) : owner (ownerToUse) {}
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    private:
        LockButtonComponent* owner;
        std::unique_ptr<juce::Drawable> cachedIcon;
    };

    LockButtonComponent();
    ~LockButtonComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<LockButtonLookAndFeel> lookAndFeel;

public:
    juce::ToggleButton toggleButton { "LockToggleButton" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> parameterAttachment;

    /** Binds the toggle to the parameter, replacing any earlier binding. */
    void setParameterAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockButtonComponent)
};
