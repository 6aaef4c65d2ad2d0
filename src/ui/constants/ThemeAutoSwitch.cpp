/*
 * Defines the identifier in one place, so all users share one object.
 */
#include "ui/constants/ThemeAutoSwitch.h"

namespace ThemeAutoSwitch
{
const juce::Identifier kModeProperty { "theme_auto_mode" };
} // namespace ThemeAutoSwitch
