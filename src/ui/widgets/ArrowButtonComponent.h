#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A toggle drawn as one arrow pointing up (on) or down (off): expand/collapse and
    open/close controls. Owners may force the drawn direction to mirror their own state. */
class ArrowButtonComponent : public juce::Component,
                             public juce::SettableTooltipClient,
                             public juce::Button::Listener
{
public:
    class ArrowButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit ArrowButtonLookAndFeel (ArrowButtonComponent* ownerToUse) : owner (ownerToUse) {}
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    private:
        ArrowButtonComponent* owner;
        std::unique_ptr<juce::Drawable> cachedIcon;
    };

    ArrowButtonComponent();
    ~ArrowButtonComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    std::unique_ptr<ArrowButtonLookAndFeel> lookAndFeel;

public:
    juce::ToggleButton toggleButton { "ArrowToggleButton" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> parameterAttachment;
    bool directionForced = false;
    int forcedDirection = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowButtonComponent)
};
