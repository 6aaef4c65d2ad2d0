/*
 * Supplies the wording of the import messages. Import code asks lookUpText, which uses the lookup
 * it is given and turns to the built-in English table when that lookup is empty.
 */
#include "ui/correction/import/CorrectionImportTexts.h"

namespace CorrectionImport
{
juce::String englishText (const juce::String& key)
{
    struct Entry
    {
        const char* key;
        const char* text;
    };

    // The count labels end in a space because the CSV check appends a number to them directly: 2
    // header rows give "Header rows skipped: 2".
    static constexpr Entry table[] = {
        { TextKeys::fileMissing, "The selected correction file could not be found." },
        { TextKeys::noValidRows,
          "No valid CSV correction points were found. Use two columns: frequency Hz, magnitude dB." },
        { TextKeys::notEnoughPoints, "At least two valid frequency/dB points are required." },
        { TextKeys::tooManyPoints,
          "The correction file has too many points. Please use 65,536 points or fewer." },
        { TextKeys::loadFailed,
          "Could not load a correction curve from this file. Use CSV frequency/dB data or "
          "supported AutoEQ/Equalizer APO filters." },
        { TextKeys::errorTitle, "PostDSPEQ Import" },
        { TextKeys::successTitle, "PostDSPEQ Loaded" },
        { TextKeys::successMessage, "Correction file imported successfully." },
        { TextKeys::warningTitle, "PostDSPEQ Import Notes" },
        { TextKeys::warningPrefix, "The correction curve was loaded with notes:" },
        { TextKeys::headerRows, "Header rows skipped: " },
        { TextKeys::ignoredRows, "Invalid rows ignored: " },
        { TextKeys::duplicateRows, "Duplicate frequencies replaced: " },
        { TextKeys::rangeWarning,
          "The curve does not cover the full 20 Hz to 20 kHz range; endpoint values will be "
          "extended." },
        { TextKeys::dialogTitle, "Import PostDSPEQ CSV or EQ file" },
    };

    // The comparison is by text and not by pointer, because key is a juce::String; the first match
    // is returned.
    for (const auto& entry : table)
        if (key == entry.key)
            return juce::String::fromUTF8 (entry.text);

    return "[" + key + "]";
}

TextLookup englishTextLookup()
{
    return [] (const juce::String& key) { return englishText (key); };
}

juce::String lookUpText (const TextLookup& lookup, const juce::String& key)
{
    // Only an empty std::function falls back to English. Whatever a real lookup returns is used as
    // it is, even an empty string.
    return lookup ? lookup (key) : englishText (key);
}
} // namespace CorrectionImport
