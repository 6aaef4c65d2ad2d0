/*
 * Picks, builds and addresses the HTML of the user manual. contentFor falls back from the
 * language's installed page to the English one and then to a notice page built here;
 * withSearchScript adds the search code, and writePage stores a page in a file such as those named
 * under cacheFolder, for which fileAddress gives the address. A search reaches the page as the
 * script call from searchCall or the fragment from searchFragment, and both end in the script's
 * searchManual.
 */
#include "services/ManualPage.h"

#include "processor/PathConstants.h"
#include "standalone/StateFileIO.h"
#include "ui/constants/TemplateConstantsV2.h"

namespace ManualPage
{
namespace
{
const char* const manualProductName = "MendoraEQ";

juce::String installedPageName (const juce::String& code)
{
    return juce::String (manualProductName) + "_UserManual_" + code + "_Embed.html";
}

juce::File manualFolderOf (const juce::File& productFolder) { return productFolder.getChildFile ("data/manual"); }

juce::String escapedForHtml (const juce::String& text)
{
    // The ampersand goes first: replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;");
}

/** The accent darkened for hover: each channel times 1 / 1.15, truncated. */
juce::Colour hoveredAccent (juce::Colour accent)
{
    // A channel of 255 gives 221.7 and so 221; 100 gives 86. Alpha is kept as it is.
    const auto scaled = [] (juce::uint8 channel) { return (juce::uint8) (int) ((float) channel * (1.0f / 1.15f)); };
    return juce::Colour (scaled (accent.getRed()), scaled (accent.getGreen()), scaled (accent.getBlue()), accent.getAlpha());
}

// searchManual removes the old marks, then treats the term as a case-insensitive regular
// expression; one that does not compile gives 0. Text nodes are collected before any is replaced,
// because changing the tree during the walk would disturb the walker. An empty match moves
// lastIndex on by hand, or exec would find it again forever. The result counts text nodes with a
// match, so two hits in one node add 1. The script runs in the head, before the body is parsed, so
// the first fragment search waits for DOMContentLoaded.
const char* const manualSearchScriptText = R"js(<script>
(function () {
  function clearHighlights() {
    var marks = document.querySelectorAll('mark');
    for (var i = 0; i < marks.length; ++i) {
      var mark = marks[i];
      var parent = mark.parentNode;
      if (!parent) continue;
      parent.replaceChild(document.createTextNode(mark.textContent), mark);
      parent.normalize();
    }
  }

  function searchManual(term) {
    clearHighlights();
    if (!term) return 0;
    var pattern;
    try { pattern = new RegExp(term, 'gi'); } catch (e) { return 0; }
    var root = document.querySelector('.docs-content') || document.body;
    if (!root) return 0;
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, null);
    var nodes = [];
    while (walker.nextNode()) nodes.push(walker.currentNode);
    var count = 0;
    for (var n = 0; n < nodes.length; ++n) {
      var node = nodes[n];
      var text = node.nodeValue;
      var span = null;
      var last = 0;
      var match;
      pattern.lastIndex = 0;
      while ((match = pattern.exec(text)) !== null) {
        if (match[0].length === 0) { pattern.lastIndex += 1; continue; }
        if (!span) span = document.createElement('span');
        span.appendChild(document.createTextNode(text.slice(last, match.index)));
        var mark = document.createElement('mark');
        mark.textContent = match[0];
        span.appendChild(mark);
        last = match.index + match[0].length;
      }
      if (!span || !node.parentNode) continue;
      span.appendChild(document.createTextNode(text.slice(last)));
      node.parentNode.replaceChild(span, node);
      count += 1;
    }
    var first = document.querySelector('mark');
    if (count > 0 && first && first.scrollIntoView) first.scrollIntoView({ behavior: 'smooth', block: 'center' });
    return count;
  }

  window.searchManual = searchManual;
  window.clearHighlights = clearHighlights;
  window.juceSearchManual = searchManual;

  function searchFromFragment() {
    var key = '#juceSearch=';
    var hash = window.location.hash || '';
    if (hash.indexOf(key) !== 0) return;
    var term;
    try { term = decodeURIComponent(hash.substring(key.length)); } catch (e) { return; }
    searchManual(term);
  }

  window.addEventListener('hashchange', searchFromFragment);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', searchFromFragment);
  else searchFromFragment();
})();
</script>
)js";
} // namespace

