#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

/** Walks the tree depth first, the root before its children and children in child order;
    each component that is ThemeRefreshable is refreshed and then repainted. */
void refreshThemeTree (juce::Component& root);
} // namespace Theme
