#include "support/LocaleTestTables.h"
#include "support/UiTestHarness.h"
#include "ui/foundation/UiTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <set>

namespace locale_glyph_coverage_test
{
using namespace mendora::test::locales;
namespace ui = mendora::test::ui;

// The interface's default sans-serif typeface: JUCE 7 draws every glyph of a text from one
// typeface, so it has to cover Latin, Cyrillic and Japanese on its own.
void useInterfaceTypeface (juce::LookAndFeel& lookAndFeel)
{
    UiTypeface::applyTo (lookAndFeel);
}

// Every text the interface can show in a language: its locale table and its column of the
// static tables.
std::set<juce::juce_wchar> charactersOf (int language)
{
    std::set<juce::juce_wchar> characters;
    const auto add = [&characters] (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            characters.insert (p.getAndAdvance());
    };

    for (const auto& [key, text] : embeddedTable (languageCodes()[language]))
        add (text);

    for (const auto& table : staticTables())
        if (table.texts[language] != nullptr)
            add (juce::String (juce::CharPointer_UTF8 (table.texts[language])));

    return characters;
}

juce::String describe (juce::juce_wchar c)
{
    return "U+" + juce::String::toHexString ((int) c).paddedLeft ('0', 4).toUpperCase() + " '" + juce::String::charToString (c) + "'";
}

class LocaleGlyphCoverage : public ::testing::Test
{
protected:
    // Fonts find their typeface through the default look, so the test's look becomes it.
    void SetUp() override
    {
        useInterfaceTypeface (lookAndFeel);
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::Typeface::Ptr typeface (int styleFlags) { return lookAndFeel.getTypefaceForFont (juce::Font (16.0f, styleFlags)); }

    juce::LookAndFeel_V4 lookAndFeel;
};

TEST_F (LocaleGlyphCoverage, TheDefaultTypefaceHasAGlyphForEveryCharacterOfEveryLanguage)
{
    for (int style : { juce::Font::plain, juce::Font::bold })
    {
        auto face = typeface (style);
        ASSERT_NE (face, nullptr);
        ASSERT_TRUE (face->getName().isNotEmpty()) << "the interface typeface could not be loaded";
        SCOPED_TRACE ((face->getName() + " " + face->getStyle()).toStdString());

        // A character the typeface lacks is drawn with its missing-glyph shape (the box); no
        // font maps a code point from the last private-use plane.
        juce::Path missingGlyph;
        face->getOutlineForGlyph ((int) 0x10fffd, missingGlyph);
        const auto missingShape = missingGlyph.toString();

        for (int language = 0; language < 7; ++language)
        {
            const auto characters = charactersOf (language);
            ASSERT_GT (characters.size(), 20u);

            for (auto c : characters)
            {
                if (juce::CharacterFunctions::isWhitespace (c))
                    continue;

                juce::Path outline;
                face->getOutlineForGlyph ((int) c, outline);
                EXPECT_FALSE (outline.isEmpty()) << languageCodes()[language] << ": no outline for " << describe (c);
                EXPECT_NE (outline.toString(), missingShape) << languageCodes()[language] << ": missing glyph for " << describe (c);
            }
        }
    }
}

TEST_F (LocaleGlyphCoverage, ALabelInEachLanguagePaintsItsText)
{
    const int width = 560, rowHeight = 34;
    juce::Image sheet (juce::Image::ARGB, width, rowHeight * 7, true);

    for (int language = 0; language < 7; ++language)
    {
        const auto code = languageCodes()[language];
        const auto table = embeddedTable (code);
        const auto text = table.at ("presetpanel_title") + " / " + table.at ("loudnessmeter_short_term") + " / "
                        + table.at ("postdspeqpanel_curve_preview");

        juce::Label label ("label", text);
        label.setLookAndFeel (&lookAndFeel);
        label.setFont (juce::Font (18.0f));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::white);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        label.setSize (width, rowHeight);

        const auto image = ui::render (label);
        label.setLookAndFeel (nullptr);

        // Ink across most of the label's width: the whole text was drawn, not a few boxes.
        int inkedColumns = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (ui::pixelAt (image, x, y).getBrightness() < 0.5f)
                {
                    ++inkedColumns;
                    break;
                }

        const auto textWidth = lookAndFeel.getLabelFont (label).getStringWidthFloat (text);
        EXPECT_GT (textWidth, 100.0f) << code;
        EXPECT_GT (inkedColumns, (int) (std::min (textWidth, (float) width - 10.0f) * 0.5f)) << code << ": " << text;

        juce::Graphics g (sheet);
        g.drawImageAt (image, 0, language * rowHeight);
    }

    ui::savePng (sheet, "locale_labels");
}
} // namespace locale_glyph_coverage_test
