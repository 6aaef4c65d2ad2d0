#pragma once

#include <juce_core/juce_core.h>

/** The 24 x 24 icon documents of the meters and the waveform view, filled white so the icon
    buttons tint them. */
namespace AnalyserIcons
{
juce::String refresh();
juce::String rewind();
juce::String pause();
juce::String play();
juce::String fastForward();
juce::String zoomOut();
juce::String zoomIn();
} // namespace AnalyserIcons
