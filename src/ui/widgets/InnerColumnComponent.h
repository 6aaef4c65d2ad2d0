#pragma once

#include "ui/foundation/RoundedPanelBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Rounded card that stacks components it does not own from top to bottom, in the order of
    their identifiers. */
class InnerColumnComponent : public RoundedPanelBase
{
public:
    InnerColumnComponent();

    void resized() override;

    void addCustomComponent (juce::Component& component, const juce::String& identifier, int height);

    /** Replaces the display order and lays the column out again. */
    void setOrder (const juce::StringArray& identifiers);

    juce::StringArray order;
    int padding = 5;
    int spacing = 6;
    int defaultItemHeight = 25;
    bool stackFromTop = false;

private:
    std::vector<juce::Component*> customComponents;
    juce::StringArray customIds;
    std::vector<int> customHeights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerColumnComponent)
};
