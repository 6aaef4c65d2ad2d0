/*
 * Turns one chosen file into curve points, or into a message saying why there are none. The
 * extension alone picks the path: CSV lines are validated and then read again for their rows,
 * other lines go to the text reader, and both results must pass the same level limit. The status
 * starts as nothingToDo, becomes pointsRead before parsing, and a later refusal changes it to
 * failed.
 */
#include "ui/correction/import/CorrectionFileReading.h"

#include "ui/correction/import/CorrectionFileLines.h"
#include "ui/correction/import/CorrectionTextRules.h"
#include "ui/correction/import/CsvCorrectionReader.h"

namespace CorrectionImport
{
CorrectionFileReading readCorrectionFile (const juce::File& file, const TextLookup& text)
{
    CorrectionFileReading reading;

    if (file.getFullPathName().isEmpty() || ! file.exists() || file.isDirectory())
        return reading;

    reading.isCsv = file.hasFileExtension ("csv");
    reading.curveName = file.getFileNameWithoutExtension();

    // Returns a copy of the reading that keeps points already gathered, so a caller must check the
    // status before using the vectors.
    const auto fail = [&] (const juce::String& message) {
        reading.status = CorrectionFileReading::Status::failed;
        reading.errorMessage = message;
        return reading;
    };

    juce::StringArray lines;

    switch (readCorrectionFileLines (file, lines))
    {
        case FileLinesStatus::tooLarge:
            return fail (lookUpText (text, TextKeys::loadFailed));

        case FileLinesStatus::missing:
            // Gone between the chooser and now.
            return fail (lookUpText (text, reading.isCsv ? TextKeys::fileMissing : TextKeys::loadFailed));

        case FileLinesStatus::ok:
            break;
    }

    reading.status = CorrectionFileReading::Status::pointsRead;

    if (reading.isCsv)
    {
        const auto validation = validateCsvLines (lines, text);

        if (! validation.ok)
            return fail (validation.errorMessage);

        reading.notesMessage = validation.notesMessage;
        // The validator's own list is sorted, merged and holds one level per frequency. Reading
        // the lines again keeps the file's order and the optional right column.
        appendFrequencyDbRows (lines, reading.frequencies, reading.leftDb, reading.rightDb);
    }
    else
    {
        bool levelOutOfRange = false;
        reading.textSource = readCorrectionTextLines (lines, reading.frequencies, reading.leftDb, reading.rightDb, &levelOutOfRange);

        if (levelOutOfRange)
            return fail (lookUpText (text, TextKeys::loadFailed));
    }

    // A level no headphone or room needs: refused whole, so the stored curve stays.
    if (! levelsWithinLimit (reading.leftDb) || ! levelsWithinLimit (reading.rightDb))
        return fail (lookUpText (text, TextKeys::loadFailed));

    return reading;
}
} // namespace CorrectionImport
