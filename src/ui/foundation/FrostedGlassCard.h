#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rounded frosted-glass panel: a blurred, slightly desaturated snapshot of what lies
    behind an overlay, with a faint grain, a tint, a gradient border and a radial sheen.
    It is never added to a component tree: an overlay holds one, sets its bounds to its own
    size, captures its backdrop into it (from the overlay's parent, with the overlay as hide
    target) and calls its paint from its own paint. Message thread only. */
class FrostedGlassCard : public juce::Component,
                         private juce::Timer
{
public:
    enum class Style { dialog = 0, panel = 1 };
    enum class BorderStyle { overlay = 0, panel = 1 };

    FrostedGlassCard();
    ~FrostedGlassCard() override;

    /** Replaces the background with a blurred snapshot of that area of the source (children
        included). An empty or fully clipped area, or a capture while another card captures,
        changes nothing. */
    void captureBackgroundForArea (juce::Component* source, juce::Rectangle<int> area);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    /** Content drawn over the glass. */
    virtual void paintCardContent (juce::Graphics& g);

    void setBlurRadius (int radius);
    void setCaptureScale (float scale);
    void setSaturation (float factor);
    void setTint (juce::Colour colour);
    void setCornerRadius (float radius);
    void setBorderEnabled (bool enabled);
    void setBorderWidth (float width);
    void setSheenEnabled (bool enabled);
    void setFallbackEnabled (bool enabled);
    void setNoiseOpacity (float opacity);
    void setEffectsEnabled (bool enabled);
    void setCaptureHideTarget (juce::Component* target) { captureHideTarget = target; }

    /** The look of the drawer and sheet cards: panel fallback and border, no tint. */
    void applyPanelStyle();

    bool hasCapturedBackground() const noexcept { return hasBackground; }
    const juce::Image& getBackgroundImage() const noexcept { return background; }
    bool isCacheValid() const noexcept { return cacheValid; }
    const juce::Image& getCachedImage() const noexcept { return cachedImage; }

    /** Drops the cached rendering (the image and its valid flag); the next paint rebuilds it
        from the snapshot. Owners that hide the card for a while call this to free memory. */
    void releaseCachedRendering()
    {
        cachedImage = {};
        cacheValid = false;
    }

    /** Multiplies every pixel's HSB saturation by the factor (clamped to 0..1). */
    static void applySaturation (juce::Image& image, float factor);

    /** Grey grain at alpha 40, the same in every run (seeded generator). */
    static juce::Image createNoiseTexture (int width, int height);

    /** True while some card is capturing. */
    static bool isCaptureInProgress() noexcept { return sCaptureInProgress; }

private:
    void timerCallback() override;
    void paintNoise (juce::Graphics& g, juce::Rectangle<float> area);
    juce::Colour fallbackColour() const;
    void rebuildCache (int width, int height, float scale);
    void invalidateCache() { cacheValid = false; repaint(); }

    int blurRadius = 20;
    float captureScale = 0.25f;
    float saturation = 0.7f;
    float noiseOpacity = 0.03f;
    juce::Colour tint;
    float cornerRadius = 12.0f;
    bool borderEnabled = true;
    bool sheenEnabled = true;
    bool fallbackEnabled = true;
    float borderWidth = 2.0f;
    Style style = Style::dialog;
    BorderStyle borderStyle = BorderStyle::overlay;
    bool effectsEnabled = true;
    juce::Image background;
    bool hasBackground = false;
    juce::Image cachedImage;
    bool cacheValid = false;
    float cachedScale = 1.0f;
    juce::Rectangle<int> cachedBounds;
    juce::Component* captureHideTarget = nullptr;

    static bool sCaptureInProgress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrostedGlassCard)
};
