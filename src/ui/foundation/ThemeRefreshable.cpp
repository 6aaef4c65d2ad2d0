/*
 * Walks a component tree recursively and uses that walk to refresh the themed components, found by
 * dynamic_cast; others are just passed through.
 */
#include "ui/foundation/ThemeRefreshable.h"

namespace Theme
{
void visitComponentTree (juce::Component& root, const std::function<void (juce::Component&)>& visit)
{
    visit (root);

    // Copied after the visit, so children it added to root are walked too; a child removed later
    // but not deleted is still visited.
    std::vector<juce::Component::SafePointer<juce::Component>> children;
    children.reserve ((size_t) root.getNumChildComponents());
    for (auto* child : root.getChildren())
        children.emplace_back (child);

    for (auto& child : children)
        if (child != nullptr)
            visitComponentTree (*child, visit);
}

void refreshThemeTree (juce::Component& root)
{
    visitComponentTree (root, [] (juce::Component& component)
                        {
                            if (auto* refreshable = dynamic_cast<ThemeRefreshable*> (&component))
                            {
                                refreshable->refreshThemeColours();
                                component.repaint();
                            }
                        });
}
} // namespace Theme
