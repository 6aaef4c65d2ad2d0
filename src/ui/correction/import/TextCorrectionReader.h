#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace CorrectionImport
{
/** Which pass of the text reader produced the points. */
enum class TextCurveSource
{
    none,
    parametric, ///< "Preamp:" / "Filter" lines evaluated on the 512-point grid
    graphic,    ///< "GraphicEQ:" entries
    table,      ///< plain frequency / level rows
};

/** Appends the entries of every "GraphicEQ:" line ("freq level; freq level; ...") to the three
    vectors, the level to both sides. */
void appendGraphicEqLines (const juce::StringArray& lines,
                           std::vector<float>& frequencies,
                           std::vector<float>& leftDb,
                           std::vector<float>& rightDb);

/** Reads a non-CSV correction file: parametric filters first, else graphic EQ lines, else a
    plain table. Dropped lines are silent, except that a preamp beyond the level limit sets
    levelOutOfRange (when given), whichever pass produced the points. */
TextCurveSource readCorrectionTextLines (const juce::StringArray& lines,
                                         std::vector<float>& frequencies,
                                         std::vector<float>& leftDb,
                                         std::vector<float>& rightDb,
                                         bool* levelOutOfRange = nullptr);
} // namespace CorrectionImport
