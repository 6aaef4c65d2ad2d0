#include "processor/PluginStateBlob.h"
#include "processor/XmlTextGuard.h"

namespace PluginStateBlob
{
namespace
{
//==============================================================================
// JUCE's binary tree stream, read with bounds.
class BoundedTreeStreamReader
{
public:
    BoundedTreeStreamReader (const void* data, size_t size, int maxDepthToUse)
        : bytes (static_cast<const juce::uint8*> (data)), end (size), maxDepth (maxDepthToUse) {}

    juce::ValueTree readTree (int depth)
    {
        if (depth > maxDepth)
            return {};

        juce::String type;
        if (! readString (type) || type.isEmpty())
            return {};

        juce::ValueTree tree { juce::Identifier (type) };

        int numProperties = 0;
        // Every property needs at least a one-byte name, its terminator and a one-byte value.
        if (! readCompressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > remaining() / 3)
            return {};

        for (int i = 0; i < numProperties; ++i)
        {
            juce::String name;
            juce::var value;

            if (! readString (name) || name.isEmpty() || ! readVar (value, depth))
                return {};

            tree.setProperty (juce::Identifier (name), value, nullptr);
        }

        int numChildren = 0;
        // Every child needs at least a type byte, its terminator and two zero counts.
        if (! readCompressedInt (numChildren) || numChildren < 0 || (size_t) numChildren > remaining() / 4)
            return {};

        for (int i = 0; i < numChildren; ++i)
        {
            auto child = readTree (depth + 1);
            if (! child.isValid())
                return {};

            tree.appendChild (child, nullptr);
        }

        return tree;
    }

    bool atEnd() const noexcept { return position >= end; }

private:
    size_t remaining() const noexcept { return end - position; }

    bool readByte (juce::uint8& value)
    {
        if (position >= end)
            return false;

        value = bytes[position++];
        return true;
    }

    bool readCompressedInt (int& value)
    {
        juce::uint8 sizeByte = 0;
        if (! readByte (sizeByte))
            return false;

        const auto numBytes = (size_t) (sizeByte & 0x7f);
        if (numBytes > 4 || numBytes > remaining())
            return false;

        juce::uint32 magnitude = 0;
        for (size_t i = 0; i < numBytes; ++i)
            magnitude |= (juce::uint32) bytes[position++] << (8 * i);

        if (magnitude > (juce::uint32) std::numeric_limits<int>::max())
            return false;

        value = (sizeByte & 0x80) != 0 ? -(int) magnitude : (int) magnitude;
        return true;
    }

    bool readString (juce::String& text)
    {
        const auto* start = bytes + position;
        const auto* terminator = static_cast<const juce::uint8*> (std::memchr (start, 0, remaining()));

        if (terminator == nullptr)
            return false;

        const auto length = (size_t) (terminator - start);
        if (! isValidUtf8 (start, length))
            return false;

        text = juce::String::fromUTF8 (reinterpret_cast<const char*> (start), (int) length);
        position += length + 1;
        return true;
    }

    // JUCE compares strings by decoded characters and stops a cut multi-byte sequence at a zero,
    // so a name that is not UTF-8 can equal a shorter one: in the process-wide pool of names,
    // "u" followed by a stray lead byte would then stand for every later "u". Such text is
    // refused; JUCE itself only ever writes UTF-8.
    static bool isValidUtf8 (const juce::uint8* start, size_t length)
    {
        return XmlTextGuard::isWellFormedUtf8 (reinterpret_cast<const char*> (start), length);
    }

    template <typename Value>
    bool readLittleEndian (Value& value)
    {
        if (remaining() < sizeof (Value))
            return false;

        std::memcpy (&value, bytes + position, sizeof (Value));
        position += sizeof (Value);
        return true;
    }

    bool readVar (juce::var& value, int depth)
    {
        int numBytes = 0;
        if (! readCompressedInt (numBytes) || numBytes < 0 || (size_t) numBytes > remaining())
            return false;

        if (numBytes == 0)
        {
            value = juce::var();
            return true;
        }

        const auto valueEnd = position + (size_t) numBytes;
        juce::uint8 marker = 0;
        readByte (marker);

        switch (marker)
        {
            case 1: { juce::int32 v = 0; if (! readLittleEndian (v)) return false; value = (int) juce::ByteOrder::swapIfBigEndian (v); break; }
            case 2: value = true; break;
            case 3: value = false; break;
            case 4: { double v = 0; if (! readLittleEndian (v)) return false; value = v; break; }
            case 6: { juce::int64 v = 0; if (! readLittleEndian (v)) return false; value = (juce::int64) juce::ByteOrder::swapIfBigEndian (v); break; }
            case 5:
            {
                const auto* start = reinterpret_cast<const char*> (bytes + position);
                auto length = valueEnd - position;
                if (const auto* zero = std::memchr (start, 0, length))
                    length = (size_t) (static_cast<const char*> (zero) - start);
                if (! isValidUtf8 (bytes + position, length))
                    return false;
                value = juce::String::fromUTF8 (start, (int) length);
                break;
            }
            case 7:
            {
                if (depth + 1 > maxDepth)
                    return false;

                int count = 0;
                if (! readCompressedInt (count) || count < 0 || (size_t) count > valueEnd - position)
                    return false;

                juce::Array<juce::var> items;
                for (int i = 0; i < count; ++i)
                {
                    juce::var item;
                    if (position >= valueEnd || ! readVar (item, depth + 1))
                        return false;
                    items.add (item);
                }

                value = items;
                break;
            }
            case 8: value = juce::var (juce::MemoryBlock (bytes + position, valueEnd - position)); break;
            case 9: value = juce::var::undefined(); break;
            default: return false;
        }

        if (position > valueEnd)
            return false;

        position = valueEnd;
        return true;
    }

