/*
 * Paints a pill button and, when enabled by its owner, a round toggle at the right end with its
 * own on state. The mouse handlers ask pointInNestedToggle() first: a press there flips the nested
 * state and runs its callback, while other presses go on to juce::Button. partPressed carries that
 * choice from mouseDown to mouseDrag and mouseUp. Painting, sizing and hit checks share
 * getCaptionArea() and getNestedToggleBounds(), whose numbers must change together.
 */
#include "ui/widgets/HorizontalButtonWToggle.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/SvgIcon.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/WidgetPainting.h"

#include <cmath>

#include <utility>

namespace TC = TemplateConstantsV2;

namespace
{
constexpr float minimumCaptionHeight = 9.0f;

} // namespace

HorizontalButtonWToggle::HorizontalButtonWToggle (const juce::String& name)
    : juce::Button (name), onText (name), offText (name)
{
    setClickingTogglesState (true);
    // The painted image is kept, so a change of look shows only after repaint().
    setBufferedToImage (true);
    // refreshThemeColours() builds the drawables from these strings, so they are set before it
    // runs.
    powerIconSvg = WidgetIcons::power();
    chevronIconSvg = WidgetIcons::wideChevronDown();
    refreshThemeColours();
}

void HorizontalButtonWToggle::setStateTexts (const juce::String& offCaption, const juce::String& onCaption)
{
    offText = offCaption;
    onText = onCaption;
    updateButtonText();
}

void HorizontalButtonWToggle::updateButtonText()
{
    const auto& wanted = getToggleState() ? onText : offText;

    if (getButtonText() != wanted)
    {
        setButtonText (wanted);
        repaint();
    }
}

void HorizontalButtonWToggle::setMainIconFromSvg (const juce::String& svg)
{
    mainIconSvg = svg;
    // The source stays in mainIconSvg so that refreshThemeColours() can build the icon again in
    // the current colour.
    mainIcon = Theme::SvgIcon::createTintedDrawableFromSvg (mainIconSvg, TC::Text::PRIMARY);
    repaint();
}

void HorizontalButtonWToggle::refreshThemeColours()
{
    powerIcon = Theme::SvgIcon::createTintedDrawableFromSvg (powerIconSvg, TC::Text::PRIMARY);
    chevronIcon = Theme::SvgIcon::createTintedDrawableFromSvg (chevronIconSvg, TC::Text::PRIMARY);
    mainIcon = Theme::SvgIcon::createTintedDrawableFromSvg (mainIconSvg, TC::Text::PRIMARY);
    repaint();
}

juce::Rectangle<float> HorizontalButtonWToggle::getCaptionArea() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The area ends at 4 + (w - 32) = w - 28, exactly where the nested toggle starts, so the two
    // do not overlap.
    if (nestedToggleVisible)
        return { 4.0f, 0.0f, w - 32.0f, h };

    return { 0.0f, 0.0f, w, h };
}

juce::Rectangle<float> HorizontalButtonWToggle::getNestedToggleBounds() const
{
    if (! nestedToggleVisible)
        return {};

    // Leaves 4 px to the right edge and centres the height: a 120 by 32 pill gives x 92, y 4.
    return { (float) getWidth() - 28.0f, (float) getHeight() / 2.0f - 12.0f, 24.0f, 24.0f };
}

int HorizontalButtonWToggle::getWidthForCaption (int height) const
{
    // Reserves the room computeCaptionFontHeight() subtracts, plus the height for the round ends.
    // Font 16, no icon, a visible toggle, height 32 and a 60 px caption give 60 + 4 + 32 + 32 =
    // 128.
    const auto iconRoom = mainIcon != nullptr ? fontHeight + 6.0f : 4.0f;
    const auto toggleRoom = nestedToggleVisible ? 32.0f : 0.0f;
    const auto caption = WidgetPainting::boldFont (fontHeight).getStringWidthFloat (getButtonText());
    return (int) std::ceil (caption + iconRoom + toggleRoom + (float) height);
}

