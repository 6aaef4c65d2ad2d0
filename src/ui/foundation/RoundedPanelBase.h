#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The themed rounded card most panels sit on: an optional backing layer, a diagonal gradient
    fill and a gradient outline, all read from the palette at every paint. Panels draw their
    own content in paintContent, over the card. */
class RoundedPanelBase : public juce::Component
{
public:
    RoundedPanelBase();
    ~RoundedPanelBase() override;

    void paint (juce::Graphics& g) override;

    /** The panel's own drawing, after the card, in local coordinates, unclipped. */
    virtual void paintContent (juce::Graphics& g);

    void setCornerRadius (float radius);
    void setBorderThickness (float thickness);
    void setTransparentFill (bool transparent);
    void setBackingEnabled (bool enabled);

    /** Fills with the theme palette's tinted pair, at these alphas, instead of the card gradient. */
    void setTintedFill (float topAlpha, float bottomAlpha);

    /** Keeps the card in a picture of its own, drawn again only when the size, the pixel scale,
        a setting or a palette colour of the card changed: for panels under views that repaint
        many times a second, where the card's gradients would otherwise be filled anew under
        every frame. The content is painted at every paint as before. */
    void setCardCached (bool shouldBeCached);
    bool isCardCached() const noexcept { return cardCached; }
    /** How many times the cached card was drawn (for tests). */
    int getCardBuildCount() const noexcept { return cardBuilds; }

    /** The card alone (backing, fill and outline, from its cached picture when it keeps one),
        without the content: for owners that put the card into a picture of their own. */
    void paintCardOnly (juce::Graphics& g)
    {
        if (cardCached)
            paintCachedCard (g);
        else
            paintCard (g);
    }

    /** A hash of everything the card is drawn from besides its size. */
    juce::uint32 cardKey() const;

    float getCornerRadius() const noexcept { return cornerRadius; }
    float getBorderThickness() const noexcept { return borderThickness; }
    bool isTransparentFill() const noexcept { return transparentFill; }
    bool isBackingEnabled() const noexcept { return backingEnabled; }

    /** An alpha in 0..1 as a byte: clamped, rounded half to even (0.8 gives 0xcc, 0.3 0x4c). */
    static juce::uint8 alphaByte (float alpha);

private:
    /** The card itself: backing, fill and outline, in local coordinates. */
    void paintCard (juce::Graphics& g);
    void paintCachedCard (juce::Graphics& g);

    /** Opaque or outlined: what counts as a card for the stacked-backing test. */
    bool drawsACard() const noexcept { return ! transparentFill || borderThickness > 0.0f; }
    bool isStacked() const;

    float cornerRadius = 15.0f;
    float borderThickness = 1.0f;
    bool transparentFill = false;
    bool backingEnabled = false;
    bool tintedFill = false;
    float tintedFillTopAlpha = 0.8f;
    float tintedFillBottomAlpha = 0.3f;

    bool cardCached = false;
    juce::Image cardImage;
    juce::uint32 cardImageKey = 0;
    float cardImageScale = 0.0f;
    int cardBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundedPanelBase)
};
