#pragma once

#include "ui/correction/import/CorrectionImportTexts.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace CorrectionImport
{
/** Most points a correction curve may have, for every kind of file. */
inline constexpr int kMaxCorrectionPoints = 65536;

/** Highest frequency a table row or graphic EQ entry may have (inclusive). */
inline constexpr float kMaxTableFrequencyHz = 24000.0f;

/** Points closer than this are one point. */
inline constexpr double kDuplicateFrequencyToleranceHz = 1.0e-4;

/** The outcome of checking a CSV correction table. */
struct CsvValidationResult
{
    bool ok = false;
    std::vector<float> frequencies; ///< accepted, ascending, duplicates merged
    std::vector<float> gainsDb;     ///< the level of each entry of frequencies
    juce::String errorMessage;      ///< set when ok is false
    juce::String notesMessage;      ///< empty when there is nothing to note
    int acceptedRows = 0;
    int headerRows = 0;    ///< unreadable rows before the first numeric row
    int invalidRows = 0;   ///< unreadable rows after it, and numeric rows out of range
    int duplicateRows = 0; ///< points merged into an earlier point
};

/** Checks a CSV correction file and builds its error or notes text. A file above the size limit
    gets the load-failed error without being read. */
CsvValidationResult validateCsvFile (const juce::File& file, const TextLookup& text = {});

/** The same check over lines already read. */
CsvValidationResult validateCsvLines (const juce::StringArray& lines, const TextLookup& text = {});

/** Appends the frequency / level rows of the lines (frequency, left dB, optional right dB) to
    the three vectors; never clears, sorts or merges them. Unusable rows are skipped silently. */
void appendFrequencyDbRows (const juce::StringArray& lines,
                            std::vector<float>& frequencies,
                            std::vector<float>& leftDb,
                            std::vector<float>& rightDb);
} // namespace CorrectionImport
