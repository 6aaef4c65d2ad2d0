#pragma once

#include "ui/foundation/RoundedPanelBase.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Rounded card that places rotary knobs (which it owns) and other components (which it does
    not) from left to right, each vertically centred, in the order of their identifiers, or
    knobs first and then the others in the order they were added. */
class InnerRowComponent : public RoundedPanelBase
{
public:
    InnerRowComponent();

    void resized() override;

    /** Takes ownership of the knob; a null knob is ignored. */
    void addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& identifier, int width = 100, int height = 100);
    void addCustomComponent (juce::Component& component, const juce::String& identifier, int width, int height);

    RotaryKnobContainer* getKnob (const juce::String& identifier) const;

    /** Changes the width a component added with addCustomComponent asks for (a narrower row
        shares its width out this way instead of cutting its last item); lays the row out. */
    void setCustomComponentWidth (const juce::String& identifier, int width);

    juce::StringArray order;
    int padding = 5;
    int spacing = 6;

    int defaultKnobHeight = 100;

private:
    /** One title size for the row's one-line knob titles: the smallest any of them needs
        ("GANANCIA" was drawn smaller than "MIX" beside it). */
    void shareTitleHeight();
    bool sharingTitleHeight = false;

    std::vector<std::unique_ptr<RotaryKnobContainer>> knobs;
    std::vector<juce::Component*> customComponents;
    juce::StringArray knobIds;
    std::vector<int> knobWidths, knobHeights;
    juce::StringArray customIds;
    std::vector<int> customWidths, customHeights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InnerRowComponent)
};
