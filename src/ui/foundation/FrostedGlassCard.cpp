/*
 * Renders a rounded glass card in two stages, each with its own image. captureBackgroundForArea
 * takes a reduced snapshot of another component, blurs and desaturates it and keeps it as the
 * background; rebuildCache then layers background, noise, tint, border and sheen into a cached
 * image at physical resolution, which paint draws. hasBackground says whether the snapshot may be
 * used and cacheValid whether the layers are current. Settings that shape the snapshot clear the
 * first flag, those that shape the layers clear the second, so a look setting costs a rebuild but
 * no new capture.
 */
#include "ui/foundation/FrostedGlassCard.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/StackBlur.h"

#include <cmath>

// One flag shared by all cards, so a capture that makes another card paint or capture cannot nest.
// A plain bool is enough because cards live on the message thread.
bool FrostedGlassCard::sCaptureInProgress = false;

FrostedGlassCard::FrostedGlassCard()
    : tint (TemplateConstantsV2::FrostedGlass::TINT_DEFAULT)
{
    setOpaque (false);
}

FrostedGlassCard::~FrostedGlassCard()
{
    stopTimer();
    background = {};
    cachedImage = {};
}

// The three capture settings are baked into the snapshot's pixels, so they mark it stale. The new
// value takes effect at the next capture; a rebuild before that uses the fallback fill.
void FrostedGlassCard::setBlurRadius (int radius) { blurRadius = radius; hasBackground = false; }
void FrostedGlassCard::setCaptureScale (float scale) { captureScale = scale; hasBackground = false; }
void FrostedGlassCard::setSaturation (float factor) { saturation = factor; hasBackground = false; }
void FrostedGlassCard::setTint (juce::Colour colour) { tint = colour; invalidateCache(); }
void FrostedGlassCard::setCornerRadius (float radius) { cornerRadius = radius; invalidateCache(); }
void FrostedGlassCard::setBorderEnabled (bool enabled) { borderEnabled = enabled; invalidateCache(); }
void FrostedGlassCard::setBorderWidth (float width) { borderWidth = width; invalidateCache(); }
void FrostedGlassCard::setSheenEnabled (bool enabled) { sheenEnabled = enabled; invalidateCache(); }
void FrostedGlassCard::setFallbackEnabled (bool enabled) { fallbackEnabled = enabled; invalidateCache(); }
void FrostedGlassCard::setNoiseOpacity (float opacity) { noiseOpacity = opacity; invalidateCache(); }

void FrostedGlassCard::setEffectsEnabled (bool enabled)
{
    // Setting the same value again must not throw away a good snapshot, since getting one back
    // needs a new capture.
    if (effectsEnabled == enabled)
        return;

    effectsEnabled = enabled;
    // Desaturation is applied to the snapshot itself and depends on this switch, so the old
    // snapshot no longer matches.
    hasBackground = false;
    invalidateCache();
}

// Writes the fields directly instead of calling the setters, so the whole preset costs one
// invalidation and one repaint. The effects switch and the hide target keep their values.
void FrostedGlassCard::applyPanelStyle()
{
    style = Style::panel;
    blurRadius = 24;
    captureScale = 0.25f;
    saturation = 0.7f;
    noiseOpacity = 0.03f;
    tint = TemplateConstantsV2::Button::TRANSPARENT_BG;
    cornerRadius = 15.0f;
    borderEnabled = true;
    sheenEnabled = true;
    fallbackEnabled = true;
    borderWidth = 1.4f;
    borderStyle = BorderStyle::panel;
    hasBackground = false;
    invalidateCache();
}

// The snapshot shows one particular place at one size, so a move makes it as stale as a resize
// does.
void FrostedGlassCard::resized() { hasBackground = false; cacheValid = false; }
void FrostedGlassCard::moved() { hasBackground = false; cacheValid = false; }

void FrostedGlassCard::paintCardContent (juce::Graphics&) {}

void FrostedGlassCard::timerCallback()
{
    if (auto* parent = getParentComponent())
        captureBackgroundForArea (parent, getBounds());
}

