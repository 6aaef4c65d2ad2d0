#include "processor/PluginStateBlob.h"
#include "processor/XmlTextGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

// JUCE's parser runs past the end of text that stops inside "&#x...": such text is refused
// before parsing, and everything else parses as before.
TEST (XmlTextGuard, RefusesOnlyTextEndingInsideAHexCharacterReference)
{
    struct Case { const char* text; bool safe; bool parses; };
    const Case cases[] = {
        { "<a b=\"&#x41;\"/>", true, true },
        { "<a>&#65;&amp;&lt;</a>", true, true },
        { "<a>&#x", false, false },
        { "<a b=\"&#x4", false, false },
        { "<a>&#X1f", false, false },
        { "<a>&#x12345678", false, false },
        { "<a>&#x4 ", true, false },      // a blank ends the reference inside the text
        { "<a>x4", true, false },
        { "", true, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (XmlTextGuard::isSafeToParse (c.text), c.safe) << c.text;
        EXPECT_EQ (XmlTextGuard::parse (juce::String (c.text)) != nullptr, c.parses) << c.text;
    }
}

TEST (XmlTextGuard, FilesAreReadTheSameWayAndMissingOnesGiveNothing)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("xml-guard", "", false);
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
