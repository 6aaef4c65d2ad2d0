#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/SegmentedPillControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Header row of the filter graph: the view pill and the L / R channel toggles, with a square
    kept free for the grid's lock toggle. Clicks on its empty parts reach the grid below. */
class GraphHeaderBar : public juce::Component,
                       public Theme::ThemeRefreshable
{
public:
    GraphHeaderBar();
    ~GraphHeaderBar() override;

    void resized() override;
    void refreshThemeColours() override;

    int fullLayoutMinimumWidth() const;

    std::function<void (int)> onViewSelected;
    std::function<void (bool, bool)> onChannelsChanged;

    bool showViewSelector = false;
    bool showChannelButtons = false;
    bool reserveLockSlot = true;
    juce::Rectangle<int> lockSlot;

    SegmentedPillControl viewSelector;
    std::unique_ptr<HorizontalButton> leftButton, rightButton;

private:
    int pillNaturalWidth() const;
    void channelsClicked();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphHeaderBar)
};
