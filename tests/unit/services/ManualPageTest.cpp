/*
 * Checks how the manual is found, prepared and handed to a viewer. Page lookup runs against two
 * made-up product folders and falls back from language to English to a generated notice page.
 * Other tests cover the search script put into a page, the encoding of search terms, and the
 * cached copies with their names and line endings. The last two run the finished page under node
 * and skip themselves when node or jsdom is absent.
 */
#include "services/ManualPage.h"
#include "ui/constants/TemplateConstantsV2.h"
#include <unistd.h>

#include "support/ScopedEnvironmentVariable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace manual_page_test
{
/** Two product folders (login-name form and home form) under a fresh temporary folder. */
struct ManualFolders
{
    ManualFolders()
    {
        root = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("manual-page-test-" + juce::String (getpid()), "");
        // The space, ampersand and angle brackets are there for the notice page, which must escape
        // this path in its HTML. Neither product folder exists until install creates it, so a test
        // starts with no manual at all.
        realPath = root.getChildFile ("real & <odd>");
        home = root.getChildFile ("home");
    }
    ~ManualFolders() { root.deleteRecursively(); }

    // Writes a page where the lookup expects it, below data/manual in the given product folder. An
    // empty html string still creates a file, which is how the test for an empty page is set up.
    juce::File install (const juce::File& product, const juce::String& code, const juce::String& html) const
    {
        auto file = product.getChildFile ("data/manual/MendoraEQ_UserManual_" + code + "_Embed.html");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (html);
        return file;
    }

    juce::String content (const juce::String& code) const { return ManualPage::contentFor (code, realPath, home); }

    juce::File root, realPath, home;
};

/** Sets a palette colour for as long as it lives. */
struct ScopedManualPaletteColour
{
    // The old value is saved in the initialiser list, before the body overwrites the slot. The
    // palette is shared by the whole process, so a colour left changed would affect later tests.
    ScopedManualPaletteColour (juce::Colour& slot, juce::Colour value) : target (slot), previous (slot) { slot = value; }
    ~ScopedManualPaletteColour() { target = previous; }
    juce::Colour& target;
    juce::Colour previous;
};

TEST (ManualPage, CssHexIsSixDigitsWhenOpaqueElseEightWithAlphaLast)
{
    // The input is ARGB with alpha first, while CSS wants it last: 0x004a90e2 becomes #4A90E200.
    // Alpha is left out only when it is ff, so a fully transparent colour keeps its 00.
    EXPECT_EQ (TemplateConstantsV2::toCssHex (juce::Colour (0xff0a0a0au)), "#0A0A0A");
    EXPECT_EQ (TemplateConstantsV2::toCssHex (juce::Colours::white.withAlpha ((juce::uint8) 0x80)), "#FFFFFF80");
    EXPECT_EQ (TemplateConstantsV2::toCssHex (juce::Colour (0x004a90e2u)), "#4A90E200");
}

TEST (ManualPage, InstalledPagesFallBackToEnglishThenToTheNoticePage)
{
    ManualFolders folders;

    // Nothing installed: the notice page with the requested language's expected path, escaped.
    const auto notice = folders.content ("de");
    EXPECT_TRUE (notice.startsWith ("<!DOCTYPE html>"));
    EXPECT_TRUE (notice.contains ("<title>MendoraEQ User Manual</title>"));
    EXPECT_TRUE (notice.contains ("<h2>Manual Not Installed</h2>"));
    EXPECT_TRUE (notice.contains ("<p>The local user manual was not found. This can happen if the application was not installed using the official installer.</p>"));
    EXPECT_TRUE (notice.contains ("<a class=\"btn\" target=\"_blank\" href=\"https://"));
    EXPECT_TRUE (notice.contains (">Open Manual Online</a>"));
    // The expected path names the first product folder and the language asked for, not the English
    // fallback, and "real & <odd>" appears escaped.
    EXPECT_TRUE (notice.contains ("Expected path: <code>" + folders.root.getFullPathName()
                                  + "/real &amp; &lt;odd&gt;/data/manual/MendoraEQ_UserManual_de_Embed.html</code>"))
        << notice;

    // English only: every language shows it. A folder with the page's name is no page.
    folders.install (folders.home, "en", "<html>english home</html>");
    EXPECT_EQ (folders.content ("ru"), "<html>english home</html>");
    // A directory takes the page's place in the folder that is searched first. A lookup that
    // tested only for existence would stop there and not reach the home page.
    folders.realPath.getChildFile ("data/manual/MendoraEQ_UserManual_en_Embed.html").createDirectory();
    EXPECT_EQ (folders.content ("en"), "<html>english home</html>");
    // Three steps up from the page pass manual and data and end at the product folder.
    EXPECT_EQ (ManualPage::installedPageFor ("en", folders.realPath, folders.home).getParentDirectory().getParentDirectory().getParentDirectory(),
               folders.home);

    // The login-name folder wins over the home one; the language's own page over English.
    folders.install (folders.realPath, "ru", "<html>russian real</html>");
    // Both folders now hold a Russian page and English is still installed at home, so this one
    // lookup checks the folder order and the language order together.
    folders.install (folders.home, "ru", "<html>russian home</html>");
    EXPECT_EQ (folders.content ("ru"), "<html>russian real</html>");

    // An empty installed page stays empty (the viewer then says the manual is not available).
    folders.install (folders.home, "fr", "");
    EXPECT_TRUE (folders.content ("fr").isEmpty());
}

TEST (ManualPage, NoticePageTakesTheThemeColoursAndAFixedAccent)
{
    namespace TC = TemplateConstantsV2;
    // Fixing both background colours lets the test compare literal hex values. The text colours
    // are read from the constants instead, so changing them in the theme does not break the test,
    // while the accent must stay #4A90E2 whatever the palette holds.
    ScopedManualPaletteColour background (TC::CorePalette::DARK_BG, juce::Colour (0xff0a0a0au));
    ScopedManualPaletteColour raised (TC::CorePalette::DARK_BG_RAISED, juce::Colour (0xff1a1a1au));

    const auto page = ManualPage::noticePage ("en", juce::File ("/x/y.html"));
    EXPECT_TRUE (page.contains ("margin: 0 auto; background: #0A0A0A; color: " + TC::toCssHex (TC::Text::PRIMARY) + ";"));
    EXPECT_TRUE (page.contains (".notice { background: #1A1A1A; border: 2px solid #4A90E2;"));
    EXPECT_TRUE (page.contains ("a.btn:hover { background: #407DC4; }"));
    EXPECT_TRUE (page.contains ("color: " + TC::toCssHex (TC::Text::SECONDARY) + ";\">Expected path: <code>/x/y.html</code>"));
}

TEST (ManualPage, SearchScriptGoesBeforeEveryHeadEnd)
{
    const auto& script = ManualPage::searchScript();
    EXPECT_TRUE (script.startsWith ("<script>"));
    EXPECT_TRUE (script.contains ("window.juceSearchManual = searchManual;"));

    // The script is inserted at each literal </head>, with no HTML parsing. A page with two of
    // them gets it twice, and one without that exact spelling comes back unchanged.
    const auto twice = ManualPage::withSearchScript ("<head></head><body></body><head>x</head>");
    EXPECT_EQ (twice, "<head>" + script + "</head><body></body><head>x" + script + "</head>");
    EXPECT_EQ (ManualPage::withSearchScript ("<HEAD></HEAD>no end"), "<HEAD></HEAD>no end") << "case-sensitive";
}

TEST (ManualPage, SearchTermsReachThePageAsTyped)
{
    struct Case
    {
        const char* term;
        const char* call;
        const char* fragment;
    };
    // Each term is written in two forms. In the script call, quotes, backslashes and control
    // characters are escaped, and so is U+2028, which older JavaScript treats as a line end inside
    // a string; other text such as é stays as it is. In the address fragment the UTF-8 bytes are
    // percent-encoded, so é becomes %C3%A9.
    const Case cases[] = {
        { "gain", "juceSearchManual(\"gain\");", "#juceSearch=gain" },
        { "say \"hi\"", "juceSearchManual(\"say \\\"hi\\\"\");", "#juceSearch=say%20%22hi%22" },
        { "a\\b", "juceSearchManual(\"a\\\\b\");", "#juceSearch=a%5Cb" },
        { "one\ntwo\r\tx", "juceSearchManual(\"one\\ntwo\\r\\tx\");", "#juceSearch=one%0Atwo%0D%09x" },
        { "\x01\x1f", "juceSearchManual(\"\\u0001\\u001F\");", "#juceSearch=%01%1F" },
        { "\xe2\x80\xa8\xc3\xa9", "juceSearchManual(\"\\u2028\xc3\xa9\");", "#juceSearch=%E2%80%A8%C3%A9" },
        { "</script>#&", "juceSearchManual(\"</script>#&\");", "#juceSearch=%3C%2Fscript%3E%23%26" },
    };

    for (const auto& c : cases)
    {
        // The table holds UTF-8 bytes, and the plain String constructor expects ASCII, so the
        // conversion has to be named.
        const auto term = juce::String::fromUTF8 (c.term);
        EXPECT_EQ (ManualPage::searchCall (term), juce::String::fromUTF8 (c.call)) << c.term;
        const auto fragment = ManualPage::searchFragment (term);
        EXPECT_EQ (fragment, c.fragment) << c.term;
        // Decoding what follows the first equals sign must give back the term exactly, which shows
        // that the encoding loses nothing.
        EXPECT_EQ (juce::URL::removeEscapeChars (fragment.fromFirstOccurrenceOf ("=", false, false)), term);
    }
}

TEST (ManualPage, CopiesGoToTheUserCacheUnderKnownLanguageNamesOnly)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    {
        // A relative XDG_CACHE_HOME is ignored and the folder falls back to .cache in the home
        // directory. The inner block ends this setting before the next one is made.
        const mendora::test::ScopedEnvironmentVariable relative ("XDG_CACHE_HOME", "relative/ignored");
        EXPECT_EQ (ManualPage::cacheFolder(), home.getChildFile (".cache/MendoraEQ/manual"));
    }
    const mendora::test::ScopedEnvironmentVariable cacheHome ("XDG_CACHE_HOME", home.getChildFile ("xdg-cache").getFullPathName());
    const auto folder = ManualPage::cacheFolder();
    EXPECT_EQ (folder, home.getChildFile ("xdg-cache/MendoraEQ/manual"));
    // Asking for the folder also creates it, so callers can write a page straight away.
    EXPECT_TRUE (folder.isDirectory());

    EXPECT_EQ (ManualPage::shownPageFile ("de"), folder.getChildFile ("VelmoranLimiter_UserManual_de_temp.html"));
    EXPECT_EQ (ManualPage::browserPageFile ("jp"), folder.getChildFile ("VelmoranLimiter_UserManual_jp.html"));
    // An unknown code becomes "en" before it is put into a file name, so "../../etc/x" cannot lead
    // out of the cache folder. Codes are matched exactly: "EN" is unknown, and so is "ja", because
    // the code used for Japanese is "jp".
    for (const char* odd : { "../../etc/x", "ja", "", "EN", "en/../de" })
    {
        EXPECT_EQ (ManualPage::supportedCodeOrEnglish (odd), "en") << odd;
        EXPECT_EQ (ManualPage::shownPageFile (odd), folder.getChildFile ("VelmoranLimiter_UserManual_en_temp.html")) << odd;
    }

    const auto page = ManualPage::shownPageFile ("fr");
    // The input mixes "\n" and "\r\n". Both must come out as a single "\r\n", so an existing pair
    // is not doubled to "\r\r\n".
    ASSERT_TRUE (ManualPage::writePage (page, "<html>\n<head></head>\r\n</html>"));
    juce::MemoryBlock bytes;
    // The raw bytes are loaded because reading as text could hide a byte-order mark.
    page.loadFileAsData (bytes);
    EXPECT_EQ (bytes.toString(), "<html>\r\n<head></head>\r\n</html>") << "no byte-order mark, CRLF";
    EXPECT_TRUE (ManualPage::fileAddress (page).startsWith ("file://"));

    EXPECT_EQ (ManualPage::loadErrorAddress ("pt"),
               "data:text/html;charset=utf-8,<html><body><h1>Manual Load Error</h1><p>Could not load manual content for language: pt</p></body></html>");
}

