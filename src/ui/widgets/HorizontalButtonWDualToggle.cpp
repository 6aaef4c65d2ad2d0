/*
 * Draws a pill button with a scrolling caption and optional nested parts: a dropdown disc, one or
 * two arrows and a row of slot actions. The parts are not child components; layoutParts stores
 * their rectangles, and partAt maps a point to a part for painting and mouse handling. A press on
 * a part runs that part's callback and is kept from the base button, so only presses on the bare
 * pill can toggle it. Each paint refreshes caption measurement, layout and scrolling in that
 * order, and a timer moves the caption while it is too wide and on screen.
 */
#include "ui/widgets/HorizontalButtonWDualToggle.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/SvgIcon.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPainting.h"

#include <utility>

namespace TC = TemplateConstantsV2;

namespace
{
// Positions in partTooltips. Slots use their own index there, so these values must not collide
// with a slot index.
constexpr int tooltipPrevious = 7, tooltipNext = 8, tooltipDropdown = 9;
} // namespace

HorizontalButtonWDualToggle::HorizontalButtonWDualToggle (const juce::String& name)
    : juce::Button (name)
{
    setClickingTogglesState (true);
    setBufferedToImage (true);
    previousArrowSvg = WidgetIcons::chevronUp();
    nextArrowSvg = WidgetIcons::chevronDown();
    dropdownSvg = WidgetIcons::wideChevronDown();
    // Only the slots after SlotD need icons, since the others are drawn as letters.
    slotIconSvgs[Copy] = WidgetIcons::copy();
    slotIconSvgs[Undo] = WidgetIcons::undo();
    slotIconSvgs[Redo] = WidgetIcons::redo();
    // Must come after the SVG sources are set, because it builds the drawables from them.
    refreshThemeColours();
}

HorizontalButtonWDualToggle::~HorizontalButtonWDualToggle()
{
    stopTimer();
}

void HorizontalButtonWDualToggle::refreshThemeColours()
{
    const auto tint = TC::Text::PRIMARY;
    previousArrowIcon = Theme::SvgIcon::createTintedDrawableFromSvg (previousArrowSvg, tint);
    nextArrowIcon = Theme::SvgIcon::createTintedDrawableFromSvg (nextArrowSvg, tint);
    dropdownIcon = Theme::SvgIcon::createTintedDrawableFromSvg (dropdownSvg, tint);

    for (size_t i = 0; i < slotIcons.size(); ++i)
        slotIcons[i] = Theme::SvgIcon::createTintedDrawableFromSvg (slotIconSvgs[i], tint);

    repaint();
}

void HorizontalButtonWDualToggle::measureCaptionIfChanged()
{
    // Measuring text at every paint would be wasteful while the caption scrolls, so it is redone
    // only when the caption or font height changes.
    if (getButtonText() == cachedCaption && fontHeight == cachedFontHeight)
        return;

    if (fontHeight != cachedFontHeight)
        captionFont = WidgetPainting::boldFont (fontHeight);

    cachedCaption = getButtonText();
    cachedFontHeight = fontHeight;
    // The caption is painted in upper case, so that form has to be measured; the font above must
    // already be up to date.
    upperCaption = cachedCaption.toUpperCase();
    marquee.textWidth = WidgetPainting::textWidth (captionFont, upperCaption);
    applyScrolling (marqueeArea.getWidth() > 0 && marquee.textWidth > marqueeArea.getWidth());
}

void HorizontalButtonWDualToggle::layoutParts()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto m = h / 2.0f;
    // At 300 x 30 with all parts visible, the dropdown spans x 4 to 24, the arrows start at 24 and
    // 40, and the caption starts at 61, which includes a 5 px gap. Rectangles of hidden parts keep
    // their old values, so every reader must check the visibility flag first.
    auto x = 4.0f;

    if (dropdownVisible)
    {
        dropdownBounds = { 4.0f, m - 10.0f, 20.0f, 20.0f };
        x = 24.0f;
    }

    if (previousArrowVisible && nextArrowVisible)
    {
        previousArrowBounds = { x, m - 12.0f, 16.0f, 24.0f };
        nextArrowBounds = { x + 16.0f, m - 12.0f, 16.0f, 24.0f };
        x += 37.0f;
    }
    else if (previousArrowVisible || nextArrowVisible)
    {
        (previousArrowVisible ? previousArrowBounds : nextArrowBounds) = { x, m - 12.0f, 16.0f, 24.0f };
        x += 21.0f;
    }

    auto r = w - 5.0f;

    if (productStateButtonsVisible)
    {
        // Slots are placed from the right edge inwards. At width 300 Redo spans 279 to 295, and
        // the extra 3 px gap makes the next slot end at 276. The letter slots touch each other.
        for (int i = Redo; i >= SlotA; --i)
        {
            slotBounds[(size_t) i] = { r - 16.0f, m - 12.0f, 16.0f, 24.0f };
            r -= 16.0f;

            if (i == Redo || i == Undo || i == Copy)
                r -= 3.0f;
        }
    }

    // The caption gets whatever lies between the left and right parts, which can be nothing in a
    // narrow button.
    marqueeArea = juce::Rectangle<float> (x, 0.0f, r - x, h).toNearestInt();
}

