#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

/** The locale tables as the tests see them: the seven embedded JSON tables, their source files
    and every static seven-language text table, for the consistency and glyph tests. */
namespace mendora::test::locales
{
using Table = std::map<juce::String, juce::String>;

/** The language codes in the order of the static tables (en, ru, jp, pt, de, es, fr). */
const juce::StringArray& languageCodes();

/** The embedded table of a language, parsed as the locale manager parses it (empty when there
    is no such resource or it does not parse). */
Table embeddedTable (const juce::String& code);

/** The bytes compiled into the program for a language (empty when there is none). */
juce::MemoryBlock embeddedBytes (const juce::String& code);

/** The table's file in the source tree, resources/locales/<code>.json. */
juce::File sourceFile (const juce::String& code);

/** The project's source folder (where src/ and resources/ live). */
juce::File projectFolder();

struct StaticTable
{
    const char* family;         // "LocaleStrings" or "TooltipStrings"
    const char* name;           // the table's name after the family
    const char* const* texts;   // seven entries in language order
    bool sharesLocaleKey;       // the name is also a key of the JSON tables, with the same texts
};

/** Every static text table of the program. */
const std::vector<StaticTable>& staticTables();
} // namespace mendora::test::locales
