#include "ui/foundation/DisplayCase.h"

#include <vector>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <locale.h>
 #include <wctype.h>
 #if JUCE_MAC
  #include <xlocale.h>
 #endif
#endif

namespace DisplayCase
{
namespace
{
#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
/** A UTF-8 character-class locale made once for the process and never installed: towupper_l
    reads its case tables without touching the global or the thread's locale. Null when the
    system has none of these locales. */
locale_t unicodeCaseLocale()
{
    static const locale_t locale = []
    {
        for (auto* name : { "C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8" })
            if (auto made = newlocale (LC_CTYPE_MASK, name, (locale_t) nullptr))
                return made;
        return (locale_t) nullptr;
    }();
    return locale;
}
#endif

juce::juce_wchar upperOf (juce::juce_wchar c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? (juce::juce_wchar) (c - ('a' - 'A')) : c;

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    if (auto locale = unicodeCaseLocale())
        return (juce::juce_wchar) towupper_l ((wint_t) c, locale);
#endif
    return juce::CharacterFunctions::toUpperCase (c);
}
} // namespace

juce::String toUpper (const juce::String& text)
{
    std::vector<juce::juce_wchar> characters;
    characters.reserve ((size_t) text.length() + 1);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        characters.push_back (upperOf (p.getAndAdvance()));

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
} // namespace DisplayCase
