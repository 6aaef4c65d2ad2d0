/*
 * Paints dialog buttons as pills and picks a caption colour that contrasts with the fill. The fill
 * and border are read from the theme constants at each paint, while the caption colour comes from
 * the look's colour table, filled by refreshThemeColours. After a fill change that method must run
 * again, or the old caption colour stays on the new fill. Width measuring and caption drawing
 * share the same font rule and margins.
 */
#include "ui/foundation/DialogPillButtonLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Default.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/UiTypeface.h"

#include <cmath>

DialogPillButtonLookAndFeel::DialogPillButtonLookAndFeel()
{
    UiTypeface::applyTo (*this);
    UiTypeface::installAsDefault();
    refreshThemeColours();
}

DialogPillButtonLookAndFeel::~DialogPillButtonLookAndFeel() = default;

double DialogPillButtonLookAndFeel::perceivedBrightness (juce::Colour fill)
{
    const auto r = fill.getRed() / 255.0;
    const auto g = fill.getGreen() / 255.0;
    const auto b = fill.getBlue() / 255.0;
    return std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b);
}

// The weights add up to 1, so a grey's brightness equals its channel value: grey 128 gives about
// 0.50 and gets light text. Pure green gives about 0.83 and gets near-black.
juce::Colour DialogPillButtonLookAndFeel::pillTextColour()
{
    const auto text = perceivedBrightness (TemplateConstantsV2::DialogOverlay::PILL_FILL) < 0.55
                          ? TemplateConstantsV2Default::Text::PRIMARY
                          : TemplateConstantsV2Default::CorePalette::NEAR_BLACK;
    return text.withAlpha ((juce::uint8) 0xff);
}

int DialogPillButtonLookAndFeel::widthForCaption (const juce::String& caption, int height, int minimumWidth)
{
    // Must match the height set in drawButtonText, or captions measured here may not fit: a height
    // of 20 gives 12, and from about 27 upward the cap of 16 holds.
    const auto font = juce::Font (juce::jmin (16.0f, 0.6f * (float) height));
    // 40 is the two 20 px margins of drawButtonText and 2 is slack: a caption 80.3 px wide gives
    // 81 + 42 = 123.
    return juce::jmax (minimumWidth, (int) std::ceil (font.getStringWidthFloat (caption)) + 40 + 2);
}

void DialogPillButtonLookAndFeel::refreshThemeColours()
{
    const auto text = pillTextColour();
    setColour (juce::TextButton::buttonColourId, TemplateConstantsV2::Button::TRANSPARENT_BG);
    setColour (juce::TextButton::buttonOnColourId, TemplateConstantsV2::Button::TRANSPARENT_BG);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);
}

void DialogPillButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Half a pixel in on each side; the clamps keep a zero-sized button from giving a negative
    // size.
    const juce::Rectangle<float> pill (0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f));
    const auto corner = h * 0.5f;

    g.setColour (TemplateConstantsV2::DialogOverlay::PILL_FILL);
    g.fillRoundedRectangle (pill, corner);

    juce::Path outline;
    outline.addRoundedRectangle (pill, corner);
    g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::DialogOverlay::PILL_BORDER_1, 0.5f, 0.5f,
                                             TemplateConstantsV2::DialogOverlay::PILL_BORDER_2, w - 0.5f, h - 0.5f, false));
    g.strokePath (outline, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void DialogPillButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setFont (getTextButtonFont (button, h).withHeight (juce::jmin (16.0f, 0.6f * (float) h)));

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                             : juce::TextButton::textColourOffId);

    if (! button.isEnabled()) // false also when an ancestor is disabled
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.5f)));

    g.setColour (colour);

    // The margins alone use up 40 px, so a narrower button has no room for a caption.
    if (w <= 40)
        return;

    const auto yIndent = juce::jmin (4, juce::roundToInt (0.3f * (float) h));
    g.drawFittedText (button.getButtonText(), 20, yIndent, w - 40, h - 2 * yIndent, juce::Justification::centred, 2);
}
