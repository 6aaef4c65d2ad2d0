#pragma once

// The stereo field: vectorscope, polar level and polar sample, each with correlation and balance
// meters. They take the records of their stereo ring's tap on the analysis thread (StereoTapFeed)
// and hand the paint a copy; they hold no processor, only the tap they are given.

#include "ui/analysers/stereo/StereoFieldMeters.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The parts every stereo-field container puts around its display: a fixed English title,
    the correlation meter at the display's right and the balance meter below it. The owner
    adds the display first, then calls addTo, so the children come in that order. The meters
    follow the windows the display fills with every pair it takes. */
class StereoFieldFrame
{
public:
    explicit StereoFieldFrame (const juce::String& titleText);

    /** Adds the two meters and the title as visible children, in that order. */
    void addTo (juce::Component& owner);

    /** Moves both meters (correlation first) towards the targets of the view's windows when
        new pairs gave them; true when a meter's value changed, and then repaints the meters. */
    bool updateMeters (const SharedMetering::StereoMeterStatistics::Targets& targets);

    /** Lays the block out for the owner's size; aspect 1 for a square display, 2 for a half disc. */
    void layOut (juce::Component& display, int width, int height, int aspect);

    void refreshThemeColours();

    SharedMetering::PolarityLineDisplay correlation;
    SharedMetering::StereoBalanceDisplay balance;
    juce::Label title;

private:
    std::uint32_t pairsFollowed = 0;
};
