/*
 * Lays out owned knobs and borrowed components along a row, handing out width from the left until
 * none remains. Each kind has parallel lists of items, identifiers and sizes that share an index,
 * so they must grow together. Knobs report title layouts back through onTitleLayout, which lets
 * the row settle on a common title size. Assigning the public order or spacing fields takes effect
 * at the next resized().
 */
#include "ui/widgets/InnerRowComponent.h"

InnerRowComponent::InnerRowComponent()
{
    setBorderThickness (1.4f);
    repaint();
}

void InnerRowComponent::addKnob (std::unique_ptr<RotaryKnobContainer> knob, const juce::String& identifier, int width, int height)
{
    if (knob == nullptr)
        return;

    addAndMakeVisible (*knob);
    // Set before resized() below, so the knob's first layout in the row can already share its
    // title size.
    knob->onTitleLayout = [this] { shareTitleHeight(); };
    knobs.push_back (std::move (knob));
    knobIds.add (identifier);
    knobWidths.push_back (width);
    knobHeights.push_back (height);
    resized();
}

RotaryKnobContainer* InnerRowComponent::getKnob (const juce::String& identifier) const
{
    const auto index = knobIds.indexOf (identifier);
    // The row keeps ownership; callers get a borrowed pointer, or null for an unknown identifier.
    return index >= 0 ? knobs[(size_t) index].get() : nullptr;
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

void InnerRowComponent::setCustomComponentWidth (const juce::String& identifier, int width)
{
    const auto index = customIds.indexOf (identifier);
    if (index < 0 || customWidths[(size_t) index] == width)
        return;
    customWidths[(size_t) index] = width;
    resized();
}

void InnerRowComponent::resized()
{
    const auto H = getHeight();
    auto x = padding;
    const auto y = padding;
    auto available = juce::jmax (getWidth() - 2 * padding, 0);

    auto placeCustom = [&] (size_t index)
    {
        const auto w = index < customWidths.size() ? customWidths[index] : 100;
        const auto h = index < customHeights.size() ? customHeights[index] : 25;
        const auto slot = juce::jmax (0, juce::jmin (available, w));
        // The padding cancels out, leaving (H - h) / 2: with H 120, h 80 and padding 5 this is 5 +
        // (120 - 90) / 2 = 20.
        const auto top = y + (H - (h + 2 * padding)) / 2;
        customComponents[index]->setBounds (x, top, slot, h);
        x += slot;
        available -= slot;
    };

    auto placeKnob = [&] (size_t index)
    {
        const auto w = index < knobWidths.size() ? knobWidths[index] : 100;
        const auto h = index < knobHeights.size() ? knobHeights[index] : defaultKnobHeight;
        const auto slot = juce::jmax (0, juce::jmin (available, w));
        const auto top = y + (H - (h + 2 * padding)) / 2;
        const auto size = juce::jmax (h, 100);
        auto& knob = *knobs[index];
        // Both limits are set before setBounds(), so a layout it triggers already uses them. A
        // height of 100 gives bounds of 70 by 100, while x advances by the slot width.
        knob.maxKnobHeight = size - 30;
        knob.maxLabelHeight = 25;
        knob.setBounds (x, top, size - 30, size);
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
            // A knob wins when both kinds use the same identifier. Unknown identifiers add no gap,
            // and items absent from the order keep their earlier bounds.
            if (const auto k = knobIds.indexOf (order[i]); k >= 0 && knobs[(size_t) k] != nullptr)
                placeKnob ((size_t) k);
            else if (const auto c = customIds.indexOf (order[i]); c >= 0)
                placeCustom ((size_t) c);
            else
                continue;

            if (i < order.size() - 1)
                gap();
        }
        return;
    }

    const auto total = knobs.size() + customComponents.size();
    // Counts across both loops, so a gap also separates the last knob from the first other
    // component and none follows the final item.
    size_t placed = 0;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        placeKnob (i);
        if (++placed < total)
            gap();
    }

    for (size_t i = 0; i < customComponents.size(); ++i)
    {
        placeCustom (i);
        if (++placed < total)
            gap();
    }
}

void InnerRowComponent::shareTitleHeight()
{
    // Changing a limit below can make a knob report a new layout and call back into this method;
    // the flag stops that recursion.
    if (sharingTitleHeight)
        return;
    const juce::ScopedValueSetter<bool> sharing (sharingTitleHeight, true);

    // Each title's own size first, then the smallest one-line size for all.
    for (auto& knob : knobs)
        knob->setTitleHeightLimit (14.0f);
    // Starting again from 14 lets titles grow back after the row widens. Sizes of 14, 11.5 and 13
    // give 11.5; knobs without width have no usable layout yet and are left out.
    float shared = 14.0f;
    for (auto& knob : knobs)
        if (! knob->isTitleOnTwoLines() && knob->getTitleText().isNotEmpty() && knob->getWidth() > 0)
            shared = juce::jmin (shared, knob->getTitleFontHeight());
    for (auto& knob : knobs)
        knob->setTitleHeightLimit (shared);
}
