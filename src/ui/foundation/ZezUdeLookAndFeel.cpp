/*
 * Paints the standard controls in the palette's colours. The constructor sets the typeface and
 * stores the colours that the framework's own drawing looks up, while the draw methods here read
 * the palette directly. drawToggleButton draws its box through drawTickBox, and drawLinearSlider
 * takes its direction from isHorizontal and its sizes from isEmphasised. The only member is a font
 * set at construction, so the draw methods keep nothing from one paint to the next.
 */
#include "ui/foundation/ZezUdeLookAndFeel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/UiTypeface.h"

#include <cmath>

namespace
{
namespace Palette = TemplateConstantsV2;

// Any style not listed, the vertical bar included, is laid out as vertical.
bool isHorizontal (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
        || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}
} // namespace

ZezUdeLookAndFeel::ZezUdeLookAndFeel()
    : buttonFont (18.0f, juce::Font::plain)
{
    // This sets the family for this instance only; the next call changes the process-wide default
    // look, which is a different object.
    UiTypeface::applyTo (*this);
    UiTypeface::installAsDefault();
    applyPaletteColours();
}

ZezUdeLookAndFeel::~ZezUdeLookAndFeel() = default;

// setColour stores a copy, so a change in the palette reaches these parts only after another call.
void ZezUdeLookAndFeel::applyPaletteColours()
{
    const auto overlay = Palette::DialogOverlay::BACKGROUND;

    // 0x4c is 76 of 255, about 30 per cent. The cast picks the overload that takes 0 to 255; a
    // plain int would be ambiguous with the float one, which takes 0 to 1.
    setColour (juce::PopupMenu::backgroundColourId, overlay.withAlpha ((juce::uint8) 0x4c));
    setColour (juce::PopupMenu::textColourId, Palette::Text::PRIMARY);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::QuorvaleDataViz::POPUP_HIGHLIGHT_BG);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::Text::PRIMARY);
    setColour (juce::PopupMenu::headerTextColourId, Palette::CorePalette::ACCENT_PINK);
    setColour (juce::ComboBox::backgroundColourId, overlay.withAlpha ((juce::uint8) 0x4c));
    setColour (juce::ComboBox::textColourId, Palette::Text::PRIMARY);
    setColour (juce::ComboBox::outlineColourId, Palette::CorePalette::TRACK_GRAY);
    setColour (juce::ComboBox::buttonColourId, Palette::CorePalette::ACCENT_PINK);
    setColour (juce::ComboBox::arrowColourId, Palette::Text::PRIMARY);
    setColour (juce::ComboBox::focusedOutlineColourId, Palette::CorePalette::ACCENT_PINK);
    setColour (juce::ScrollBar::thumbColourId, Palette::Text::PRIMARY.withAlpha ((juce::uint8) 0x4c));
    setColour (juce::ScrollBar::trackColourId, Palette::Button::TRANSPARENT_BG);
    setColour (juce::TooltipWindow::textColourId, Palette::Text::PRIMARY);
    setColour (juce::TooltipWindow::backgroundColourId, overlay.withAlpha ((juce::uint8) 0xcf));
    setColour (juce::TooltipWindow::outlineColourId, Palette::CorePalette::ACCENT_PINK);
}

void ZezUdeLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool, bool)
{
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);

    // A thumb as long as most bars would only cover the content; it is hidden.
    g.setColour (thumbSize >= 151 ? Palette::Button::TRANSPARENT_BG : Palette::CorePalette::ACCENT_PINK);
    // A radius of half the thickness makes the ends round: a bar 10 wide gets 5.
    g.fillRoundedRectangle (thumb.toFloat(), (float) (isScrollbarVertical ? width : height) * 0.5f);
}

// The height is ignored, so text has the same size on tall and short buttons.
juce::Font ZezUdeLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return buttonFont;
}

void ZezUdeLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // Used for both the box and the text height. A button 16 high gives 12; from a height of 20 up
    // it stays at 15.
    const auto size = juce::jmin (0.75f * (float) button.getHeight(), 15.0f);

    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - size) * 0.5f, size, size, button.getToggleState(),
                 button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (size);

    // Must follow setColour, which would replace the opacity. The box is already drawn, so only
    // the text is dimmed.
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    auto textArea = button.getLocalBounds();
    // At the full size of 15 this removes 25 pixels: the box covers 4 to 19, which leaves a gap of
    // 6 before the text.
    textArea.removeFromLeft (juce::jmin (textArea.getWidth(), juce::roundToInt (size) + 10));
    textArea.removeFromRight (juce::jmin (textArea.getWidth(), 2));
    g.drawFittedText (button.getButtonText(), textArea, juce::Justification::centredLeft, 10);
}

// The enabled, highlighted and down flags are ignored, so only ticked changes the look.
void ZezUdeLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h, bool ticked,
                                     bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (ticked ? Palette::CorePalette::ACCENT_PINK : Palette::QuorvaleDataViz::SLIDER_TRACK_GRAY);
    g.drawRoundedRectangle (box, 3.0f, ticked ? 1.5f : 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        // A box of 15 by 15 leaves 11 by 9 for the tick. The limits of half the size keep a tiny
        // box from shrinking below zero.
        const auto inner = box.reduced (juce::jmin (2.0f, w * 0.5f), juce::jmin (3.0f, h * 0.5f));
        g.setColour (Palette::CorePalette::ACCENT_PINK);
        // False lets the tick stretch to fill the inner area instead of keeping its proportions.
        g.fillPath (tick, tick.getTransformToScaleToFit (inner, false));
    }
}

