#pragma once

#include "ui/foundation/ThemeSeeds.h"

#include <juce_core/juce_core.h>

/** The theme editor's stored theme: the file and the seed record format it is written in.
    (The editor panel itself joins this class later.) */
class ColorPanel
{
public:
    /** "color_theme.json" in the product's state folder. */
    static juce::File getThemeFile();

    /** Fills all eight seeds from a JSON object keyed by the seed names; missing or unreadable
        colours take the default seeds' colours, numbers are limited to their ranges and a
        non-number reads as 0. Returns false and leaves the seeds alone when the value is not
        an object. */
    static bool varToSeeds (const juce::var& value, Theme::ThemeSeeds& seeds);
};
