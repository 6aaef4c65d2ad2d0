#pragma once

#include <juce_graphics/juce_graphics.h>

/** The user manual's pages as the viewer shows them: which installed file serves a language,
    the built-in notice page when none is installed, the search script put into every shown
    page and where the shown copies are written. No GUI code, so all of it tests without a
    display. */
namespace ManualPage
{
/** The manual languages in the viewer's order. */
const juce::StringArray& languageCodes();

/** The code when it is one of the manual languages, else "en": codes end up in file names. */
juce::String supportedCodeOrEnglish (const juce::String& code);

/** The installed page of a language, from the first of the given product folders whose
    "data/manual" holds it as a file; else the expected place under the second. */
juce::File installedPageFor (const juce::String& code, const juce::File& realPathProductFolder,
                             const juce::File& homeProductFolder);

/** The HTML of a language: its installed page, else the English one, else the notice page. An
    installed page that is empty or unreadable gives empty text. */
juce::String contentFor (const juce::String& code, const juce::File& realPathProductFolder,
                         const juce::File& homeProductFolder);

/** The built-in page shown when no manual is installed, in the current theme colours, with the
    expected path of the language's page. */
juce::String noticePage (const juce::String& code, const juce::File& expectedPage);

/** The address of the manual on the maker's web site. */
juce::String onlineManualAddress();

/** The script element that gives a page searchManual, clearHighlights and juceSearchManual. It
    also searches for the term in a "#juceSearch=" fragment, on load and when the fragment
    changes, so that an address can carry a search (the viewer runs searchCall instead). */
const juce::String& searchScript();

/** The page with the search script put immediately before every "</head>". */
juce::String withSearchScript (const juce::String& html);

/** The script call juceSearchManual("term"); with the term as a JavaScript string literal:
    backslash and double quote escaped, \n \r \t, and other control characters, U+2028 and
    U+2029 as \uXXXX. */
juce::String searchCall (const juce::String& term);

/** The fragment that asks the page's script for a search: "#juceSearch=" and the term's UTF-8
    bytes, every one outside A-Z a-z 0-9 - . _ ~ percent-encoded. */
juce::String searchFragment (const juce::String& term);

/** Where the viewer's copies of the pages go: the per-user cache folder (XDG_CACHE_HOME, else
    ~/.cache) / "MendoraEQ" / "manual", created when missing. */
juce::File cacheFolder();

/** The copy shown in the web view and the copy opened in the browser. */
juce::File shownPageFile (const juce::String& code);
juce::File browserPageFile (const juce::String& code);

/** Replaces the file's content with the text, UTF-8 without byte-order mark, CRLF line ends. */
bool writePage (const juce::File& file, const juce::String& html);

/** The data address of the page shown when the page could not be written. */
juce::String loadErrorAddress (const juce::String& code);

/** The "file://" address of a local file. */
juce::String fileAddress (const juce::File& file);
} // namespace ManualPage
