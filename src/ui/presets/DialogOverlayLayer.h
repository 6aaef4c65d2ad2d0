#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The top-most child of the preset browser and the parent of all its dialogs. While it holds
    a dialog it dims the whole page behind it and takes every click on the page outside that
    dialog, except on the one control it is told to let through; while empty it draws nothing
    and lets all clicks through to the page. */
class DialogOverlayLayer : public juce::Component
{
public:
    DialogOverlayLayer();

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}

    void childrenChanged() override;

    /** Empty, the layer is not there for the mouse at all, even where a removal sent no
        children-changed call (a page that is not on screen); nor is it over the control it
        lets through. */
    bool hitTest (int x, int y) override;

    /** A sibling below the layer that stays clickable while a dialog is open (the control that
        closes it); null for none. */
    void letClicksThrough (juce::Component* control) { passThrough = control; }
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Centres the child with its size capped at the layer's size less 32 pixels each way. */
    void centreChild (juce::Component& child) const;

private:
    juce::Component::SafePointer<juce::Component> passThrough;
};
