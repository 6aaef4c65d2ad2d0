/*
 * Checks that the interface texts exist and agree in seven languages, both in the JSON locale
 * tables and in the static C++ text tables. Helpers gather the keys in use, from a fixture list
 * and from a regex scan of the sources, and the placeholders inside a text; the tests then hold
 * each table against those keys and against English. One language index is used across
 * languageCodes(), languageNames and the texts of a static table, with English at 0, so their
 * orders must stay the same. The last test loads the tables through the shared LocaleManager and
 * puts it back to English.
 */
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace locale_tables_test
{
using namespace mendora::test::locales;

// Indexed with the same number as languageCodes(), so the order must match. Each name must appear
// in the "_comment" entry of its table.
const char* const languageNames[] = { "English", "Russian", "Japanese", "Portuguese", "German", "Spanish", "French" };

juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

// The keys listed in the committed fixture: what the interface is known to fetch.
std::set<juce::String> listedKeys()
{
    std::set<juce::String> keys;
    juce::StringArray lines;
    // A file that cannot be read yields an empty text and so an empty set; the minimum size
    // asserted in EveryLookedUpKeyHasATextInAllSevenLanguages catches that.
    lines.addLines (mendora::test::testDataFolder().getChildFile ("locales/looked_up_keys.txt").loadFileAsString());

    for (auto line : lines)
    {
        line = line.trim();

        if (line.isNotEmpty() && ! line.startsWithChar ('#'))
            keys.insert (line);
    }

    return keys;
}

// Keys that the program's own sources pass to the locale manager as literals, or keep as key
// constants in a namespace whose name ends in "Keys", so that new code is covered without
// anyone remembering to extend the fixture.
std::set<juce::String> keysLookedUpInSources()
{
    // Matches only when a literal directly follows the parenthesis: getString ("a_b") is found,
    // getString (prefix + "a_b") is not. Keys put together at run time therefore have to be listed
    // in the fixture.
    static const std::regex direct (R"re(\bgetString\s*\(\s*"([^"\\]*)")re");
    // The part before the comma may hold no parentheses or semicolons, which keeps a match inside
    // one call. A call whose earlier argument is itself a function call is not picked up.
    static const std::regex throughLookup (R"re(\blookUpText\s*\([^;()]*,\s*"([^"\\]*)")re");
    // The captured body ends at the first closing brace, so constants that follow a braced
    // initialiser in the same namespace fall outside the scan.
    static const std::regex keyNamespace (R"re(namespace\s+\w*Keys\s*\{([^}]*)\})re");
    // Only lower-case words joined by underscores count as keys, so "import_title" is taken while
    // "title" and "Import title" are passed over.
    static const std::regex keyLiteral (R"re("([a-z][a-z0-9]*(?:_[a-z0-9]+)+)")re");

    std::set<juce::String> keys;
    // Adds group 1 of each match. The regex iterator points into the text it was given, so that
    // string must live until the loop ends; the temporary passed for a namespace body below does,
    // as it lasts for the whole call.
    const auto collect = [&keys] (const std::string& text, const std::regex& pattern)
    {
        for (std::sregex_iterator it (text.begin(), text.end(), pattern), end; it != end; ++it)
            keys.insert (juce::String ((*it)[1].str()));
    };

    for (const auto& entry : juce::RangedDirectoryIterator (projectFolder().getChildFile ("src"), true, "*.h;*.cpp"))
    {
        const auto text = entry.getFile().loadFileAsString().toStdString();
        collect (text, direct);
        collect (text, throughLookup);

        // Works in two stages: first find a key namespace, then collect literals only within its
        // body. Searching whole files for keyLiteral would also take in snake-case strings that
        // have nothing to do with locales.
        for (std::sregex_iterator it (text.begin(), text.end(), keyNamespace), end; it != end; ++it)
            collect ((*it)[1].str(), keyLiteral);
    }

    return keys;
}

// Returns the placeholders sorted and with repeats kept. A translation may thus change their order
// but not drop or double one: "{b} {a} {a}" gives {a}, {a}, {b}.
std::vector<juce::String> placeholdersOf (const juce::String& text)
{
    // Accepts names and numbers alike, such as {count} and {0}, but no blanks inside the braces.
    static const std::regex placeholder (R"(\{[A-Za-z0-9_]+\})");
    const auto raw = text.toStdString();
    std::vector<juce::String> found;

    for (std::sregex_iterator it (raw.begin(), raw.end(), placeholder), end; it != end; ++it)
        found.push_back (juce::String (it->str()));

    std::sort (found.begin(), found.end());
    return found;
}

// What a translation must keep from its English text: the placeholders the caller replaces,
// the line breaks the dialogs lay out, and blanks at either end that fragments are joined by.
void expectSameShape (const juce::String& english, const juce::String& translation, const juce::String& where)
{
    EXPECT_EQ (placeholdersOf (translation), placeholdersOf (english)) << where << ": " << translation;
    EXPECT_EQ (translation.retainCharacters ("\n").length(), english.retainCharacters ("\n").length()) << where;
    // The number of leading blanks is the length lost by trimming: " LUFS" has 5 characters, 4
    // after trimStart, so 1 blank. The next line does the same for the end.
    EXPECT_EQ (translation.length() - translation.trimStart().length(), english.length() - english.trimStart().length()) << where;
    EXPECT_EQ (translation.length() - translation.trimEnd().length(), english.length() - english.trimEnd().length()) << where;
}

TEST (LocaleTableFiles, AreFlatUtf8ObjectsWithOneEntryALineAndTwoSpaceIndent)
{
    // Describes one whole entry line: exactly two spaces, key, colon, one space, value, optional
    // comma. Inside the value a backslash takes the next character with it, so an escaped quote
    // does not end the text.
    static const std::regex entryLine (R"re(^  "([a-z_][a-z0-9_]*)": "((?:[^"\\]|\\.)*)"(,?)$)re");

    for (int language = 0; language < 7; ++language)
    {
        const auto code = languageCodes()[language];
        SCOPED_TRACE (code.toStdString());

        juce::MemoryBlock bytes;
        ASSERT_TRUE (sourceFile (code).loadFileAsData (bytes));
        ASSERT_GT (bytes.getSize(), 3u);
        // As the embedded copy must equal the source file byte for byte, the checks on bytes below
        // hold for both.
        EXPECT_TRUE (bytes == embeddedBytes (code)) << "the program embeds the file as it is";

        const auto* data = static_cast<const char*> (bytes.getData());
        // The casts are needed because plain char may be signed, in which case it could never
        // equal 0xef. The size check above makes both indexes valid.
        EXPECT_FALSE ((unsigned char) data[0] == 0xef && (unsigned char) data[1] == 0xbb) << "byte-order mark";
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (data, (int) bytes.getSize()));
        EXPECT_EQ (std::count (data, data + bytes.getSize(), '\r'), 0);
        EXPECT_EQ (data[bytes.getSize() - 1], '\n');

        juce::StringArray lines;
        // Without trimEnd the final newline would add an empty last line, and the check for the
        // closing brace would look at that instead.
        lines.addTokens (juce::String::fromUTF8 (data, (int) bytes.getSize()).trimEnd(), "\n", {});
        // The smallest valid file has four lines: the two braces, "_comment" and "_version".
        ASSERT_GE (lines.size(), 4);
        EXPECT_EQ (lines[0], "{");
        EXPECT_EQ (lines[lines.size() - 1], "}");

        std::vector<juce::String> keys;
        for (int i = 1; i < lines.size() - 1; ++i)
        {
            std::smatch match;
            const auto line = lines[i].toStdString();
            ASSERT_TRUE (std::regex_match (line, match, entryLine)) << "line " << i + 1 << ": " << line;
            // Every entry but the last needs a comma. With four lines the entries are at 1 and 2:
            // 1 < 2 asks for a comma, 2 < 2 forbids it.
            EXPECT_EQ (match[3].str() == ",", i < lines.size() - 2) << "line " << i + 1;
            keys.push_back (juce::String (match[1].str()));
        }

        ASSERT_GE (keys.size(), 2u);
        EXPECT_EQ (keys[0], "_comment");
        EXPECT_EQ (keys[1], "_version");
        // Repeats have to be looked for in the raw lines, because a parsed object keeps one value
        // per name.
        EXPECT_EQ (std::set<juce::String> (keys.begin(), keys.end()).size(), keys.size()) << "a key appears twice";

        // Parsing the whole text again with the JSON reader confirms that the line pattern and a
        // real parser see the same number of entries.
        const auto parsed = juce::JSON::parse (juce::String::fromUTF8 (data, (int) bytes.getSize()));
        auto* object = parsed.getDynamicObject();
        ASSERT_NE (object, nullptr);
        EXPECT_EQ ((size_t) object->getProperties().size(), keys.size());

        for (const auto& property : object->getProperties())
            EXPECT_TRUE (property.value.isString()) << property.name.toString();

        const auto table = embeddedTable (code);
        EXPECT_EQ (table.at ("_comment"), juce::String ("ZARO Studio Limiter - ") + languageNames[language] + " Locale");
        EXPECT_EQ (table.at ("_version"), "1.0.0");
    }
}

TEST (LocaleTableKeys, TheSourceScanSeesKeyConstantsAndDirectLookups)
{
    const auto scanned = keysLookedUpInSources();

    // The correction import keeps its keys as constants; if the scan stops seeing them it has
    // stopped working and would wave new keys through.
    for (auto* key : { "postdspeqpanel_import_file_missing", "postdspeqpanel_import_dialog_title" })
        EXPECT_EQ (scanned.count (key), 1u) << key;

    // The patterns for direct calls also match an empty literal, so a lookup with "" anywhere in
    // the sources is reported here.
    for (const auto& key : scanned)
        EXPECT_FALSE (key.isEmpty());
}

TEST (LocaleTableKeys, EveryLookedUpKeyHasATextInAllSevenLanguages)
{
    auto keys = listedKeys();
    // A lower bound on the fixture: if the list were missing or cut short, the loops below would
    // pass with too few keys to check.
    ASSERT_GE (keys.size(), 389u);

    for (const auto& key : keysLookedUpInSources())
        keys.insert (key);

    for (const auto& code : languageCodes())
    {
        const auto table = embeddedTable (code);
        ASSERT_FALSE (table.empty()) << code;

        for (const auto& key : keys)
        {
            const auto found = table.find (key);
            // Must stop the test, because found is dereferenced on the next line. Only the first
            // missing key is therefore reported in a run.
            ASSERT_NE (found, table.end()) << code << ": " << key;
            EXPECT_TRUE (found->second.trim().isNotEmpty()) << code << ": " << key;
        }
    }
}

// Compares in both directions, key by key, so that a failure names the key and the language
// instead of just showing two unequal sets.
TEST (LocaleTableKeys, EveryTableHoldsExactlyTheEnglishKeys)
{
    const auto english = embeddedTable ("en");
    // With an empty English table the second inner loop would have nothing to check.
    ASSERT_FALSE (english.empty());

    for (const auto& code : languageCodes())
    {
        const auto table = embeddedTable (code);

        for (const auto& [key, text] : table)
            EXPECT_EQ (english.count (key), 1u) << code << " has a key English lacks: " << key;

        for (const auto& [key, text] : english)
            EXPECT_EQ (table.count (key), 1u) << code << " lacks " << key;
    }
}

TEST (LocaleTableTexts, TranslationsKeepPlaceholdersLineBreaksAndEdgeBlanks)
{
    const auto english = embeddedTable ("en");

    for (const auto& code : languageCodes())
        for (const auto& [key, text] : embeddedTable (code))
            if (english.count (key) != 0)
                expectSameShape (english.at (key), text, code + ": " + key);

    // Language 0 is English itself, so the comparison starts at 1. Null texts are passed over here
    // and reported by EveryEntryOfEveryTableIsPresentAndNotEmpty.
    for (const auto& table : staticTables())
        for (int language = 1; language < 7; ++language)
            if (table.texts[0] != nullptr && table.texts[language] != nullptr)
                expectSameShape (utf8 (table.texts[0]), utf8 (table.texts[language]),
                                 juce::String (table.family) + "::" + table.name + " " + languageCodes()[language]);
}

TEST (LocaleTableTexts, PlaceholdersAndFragmentsTheCallersRelyOn)
{
    // The expected lists below are in sorted order because placeholdersOf sorts them; they say
    // nothing about the order within the text.
    const auto english = embeddedTable ("en");

    // Checked against English so the shape test above carries them into every language.
    EXPECT_EQ (placeholdersOf (english.at ("migration_result_summary")),
               (std::vector<juce::String> { "{failed}", "{migrated}", "{skipped}" }));
    EXPECT_EQ (placeholdersOf (english.at ("manual_not_available_message")), std::vector<juce::String> { "{language}" });
    EXPECT_EQ (placeholdersOf (english.at ("presetpanel_load_error_failed")), std::vector<juce::String> { "{name}" });
    EXPECT_EQ (placeholdersOf (english.at ("migration_pill_tooltip_ready")), std::vector<juce::String> { "{count}" });
    EXPECT_EQ (placeholdersOf (english.at ("presetdialog_delete_confirmation_message")), std::vector<juce::String> { "{0}" });

    // The version check appends the status digits or the exception's message directly.
    for (const auto& code : languageCodes())
    {
        const auto table = embeddedTable (code);

        for (auto* key : { "version_check_service_error", "version_check_exception", "update_version_prefix" })
            EXPECT_TRUE (table.at (key).endsWithChar (' ')) << code << ": " << key;
    }
}

TEST (LocaleTableTexts, TechnicalTermsStayTheSameInEveryLanguage)
{
    const auto english = embeddedTable ("en");

    // Whole terms that a translation carries over unchanged wherever the English text has them.
    const juce::StringArray terms { "LUFS", "LRA", "FIR", "SOS", "dB", "Hz", "kHz", "FFT", "PostDSPEQ", "Post-DSP EQ",
                                    "AutoEQ", "Equalizer APO", "ZARO", "Mendora", "ITU-R BS.1770", "CSV" };
    // Finds a term only where no letter touches it on either side, so "Hz" is not found in "kHz".
    // Digits do not count as letters, so "48kHz" contains "kHz".
    const auto containsTerm = [] (const juce::String& text, const juce::String& term)
    {
        // Goes on one character after a rejected hit, since a later occurrence may stand alone: in
        // "kHz or Hz" the second one counts.
        for (int at = text.indexOf (term); at >= 0; at = text.indexOf (at + 1, term))
        {
            // The start of the text counts as a blank. At the end, the index equals the length and
            // reads the terminating null, which is not a letter.
            const juce::juce_wchar before = at > 0 ? text[at - 1] : (juce::juce_wchar) ' ';
            const juce::juce_wchar after = text[at + term.length()];

            if (! juce::CharacterFunctions::isLetter (before) && ! juce::CharacterFunctions::isLetter (after))
                return true;
        }

        return false;
    };

    // Names and units that are the same text in every table.
    const auto staysEnglish = [] (const juce::String& key)
    {
        // The tooltip shares the prefix of the style names but is left out, so its text may differ
        // between languages.
        return (key.startsWith ("colorpanel_background_style_") && key != "colorpanel_background_style_tooltip")
            || key.startsWith ("spectrogram_window_")
            || juce::StringArray { "loudnessmeter_lufs", "loudnessmeter_lra", "loudnessmeter_lu", "postdspeqpanel_filter_fir",
                                   "postdspeqpanel_filter_sos", "postdspeqpanel_title", "topbarpanel_plugin_title_postdspeq",
                                   "windowbuttonpanel_spectrum", "_version" }.contains (key);
    };

    for (const auto& code : languageCodes())
    {
        for (const auto& [key, text] : embeddedTable (code))
        {
            if (english.count (key) == 0)
                continue; // reported by the key-set test

            const auto& source = english.at (key);

            if (staysEnglish (key))
            {
                EXPECT_EQ (text, source) << code << ": " << key;
            }

            // Works one way only: a term in the English text must be in the translation, but a
            // translation may use a term that English does not.
            for (const auto& term : terms)
                if (containsTerm (source, term))
                {
                    EXPECT_TRUE (containsTerm (text, term)) << code << ": " << key << " lost " << term << ": " << text;
                }
        }
    }
}

TEST (StaticTextTableContents, EveryEntryOfEveryTableIsPresentAndNotEmpty)
{
    // An exact count, so adding or removing a table means changing this number too.
    EXPECT_EQ (staticTables().size(), 182u);

    for (const auto& table : staticTables())
        for (int language = 0; language < 7; ++language)
        {
            // Asserts before the pointer goes to utf8, which builds a string from it.
            ASSERT_NE (table.texts[language], nullptr) << table.family << "::" << table.name << " " << languageCodes()[language];
            EXPECT_TRUE (utf8 (table.texts[language]).trim().isNotEmpty()) << table.family << "::" << table.name;
        }
}

TEST (StaticTextTableContents, SharedKeysCarryExactlyTheLocaleTableTexts)
{
    // Loads each table once, in the order of languageCodes(), so that the language index below
    // picks the matching one.
    std::vector<Table> tables;
    for (const auto& code : languageCodes())
        tables.push_back (embeddedTable (code));

    int shared = 0;

    for (const auto& table : staticTables())
    {
        if (! table.sharesLocaleKey)
            continue;

        ++shared;

        for (int language = 0; language < 7; ++language)
        {
            const auto found = tables[(size_t) language].find (table.name);
            ASSERT_NE (found, tables[(size_t) language].end()) << languageCodes()[language] << " lacks " << table.name;
            EXPECT_EQ (utf8 (table.texts[language]), found->second) << "LocaleStrings::" << table.name << " " << languageCodes()[language];
        }
    }

    // Guards the sharesLocaleKey flag: a table that lost it would just be skipped above, and its
    // texts could drift from the JSON without a failure.
    EXPECT_EQ (shared, 134);
}

// A table added to the program must be added to the registry the checks above walk.
TEST (StaticTextTableContents, TheRegistryListsEveryDeclaredTable)
{
    // Captures the name between the fixed declaration text and the opening bracket. The spacing is
    // literal, so declarations in the headers must keep this form to be counted.
    static const std::regex declaration (R"(extern const char\* const (\w+)\[)");

    for (auto* family : { "LocaleStrings", "TooltipStrings" })
    {
        const auto header = projectFolder().getChildFile ("src/ui/foundation").getChildFile (juce::String (family) + ".h").loadFileAsString().toStdString();
        std::set<std::string> declared, listed;

        for (std::sregex_iterator it (header.begin(), header.end(), declaration), end; it != end; ++it)
            declared.insert ((*it)[1].str());

        for (const auto& table : staticTables())
            if (juce::String (table.family) == family)
                listed.insert (table.name);

        // Comparing whole sets catches both a declared table that is not registered and a
        // registered name that the header does not declare.
        EXPECT_EQ (listed, declared) << family;
    }
}

TEST (EmbeddedLocaleTables, TheLocaleManagerLoadsEachLanguageByItsCode)
{
    auto& manager = LocaleManager::getInstance();
    manager.setTableSource ({});

    for (const auto& code : languageCodes())
    {
        const auto table = embeddedTable (code);
        // Passes the code in upper case, whereas embeddedTable gets it as listed, so the manager
        // must find the table regardless of case.
        manager.loadLocale (code.toUpperCase());

        EXPECT_EQ (manager.getCurrentLocale(), code.toUpperCase());
        EXPECT_EQ (manager.getString ("_comment"), table.at ("_comment"));
        EXPECT_EQ (manager.getString ("presetdialog_delete_confirmation_message"), table.at ("presetdialog_delete_confirmation_message"));
        EXPECT_EQ (manager.getString ("copyright_notice"), manager.getProductCopyrightString ("editor_copyright"));
    }

    // The manager is a single instance for the whole process and the loop leaves it in the last
    // language; tests that run later would otherwise start from there.
    manager.initialize ("en");
    mendora::test::pumpMessages (20);
}
} // namespace locale_tables_test
