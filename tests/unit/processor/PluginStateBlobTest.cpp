/*
 * Checks how the plugin's two state trees are packed into one binary blob and read back, and that
 * damaged input gives no trees. A blob is either XML text behind an eight-byte header or a plain
 * ValueTree stream, and the form in the read result tells which one was recognised. Small builders
 * make the sample trees and hand-made blobs; the tests pass them through write and read, or
 * straight to the stream reader. The later tests feed truncated, deeply nested, randomly changed
 * and badly encoded data.
 */
#include <gtest/gtest.h>

#include "processor/PluginStateBlob.h"
#include "support/AllocationProbe.h"

namespace plugin_state_blob_test
{
using Form = PluginStateBlob::ReadResult::Form;

// The preset name mixes a non-ASCII letter with characters XML has to escape, so a round trip
// fails if either is mishandled. The tree has no persist_device_selection property; tests that
// need it add it themselves.
juce::ValueTree makeMainTree()
{
    juce::ValueTree main ("Parameters");
    main.setProperty ("ui_editor_main_w", 960, nullptr);
    main.setProperty ("currentPresetName", juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 <\"&>")), nullptr);
    main.setProperty ("selected_device_uuid", "uuid-1", nullptr);
    main.setProperty ("selected_device_name", "Device", nullptr);

    for (auto [id, value] : { std::pair { "bypass", 0.0 }, std::pair { "gain", 0.25 } })
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        main.appendChild (param, nullptr);
    }

    return main;
}

juce::ValueTree makeCorrectionTree()
{
    juce::ValueTree correction ("PostDSPEQ_VTS");
    correction.setProperty ("postdsp_curve_blob", "12.abcdef", nullptr);
    return correction;
}

// Builds the wrapped form by hand, independent of write: magic number, text length in bytes, the
// UTF-8 text, then a zero byte. MemoryOutputStream::writeInt stores little-endian. The length
// leaves out the final zero, so 19 bytes of text give a length of 19 and a blob of 28 bytes.
juce::MemoryBlock wrap (const juce::String& xmlText)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) PluginStateBlob::magicNumber);
    out.writeInt ((int) xmlText.getNumBytesAsUTF8());
    out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

TEST (PluginStateBlob, WritesJucesWrappedSingleLineXml)
{
    const auto blob = PluginStateBlob::write (makeMainTree(), makeCorrectionTree());
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());

    // Nine bytes are the fixed cost: eight of header and one closing zero. The check is fatal
    // because the lines below index into the blob and subtract 9 from its unsigned size.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // The text starts behind the header and is read up to the closing zero checked just above.
    const juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes + 8)));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZAROLimiterState>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // The correction tree went in with the type PostDSPEQ_VTS; in the XML its element is named
    // PostDSPEQState, and that is also the type it has after reading.
    EXPECT_TRUE (text.contains ("<PostDSPEQState postdsp_curve_blob=\"12.abcdef\"/>"));
}

TEST (PluginStateBlob, RoundTripKeepsBothTreesAndDropsTheDeviceUnlessPersisted)
{
    for (const bool persist : { false, true })
    {
        auto main = makeMainTree();
        main.setProperty ("persist_device_selection", persist, nullptr);

        const auto blob = PluginStateBlob::write (main, makeCorrectionTree());
        const auto result = PluginStateBlob::read (blob.getData(), (int) blob.getSize());

        ASSERT_EQ (result.form, Form::wrappedStateRoot);
        EXPECT_EQ (result.mainTree.hasProperty ("selected_device_uuid"), persist);
        EXPECT_EQ (result.mainTree.hasProperty ("selected_device_name"), persist);

        // A ValueTree assignment shares the same data, so a real copy is needed before removing
        // properties; otherwise the last check of this loop would look at a tree the test itself
        // had changed.
        auto expected = main.createCopy();
        if (! persist)
        {
            expected.removeProperty ("selected_device_uuid", nullptr);
            expected.removeProperty ("selected_device_name", nullptr);
        }

        EXPECT_TRUE (result.mainTree.isEquivalentTo (expected)) << result.mainTree.toXmlString();
        EXPECT_EQ (result.correctionTree.getType().toString(), "PostDSPEQState");
        EXPECT_EQ (result.correctionTree["postdsp_curve_blob"].toString(), "12.abcdef");
        // The device properties are left out of the blob without being removed from the tree
        // handed to write. As the handle shares its data with the caller, a removal there would
        // show up here.
        EXPECT_TRUE (main.hasProperty ("selected_device_uuid")) << "the live tree keeps them";
    }
}

