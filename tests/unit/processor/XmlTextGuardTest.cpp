#include "processor/PluginStateBlob.h"
#include "processor/XmlTextGuard.h"
#include "support/TestSupport.h"
#include <unistd.h>

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace xml_text_guard_test
{
// JUCE's parser runs past the end of text that is not UTF-8 or holds a reference without its
// ';', and loops on a processing instruction inside an element: such text is refused before
// parsing, and everything else parses as before.
TEST (XmlTextGuard, RefusesTextTheParserWouldReadPast)
{
    struct Case { const char* text; bool safe; bool parses; };
    const Case cases[] = {
        { "<a b=\"&#x41;\"/>", true, true },
        { "<a>&#65;&amp;&lt;</a>", true, true },
        { "<a>&#x", false, false },
        { "<a b=\"&#x4", false, false },
        { "<a>&#X1f", false, false },
        { "<a>&#x12345678", false, false },
        { "<a>&#x4 ", false, false },     // a reference must end with its ';'
        { "<a>&<b>&#X;", false, false },  // an unknown name reparsed, its reference overrunning it
        { "<a>& b</a>", false, false },
        { "<a b=\"&quot;&#x41;&apos;\">&lt;&gt;&_x.y-z:1;</a>", true, true },
        { "<a>x4", true, false },
        { "", true, false },
        { "<a>\xc3\xa9</a>", true, true },       // é
        { "<a><b\xec", false, false },           // a three-byte sequence cut at the end
        { "<a>\xb6</a>", false, false },         // a lone continuation byte
        { "<a><?p?>x</a>", false, false },       // the parser loops for ever on this
        { "<a b=\"1\"><c/> <?p?></a>", false, false },
        { "<?xml version=\"1.0\"?>\n<!-- c --><?p?><a b=\"&lt;?\">x</a>", true, true }, // before the element only
    };

    for (const auto& c : cases)
    {
        // Raw bytes, as a blob or a file's text arrives.
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (XmlTextGuard::isSafeToParse (text), c.safe) << juce::String (c.text).toStdString();
        EXPECT_EQ (XmlTextGuard::parse (text) != nullptr, c.parses) << juce::String (c.text).toStdString();
    }
}

// The parser descends once per nested element: nesting beyond the limit is refused, counted as
// the parser reads tags (blanks before a name, names it takes, values in either quote, comments
// and instructions inside a tag, CDATA), so that no form hides a level; long flat lists and
// self-closed elements are not nesting.
TEST (XmlTextGuard, NestingBeyondTheLimitIsRefused)
{
    const auto nested = [] (int depth, const juce::String& open, const juce::String& close)
    { return juce::String::repeatedString (open, depth) + juce::String::repeatedString (close, depth); };
    const auto limit = XmlTextGuard::maxNestingDepth;

    struct Case
    {
        juce::String text;
        bool safe;
    };

    const Case cases[] = {
        { nested (limit, "<a>", "</a>"), true },
        { nested (limit + 1, "<a>", "</a>"), false },
        { juce::String::repeatedString ("<a>", 300000), false },
        { "<r>" + juce::String::repeatedString ("<PARAM id=\"x\" value='1' />", 20000) + "</r>", true },
        { "<r>" + nested (limit, "<a b=\"/>\">", "</a>") + "</r>", false },
        { "<r>" + nested (limit, "<a><!-- </a> -->", "</a>") + "</r>", false },
        { "<r>" + nested (limit, "<a><![CDATA[</a>]]>", "</a>") + "</r>", false },
        { "<r>" + nested (limit, "<a <!-- c --> b=\"</x>\">", "</a>") + "</r>", false },
        { juce::String::repeatedString ("< a>", limit + 1), false },
        { juce::String::repeatedString ("<1>", limit + 1), false },
        { juce::String::repeatedString ("<a b c>", limit + 1), false },
        { "<r x=\"" + juce::String::repeatedString ("<a>", limit + 1), true }, // one unterminated value: the parser stops
        { "<r x=\"" + juce::String::repeatedString ("<a>", limit + 1) + "\">" + juce::String::repeatedString ("<a>", limit), false },
        { "<?xml version=\"1.0\"?><!DOCTYPE r><r><!-- <a><a><a> --><b/></r>", true },
        // A name without '=' costs the parser the next character: here the '<' of a tag whose
        // quote it then never sees.
        { "<r><p x<q y=\"" + juce::String::repeatedString ("<a>", limit + 1), false },
        { "<r>" + juce::String::repeatedString ("< <!-- c --> a>", limit + 1), false },
        { "<r></x <a b=\">\"" + juce::String::repeatedString ("<a>", limit + 1), false }, // a closing tag ends at its '>'
        { "<!DOCTYPE a S<r x=\"<b>>>" + juce::String::repeatedString ("<a>", limit + 1), false }, // the declaration ends at its matching '>'
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlTextGuard::isSafeToParse (c.text), c.safe) << c.text.substring (0, 60);

    // On a small stack: the refused text never reaches the recursive parser.
    struct ParseThread : juce::Thread
    {
        ParseThread() : juce::Thread ("small stack xml", 256 * 1024) {}
        void run() override { refused = XmlTextGuard::parse (juce::String::repeatedString ("<a x='1'>", 300000)) == nullptr; }
        bool refused = false;
    } thread;
    ASSERT_TRUE (thread.startThread());
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
    EXPECT_TRUE (thread.refused);
}

TEST (XmlTextGuard, FilesAreReadTheSameWayAndMissingOnesGiveNothing)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("xml-guard-" + juce::String (getpid()), "", false);
    ASSERT_TRUE (folder.createDirectory());
    const auto good = folder.getChildFile ("good.xml");
    const auto cut = folder.getChildFile ("cut.xml");
    ASSERT_TRUE (good.replaceWithText ("<Preset name=\"&#x41;\"/>"));
    ASSERT_TRUE (cut.replaceWithText ("<Preset name=\"&#x4"));

    const auto parsed = XmlTextGuard::parse (good);
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getStringAttribute ("name"), "A");
    EXPECT_EQ (XmlTextGuard::parse (cut), nullptr);
    EXPECT_EQ (XmlTextGuard::parse (folder.getChildFile ("missing.xml")), nullptr);
    folder.deleteRecursively();
}