void FrostedGlassCard::captureBackgroundForArea (juce::Component* source, juce::Rectangle<int> area)
{
    if (source == nullptr || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // Parts outside the source have nothing to show. The clipped snapshot is later stretched over
    // the whole card, so an area that sticks out is scaled up rather than padded.
    area = area.getIntersection (source->getLocalBounds());

    if (area.isEmpty() || sCaptureInProgress)
        return;

    sCaptureInProgress = true;

    // Restores the hide target and clears the flag on every way out, exceptions included.
    auto* hideTarget = captureHideTarget != nullptr ? captureHideTarget : this;
    const auto previousAlpha = hideTarget->getAlpha();

    struct Restore
    {
        ~Restore()
        {
            // A target that was already invisible is left untouched, here and in the two steps
            // below.
            if (previousAlpha > 0.0f)
                target->setAlpha (previousAlpha);

            sCaptureInProgress = false;
        }

        juce::Component* target;
        float previousAlpha;
    } restore { hideTarget, previousAlpha };

    // The overlay has to vanish before the snapshot, or the card would blur its own earlier
    // picture into the new background.
    if (previousAlpha > 0.0f)
        hideTarget->setAlpha (0.0f);

    juce::Image snapshot;

    // A side that rounds to zero pixels cannot form an image: 1 pixel at scale 0.25 gives 0, so no
    // snapshot is taken.
    if (captureScale > 0.0f
        && juce::roundToInt ((float) area.getWidth() * captureScale) >= 1
        && juce::roundToInt ((float) area.getHeight() * captureScale) >= 1)
    {
        snapshot = source->createComponentSnapshot (area, true, captureScale);

        if (snapshot.isValid())
        {
            // Opaque sources come back as 3-byte RGB; the blur reads four bytes per pixel.
            if (snapshot.getFormat() != juce::Image::ARGB)
                snapshot = snapshot.convertedToFormat (juce::Image::ARGB);

            // The radius is given in unscaled pixels and shrinks with the snapshot: 20 at scale
            // 0.25 becomes 5, and 24 becomes 6. The minimum of 1 keeps a small radius from
            // rounding to no blur.
            StackBlur::apply (snapshot, juce::jmax (1, juce::roundToInt (captureScale * (float) blurRadius)));
        }
    }

    // Assigned even when no snapshot was made, so a failed attempt drops the old background and
    // the card uses its fallback.
    background = snapshot;

    if (previousAlpha > 0.0f)
        hideTarget->setAlpha (previousAlpha);

    if (effectsEnabled && saturation != 1.0f && background.isValid())
        applySaturation (background, saturation);

    hasBackground = background.isValid();
    cacheValid = false;
    repaint();
}

// Hue, brightness and alpha pass through unchanged. With factor 0.7 a saturation of 0.5 becomes
// 0.35, while greys stay grey at 0.
void FrostedGlassCard::applySaturation (juce::Image& image, float factor)
{
    if (! image.isValid())
        return;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            const auto colour = data.getPixelColour (x, y);
            float hue, sat, brightness;
            colour.getHSB (hue, sat, brightness);
            sat = juce::jlimit (0.0f, 1.0f, sat * factor);
            data.setPixelColour (x, y, juce::Colour::fromHSV (hue, sat, brightness, colour.getAlpha() / 255.0f));
        }
    }
}

juce::Image FrostedGlassCard::createNoiseTexture (int width, int height)
{
    juce::Image texture (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    const juce::Image::BitmapData data (texture, juce::Image::BitmapData::writeOnly);
    juce::Random random (42);

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            const auto v = (juce::uint8) random.nextInt (256);
            data.setPixelColour (x, y, juce::Colour (v, v, v, (juce::uint8) 40));
        }
    }

    return texture;
}

void FrostedGlassCard::paintNoise (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Built at the first call and then shared by the cards for the life of the program.
    static const juce::Image noiseTexture = createNoiseTexture (64, 64);

    g.setFillType (juce::FillType (noiseTexture, juce::AffineTransform()));
    // Must follow setFillType, which replaces the whole fill including its opacity. The 64 by 64
    // texture repeats across the area.
    g.setOpacity (noiseOpacity);
    g.fillRect (area);
    g.setOpacity (1.0f);
}

juce::Colour FrostedGlassCard::fallbackColour() const
{
    // Dark primary text means a light theme, so the panel falls back to translucent white; with
    // light text it falls back to translucent black.
    if (style == Style::panel)
        return TemplateConstantsV2::Text::PRIMARY.getBrightness() < 0.5f ? TemplateConstantsV2::WhiteAlpha::A80
                                                                          : TemplateConstantsV2::BlackAlpha::A85;

    return TemplateConstantsV2::FrostedGlass::FALLBACK_BG;
}