const juce::StringArray& languageCodes()
{
    static const juce::StringArray codes { "en", "de", "es", "fr", "jp", "pt", "ru" };
    return codes;
}

juce::String supportedCodeOrEnglish (const juce::String& code)
{
    // The comparison is case-sensitive, so "DE" gives "en".
    return languageCodes().contains (code) ? code : juce::String ("en");
}

juce::File installedPageFor (const juce::String& code, const juce::File& realPathProductFolder,
                             const juce::File& homeProductFolder)
{
    const auto name = installedPageName (code);
    const auto candidate = manualFolderOf (realPathProductFolder).getChildFile (name);
    if (candidate.existsAsFile())
        return candidate;

    // Returned without a check, so the file may not exist and callers have to test it, as
    // contentFor does.
    return manualFolderOf (homeProductFolder).getChildFile (name);
}

juce::String contentFor (const juce::String& code, const juce::File& realPathProductFolder,
                         const juce::File& homeProductFolder)
{
    // For "de" this tries the German page in both product folders before the English page in
    // either. The first file found decides, even when its text is empty.
    for (const auto& candidateCode : { code, juce::String ("en") })
    {
        const auto page = installedPageFor (candidateCode, realPathProductFolder, homeProductFolder);
        if (page.existsAsFile())
            return page.loadFileAsString();
    }

    // The notice names the page of the language asked for, under the first product folder, not the
    // English fallback.
    return noticePage (code, manualFolderOf (realPathProductFolder).getChildFile (installedPageName (code)));
}

juce::String onlineManualAddress() { return "https://www.velmoran.com/manuals/mendora-eq/"; }

// Colours are read on each call, so a page built after a theme change has the new ones. The path
// is escaped because a folder name may contain "&" or "<", which would otherwise be read as
// markup.
juce::String noticePage (const juce::String& code, const juce::File& expectedPage)
{
    namespace TC = TemplateConstantsV2;
    juce::ignoreUnused (code);

    const auto page = TC::toCssHex (TC::CorePalette::DARK_BG);
    const auto notice = TC::toCssHex (TC::CorePalette::DARK_BG_RAISED);
    const auto accent = TC::toCssHex (TC::Status::LINK_BLUE);
    const auto accentHover = TC::toCssHex (hoveredAccent (TC::Status::LINK_BLUE));
    const auto text = TC::toCssHex (TC::Text::PRIMARY);
    const auto secondary = TC::toCssHex (TC::Text::SECONDARY);
    const juce::String title = juce::String (manualProductName) + " User Manual";

    juce::String html;
    html << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << title << "</title>\n<style>\n"
         << "body { font-family: -apple-system, sans-serif; padding: 40px; max-width: 800px; margin: 0 auto; background: "
         << page << "; color: " << text << "; }\n"
         << ".notice { background: " << notice << "; border: 2px solid " << accent << "; padding: 20px; border-radius: 8px; }\n"
         << "h1 { color: " << text << "; }\n"
         << "p { line-height: 1.6; }\n"
         << "a.btn { display: inline-block; background: " << accent << "; color: " << text
         << "; padding: 12px 24px; border-radius: 6px; text-decoration: none; font-weight: 600; margin-top: 10px; }\n"
         << "a.btn:hover { background: " << accentHover << "; }\n"
         << "</style>\n</head>\n<body>\n<h1>" << title << "</h1>\n<div class=\"notice\">\n<h2>Manual Not Installed</h2>\n"
         << "<p>The local user manual was not found. This can happen if the application was not installed using the official installer.</p>\n"
         << "<p>You can view the manual online:</p>\n"
         << "<a class=\"btn\" target=\"_blank\" href=\"" << onlineManualAddress() << "\">Open Manual Online</a>\n"
         << "<p style=\"margin-top: 20px; color: " << secondary << ";\">Expected path: <code>"
         << escapedForHtml (expectedPage.getFullPathName()) << "</code></p>\n"
         << "</div>\n</body>\n</html>\n";
    return html;
}

