#pragma once

#include <juce_core/juce_core.h>

namespace ThemeAutoSwitch
{
/** The main parameter tree's property that the theme auto-switcher watches. */
extern const juce::Identifier kModeProperty;
} // namespace ThemeAutoSwitch
