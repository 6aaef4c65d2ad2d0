#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The top-most child of the preset browser and the parent of all its dialogs. While it holds
    a dialog it takes every click on the page outside that dialog; while empty it lets all
    clicks through to the page. */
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
        children-changed call (a page that is not on screen). */
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Centres the child with its size capped at the layer's size less 32 pixels each way. */
    void centreChild (juce::Component& child) const;
};
