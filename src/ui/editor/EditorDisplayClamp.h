#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** Keeps editor sizes inside the display the editor is on, 40 px short of its user area. */
namespace EditorDisplayClamp
{
struct DisplayArea
{
    juce::Rectangle<int> totalArea;
    juce::Rectangle<int> userArea;
};

/** The display with the largest overlap with the bounds (ties and no overlap: the later one). */
int displayForBounds (const std::vector<DisplayArea>& displays, juce::Rectangle<int> bounds);

/** The display holding the point, else the one whose centre is nearest (ties: the later one). */
int displayForPoint (const std::vector<DisplayArea>& displays, juce::Point<int> point);

/** Adjusts the size for a chosen display (or only the minimums without one). */
void clampToDisplay (const DisplayArea* display, int& width, int& height, int minWidth, int minHeight);

/** Picks the display from the component, its parent or the mouse position and clamps. */
void clampEditorSizeToDisplay (const std::vector<DisplayArea>& displays, const juce::Component* component,
                               juce::Point<int> mousePosition, int& width, int& height, int minWidth, int minHeight);

/** The same with the desktop's displays and mouse position. */
void clampEditorSizeToDisplay (const juce::Component* component, int& width, int& height, int minWidth, int minHeight);
} // namespace EditorDisplayClamp
