#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Small always-on-top tooltip window shown after the pointer has rested on a control with a
    tooltip, below (or above) the control and inside the window it belongs to. It listens to
    the mouse events of one attached component and its nested children instead of polling. */
class EventDrivenTooltip : public juce::Component,
                           private juce::Timer
{
public:
    EventDrivenTooltip();
    ~EventDrivenTooltip() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    void attachToComponent (juce::Component* component);
    void detachFromComponent (juce::Component* component);

    /** Shows the text at once beside the target; nothing for a null target or empty text. */
    void showTooltip (const juce::String& text, juce::Component* target);

    void setShowDelayMs (int milliseconds) { showDelayMs = milliseconds; }
    int getShowDelayMs() const { return showDelayMs; }

    bool isShowingTooltip() const { return showing; }
    const juce::String& getTooltipText() const { return tooltipText; }
    juce::Component* getTargetComponent() const { return targetComponent.getComponent(); }
    juce::Component* getHoveredComponent() const { return hoveredComponent.getComponent(); }
    juce::Component* getAttachedComponent() const { return attachedComponent.getComponent(); }
    bool isPending() const { return isTimerRunning(); }

    /** The text of the first tooltip client with a non-empty tooltip from the component up
        through its parents; empty when there is none. */
    static juce::String findTooltipFor (juce::Component* component);

    /** Window size for the text: 100 to 400 px wide, at least 30 px high. */
    static juce::Rectangle<int> measure (const juce::String& text);

    /** Screen bounds the tooltip takes for the text beside the target. */
    juce::Rectangle<int> computeTooltipBounds (const juce::String& text, juce::Component& target) const;

    /** Text colour readable on the tooltip background. */
    static juce::Colour textColour();

    /** Runs the pending show now (what the delay timer does when it fires). */
    void firePendingShow() { timerCallback(); }

private:
    class TooltipMouseListener : public juce::MouseListener
    {
    public:
        explicit TooltipMouseListener (EventDrivenTooltip& ownerToUse) : owner (ownerToUse) {}
        ~TooltipMouseListener() override = default;
        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        EventDrivenTooltip& owner;
    };

    void timerCallback() override;
    void hide();
    void hideAndClear();
    void restartDelay();
    void handleEnter (juce::Component* component);
    void handleMove (juce::Component* component);
    void handleExit();

    juce::String tooltipText;
    juce::Component::SafePointer<juce::Component> targetComponent;
    juce::Component::SafePointer<juce::Component> hoveredComponent;
    int showDelayMs = 800;
    bool showing = false;
    TooltipMouseListener mouseListener { *this };
    juce::Component::SafePointer<juce::Component> attachedComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EventDrivenTooltip)
};
