/*
 * Couples the two meters and the title to a display the owner supplies. Each timer tick hands in
 * the latest targets; they are passed on only when their pair count has changed, and the meters
 * repaint only if a value moved.
 */
#include "ui/analysers/stereo/StereoFieldFrame.h"

#include "ui/analysers/drawing/AnalyserLayers.h"
#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

StereoFieldFrame::StereoFieldFrame (const juce::String& titleText)
{
    correlation.setSize (40, 200);
    balance.setSize (200, 30);
    title.setText (titleText, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setInterceptsMouseClicks (false, false);
    refreshThemeColours();
}

void StereoFieldFrame::addTo (juce::Component& owner)
{
    owner.addAndMakeVisible (correlation);
    owner.addAndMakeVisible (balance);
    owner.addAndMakeVisible (title);
}

bool StereoFieldFrame::updateMeters (const SharedMetering::StereoMeterStatistics::Targets& targets)
{
    // Any difference counts, so the counter may wrap. Passing on an old target would mark it as
    // new samples and keep the meters moving with no input.
    if (targets.pairs != pairsFollowed)
    {
        pairsFollowed = targets.pairs;
        correlation.followTarget (targets.correlation);
        balance.followTarget (targets.balance);
    }

    // A meter without pending samples keeps its value, so comparing before and after finds the
    // idle ticks that need no repaint.
    const auto before = std::pair (correlation.getValue(), balance.getValue());
    correlation.updateValue();
    balance.updateValue();
    if (before == std::pair (correlation.getValue(), balance.getValue()))
        return false;

    correlation.repaint();
    balance.repaint();
    return true;
}

void StereoFieldFrame::layOut (juce::Component& display, int width, int height, int aspect)
{
    AnalyserLayers::applyStereoFieldLayout (AnalyserLayers::stereoFieldLayout (width, height, aspect),
                                            title, display, correlation, balance);
}

void StereoFieldFrame::refreshThemeColours()
{
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}
