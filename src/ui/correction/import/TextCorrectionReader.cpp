#include "ui/correction/import/TextCorrectionReader.h"

#include "ui/correction/import/CorrectionTextRules.h"
#include "ui/correction/import/CsvCorrectionReader.h"
#include "ui/correction/import/ParametricEqReader.h"

#include <cmath>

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

        juce::StringArray entries;
        entries.addTokens (line.fromFirstOccurrenceOf (":", false, false), ";", "");

        for (const auto& entry : entries)
        {
            const auto tokens = splitCorrectionTokens (entry.trim(), kRowDelimiters);
            float frequency = 0.0f, level = 0.0f;

            if (tokens.size() < 2 || ! parseFloatToken (tokens[0], frequency) || ! parseFloatToken (tokens[1], level))
                continue;

            if (! (frequency > 0.0f && frequency <= kMaxTableFrequencyHz) || ! std::isfinite (level))
                continue;

            frequencies.push_back (frequency);
            leftDb.push_back (level);
            rightDb.push_back (level);
        }
    }
}

TextCurveSource readCorrectionTextLines (const juce::StringArray& lines,
                                         std::vector<float>& frequencies,
                                         std::vector<float>& leftDb,
                                         std::vector<float>& rightDb)
{
    const auto startSize = frequencies.size();

    if (const auto eq = readParametricEqLines (lines); ! eq.filters.empty())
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
