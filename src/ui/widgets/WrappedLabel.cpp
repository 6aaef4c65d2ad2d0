/*
 * Breaks a label's text into lines and, when they are too many for the height, narrows the font in
 * steps and lays the whole text out again. Painting, measuring and counting all work on the glyph
 * arrangement from layOut, so a height from heightFor matches the unsqueezed lines that drawLines
 * starts with.
 */
#include "ui/widgets/WrappedLabel.h"

#include <cmath>

juce::GlyphArrangement WrappedLabel::layOut (const juce::String& text, const juce::Font& font, float width,
                                             juce::Justification horizontal)
{
    juce::GlyphArrangement lines;
    // The y given here is the first baseline, not the top of the text, hence the ascent.
    lines.addJustifiedText (font, text, 0.0f, font.getAscent() + 2.0f, width, horizontal);
    return lines;
}

int WrappedLabel::heightFor (const juce::String& text, const juce::Font& font, float width)
{
    if (text.isEmpty() || width <= 0.0f)
        return 0;
    return (int) std::ceil (layOut (text, font, width).getBoundingBox (0, -1, true).getBottom());
}

int WrappedLabel::countLines (const juce::GlyphArrangement& lines)
{
    int count = 0;
    float lastBaseline = 0.0f;
    for (const auto& glyph : lines)
    {
        const auto baseline = glyph.getBaselineY();
        // Glyphs of one line share a baseline, so a move of more than half a pixel starts a new
        // line. The first glyph always counts, since there is no earlier baseline to compare with.
        if (count == 0 || std::abs (baseline - lastBaseline) > 0.5f)
        {
            ++count;
            lastBaseline = baseline;
        }
    }
    return count;
}

void WrappedLabel::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
    if (! isBeingEdited())
        drawLines (g, *this, getFont());
}

void WrappedLabel::drawLines (juce::Graphics& g, const juce::Label& label, const juce::Font& labelFont)
{
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
    const auto& text = label.getText();
    if (text.isEmpty() || area.isEmpty())
        return;

    // As many lines as the height holds, as a plain label counts them.
    const int maxLines = juce::jmax (1, (int) (area.getHeight() / labelFont.getHeight()));
    const float minimumScale = label.getMinimumHorizontalScale() > 0.0f ? label.getMinimumHorizontalScale()
                                                                        : juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto horizontal = juce::Justification (label.getJustificationType().getOnlyHorizontalFlags());
    float scale = 1.0f;
    auto lines = layOut (text, labelFont, area.getWidth(), horizontal);
    while (countLines (lines) > maxLines && scale > minimumScale)
    {
        // With a minimum of 0.7 the scale goes 0.95, 0.9 and so on, and lands exactly on the
        // minimum, which ends the loop even if the text still has too many lines.
        scale = juce::jmax (minimumScale, scale - 0.05f);
        // The factor multiplies the font's own horizontal scale, so a font that is already narrow
        // keeps its proportion.
        lines = layOut (text, labelFont.withHorizontalScale (labelFont.getHorizontalScale() * scale), area.getWidth(), horizontal);
    }

    // Centred on the lines' glyph boxes, as a plain label centres its text: the first line's
    // room for accents is not counted.
    float top = area.getY();
    // If the area's centre is at y 50 and the glyph boxes' centre at 20, the layout moves down by
    // 30.
    if (! label.getJustificationType().testFlags (juce::Justification::top))
        top = area.getCentreY() - lines.getBoundingBox (0, -1, false).getCentreY();

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    lines.draw (g, juce::AffineTransform::translation (area.getX(), top));
}
