/*
 * Paints a pill button in its plain, tab and badge looks and keeps its caption in step with the
 * toggle state. paintButton decides which area the pill gets and adds the tab bar, paintPill draws
 * the pill or hands over to paintBadge. The fitting width and the shrinking caption font rest on
 * the same side clearance, so a pill given the width from getWidthToFit keeps its full font
 * height.
 */
#include "ui/widgets/HorizontalButton.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

namespace TC = TemplateConstantsV2;

namespace
{
/** Room a caption leaves on the two sides of a pill of that height together, so its letters
    stay clear of the rounded ends. */
float captionClearance (float pillHeight)
{
    // A pill 30 px high reserves 10 + 4 = 14 px, which is 7 px at each end for a centred caption.
    return pillHeight / 3.0f + 4.0f;
}
} // namespace

HorizontalButton::HorizontalButton (const juce::String& name)
    : juce::Button (name), onText (name), offText (name)
{
    setClickingTogglesState (true);
    // Painting is cached in an image, so any change to the look must call repaint() or the old
    // picture stays.
    setBufferedToImage (true);
}

void HorizontalButton::setStateTexts (const juce::String& offCaption, const juce::String& onCaption)
{
    offText = offCaption;
    onText = onCaption;
    updateButtonText();
}

void HorizontalButton::updateButtonText()
{
    const auto& wanted = getToggleState() ? onText : offText;

    if (getButtonText() != wanted)
    {
        setButtonText (wanted);
        repaint();
    }
}

void HorizontalButton::setToggleState (bool shouldBeOn, juce::NotificationType notification)
{
    // The base method is not virtual, so a click goes straight to it and skips the caption update
    // below. Listeners notified by this call still see the previous caption.
    juce::Button::setToggleState (shouldBeOn, notification);
    updateButtonText();
    repaint();
}

void HorizontalButton::setSelected (bool shouldBeOn)
{
    setToggleState (shouldBeOn, juce::dontSendNotification);
}

int HorizontalButton::getWidthForCaption (int height, int minimumWidth) const
{
    // A 50 px caption at height 30 gives 80 px, or 100 px if that is the minimum.
    return juce::jmax (minimumWidth, WidgetPainting::textWidth (WidgetPainting::boldFont (fontHeight), getButtonText()) + height);
}

void HorizontalButton::setBadgeStyle (bool emphasis, bool, bool)
{
    badgeStyle = true;
    badgeEmphasis = emphasis;
    // The badge still receives mouse clicks, but they no longer flip its state. Nothing in this
    // class turns the badge look off again.
    setClickingTogglesState (false);
    setInterceptsMouseClicks (true, false);
    repaint();
}

void HorizontalButton::refreshThemeColours()
{
    repaint();
}

bool HorizontalButton::isEnabledWithParents() const
{
    return WidgetPainting::enabledWithParents (*this);
}

void HorizontalButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();

    if (! tabUnderline)
    {
        paintPill (g, bounds, highlighted, down);
        return;
    }

    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    // The bottom 6 px are kept for the tab bar: a height of 36 leaves a 30 px pill and a bar from
    // 34 to 36. At 7 px or less the pill takes the full bounds instead.
    const auto pillHeight = juce::jmax (0.0f, h - 6.0f);
    const auto pillBounds = pillHeight > 1.0f ? juce::Rectangle<float> (0.0f, 0.0f, w, h - 6.0f) : bounds;

    {
        juce::Graphics::ScopedSaveState saved (g);
        paintPill (g, pillBounds, highlighted, down);
    }

    if (getToggleState())
    {
        // A 100 px tab has a 15 px inset and a 70 px bar; a 30 px tab falls back to the 6 px
        // minimum and an 18 px bar.
        const auto inset = juce::jmax (6.0f, w * 0.15f);
        const auto barHeight = juce::jmin (h, 2.0f);
        g.setColour (TC::CorePalette::ACCENT_PINK);
        g.fillRoundedRectangle (inset, h - barHeight, juce::jmax (0.0f, w - 2.0f * inset), juce::jmax (0.0f, barHeight), 1.0f);
    }
}

