#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZAROLimiterAudioProcessor;

/** The one place where analyser containers are built, for every host: a graph tile, the
    correction panel's analyser strip or a pop-out window. */
namespace AnalyserContainerFactory
{
enum class Host
{
    graphTile,
    correctionStrip,
    popOutWindow
};

/** The container of a kind for the host; null for kinds that no host shows (8 and beyond). */
std::unique_ptr<juce::Component> create (GraphKind kind, Host host, ZAROLimiterAudioProcessor& processor,
                                         juce::AudioProcessorValueTreeState& tree);

/** The still background behind a pop-out window's frame. */
std::unique_ptr<juce::Component> createWindowBackground (juce::AudioProcessorValueTreeState& tree);
} // namespace AnalyserContainerFactory
