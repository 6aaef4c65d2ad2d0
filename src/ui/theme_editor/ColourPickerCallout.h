#pragma once

#include "ui/foundation/ThemeRefreshable.h"
#include "ui/theme_editor/ThemeEditorSliderLookAndFeel.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <vector>

namespace ThemeEditor
{
/** The framed colour selector a colour row opens inside the theme editor. Every change in the
    selector goes straight to the callback, always opaque; the X button asks to be dismissed. It
    follows the theme while open: its texts stay readable on its own background. */
class ColourPickerCallout : public juce::Component,
                            public juce::ChangeListener,
                            public Theme::ThemeRefreshable
{
public:
    static constexpr int defaultWidth = 280, defaultHeight = 350;

    ColourPickerCallout (juce::Colour initialColour, std::function<void (juce::Colour)> colourCallback);
    ~ColourPickerCallout() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** The selector's background, its slider names, value boxes, tracks and thumbs, and the X
        button from the current palette; texts made readable on the selector's background. */
    void refreshThemeColours() override;

    std::function<void()> onDismiss;
    SliderLookAndFeel sliderLook;
    juce::ColourSelector selector;
    juce::TextButton closeButton { "X" };
    std::function<void (juce::Colour)> onColourChanged;

private:
    /** The selector's red, green and blue sliders (and its hidden alpha one). */
    std::vector<juce::Slider*> sliders();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourPickerCallout)
};

/** The themed rounded backdrop of the theme editor and its picker: a dialog fill, a radial
    glow from the centre and a gradient outline. */
void paintThemeEditorBackdrop (juce::Graphics& g, juce::Rectangle<int> bounds);
} // namespace ThemeEditor
