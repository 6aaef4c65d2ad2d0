#pragma once

#include <juce_core/juce_core.h>

namespace CorrectionImport
{
/** Largest correction file read at all. A 65,536-row table with three columns is about 2 MB;
    anything far beyond that is not a correction curve and would stall the message thread. */
inline constexpr juce::int64 kMaxCorrectionFileBytes = 8 * 1024 * 1024;

enum class FileLinesStatus
{
    ok,
    missing,  ///< not there, a directory, or could not be opened
    tooLarge, ///< above kMaxCorrectionFileBytes; nothing was read past the limit
};

/** Reads a correction file into lines: UTF-8 text (a byte-order mark selects UTF-16 or is
    skipped; bytes that are not UTF-8 are read as Windows-1252), broken at LF, CR or CR LF.
    Never reads more than the size limit plus one byte, even when the file grows meanwhile. */
FileLinesStatus readCorrectionFileLines (const juce::File& file, juce::StringArray& lines);
} // namespace CorrectionImport
