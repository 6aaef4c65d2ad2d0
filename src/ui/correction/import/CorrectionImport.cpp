/*
 * Words the dialog that ends an import, taking the title and the fixed texts from the lookup.
 */
#include "ui/correction/import/CorrectionImport.h"

namespace CorrectionImport
{
CorrectionImportOutcome makeImportError (const juce::String& message, const TextLookup& text)
{
    return { CorrectionImportOutcome::Kind::error, lookUpText (text, TextKeys::errorTitle), message };
}

CorrectionImportOutcome makeImportSuccess (const CorrectionFileReading& reading, const TextLookup& text)
{
    // The kind stays success, since notes do not refuse a curve; they only replace the fixed title
    // and message.
    if (reading.isCsv && reading.notesMessage.isNotEmpty())
        return { CorrectionImportOutcome::Kind::success, lookUpText (text, TextKeys::warningTitle), reading.notesMessage };

    return { CorrectionImportOutcome::Kind::success,
             lookUpText (text, TextKeys::successTitle),
             lookUpText (text, TextKeys::successMessage) };
}
} // namespace CorrectionImport