void HorizontalButtonWDualToggle::applyScrolling (bool shouldScroll)
{
    marquee.setScrolling (shouldScroll);
}

void HorizontalButtonWDualToggle::updateTimer()
{
    if (marquee.scrolling && isShowing())
    {
        // Starting a running timer again would reset its interval, and frequent paints could then
        // hold up the scrolling.
        if (! isTimerRunning())
            startTimerHz (marquee.updateHz);
    }
    else if (isTimerRunning())
    {
        stopTimer();
    }
}

void HorizontalButtonWDualToggle::updateLayoutAndMarquee()
{
    // The order matters: measuring gives the text width, layout gives the room for it, and only
    // then can the two be compared and the timer adjusted. A 150 px caption in a 113 px area
    // scrolls.
    measureCaptionIfChanged();
    layoutParts();
    applyScrolling (marqueeArea.getWidth() >= 1 && marquee.textWidth > marqueeArea.getWidth());
    updateTimer();
}

int HorizontalButtonWDualToggle::partAt (juce::Point<float> p) const
{
    if (dropdownVisible && WidgetPainting::containsHalfOpen (dropdownBounds, p))
        return partDropdown;
    if (previousArrowVisible && WidgetPainting::containsHalfOpen (previousArrowBounds, p))
        return partPrevious;
    if (nextArrowVisible && WidgetPainting::containsHalfOpen (nextArrowBounds, p))
        return partNext;

    // A slot is reported as partFirstProductState plus its index; mouseDown subtracts the same
    // base to recover the action.
    if (productStateButtonsVisible)
        for (int i = SlotA; i <= Redo; ++i)
            if (WidgetPainting::containsHalfOpen (slotBounds[(size_t) i], p))
                return partFirstProductState + i;

    return partNone;
}

void HorizontalButtonWDualToggle::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Doing the layout here lets a plain repaint pick up a new size, caption or part visibility,
    // and it must precede the partAt calls below.
    updateLayoutAndMarquee();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, w, h);
    const auto mouse = WidgetPainting::mousePositionIn (*this);
    // While the pointer is over a part, the pill shows neither its hover fill nor its pressed
    // dimming, so only the part seems to react.
    const auto overPart = partAt (mouse) != partNone;
    const auto enabled = WidgetPainting::enabledWithParents (*this);
    const auto hover = highlighted && enabled;
    const auto on = getToggleState();

    // Disabled gives 0.5, pressed on the bare pill 0.8 and pressed over a part 1.0. The layer
    // covers everything drawn until the method returns.
    const auto opacity = ! enabled ? 0.5f : (down && ! overPart ? 0.8f : 1.0f);
    WidgetPainting::ScopedOpacity layer (g, opacity);

    const auto pill = juce::Rectangle<float> (0.7f, 0.7f, w - 1.4f, h - 1.4f);
    if (on)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2, area));
    else if (hover && ! overPart)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::HOVER_FILL_1, TC::Button::HOVER_FILL_2, area));
    else
        g.setColour (TC::Button::DARK_FILL);
    g.fillRoundedRectangle (pill, h / 2.0f);

    g.setGradientFill (on ? WidgetPainting::diagonal (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2, area)
                          : WidgetPainting::diagonal (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2, area));
    g.drawRoundedRectangle (pill, h / 2.0f, 1.4f);

    auto captionColour = TC::Button::TEXT_NORMAL;
    // 0x8C is 140 of 255, about 55 % opacity.
    if (captionDimmed)
        captionColour = captionColour.withAlpha ((juce::uint8) 0x8C);
    g.setColour (captionColour);
    g.setFont (captionFont);
    marquee.paint (g, upperCaption, marqueeArea, juce::Justification::centredLeft);

    const auto hoveredForDrawing = highlighted ? partAt (mouse) : partNone;

    if (productStateButtonsVisible)
        for (int i = SlotA; i <= Redo; ++i)
            if (! slotBounds[(size_t) i].isEmpty())
                drawProductStateActionButton (g, i, hoveredForDrawing == partFirstProductState + i);

    if (dropdownVisible)
        drawArrowButton (g, dropdownBounds, dropdownOn, dropdownIcon.get(), hoveredForDrawing == partDropdown, 0, 4.0f, 3.0f, true, 0.0f);

    if (previousArrowVisible)
        drawArrowButton (g, previousArrowBounds, previousArrowOn, previousArrowIcon.get(), hoveredForDrawing == partPrevious, 0, 0.0f, 0.0f, false, -4.0f);

    if (nextArrowVisible)
        drawArrowButton (g, nextArrowBounds, nextArrowOn, nextArrowIcon.get(), hoveredForDrawing == partNext, 0, 0.0f, 0.0f, false, 4.0f);
}

