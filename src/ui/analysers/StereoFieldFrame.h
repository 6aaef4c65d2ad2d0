#pragma once

#include "ui/analysers/StereoFieldMeters.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The parts every stereo-field container puts around its display: a fixed English title,
    the correlation meter at the display's right and the balance meter below it. The owner
    adds the display first, then calls addTo, so the children come in that order. */
class StereoFieldFrame
{
public:
    explicit StereoFieldFrame (const juce::String& titleText);

    /** Adds the two meters and the title as visible children, in that order. */
    void addTo (juce::Component& owner);

    /** The meters' share of one drained pair: non-finite samples count as 0 there. */
    void feedMeters (float left, float right);

    /** Correlation first, then balance. */
    void updateMeters();

    /** Lays the block out for the owner's size; aspect 1 for a square display, 2 for a half disc. */
    void layOut (juce::Component& display, int width, int height, int aspect);

    void refreshThemeColours();

    SharedMetering::PolarityLineDisplay correlation;
    SharedMetering::StereoBalanceDisplay balance;
    juce::Label title;
};
