/*
 * Feeds, advances, places and colours the two meters and the title around a display. It is not a
 * component itself, so the owner has to add the parts, call layOut when its size changes and drive
 * updateMeters.
 */
#include "ui/analysers/StereoFieldFrame.h"

#include "ui/analysers/AnalyserLayers.h"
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

void StereoFieldFrame::feedMeters (float left, float right)
{
    // Each channel is checked alone, so (NaN, 0.5) still reaches both meters as (0, 0.5).
    const auto l = std::isfinite (left) ? left : 0.0f;
    const auto r = std::isfinite (right) ? right : 0.0f;
    correlation.addSamplePair (l, r);
    balance.addSamplePair (l, r);
}

void StereoFieldFrame::updateMeters()
{
    correlation.updateValue();
    balance.updateValue();
}

void StereoFieldFrame::layOut (juce::Component& display, int width, int height, int aspect)
{
    AnalyserLayers::applyStereoFieldLayout (AnalyserLayers::stereoFieldLayout (width, height, aspect),
                                            title, display, correlation, balance);
}

void StereoFieldFrame::refreshThemeColours()
{
    // The label stores the colour it is given, so this must run again after a theme change.
    title.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
}
