/*
 * Moves whole state files between disk and memory and reports failure as false or nullptr. readXml
 * goes through the size-limited readBlob before parsing, and the text and XML writers both end in
 * writeBlob, so the replacement of the target happens in one place.
 */
#include "standalone/StateFileIO.h"
#include "processor/XmlTextGuard.h"

namespace StateFileIO
{
bool readBlob (const juce::File& file, juce::MemoryBlock& result, juce::int64 maxBytes)
{
    result.reset();

    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // The size is checked again while reading, in case the file grew after the check above.
    const auto bytesRead = in.readIntoMemoryBlock (result, (ssize_t) maxBytes + 1);

    // Asking for one byte above the limit makes growth visible: with maxBytes 100, a file that has
    // grown to 150 bytes gives 101 and is refused, while exactly 100 passes.
    if (in.getStatus().failed() || (juce::int64) bytesRead > maxBytes)
    {
        result.reset();
        return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> readXml (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! readBlob (file, data, maxXmlStateBytes))
        return nullptr;

    return XmlTextGuard::parse (data.toString());
}

bool writeBlob (const juce::File& file, const void* data, size_t numBytes)
{
    juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);

    {
        // The inner scope closes the stream before the temporary file replaces the target, which
        // Windows may refuse while a handle is open.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk())
            return false;

        if (numBytes > 0 && ! out.write (data, numBytes))
            return false;

        out.flush();

        // Checked after the flush, since buffered bytes may reach the disk only there.
        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

juce::String withCrLfLineEnds (const juce::String& text)
{
    // CRLF must be folded to LF first, or its CR and LF would count as two line ends: "a\r\nb\rc"
    // becomes "a\nb\nc", then "a\r\nb\r\nc".
    return text.replace ("\r\n", "\n").replace ("\r", "\n").replace ("\n", "\r\n");
}

bool writeTextWithCrLf (const juce::File& file, const juce::String& text)
{
    const auto converted = withCrLfLineEnds (text);
    return writeBlob (file, converted.toRawUTF8(), converted.getNumBytesAsUTF8());
}

bool writeXml (const juce::File& file, const juce::XmlElement& element)
{
    juce::MemoryOutputStream text;
    element.writeTo (text, juce::XmlElement::TextFormat());
    return writeBlob (file, text.getData(), text.getDataSize());
}
} // namespace StateFileIO
