#pragma once

#include "ui/analysers/graph_panel/GraphPanel.h"

#include <memory>

/** The inspector card beside the correction view: a rounded card around a second graph panel
    in split mode, whose analysers run only while the card shows ("graph_inspector_active"). */
class GraphInspectorPanel : public RoundedPanelBase,
                            public Theme::ThemeRefreshable
{
public:
    GraphInspectorPanel (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& processor);
    ~GraphInspectorPanel() override;

    void resized() override;
    void paintContent (juce::Graphics& g) override;
    void refreshThemeColours() override;

    GraphPanel* getGraphPanel() const noexcept { return graphPanel.get(); }

    std::unique_ptr<GraphPanel> graphPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphInspectorPanel)
};
