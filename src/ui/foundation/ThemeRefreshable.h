#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Theme
{
/** Implemented by themed components: re-read the shared palette colours (and, where needed,
    the theme manager's palette and seeds), re-apply them to own colour ids, children and
    look-and-feel objects, and repaint. */
class ThemeRefreshable
{
public:
    virtual ~ThemeRefreshable() = default;
    virtual void refreshThemeColours() = 0;
};

/** Visits the tree depth first, the root before its children and children in child order.
    A visit may add or remove children: the walk goes on over the children as they were, and
    skips any that were deleted meanwhile. */
void visitComponentTree (juce::Component& root, const std::function<void (juce::Component&)>& visit);

/** Refreshes and then repaints each component of the tree that is ThemeRefreshable. */
void refreshThemeTree (juce::Component& root);
} // namespace Theme
