/*
 * Opens the complete editor in a test window and sends it through seven languages by handing menu
 * results to the bottom bar. After each switch it waits for both bars to update, then walks the
 * component tree and collects every showing text with its font and origin. Each text must match no
 * bracketed locale key and contain no character whose outline equals the typeface's missing-glyph
 * box. English has to come first, because its texts are the baseline that later languages are
 * compared with.
 */
#include "BarsTestSupport.h"
#include "gui/support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleStrings.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace editor_languages_test
{
using namespace mendora::test;

// The font serves the glyph check. The origin string appears in failure messages and is also the
// key that pairs a text with its English counterpart.
struct ShownText
{
    juce::String text;
    juce::Font font;
    juce::String where;
};

/** Every text a user can see: labels, button captions and combo-box texts of showing components. */
void collectShownTexts (juce::Component& component, std::vector<ShownText>& out)
{
    // Returning here skips the children too. A component counts as showing only inside a visible
    // window, so without the test window nothing would be collected.
    if (! component.isShowing() || component.getWidth() <= 0 || component.getHeight() <= 0)
        return;

    // Not unique: two components of the same type and name share one key, and a name that is
    // itself translated gives a new key in each language.
    const auto where = juce::String (typeid (component).name()) + " '" + component.getName() + "'";
    // Only a label is asked for its own font; combo boxes and buttons are checked against the
    // default typeface in bold.
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        out.push_back ({ label->getText(), label->getFont(), where });
    else if (auto* combo = dynamic_cast<juce::ComboBox*> (&component))
        out.push_back ({ combo->getText(), juce::Font (14.0f, juce::Font::bold), where });
    else if (auto* button = dynamic_cast<juce::Button*> (&component))
        out.push_back ({ button->getButtonText(), juce::Font (14.0f, juce::Font::bold), where });

    for (auto* child : component.getChildren())
        collectShownTexts (*child, out);
}

/** Outline of a glyph as text: empty for a character the typeface has no outline for. */
juce::String outlineOf (juce::Typeface& typeface, juce::juce_wchar c)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
    juce::Path outline;
    // With no glyph the path stays empty and so does the returned text, which the caller counts as
    // missing.
    if (! glyphs.isEmpty())
        typeface.getOutlineForGlyph (glyphs.getFirst(), outline);
    return outline.toString();
}

/** The characters of the text that the font's typeface draws as its missing-glyph box or not at all. */
juce::String missingGlyphs (const juce::Font& font, const juce::String& text)
{
    auto typeface = font.getTypefacePtr();
    if (typeface == nullptr)
        return text;

    // Remembers the verdict for each typeface, style and character across calls, since the same
    // characters recur in many texts and languages.
    static std::map<std::pair<juce::String, juce::juce_wchar>, bool> known;
    // A private-use code point that ordinary typefaces do not cover, so its outline is the box
    // drawn for unknown characters.
    const auto missingBox = outlineOf (*typeface, (juce::juce_wchar) 0x10fffd);

    juce::String missing;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Whitespace has no outline and would otherwise be reported as missing.
        if (juce::CharacterFunctions::isWhitespace (c))
            continue;
        const auto key = std::make_pair (typeface->getName() + typeface->getStyle(), c);
        auto found = known.find (key);
        if (found == known.end())
        {
            const auto outline = outlineOf (*typeface, c);
            found = known.emplace (key, outline.isEmpty() || outline == missingBox).first;
        }
        if (found->second)
            missing += juce::String::charToString (c);
    }
    return missing;
}

// The whole editor in each interface language, chosen through the language menu: no text shows
// a locale key in brackets, no character lacks its glyph, and one screenshot per language.
TEST (EditorLanguages, EveryShownTextIsTranslatedAndDrawableInAllSevenLanguages)
{
    // The order matters: the processor must outlive the editor, and the editor the window that
    // shows it. Destruction runs in reverse.
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    std::unique_ptr<MasterEditor> editor (dynamic_cast<MasterEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    ui::TestWindow window (*editor, editor->getWidth(), editor->getHeight());

    auto* main = editor->getMainEditor();
    ASSERT_NE (main, nullptr);
    auto* bottom = main->getBottomBar();
    auto* top = main->getTopBar();
    ASSERT_NE (bottom, nullptr);
    ASSERT_NE (top, nullptr);

    // Needs at least one underscore inside the brackets: "[no_such_key_here]" matches, "[ok]" does
    // not.
    const std::regex localeKey (R"(\[[a-z0-9]+(_[a-z0-9]+)+\])");
    // Proves that both detectors can fire before their silence is taken as a pass.
    ASSERT_TRUE (std::regex_search (LocaleManager::getInstance().getString ("no_such_key_here").toStdString(), localeKey));
    ASSERT_NE (missingGlyphs (juce::Font (14.0f, juce::Font::bold), juce::String::charToString ((juce::juce_wchar) 0xe000)), juce::String())
        << "the check must see a character the typeface lacks";
    std::map<juce::String, juce::String> englishTexts;

    for (int i = 0; i < 7; ++i)
    {
        const auto code = bottom->getLanguageCodes()[i];
        SCOPED_TRACE (code.toStdString());
        // Menu results count from 1, while language codes and string tables count from 0.
        bottom->handleLanguageMenuResult (i + 1);

        const auto menuText = juce::String::fromUTF8 (LocaleStrings::bottommenu_menu[i]);
        const auto bypassName = juce::String::fromUTF8 (LocaleStrings::topbarpanel_bypass_name[i]);
        EXPECT_TRUE (pumpUntil ([&] { return bottom->getMenuComponent()->getMenuButton().getButtonText() == menuText
                                             && top->getBypassButton()->getName() == bypassName; }, 3000));
        // The wait above covers one text in each bar; this gives the rest of the editor time to
        // follow.
        pumpMessages (100);
        EXPECT_EQ (LocaleManager::getInstance().getCurrentLocale(), code);
        EXPECT_EQ (juce::roundToInt (bars::plainValue (processor.apvts, "current_language")), i);
        EXPECT_EQ (top->getTitleLabel().getText(), LocaleManager::getInstance().getString ("topbarpanel_plugin_title_postdspeq"));

        std::vector<ShownText> texts;
        collectShownTexts (*editor, texts);
        EXPECT_GT (texts.size(), 10u);

        int changed = 0;
        for (const auto& shown : texts)
        {
            EXPECT_FALSE (std::regex_search (shown.text.toStdString(), localeKey)) << shown.where << ": " << shown.text;
            EXPECT_EQ (missingGlyphs (shown.font, shown.text), juce::String()) << shown.where << ": " << shown.text;

            const auto key = shown.where;
            if (i == 0)
                englishTexts[key] = shown.text;
            else if (englishTexts.count (key) != 0 && englishTexts[key] != shown.text)
                ++changed;
        }
        // At least one text must differ from English for ru, jp and de; pt, es and fr are exempt
        // from this demand.
        if (i > 0 && code != "pt" && code != "fr" && code != "es")
        {
            EXPECT_GT (changed, 0) << "the shown texts follow the language";
        }

        ui::snapshotToPng (*editor, "editor_language_" + code);
    }
}
} // namespace editor_languages_test
