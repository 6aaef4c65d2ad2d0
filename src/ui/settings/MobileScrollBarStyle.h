#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drawers' scrolling areas: no visible scroll bars, vertical scrolling by wheel and drag. */
namespace MobileScrollBarStyle
{
/** The bar thickness for the panels that do show a thin vertical bar (the colour panel). */
inline constexpr int thickness = 6;

/** Hides both scroll bars (transparent, click-through) and keeps vertical scrolling. */
void applyToViewport (juce::Viewport& viewport);
} // namespace MobileScrollBarStyle
