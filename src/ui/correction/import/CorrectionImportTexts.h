#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace CorrectionImport
{
/** Looks up the text of a locale key. The panel passes one that asks the locale manager; the
    import code itself only knows the English texts. */
using TextLookup = std::function<juce::String (const juce::String& key)>;

namespace TextKeys
{
    inline constexpr const char* fileMissing = "postdspeqpanel_import_file_missing";
    inline constexpr const char* noValidRows = "postdspeqpanel_import_no_valid_rows";
    inline constexpr const char* notEnoughPoints = "postdspeqpanel_import_not_enough_points";
    inline constexpr const char* tooManyPoints = "postdspeqpanel_import_too_many_points";
    inline constexpr const char* loadFailed = "postdspeqpanel_import_load_failed";
    inline constexpr const char* errorTitle = "postdspeqpanel_import_error_title";
    inline constexpr const char* successTitle = "postdspeqpanel_import_success_title";
    inline constexpr const char* successMessage = "postdspeqpanel_import_success_message";
    inline constexpr const char* warningTitle = "postdspeqpanel_import_warning_title";
    inline constexpr const char* warningPrefix = "postdspeqpanel_import_warning_prefix";
    inline constexpr const char* headerRows = "postdspeqpanel_import_header_rows";
    inline constexpr const char* ignoredRows = "postdspeqpanel_import_ignored_rows";
    inline constexpr const char* duplicateRows = "postdspeqpanel_import_duplicate_rows";
    inline constexpr const char* rangeWarning = "postdspeqpanel_import_range_warning";
    inline constexpr const char* dialogTitle = "postdspeqpanel_import_dialog_title";
} // namespace TextKeys

/** English text of an import locale key; an unknown key comes back in square brackets, the
    way the locale manager shows a missing key. */
juce::String englishText (const juce::String& key);

/** A lookup that answers every key with its English text. */
TextLookup englishTextLookup();

/** Asks the lookup, falling back to English when it is empty. */
juce::String lookUpText (const TextLookup& lookup, const juce::String& key);
} // namespace CorrectionImport
