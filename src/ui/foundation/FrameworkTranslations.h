#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** Texts that JUCE's own components show (the standalone program's audio device selector)
    reach the interface language through juce::LocalisedStrings: each English text the
    framework passes to TRANS has a key in the locale tables. */
namespace FrameworkTranslations
{
struct Entry
{
    const char* english; // as the framework writes it
    const char* key;     // its text in the locale tables
};

const std::vector<Entry>& entries();

/** Installs the framework's translations for a language, the texts read through the lookup
    (the locale manager's table); English removes them, so the framework's texts stand. The
    framework reads them when it builds its components: those already built keep theirs. */
void install (const juce::String& languageCode, const std::function<juce::String (const juce::String& key)>& lookup);
} // namespace FrameworkTranslations
