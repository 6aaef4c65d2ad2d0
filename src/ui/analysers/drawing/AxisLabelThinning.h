#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Keeps the axis labels of a small plot from running into each other ("100200", "-20-40"):
    of the candidate labels, the ones drawn are chosen in priority order, each only when its
    text keeps clear of every label already chosen. Callers give each axis's two end labels
    the first priority, so the ends are drawn and the labels in between give way. */
namespace AxisLabelThinning
{
/** One label: its text, the box it is drawn in and how it sits there, its priority (lower is
    chosen earlier; equal priorities keep their order) and the axis it belongs to (the
    caller's own numbering, for telling the kept labels apart). */
struct Label
{
    juce::String text;
    juce::Rectangle<int> box;
    juce::Justification justification = juce::Justification::centred;
    int priority = 0;
    int axis = 0;
};

/** Space that must stay between the texts of two drawn labels side by side, in pixels. One
    above the other, their line boxes may touch: a line box already holds the font's leading. */
constexpr float horizontalGap = 3.0f;
constexpr float verticalGap = 0.0f;

/** The labels to draw, in their given order, when drawn in the font. */
std::vector<Label> keepClear (std::vector<Label> labels, const juce::Font& font);

/** Where a label's text lies: its width in the font and the font's height, placed in the box
    as the justification places it. */
juce::Rectangle<float> inkOf (const Label& label, const juce::Font& font);
} // namespace AxisLabelThinning
