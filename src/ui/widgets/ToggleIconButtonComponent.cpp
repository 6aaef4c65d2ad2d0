/*
 * Paints a round or flat icon toggle in one of several design styles, with an optional ripple that
 * spreads from the centre while the button is off. paintButton() stacks the layers: chrome for the
 * style, then the icon, the ripple and the pointer overlay. The ripple is driven by
 * advanceRipple(), which moves ripplePhase one step per call and repaints just the changed area.
 * Radius and opacity are both derived from that phase. Because the button is cached as an image, a
 * change of state shows only after a repaint.
 */
#include "ui/widgets/ToggleIconButtonComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"
#include "ui/foundation/SvgIcon.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPainting.h"

namespace TC = TemplateConstantsV2;
using WidgetPainting::scaledAlpha;

namespace
{
// Replaces the colour's own alpha instead of scaling it. Pass 0 to 255, as the cast to a byte
// would wrap larger values.
juce::Colour alpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }
} // namespace

ToggleIconButtonComponent::ToggleIconButtonComponent()
    : juce::Button ("PowerToggle")
{
    // JUCE flips the toggle state on a click, so no click handler is needed for it here.
    setClickingTogglesState (true);
    setBufferedToImage (true);
    setIconFromSvg (WidgetIcons::power());
}

ToggleIconButtonComponent::~ToggleIconButtonComponent() = default;

// The tint is passed in when the drawable is made, so a new theme colour needs a new drawable.
// forget() goes with each replacement of icon, as paintButton() hands that drawable to tintedIcon.
// If no drawable results, no repaint is requested here.
void ToggleIconButtonComponent::rebuildIcon()
{
    icon = Theme::SvgIcon::createTintedDrawableFromSvg (iconSvg, TC::Button::ICON_COLOR);
    tintedIcon.forget();
    if (icon != nullptr)
        repaint();
}

void ToggleIconButtonComponent::setIconFromSvg (const juce::String& svg)
{
    if (svg == iconSvg)
        return;

    iconSvg = svg;
    if (iconSvg.isEmpty())
        return;

    rebuildIcon();
}

void ToggleIconButtonComponent::refreshThemeColours()
{
    if (iconSvg.isNotEmpty())
        rebuildIcon();

    // Still needed without an icon, because the chrome uses theme colours too.
    repaint();
}

void ToggleIconButtonComponent::setRippleEnabled (bool shouldRipple)
{
    if (shouldRipple == rippleEnabled)
        return;

    rippleEnabled = shouldRipple;
    // Phase 0 means radius 0, so the next ripple grows from the centre.
    ripplePhase = 0.0f;
    rippleFrames.setEnabled (rippleEnabled);

    // Switching off has to erase a disc that may still be showing. Switching on needs no repaint,
    // as nothing is drawn at phase 0.
    if (! rippleEnabled)
        repaint();
}

void ToggleIconButtonComponent::advanceRipple()
{
    if (ripplePauseTicks > 0)
    {
        --ripplePauseTicks;
        return;
    }

    // Must be taken before the phase moves, or the old disc's area would be lost.
    const auto before = rippleArea();
    ripplePhase += 0.0167f;
    // Sixty steps of 0.0167 reach 1.002, so the 60th call ends the pass. The next 30 calls only
    // count down the pause. The new area is empty at this point, so the union below equals the old
    // disc and wipes it.
    if (ripplePhase >= 1.0f)
    {
        ripplePhase = 0.0f;
        ripplePauseTicks = 30;
    }

    // Only the discs of the last and this frame change; the rest of the cached button stays.
    if (isRippleDrawn())
        repaint (before.getUnion (rippleArea()));
}

// Decides both whether advanceRipple() repaints and whether paintButton() draws the disc. The
// phase keeps advancing while this is false.
bool ToggleIconButtonComponent::isRippleDrawn() const
{
    const auto ripples = designStyle == DesignStyle::GradientDisc || designStyle == DesignStyle::ScopeDisc;
    return ripples && rippleEnabled && ! getToggleState();
}