const juce::String& searchScript()
{
    // Built once on first use, so the returned reference stays valid for later callers.
    static const juce::String script { juce::CharPointer_UTF8 (manualSearchScriptText) };
    return script;
}

juce::String withSearchScript (const juce::String& html)
{
    // The match is case-sensitive, and a page without "</head>" comes back unchanged.
    return html.replace ("</head>", searchScript() + "</head>");
}

juce::String searchCall (const juce::String& term)
{
    juce::String literal;
    // Walks whole Unicode characters, not bytes, so accented or Cyrillic letters pass through
    // unescaped. Each character is handled once, so added backslashes are not escaped again: the
    // term a"b becomes juceSearchManual("a\"b");
    for (auto p = term.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        switch (c)
        {
            case '\\': literal << "\\\\"; break;
            case '"':  literal << "\\\""; break;
            case '\n': literal << "\\n"; break;
            case '\r': literal << "\\r"; break;
            case '\t': literal << "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029)
                    literal << "\\u" << juce::String::toHexString ((int) c).paddedLeft ('0', 4).toUpperCase();
                else
                    literal << juce::String::charToString (c);
        }
    }

    return "juceSearchManual(\"" + literal + "\");";
}

// Encodes byte by byte, which the script's decodeURIComponent reverses: a space becomes %20 and
// "é", two bytes in UTF-8, becomes %C3%A9.
juce::String searchFragment (const juce::String& term)
{
    juce::String fragment ("#juceSearch=");
    const auto* bytes = term.toRawUTF8();
    for (size_t i = 0; bytes[i] != 0; ++i)
    {
        // Unsigned, because a negative char widened to int would print as eight hex digits instead
        // of two.
        const auto byte = (unsigned char) bytes[i];
        // The limit of 0x80 sends the bytes of multi-byte characters to the percent branch,
        // whatever isLetterOrDigit says of them.
        if (juce::CharacterFunctions::isLetterOrDigit ((char) byte) && byte < 0x80)
            fragment << (char) byte;
        else if (byte == '-' || byte == '.' || byte == '_' || byte == '~')
            fragment << (char) byte;
        else
            fragment << "%" << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
    }
    return fragment;
}

juce::File cacheFolder()
{
    const auto folder = PathConstants::getCacheDirectory().getChildFile ("manual");
    // The result of creating the folder is dropped and the path returned either way, so a caller
    // cannot take it as proof that the folder exists.
    if (! folder.isDirectory())
        (void) folder.createDirectory();
    return folder;
}

juce::File shownPageFile (const juce::String& code)
{
    // The code is first reduced to a listed language, so arbitrary text never becomes part of the
    // path. The "_temp" ending keeps this copy apart from browserPageFile, and rewriting one
    // leaves the other alone.
    return cacheFolder().getChildFile ("VelmoranLimiter_UserManual_" + supportedCodeOrEnglish (code) + "_temp.html");
}

juce::File browserPageFile (const juce::String& code)
{
    return cacheFolder().getChildFile ("VelmoranLimiter_UserManual_" + supportedCodeOrEnglish (code) + ".html");
}

bool writePage (const juce::File& file, const juce::String& html) { return StateFileIO::writeTextWithCrLf (file, html); }

juce::String loadErrorAddress (const juce::String& code)
{
    // The address carries the whole page itself, so it needs no file and still works when the
    // cache cannot be written.
    return "data:text/html;charset=utf-8,<html><body><h1>Manual Load Error</h1><p>Could not load manual content for language: "
           + code + "</p></body></html>";
}

// Passing false leaves URL parameters out of the text.
juce::String fileAddress (const juce::File& file) { return juce::URL (file).toString (false); }
} // namespace ManualPage