void HorizontalButtonWDualToggle::drawProductStateActionButton (juce::Graphics& g, int index, bool hovered)
{
    const auto r = slotBounds[(size_t) index];

    if (index <= SlotD)
    {
        // The active slot gets a larger letter and the accent colour, which a hovered slot also
        // takes. The others are about 92 % opaque when they hold a state and 55 % when they do
        // not.
        const auto current = index == activeSlotIndex;
        g.setFont (WidgetPainting::boldFont (current ? 19.0f : 15.0f));
        if (current || hovered)
            g.setColour (TC::Button::TEXT_PINK);
        else
            g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) (slotHasState[(size_t) index] ? 0xEB : 0x8C)));
        // The index doubles as the offset from 'A', so index 2 draws C; the letter slots must stay
        // first and in order.
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + index)), r.toNearestInt(), juce::Justification::centred, false);
        return;
    }

    // Copy alone can look active, while it is armed; the other icon actions light up only on
    // hover.
    drawArrowButton (g, r, index == Copy && copyArmed, slotIcons[(size_t) index].get(), hovered, index, 0.0f, 0.0f, false, 0.0f);
}

void HorizontalButtonWDualToggle::drawArrowButton (juce::Graphics& g, juce::Rectangle<float> r, bool active,
                                                   const juce::Drawable* icon, bool hovered, int, float inset,
                                                   float activeInset, bool withBackground, float verticalOffset)
{
    juce::Graphics::ScopedSaveState saved (g);

    if (withBackground)
    {
        const auto disc = r.reduced (0.7f);
        g.setColour (TC::Button::DARK_FILL);
        g.fillEllipse (disc);

        // Active wins over hovered, so a switched-on part does not change its fill under the
        // pointer.
        if (active)
        {
            g.setGradientFill (WidgetPainting::diagonal (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2, r));
            g.fillEllipse (disc);
        }
        else if (hovered)
        {
            g.setGradientFill (WidgetPainting::diagonal (TC::Button::NESTED_HOVER_FILL_1, TC::Button::NESTED_HOVER_FILL_2, r));
            g.fillEllipse (disc);
        }

        g.setGradientFill (active ? WidgetPainting::diagonal (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2, r)
                                  : WidgetPainting::diagonal (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2, r));
        g.drawEllipse (disc, 1.4f);
    }

    // With a disc the fill tells the state and the icon keeps one colour; without a disc the icon
    // colour has to tell it.
    const auto iconColour = withBackground ? TC::Button::ICON_COLOR
                                           : ((active || hovered) ? TC::Button::TEXT_PINK : TC::Button::ICON_COLOR);
    // With insets of 4 and 3, the icon on the 20 px dropdown grows from 12 to 14 px when active or
    // hovered.
    const auto i = (active || hovered) ? activeInset : inset;
    WidgetPainting::drawTintedIcon (g, icon, iconColour,
                                    { r.getX() + i, r.getY() + i + verticalOffset, r.getWidth() - 2.0f * i, r.getHeight() - 2.0f * i });
}

void HorizontalButtonWDualToggle::timerCallback()
{
    // A window can stop showing without a callback on this component, so the timer checks for
    // itself and stops. The next paint starts it again if scrolling is still needed.
    if (! marquee.scrolling || ! isShowing())
    {
        stopTimer();
        return;
    }

    if (! marquee.advance())
        return;

    // Only the caption strip is invalidated, clipped to the button, so a scroll step does not
    // redraw the rest.
    const auto strip = marqueeArea.getIntersection (getLocalBounds());
    if (! strip.isEmpty())
        repaint (strip);
}