juce::Rectangle<int> ToggleIconButtonComponent::rippleArea() const
{
    // Keep this radius the same as in paintRipple(), or parts of the disc stay behind on screen. A
    // 40 by 40 button at phase 0.5 gives a radius of 9.3, so the area runs from 9 to 31 on both
    // axes once rounded out and expanded by 1 for the soft edge.
    const auto r = ((float) getWidth() / 2.0f - 1.4f) * ripplePhase;
    // Covers phase 0 and also buttons under 2.8 pixels wide, where the radius would be negative.
    if (r <= 0.0f)
        return {};

    const auto c = juce::Point<float> ((float) getWidth() / 2.0f, (float) getHeight() / 2.0f);
    return juce::Rectangle<float> (c.x - r, c.y - r, 2.0f * r, 2.0f * r).getSmallestIntegerContainer().expanded (1);
}

float ToggleIconButtonComponent::rippleOpacity (float phase)
{
    // Holds 0.85 for the first quarter, then falls evenly to 0 at phase 1. At phase 0.625 half of
    // the fall is done, which gives 0.425.
    return phase < 0.25f ? 0.85f : 0.85f * (1.0f - (phase - 0.25f) / 0.75f);
}

juce::Colour ToggleIconButtonComponent::contentColour (bool highlighted) const
{
    // ScopeDisc dims its icon while off and brightens it under the pointer. Other cases use the
    // full icon colour.
    if (designStyle == DesignStyle::ScopeDisc && ! getToggleState())
        return alpha (TC::Button::ICON_COLOR, highlighted ? 209 : 148);

    return TC::Button::ICON_COLOR;
}

// Draws the layer beneath the icon from back to front: body, state fill, rim. OutlineRing,
// DarkDisc and Flat do not use the on argument, so their chrome looks the same in both toggle
// states.
void ToggleIconButtonComponent::paintChrome (juce::Graphics& g, bool on, bool highlighted, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto B = juce::Rectangle<float> (0.0f, 0.0f, w, h);
    // Inset by half of the 1.4 rim stroke so that the rim is not cut off at the component's edge.
    const auto R = juce::Rectangle<float> (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f));
    auto diag = [&] (juce::Colour c1, juce::Colour c2) { return WidgetPainting::diagonal (c1, c2, B); };

    switch (designStyle)
    {
        case DesignStyle::GradientDisc:
        {
            g.setColour (TC::Button::DARK_FILL);
            g.fillEllipse (R);
            // Starts as the normal rim and is swapped when on. It is drawn after the fills, which
            // would otherwise cover its inner half.
            auto rim = diag (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2);
            if (on)
            {
                g.setGradientFill (diag (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2));
                g.fillEllipse (R);
                rim = diag (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2);
            }
            else if (highlighted)
            {
                g.setGradientFill (diag (TC::Button::NESTED_HOVER_FILL_1, TC::Button::NESTED_HOVER_FILL_2));
                g.fillEllipse (R);
            }
            g.setGradientFill (rim);
            g.drawEllipse (R, 1.4f);
            break;
        }

        case DesignStyle::ScopeDisc:
        {
            // Both end points share the centre x, so this gradient runs straight down the disc.
            juce::ColourGradient body (alpha (TC::Graph::PLOT_BACKGROUND, 240), { R.getCentreX(), 0.7f },
                                       alpha (TC::Graph::PLOT_BACKGROUND, 148), { R.getCentreX(), 0.7f + R.getHeight() }, false);
            body.addColour (0.4, alpha (TC::Graph::VECTORSCOPE_POINT, 31));
            body.addColour (1.0, alpha (TC::Graph::PLOT_BACKGROUND, 189));
            g.setGradientFill (body);
            g.fillEllipse (R);

            if (on)
            {
                g.setGradientFill (diag (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2));
                g.fillEllipse (R);
                g.setGradientFill (diag (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2));
                g.drawEllipse (R, 1.4f);
            }
            else
            {
                if (highlighted)
                {
                    g.setGradientFill (diag (alpha (TC::CorePalette::ACCENT_PINK, 41), alpha (TC::CorePalette::ACCENT_PURPLE, 31)));
                    g.fillEllipse (R);
                }
                g.setGradientFill (diag (alpha (TC::Graph::VECTORSCOPE_GRID, 194),
                                         alpha (TC::CorePalette::ACCENT_PINK, highlighted ? 133 : 76)));
                g.drawEllipse (R, 1.4f);
                g.setColour (alpha (TC::Graph::VECTORSCOPE_GRID, 56));
                // An inner ring, 2 pixels inside R on each side: the origin moves from 0.7 to 2.7
                // and the size shrinks by 4, which keeps both rings concentric.
                g.drawEllipse ({ 2.7f, 2.7f, juce::jmax (R.getWidth() - 4.0f, 0.0f), juce::jmax (R.getHeight() - 4.0f, 0.0f) }, 0.7f);
            }
            break;
        }

        case DesignStyle::OutlineRing:
            g.setColour (alpha (TC::Text::PRIMARY, 89));
            g.drawEllipse (R, 1.4f);
            break;

        case DesignStyle::PinkDisc:
            g.setColour (TC::Button::DARK_FILL);
            g.fillEllipse (R);
            g.setGradientFill (diag (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2));
            g.fillEllipse (R);
            if (on)
            {
                g.setColour (TC::Text::PRIMARY);
                // The on state shows as a thicker, plain rim, since the pink fill is the same in
                // both states.
                g.drawEllipse (R, 2.5f);
            }
            else
            {
                g.setGradientFill (diag (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2));
                g.drawEllipse (R, 1.4f);
            }
            break;

        case DesignStyle::DarkDisc:
            g.setColour (TC::Button::DARK_FILL);
            g.fillEllipse (R);
            g.setGradientFill (diag (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2));
            g.drawEllipse (R, 1.4f);
            break;

        // Flat shows hover and press here as a rounded rectangle, which is why paintOverlay()
        // skips this style. Pressed wins when both are set.
        case DesignStyle::Flat:
            if (highlighted || down)
            {
                const auto overlay = down ? TC::Button::PRESSED_OVERLAY : TC::Button::HOVER_OVERLAY;
                g.setColour (scaledAlpha (overlay, down ? 0.6f : 0.45f));
                g.fillRoundedRectangle (B, 15.0f);
            }
            break;
    }
}

