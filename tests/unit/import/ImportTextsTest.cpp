/*
 * Walks through the import's text keys and requires each one to be present in en.json with the
 * wording that englishText returns.
 */
#include "support/TestSupport.h"
#include "ui/correction/import/CorrectionImportTexts.h"

#include <gtest/gtest.h>

namespace import_texts_test
{
// The import's built-in English texts and the English locale table must not drift apart.
TEST (ImportTexts, EnglishTableMatchesTheBuiltInTexts)
{
    const auto table = juce::JSON::parse (mendora::test::testDataFolder().getParentDirectory().getParentDirectory()
                                              .getChildFile ("resources/locales/en.json"));
    // The pointer is null when the file is missing or is not a JSON object. It belongs to table,
    // which must outlive it.
    auto* object = table.getDynamicObject();
    ASSERT_NE (object, nullptr);

    using namespace CorrectionImport::TextKeys;

    for (auto* key : { fileMissing, noValidRows, notEnoughPoints, tooManyPoints, loadFailed, errorTitle, successTitle,
                       successMessage, warningTitle, warningPrefix, headerRows, ignoredRows, duplicateRows, rangeWarning,
                       dialogTitle })
    {
        // An absent key would otherwise read as an empty string and hide the real cause.
        ASSERT_TRUE (object->hasProperty (key)) << key;
        EXPECT_EQ (CorrectionImport::englishText (key), object->getProperty (key).toString()) << key;
    }

    // An unknown key comes back in square brackets.
    EXPECT_EQ (CorrectionImport::englishText ("postdspeqpanel_import_nonsense"), "[postdspeqpanel_import_nonsense]");
}
} // namespace import_texts_test
