/*
 * Turns a correction curve into JUCE base-64 text and back. Encoding writes the record into a
 * memory stream and converts it in one go. Decoding first checks the declared byte count against
 * the number of digits present, then pulls the fields one after another through a reader that
 * unpacks bits straight from the text. That reader only moves forward, so fields must be read in
 * the order in which they were written.
 */
#include "dsp/correction/CorrectionCurveBlob.h"

#include <cstring>

namespace CorrectionCurveBlob
{
namespace
{
// JUCE's own alphabet for MemoryBlock::toBase64Encoding (not RFC 4648).
int sixBitValue (juce::juce_wchar c) noexcept
{
    if (c == '.') return 0;
    if (c >= 'A' && c <= 'Z') return 1 + (int) (c - 'A');
    if (c >= 'a' && c <= 'z') return 27 + (int) (c - 'a');
    if (c >= '0' && c <= '9') return 53 + (int) (c - '0');
    if (c == '+') return 63;
    return -1;
}

/** Reads the record's bytes one by one straight from the text, so nothing the size of the
    declared record is allocated before its header has been checked. */
class ByteReader
{
public:
    ByteReader (juce::String::CharPointerType charsIn, int64_t byteCountIn) noexcept
        : chars (charsIn), byteCount (byteCountIn) {}

    int64_t remaining() const noexcept { return byteCount - consumed; }

    // Digits carry their low bits first: a new one goes above the bits still held, and the
    // finished byte leaves at the bottom. Digits 1 and 2 give 1 + (2 << 6) = 129, so the byte is
    // 129 and four zero bits stay for the next call. Returns false at the declared end or at the
    // end of the text, leaving the result untouched.
    bool readByte (uint8_t& result) noexcept
    {
        if (consumed >= byteCount)
            return false;

        while (bitCount < 8)
        {
            const auto c = chars.getAndAdvance();

            if (c == 0)
                return false;

            const auto value = sixBitValue (c);

            // Characters outside the alphabet, such as line breaks, are skipped here and are
            // likewise left out of the digit count in decode.
            if (value < 0)
                continue;

            // At most 6 bits are held at this point, so the accumulator never grows beyond 12
            // bits.
            accumulator |= (uint32_t) value << bitCount;
            bitCount += 6;
        }

        result = (uint8_t) (accumulator & 0xffu);
        accumulator >>= 8;
        bitCount -= 8;
        ++consumed;
        return true;
    }

    // Assembles the value byte by byte, lowest first, so the result does not depend on the byte
    // order of the machine.
    bool readInt32 (int32_t& result) noexcept
    {
        uint32_t value = 0;

        for (int i = 0; i < 4; ++i)
        {
            uint8_t b = 0;
            if (! readByte (b))
                return false;
            value |= (uint32_t) b << (8 * i);
        }

        std::memcpy (&result, &value, sizeof (result));
        return true;
    }

    bool readFloat (float& result) noexcept
    {
        int32_t bits = 0;
        if (! readInt32 (bits))
            return false;
        std::memcpy (&result, &bits, sizeof (result));
        return true;
    }

private:
    juce::String::CharPointerType chars;
    int64_t byteCount = 0, consumed = 0;
    uint32_t accumulator = 0;
    int bitCount = 0;
};

// Returns false in every case, so a caller can report and leave in one statement.
bool fail (juce::String* error, const char* message)
{
    if (error != nullptr)
        *error = message;
    return false;
}
} // namespace

// The length of the frequency list sets the point count, so both dB lists must be at least that
// long.
juce::String encode (const std::vector<float>& frequencies,
                     const std::vector<float>& leftDb,
                     const std::vector<float>& rightDb,
                     const juce::String& name)
{
    juce::MemoryOutputStream out;
    out.writeInt (currentVersion);
    const auto utf8 = name.toUTF8();
    // The size includes the terminating zero; it is left off here and written separately below.
    out.write (utf8.getAddress(), utf8.sizeInBytes() - 1);
    out.writeByte (0);
    out.writeInt ((int) frequencies.size());

    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        out.writeFloat (frequencies[i]);
        out.writeFloat (leftDb[i]);
        out.writeFloat (rightDb[i]);
    }

