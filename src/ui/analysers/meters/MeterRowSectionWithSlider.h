#pragma once

#include "ui/analysers/meters/MeterSectionBase.h"

/** The horizontal meter section of the meter row: title and slider value on the title line
    (after 32 pixels kept free for the owner's lock button), the left bar above the right one
    with their readouts to the left, and the gain slider across the gap between the bars.
    Its meter always runs -100..6 dB with readouts. */
class MeterRowSectionWithSlider : public MeterSectionBase
{
public:
    MeterRowSectionWithSlider (const juce::String& title, ZAROLimiterAudioProcessor& processor, Getter g1, Getter g2,
                               Getter g3, Getter g4, Getter g5, Getter g6, juce::AudioProcessorValueTreeState* tree,
                               const juce::String& parameterId);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowSectionWithSlider)
};
