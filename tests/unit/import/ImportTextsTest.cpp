#include "support/TestSupport.h"
#include "ui/correction/import/CorrectionImportTexts.h"

#include <gtest/gtest.h>

namespace
{
// The import's built-in English texts and the English locale table must not drift apart.
TEST (ImportTexts, EnglishTableMatchesTheBuiltInTexts)
{
    const auto table = juce::JSON::parse (mendora::test::testDataFolder().getParentDirectory().getParentDirectory()
                                              .getChildFile ("resources/locales/en.json"));
    auto* object = table.getDynamicObject();
    ASSERT_NE (object, nullptr);

    int keys = 0;

    for (const auto& entry : object->getProperties())
    {
        const auto key = entry.name.toString();

        if (! key.startsWith ("postdspeqpanel_import_"))
            continue;

        EXPECT_EQ (CorrectionImport::englishText (key), entry.value.toString()) << key;
        ++keys;
    }

    EXPECT_EQ (keys, 15);
    EXPECT_EQ (CorrectionImport::englishText ("postdspeqpanel_import_nonsense"), "[postdspeqpanel_import_nonsense]");
}
} // namespace
