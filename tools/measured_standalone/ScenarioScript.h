#pragma once

#include "ui/analysers/graph_panel/GraphKind.h"

#include <juce_core/juce_core.h>

#include <vector>

/** A scenario for measuring the program: a small text of steps, one a line, that drive the
    standalone window into a situation (a page, graphs, pop-out windows, a background, ...)
    through the editor's own controls. Blank lines and lines starting with '#' are skipped.

        size 1600 900          the editor's size
        audio JACK             plays through the first device of that type
        input on | off         the input mute off (on) or on (off)
        page eq | graphs       the navigation card of that page
        clear-graphs           removes every graph from the graphs page
        graph spectrum         adds a graph to the graphs page (layout names: vectorscope,
                               polar_sample, polar_level, spectrum, spectrogram, waveform,
                               metering, loudness)
        window spectrum        opens that analyser in its own window
        background Orbs        an animated background style, by its listed name
        presets                opens the library on its preset page
        minimise               minimises the main window and every analyser window
        wait 500               waits that many milliseconds
        ready                  prints what the program shows, then "scenario ready" */
namespace ScenarioScript
{
enum class Action
{
    size,
    audio,
    input,
    page,
    clearGraphs,
    graph,
    window,
    background,
    presets,
    minimise,
    wait,
    ready
};

struct Step
{
    Action action = Action::wait;
    int line = 0;
    int first = 0, second = 0;  // size: width and height; wait: milliseconds; background: style index
    bool on = false;            // input: signal in; page: the graphs page
    GraphKind kind = GraphKind::spectrum;
    juce::String text;          // audio: device type
};

struct Parsed
{
    std::vector<Step> steps;
    juce::String error;  // empty when every line was understood

    bool ok() const noexcept { return error.isEmpty(); }
};

/** Reads a scenario's text; the first line it cannot use stops it with an error naming the line. */
Parsed parse (const juce::String& text);

/** The analyser kind of a layout name ("spectrum", "polar_sample", ...); false for any other word. */
bool kindFromName (const juce::String& name, GraphKind& kind);
} // namespace ScenarioScript
