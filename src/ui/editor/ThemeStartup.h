#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Brings the process-wide theme into step with a processor's main tree when an editor opens.
    The first editor of the process decides the seeds (stored properties, then the theme file,
    or the first-run set when neither exists); later editors copy the manager's seeds into
    their own tree. */
namespace ThemeStartup
{
void establishThemeSeeds (juce::ValueTree& state, const juce::File& themeFile);

/** The same, with the theme file of the theme editor. */
void establishThemeSeeds (juce::ValueTree& state);
} // namespace ThemeStartup
