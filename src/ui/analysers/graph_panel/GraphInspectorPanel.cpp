/*
 * Wraps one GraphPanel in a rounded card: the constructor builds and shows the panel in split
 * mode, and resizing and theme changes are handed on to it.
 */
#include "ui/analysers/graph_panel/GraphInspectorPanel.h"

GraphInspectorPanel::GraphInspectorPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor)
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    repaint();

    graphPanel = std::make_unique<GraphPanel> (tree, processor, "graph_inspector_active", GraphLayout::PanelMode::Split);
    addAndMakeVisible (*graphPanel);
    refreshThemeColours();
}

GraphInspectorPanel::~GraphInspectorPanel()
{
    graphPanel.reset();
}

void GraphInspectorPanel::resized()
{
    // The card leaves 5 pixels on each side: at 400 wide the panel gets 390, and below 10 the
    // width stops at 0 instead of going negative.
    if (graphPanel != nullptr)
        graphPanel->setBounds (5, 5, juce::jmax (getWidth() - 10, 0), juce::jmax (getHeight() - 10, 0));
}

void GraphInspectorPanel::paintContent (juce::Graphics&) {}

void GraphInspectorPanel::refreshThemeColours()
{
    if (graphPanel != nullptr)
        graphPanel->refreshThemeColours();
    repaint();
}
