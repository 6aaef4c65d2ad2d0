#pragma once

// TEMPORARY branch-only stand-in until the real look-and-feel lands; deleted on merge.
#include <juce_gui_basics/juce_gui_basics.h>

class ZezUdeLookAndFeel : public juce::LookAndFeel_V4
{
};
