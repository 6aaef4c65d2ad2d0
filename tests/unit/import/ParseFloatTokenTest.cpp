/*
 * Checks the two text rules beneath the import: reading one token as a float and cutting a line
 * into tokens. The number test runs a table of accepted and refused spellings. The splitter is
 * checked once by hand and then against JUCE's own tokeniser on random lines.
 */
#include "ui/correction/import/CorrectionTextRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parse_float_token_test
{
using CorrectionImport::parseFloatToken;
using CorrectionImport::splitCorrectionTokens;

struct TokenCase
{
    const char* token;
    bool reads;
    float value;
};

TEST (ParseFloatToken, ReadsOnlyWholeFiniteDecimalNumbers)
{
    // The last token is written as two literals because a hex escape would otherwise swallow the
    // digits 2 and 0 that follow it.
    const TokenCase cases[] = {
        { "1000", true, 1000.0f },
        { "  -3.5\t", true, -3.5f },
        { "+2", true, 2.0f },
        { "1e3", true, 1000.0f },
        { "2.5E-1", true, 0.25f },
        { ".5", true, 0.5f },
        { "7.", true, 7.0f },
        { "-0", true, 0.0f },
        { "3.4028234e38", true, 3.4028234e38f },
        { "", false, 0 },
        { "   ", false, 0 },
        { "100Hz", false, 0 },
        { "3dB", false, 0 },
        { "1,5", false, 0 },
        { "\"20\"", false, 0 },
        { "nan", false, 0 },
        { "NaN", false, 0 },
        { "inf", false, 0 },
        { "-infinity", false, 0 },
        { "+inf", false, 0 },
        { "1e39", false, 0 },      // beyond float: would become an infinite value
        { "-4e38", false, 0 },
        { "1e400", false, 0 },     // beyond double
        { "0x10", false, 0 },
        { "+-1", false, 0 },
        { "++1", false, 0 },
        { "+", false, 0 },
        { "-", false, 0 },
        { "1 2", false, 0 },
        { "abc", false, 0 },
        { "\xef\xbb\xbf" "20", false, 0 },
    };

    for (const auto& c : cases)
    {
        // No accepted token has the value 42, so the start value shows both a missing write on
        // success and an unwanted one on refusal.
        float value = 42.0f;
        const bool reads = parseFloatToken (juce::String::fromUTF8 (c.token), value);
        EXPECT_EQ (reads, c.reads) << "token [" << c.token << "]";

        if (c.reads)
            EXPECT_FLOAT_EQ (value, c.value) << "token [" << c.token << "]";
        else
            EXPECT_EQ (value, 42.0f) << "a refused token must leave the value alone: [" << c.token << "]";
    }
}

TEST (SplitCorrectionTokens, QuotesHoldDelimitersAndRunsCutOnce)
{
    // The run ",, \t" makes a single cut, the comma inside the quotes makes none, and the quotes
    // stay in the token.
    const auto tokens = splitCorrectionTokens ("  20,, \t-3 \"a, b\" ,", ",\t ");
    ASSERT_EQ (tokens.size(), 3);
    EXPECT_EQ (tokens[0], "20");
    EXPECT_EQ (tokens[1], "-3");
    EXPECT_EQ (tokens[2], "\"a, b\"");
}
// The byte-level splitter must cut exactly like the framework's tokeniser with the double
// quote as quote character, empty and white-space tokens removed.
TEST (SplitCorrectionTokens, CutsLikeTheFrameworkTokeniser)
{
    // Besides delimiters and quotes there are two characters of several bytes, an accented letter
    // and the wide space U+3000, which a splitter working on bytes must not cut apart.
    const juce::String alphabet = juce::String::fromUTF8 ("1a,; \t\"-.e\xc3\xa9\xe3\x80\x80:");
    juce::Random random (7);

    for (int round = 0; round < 5000; ++round)
    {
        juce::String line;
        // Lengths run from 0 to 23, so empty lines occur, and random quotes may be left unclosed.
        const int length = random.nextInt (24);
        for (int i = 0; i < length; ++i)
            line += alphabet.substring (random.nextInt (alphabet.length())).substring (0, 1);

        for (const char* delimiters : { ",\t ", " :\t" })
        {
            juce::StringArray expected;
            expected.addTokens (line, delimiters, "\"");
            expected.removeEmptyStrings (true);

            EXPECT_EQ (splitCorrectionTokens (line, delimiters), expected) << "line [" << line << "]";
        }
    }
}
} // namespace parse_float_token_test
