#pragma once

#include "ui/correction/GraphAutoRange.h"
#include "ui/correction/GraphDataSet.h"
#include "ui/correction/GraphHeaderBar.h"
#include "ui/correction/GridComponent.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <map>
#include <memory>
#include <vector>

/** Card showing one view of the correction curves (the target or the filter response) as
    filled left / right curves over the frequency / level grid, with the level range fitted
    automatically unless the user locked it. */
class FilterGraphPanel : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public LocaleListener
{
public:
    FilterGraphPanel();
    ~FilterGraphPanel() override;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Stores a copy of the set for the view; three empty vectors clear it. A set whose vectors
        differ in length or hold non-finite values is kept as incomplete: nothing is drawn. */
    void setGraphData (GraphDataType type,
                       const std::vector<float>& frequenciesHz,
                       const std::vector<float>& leftDb,
                       const std::vector<float>& rightDb,
                       const juce::String& label);

    void setHeaderControlsVisible (bool visible);
    void updateCurrentDisplay();
    void syncViewControls();
    juce::StringArray viewLabels() const;

    GridComponent& getGrid() { return *grid; }
    GraphHeaderBar& getHeader() { return *header; }
    GraphDataType getCurrentView() const { return currentView; }
    const std::vector<float>& getDisplayedFrequencies() const { return displayedFrequencies; }
    const GraphDataSet* findDataSet (GraphDataType type) const;
    bool isShowingLeftChannel() const { return showLeftChannel; }
    bool isShowingRightChannel() const { return showRightChannel; }

    /** Points of a channel that the next paint draws (0 when the channel is hidden). */
    int drawnPointCount (bool leftChannel) const;

private:
    void viewSelected (int index);
    void channelsChanged (bool left, bool right);
    int buildChannelPaths (bool leftChannel, juce::Path* line, juce::Path* fill) const;

    std::unique_ptr<GridComponent> grid;
    std::unique_ptr<GraphHeaderBar> header;
    std::map<GraphDataType, GraphDataSet> dataSets;
    GraphDataType currentView = target;
    std::vector<float> displayedFrequencies, displayedLeft, displayedRight;
    bool showLeftChannel = true, showRightChannel = true;
    GraphAutoRange autoRange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGraphPanel)
};
