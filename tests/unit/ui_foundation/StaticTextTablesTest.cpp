#include "processor/ZaroLimiterProcessor.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A processor whose tree holds whatever parameters a test gives it.
struct TreeHost : public juce::AudioProcessor
{
    explicit TreeHost (juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : tree (*this, nullptr, "Parameters", std::move (layout)) {}

    const juce::String getName() const override { return "TreeHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState tree;
};

std::unique_ptr<TreeHost> hostWithLanguage (int minimum = 0, int maximum = 6)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "current_language", 0 }, "Current Language", minimum, maximum, 0));
    return std::make_unique<TreeHost> (std::move (layout));
}

void setLanguage (TreeHost& host, int index)
{
    auto* parameter = dynamic_cast<juce::AudioParameterInt*> (host.tree.getParameter ("current_language"));
    ASSERT_NE (parameter, nullptr);
    *parameter = index;
}

const char* const sevenTexts[7] = { "en", "ru", "jp", "pt", "de", "es", "fr" };
const char* const gaps[7] = { "english", nullptr, "", nullptr, nullptr, nullptr, nullptr };
const char* const noEnglish[7] = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

TEST (StaticTextTables, EachIndexPicksItsLanguage)
{
    auto host = hostWithLanguage();

    for (int index = 0; index < 7; ++index)
    {
        setLanguage (*host, index);
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->tree), index);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->tree), sevenTexts[index]);
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->tree), sevenTexts[index]);
    }
}

TEST (StaticTextTables, IndexOutsideTheLanguagesReadsEnglishButIsReportedUnchanged)
{
    auto host = hostWithLanguage (-3, 12);

    for (int index : { -3, -1, 7, 12 })
    {
        setLanguage (*host, index);
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->tree), index);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->tree), "en") << index;
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->tree), "en") << index;
    }
}

TEST (StaticTextTables, TreesWithoutAnIntegerLanguageParameterReadEnglish)
{
    juce::AudioProcessorValueTreeState::ParameterLayout none;
    none.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "postdsp_gain_db", 0 }, "Gain", -12.0f, 12.0f, 0.0f));
    TreeHost withoutParameter (std::move (none));

    juce::AudioProcessorValueTreeState::ParameterLayout floatLanguage;
    floatLanguage.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "current_language", 0 }, "Current Language", 0.0f, 6.0f, 6.0f));
    TreeHost withFloat (std::move (floatLanguage));

    for (auto* host : { &withoutParameter, &withFloat })
    {
        EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (host->tree), 0);
        EXPECT_EQ (LocaleStrings::getLocalizedText (sevenTexts, host->tree), "en");
        EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, host->tree), "en");
    }
}

TEST (StaticTextTables, NullEntriesFallBackButEmptyTextsDoNot)
{
    auto host = hostWithLanguage();

    setLanguage (*host, 1);
    EXPECT_EQ (LocaleStrings::getLocalizedText (gaps, host->tree), "english");
    EXPECT_EQ (LocaleStrings::getLocalizedText (noEnglish, host->tree), "FALLBACK");
    EXPECT_EQ (TooltipStrings::getTooltipText (noEnglish, host->tree), "No tooltip available");

    setLanguage (*host, 2);
    EXPECT_EQ (LocaleStrings::getLocalizedText (gaps, host->tree), "");
    EXPECT_EQ (TooltipStrings::getTooltipText (gaps, host->tree), "");
}

TEST (StaticTextTables, ProgramTablesCarryTheirEnglishTexts)
{
    auto host = hostWithLanguage();
    const auto utf8 = [] (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); };

    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::helppanel_title, host->tree), "HELP");
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::bottombarpanel_account, host->tree), "ACCOUNT");
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_graphs_split, host->tree), utf8 ("Graphs \xc2\xb7 Split Panel"));
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::presetcategory_mbe_lrp, host->tree), "Left-Right Combined");
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::topbar_bypass, host->tree),
               utf8 ("Bypass all processing to compare processed vs unprocessed signal in real\xe2\x80\x91time."));
    EXPECT_EQ (TooltipStrings::getTooltipText (TooltipStrings::window_loudness, host->tree).indexOf ("ITU-R BS.1770"), 31);
    EXPECT_FALSE (TooltipStrings::getTooltipText (TooltipStrings::account_button, host->tree).isEmpty());

    // Until the translated tables arrive every language reads the English text.
    setLanguage (*host, 6);
    EXPECT_EQ (LocaleStrings::getLocalizedText (LocaleStrings::metercontainer_drive, host->tree), "DRIVE");
}
} // namespace

namespace
{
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
    EXPECT_EQ (LocaleStrings::getCurrentLanguageIndex (processor.getPostDSPEQTree()), 0);
    EXPECT_EQ (TooltipStrings::getTooltipText (sevenTexts, processor.getPostDSPEQTree()), "en");
}
} // namespace