void ToggleIconButtonComponent::paintRipple (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto p = ripplePhase;
    const auto c = juce::Point<float> (w / 2.0f, h / 2.0f);
    const auto r = (w / 2.0f - 1.4f) * p;

    if (r <= 0.0f)
        return;

    const auto a = WidgetPainting::alphaByte (rippleOpacity (p));
    // The gradient spans the disc's own bounding box, so both colours stay visible at each size as
    // it grows.
    g.setGradientFill (WidgetPainting::linear (TC::Button::PINK_GRADIENT_1.withAlpha (a), { c.x - r, c.y - r },
                                               TC::Button::PINK_GRADIENT_2.withAlpha (a), { c.x + r, c.y + r }));
    g.fillEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r);
}

void ToggleIconButtonComponent::paintOverlay (juce::Graphics& g, bool highlighted, bool down)
{
    // Flat already has its feedback from paintChrome(). For the other styles nothing is laid over
    // an idle button.
    if (designStyle == DesignStyle::Flat || ! (highlighted || down))
        return;

    juce::Colour overlay;
    if (designStyle == DesignStyle::ScopeDisc)
        overlay = down ? TC::Button::PRESSED_OVERLAY : scaledAlpha (TC::Button::HOVER_OVERLAY, 0.55f);
    else if (designStyle == DesignStyle::OutlineRing)
        overlay = alpha (TC::Text::PRIMARY, down ? 38 : 20);
    else
        overlay = down ? TC::Button::PRESSED_OVERLAY : TC::Button::HOVER_OVERLAY;

    g.setColour (overlay);
    g.fillEllipse (getLocalBounds().toFloat());
}

void ToggleIconButtonComponent::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto on = getToggleState();
    paintChrome (g, on, highlighted, down);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The padding is taken off both sides: a 40 pixel button with a padding of 8 leaves 24 for the
    // icon. Padding that uses up the whole size skips the icon.
    const auto A = juce::Rectangle<float> (iconPadding, iconPadding, w - 2.0f * iconPadding, h - 2.0f * iconPadding);
    if (A.getWidth() > 0.0f && A.getHeight() > 0.0f)
        tintedIcon.draw (g, icon.get(), contentColour (highlighted), A);

    // Drawn after the icon, so the translucent disc passes over it.
    if (isRippleDrawn())
        paintRipple (g);

    paintOverlay (g, highlighted, down);
}
