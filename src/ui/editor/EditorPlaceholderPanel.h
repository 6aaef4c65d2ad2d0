#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Stands in for a panel of the main editor whose own implementation has not joined the
    build yet, so that layout, routes and overlays work with a box of the right place. */
class EditorPlaceholderPanel : public juce::Component
{
public:
    explicit EditorPlaceholderPanel (const juce::String& name);

    void paint (juce::Graphics& g) override;
};
