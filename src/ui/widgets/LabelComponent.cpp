/*
 * Wraps a juce::Label with a theme-driven text colour and a way to measure wrapped text. Setters
 * ignore unchanged values where they compare first, then update the label, mark the cached layout
 * dirty and repaint. getPreferredHeightForWidth() rebuilds that layout only when it is dirty or
 * the width differs, so a new setter that affects the text must set layoutDirty too.
 */
#include "ui/widgets/LabelComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/TextBackdrop.h"

#include <cmath>

LabelComponent::LabelComponent()
    : textColour (getThemeTextColour())
{
    label.setText ("Label", juce::dontSendNotification);
    setBufferedToImage (true);
    label.setBufferedToImage (true);
    addAndMakeVisible (label);
    // The font carries the underline flag from the start, so later comparisons in setFont() are
    // between like fonts.
    font.setUnderline (underline);
    applyFontToLabel();
    label.setColour (juce::Label::textColourId, textColour);
    if (label.getJustificationType() != justification)
        label.setJustificationType (justification);
}

juce::Colour LabelComponent::getThemeTextColour() const
{
    namespace TC = TemplateConstantsV2;
    const auto onBackdrop = [this] (juce::Colour colour) { return Theme::TextBackdrop::textColourFor (label, colour); };
    switch (colourRole)
    {
        case primaryText: return onBackdrop (TC::Text::PRIMARY.withAlpha (alphaFactor));
        case secondaryText: return onBackdrop (TC::Text::SECONDARY.withAlpha (alphaFactor));
        case hintText: return onBackdrop (TC::Text::HINT.withAlpha (alphaFactor));
        case labelText: return onBackdrop (TC::Text::LABEL.withAlpha (alphaFactor));
        case accentPink: return onBackdrop (TC::CorePalette::ACCENT_PINK.withAlpha (alphaFactor));
        // A fixed colour has no theme source, so the current one is returned unchanged.
        default: return textColour;
    }
}

void LabelComponent::setColourRole (int role, float newAlphaFactor)
{
    // A role outside 0 to accentPink falls back to fixedColour. Only the role and alpha are stored
    // here; the label takes the new colour at the next refreshThemeColours().
    colourRole = juce::isPositiveAndNotGreaterThan (role, (int) accentPink) ? role : (int) fixedColour;
    alphaFactor = juce::jlimit (0.0f, 1.0f, newAlphaFactor);
}

void LabelComponent::setStoredTextColour (juce::Colour colour)
{
    // The role is left alone, so with a themed role the next refreshThemeColours() can replace
    // this colour.
    textColour = colour;
    label.setColour (juce::Label::textColourId, textColour);
    layoutDirty = true;
    repaint();
}

void LabelComponent::applyFontToLabel()
{
    if (! (label.getFont() == font))
        label.setFont (font);
}

void LabelComponent::setText (const juce::String& text)
{
    if (text == label.getText())
        return;

    label.setText (text, juce::dontSendNotification);
    layoutDirty = true;
    repaint();
}

void LabelComponent::setJustification (juce::Justification newJustification)
{
    if (newJustification == justification)
        return;

    justification = newJustification;
    label.setJustificationType (justification);
    layoutDirty = true;
    repaint();
}

void LabelComponent::setFont (const juce::Font& newFont)
{
    auto wanted = newFont;
    // The component's own underline setting overrides the one in the given font, and is applied
    // before comparing so that a mere difference in that flag counts as no change.
    wanted.setUnderline (underline);

    if (wanted == font)
        return;

    font = wanted;
    applyFontToLabel();
    layoutDirty = true;
    repaint();
}

void LabelComponent::setUnderline (bool shouldUnderline)
{
    if (shouldUnderline == underline)
        return;

    underline = shouldUnderline;
    font.setUnderline (underline);
    applyFontToLabel();
    layoutDirty = true;
    repaint();
}

void LabelComponent::resized()
{
    label.setBounds (getLocalBounds());
}

void LabelComponent::refreshThemeColours()
{
    if (colourRole == fixedColour)
        return;

    const auto colour = getThemeTextColour();
    if (colour == textColour)
        return;

    textColour = colour;
    label.setColour (juce::Label::textColourId, textColour);
    layoutDirty = true;
    repaint();
}

int LabelComponent::getPreferredHeightForWidth (int width) const
{
    if (width <= 0)
        return 0;

    // Only the last width is cached, so alternating between two widths lays the text out each
    // time.
    if (layoutDirty || cachedLayoutWidth != width)
    {
        juce::AttributedString text;
        text.append (label.getText(), font, textColour);
        text.setJustification (justification);
        text.setWordWrap (juce::AttributedString::byWord);
        cachedLayout.createLayout (text, (float) width);
        cachedLayoutWidth = width;
        layoutDirty = false;
    }

    // Rounded up so the last line is not clipped: 33.2 becomes 34.
    return (int) std::ceil (cachedLayout.getHeight());
}
