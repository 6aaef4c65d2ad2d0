#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slim themed scroll bar of the drawers' scrolling areas. */
namespace MobileScrollBarStyle
{
inline constexpr int thickness = 6;

/** Vertical scrolling only, a thin bar in the palette's scroll-bar colours; call again after a
    theme change. */
void applyToViewport (juce::Viewport& viewport);
} // namespace MobileScrollBarStyle
