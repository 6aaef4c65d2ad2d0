/*
 * Paints the cards, titles and messages of overlay dialogs and picks text colours that contrast
 * with their fills. The card functions fill the whole dialog area, so they must run before the
 * title and message are painted. Nothing is kept between calls; sizes come from the caller.
 */
#include "ui/widgets/OverlayDialogPainting.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"

#include <cmath>

namespace OverlayDialogPainting
{
namespace DO = TemplateConstantsV2::DialogOverlay;

// Weighs the squared channels by how bright they look; the weights add up to 1, so white gives 1.
// Pure red gives about 0.49 and gets the light text, pure green about 0.83 and gets the dark one.
// The alpha of the fill is ignored.
juce::Colour contrastTextColour (juce::Colour fill)
{
    const double r = fill.getRed() / 255.0, g = fill.getGreen() / 255.0, b = fill.getBlue() / 255.0;
    const double brightness = std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b);
    const juce::Colour text (brightness < 0.55 ? TemplateConstantsV2Default::Argb::Text::PRIMARY
                                               : TemplateConstantsV2Default::Argb::CorePalette::NEAR_BLACK);
    return text.withAlpha ((juce::uint8) 0xff);
}

juce::Colour dialogTextColour() { return contrastTextColour (DO::BACKGROUND); }
juce::Colour pillTextColour() { return contrastTextColour (DO::PILL_FILL); }

namespace
{
juce::ColourGradient borderGradient (float x1, float y1, float x2, float y2)
{
    juce::ColourGradient gradient (DO::BORDER_1, x1, y1, DO::BORDER_3, x2, y2, false);
    gradient.addColour (0.5, DO::BORDER_2);
    return gradient;
}
} // namespace

void paintRoundedCard (juce::Graphics& g, int width, int height, bool glowOverWholeRectangle)
{
    const float w = (float) width, h = (float) height;
    // Inset by 1, half the border stroke, so the outline stays inside the dialog.
    const juce::Rectangle<float> card (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));
    g.setColour (DO::BACKGROUND);
    g.fillRoundedRectangle (card, 12.0f);
    g.setGradientFill (borderGradient (1.0f, 1.0f, w - 1.0f, h - 1.0f));
    g.drawRoundedRectangle (card, 12.0f, 2.0f);

    // The second point only sets the radius, 0.6 of the height: at height 200 the glow reaches 120
    // from the centre, past the top and bottom edges. It is painted after the border, so the
    // whole-rectangle mode tints that too.
    g.setGradientFill (juce::ColourGradient (DO::RADIAL_CENTER, w * 0.5f, h * 0.5f, DO::RADIAL_EDGE, w * 0.5f, h * 0.5f + 0.6f * h, true));
    if (glowOverWholeRectangle)
        g.fillRect (0.0f, 0.0f, w, h);
    else
        g.fillRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 10.0f);
}

void paintSquareCard (juce::Graphics& g, int width, int height, int glowHeight)
{
    const float w = (float) width, h = (float) height;
    g.setColour (DO::BACKGROUND);
    g.fillRect (0.0f, 0.0f, w, h);
    g.setGradientFill (borderGradient (2.0f, 2.0f, w - 2.0f, h - 2.0f));
    g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f), 10.0f, 2.0f);
    // Centred at 30 percent of the height with half the width as radius; the fill below limits it
    // to the top glowHeight rows.
    g.setGradientFill (juce::ColourGradient (DO::RADIAL_CENTER, w * 0.5f, 0.3f * h, DO::RADIAL_EDGE, w * 0.5f + w * 0.5f, 0.3f * h, true));
    g.fillRect (0.0f, 0.0f, w, (float) glowHeight);
}

int widthForTitle (const juce::String& title, float fontHeight, int margin, int minimumWidth)
{
    const auto text = juce::Font (fontHeight, juce::Font::bold).getStringWidthFloat (title);
    // Rounds the text up and adds both margins and 2 spare pixels: a text of 330.2 with margin 20
    // needs 331 + 40 + 2 = 373. The font height must be the one used for painting.
    return juce::jmax (minimumWidth, (int) std::ceil (text) + 2 * margin + 2);
}

void paintSquareTitle (juce::Graphics& g, int width, const juce::String& title)
{
    g.setColour (dialogTextColour());
    g.setFont (juce::Font (24.0f, juce::Font::bold));
    g.drawText (title, 20, 15, juce::jmax (0, width - 40), 35, juce::Justification::centredTop, true);
}

void paintFittedMessage (juce::Graphics& g, int width, const juce::String& message)
{
    // About 85 percent opacity sets the message back from the fully opaque title.
    g.setColour (dialogTextColour().withAlpha ((juce::uint8) 0xD9));
    g.setFont (juce::Font (16.0f, juce::Font::plain));
    g.drawFittedText (message, 30, 70, juce::jmax (0, width - 60), 100, juce::Justification::centred, 4);
}
} // namespace OverlayDialogPainting
