#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drawers' scrolling areas: no visible scroll bars, vertical scrolling by wheel and drag. */
namespace MobileScrollBarStyle
{
/** Hides both scroll bars (transparent, click-through) and keeps vertical scrolling. */
void applyToViewport (juce::Viewport& viewport);
} // namespace MobileScrollBarStyle
