#include "processor/JsonTextGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace json_text_guard_test
{
// Text nested deeper than the limit is refused, brackets inside strings do not count, and what
// is not a JSON document (including the framework parser's single-quoted strings) is invalid.
TEST (JsonTextGuard, NestingBeyondTheLimitIsRefused)
{
    using JsonTextGuard::Outcome;
    const auto nested = [] (int depth, const char* open, const char* close)
    { return juce::String::repeatedString (open, depth) + juce::String::repeatedString (close, depth); };

    struct Case
    {
        juce::String text;
        Outcome outcome;
    };

    const Case cases[] = {
        { R"({"current":{"a":[1,2,{"b":"[[[["}]}})", Outcome::parsed },
        { nested (64, "[", "]"), Outcome::parsed },
        { nested (65, "[", "]"), Outcome::refused },
        { nested (65, "{\"a\":", "}"), Outcome::refused },
        { "[" + juce::String::repeatedString ("\"[\",", 500) + "1]", Outcome::parsed }, // brackets inside strings
        { R"(["\"[[[", 1])", Outcome::parsed },                                          // an escaped quote
        { juce::String::repeatedString ("[", 500000), Outcome::refused },
        { "not json", Outcome::invalid },
        { R"({"a":'x'})", Outcome::invalid },
        { R"({"a":1} and more)", Outcome::parsed }, // text after the root is ignored
        { "", Outcome::parsed }, // JUCE reads empty text as a void value
    };

    for (const auto& c : cases)
    {
        juce::var value ("stale");
        EXPECT_EQ (JsonTextGuard::parse (c.text, value), c.outcome) << c.text.substring (0, 40);

        if (c.outcome != Outcome::parsed)
        {
            EXPECT_TRUE (value.isVoid());
        }
    }
}

TEST (JsonTextGuard, FilesBeyondTheSizeLimitOrMissingAreRefused)
{
    mendora::test::TemporaryHome home;
    const auto file = home.getFolder().getChildFile ("theme.json");
    juce::var value;

    EXPECT_EQ (JsonTextGuard::parse (file, value), JsonTextGuard::Outcome::refused);

    file.replaceWithText (R"({"current":{"pastelAmount":0.5}})");
    ASSERT_EQ (JsonTextGuard::parse (file, value), JsonTextGuard::Outcome::parsed);
    EXPECT_EQ ((double) value["current"]["pastelAmount"], 0.5);

    EXPECT_EQ (JsonTextGuard::parse (file, value, file.getSize() - 1), JsonTextGuard::Outcome::refused);
    EXPECT_TRUE (value.isVoid());
}

// Strings as the reference table writes them: printable ASCII as it is, every other character
// (and the quote and backslash) as \u{HEX}.
juce::String canonicalString (const juce::String& text)
{
    juce::String out ("\"");
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            out << juce::String::charToString (c);
        else
            out << "\\u{" << juce::String::toHexString ((int) c).toUpperCase() << "}";
    }
    return out + "\"";
}

juce::String canonical (const juce::var& value)
{
    if (value.isVoid())
        return "null";
    if (value.isBool())
        return (bool) value ? "true" : "false";
    if (value.isInt() || value.isInt64())
        return juce::String ((juce::int64) value);
    if (value.isDouble())
        return juce::String::formatted ("%.17g", (double) value);
    if (value.isString())
        return canonicalString (value.toString());

    juce::StringArray parts;
    if (auto* array = value.getArray())
    {
        for (const auto& element : *array)
            parts.add (canonical (element));
        return "[" + parts.joinIntoString (",") + "]";
    }

    for (const auto& property : value.getDynamicObject()->getProperties())
        parts.add (canonicalString (property.name.toString()) + ":" + canonical (property.value));
    return "{" + parts.joinIntoString (",") + "}";
}

// The reader against a reference it shares no code with: tests/data/json/verdicts.txt holds
// random documents, most of them damaged, and what Python's json module reads from each
// (written by make_verdicts.py beside it). A document is read exactly when the reference reads
// it, to the same value; one nested too deeply is refused.
TEST (JsonTextGuard, ReadsWhatAnIndependentParserReads)
{
    const auto table = juce::File (MENDORA_TEST_DATA_DIR).getChildFile ("json/verdicts.txt");
    juce::StringArray lines;
    lines.addLines (table.loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_GT (lines.size(), 500);

    for (const auto& line : lines)
    {
        const auto fields = juce::StringArray::fromTokens (line, "\t", {});
        ASSERT_GE (fields.size(), 2) << line;

        juce::MemoryBlock bytes;
        bytes.loadFromHexString (fields[1]);
        const auto text = juce::String::fromUTF8 ((const char*) bytes.getData(), (int) bytes.getSize());
        const auto shown = text.substring (0, 60).toStdString();

        juce::var value ("stale");
        const auto outcome = JsonTextGuard::parse (text, value);

        if (fields[0] == "parsed")
        {
            ASSERT_EQ (outcome, JsonTextGuard::Outcome::parsed) << shown;
            EXPECT_EQ (canonical (value), fields[2]) << shown;
        }
        else if (fields[0] == "deep")
        {
            EXPECT_EQ (outcome, JsonTextGuard::Outcome::refused) << shown;
            EXPECT_TRUE (value.isVoid());
        }
        else
        {
            // A damaged text may also be refused when it nests too deeply before the damage.
            EXPECT_NE (outcome, JsonTextGuard::Outcome::parsed) << shown;
            EXPECT_TRUE (value.isVoid());
        }
    }
}

// Every file the program keeps is written by the framework's JSON writer, in both layouts:
// whatever it writes reads back as the same value, including the control characters it
// escapes in its own way ("\a") and characters outside the basic plane (surrogate pairs).
TEST (JsonTextGuard, WhatTheWriterWritesReadsBack)
{
    juce::String controls;
    for (juce::juce_wchar c = 1; c < 0x20; ++c)
        controls += juce::String::charToString (c);

    auto* object = new juce::DynamicObject();
    juce::var root (object);
    object->setProperty ("controls", controls);
    object->setProperty ("text", juce::String (juce::CharPointer_UTF8 ("q\"uote \\ \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8e\xa7 \\a")));
    const juce::Array<juce::var> numbers { juce::var (0),      juce::var (-17),    juce::var ((juce::int64) 1 << 40),
                                           juce::var (0.5),    juce::var (-1.0e-3), juce::var (123456.789),
                                           juce::var (true),   juce::var (false),  juce::var() };
    object->setProperty ("numbers", numbers);
    juce::var nested = juce::Array<juce::var>();
    for (int level = 1; level < JsonTextGuard::maxNestingDepth - 1; ++level)
        nested = juce::Array<juce::var> { nested };
    object->setProperty ("nested", nested);

    for (const bool oneLine : { false, true })
    {
        const auto written = juce::JSON::toString (root, oneLine);
        juce::var value;
        ASSERT_EQ (JsonTextGuard::parse (written, value), JsonTextGuard::Outcome::parsed) << written.substring (0, 200);
        EXPECT_EQ (canonical (value), canonical (root));
        EXPECT_EQ (value["controls"].toString(), controls);
    }
}

// Deep nesting in every place the old hand-written scan misjudged or a recursive parser would
// follow: plain, behind a single-quoted string holding a double quote, inside strings, and
// unterminated. Read on a thread with a small stack, where a recursive descent of even a few
// thousand levels would crash.
TEST (JsonTextGuard, DeepNestingNeverCrashesEvenOnASmallStack)
{
    using JsonTextGuard::Outcome;
    constexpr int levels = 300000;
    const auto opens = juce::String::repeatedString ("[", levels);
    const auto closes = juce::String::repeatedString ("]", levels);

    struct Case
    {
        juce::String text;
        Outcome outcome;
    };

    const std::vector<Case> cases {
        { opens + closes, Outcome::refused },
        { juce::String::repeatedString ("{\"a\":", levels) + "1" + juce::String::repeatedString ("}", levels), Outcome::refused },
        { R"({"current":'"',"userSlots":)" + opens + closes + "}", Outcome::invalid },
        { R"({"current":"\"","userSlots":)" + opens + closes + "}", Outcome::refused },
        { "[\"" + opens + "\"," + opens + closes + "]", Outcome::refused },
        { "[\"" + opens + closes + "\"]", Outcome::parsed },
        { opens, Outcome::refused },
        { juce::String::repeatedString ("[1,", levels), Outcome::refused },
    };

    struct ParseThread : juce::Thread
    {
        explicit ParseThread (const std::vector<Case>& c) : juce::Thread ("small stack json", 128 * 1024), cases (c) {}
        void run() override
        {
            for (const auto& c : cases)
            {
                juce::var value;
                outcomes.push_back (JsonTextGuard::parse (c.text, value));
            }
        }
        const std::vector<Case>& cases;
        std::vector<Outcome> outcomes;
    } thread (cases);

    ASSERT_TRUE (thread.startThread());
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
    ASSERT_EQ (thread.outcomes.size(), cases.size());

    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (thread.outcomes[i], cases[i].outcome) << "case " << i;
}
} // namespace json_text_guard_test
