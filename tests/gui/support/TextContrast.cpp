/*
 * Measures how far drawn lines of text stand out from their background, in two ways. One takes the
 * glyphs' fill colours and a picture drawn without text; the other reads both text and background
 * from a finished rendering. Each has a finder that runs it over a list of lines and describes
 * those that fall short. A result points to the caller's line, so that line must outlive it.
 */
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
    // At 20 px, a bold line counts as large and a plain one does not.
    return line.fontHeight >= 24.0f || (line.font.isBold() && line.fontHeight >= 19.0f);
}

TextContrast measureContrast (const DrawnLine& line, const juce::Image& withoutText)
{
    // The defaults matter: a line with no glyph to measure keeps the ratio of 21 and so passes.
    TextContrast result;
    result.line = &line;
    result.required = isLargeText (line) ? Theme::Contrast::largeTextRatio : Theme::Contrast::bodyTextRatio;

    std::vector<juce::Colour> behind;
    std::vector<juce::Colour> fills;
    for (const auto& glyph : line.glyphs)
    {
        if (glyph.hiddenByScrolling)
            continue;
        // The visible ink is rounded outwards to whole pixels, then cut to the picture, because
        // pixelAt answers transparent black outside it and that would count as background.
        const auto area = glyph.ink.getIntersection (glyph.clip).getSmallestIntegerContainer()
                              .getIntersection (withoutText.getBounds());
        if (area.isEmpty())
            continue;
        // One entry for each visible glyph, whatever its size, while the background gets one for
        // each pixel.
        fills.push_back (glyph.colour);
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                behind.push_back (pixelAt (withoutText, x, y));
    }
    // A glyph that adds a fill also adds at least one pixel, so past this check neither list is
    // empty.
    if (behind.empty())
        return result;

    const auto byLuminance = [] (juce::Colour a, juce::Colour b)
    { return Theme::Contrast::relativeLuminance (a) < Theme::Contrast::relativeLuminance (b); };
    // Puts the median in its place without sorting the rest, so a few stray pixels do not sway the
    // result. With four entries index 2 is taken, the brighter of the middle two.
    std::nth_element (behind.begin(), behind.begin() + (long) behind.size() / 2, behind.end(), byLuminance);
    std::nth_element (fills.begin(), fills.begin() + (long) fills.size() / 2, fills.end(), byLuminance);

    // A translucent background pixel lies over the window's black.
    result.background = juce::Colours::black.overlaidWith (behind[behind.size() / 2]);
    // A translucent fill is judged as it lands: half-transparent white over black counts as mid
    // grey.
    result.text = result.background.overlaidWith (fills[fills.size() / 2]);
    result.ratio = Theme::Contrast::ratio (result.text, result.background);
    return result;
}

TextContrast measureRenderedContrast (const DrawnLine& line, const juce::Image& rendered)
{
    TextContrast result;
    result.line = &line;
    result.required = isLargeText (line) ? Theme::Contrast::largeTextRatio : Theme::Contrast::bodyTextRatio;

    juce::RectangleList<int> ink, visible;
    for (const auto& glyph : line.glyphs)
    {
        if (glyph.hiddenByScrolling)
            continue;
        const auto clip = glyph.clip.getSmallestIntegerContainer().getIntersection (rendered.getBounds());
        const auto area = glyph.ink.getSmallestIntegerContainer().getIntersection (clip);
        if (area.isEmpty())
            continue;
        // Overlapping glyph boxes may stay in the list, as reading a pixel twice cannot change the
        // largest ratio.
        ink.addWithoutMerging (area);
        visible.add (clip);
    }
    if (ink.isEmpty())
        return result;

    // The ring: two pixels around the ink, a pixel away from it, where the line may be seen.
    const auto box = ink.getBounds();
    // For ink of 10 x 10 pixels this is a 16 x 16 box less the 12 x 12 one inside it, 112 pixels.
    // The gap keeps the glyphs' soft edges out of the background.
    juce::RectangleList<int> ring (box.expanded (3));
    ring.subtract (box.expanded (1));
    ring.clipTo (visible);

    const auto byLuminance = [] (juce::Colour a, juce::Colour b)
    { return Theme::Contrast::relativeLuminance (a) < Theme::Contrast::relativeLuminance (b); };
    std::vector<juce::Colour> around;
    for (const auto& part : ring)
        for (int y = part.getY(); y < part.getBottom(); ++y)
            for (int x = part.getX(); x < part.getRight(); ++x)
                around.push_back (juce::Colours::black.overlaidWith (pixelAt (rendered, x, y)));
    // Clipping can leave no ring at all, for instance when the ink fills its clip; the line then
    // keeps the default ratio.
    if (around.empty())
        return result;
    std::nth_element (around.begin(), around.begin() + (long) around.size() / 2, around.end(), byLuminance);
    result.background = around[around.size() / 2];

    // Starts from no contrast, so text that cannot be told from its background ends at 1:1 and is
    // reported.
    result.text = result.background;
    result.ratio = 1.0f;
    for (const auto& part : ink)
        for (int y = part.getY(); y < part.getBottom(); ++y)
            for (int x = part.getX(); x < part.getRight(); ++x)
            {
                const auto pixel = juce::Colours::black.overlaidWith (pixelAt (rendered, x, y));
                const auto ratio = Theme::Contrast::ratio (pixel, result.background);
                if (ratio > result.ratio)
                {
                    result.ratio = ratio;
                    result.text = pixel;
                }
            }
    return result;
}

juce::StringArray findLowRenderedContrast (const std::vector<DrawnLine>& lines, const juce::Image& rendered)
{
    juce::StringArray faults;
    for (const auto& line : lines)
    {
        const auto measured = measureRenderedContrast (line, rendered);
        // A ratio equal to the required one passes.
        if (measured.ratio < measured.required)
            faults.add ("\"" + line.text + "\" " + juce::String (measured.ratio, 2) + ":1 on screen (needs "
                        + juce::String (measured.required, 1) + ") " + hex (measured.text) + " on " + hex (measured.background) + " in "
                        + line.where);
    }
    return faults;
}

juce::StringArray findLowContrast (const std::vector<DrawnLine>& lines, const juce::Image& withoutText)
{
    juce::StringArray faults;
    for (const auto& line : lines)
    {
        // The fills are measured here, so withoutText must be the same view at the same scale as
        // the glyph positions in the lines.
        const auto measured = measureContrast (line, withoutText);
        if (measured.ratio < measured.required)
            faults.add ("\"" + line.text + "\" " + juce::String (measured.ratio, 2) + ":1 (needs " + juce::String (measured.required, 1)
                        + ") " + hex (measured.text) + " on " + hex (measured.background) + " in " + line.where);
    }
    return faults;
}
} // namespace mendora::test::ui
