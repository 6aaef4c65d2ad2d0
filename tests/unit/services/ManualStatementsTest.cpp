/*
 * Reduces the English HTML manual to plain text and compares the numbers and names it states with
 * constants, parameters and code lists taken from the product classes. The text is built once and
 * then searched by regular expression: statement() cuts out one capture, and listItems() splits a
 * captured enumeration into names. The patterns quote the manual's own wording, so rewording a
 * sentence there fails the test just as a changed count does.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "services/ManualPage.h"
#include "ui/backgrounds/BackgroundStyles.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/theme_editor/ColorPanel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

// The shipped manual names counts and lists of the product; each is read from the page as a
// reader sees it and held against the product, so that neither can change alone.
namespace manual_statements_test
{
/** The page's visible text: tags dropped, entities decoded, blanks folded into single spaces. */
std::string visibleText()
{
    const auto page = mendora::test::testDataFolder().getParentDirectory().getParentDirectory().getChildFile (
        "resources/manual/MendoraEQ_UserManual_en_Embed.html");
    auto html = page.loadFileAsString().toStdString();
    // An EXPECT because the ASSERT macros return without a value, which a function returning a
    // string does not allow.
    EXPECT_FALSE (html.empty()) << page.getFullPathName();

    // Element by element (a long match would take std::regex deep into recursion).
    std::string bare;
    // Position `at` is where the next stretch of plain text starts. Each pass either leaves the
    // loop at the last stretch or moves `at` behind a tag, so the loop ends on broken markup too.
    for (size_t at = 0; at < html.size();)
    {
        const auto open = html.find ('<', at);
        bare += html.substr (at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos)
            break;

        auto close = html.find ('>', open);
        // For these two elements the end is moved to their closing tag, so that code and style
        // rules between the tags do not count as visible text.
        for (const std::string element : { "script", "style" })
            if (html.compare (open + 1, element.size(), element) == 0)
                close = html.find ("</" + element + ">", open);
        // A tag that is never closed swallows the rest of the page. Otherwise this finds the '>'
        // of the closing tag, or the same '>' again for an ordinary tag.
        close = close == std::string::npos ? html.size() : html.find ('>', close);
        bare += ' '; // table cells and list items stay apart
        at = close == std::string::npos ? html.size() : close + 1;
    }
    // Entities are decoded only after the tags are gone; the other way round, a decoded "&lt;"
    // would be taken for the start of a tag.
    html = bare;

    static const std::map<std::string, std::string> named {
        { "amp", "&" },         { "lt", "<" },          { "gt", ">" },          { "nbsp", " " },
        { "ndash", "\u2013" },  { "mdash", "\u2014" },  { "ldquo", "\u201c" },  { "rdquo", "\u201d" },
        { "hellip", "\u2026" }, { "rarr", "\u2192" },   { "times", "\u00d7" },  { "minus", "\u2212" },
        { "ntilde", "\u00f1" }, { "ccedil", "\u00e7" }, { "ecirc", "\u00ea" },  { "plusmn", "\u00b1" },
        { "quot", "\"" },       { "rsquo", "\u2019" },  { "lsquo", "\u2018" },  { "oslash", "\u00f8" },
    };

    std::string text;
    for (size_t i = 0; i < html.size(); ++i)
    {
        // A semicolon more than ten characters away does not belong to this ampersand, which is
        // then copied as it stands.
        const auto end = html[i] == '&' ? html.find (';', i) : std::string::npos;
        if (end == std::string::npos || end - i > 10)
        {
            text += html[i];
            continue;
        }

        const auto name = html.substr (i + 1, end - i - 1);
        // Decimal references: "&#8211;" gives the name "#8211", and 8211 is the en dash.
        if (! name.empty() && name[0] == '#')
            text += juce::String::charToString ((juce::juce_wchar) std::stoi (name.substr (1))).toStdString();
        else if (const auto found = named.find (name); found != named.end())
            text += found->second;
        else
            ADD_FAILURE() << "entity not known to the test: &" << name << ";";
        // The loop's own increment then steps over the semicolon.
        i = end;
    }

    // Line breaks of the HTML source become spaces here, so the patterns below can be written as
    // running sentences.
    return std::regex_replace (text, std::regex ("\\s+"), " ");
}

