/*
 * Paints the two meters from the smoothed value each one holds; painting never advances that
 * value. Positions are worked out from the component's current size, so a resize needs no stored
 * layout. A meter without a parent draws nothing.
 */
#include "ui/analysers/stereo/StereoFieldMeters.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>

namespace SharedMetering
{
namespace TC = TemplateConstantsV2;

namespace
{
    /** Draws a label as drawText would, moved up or down just enough that its ink stays within
        the meter's height: the end labels sit on ticks two pixels from the edges, and a glyph
        centred on such a tick would be cut. */
    void drawLabelInside (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height)
    {
        // The glyphs are laid out first and drawn last, because the shift depends on the bounds of
        // their actual ink, not on the text area.
        juce::GlyphArrangement glyphs;
        glyphs.addCurtailedLineOfText (g.getCurrentFont(), text, 0.0f, 0.0f, (float) area.getWidth(), false);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                              (float) area.getHeight(), juce::Justification::topLeft);

        const auto ink = glyphs.getBoundingBox (0, -1, false);
        // Rounding goes away from the edge: ink starting at -1.3 moves down 2, and ink ending 2.3
        // below the height moves up 3. Rounding the other way would leave part of a glyph cut off.
        auto shift = 0.0f; // whole pixels, so the glyphs keep their crispness
        if (ink.getY() < 0.0f)
            shift = std::ceil (-ink.getY());
        else if (ink.getBottom() > height)
            shift = std::floor (height - ink.getBottom());
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, shift);
        glyphs.draw (g);
    }
} // namespace

void PolarityLineDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    const auto h = (float) getHeight();
    const auto cy = 0.5f * h;
    // The scale keeps 2 px free at either end, matching the outer ticks.
    const auto span = h - 4.0f;

    g.setColour (TC::WindowMeter::POLARITY_GRID);
    g.drawLine (5.0f, 2.0f, 5.0f, h - 2.0f);
    g.drawLine (2.0f, 2.0f, 8.0f, 2.0f);
    g.drawLine (2.0f, cy, 8.0f, cy);
    g.drawLine (2.0f, h - 2.0f, 8.0f, h - 2.0f);

    g.setColour (TC::WindowMeter::POLARITY_LABEL);
    g.setFont (12.0f);
    const auto label = [&g, h] (const char* text, int y) { drawLabelInside (g, text, { 15, y, 30, 12 }, h); };
    // Each label area is 12 high and starts 6 above its tick: the top tick is at 2, hence -4, and
    // the bottom one at h - 2, hence h - 8.
    label ("+1", -4);
    label ("0", (int) (cy - 6.0f));
    label ("-1", (int) (h - 8.0f));

    // Y grows downwards, so positive values are subtracted. At height 200, +1 gives 2, 0.5 gives
    // 51 and -1 gives 198.
    const auto y = cy - 0.5f * span * getValue();
    g.setColour (TC::WindowMeter::POLARITY_INDICATOR);
    g.fillEllipse (1.0f, y - 4.0f, 8.0f, 8.0f);
}

void StereoBalanceDisplay::paint (juce::Graphics& g)
{
    if (getParentComponent() == nullptr)
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto x0 = 0.05f * w, x1 = 0.95f * w, cx = 0.5f * w, cy = 0.5f * h;

    g.setColour (TC::WindowMeter::BALANCE_GRID);
    g.drawLine (x0, cy, x1, cy);
    g.drawLine (cx, cy - 5.0f, cx, cy + 5.0f);

    g.setColour (TC::WindowMeter::POLARITY_LABEL);
    g.setFont (12.0f);
    g.drawText ("L", juce::Rectangle<int> ((int) x0, (int) (cy + 2.0f), 20, 12), juce::Justification::centredLeft, true);
    g.drawText ("R", juce::Rectangle<int> ((int) (x1 - 20.0f), (int) (cy + 2.0f), 20, 12), juce::Justification::centredRight, true);

    const auto value = getValue();
    if (std::abs (value) > 0.001f)
    {
        // The factor 0.45 makes the ends meet the line's ends: at width 200, -1 gives 10, 0.5
        // gives 145 and +1 gives 190.
        const auto x = cx + 0.45f * w * value;
        g.setColour (TC::WindowMeter::BALANCE_INDICATOR);
        g.fillEllipse (x - 4.0f, cy - 4.0f, 8.0f, 8.0f);
    }
}
} // namespace SharedMetering
