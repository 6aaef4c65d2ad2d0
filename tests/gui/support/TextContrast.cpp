#include "support/TextContrast.h"

#include "support/UiTestHarness.h"
#include "ui/foundation/ColourContrast.h"

#include <algorithm>

namespace mendora::test::ui
{
namespace
{
juce::String hex (juce::Colour c) { return "#" + c.toDisplayString (false); }
} // namespace

bool isLargeText (const DrawnLine& line)
{
    return line.fontHeight >= 24.0f || (line.font.isBold() && line.fontHeight >= 19.0f);
}

TextContrast measureContrast (const DrawnLine& line, const juce::Image& withoutText)
{
    TextContrast result;
    result.line = &line;
    result.required = isLargeText (line) ? Theme::Contrast::largeTextRatio : Theme::Contrast::bodyTextRatio;

    std::vector<juce::Colour> behind;
    std::vector<juce::Colour> fills;
    for (const auto& glyph : line.glyphs)
    {
        if (glyph.hiddenByScrolling)
            continue;
        const auto area = glyph.ink.getIntersection (glyph.clip).getSmallestIntegerContainer()
                              .getIntersection (withoutText.getBounds());
        if (area.isEmpty())
            continue;
        fills.push_back (glyph.colour);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                behind.push_back (pixelAt (withoutText, x, y));
    }
    if (behind.empty())
        return result;

    const auto byLuminance = [] (juce::Colour a, juce::Colour b)
    { return Theme::Contrast::relativeLuminance (a) < Theme::Contrast::relativeLuminance (b); };
    std::nth_element (behind.begin(), behind.begin() + (long) behind.size() / 2, behind.end(), byLuminance);
    std::nth_element (fills.begin(), fills.begin() + (long) fills.size() / 2, fills.end(), byLuminance);

    // A translucent background pixel lies over the window's black.
    result.background = juce::Colours::black.overlaidWith (behind[behind.size() / 2]);
    result.text = result.background.overlaidWith (fills[fills.size() / 2]);
    result.ratio = Theme::Contrast::ratio (result.text, result.background);
    return result;
}

juce::StringArray findLowContrast (const std::vector<DrawnLine>& lines, const juce::Image& withoutText)
{
    juce::StringArray faults;
    for (const auto& line : lines)
    {
        const auto measured = measureContrast (line, withoutText);
        if (measured.ratio < measured.required)
            faults.add ("\"" + line.text + "\" " + juce::String (measured.ratio, 2) + ":1 (needs " + juce::String (measured.required, 1)
                        + ") " + hex (measured.text) + " on " + hex (measured.background) + " in " + line.where);
    }
    return faults;
}
} // namespace mendora::test::ui
