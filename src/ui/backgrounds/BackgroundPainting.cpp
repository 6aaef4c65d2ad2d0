/*
 * Opens a background style's frame and supplies the palettes, glows and clip it is painted with.
 * beginFrame goes through startFrame, which clips g, hashes the phase, the colours and the style's
 * extras into a signature and hands that to the canvas. A caller receives a Frame only when the
 * canvas wants a new picture composed; an empty result means there is nothing to paint.
 */
#include "ui/backgrounds/BackgroundPainting.h"

#include "ui/backgrounds/BackgroundCanvas.h"
#include "ui/backgrounds/BackgroundStyleBase.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

#include <cstring>

namespace BackgroundPainting
{
// Replaces the colour's own alpha instead of multiplying it: 0.2 gives 51 of 255. The negated
// first test sends NaN to transparent along with zero and negatives.
juce::Colour withAlpha (juce::Colour colour, float alpha) noexcept
{
    if (! (alpha > 0.0f))
        return colour.withAlpha ((juce::uint8) 0);
    if (alpha >= 1.0f)
        return colour.withAlpha ((juce::uint8) 255);
    return colour.withAlpha ((juce::uint8) juce::roundToInt (alpha * 255.0f));
}

juce::ColourGradient glowGradient (juce::Colour colour, float alpha, juce::Point<float> centre, float radius)
{
    // The outer stop keeps the colour and drops only its alpha, so the glow fades without
    // darkening. The second point serves only to set the radius.
    return juce::ColourGradient (withAlpha (colour, alpha), centre, colour.withAlpha ((juce::uint8) 0), { centre.x + radius, centre.y }, true);
}

// The narrowed clip stays on g after the return, until the caller restores its graphics state.
void clipToRoundedBounds (juce::Graphics& g, juce::Rectangle<float> bounds, bool enabled, float radius)
{
    if (! enabled || ! (radius > 0.0f))
        return;

    juce::Path clip;
    clip.addRoundedRectangle (bounds, radius);
    g.reduceClipRegion (clip);
}

AtmospherePalette AtmospherePalette::themed()
{
    namespace A = TemplateConstantsV2::Atmospheric;
    // Members are filled by position, so this order must follow the struct's declaration, here and
    // in fixed().
    return { A::BASE, A::RADIAL_LARGE, A::RADIAL_MEDIUM_1, A::RADIAL_MEDIUM_2, A::RADIAL_SMALL, A::RADIAL_ROAM,
             A::RADIAL_UPPER_1, A::RADIAL_UPPER_2, A::DODGE_PRIMARY, A::DODGE_SECONDARY, A::OVERLAY_GRAD_1,
             A::OVERLAY_GRAD_2, A::WAVY_SET_0, A::WAVY_SET_1, A::WAVY_SET_2 };
}

AtmospherePalette AtmospherePalette::fixed()
{
    namespace B = TemplateConstantsV2::AtmosphericB;
    return { B::BASE, B::RADIAL_LARGE, B::RADIAL_MEDIUM_1, B::RADIAL_MEDIUM_2, B::RADIAL_SMALL, B::RADIAL_ROAM,
             B::RADIAL_UPPER_1, B::RADIAL_UPPER_2, B::DODGE_PRIMARY, B::DODGE_SECONDARY, B::OVERLAY_GRAD_1,
             B::OVERLAY_GRAD_2, B::WAVY_SET_0, B::WAVY_SET_1, B::WAVY_SET_2 };
}

juce::uint64 frameSignature (float phase, std::initializer_list<float> extras)
{
    // FNV-1a over the bytes of every input.
    juce::uint64 hash = 14695981039346656037ull;
    auto add = [&hash] (juce::uint32 word)
    {
        // Bytes are taken by shifting, lowest first, so the hash does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (word >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    auto addFloat = [&add] (float value)
    {
        juce::uint32 bits;
        // Hashes the exact bits, so the smallest change of a value counts.
        std::memcpy (&bits, &value, sizeof (bits));
        add (bits);
    };

    addFloat (phase);
    // Both palettes go in, whichever one the style paints with.
    for (const auto& palette : { AtmospherePalette::themed(), AtmospherePalette::fixed() })
        for (auto colour : { palette.base, palette.radialLarge, palette.radialMedium1, palette.radialMedium2, palette.radialSmall,
                             palette.radialRoam, palette.radialUpper1, palette.radialUpper2, palette.dodgePrimary,
                             palette.dodgeSecondary, palette.overlayGrad1, palette.overlayGrad2, palette.wavySet0,
                             palette.wavySet1, palette.wavySet2 })
            add (colour.getARGB());

    // A colour a style paints with must be hashed here or passed in extras; otherwise a change to
    // it would leave the kept picture on screen.
    for (auto colour : { darkOverlay(), TemplateConstantsV2::DialogOverlay::BACKGROUND, TemplateConstantsV2::Text::PRIMARY,
                         TemplateConstantsV2::CorePalette::PURPLE_MAGENTA, TemplateConstantsV2::CorePalette::LEFT_CHANNEL })
        add (colour.getARGB());

    for (auto extra : extras)
        addFloat (extra);
    return hash;
}

std::optional<Frame> startFrame (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style,
                                 std::initializer_list<float> extras)
{
    const auto w = style.getWidth(), h = style.getHeight();
    // Must come before begin(), which may itself draw the kept picture into g and needs the
    // rounded corners by then.
    style.applyRoundedClipIfEnabled (g);
    if (! canvas.begin (g, w, h, frameSignature (style.getPhase(), extras)))
        return std::nullopt;

    // The phase becomes an angle: 0.25 is a quarter turn, π/2.
    return Frame { w, h, (float) w, (float) h, twoPi * style.getPhase() };
}

std::optional<Frame> beginFrame (juce::Graphics& g, BackgroundCanvas& canvas, const BackgroundStyleBase& style, juce::Colour base,
                                 std::initializer_list<float> extras)
{
    auto frame = startFrame (g, canvas, style, extras);
    // Without a frame the canvas is left alone, as its kept picture has already been drawn or the
    // size is empty.
    if (frame)
        canvas.fillAll (base);
    return frame;
}

juce::Colour darkOverlay() noexcept { return TemplateConstantsV2::Atmospheric::DARK_OVERLAY; }

} // namespace BackgroundPainting
