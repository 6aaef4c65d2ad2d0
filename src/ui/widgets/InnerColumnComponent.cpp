/*
 * Stacks borrowed components in a padded column, giving each the full inner width and its
 * requested height until the space runs out. Adding an item or calling setOrder() lays out at
 * once; writing the public fields directly needs a resized() call afterwards.
 */
#include "ui/widgets/InnerColumnComponent.h"

InnerColumnComponent::InnerColumnComponent()
{
    setBorderThickness (1.4f);
    repaint();
}

void InnerColumnComponent::addCustomComponent (juce::Component& component, const juce::String& identifier, int height)
{
    addAndMakeVisible (component);
    // Only the pointer is kept, so the component must outlive its use here. The three lists share
    // one index, and identifiers must be unique because indexOf finds the first match.
    customComponents.push_back (&component);
    customIds.add (identifier);
    customHeights.push_back (height);
    resized();
}

void InnerColumnComponent::setOrder (const juce::StringArray& identifiers)
{
    order = identifiers;
    resized();
}

void InnerColumnComponent::resized()
{
    const auto W = juce::jmax (getWidth() - 2 * padding, 0);
    const auto I = juce::jmax (getHeight() - 2 * padding, 0);

    // Without an order, or not stacked from the top, every item in the order it was added.
    juce::StringArray ids = order;
    if (ids.isEmpty() || ! stackFromTop)
        ids = order.isEmpty() ? customIds : order;

    const auto lead = stackFromTop ? juce::jmin (I, padding) : 0;
    auto y = padding + lead;
    auto available = I - lead;

    for (int i = 0; i < ids.size(); ++i)
    {
        const auto index = customIds.indexOf (ids[i]);
        if (index < 0)
            continue;

        const auto h = index < (int) customHeights.size() ? customHeights[(size_t) index] : defaultItemHeight;
        // Items that no longer fit are cut, down to zero height: with 50 px available, two 30 px
        // items and spacing 6 get 30 and 14.
        const auto placed = juce::jmin (available, juce::jmax (0, h));
        customComponents[(size_t) index]->setBounds (padding, y, W, placed);
        y += placed;
        available -= placed;

        if (i < ids.size() - 1)
        {
            const auto gap = juce::jmin (available, spacing);
            y += gap;
            available -= gap;
        }
    }
}
