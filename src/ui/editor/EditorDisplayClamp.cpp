/*
 * Picks one display and limits a requested editor size to it. The display is chosen by overlap
 * with the component's own screen bounds, else with its parent's, else by the mouse position. The
 * resulting index becomes a pointer for the size clamp; an index of -1 turns into a null pointer,
 * which applies the minimums and no upper limit. Width and height are changed in place.
 */
#include "ui/editor/EditorDisplayClamp.h"

#include <cmath>

namespace EditorDisplayClamp
{
int displayForBounds (const std::vector<DisplayArea>& displays, juce::Rectangle<int> bounds)
{
    int best = -1;
    // Starts below zero so that a display with no overlap, area 0, is still accepted and a list
    // with entries yields an index.
    juce::int64 bestArea = -1;
    for (int i = 0; i < (int) displays.size(); ++i)
    {
        const auto overlap = bounds.getIntersection (displays[(size_t) i].totalArea);
        const auto area = (juce::int64) overlap.getWidth() * (juce::int64) overlap.getHeight();
        if (area >= bestArea)
        {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

int displayForPoint (const std::vector<DisplayArea>& displays, juce::Point<int> point)
{
    for (int i = 0; i < (int) displays.size(); ++i)
        if (displays[(size_t) i].totalArea.contains (point))
            return i;

    int best = -1;
    juce::int64 bestDistance = 0;
    for (int i = 0; i < (int) displays.size(); ++i)
    {
        const auto& r = displays[(size_t) i].totalArea;
        const auto dx = (double) (r.getX() + r.getWidth() / 2 - point.x);
        const auto dy = (double) (r.getY() + r.getHeight() / 2 - point.y);
        // The cast drops the fraction, so centres 100.2 and 100.9 px away both count as 100 and
        // the later display wins.
        const auto distance = (juce::int64) std::sqrt (dx * dx + dy * dy);
        if (best < 0 || distance <= bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void clampToDisplay (const DisplayArea* display, int& width, int& height, int minWidth, int minHeight)
{
    if (display == nullptr)
    {
        width = juce::jmax (width, minWidth);
        height = juce::jmax (height, minHeight);
        return;
    }

    // The minimum beats the display: with a minimum of 900, a user area 1920 wide allows 1880,
    // while one 800 wide gives 760, which is raised to 900.
    const auto maxWidth = juce::jmax (minWidth, display->userArea.getWidth() - 40);
    const auto maxHeight = juce::jmax (minHeight, display->userArea.getHeight() - 40);
    width = width < minWidth ? minWidth : juce::jmin (width, maxWidth);
    height = height < minHeight ? minHeight : juce::jmin (height, maxHeight);
}

void clampEditorSizeToDisplay (const std::vector<DisplayArea>& displays, const juce::Component* component,
                               juce::Point<int> mousePosition, int& width, int& height, int minWidth, int minHeight)
{
    int index = -1;
    if (! displays.empty())
    {
        const auto usable = [] (juce::Rectangle<int> r) { return r.getWidth() > 0 && r.getHeight() > 0; };
        juce::Rectangle<int> own, parent;
        if (component != nullptr)
        {
            own = component->getScreenBounds();
            if (auto* p = component->getParentComponent())
                parent = p->getScreenBounds();
        }

        // Bounds without width or height, as before a first layout, cannot point to a display, so
        // the next source is tried. A null component leaves both rectangles empty and ends at the
        // mouse.
        if (component != nullptr && usable (own))
            index = displayForBounds (displays, own);
        else if (usable (parent))
            index = displayForBounds (displays, parent);
        else
            index = displayForPoint (displays, mousePosition);
    }

    clampToDisplay (index >= 0 ? &displays[(size_t) index] : nullptr, width, height, minWidth, minHeight);
}

void clampEditorSizeToDisplay (const juce::Component* component, int& width, int& height, int minWidth, int minHeight)
{
    std::vector<DisplayArea> displays;
    for (const auto& d : juce::Desktop::getInstance().getDisplays().displays)
        displays.push_back ({ d.totalArea, d.userArea });

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    clampEditorSizeToDisplay (displays, component, mouse, width, height, minWidth, minHeight);
}
} // namespace EditorDisplayClamp
