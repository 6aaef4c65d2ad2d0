/*
 * Turns the lines of a text correction file into points appended to three parallel vectors:
 * frequency, left level and right level. readCorrectionTextLines tries the passes in a fixed order
 * and returns at the first that yields a curve, so points of two formats are never mixed in one
 * call. The graphic pass lives here; the parametric and table passes are called from elsewhere.
 * Success of the last two is judged by growth of the frequency vector, so callers may pass vectors
 * that already hold points.
 */
#include "ui/correction/import/TextCorrectionReader.h"

#include "ui/correction/import/CorrectionTextRules.h"
#include "ui/correction/import/CsvCorrectionReader.h"
#include "ui/correction/import/ParametricEqReader.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace CorrectionImport
{
void appendGraphicEqLines (const juce::StringArray& lines,
                           std::vector<float>& frequencies,
                           std::vector<float>& leftDb,
                           std::vector<float>& rightDb)
{
    for (const auto& rawLine : lines)
    {
        const auto line = rawLine.trim();

        if (! line.startsWithIgnoreCase ("GraphicEQ:"))
            continue;

        // Entries are cut at ';' without quoting, then read like table rows.
        const auto entries = line.fromFirstOccurrenceOf (":", false, false);
        // The views in rest and tokens point into this string's UTF-8 buffer, so entries has to
        // outlive the loop below.
        const auto* text = entries.toRawUTF8();
        std::string_view rest (text, std::strlen (text));
        std::vector<std::string_view> tokens;

        while (true)
        {
            const auto cut = rest.find (';');
            splitCorrectionTokenViews (rest.substr (0, cut), kRowDelimiters, tokens);
            float frequency = 0.0f, level = 0.0f;

            // An entry failing any test is skipped alone, and the ones after it are still read.
            // The three pushes stay together so that the vectors keep equal lengths.
            if (tokens.size() >= 2 && parseFloatText (tokens[0], frequency) && parseFloatText (tokens[1], level)
                && frequency > 0.0f && frequency <= kMaxTableFrequencyHz && std::isfinite (level))
            {
                frequencies.push_back (frequency);
                leftDb.push_back (level);
                rightDb.push_back (level);
            }

            // With no ';' left, the substr above has already taken the whole remainder, so the
            // last entry needs no terminator.
            if (cut == std::string_view::npos)
                break;

            rest.remove_prefix (cut + 1);
        }
    }
}

TextCurveSource readCorrectionTextLines (const juce::StringArray& lines,
                                         std::vector<float>& frequencies,
                                         std::vector<float>& leftDb,
                                         std::vector<float>& rightDb,
                                         bool* levelOutOfRange)
{
    const auto startSize = frequencies.size();
    const auto eq = readParametricEqLines (lines);

    if (levelOutOfRange != nullptr)
        *levelOutOfRange = eq.levelOutOfRange;

    // The filters decide, not the preamp: a file with only a preamp line falls through to the
    // later passes, which are not given its gain.
    if (! eq.filters.empty())
    {
        appendParametricCurve (eq, frequencies, leftDb, rightDb);
        return TextCurveSource::parametric;
    }

    appendGraphicEqLines (lines, frequencies, leftDb, rightDb);

    if (frequencies.size() > startSize)
        return TextCurveSource::graphic;

    appendFrequencyDbRows (lines, frequencies, leftDb, rightDb);

    return frequencies.size() > startSize ? TextCurveSource::table : TextCurveSource::none;
}
} // namespace CorrectionImport