/** Runs a page-script check under node (jsdom from tests/js, installed by the set-up script);
    the check prints "ok" and exits 0 when it passes. */
struct PageCheckRun
{
    // The defaults describe a run that did not happen: available stays false when the tools are
    // absent, which leads to a skip. If node is present but fails to start, finished is false and
    // the exit code stays 1, so the test fails instead of skipping.
    bool available = false, finished = false;
    juce::uint32 exitCode = 1;
    juce::String output;
};

// Writes the page to a temporary file, runs the check script on it and collects the result. The
// script gets the page path as its first argument and the extra arguments after it.
PageCheckRun runPageCheck (const char* checkScript, const juce::String& pageHtml, const juce::StringArray& arguments = {})
{
    PageCheckRun run;
    const auto scripts = mendora::test::testDataFolder().getSiblingFile ("js");
    const auto node = juce::File ("/usr/bin/node");
    // Both node and the installed jsdom module are required. Returning here leaves available
    // false, before a temporary file has been made.
    if (! node.existsAsFile() || ! scripts.getChildFile ("node_modules/jsdom").isDirectory())
        return run;

    run.available = true;
    const auto page = juce::File::createTempFile ("manual-page.html");
    page.replaceWithText (pageHtml);

    juce::StringArray command { node.getFullPathName(), scripts.getChildFile (checkScript).getFullPathName(), page.getFullPathName() };
    command.addArray (arguments);

    juce::ChildProcess child;
    if (child.start (command))
    {
        // A page script caught in an endless loop would block the test run, so the wait ends after
        // 60 seconds and the child is killed. finished then stays false, which callers report as a
        // hang.
        run.finished = child.waitForProcessToFinish (60000);
        if (! run.finished)
            child.kill();
        run.output = child.readAllProcessOutput();
        run.exitCode = child.getExitCode();
    }

    page.deleteFile();
    return run;
}