int HorizontalButton::getWidthToFit (int buttonHeight) const
{
    const auto font = WidgetPainting::boldFont (fontHeight);
    // Measuring both captions keeps the width valid when the state flips.
    const auto widest = juce::jmax (WidgetPainting::textWidth (font, offText), WidgetPainting::textWidth (font, onText));
    return widest + (int) std::ceil (captionClearance ((float) buttonHeight));
}

float HorizontalButton::computeCaptionFontHeight() const
{
    // With font height 14 in an 80 x 30 pill, 66 px are available. A 75 px caption gets 14 * 66 /
    // 75 = 12.3, while a 100 px one stops at the 10.5 floor and is cut with an ellipsis. An empty
    // caption returns early, which also avoids dividing by zero.
    const auto available = (float) getWidth() - captionClearance ((float) getHeight());
    const auto natural = WidgetPainting::boldFont (fontHeight).getStringWidthFloat (getButtonText());
    if (natural <= available || natural <= 0.0f)
        return fontHeight;

    // The width of a text follows its font height closely enough to scale in one step.
    return juce::jmax (0.75f * fontHeight, fontHeight * juce::jmax (available, 0.0f) / natural);
}

void HorizontalButton::paintBadge (juce::Graphics& g, juce::Rectangle<float> bounds)
{
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    if (w <= 1.0f || h <= 1.0f)
        return;

    const auto r = h * 0.5f;
    g.setColour (badgeEmphasis ? TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x2E) : TC::MobileUI::SUB_CARD_FILL);
    g.fillRoundedRectangle (bounds, r);

    g.setColour (badgeEmphasis ? TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0x9E) : TC::MobileUI::SUB_CARD_BORDER);
    // The half-pixel inset keeps the 1 px stroke, which is centred on its path, inside the bounds.
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, w - 1.0f, h - 1.0f, r, 1.0f);

    g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) (badgeEmphasis ? 0xDB : 0xAD)));
    g.setFont (WidgetPainting::boldFont (fontHeight));
    auto textArea = bounds;
    textArea.setX (bounds.getX() + 6.0f);
    textArea.setWidth (juce::jmax (0.0f, w - 12.0f));
    g.drawText (getButtonText(), textArea.toNearestInt(), juce::Justification::centred, true);
}

void HorizontalButton::paintPill (juce::Graphics& g, juce::Rectangle<float> bounds, bool highlighted, bool down)
{
    // Badges leave before the toggle, hover and enabled states are read, so none of these alters
    // their look.
    if (badgeStyle)
    {
        paintBadge (g, bounds);
        return;
    }

    const auto enabled = isEnabledWithParents();
    const auto hover = highlighted && enabled;
    const auto on = getToggleState();
    const auto r = bounds.getHeight() * 0.5f;

    // Disabled or pressed dims the whole pill as one layer.
    const auto opacity = ! enabled ? 0.5f : (down ? 0.8f : 1.0f);
    WidgetPainting::ScopedOpacity layer (g, opacity);
    auto gradient = [&] (juce::Colour c1, juce::Colour c2) { return WidgetPainting::diagonal (c1, c2, bounds); };

    // Half of the 1.4 px border, so the stroke's outer edge meets the bounds instead of being
    // clipped.
    const auto inner = bounds.reduced (0.7f);
    g.setColour (TC::Button::DARK_FILL);
    g.fillRoundedRectangle (inner, r);

    // With accentTextWhenOn neither the on fill nor the hover fill is drawn; the on state then
    // shows through the border and the text colour.
    if (on && ! accentTextWhenOn)
    {
        g.setGradientFill (gradient (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2));
        g.fillRoundedRectangle (inner, r);
    }
    else if (hover && ! accentTextWhenOn)
    {
        g.setGradientFill (gradient (TC::Button::HOVER_FILL_1, TC::Button::HOVER_FILL_2));
        g.fillRoundedRectangle (inner, r);
    }

    g.setGradientFill (on ? gradient (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2)
                          : gradient (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2));
    g.drawRoundedRectangle (inner, r, 1.4f);

    g.setColour (on && accentTextWhenOn ? TC::Button::TEXT_PINK : TC::Button::TEXT_NORMAL);
    g.setFont (WidgetPainting::boldFont (computeCaptionFontHeight()));
    g.drawText (getButtonText(), bounds.toNearestInt(), juce::Justification::centred, true);
}