bool ZezUdeLookAndFeel::isEmphasised (const juce::Slider& slider)
{
    // The search starts at the parent, so the slider's own name doesn't count. An ancestor named
    // "PassControl" is passed over without ending the search, and a "MainControl" further out
    // still gives true. Case matters.
    for (auto* ancestor = slider.getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
    {
        const auto name = ancestor->getName();

        if (name.contains ("Control") && ! name.contains ("Pass"))
            return true;
    }

    return false;
}

void ZezUdeLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool horizontal = isHorizontal (slider.getSliderStyle());
    const bool emphasised = isEmphasised (slider);

    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    // The start is the minimum end: left, or the bottom when vertical, because y grows downwards.
    const juce::Point<float> start = horizontal ? juce::Point<float> (fx, fy + fh * 0.5f) : juce::Point<float> (fx + fw * 0.5f, fy + fh);
    const juce::Point<float> end = horizontal ? juce::Point<float> (fx + fw, fy + fh * 0.5f) : juce::Point<float> (fx + fw * 0.5f, fy);
    const juce::Point<float> value = horizontal ? juce::Point<float> (sliderPos, start.y) : juce::Point<float> (start.x, sliderPos);

    const auto thickness = horizontal ? fh : fw;
    // With a thickness of 20, an emphasised slider gets min (12, 8) = 8 and an ordinary one min
    // (6, 4) = 4.
    const auto trackWidth = juce::jmin ((emphasised ? 0.6f : 0.3f) * thickness, emphasised ? 8.0f : 4.0f);
    const juce::PathStrokeType rounded (trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath (start);
    track.lineTo (end);
    g.setColour (Palette::QuorvaleDataViz::SLIDER_TRACK_GRAY.withAlpha ((juce::uint8) 0x66));
    g.strokePath (track, rounded);

    // A disabled slider loses only its value line; the marks and the thumb are still drawn.
    if (slider.isEnabled())
    {
        juce::Path valueLine;
        valueLine.startNewSubPath (start);
        valueLine.lineTo (value);
        g.setColour (Palette::CorePalette::ACCENT_PINK);
        g.strokePath (valueLine, juce::PathStrokeType (0.8f * trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (Palette::CorePalette::TRACK_GRAY.withAlpha ((juce::uint8) 0x99));

    for (int mark = 0; mark <= 4; ++mark)
    {
        // Five marks, at each quarter of the track: 0, 50, 100, 150 and 200 on a length of 200.
        const auto at = start + (end - start) * ((float) mark / 4.0f);
        const auto rect = horizontal ? juce::Rectangle<float> (at.x, at.y + 8.0f, 1.2f, 6.0f)
                                     : juce::Rectangle<float> (at.x + 8.0f, at.y, 6.0f, 1.2f);
        g.fillRoundedRectangle (rect, 0.5f);
    }

    const auto diameter = emphasised ? 12.0f : 8.0f;
    // The thumb sits 10 pixels beside the track, over the marks, which reach from 8 to 14.
    const auto centre = horizontal ? juce::Point<float> (sliderPos, start.y + 10.0f) : juce::Point<float> (start.x + 10.0f, sliderPos);
    const auto disc = juce::Rectangle<float> (diameter, diameter).withCentre (centre);

    g.setColour (Palette::QuorvaleDataViz::SLIDER_THUMB_FILL);
    g.fillEllipse (disc);
    g.setColour (Palette::QuorvaleDataViz::SLIDER_THUMB_OUTLINE);
    g.drawEllipse (disc, 1.2f);

    // Gives 6 for an emphasised thumb and 2 for an ordinary one.
    const auto innerDiameter = juce::jmax (diameter - 6.0f, 0.0f);
    g.setColour (Palette::CorePalette::ACCENT_PINK);
    g.fillEllipse (juce::Rectangle<float> (innerDiameter, innerDiameter).withCentre (centre));
}

void ZezUdeLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                          float startAngle, float endAngle, juce::Slider& slider)
{
    const auto bounds = juce::Rectangle<float> ((float) x + 10.0f, (float) y + 10.0f,
                                                juce::jmax (0.0f, (float) width - 20.0f), juce::jmax (0.0f, (float) height - 20.0f));
    const auto centre = bounds.getCentre();
    // An area of 100 by 100 leaves 80 after the inset and a radius of about 30.8. Half the 7.8
    // stroke adds 3.9, so the arc stays within the 40 available.
    const auto radius = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.6f;

    juce::Path background;
    background.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour (Palette::CorePalette::TRACK_GRAY.withAlpha ((juce::uint8) 0x4c));
    g.strokePath (background, juce::PathStrokeType (7.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // A disabled knob shows the background arc alone, without value or dot.
    if (! slider.isEnabled())
        return;

    const auto angle = startAngle + position * (endAngle - startAngle);

    juce::Path valueArc;
    valueArc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, angle, true);
    g.setColour (Palette::CorePalette::ACCENT_PINK);
    g.strokePath (valueArc, juce::PathStrokeType (6.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Arc angles run clockwise from the top, while cos and sin start at the right, hence the
    // quarter turn. An angle of 0 gives (0, -1), the top of the circle, so the dot sits at the end
    // of the value arc.
    const auto dot = juce::Point<float> (centre.x + radius * std::cos (angle - juce::MathConstants<float>::halfPi),
                                         centre.y + radius * std::sin (angle - juce::MathConstants<float>::halfPi));
    g.setColour (Palette::CorePalette::NEAR_BLACK);
    g.fillEllipse (juce::Rectangle<float> (3.5f, 3.5f).withCentre (dot));
}
