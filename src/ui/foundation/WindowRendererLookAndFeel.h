#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The framework's default look, with the window's picture painted by WindowRenderer: set on a
    top-level window, every repaint of it draws cached pictures and image frames by row loops. */
class WindowRendererLookAndFeel : public juce::LookAndFeel_V4
{
public:
    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& imageToRenderOn, juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& initialClip) override;
};