    return out.getMemoryBlock().toBase64Encoding();
}

bool decode (const juce::String& text, Curve& out, juce::String* error)
{
    if (text.isEmpty())
        return fail (error, "The stored correction curve is empty.");

    // A full stop is also the digit for 0, so the first one ends the byte count and later ones are
    // data.
    const auto dot = text.indexOfChar ('.');

    if (dot < 0)
        return fail (error, "The stored correction curve is not in the expected format.");

    // Declared byte count: plain decimal digits only, bounded before it is used for anything.
    const auto countText = text.substring (0, dot).trim();

    // Nine digits at most keep the number below one thousand million.
    if (countText.isEmpty() || ! countText.containsOnly ("0123456789") || countText.length() > 9)
        return fail (error, "The stored correction curve has an invalid size.");

    const auto byteCount = (int64_t) countText.getLargeIntValue();
    // Version, empty name with its zero, point count and two version 1 points: 4 + 1 + 4 + 16 = 25
    // bytes.
    constexpr int64_t smallestRecord = 4 + 1 + 4 + 8 * minPoints;

    if (byteCount < smallestRecord || byteCount > maxRecordBytes)
        return fail (error, "The stored correction curve has an invalid size.");

    // The characters after the full stop must carry exactly the declared bytes.
    int64_t characters = 0;

    for (auto p = text.getCharPointer() + (dot + 1); ! p.isEmpty(); ++p)
        if (sixBitValue (*p) >= 0)
            ++characters;

    // Digits needed, rounded up: 25 bytes are 200 bits, and 205 / 6 gives 34 digits.
    if (characters != (byteCount * 8 + 5) / 6)
        return fail (error, "The stored correction curve is truncated or damaged.");

    ByteReader reader (text.getCharPointer() + (dot + 1), byteCount);

    int32_t version = 0;

    if (! reader.readInt32 (version) || (version != 1 && version != 2))
        return fail (error, "The stored correction curve has an unknown version.");

    juce::MemoryOutputStream nameBytes;

    // The loop ends at the zero byte or, without one, at the declared end, so the name cannot
    // outgrow the record limit.
    for (;;)
    {
        uint8_t b = 0;

        if (! reader.readByte (b))
            return fail (error, "The stored correction curve is truncated or damaged.");

        if (b == 0)
            break;

        nameBytes.writeByte ((char) b);
    }

    int32_t count = 0;

    if (! reader.readInt32 (count))
        return fail (error, "The stored correction curve is truncated or damaged.");

    // Also turns away negative counts before the multiplication and the casts to size_t below.
    if (count < minPoints || count > maxPoints)
        return fail (error, "The stored correction curve has an invalid number of points.");

    const int64_t stride = version == 2 ? 12 : 8;

    // Bytes left over after the last point are accepted.
    if (reader.remaining() < stride * count)
        return fail (error, "The stored correction curve is truncated or damaged.");

    Curve curve;
    curve.name = juce::String::fromUTF8 ((const char*) nameBytes.getData(), (int) nameBytes.getDataSize());
    curve.frequencies.resize ((size_t) count);
    curve.leftDb.resize ((size_t) count);
    curve.rightDb.resize ((size_t) count);

    for (int32_t i = 0; i < count; ++i)
    {
        const auto index = (size_t) i;
        bool ok = reader.readFloat (curve.frequencies[index]) && reader.readFloat (curve.leftDb[index]);

        if (ok)
        {
            // A version 1 record has one dB column, which then serves both channels.
            if (version == 2)
                ok = reader.readFloat (curve.rightDb[index]);
            else
                curve.rightDb[index] = curve.leftDb[index];
        }

        if (! ok)
            return fail (error, "The stored correction curve is truncated or damaged.");
    }

    // Handing over the finished curve only here keeps the caller's curve intact on every failure
    // above.
    out = std::move (curve);
    return true;
}
} // namespace CorrectionCurveBlob
