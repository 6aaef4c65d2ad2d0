/*
 * Paints a themed card in layers, backing first, then fill, then outline, and lets the subclass
 * draw over it. Painting goes either directly through paintCard or through a cached picture that
 * paintCard fills when needed. The cache is checked by comparing a hash of the card's inputs at
 * each paint, so setters and theme changes need only cause a repaint, not clear the picture.
 */
#include "ui/foundation/RoundedPanelBase.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ThemeManager.h"

#include <cmath>
#include <cstring>

RoundedPanelBase::RoundedPanelBase() = default;
RoundedPanelBase::~RoundedPanelBase() = default;

void RoundedPanelBase::setCornerRadius (float radius) { cornerRadius = radius; repaint(); }
void RoundedPanelBase::setBorderThickness (float thickness) { borderThickness = thickness; repaint(); }
void RoundedPanelBase::setTransparentFill (bool transparent) { transparentFill = transparent; repaint(); }
void RoundedPanelBase::setBackingEnabled (bool enabled) { backingEnabled = enabled; repaint(); }

// The alphas are stored as given and clamped by alphaByte when painting. The tint has no visible
// effect while the fill is transparent.
void RoundedPanelBase::setTintedFill (float topAlpha, float bottomAlpha)
{
    tintedFill = true;
    tintedFillTopAlpha = topAlpha;
    tintedFillBottomAlpha = bottomAlpha;
    repaint();
}

// Switching the cache off releases the picture at once; switching it on builds nothing until the
// next paint.
void RoundedPanelBase::setCardCached (bool shouldBeCached)
{
    cardCached = shouldBeCached;
    if (! cardCached)
        cardImage = {};
    repaint();
}

void RoundedPanelBase::paintContent (juce::Graphics&) {}

juce::uint8 RoundedPanelBase::alphaByte (float alpha)
{
    // Written as a negated comparison so that NaN also gives 0 instead of reaching the integer
    // cast.
    if (! (alpha > 0.0f))
        return 0;

    if (alpha >= 1.0f)
        return 0xff;

    return (juce::uint8) std::nearbyint (alpha * 255.0f); // default rounding mode: ties to even
}

// Searches the whole parent chain, so plain components in between don't matter, and a panel with
// neither fill nor outline is passed over.
bool RoundedPanelBase::isStacked() const
{
    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        if (auto* panel = dynamic_cast<RoundedPanelBase*> (ancestor); panel != nullptr && panel->drawsACard())
            return true;

    return false;
}

void RoundedPanelBase::paint (juce::Graphics& g)
{
    if (cardCached)
        paintCachedCard (g);
    else
        paintCard (g);

    paintContent (g);
}

void RoundedPanelBase::paintCard (juce::Graphics& g)
{
    namespace Panel = TemplateConstantsV2::RoundedPanel;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const juce::Rectangle<float> card (0.0f, 0.0f, width, height);
    // The radius is limited to half the shorter side: a 100 by 20 panel with radius 15 gets 10,
    // giving fully round ends.
    const auto corner = juce::jmin (width * 0.5f, height * 0.5f, cornerRadius);

    const auto diagonal = [&] (juce::Colour first, juce::Colour second)
    {
        return juce::ColourGradient (first, 0.0f, 0.0f, second, width, height, false);
    };

    // A transparent panel with a border still counts as a card and gets a backing.
    const bool backing = backingEnabled && Panel::MOBILE_BACKING_ENABLED && drawsACard();

    if (backing)
    {
        const bool stacked = isStacked();
        g.setGradientFill (stacked ? diagonal (Panel::MOBILE_BACKING_STACKED_FILL_1, Panel::MOBILE_BACKING_STACKED_FILL_2)
                                   : diagonal (Panel::MOBILE_BACKING_BASE_FILL_1, Panel::MOBILE_BACKING_BASE_FILL_2));
        g.fillRoundedRectangle (card, corner);
    }

    if (! transparentFill)
    {
        // A tint is laid over the backing, while the plain gradient is left out when there is a
        // backing, which then serves as the fill.
        if (tintedFill)
        {
            const auto& palette = Theme::ThemeManager::getInstance().palette;
            g.setGradientFill (diagonal (palette.darkPurpleBlack.withAlpha (alphaByte (tintedFillTopAlpha)),
                                         palette.backgroundColor1.withAlpha (alphaByte (tintedFillBottomAlpha))));
            g.fillRoundedRectangle (card, corner);
        }
        else if (! backing)
        {
            g.setGradientFill (diagonal (Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2));
            g.fillRoundedRectangle (card, corner);
        }
    }

    if (borderThickness > 0.0f)
    {
        // The outline goes last so no fill covers it. Its stroke is centred on the card's edge, so
        // half the thickness falls outside the local bounds.
        auto outline = diagonal (Panel::BORDER_GRADIENT_1, Panel::BORDER_GRADIENT_4);
        outline.addColour (0.08, Panel::BORDER_GRADIENT_2);
        outline.addColour (0.87, Panel::BORDER_GRADIENT_3);
        g.setGradientFill (outline);
        g.drawRoundedRectangle (card, corner, borderThickness);
    }
}