void FrostedGlassCard::rebuildCache (int width, int height, float scale)
{
    const auto w = (float) width;
    const auto h = (float) height;

    // Sized in physical pixels: a 300 by 200 card at scale 1.5 gets a 450 by 300 image. The
    // transform below lets the drawing code keep using logical units.
    cachedImage = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (w * scale)),
                               juce::jmax (1, juce::roundToInt (h * scale)), true);

    {
        juce::Graphics g (cachedImage);
        g.addTransform (juce::AffineTransform::scale (scale));

        const juce::Rectangle<float> card (0.0f, 0.0f, w, h);
        juce::Path rounded;
        rounded.addRoundedRectangle (card, cornerRadius);

        {
            // Limits the rounded clip to the fill layers, so that the border stroke is not cut
            // along the curve.
            juce::Graphics::ScopedSaveState clipped (g);
            g.reduceClipRegion (rounded);

            // Noise and tint need something beneath them. With neither snapshot nor fallback the
            // interior stays transparent and they are skipped.
            bool layered = true;

            if (hasBackground && background.isValid())
            {
                g.drawImage (background, card, juce::RectanglePlacement::stretchToFit);
            }
            else if (fallbackEnabled)
            {
                g.setColour (fallbackColour());
                g.fillRect (card);
            }
            else
            {
                layered = false;
            }

            if (layered)
            {
                if (effectsEnabled && noiseOpacity > 0.0f)
                    paintNoise (g, card);

                g.setColour (tint);
                g.fillRect (card);
            }
        }

        if (borderEnabled && borderWidth > 0.0f)
        {
            namespace Panel = TemplateConstantsV2::RoundedPanel;
            namespace Overlay = TemplateConstantsV2::DialogOverlay;

            if (borderStyle == BorderStyle::panel)
            {
                juce::ColourGradient gradient (Panel::BORDER_GRADIENT_1, 0.0f, 0.0f, Panel::BORDER_GRADIENT_4, w, h, false);
                gradient.addColour (0.08, Panel::BORDER_GRADIENT_2);
                gradient.addColour (0.87, Panel::BORDER_GRADIENT_3);
                g.setGradientFill (gradient);
            }
            else
            {
                juce::ColourGradient gradient (Overlay::BORDER_1, 0.0f, 0.0f, Overlay::BORDER_3, w, h, false);
                gradient.addColour (0.5, Overlay::BORDER_2);
                g.setGradientFill (gradient);
            }

            // The stroke is centred on the outline, so along the straight edges half its width
            // falls outside the image: 1.4 shows as 0.7.
            g.strokePath (rounded, juce::PathStrokeType (borderWidth));
        }

        if (effectsEnabled && sheenEnabled)
        {
            juce::Graphics::ScopedSaveState clipped (g);
            g.reduceClipRegion (rounded);
            // The radius follows the height alone: a card 200 high fades over 120 pixels from its
            // centre, and the edge colour continues beyond.
            g.setGradientFill (juce::ColourGradient (TemplateConstantsV2::DialogOverlay::RADIAL_CENTER, w * 0.5f, h * 0.5f,
                                                     TemplateConstantsV2::DialogOverlay::RADIAL_EDGE, w * 0.5f + 0.6f * h, h * 0.5f,
                                                     true));
            g.fillRect (card);
        }
    }

    cachedBounds = { 0, 0, width, height };
    cachedScale = scale;
    cacheValid = true;
}

void FrostedGlassCard::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());

    // The tolerance keeps tiny differences in the reported scale from forcing a rebuild at each
    // paint.
    if (! (cacheValid && cachedImage.isValid() && cachedBounds == juce::Rectangle<int> (0, 0, width, height)
           && std::abs (cachedScale - scale) < 0.01f))
        rebuildCache (width, height, scale);

    // The factors come from the image's real size, because rounding can make it differ slightly
    // from size times scale.
    if (cachedImage.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImageTransformed (cachedImage, juce::AffineTransform::scale ((float) width / (float) cachedImage.getWidth(),
                                                                           (float) height / (float) cachedImage.getHeight()));

    // Drawn afresh at each paint and not cached, so changed content needs a repaint but no
    // invalidation.
    paintCardContent (g);
}
