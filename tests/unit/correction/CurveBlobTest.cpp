/*
 * Checks the text form of a correction curve from both ends: texts made by
 * CorrectionCurveBlob::encode are read back by its own decoder and by JUCE's base64 reader, and
 * records built by hand are fed to the decoder to reach versions and damage that encode would not
 * produce. A text is a byte count, a full stop and base64 characters; the bytes hold a version, a
 * zero-terminated name, a point count and the points. The malformed cases expect a clean refusal,
 * while the fuzz test accepts either outcome but demands that both decoders agree on every text
 * accepted.
 */
#include <gtest/gtest.h>

#include "dsp/correction/CorrectionCurveBlob.h"

#include <cstring>
#include <random>

namespace curve_blob_test
{
// Writes a record field by field, with the declared count independent of the points really
// written, so a test can make the two disagree. A point takes 12 bytes with the right column and 8
// without. For example, version 2, name "cut", 10 declared and 9 written gives 4 + 3 + 1 + 4 + 108
// = 120 bytes, where ten points would need 132.
juce::MemoryBlock makeRecord (int version, const juce::String& name, int declaredCount, int writtenPoints, bool rightColumn)
{
    juce::MemoryOutputStream out;
    out.writeInt (version);
    out.write (name.toRawUTF8(), name.getNumBytesAsUTF8());
    out.writeByte (0);
    out.writeInt (declaredCount);

    for (int i = 0; i < writtenPoints; ++i)
    {
        out.writeFloat (20.0f * (float) (i + 1));
        out.writeFloat ((float) i * 0.5f);
        if (rightColumn)
            out.writeFloat ((float) i * -0.25f);
    }

    return out.getMemoryBlock();
}

juce::String textOf (const juce::MemoryBlock& block) { return block.toBase64Encoding(); }

// Compares the bytes instead of using ==, because a NaN is unequal to itself, and the fuzz test
// can turn any stored value into one.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

TEST (CurveBlob, RoundTripKeepsPointsAndNameAndMatchesTheFrameworkFormat)
{
    std::vector<float> f, l, r;

    for (int i = 0; i < 100; ++i)
    {
        f.push_back (10.0f + 100.0f * (float) i);
        l.push_back (std::sin ((float) i) * 6.0f);
        r.push_back (std::cos ((float) i) * 6.0f);
    }

    const auto text = CorrectionCurveBlob::encode (f, l, r, "Phone");
    // The record is 4 + 5 + 1 + 4 + 100 * 12 = 1214 bytes. That is 9712 bits, and at six bits a
    // character it takes 1619 characters after the five of "1214.".
    EXPECT_TRUE (text.startsWith ("1214."));
    EXPECT_EQ (text.length() - 5, 1619);

    // The framework reads it back byte for byte.
    juce::MemoryBlock viaFramework;
    ASSERT_TRUE (viaFramework.fromBase64Encoding (text));
    EXPECT_EQ (viaFramework.getSize(), 1214u);

    CorrectionCurveBlob::Curve curve;
    ASSERT_TRUE (CorrectionCurveBlob::decode (text, curve));
    EXPECT_EQ (curve.name, "Phone");
    EXPECT_EQ (curve.frequencies, f);
    EXPECT_EQ (curve.leftDb, l);
    EXPECT_EQ (curve.rightDb, r);

    // A non-ASCII name survives as UTF-8.
    const auto utf8Name = juce::String (juce::CharPointer_UTF8 ("Kopfh\xc3\xb6rer \xe2\x80\x93 L"));
    ASSERT_TRUE (CorrectionCurveBlob::decode (CorrectionCurveBlob::encode (f, l, r, utf8Name), curve));
    EXPECT_EQ (curve.name, utf8Name);
}

TEST (CurveBlob, VersionOneRecordsUseTheLeftColumnForBothChannels)
{
    CorrectionCurveBlob::Curve curve;
    ASSERT_TRUE (CorrectionCurveBlob::decode (textOf (makeRecord (1, "old", 5, 5, false)), curve));
    ASSERT_EQ (curve.frequencies.size(), 5u);
    EXPECT_EQ (curve.rightDb, curve.leftDb);
    // makeRecord writes i * 0.5 on the left, so the fifth point holds 2.0. Reading version 1 with
    // the 12-byte stride of version 2 would pick up a wrong value here.
    EXPECT_EQ (curve.leftDb[4], 2.0f);

    // Bytes after the last point are ignored.
    auto block = makeRecord (2, "x", 3, 3, true);
    // Eight extra bytes are less than one 12-byte point, so the decoder has to go by the declared
    // count and not by the bytes left over.
    block.append ("trailing", 8);
    ASSERT_TRUE (CorrectionCurveBlob::decode (textOf (block), curve));
    EXPECT_EQ (curve.frequencies.size(), 3u);
}

TEST (CurveBlob, MalformedTextsFailAndLeaveTheOutputUntouched)
{
    const auto good = textOf (makeRecord (2, "good", 4, 4, true));
    const auto goodBody = good.fromFirstOccurrenceOf (".", false, false);

    struct Case
    {
        const char* what;
        juce::String text;
    };

    // Each entry aims at one check. The good record is 4 + 4 + 1 + 4 + 48 = 61 bytes in 82
    // characters; claiming 64 bytes would need 86. The "one point" record really carries two
    // points, so it is the declared count that gets refused and not a lack of data.
    const Case cases[] = {
        { "empty", {} },
        { "no full stop", goodBody },
        { "count is not a number", "abc." + goodBody },
        { "negative count", "-64." + goodBody },
        { "huge count with a short text", "2000000000." + goodBody },
        { "count larger than the text carries", juce::String (good.upToFirstOccurrenceOf (".", false, false).getIntValue() + 3) + "." + goodBody },
        { "characters cut off", good.dropLastCharacters (3) },
        { "version 0", textOf (makeRecord (0, "v", 4, 4, true)) },
        { "version 3", textOf (makeRecord (3, "v", 4, 4, true)) },
        { "one point", textOf (makeRecord (2, "n", 1, 2, true)) },
        { "65,537 points", textOf (makeRecord (2, "n", 65537, 2, true)) },
        { "negative point count", textOf (makeRecord (2, "n", -5, 2, true)) },
        { "record cut in the middle of its points", textOf (makeRecord (2, "cut", 10, 9, true)) },
        { "last value short by two bytes", [] { auto b = makeRecord (2, "s", 3, 3, true); b.setSize (b.getSize() - 2); return textOf (b); }() },
        { "name without its zero byte", [] { juce::MemoryOutputStream o; o.writeInt (2); o.write ("abcdefghijklmnopqrstuvwxyz0123456789", 36); return textOf (o.getMemoryBlock()); }() },
        { "only a version", [] { juce::MemoryOutputStream o; o.writeInt (2); return textOf (o.getMemoryBlock()); }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh curve for each case, marked by its name, shows whether a failing decode wrote
        // any part of its output before giving up.
        CorrectionCurveBlob::Curve curve;
        curve.name = "unchanged";
        juce::String error;
        EXPECT_FALSE (CorrectionCurveBlob::decode (c.text, curve, &error));
        EXPECT_FALSE (error.isEmpty());
        EXPECT_EQ (curve.name, "unchanged");
        EXPECT_TRUE (curve.frequencies.empty());
    }
}

// The decoder passes NaN through as data; dropping such points is left to the normalisation step,
// so a refusal here would lose the whole curve for one bad value.
TEST (CurveBlob, NaNValuesDecodeForTheNormalisationToDrop)
{
    std::vector<float> f { 100.0f, 200.0f, 300.0f }, l { 1.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f }, r { 0.0f, 0.0f, 0.0f };
    CorrectionCurveBlob::Curve curve;
    ASSERT_TRUE (CorrectionCurveBlob::decode (CorrectionCurveBlob::encode (f, l, r, "nan"), curve));
    EXPECT_TRUE (std::isnan (curve.leftDb[1]));
}

TEST (CurveBlob, FuzzedTextsNeverCrashAndAgreeWithTheFrameworkDecoder)
{
    std::mt19937 random (1234);
    std::vector<float> f, l, r;

    for (int i = 0; i < 40; ++i)
    {
        f.push_back (20.0f + 500.0f * (float) i);
        l.push_back ((float) (i % 7));
        r.push_back ((float) (i % 5));
    }

    const auto original = CorrectionCurveBlob::encode (f, l, r, "fuzz");
    // Exactly 64 characters, the full stop included, which is why the edits below pick with % 64.
    // Changing this string means changing that divisor too.
    const juce::String alphabet (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
    int accepted = 0;

    for (int round = 0; round < 3000; ++round)
    {
        auto text = original;
        const auto edits = 1 + (int) (random() % 4);

        for (int e = 0; e < edits; ++e)
        {
            // An earlier edit may have cut the text to nothing, and jmax keeps the divisor at 1 or
            // more.
            const auto position = (int) (random() % (unsigned) juce::jmax (1, text.length()));

            switch (random() % 4)
            {
                case 0: text = text.replaceSection (position, 1, juce::String::charToString (alphabet[(int) (random() % 64)])); break;
                case 1: text = text.substring (0, position); break;
                case 2: text = text.replaceSection (position, 0, juce::String::charToString (alphabet[(int) (random() % 64)])); break;
                default: text = juce::String ((int) (random() % 3000)) + "." + text.fromFirstOccurrenceOf (".", false, false); break;
            }
        }

        CorrectionCurveBlob::Curve curve;

        if (! CorrectionCurveBlob::decode (text, curve))
            continue;

        ++accepted;

        // Whatever is accepted reads the same as the framework's own decoder would.
        juce::MemoryBlock block;
        ASSERT_TRUE (block.fromBase64Encoding (text));
        juce::MemoryInputStream in (block, false);
        const auto version = in.readInt();
        ASSERT_TRUE (version == 1 || version == 2);
        const auto name = in.readString();
        EXPECT_EQ (name, curve.name);
        const auto count = in.readInt();
        // Must stop the test on a mismatch, since count bounds the indexing of the three vectors
        // below.
        ASSERT_EQ ((size_t) count, curve.frequencies.size());

        for (int i = 0; i < count; ++i)
        {
            const auto fi = in.readFloat();
            const auto li = in.readFloat();
            const auto ri = version == 2 ? in.readFloat() : li;
            EXPECT_TRUE (sameBits (fi, curve.frequencies[(size_t) i]));
            EXPECT_TRUE (sameBits (li, curve.leftDb[(size_t) i]));
            EXPECT_TRUE (sameBits (ri, curve.rightDb[(size_t) i]));
        }
    }

    // Without this, a decoder that refused every text would pass, as the loop skips refused ones.
    EXPECT_GT (accepted, 0);
}
} // namespace curve_blob_test