/** The first capture of the pattern in the page, or a failure naming the statement. */
std::string statement (const std::string& text, const std::string& pattern)
{
    // The match points into `text`, so the capture is copied out before returning.
    std::smatch match;
    if (! std::regex_search (text, match, std::regex (pattern)))
    {
        ADD_FAILURE() << "the manual no longer says: " << pattern;
        return {};
    }
    return match[1].str();
}

/** "a, b, c and d" as its items. */
juce::StringArray listItems (const std::string& list)
{
    juce::StringArray items;
    // With a comma before the "and", as in "a, b, and c", this gives "a, b,, c"; the empty item is
    // removed below.
    items.addTokens (juce::String::fromUTF8 (list.c_str()).replace (" and ", ", "), ",", "");
    items.trim();
    items.removeEmptyStrings();
    return items;
}

// Returns null when no parameter has that identifier. The processor keeps ownership, so the
// pointer is good only as long as the processor lives.
juce::RangedAudioParameter* parameterOf (juce::AudioProcessor& processor, const juce::String& identifier)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->paramID == identifier)
            return ranged;
    return nullptr;
}

TEST (ManualStatements, CountsAndListsMatchTheProduct)
{
    const auto text = visibleText();
    ZAROLimiterAudioProcessor processor;

    // Parameters the host sees.
    EXPECT_EQ (statement (text, "The host sees (\\d+) parameters"), std::to_string (processor.getParameters().size()));

    // Factory themes: the range of preset numbers and the count in words.
    static const std::map<std::string, int> numberWords {
        { "seven", 7 }, { "eight", 8 }, { "nine", 9 }, { "ten", 10 }, { "eleven", 11 }, { "twelve", 12 },
    };
    EXPECT_EQ (statement (text, "Theme Presets 1\u2013(\\d+) are the \\w+ factory themes"), std::to_string (ColorPanel::numFactoryThemes));
    const auto themeWord = statement (text, "Theme Presets 1\u2013\\d+ are the (\\w+) factory themes");
    // A word missing from the table becomes -1, which no count equals; at() alone would throw
    // instead of failing with the word shown.
    EXPECT_EQ (numberWords.count (themeWord) != 0 ? numberWords.at (themeWord) : -1, ColorPanel::numFactoryThemes) << themeWord;

    // Background styles: the count, then the names in the product's order, "B" twins included.
    EXPECT_EQ (statement (text, "(\\d+) background styles \\("), std::to_string (BackgroundStyles::numStyles));
    juce::StringArray pageStyles;
    for (auto item : listItems (statement (text, "\\d+ background styles \\(([^)]*)\\)")))
    {
        item = item.replace (juce::String::fromUTF8 ("\u2014 the default \u2014"), "").trim();
        // The item that starts with "their" stands for a second round of the list: after X and Y
        // it adds "X B" and "Y B".
        if (item.startsWith ("their"))
        {
            // Walks a copy, since adding to the array being walked would disturb the iteration.
            for (const auto& themed : juce::StringArray (pageStyles))
                pageStyles.add (themed + " B");
            continue;
        }
        pageStyles.add (item);
    }
    juce::StringArray productStyles;
    for (int i = 0; i < BackgroundStyles::numStyles; ++i)
        productStyles.add (BackgroundStyles::getDisplayName (i));
    // The arrays are compared item by item, so a different order fails as well as a missing name.
    EXPECT_EQ (pageStyles, productStyles) << pageStyles.joinIntoString (", ");

    const auto defaultStyle = statement (text, "([A-Z][a-z]+ [A-Z][a-z]+) \u2014 the default \u2014");
    if (auto* style = dynamic_cast<juce::AudioParameterChoice*> (parameterOf (processor, "backgroundStyle")))
    {
        // The default is stored as a value from 0 to 1 and has to be turned into an index: with
        // five choices 0.5 becomes 2. The cast is needed because getDefaultValue() is private in
        // AudioParameterChoice but public in its base.
        EXPECT_EQ (juce::String (defaultStyle), style->choices[juce::roundToInt (style->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (style)->getDefaultValue()))]);
    }
    else
    {
        ADD_FAILURE() << "no background style parameter";
    }

    // FIR sizes, their default, and the latency table (half the size in samples).
    auto* firSize = dynamic_cast<juce::AudioParameterChoice*> (parameterOf (processor, "postdsp_fir_size"));
    // Stops the test here, because everything below dereferences the pointer.
    ASSERT_NE (firSize, nullptr);
    const auto sizesText = statement (text, "FIR SIZE sets the filter length: ([0-9 ,()a-z]+) taps");
    // Turns the final "or" into a comma: "4096, 8192 or 16384 (default)" becomes "4096, 8192,
    // 16384 (default)".
    auto pageSizes = listItems (sizesText.substr (0, sizesText.rfind (" or ")) + ", " + sizesText.substr (sizesText.rfind (" or ") + 4));
    const auto defaultIndex = pageSizes.indexOf ("16384 (default)");
    const auto productDefault = juce::roundToInt (firSize->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (firSize)->getDefaultValue()));
    // The index is -1 when the page does not mark 16384 as the default, so this fails in that case
    // too.
    EXPECT_EQ (defaultIndex, productDefault) << "the default the page names";
    // Strips the "(default)" so the entry can equal the bare choice. The lower bound keeps the
    // index valid when nothing was found.
    pageSizes.set (juce::jmax (0, defaultIndex), pageSizes[juce::jmax (0, defaultIndex)].upToFirstOccurrenceOf (" ", false, false));
    EXPECT_EQ (pageSizes, firSize->choices) << pageSizes.joinIntoString (", ");

    for (const auto& size : firSize->choices)
    {
        const auto half = size.getIntValue() / 2;
        // Writes thousands as the page does: size 2048 has half 1024, split into 1 and 24, and
        // padding makes it "1,024" rather than "1,24".
        const auto samples = (half >= 1000 ? juce::String (half / 1000) + "," + juce::String (half % 1000).paddedLeft ('0', 3) : juce::String (half));
        // Size and latency are neighbouring table cells, joined by the single space that
        // visibleText() leaves between them.
        EXPECT_NE (text.find (size.toStdString() + " " + samples.toStdString() + " samples"), std::string::npos)
            << "latency row of " << size;
    }

    // Languages: the interface's, by their own names, and the manual window's.
    static const std::map<juce::String, const char*> ownNames {
        { "en", "English" },          { "de", "Deutsch" },     { "es", "Espa\u00f1ol" }, { "fr", "Fran\u00e7ais" },
        { "jp", "\u65e5\u672c\u8a9e" }, { "pt", "Portugu\u00eas" }, { "ru", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439" },
    };
    juce::StringArray productLanguages;
    for (const auto& code : LocaleManager::getSupportedCodes())
        productLanguages.add (ownNames.count (code) != 0 ? juce::String::fromUTF8 (ownNames.at (code)) : "(" + code + ")");
    auto pageLanguages = listItems (statement (text, "switches the interface between ([^.]*)\\. "));
    // Both sides are sorted because the order of languages on the page is free, unlike that of the
    // styles.
    pageLanguages.sort (false);
    productLanguages.sort (false);
    EXPECT_EQ (pageLanguages, productLanguages) << pageLanguages.joinIntoString (", ");

    const auto manualWord = statement (text, "The manual window offers (\\w+) languages");
    EXPECT_EQ (numberWords.count (manualWord) != 0 ? numberWords.at (manualWord) : -1, ManualPage::languageCodes().size()) << manualWord;
}
} // namespace manual_statements_test