void HorizontalButtonWDualToggle::visibilityChanged()
{
    juce::Button::visibilityChanged();
    // Showing or hiding changes isShowing(), which decides whether the timer may run; a move to
    // another parent below does the same.
    updateTimer();
}

void HorizontalButtonWDualToggle::parentHierarchyChanged()
{
    juce::Button::parentHierarchyChanged();
    updateTimer();
}

void HorizontalButtonWDualToggle::mouseMove (const juce::MouseEvent& e)
{
    juce::Button::mouseMove (e);
    const auto part = partAt (e.position);

    // Moving between parts does not change the base button's own state, so the repaint for the new
    // highlight has to be requested here, once per change.
    if (part != hoveredPart)
    {
        hoveredPart = part;
        repaint();
    }
}

void HorizontalButtonWDualToggle::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    if (hoveredPart != partNone)
    {
        hoveredPart = partNone;
        repaint();
    }
}

void HorizontalButtonWDualToggle::mouseDown (const juce::MouseEvent& e)
{
    // The framework still delivers presses to disabled components.
    const auto part = isEnabled() ? partAt (e.position) : partNone;

    // Remembered until the release, so that mouseDrag and mouseUp also keep this press from the
    // base class.
    partPressed = part != partNone;
    if (partPressed)
        releasePill();

    auto flip = [this] (bool& state, const std::function<void (bool)>& callback)
    {
        // The state flips before the callback, which receives the new value, and it flips even if
        // no callback is set. The callback must not delete this button, because repaint() follows.
        state = ! state;
        if (callback)
            callback (state);
        repaint();
    };

    // Only a press on no part reaches the base class. A disabled button always takes that path, so
    // its parts do nothing.
    switch (part)
    {
        case partDropdown: flip (dropdownOn, onDropdownToggled); return;
        case partPrevious: flip (previousArrowOn, onPreviousToggled); return;
        case partNext: flip (nextArrowOn, onNextToggled); return;
        case partNone: juce::Button::mouseDown (e); return;
        default:
            // Slot actions change no state here; the owner decides what the action does and
            // updates the button.
            if (onProductStateAction)
                onProductStateAction ((ProductStateActionButton) (part - partFirstProductState));
            return;
    }
}

void HorizontalButtonWDualToggle::mouseUp (const juce::MouseEvent& e)
{
    // A press that began on a part, or a release over one, never clicks the pill.
    if (std::exchange (partPressed, false) || partAt (e.position) != partNone)
    {
        // The base mouseUp, which would fire the click, is skipped, so the pressed look has to be
        // cleared by hand.
        releasePill();
        return;
    }

    juce::Button::mouseUp (e);
}

void HorizontalButtonWDualToggle::mouseDrag (const juce::MouseEvent& e)
{
    // The base class would put the pill into its pressed state during a drag that began on a part.
    if (! partPressed)
        juce::Button::mouseDrag (e);
}

void HorizontalButtonWDualToggle::releasePill()
{
    // Keyboard focus taken by the press makes the framework draw the pill pressed.
    if (isDown())
        setState (juce::Button::buttonOver);
}

bool HorizontalButtonWDualToggle::hitTest (int x, int y)
{
    // Accepts the whole rectangle, including the corners outside the rounded ends.
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}

juce::String HorizontalButtonWDualToggle::getTooltip()
{
    return getTooltipAt (WidgetPainting::mousePositionIn (*this));
}

juce::String HorizontalButtonWDualToggle::getTooltipAt (juce::Point<float> p)
{
    auto consider = [&] (bool visible, juce::Rectangle<float> r, int tooltipIndex, juce::String& result)
    {
        // The first part under the point with a non-empty text wins, and later calls leave the
        // result alone.
        if (result.isEmpty() && visible && WidgetPainting::containsHalfOpen (r, p) && partTooltips[(size_t) tooltipIndex].isNotEmpty())
            result = partTooltips[(size_t) tooltipIndex];
    };

    juce::String result;
    consider (dropdownVisible, dropdownBounds, tooltipDropdown, result);
    consider (previousArrowVisible, previousArrowBounds, tooltipPrevious, result);
    consider (nextArrowVisible, nextArrowBounds, tooltipNext, result);

    for (int i = SlotA; i <= Redo; ++i)
        consider (productStateButtonsVisible, slotBounds[(size_t) i], i, result);

    // Reached with an empty result over the bare pill or over a part without its own text; both
    // show the button's general tooltip.
    return result.isNotEmpty() ? result : juce::Button::getTooltip();
}