TEST (PluginStateBlob, AcceptedFormsAndLetterCase)
{
    struct Case
    {
        const char* name;
        juce::String xml;
        Form form;
        bool hasMain, hasCorrection;
    };

    // The root name has to match exactly, while the child names match in any letter case. An empty
    // state root is still a recognised form with two invalid trees, which lets a caller tell
    // "nothing stored for this tree" from an unreadable blob.
    const Case cases[] = {
        { "plain main tree", "<Parameters a=\"1\"/>", Form::wrappedOtherRoot, true, false },
        { "children in other case", "<ZAROLimiterState><parameters a=\"1\"/><POSTDSPEQSTATE b=\"2\"/></ZAROLimiterState>",
          Form::wrappedStateRoot, true, true },
        { "root in other case is foreign", "<zarolimiterstate><Parameters/></zarolimiterstate>",
          Form::unreadable, false, false },
        { "foreign root", "<SomethingElse a=\"1\"/>", Form::unreadable, false, false },
        { "root without children keeps both", "<ZAROLimiterState/>", Form::wrappedStateRoot, false, false },
        { "only the correction tree", "<ZAROLimiterState><PostDSPEQState b=\"2\"/></ZAROLimiterState>",
          Form::wrappedStateRoot, false, true },
    };

    for (const auto& c : cases)
    {
        const auto blob = wrap (c.xml);
        const auto result = PluginStateBlob::read (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (result.form, c.form) << c.name;
        EXPECT_EQ (result.mainTree.isValid(), c.hasMain) << c.name;
        EXPECT_EQ (result.correctionTree.isValid(), c.hasCorrection) << c.name;
    }

}

TEST (PluginStateBlob, LengthBeyondTheDataIsCutAtTheEnd)
{
    auto blob = wrap ("<Parameters a=\"1\"/>");
    // The blob is now 27 bytes: the header and 19 bytes of XML. With the length field claiming
    // 0x7fffffff, the reader has to stop at the end of the data, with no zero byte to rely on.
    blob.removeSection (blob.getSize() - 1, 1);  // no terminator either
    // The length field follows the four bytes of the magic number.
    auto* length = static_cast<juce::uint8*> (blob.getData()) + 4;
    const juce::uint32 huge = 0x7fffffff;
    std::memcpy (length, &huge, 4);

    const auto result = PluginStateBlob::read (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (result.form, Form::wrappedOtherRoot);
    EXPECT_EQ ((int) result.mainTree["a"], 1);
}

TEST (PluginStateBlob, TreeStreamIsTakenOnlyForTheMainTreeType)
{
    juce::MemoryOutputStream mainStream, otherStream;
    makeMainTree().writeToStream (mainStream);
    juce::ValueTree ("SomethingElse").writeToStream (otherStream);

    const auto main = PluginStateBlob::read (mainStream.getData(), (int) mainStream.getDataSize());
    EXPECT_EQ (main.form, Form::treeStream);
    // The device properties are still there, although no persist flag is set: reading a tree
    // stream does not filter them, so dropping them is the work of write.
    EXPECT_TRUE (main.mainTree.isEquivalentTo (makeMainTree()));

    const auto other = PluginStateBlob::read (otherStream.getData(), (int) otherStream.getDataSize());
    EXPECT_EQ (other.form, Form::unreadable);
    EXPECT_FALSE (other.mainTree.isValid());
}

TEST (PluginStateBlob, UnreadableInputRestoresNothing)
{
    // These arrays stop at or just past the header, or start with a proper type name and then
    // announce more content than they hold. The reader has to compare an announced size with the
    // bytes left before it acts on it.
    const juce::uint8 eightBytes[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    const juce::uint8 magicOnly[] = { 0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0, 0 };
    const juce::uint8 hugeCounts[] = { 'P', 'a', 'r', 'a', 'm', 'e', 't', 'e', 'r', 's', 0, 0x04, 0xff, 0xff, 0xff, 0x7f };
    const juce::uint8 hugeBinary[] = { 'P', 'a', 'r', 'a', 'm', 'e', 't', 'e', 'r', 's', 0, 1, 1, 'a', 0, 0x04, 0xff, 0xff, 0xff, 0x7f, 8 };
    const auto malformedXml = wrap ("<ZAROLimiterState><Parameters");

    struct Case { const char* name; const void* data; int size; };
    // The cases hold bare pointers, so the arrays and malformedXml must outlive the loop. The null
    // case gives a size of 100 to show that the size alone is not enough, and the empty case pairs
    // a valid pointer with size 0.
    const Case cases[] = {
        { "null", nullptr, 100 },
        { "empty", eightBytes, 0 },
        { "eight bytes", eightBytes, 8 },
        { "magic with zero length", magicOnly, 9 },
        { "property count beyond the data", hugeCounts, (int) sizeof (hugeCounts) },
        { "binary value beyond the data", hugeBinary, (int) sizeof (hugeBinary) },
        { "malformed xml", malformedXml.getData(), (int) malformedXml.getSize() },
    };

    for (const auto& c : cases)
    {
        const auto result = PluginStateBlob::read (c.data, c.size);
        EXPECT_EQ (result.form, Form::unreadable) << c.name;
        EXPECT_FALSE (result.mainTree.isValid()) << c.name;
        EXPECT_FALSE (result.correctionTree.isValid()) << c.name;
    }
}

TEST (PluginStateBlob, DeepNestingIsRefusedInBothForms)
{
    // A reader that went one call deeper for each tag would need 100,000 nested calls here, so
    // returning at all is part of what is tested.
    juce::String xml;
    for (int i = 0; i < 100000; ++i)
        xml << "<a>";
    const auto blob = wrap ("<Parameters>" + xml + "</Parameters>");
    EXPECT_EQ (PluginStateBlob::read (blob.getData(), (int) blob.getSize()).form, Form::unreadable);

    // A stream of "Parameters" trees each holding one child, 2,000 deep.
    juce::MemoryOutputStream stream;
    for (int i = 0; i < 2000; ++i)
    {
        // Each round writes a type name, no properties and a count of one child, and the next
        // round supplies that child. The tree written after the loop has no children and closes
        // the chain, giving 2,001 trees in a well-formed stream.
        stream.writeString ("Parameters");
        stream.writeCompressedInt (0);
        stream.writeCompressedInt (1);
    }
    stream.writeString ("Parameters");
    stream.writeCompressedInt (0);
    stream.writeCompressedInt (0);
    EXPECT_EQ (PluginStateBlob::read (stream.getData(), (int) stream.getDataSize()).form, Form::unreadable);

    // The third argument is the depth cap. Reading the same bytes with a higher cap proves that
    // the refusal above came from the depth and not from a mistake in the stream.
    const auto shallow = PluginStateBlob::readTreeStreamSafely (stream.getData(), stream.getDataSize(), 100000);
    EXPECT_TRUE (shallow.isValid()) << "the same stream reads when the cap allows it";
}

TEST (PluginStateBlob, RandomMutationsNeverCrash)
{
    const auto good = PluginStateBlob::write (makeMainTree(), makeCorrectionTree());
    juce::MemoryOutputStream stream;
    makeMainTree().writeToStream (stream);
    const juce::MemoryBlock seeds[] = { good, stream.getMemoryBlock() };

    // The fixed seed repeats the same mutations on each run, so the round number in a failure
    // message is enough to find the input again.
    juce::Random random (42);
    for (const auto& seed : seeds)
    {
        for (int round = 0; round < 3000; ++round)
        {
            auto mutated = seed;
            auto* bytes = static_cast<juce::uint8*> (mutated.getData());
            // One to eight bytes are overwritten. The same position can be drawn twice, and a byte
            // can receive the value it already had.
            const auto flips = 1 + random.nextInt (8);

            for (int i = 0; i < flips; ++i)
                bytes[random.nextInt ((int) mutated.getSize())] = (juce::uint8) random.nextInt (256);

            // About half the rounds also shorten the input. nextInt leaves out its upper bound, so
            // the added 1 allows the full size as well: for 100 bytes the cut lies between 0 and
            // 100.
            const auto cut = random.nextBool() ? random.nextInt ((int) mutated.getSize() + 1) : (int) mutated.getSize();
            // Created after the mutated copy, right before the read it measures. For a cut of 100
            // bytes the limit below is 100 * 8 + 65536 = 66336 bytes, so a corrupt count that led
            // to a huge reservation would fail.
            mendora::test::AllocationProbe probe;
            const auto result = PluginStateBlob::read (mutated.getData(), cut);

            // No single block larger than a small multiple of the input plus fixed overhead.
            ASSERT_LE (probe.largestAllocation(), (size_t) cut * 8 + 65536) << "round " << round;

            if (result.mainTree.isValid() && result.form == Form::treeStream)
            {
                EXPECT_TRUE (result.mainTree.hasType ("Parameters"));
            }
        }
    }
}

// Guards the mutation test above: a probe that reported 0 for everything would satisfy its upper
// limit without measuring anything. Here a block of 1,048,576 bytes has to be seen.
TEST (PluginStateBlob, AllocationProbeSeesLargeBlocks)
{
    mendora::test::AllocationProbe probe;
    std::vector<char> block (1 << 20);
    EXPECT_GE (probe.largestAllocation(), block.size());
}

// JUCE compares names by decoded characters, and a cut multi-byte sequence decodes as an end:
// a property named "poolProbeName" plus a stray lead byte, once in the process-wide pool of
// names, would stand for every later "poolProbeName". Names (and string values) that are not
// UTF-8 make the blob unreadable, in both forms, and leave the pool as it was.
TEST (PluginStateBlob, TextThatIsNotUtf8IsRefusedAndNeverStandsInForAnotherName)
{
    // Swaps the placeholder '~' for a lone lead byte after the blob is built, so that the writers
    // only handle valid text. One byte replaces one byte, which keeps the length fields correct.
    // The '_' behind it is no continuation byte, so the sequence is broken.
    const auto patchMarker = [] (juce::MemoryBlock block)
    {
        auto* bytes = static_cast<char*> (block.getData());
        for (size_t i = 0; i < block.getSize(); ++i)
            if (bytes[i] == '~')
                bytes[i] = (char) 0xf0;
        return block;
    };

    juce::ValueTree named ("Parameters");
    named.setProperty ("poolProbeNameA~_x", 1, nullptr);
    juce::MemoryOutputStream namedStream;
    named.writeToStream (namedStream);

    juce::ValueTree valued ("Parameters");
    valued.setProperty ("poolProbeValue", "text~_x", nullptr);
    juce::MemoryOutputStream valuedStream;
    valued.writeToStream (valuedStream);

    struct Case { const char* name; juce::MemoryBlock blob; };
    const Case cases[] = {
        { "tree stream, name", patchMarker (namedStream.getMemoryBlock()) },
        { "tree stream, value", patchMarker (valuedStream.getMemoryBlock()) },
        { "wrapped xml, name", patchMarker (wrap ("<Parameters poolProbeNameB~_x=\"1\"/>")) },
    };

    for (const auto& c : cases)
    {
        const auto result = PluginStateBlob::read (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (result.form, Form::unreadable) << c.name;
        EXPECT_FALSE (result.mainTree.isValid()) << c.name;
    }

    // These names are looked up after the reads, so a damaged name left in the pool would come
    // back in their place. The A and B endings keep the stream case and the XML case apart.
    EXPECT_EQ (juce::Identifier ("poolProbeNameA").toString(), juce::String ("poolProbeNameA"));
    EXPECT_EQ (juce::Identifier ("poolProbeNameB").toString(), juce::String ("poolProbeNameB"));
}
// An overlong form decodes to fewer bytes than it has, and JUCE's writers then cut the text they
// write: a restored name like that would leave the next saved state unreadable. Bytes that are
// not UTF-8 in the wrapped text are refused before they become a String at all.
TEST (PluginStateBlob, OverlongAndMalformedUtf8IsRefusedInBothForms)
{
    // Writes the stream by hand: the type name with its zero (11 bytes), one property, its name
    // with a zero (4 bytes), the value size, the value and no children. The size 5 is one type
    // byte plus the four bytes of the integer 7.
    const auto overlongName = [] {
        juce::MemoryOutputStream out;
        out.write ("Parameters", 11);
        out.writeCompressedInt (1);
        out.write ("a\xc0\xbd", 4); // an overlong '=' in a property name
        out.writeCompressedInt (5);
        out.writeByte (1);
        out.writeInt (7);
        out.writeCompressedInt (0);
        return out.getMemoryBlock();
    };
    // The two placeholder bytes become one two-byte sequence, so the value keeps its stored size
    // and only its encoding is wrong.
    const auto overlongValue = [] {
        juce::ValueTree tree ("Parameters");
        tree.setProperty ("name", "a~~b", nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        auto block = out.getMemoryBlock();
        auto* bytes = static_cast<char*> (block.getData());
        // The bound is written as an addition because getSize is unsigned: subtracting 2 would
        // wrap around for a block shorter than that.
        for (size_t i = 0; i + 2 < block.getSize(); ++i)
            if (bytes[i] == '~' && bytes[i + 1] == '~')
            {
                bytes[i] = (char) 0xc0; // an overlong '='
                bytes[i + 1] = (char) 0xbd;
            }
        return block;
    };
    // Takes raw bytes and a size, so the malformed text reaches the reader without passing through
    // a juce::String. The length field counts the closing zero here, unlike in wrap: 20 bytes of
    // text give 21.
    const auto wrappedBytes = [] (const char* text, size_t size) {
        juce::MemoryOutputStream out;
        out.writeInt ((int) PluginStateBlob::magicNumber);
        out.writeInt ((int) size + 1);
        out.write (text, size);
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    struct Case { const char* name; juce::MemoryBlock blob; };
    const Case cases[] = {
        { "tree stream, overlong name", overlongName() },
        { "tree stream, overlong value", overlongValue() },
        { "wrapped xml, overlong", wrappedBytes ("<Parameters a\xc0\xbd\"1\"/>", 20) },
        { "wrapped xml, surrogate", wrappedBytes ("<Parameters a=\"\xed\xa0\x80\"/>", 21) },
        { "wrapped xml, bad continuation", wrappedBytes ("<Parameters a=\"\xe0\xce\xd1\xcf\"/>", 22) },
    };

    for (const auto& c : cases)
    {
        const auto result = PluginStateBlob::read (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (result.form, Form::unreadable) << c.name;
        EXPECT_FALSE (result.mainTree.isValid()) << c.name;
    }

    // The stream reader itself refuses the overlong name too.
    const auto stream = overlongName();
    EXPECT_FALSE (PluginStateBlob::readTreeStreamSafely (stream.getData(), stream.getSize()).isValid());
}
} // namespace plugin_state_blob_test
