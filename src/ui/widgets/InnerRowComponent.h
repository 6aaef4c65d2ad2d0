#pragma once

#include "ui/foundation/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Rounded card that places components it does not own from left to right, each vertically
    centred, in the order of their identifiers (or the order they were added). */
class InnerRowComponent : public RoundedPanelBase
{
public:
    InnerRowComponent();

    void resized() override;

    void addCustomComponent (juce::Component& component, const juce::String& identifier, int width, int height);

    juce::StringArray order;
    int padding = 5;
    int spacing = 6;

private:
    std::vector<juce::Component*> customComponents;
    juce::StringArray customIds;
    std::vector<int> customWidths, customHeights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerRowComponent)
};
