#include "ui/widgets/InnerRowComponent.h"

InnerRowComponent::InnerRowComponent()
{
    setBorderThickness (1.4f);
    repaint();
}

void InnerRowComponent::addCustomComponent (juce::Component& component, const juce::String& identifier, int width, int height)
{
    addAndMakeVisible (component);
    customComponents.push_back (&component);
    customIds.add (identifier);
    customWidths.push_back (width);
    customHeights.push_back (height);
    resized();
}

void InnerRowComponent::resized()
{
    const auto H = getHeight();
    auto x = padding;
    const auto y = padding;
    auto available = juce::jmax (getWidth() - 2 * padding, 0);

    auto place = [&] (size_t index)
    {
        const auto w = index < customWidths.size() ? customWidths[index] : 100;
        const auto h = index < customHeights.size() ? customHeights[index] : 25;
        const auto slot = juce::jmax (0, juce::jmin (available, w));
        const auto top = y + (H - (h + 2 * padding)) / 2;
        customComponents[index]->setBounds (x, top, slot, h);
        x += slot;
        available -= slot;
    };

    auto gap = [&]
    {
        const auto g = juce::jmin (available, spacing);
        x += g;
        available -= g;
    };

    if (! order.isEmpty())
    {
        for (int i = 0; i < order.size(); ++i)
        {
            const auto index = customIds.indexOf (order[i]);
            if (index < 0)
                continue;

            place ((size_t) index);
            if (i < order.size() - 1)
                gap();
        }
        return;
    }

    for (size_t i = 0; i < customComponents.size(); ++i)
    {
        place (i);
        if (i + 1 < customComponents.size())
            gap();
    }
}
