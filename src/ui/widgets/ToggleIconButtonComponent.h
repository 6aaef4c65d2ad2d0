#pragma once

#include "ui/foundation/FrameClock.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/WidgetPainting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The small round (or chromeless) icon button of the editor: one SVG icon over one of a
    fixed set of looks, following the toggle state, with an optional looping ripple that
    draws attention to it. The ripple moves on the editor's frame clock, so it adds no wake-ups
    of its own, and only while the button is on screen. */
class ToggleIconButtonComponent : public juce::Button,
                                  public Theme::ThemeRefreshable
{
public:
    enum class DesignStyle { GradientDisc, ScopeDisc, OutlineRing, PinkDisc, DarkDisc, Flat };

    ToggleIconButtonComponent();
    ~ToggleIconButtonComponent() override;

    using juce::Button::clicked;
    void clicked() override {}
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void refreshThemeColours() override;

    /** Same text: nothing. Empty text: kept as the source, the old icon stays. */
    void setIconFromSvg (const juce::String& svg);
    void setRippleEnabled (bool shouldRipple);

    DesignStyle designStyle = DesignStyle::GradientDisc;
    float iconPadding = 5.0f;

    const juce::Drawable* getIcon() const { return icon.get(); }
    const juce::String& getIconSvg() const { return iconSvg; }
    bool isRippleEnabled() const { return rippleEnabled; }
    float getRipplePhase() const { return ripplePhase; }
    int getRipplePauseTicks() const { return ripplePauseTicks; }
    /** Frames arrive: the ripple is on and the button on screen. */
    bool isRippleClockRunning() const noexcept { return rippleFrames.isTicking(); }
    /** One frame of the ripple (the clock calls it; tests tick it by hand). It repaints the
        ripple's discs of the last and this frame, nothing while the ripple is not drawn. */
    void advanceRipple();

    /** The area the ripple disc covers now, empty at phase 0. */
    juce::Rectangle<int> rippleArea() const;

    /** Ripple opacity at a phase: 0.85 up to a quarter, then fading to 0 at 1. */
    static float rippleOpacity (float phase);

    /** The colour the icon is drawn in for the state. */
    juce::Colour contentColour (bool highlighted) const;

private:
    bool isRippleDrawn() const;
    void rebuildIcon();
    void paintChrome (juce::Graphics& g, bool on, bool highlighted, bool down);
    void paintRipple (juce::Graphics& g);
    void paintOverlay (juce::Graphics& g, bool highlighted, bool down);

    std::unique_ptr<juce::Drawable> icon;
    WidgetPainting::TintedIconCache tintedIcon; // the ripple repaints every frame
    juce::String iconSvg;
    bool rippleEnabled = false;
    float ripplePhase = 0.0f;
    int ripplePauseTicks = 0;
    FrameClock::Subscription rippleFrames { *this, [this] { advanceRipple(); }, false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleIconButtonComponent)
};
