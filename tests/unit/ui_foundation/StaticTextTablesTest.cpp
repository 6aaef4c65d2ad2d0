/*
 * Checks how a text table and the "current_language" parameter of a value tree combine into one
 * displayed text. Most tests build a small host whose only parameter is that one, set it, and ask
 * both the locale and the tooltip lookup for the same table. They cover valid and out-of-range
 * indices, absent or non-integer parameters, and null against empty entries. The last two tests
 * use the program's own tables and the real processor's trees.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/ProcessorDouble.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

#include <gtest/gtest.h>

#include <memory>

namespace static_text_tables_test
{
using TreeHost = mendora::test::ui::ProcessorDouble;

// The range is adjustable because an integer parameter limits what it is given: with the usual
// 0..6 an index such as 7 could never reach the lookup. The parameter starts at 0, English.
std::unique_ptr<TreeHost> hostWithLanguage (int minimum = 0, int maximum = 6)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "current_language", 0 }, "Current Language", minimum, maximum, 0));
    return std::make_unique<TreeHost> (std::move (layout));
}

// Sets the index through the parameter, the same object the lookups read from the tree.
void setLanguage (TreeHost& host, int index)
{
    auto* parameter = dynamic_cast<juce::AudioParameterInt*> (host.state.getParameter ("current_language"));
    // A failed assertion leaves only this helper, before the null pointer is used; the calling
    // test carries on.
    ASSERT_NE (parameter, nullptr);
    *parameter = index;
}

// Each text names its own position, so a wrong index shows up directly in the failure message.
const char* const sevenTexts[7] = { "en", "ru", "jp", "pt", "de", "es", "fr" };
// Separates the two kinds of gap: index 1 is null and takes the English text, while index 2 is an
// empty text that counts as a translation.
const char* const gaps[7] = { "english", nullptr, "", nullptr, nullptr, nullptr, nullptr };
// With English missing as well, the lookups have to use their built-in last resort.
const char* const noEnglish[7] = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

TEST (StaticTextTables, EachIndexPicksItsLanguage)
{
    auto host = hostWithLanguage();

    for (int index = 0; index < 7; ++index)
    {
        setLanguage (*host, index);
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->state), index);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->state), sevenTexts[index]);
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->state), sevenTexts[index]);
    }
}

TEST (StaticTextTables, IndexOutsideTheLanguagesReadsEnglishButIsReportedUnchanged)
{
    auto host = hostWithLanguage (-3, 12);

    // -1 and 7 are the nearest invalid neighbours of 0..6; -3 and 12 are the ends of the
    // parameter's range.
    for (int index : { -3, -1, 7, 12 })
    {
        setLanguage (*host, index);
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->state), index);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->state), "en") << index;
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->state), "en") << index;
    }
}

TEST (StaticTextTables, TreesWithoutAnIntegerLanguageParameterReadEnglish)
{
    juce::AudioProcessorValueTreeState::ParameterLayout none;
    none.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "postdsp_gain_db", 0 }, "Gain", -12.0f, 12.0f, 0.0f));
    TreeHost withoutParameter (std::move (none));

    juce::AudioProcessorValueTreeState::ParameterLayout floatLanguage;
    // The default is 6, so a lookup that accepted a float parameter would answer "fr". Getting
    // index 0 and "en" shows that the parameter's type matters, not just its ID.
    floatLanguage.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "current_language", 0 }, "Current Language", 0.0f, 6.0f, 6.0f));
    TreeHost withFloat (std::move (floatLanguage));

    for (auto* host : { &withoutParameter, &withFloat })
    {
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->state), 0);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->state), "en");
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->state), "en");
    }
}

TEST (StaticTextTables, NullEntriesFallBackButEmptyTextsDoNot)
{
    auto host = hostWithLanguage();

    setLanguage (*host, 1);
    EXPECT_EQ (LocaleStrings::getLocalizedText (gaps, host->state), "english");
    // The two lookups have different last resorts, so neither can be swapped for the other where a
    // table has no text at all.
    EXPECT_EQ (LocaleStrings::getLocalizedText (noEnglish, host->state), "FALLBACK");
    EXPECT_EQ (TooltipStrings::getTooltipText (noEnglish, host->state), "No tooltip available");

    setLanguage (*host, 2);
    EXPECT_EQ (LocaleStrings::getLocalizedText (gaps, host->state), "");
    EXPECT_EQ (TooltipStrings::getTooltipText (gaps, host->state), "");
}

TEST (StaticTextTables, ProgramTablesCarryTheirEnglishTexts)
{
    auto host = hostWithLanguage();
    // The byte escapes below are UTF-8 and must be decoded explicitly, since a plain juce::String
    // built from a char pointer expects ASCII.
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::helppanel_title, host->state), "HELP");
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::bottombarpanel_account, host->state), "ACCOUNT");
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_split, host->state), utf8 ("Graphs \xc2\xb7 Split Panel"));
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_mbe_lrp, host->state), "Left-Right Combined");
    // The three escaped bytes form a single non-breaking hyphen. The last escape ends at the "t"
    // because that is not a hex digit; a following letter from a to f would be absorbed into it.
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::topbar_bypass, host->state),
               utf8 ("Bypass all processing to compare processed vs unprocessed signal in real\xe2\x80\x91time."));
    // indexOf counts characters from 0 and returns -1 when nothing is found, so this checks both
    // the presence and the position of the name.
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::window_loudness, host->state).indexOf ("ITU-R BS.1770"), 31);
    EXPECT_FALSE (TooltipStrings::getTooltipText (TooltipStrings::account_button, host->state).isEmpty());

    // Until the translated tables arrive every language reads the English text.
    setLanguage (*host, 6);
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::metercontainer_drive, host->state), "DRIVE");
}

// The processor's own trees: the main tree carries the language, the correction tree does not.
TEST (StaticTextTables, ReadTheLanguageOfTheProcessorsMainTree)
{
    ZAROLimiterAudioProcessor processor;
    auto& main = processor.getValueTreeState();
    auto* language = dynamic_cast<juce::AudioParameterInt*> (main.getParameter ("current_language"));
    ASSERT_NE (language, nullptr);

    *language = 4;
    EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (main), 4);
    EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, main), "de");
    // The main tree is at 4 by now, so index 0 here shows that the language is read from the tree
    // passed in and not from any shared setting.
    EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (processor.getPostDSPEQTree()), 0);
    EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, processor.getPostDSPEQTree()), "en");
}
} // namespace static_text_tables_test
