#pragma once

#include "ui/foundation/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One-line selector: a pill divided into text segments, exactly one of them selected. A
    click that changes the selection reports the new index. */
class SegmentedPillControl : public juce::Component,
                             public juce::SettableTooltipClient,
                             public Theme::ThemeRefreshable
{
public:
    SegmentedPillControl();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void refreshThemeColours() override { repaint(); }

    std::function<void (int)> onSelectionChanged;

    /** One rectangle per label, left to right, spanning the full width. */
    juce::Array<juce::Rectangle<float>> segmentRects() const;

    void setSegments (const juce::StringArray& labels)
    {
        segments = labels;
        selectedIndex = clampIndex (selectedIndex);
        repaint();
    }
    void setSelectedIndex (int index)
    {
        selectedIndex = clampIndex (index);
        repaint();
    }
    void setFontHeight (float height) { fontHeight = height; repaint(); }
    int getPreferredWidth() const;

    int getSelectedIndex() const { return selectedIndex; }
    int getHoveredIndex() const { return hoveredIndex; }
    const juce::StringArray& getSegments() const { return segments; }

    /** Natural width of a label: its width rounded up plus the padding on both sides. */
    int naturalWidth (const juce::String& label) const;

private:
    int clampIndex (int index) const
    {
        if (segments.size() < 2 || index < 0)
            return 0;
        return juce::jmin (index, segments.size() - 1);
    }
    int segmentAt (juce::Point<float> p) const;

    juce::StringArray segments;
    int selectedIndex = 0;
    int hoveredIndex = -1;
    float fontHeight = 13.0f;
    int horizontalPadding = 14;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedPillControl)
};
