#pragma once

#include "support/DrawnText.h"

#include <vector>

/** How well drawn texts stand out from what is drawn behind them (WCAG 2 contrast ratio). */
namespace mendora::test::ui
{
struct TextContrast
{
    const DrawnLine* line = nullptr;
    juce::Colour text;          // the glyphs' fill, composed over the background
    juce::Colour background;    // the middle (by luminance) pixel under the glyphs
    float ratio = 21.0f;
    float required = 4.5f;
};

/** Large text: 18 pt, or 14 pt bold. The fonts' heights are pixels from ascent to descent,
    about 1.2 times the point size at 96 dpi: 24 px, or 19 px when bold. */
bool isLargeText (const DrawnLine& line);

/** The contrast of one line against the picture drawn without text (renderWithoutText); the
    required ratio is 4.5:1 for body text and 3:1 for large text. Glyphs scrolled away or
    clipped away entirely are left out; a line with none left reads as 21:1. */
TextContrast measureContrast (const DrawnLine& line, const juce::Image& withoutText);

/** The lines below their required ratio, described for a failure message. */
juce::StringArray findLowContrast (const std::vector<DrawnLine>& lines, const juce::Image& withoutText);

/** The contrast of one line as the screen shows it, read from a rendering of the root (its
    createComponentSnapshot at scale 1): the background is the middle (by luminance) pixel of a
    thin ring around the line's ink, the text the pixel inside its glyphs that stands out from it
    most (a stem's core, which anti-aliasing leaves at the full colour). What the glyph fills
    promise and what is painted under them are both seen as they end up on screen. */
TextContrast measureRenderedContrast (const DrawnLine& line, const juce::Image& rendered);

/** The lines below their required ratio on the rendering, described for a failure message. */
juce::StringArray findLowRenderedContrast (const std::vector<DrawnLine>& lines, const juce::Image& rendered);
} // namespace mendora::test::ui
