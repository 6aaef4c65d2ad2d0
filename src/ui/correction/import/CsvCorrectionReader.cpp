/*
 * Checks CSV frequency/level tables and extracts their rows. Validation and extraction share one
 * row reader and the same range tests, so they accept the same rows. Validation sorts and merges
 * the points to judge the table and to word its error or notes, using only the left level.
 * Extraction appends the rows in file order with both channels and reports nothing, so a caller
 * that wants messages must validate first.
 */
#include "ui/correction/import/CsvCorrectionReader.h"

#include "ui/correction/import/CorrectionFileLines.h"
#include "ui/correction/import/CorrectionTextRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace CorrectionImport
{
namespace
{
    bool isTableFrequency (float frequency)
    {
        // Zero is refused and exactly 24000 Hz is accepted; NaN fails both comparisons.
        return frequency > 0.0f && frequency <= kMaxTableFrequencyHz;
    }

    enum class RowKind
    {
        skipped,    ///< empty or a comment: counts nowhere
        unreadable, ///< fewer than two tokens, or the first two are not both numbers
        numeric,
    };

    struct Row
    {
        float frequency = 0.0f, left = 0.0f, right = 0.0f;
        bool hasRight = false;
    };

    /** Reads one row; reuses the caller's buffers so that big tables allocate little. */
    struct RowReader
    {
        // The row is meaningful only after numeric. An unreadable line may already have
        // overwritten the frequency while left and right still hold values from an earlier line.
        RowKind read (const juce::String& rawLine, Row& row)
        {
            std::string_view line;

            if (! prepareCorrectionLineView (rawLine, line, storage))
                return RowKind::skipped;

            splitCorrectionTokenViews (line, kRowDelimiters, tokens);

            if (tokens.size() < 2 || ! parseFloatText (tokens[0], row.frequency) || ! parseFloatText (tokens[1], row.left))
                return RowKind::unreadable;

            // A third token that is not a number does not spoil the row; it just counts as having
            // no right level.
            row.hasRight = tokens.size() >= 3 && parseFloatText (tokens[2], row.right) && std::isfinite (row.right);
            return RowKind::numeric;
        }

        // These views point into the raw line or into storage, so they are valid only until the
        // next read.
        std::vector<std::string_view> tokens;
        juce::String storage;
    };

    CsvValidationResult failure (const TextLookup& text, const char* key)
    {
        CsvValidationResult result;
        result.errorMessage = lookUpText (text, key);
        return result;
    }
} // namespace

CsvValidationResult validateCsvFile (const juce::File& file, const TextLookup& text)
{
    juce::StringArray lines;

    switch (readCorrectionFileLines (file, lines))
    {
        case FileLinesStatus::missing:  return failure (text, TextKeys::fileMissing);
        case FileLinesStatus::tooLarge: return failure (text, TextKeys::loadFailed);
        case FileLinesStatus::ok:       break;
    }

    return validateCsvLines (lines, text);
}

CsvValidationResult validateCsvLines (const juce::StringArray& lines, const TextLookup& text)
{
    CsvValidationResult result;

    std::vector<std::pair<float, float>> pairs;
    pairs.reserve (static_cast<size_t> (std::min (lines.size(), kMaxCorrectionPoints)));

    bool numericRowSeen = false;
    RowReader reader;
    Row row;

    for (const auto& rawLine : lines)
    {
        const auto kind = reader.read (rawLine, row);

        if (kind == RowKind::skipped)
            continue;

        if (kind == RowKind::unreadable)
        {
            // Unreadable rows count as headers until the first row with two numbers.
            // "Frequency,dB" on top is a header, while the same text below "20,1.5" is an invalid
            // row.
            if (numericRowSeen)
                ++result.invalidRows;
            else
                ++result.headerRows;

            continue;
        }

        // Set before the range test, so even an out-of-range row such as "0,3" ends the header
        // section.
        numericRowSeen = true;

        if (isTableFrequency (row.frequency) && std::isfinite (row.left))
        {
            pairs.emplace_back (row.frequency, row.left);
            ++result.acceptedRows;
        }
        else
        {
            ++result.invalidRows;
        }
    }

    if (pairs.empty())
    {
        result.errorMessage = lookUpText (text, TextKeys::noValidRows);
        return result;
    }

    // Stable, so that of two rows at one frequency the later one in the file wins.
    std::stable_sort (pairs.begin(), pairs.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });

    result.frequencies.reserve (pairs.size());
    result.gainsDb.reserve (pairs.size());

    for (const auto& [frequency, level] : pairs)
    {
        // The comparison is with the frequency that was kept, which a merge does not move, so
        // close points cannot chain together. With 100, 100.00006 and 100.00012 Hz the second
        // merges into 100, but the third is 0.00012 away and starts a new point.
        if (! result.frequencies.empty()
            && std::abs (static_cast<double> (frequency) - static_cast<double> (result.frequencies.back()))
                   < kDuplicateFrequencyToleranceHz)
        {
            result.gainsDb.back() = level;
            ++result.duplicateRows;
            continue;
        }

        result.frequencies.push_back (frequency);
        result.gainsDb.push_back (level);
    }

    // Counted after merging, so two rows at the same frequency are still too few.
    if (result.frequencies.size() < 2)
    {
        result.errorMessage = lookUpText (text, TextKeys::notEnoughPoints);
        return result;
    }

    // Merged rows do not count here: a table with more than 65,536 rows passes if its distinct
    // points fit.
    if (result.frequencies.size() > static_cast<size_t> (kMaxCorrectionPoints))
    {
        result.errorMessage = lookUpText (text, TextKeys::tooManyPoints);
        return result;
    }

    juce::StringArray notes;

    if (result.headerRows > 0)
        notes.add (lookUpText (text, TextKeys::headerRows) + juce::String (result.headerRows));

    if (result.invalidRows > 0)
        notes.add (lookUpText (text, TextKeys::ignoredRows) + juce::String (result.invalidRows));

    if (result.duplicateRows > 0)
        notes.add (lookUpText (text, TextKeys::duplicateRows) + juce::String (result.duplicateRows));

    // The list is ascending, so its first and last entries are the limits of the curve. A table
    // from 25 Hz to 20 kHz gets the note, one from 20 Hz to 20 kHz does not.
    if (result.frequencies.front() > 20.0f || result.frequencies.back() < 20000.0f)
        notes.add (lookUpText (text, TextKeys::rangeWarning));

    if (! notes.isEmpty())
        result.notesMessage = lookUpText (text, TextKeys::warningPrefix) + "\n\n" + notes.joinIntoString ("\n");

    // Reached only when no check failed. The early returns leave ok false, though the counts and
    // vectors may already be filled.
    result.ok = true;
    return result;
}

void appendFrequencyDbRows (const juce::StringArray& lines,
                            std::vector<float>& frequencies,
                            std::vector<float>& leftDb,
                            std::vector<float>& rightDb)
{
    RowReader reader;
    Row row;

    for (const auto& rawLine : lines)
    {
        if (reader.read (rawLine, row) != RowKind::numeric)
            continue;

        if (! isTableFrequency (row.frequency) || ! std::isfinite (row.left))
            continue;

        frequencies.push_back (row.frequency);
        leftDb.push_back (row.left);
        // A row without a right level uses the left one for both channels, which also adds one
        // entry to each of the three vectors.
        rightDb.push_back (row.hasRight ? row.right : row.left);
    }
}
} // namespace CorrectionImport