    const juce::uint8* bytes;
    size_t end;
    size_t position = 0;
    int maxDepth;
};

// JUCE's XML parser and tree conversion recurse once per nesting level, so a hostile blob of
// deeply nested elements could exhaust the stack. A cheap scan refuses such text up front.
bool nestingDepthIsAcceptable (const juce::String& text, int maxDepth)
{
    int depth = 0;
    auto p = text.getCharPointer();
    juce::juce_wchar previous = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();
        if (c == 0)
            return true;

        if (previous == '<')
        {
            if (c == '/')
                --depth;
            else if (juce::CharacterFunctions::isLetter (c) || c == '_' || c == ':')
                if (++depth > maxDepth)
                    return false;
        }
        else if (previous == '/' && c == '>')
        {
            --depth;
        }

        previous = c;
    }
}

juce::String readWrappedXmlText (const void* data, int sizeInBytes)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (data == nullptr || sizeInBytes < 9 || juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return {};

    const auto declaredLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (declaredLength < 1)
        return {};

    // A length beyond the data is cut at the blob's end; the text also stops at a zero byte.
    auto length = juce::jmin ((size_t) declaredLength, (size_t) sizeInBytes - 8);
    if (const auto* zero = std::memchr (bytes + 8, 0, length))
        length = (size_t) (static_cast<const juce::uint8*> (zero) - (bytes + 8));

    // Checked on the raw bytes: a String made from bytes that are not UTF-8 holds whatever
    // the conversion made of them, which the checks of the text further on can walk past.
    if (! XmlTextGuard::isWellFormedUtf8 (reinterpret_cast<const char*> (bytes + 8), length))
        return {};

    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) length);
}

juce::ValueTree treeFromElement (const juce::XmlElement& element)
{
    return juce::ValueTree::fromXml (element);
}
} // namespace

juce::ValueTree readTreeStreamSafely (const void* data, size_t sizeInBytes, int maxDepth)
{
    if (data == nullptr || sizeInBytes == 0)
        return {};

    BoundedTreeStreamReader reader (data, sizeInBytes, maxDepth);
    return reader.readTree (0);
}

ReadResult read (const void* data, int sizeInBytes)
{
    ReadResult result;

    if (data == nullptr || sizeInBytes <= 0)
        return result;

    const auto text = readWrappedXmlText (data, sizeInBytes);

    if (text.isNotEmpty() && nestingDepthIsAcceptable (text, maxNestingDepth))
    {
        if (auto xml = XmlTextGuard::parse (text))
        {
            if (xml->getTagName() == rootTag)
            {
                result.form = ReadResult::Form::wrappedStateRoot;

                for (auto* child : xml->getChildIterator())
                    if (child->getTagName().equalsIgnoreCase (mainTreeType))
                    {
                        result.mainTree = treeFromElement (*child);
                        break;
                    }

                for (auto* child : xml->getChildIterator())
                    if (child->getTagName().equalsIgnoreCase (correctionTag))
                    {
                        result.correctionTree = treeFromElement (*child);
                        break;
                    }
            }
            else if (xml->getTagName() == mainTreeType)
            {
                // The earlier single-tree form. Any other root is foreign: taking it as the
                // main tree would reset every parameter and change the tree's type.
                result.form = ReadResult::Form::wrappedOtherRoot;
                result.mainTree = treeFromElement (*xml);
            }

            return result;
        }
    }

    // Only a tree stream of the main tree's own type is taken: arbitrary bytes often decode as
    // some tree, and restoring that would wipe the user's state for nothing.
    auto tree = readTreeStreamSafely (data, (size_t) sizeInBytes);

    if (tree.isValid() && tree.hasType (mainTreeType))
    {
        result.form = ReadResult::Form::treeStream;
        result.mainTree = tree;
    }

    return result;
}
} // namespace PluginStateBlob
