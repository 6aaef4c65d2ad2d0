#pragma once

#include "ui/correction/import/CorrectionImportTexts.h"
#include "ui/correction/import/TextCorrectionReader.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace CorrectionImport
{
/** A correction file read into curve points, before the engine normalises and stores them. */
struct CorrectionFileReading
{
    enum class Status
    {
        nothingToDo, ///< no file chosen, gone, or a directory: no message
        failed,      ///< errorMessage says why
        pointsRead,  ///< the vectors hold what the file gave (possibly too few points)
    };

    Status status = Status::nothingToDo;
    bool isCsv = false;
    TextCurveSource textSource = TextCurveSource::none; ///< non-CSV files only
    juce::String curveName;                            ///< file name without its extension
    juce::String errorMessage;
    juce::String notesMessage; ///< CSV notes; empty when there is nothing to note
    std::vector<float> frequencies, leftDb, rightDb;
};

/** Reads a chosen correction file: a CSV table (extension "csv", any case) is validated and its
    rows taken; any other file goes through the text reader. The file is read once, and not at
    all when it is above the size limit. */
CorrectionFileReading readCorrectionFile (const juce::File& file, const TextLookup& text = {});
} // namespace CorrectionImport
