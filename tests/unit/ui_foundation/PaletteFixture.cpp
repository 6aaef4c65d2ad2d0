/*
 * Splits each non-blank line of a text fixture at its first space into a name and a value, keeping
 * file order. A line without a space gives the whole line and an empty value.
 */
#include "PaletteRegistry.h"

#include "support/TestSupport.h"

namespace mendora::test
{
std::vector<std::pair<std::string, std::string>> readPaletteFixture (const char* fileName)
{
    std::vector<std::pair<std::string, std::string>> rows;
    const auto file = testDataFolder().getChildFile ("ui_foundation").getChildFile (fileName);
    juce::StringArray lines;
    file.readLines (lines);
    for (const auto& line : lines)
    {
        if (line.trim().isEmpty())
            continue;
        rows.emplace_back (line.upToFirstOccurrenceOf (" ", false, false).toStdString(),
                           line.fromFirstOccurrenceOf (" ", false, false).toStdString());
    }
    return rows;
}
} // namespace mendora::test
