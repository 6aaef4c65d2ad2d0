/*
 * Defines the single page identifier that its header declares extern.
 */
#include "ui/constants/LibraryPages.h"

namespace LibraryPages
{
const juce::String presets { "presets" };
} // namespace LibraryPages
