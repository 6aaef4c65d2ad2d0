#include "ui/foundation/ThemeRefreshable.h"

namespace Theme
{
void refreshThemeTree (juce::Component& root)
{
    if (auto* refreshable = dynamic_cast<ThemeRefreshable*> (&root))
    {
        refreshable->refreshThemeColours();
        root.repaint();
    }

    // A refresh may add or remove children: walk safe pointers to the children as they were.
    std::vector<juce::Component::SafePointer<juce::Component>> children;
    for (auto* child : root.getChildren())
        children.emplace_back (child);

    for (auto& child : children)
        if (child != nullptr)
            refreshThemeTree (*child);
}
} // namespace Theme