float HorizontalButtonWToggle::computeCaptionFontHeight() const
{
    const auto area = getCaptionArea();
    // Icon room is taken at the full fontHeight. paintButton() uses s + 2 for the icon and 4 for
    // the gap, which stays within it while fontHeight is at least 9.
    const auto available = mainIcon != nullptr ? area.getWidth() - fontHeight - 6.0f : area.getWidth() - 4.0f;
    auto s = fontHeight;

    for (;;)
    {
        // Tested before the width, so the loop ends at 9 even if the caption is still too wide;
        // drawText then shortens it with an ellipsis. A caption that first fits at 15 is tried at
        // 16, 15.5 and 15.
        if (s <= minimumCaptionHeight)
            return minimumCaptionHeight;

        if (WidgetPainting::boldFont (s).getStringWidthFloat (getButtonText()) <= available)
            return s;

        s -= 0.5f;
    }
}

bool HorizontalButtonWToggle::pointInNestedToggle (juce::Point<float> p) const
{
    return nestedToggleVisible && WidgetPainting::containsHalfOpen (getNestedToggleBounds(), p);
}

void HorizontalButtonWToggle::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    juce::Graphics::ScopedSaveState saved (g);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, w, h);
    const auto enabled = WidgetPainting::enabledWithParents (*this);
    const auto on = getToggleState();
    const auto hover = highlighted && enabled;
    const auto r = h * 0.5f;

    auto opacity = 1.0f;
    // A held pill dims to 0.8 unless the pointer is over the nested toggle, so using the toggle
    // does not look like pressing the pill.
    if (! enabled)
        opacity = 0.5f;
    else if (down && ! WidgetPainting::containsHalfOpen (getNestedToggleBounds(), WidgetPainting::mousePositionIn (*this)))
        opacity = 0.8f;

    WidgetPainting::ScopedOpacity layer (g, opacity);

    // Half of the 1.4 px border, so the stroke centred on this outline stays inside the component.
    const auto inner = area.reduced (0.7f);
    if (on)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2, area));
    else if (hover)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::HOVER_FILL_1, TC::Button::HOVER_FILL_2, area));
    else
        g.setColour (TC::Button::DARK_FILL);
    g.fillRoundedRectangle (inner, r);

    g.setGradientFill (on ? WidgetPainting::diagonal (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2, area)
                          : WidgetPainting::diagonal (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2, area));
    g.drawRoundedRectangle (inner, r, 1.4f);

    const auto captionColour = TC::Button::TEXT_NORMAL;
    const auto captionArea = getCaptionArea();
    const auto s = computeCaptionFontHeight();
    const auto font = WidgetPainting::boldFont (s);
    g.setFont (font);
    g.setColour (captionColour);

    if (mainIcon == nullptr)
    {
        g.drawText (getButtonText(), captionArea.toNearestInt(), juce::Justification::centred, true);
    }
    else
    {
        const auto t = font.getStringWidthFloat (getButtonText());
        // Icon, gap and caption are centred as one group. At s = 14 a 50 px caption makes 16 + 4 +
        // 50 = 70 px, which starts 15 px into a 100 px area.
        const auto i = s + 2.0f;
        const auto groupWidth = i + 4.0f + t;
        const auto groupX = captionArea.getX() + (captionArea.getWidth() - groupWidth) / 2.0f;
        WidgetPainting::drawTintedIcon (g, mainIcon.get(), captionColour, { groupX, h / 2.0f - i / 2.0f, i, i });
        g.setColour (captionColour);
        // The extra 4 px keep rounding to whole pixels from cutting the caption short.
        g.drawText (getButtonText(), juce::Rectangle<float> (groupX + i + 4.0f, 0.0f, t + 4.0f, h).toNearestInt(),
                    juce::Justification::centredLeft, true);
    }

    if (nestedToggleVisible)
        drawNestedButton (g, highlighted);
}

