#pragma once

#include <juce_core/juce_core.h>

/** Reading and writing of the standalone program's state files. Reads refuse anything that is
    not a plain file of a sane size; writes go through a temporary file beside the target, so
    a crash or a full disk never leaves a truncated state file behind. */
namespace StateFileIO
{
/** Largest processor state file that is read (state blobs are far smaller). */
constexpr juce::int64 maxStateBlobBytes = 64 * 1024 * 1024;

/** Largest XML state file that is read. */
constexpr juce::int64 maxXmlStateBytes = 4 * 1024 * 1024;

/** Reads the whole file; false when it is not a file, too large or unreadable. */
bool readBlob (const juce::File& file, juce::MemoryBlock& result, juce::int64 maxBytes = maxStateBlobBytes);

/** Parses the file as XML; nullptr when it is not a file, too large, unreadable or not XML. */
std::unique_ptr<juce::XmlElement> readXml (const juce::File& file);

/** Replaces the file's content with the bytes (an empty block gives an empty file). */
bool writeBlob (const juce::File& file, const void* data, size_t numBytes);

/** Replaces the file's content with the text as UTF-8 without a byte-order mark, every line
    end (LF, CR or CRLF) written as CRLF. */
bool writeTextWithCrLf (const juce::File& file, const juce::String& text);

/** The text with every line end (LF, CR or CRLF) as CRLF. */
juce::String withCrLfLineEnds (const juce::String& text);

/** Writes the element as an XML document in the default text format. */
bool writeXml (const juce::File& file, const juce::XmlElement& element);
} // namespace StateFileIO