TEST (XmlTextGuard, AStateBlobCutInsideAReferenceIsUnreadable)
{
    juce::MemoryBlock blob;
    juce::XmlElement root ("ZAROLimiterState");
    juce::AudioProcessor::copyXmlToBinary (root, blob);

    // The same wrapping with its text replaced by one that stops inside "&#x4".
    const juce::String text ("<ZAROLimiterState a=\"&#x4");
    juce::MemoryOutputStream stream;
    stream.write (blob.getData(), 4);
    stream.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    stream.write (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);

    const auto result = PluginStateBlob::read (stream.getData(), (int) stream.getDataSize());
    EXPECT_EQ (result.form, PluginStateBlob::ReadResult::Form::unreadable);
    EXPECT_FALSE (result.mainTree.isValid());
}

// A mutated blob that once made the parser read past the text: a UTF-8 sequence cut at its end.
TEST (XmlTextGuard, AStateBlobCutInsideAUtf8SequenceIsUnreadable)
{
    const juce::uint8 blob[] = { 'V', 'C', '2', '!', 0x1d, 0x01, 0, 0, '<', 'Z', 'A', 'R', 'O', 'L', 'i', 'm', 'i', 't', 'e', 'r',
                                 'S', 't', 'a', 't', 'e', '>', '<', 'P', 'a', 'r', 0xec };
    const auto result = PluginStateBlob::read (blob, (int) sizeof (blob));
    EXPECT_EQ (result.form, PluginStateBlob::ReadResult::Form::unreadable);
    EXPECT_FALSE (result.mainTree.isValid());
}
TEST (XmlTextGuard, Utf8CheckRefusesOverlongFormsSurrogatesAndCutSequences)
{
    struct Case { const char* bytes; size_t size; bool wellFormed; };
    const Case cases[] = {
        { "plain", 5, true },
        { "\xc3\xa9", 2, true },                // U+00E9
        { "\xe2\x80\x93", 3, true },            // U+2013
        { "\xf0\x9f\x8e\xa7", 4, true },        // U+1F3A7
        { "\xf4\x8f\xbf\xbf", 4, true },        // U+10FFFF, the last one
        { "\xc0\xbd", 2, false },                // '=' written in two bytes
        { "\xe0\x80\xbd", 3, false },            // and in three
        { "\xf0\x80\x80\xbd", 4, false },        // and in four
        { "\xed\xa0\x80", 3, false },            // a surrogate
        { "\xf4\x90\x80\x80", 4, false },        // past U+10FFFF
        { "\xe0\xce\xd1", 3, false },            // a lead byte where a continuation belongs
        { "\xe2\x80", 2, false },                // cut short
        { "\x85", 1, false },                    // a lone continuation
        { "\xff", 1, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XmlTextGuard::isWellFormedUtf8 (c.bytes, c.size), c.wellFormed)
            << juce::String::toHexString (c.bytes, (int) c.size).toStdString();

    // Text the parser would be handed is checked the same way.
    EXPECT_FALSE (XmlTextGuard::isSafeToParse (juce::String::fromUTF8 ("<a b\xc0\xbd\"1\"/>")));
}
} // namespace xml_text_guard_test