// Whatever paintCard reads besides the size must be added here too, or a cached card would keep
// showing its old look after that input changed.
juce::uint32 RoundedPanelBase::cardKey() const
{
    namespace Panel = TemplateConstantsV2::RoundedPanel;
    const auto& palette = Theme::ThemeManager::getInstance().palette;

    juce::uint32 hash = 2166136261u;
    const auto add = [&hash] (juce::uint32 value) { hash = (hash ^ value) * 16777619u; };
    for (const auto& colour : { Panel::BG_GRADIENT_1, Panel::BG_GRADIENT_2, Panel::BORDER_GRADIENT_1, Panel::BORDER_GRADIENT_2,
                                Panel::BORDER_GRADIENT_3, Panel::BORDER_GRADIENT_4, Panel::MOBILE_BACKING_BASE_FILL_1,
                                Panel::MOBILE_BACKING_BASE_FILL_2, Panel::MOBILE_BACKING_STACKED_FILL_1,
                                Panel::MOBILE_BACKING_STACKED_FILL_2, palette.darkPurpleBlack, palette.backgroundColor1 })
        add (colour.getARGB());
    for (const auto value : { cornerRadius, borderThickness, tintedFillTopAlpha, tintedFillBottomAlpha })
    {
        // Hashes the exact bit pattern, since converting to an integer would turn alphas such as
        // 0.8 and 0.3 both into 0.
        juce::uint32 bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        add (bits);
    }

    const bool backing = backingEnabled && Panel::MOBILE_BACKING_ENABLED && drawsACard();
    // Each flag has its own bit, so a stacked backing with a tint adds 1 + 2 + 8 = 11. Stacking
    // counts only with a backing, as paintCard ignores it otherwise, and moving a panel without
    // one keeps its picture.
    add ((backing ? 1u : 0u) | (backing && isStacked() ? 2u : 0u) | (transparentFill ? 4u : 0u) | (tintedFill ? 8u : 0u));
    return hash;
}

void RoundedPanelBase::paintCachedCard (juce::Graphics& g)
{
    // The picture is made in physical pixels to stay sharp on scaled displays; a scale that isn't
    // positive is treated as 1.
    const auto reported = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto scale = reported > 0.0f ? reported : 1.0f;
    const auto pixelWidth = (int) std::lrint ((float) getWidth() * scale);
    const auto pixelHeight = (int) std::lrint ((float) getHeight() * scale);
    // An empty panel has no card to draw, and an image needs at least one pixel each way.
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return;

    const auto key = cardKey();
    // The scale is compared as well as the pixel size because rounding can hide a change: a width
    // of 10 gives 10 pixels at both 1.0 and 1.01.
    if (! cardImage.isValid() || cardImage.getWidth() != pixelWidth || cardImage.getHeight() != pixelHeight
        || cardImageKey != key || cardImageScale != scale)
    {
        // The image starts out cleared to transparent, so the area outside the rounded corners
        // lets the background through.
        cardImage = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
        juce::Graphics cardContext (cardImage);
        // With this transform paintCard can go on working in local coordinates while filling the
        // larger or smaller pixel grid.
        cardContext.addTransform (juce::AffineTransform::scale (scale));
        paintCard (cardContext);
        cardImageKey = key;
        cardImageScale = scale;
        ++cardBuilds;
    }

    // At a whole scale this is a whole-pixel blit, which the window's renderer does a row at a time.
    g.drawImageTransformed (cardImage, juce::AffineTransform::scale ((float) getWidth() / (float) pixelWidth,
                                                                     (float) getHeight() / (float) pixelHeight));
}
