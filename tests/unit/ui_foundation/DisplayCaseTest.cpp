#include "ui/foundation/DisplayCase.h"

#include <gtest/gtest.h>

#include <clocale>

namespace display_case_test
{
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

/** Runs with the process's locale set to "C", as in a host or the standalone program. */
struct ProcessInCLocale : public ::testing::Test
{
    void SetUp() override
    {
        saved = std::setlocale (LC_ALL, nullptr);
        std::setlocale (LC_ALL, "C");
    }
    void TearDown() override { std::setlocale (LC_ALL, saved.c_str()); }

    std::string saved;
};

TEST_F (ProcessInCLocale, LettersOfEveryInterfaceScriptAreUpperCased)
{
    struct Case { const char* text; const char* upper; };
    const Case cases[] {
        { "gráficos", "GRÁFICOS" },                       // Latin-1 (Portuguese, Spanish)
        { "ação çñüöäéèàâêîôûëïÿ", "AÇÃO ÇÑÜÖÄÉÈÀÂÊÎÔÛËÏŸ" },  // Latin-1, ÿ to Ÿ in Latin Extended-A
        { "œ ł ő ű ş ğ ā", "Œ Ł Ő Ű Ş Ğ Ā" },              // Latin Extended-A
        { "Индикаторы ёжик", "ИНДИКАТОРЫ ЁЖИК" },          // Cyrillic, ё outside the basic block
        { "mix 100 % · dB…", "MIX 100 % · DB…" },          // ASCII, digits and signs
        { "メーター 分析", "メーター 分析" },              // no case: unchanged
        { "Straße", "STRAßE" },                           // ß has no one-letter capital
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DisplayCase::toUpper (utf8 (c.text)), utf8 (c.upper)) << c.text;

    // The framework's own mapping leaves such letters in lower case here: the reason for this.
    EXPECT_NE (utf8 ("gráficos").toUpperCase(), utf8 ("GRÁFICOS"));
}

TEST_F (ProcessInCLocale, TheProcessLocaleIsLeftAlone)
{
    DisplayCase::toUpper (utf8 ("ё"));
    EXPECT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    EXPECT_STREQ (std::setlocale (LC_CTYPE, nullptr), "C");
}
} // namespace display_case_test