// The page's own search in a DOM: case-insensitive marks, content element only, invalid and
// empty-matching patterns return at once, and the viewer's fragment reaches it.
TEST (ManualPage, SearchScriptMarksMatchesAndNeverHangsInAPage)
{
    // The word stands both inside and outside the docs-content element and in several letter
    // cases, split by tags too. This lets the check tell whether marks stay within the content and
    // ignore case.
    const auto run = runPageCheck ("manual_search_check.js", ManualPage::withSearchScript (
        "<!DOCTYPE html><html><head><title>t</title></head><body>\n<div class=\"outside\">gain outside</div>\n"
        "<div class=\"docs-content\"><h1>Gain staging</h1><p>Set the GAIN first, then the <b>gain</b> of the gain stage.</p>"
        "<p>Output level</p></div>\n</body></html>"));
    if (! run.available)
        GTEST_SKIP() << "MENDORA-SKIP-TOOL: node with jsdom is not installed (npm ci --prefix tests/js)";

    EXPECT_TRUE (run.finished) << "the page hung";
    EXPECT_EQ (run.exitCode, 0u) << run.output;
    EXPECT_TRUE (run.output.contains ("ok")) << run.output;
}

// The manual that ships, as the viewer prepares it: its title, one content root for the
// search, contents links that lead somewhere, nothing fetched from outside, and a search for a
// word of it marks every occurrence.
TEST (ManualPage, TheShippedManualIsSearchableInTheViewer)
{
    // Goes two levels up from the test data folder to the project root, so the page tested is the
    // one in resources and not a copy.
    const auto shipped = mendora::test::testDataFolder().getParentDirectory().getParentDirectory()
                             .getChildFile ("resources/manual/MendoraEQ_UserManual_en_Embed.html");
    ASSERT_TRUE (shipped.existsAsFile()) << shipped.getFullPathName();
    const auto html = shipped.loadFileAsString();
    // withSearchScript inserts at every </head>, so a second one anywhere in the manual, even
    // inside a script string, would add the search twice.
    ASSERT_EQ (html.indexOf ("</head>"), html.lastIndexOf ("</head>")) << "one head, so one search script";

    // One single word and one phrase with a space. Each gets a fresh node process, so marks from
    // the first search cannot influence the second.
    for (const char* word : { "latency", "Synth Terrain" })
    {
        const auto run = runPageCheck ("manual_page_check.js", ManualPage::withSearchScript (html), { word, "MendoraEQ User Manual" });
        if (! run.available)
            GTEST_SKIP() << "MENDORA-SKIP-TOOL: node with jsdom is not installed (npm ci --prefix tests/js)";

        EXPECT_TRUE (run.finished) << word;
        EXPECT_EQ (run.exitCode, 0u) << word << ": " << run.output;
    }
}
} // namespace manual_page_test