void HorizontalButtonWToggle::drawNestedButton (juce::Graphics& g, bool highlighted)
{
    juce::Graphics::ScopedSaveState saved (g);
    const auto R = getNestedToggleBounds();
    const auto nestedHover = highlighted && WidgetPainting::containsHalfOpen (R, WidgetPainting::mousePositionIn (*this));

    // With 24 px bounds d is 1, so a dark disc 26 px across shows as a thin ring between the
    // toggle and the pill's fill.
    const auto d = (26.0f - R.getWidth()) / 2.0f;
    g.setColour (TC::Button::DARK_FILL);
    g.fillEllipse (R.expanded (d));

    const auto body = R.reduced (0.7f);
    if (nestedToggleOn)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::PINK_GRADIENT_1, TC::Button::PINK_GRADIENT_2, R));
    else if (nestedHover)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::NESTED_HOVER_FILL_1, TC::Button::NESTED_HOVER_FILL_2, R));
    else
        g.setColour (TC::Button::DARK_FILL);
    g.fillEllipse (body);

    if (nestedToggleOn)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::BORDER_ACTIVE_1, TC::Button::BORDER_ACTIVE_2, R));
    else if (nestedHover)
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::BORDER_HOVER_1, TC::Button::BORDER_HOVER_2, R));
    else
        g.setGradientFill (WidgetPainting::diagonal (TC::Button::BORDER_NORMAL_1, TC::Button::BORDER_NORMAL_2, R));
    g.drawEllipse (body, 1.4f);

    const auto* icon = nestedToggleKind == NestedToggleKind::Chevron ? chevronIcon.get() : powerIcon.get();
    WidgetPainting::drawTintedIcon (g, icon, TC::Button::ICON_COLOR, R.reduced (6.0f));
}

void HorizontalButtonWToggle::mouseMove (const juce::MouseEvent& e)
{
    juce::Button::mouseMove (e);
    const auto hovered = pointInNestedToggle (e.position);

    // Repaints only when the pointer crosses the toggle's edge, not on each move.
    if (hovered != nestedToggleHovered)
    {
        nestedToggleHovered = hovered;
        repaint();
    }
}

void HorizontalButtonWToggle::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    if (nestedToggleHovered)
    {
        nestedToggleHovered = false;
        repaint();
    }
}

void HorizontalButtonWToggle::mouseDown (const juce::MouseEvent& e)
{
    // The framework still delivers presses to disabled components.
    if (isEnabled() && pointInNestedToggle (e.position))
    {
        // Flipped before the callback, so isNestedToggleOn() already agrees with the value passed.
        nestedToggleOn = ! nestedToggleOn;
        const auto& callback = nestedToggleKind == NestedToggleKind::Chevron ? onNestedChevronToggled : onNestedPowerToggled;
        if (callback)
            callback (nestedToggleOn);
        // The base class does not see this press; the flag keeps the following drag and release
        // from it too.
        partPressed = true;
        releasePill();
        repaint();
        return;
    }

    partPressed = false;
    juce::Button::mouseDown (e);
}

void HorizontalButtonWToggle::mouseUp (const juce::MouseEvent& e)
{
    // A press that began on a part, or a release over one, never clicks the pill.
    if (std::exchange (partPressed, false) || pointInNestedToggle (e.position))
    {
        // With the base mouseUp skipped, a pill pressed elsewhere and released over the toggle
        // must leave its down state here.
        releasePill();
        return;
    }

    juce::Button::mouseUp (e);
}

void HorizontalButtonWToggle::mouseDrag (const juce::MouseEvent& e)
{
    // The base version would put the pill in its down state while the pointer is over it.
    if (! partPressed)
        juce::Button::mouseDrag (e);
}

void HorizontalButtonWToggle::releasePill()
{
    // Keyboard focus taken by the press makes the framework draw the pill pressed.
    if (isDown())
        setState (juce::Button::buttonOver);
}

bool HorizontalButtonWToggle::hitTest (int x, int y)
{
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}
