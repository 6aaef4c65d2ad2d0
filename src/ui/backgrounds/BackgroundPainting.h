#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <optional>

class BackgroundCanvas;
class BackgroundStyleBase;

/** Drawing helpers and palettes shared by the procedural background styles. Each classic style
    draws with the theme's atmosphere colours, read at paint time; its "B" twin with the fixed
    set that no theme touches. */
namespace BackgroundPainting
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

/** The colour with its alpha replaced from a fraction: 0 at or below 0 (and for NaN), 255 at or
    above 1, otherwise the nearest byte. */
juce::Colour withAlpha (juce::Colour colour, float alpha) noexcept;

/** The colour with an alpha byte. */
inline juce::Colour withAlphaByte (juce::Colour colour, int alpha) noexcept
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

/** A glow: a radial gradient from the colour at the alpha at the centre to the same colour,
    transparent, at (centre.x + radius, centre.y), filling the whole area. */
juce::ColourGradient glowGradient (juce::Colour colour, float alpha, juce::Point<float> centre, float radius);

/** Reduces the clip to the rounded rectangle of the bounds when enabled and the radius is above
    0; what is drawn afterwards is clipped and the corners stay transparent. */
void clipToRoundedBounds (juce::Graphics& g, juce::Rectangle<float> bounds, bool enabled, float radius);

/** The fifteen colours of one atmosphere group, by role. */
struct AtmospherePalette
{
    juce::Colour base, radialLarge, radialMedium1, radialMedium2, radialSmall, radialRoam,
        radialUpper1, radialUpper2, dodgePrimary, dodgeSecondary, overlayGrad1, overlayGrad2,
        wavySet0, wavySet1, wavySet2;

    /** The theme-following group as it stands now. */
    static AtmospherePalette themed();
    /** The fixed group of the "B" twins. */
    static AtmospherePalette fixed();
};

/** The size of a style's frame (integers and floats) and its time t = 2π·phase. */
struct Frame
{
    int w, h;
    float W, H, t;
};

/** What a style's frame depends on besides its size: the phase, every palette colour a style
    reads at paint time, and the style's own numbers. Equal signatures give equal frames. */
juce::uint64 frameSignature (float phase, std::initializer_list<float> extras = {});

/** Starts a style's frame on its canvas: the rounded clip on g, then, unless the canvas drew the
    frame it kept for the same signature (or the size is empty), the size and time of a frame to
    compose, whose first layer the style lays itself. Nothing when there is no frame to compose. */
std::optional<Frame> startFrame (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style,
                                 std::initializer_list<float> extras = {});

/** As startFrame, with the canvas filled with the base colour. */
std::optional<Frame> beginFrame (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, juce::Colour base,
                                 std::initializer_list<float> extras = {});

/** The veil laid over every procedural frame last: black at alpha 0x40 on every theme. */
juce::Colour darkOverlay() noexcept;
} // namespace BackgroundPainting
