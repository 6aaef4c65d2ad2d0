#include "ui/correction/import/CorrectionFileLines.h"

namespace CorrectionImport
{
FileLinesStatus readCorrectionFileLines (const juce::File& file, juce::StringArray& lines)
{
    if (! file.existsAsFile())
        return FileLinesStatus::missing;

    if (file.getSize() > kMaxCorrectionFileBytes)
        return FileLinesStatus::tooLarge;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return FileLinesStatus::missing;

    // The size may have changed since it was asked, and devices report none at all.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, kMaxCorrectionFileBytes + 1);

    if (static_cast<juce::int64> (bytes.getSize()) > kMaxCorrectionFileBytes)
        return FileLinesStatus::tooLarge;

    lines.addLines (juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize())));
    return FileLinesStatus::ok;
}
} // namespace CorrectionImport
