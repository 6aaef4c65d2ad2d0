#include "processor/JsonTextGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace json_text_guard_test
{
// JUCE's JSON parser recurses once per nesting level: text nested deeper than the limit is
// refused before it reaches the parser; everything else parses as juce::JSON would.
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

// Random brackets, quotes, escapes and separators: the guard and the parser behind it never
// crash, and nothing deeper than the limit is parsed.
TEST (JsonTextGuard, FuzzedTextNeverReachesTheParserTooDeep)
{
    std::mt19937 random (38);
    const char alphabet[] = "[]{}\"\\:,1a ";

    for (int round = 0; round < 2000; ++round)
    {
        juce::String text;
        const auto length = (int) (random() % 4000);

        for (int i = 0; i < length; ++i)
        {
            // Mostly opening brackets, so deep nesting is common.
            const auto pick = random() % 3 == 0 ? alphabet[random() % (sizeof (alphabet) - 1)] : (random() % 2 ? '[' : '{');
            text << juce::String::charToString ((juce::juce_wchar) (unsigned char) pick);
        }

        juce::var value;
        const auto outcome = JsonTextGuard::parse (text, value);

        if (outcome == JsonTextGuard::Outcome::parsed)
        {
            EXPECT_TRUE (JsonTextGuard::isSafeToParse (text));
        }
    }
}
} // namespace json_text_guard_test
