#pragma once

#include "ui/correction/import/CorrectionFileReading.h"
#include "ui/correction/import/CorrectionImportTexts.h"
#include "ui/correction/import/CsvCorrectionReader.h"

#include <juce_core/juce_core.h>

#include <type_traits>

namespace CorrectionImport
{
/** What the panel shows after an import. */
struct CorrectionImportOutcome
{
    enum class Kind
    {
        none,    ///< cancelled or the file is gone: nothing to show
        error,   ///< error dialog
        success, ///< success or notes dialog
    };

    Kind kind = Kind::none;
    juce::String title;
    juce::String message;
};

CorrectionImportOutcome makeImportError (const juce::String& message, const TextLookup& text = {});

/** The success dialog, or the notes dialog when the reading carries CSV notes. */
CorrectionImportOutcome makeImportSuccess (const CorrectionFileReading& reading, const TextLookup& text = {});

/** Hands the points of a reading to the correction engine: normalises them, refuses a curve
    with fewer than two or more than the allowed points (the stored curve stays as it was) and
    otherwise stores it under the file's name, which makes the engine reload and redesign.
    Engine is the correction engine (normaliseCorrectionCurves, storeCorrectionBlobInVTS). */
template <typename Engine>
CorrectionImportOutcome handOverCorrectionCurve (CorrectionFileReading& reading, Engine& engine, const TextLookup& text = {})
{
    using Status = CorrectionFileReading::Status;

    if (reading.status == Status::nothingToDo)
        return {};

    if (reading.status == Status::failed)
        return makeImportError (reading.errorMessage, text);

    if (! engine.normaliseCorrectionCurves (reading.frequencies, reading.leftDb, reading.rightDb))
        return makeImportError (lookUpText (text, TextKeys::loadFailed), text);

    if (reading.frequencies.size() > static_cast<size_t> (kMaxCorrectionPoints))
        return makeImportError (lookUpText (text, TextKeys::tooManyPoints), text);

    using StoreResult = decltype (engine.storeCorrectionBlobInVTS (reading.frequencies, reading.leftDb, reading.rightDb,
                                                                   reading.curveName, true));

    if constexpr (std::is_same_v<StoreResult, bool>)
    {
        // An engine that reports a failed store must not be answered with a success dialog.
        if (! engine.storeCorrectionBlobInVTS (reading.frequencies, reading.leftDb, reading.rightDb, reading.curveName, true))
            return makeImportError (lookUpText (text, TextKeys::loadFailed), text);
    }
    else
    {
        engine.storeCorrectionBlobInVTS (reading.frequencies, reading.leftDb, reading.rightDb, reading.curveName, true);
    }

    return makeImportSuccess (reading, text);
}

/** Reads the chosen file and hands its curve to the engine (message thread). */
template <typename Engine>
CorrectionImportOutcome importCorrectionFile (const juce::File& file, Engine& engine, const TextLookup& text = {})
{
    auto reading = readCorrectionFile (file, text);
    return handOverCorrectionCurve (reading, engine, text);
}
} // namespace CorrectionImport
