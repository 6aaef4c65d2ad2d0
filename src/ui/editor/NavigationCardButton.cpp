/*
 * Draws a selectable card and runs its hover behaviour: the button keeps the state, a
 * click-through surface component paints it, and child icon buttons provide the power switch and
 * the glyph. State changes are copied to the surface by updateSurfaceModel, which also repaints
 * it. In the full form a timer started by the mouse events marks the card expanded or collapsed
 * and reports this through onExpandedChanged; the card never changes its own size, so the owner
 * must lay it out again using getLayoutHeight. The other forms switch this growth off.
 */
#include "ui/editor/NavigationCardButton.h"
#include "ui/foundation/DisplayCase.h"

#include "ui/constants/TemplateConstantsV2.h"

#include <cmath>
#include <limits>

namespace TC = TemplateConstantsV2;

namespace
{
/** Below this a squeezed caption stops being easy to read; the tile wraps it instead. */
constexpr float leastTileCaptionScale = 0.9f;

// Covers 0x2e80 to 0x9fff, which takes in kana and the common ideographs; Hangul syllables start
// at 0xac00 and so are split with a hyphen.
bool isCjkCharacter (juce::juce_wchar c) { return c >= 0x2e80 && c < 0xa000; }

/** The caption as two lines: at the space nearest its middle, else inside its one word where the
    longer part is shortest, the first part ending in a hyphen (not between CJK characters). */
juce::StringArray splitTileCaption (const juce::String& caption, const juce::Font& font)
{
    // Each allowed cut is tried and the one whose wider line is narrowest wins; on a tie the
    // earlier cut stays. With seven equally wide letters and a narrower hyphen, cutting after
    // three makes the wider line four letters, while cutting after four makes it four letters plus
    // the hyphen, so the result is 3 + 4. An empty or one-character caption never enters the loop
    // and comes back as a single line.
    juce::StringArray best;
    float bestWidth = std::numeric_limits<float>::max();
    const bool hasSpace = caption.containsChar (' ');
    const int length = caption.length();
    for (int i = 1; i < length; ++i)
    {
        juce::String first, second;
        if (hasSpace)
        {
            if (caption[i] != ' ')
                continue;
            first = caption.substring (0, i).trimEnd();
            second = caption.substring (i + 1).trimStart();
        }
        else
        {
            if (length >= 4 && (i < 2 || length - i < 2))
                continue; // no part of a single letter
            first = caption.substring (0, i);
            second = caption.substring (i);
            if (! (isCjkCharacter (caption[i - 1]) && isCjkCharacter (caption[i])))
                first << "-";
        }
        const auto width = juce::jmax (font.getStringWidthFloat (first), font.getStringWidthFloat (second));
        if (width < bestWidth)
        {
            bestWidth = width;
            best = { first, second };
        }
    }
    if (best.isEmpty())
        best.add (caption);
    return best;
}
} // namespace

NavigationCardButton::CardSurface::CardSurface (NavigationCardButton& ownerCard)
    : owner (&ownerCard),
      titleFont (14.0f, juce::Font::bold),
      descriptionFont (12.0f, juce::Font::plain),
      tileFont (12.0f, juce::Font::bold)
{
    setCornerRadius (15.0f);
    setBorderThickness (1.4f);
    setBackingEnabled (true);
    setTintedFill (0.8f, 0.3f);
    // Clicks and hovering pass through the surface to the button beneath; otherwise this child,
    // which covers the whole card, would take them.
    setInterceptsMouseClicks (false, false);
}

void NavigationCardButton::CardSurface::paintContent (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto iw = juce::jmax (W - 3.2f, 0.0f), ih = juce::jmax (H - 3.2f, 0.0f);
    const juce::Rectangle<float> R (1.6f, 1.6f, iw, ih);
    // The fill is inset by 1.6 px, and 13.4 is the outer radius of 15 less that inset, so its
    // corners run parallel to the frame; on a very small card half the shorter side limits the
    // radius.
    const auto r = juce::jmin (juce::jmin (iw, ih) / 2.0f, 13.4f);
    const bool selected = owner != nullptr && owner->getToggleState();

    if (selected)
    {
        g.setColour (TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 26));
        g.fillRoundedRectangle (R, r);
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 0), R.getCentreX(), R.getCentreY(),
                                                 TC::CorePalette::ACCENT_PINK.withAlpha ((juce::uint8) 140), R.getCentreX(), R.getBottom(), false));
        g.fillRoundedRectangle (R, r);
        const auto m = juce::jmin (ih, 2.6f);
        g.setColour (TC::CorePalette::ACCENT_PINK_LIGHT.withAlpha ((juce::uint8) 217));
        g.fillRoundedRectangle ({ 1.6f + 0.35f * r, 1.6f + ih - m, juce::jmax (iw - 0.7f * r, 0.0f), m }, 1.3f);
    }

    if (pointerHovering)
    {
        const auto alpha = (juce::uint8) (selected ? 15 : 31);
        g.setGradientFill (juce::ColourGradient (TC::CorePalette::ACCENT_PINK.withAlpha (alpha), R.getX(), R.getY(),
                                                 TC::CorePalette::ACCENT_PURPLE.withAlpha (alpha), R.getRight(), R.getBottom(), false));
        g.fillRoundedRectangle (R, r);
    }

    if (displayMode == DisplayMode::Tile)
    {
        auto area = juce::Rectangle<float> (4.0f, 3.5f, juce::jmax (W - 8.0f, 0.0f), juce::jmax (H - 7.0f, 0.0f));
        // The icon takes 27 px (25 plus 2) off the top: a 66 px tile has 59 px inside its insets,
        // which leaves 32 px for the caption, enough for two 12 px lines.
        if (powerToggleVisible || glyphVisible)
            area.removeFromTop (juce::jmin (area.getHeight(), (float) (model.powerToggleSize + 2)));
        g.setColour (TC::Text::PRIMARY);
        g.setFont (tileFont);
        // A caption that does not fit even at the floor size goes onto two lines rather than
        // being squeezed past reading ("СПРАВКА" in a narrow panel). A row too short for two
        // lines keeps the squeeze.
        const auto box = area.toNearestInt();
        const auto lineHeight = (int) std::ceil (tileFont.getHeight());
        // In a box 60 px wide a 66 px caption needs a scale of about 0.91 and stays on one line,
        // while a 70 px one would still take 63 px at 0.9 and is wrapped.
        if (tileFont.getStringWidthFloat (upperTitle) * leastTileCaptionScale > (float) box.getWidth() && box.getHeight() >= 2 * lineHeight)
        {
            auto lines = box.withSizeKeepingCentre (box.getWidth(), 2 * lineHeight);
            for (const auto& line : splitTileCaption (upperTitle, tileFont))
                g.drawFittedText (line, lines.removeFromTop (lineHeight), juce::Justification::centred, 1, leastTileCaptionScale);
        }
        else
        {
            g.drawFittedText (upperTitle, box, juce::Justification::centred, 1, 0.6f);
        }
        return;
    }

    const auto aw = juce::jmax (W - 24.0f, 0.0f), ah = juce::jmax (H - 14.0f, 0.0f);
    const auto hh = juce::jmin (ah, (float) model.headerHeight);
    const auto reserve = powerToggleVisible ? (float) (model.powerToggleGap + model.powerToggleSize) : 0.0f;
    // With the power switch shown, 31 px (gap 6, switch 25) are kept free on the right: a card 200
    // px wide has 176 px inside its margins and 145 px for the title.
    const auto tw = aw - juce::jmin (aw, reserve);
    g.setColour (TC::Text::PRIMARY);
    g.setFont (titleFont);
    g.drawFittedText (upperTitle, juce::Rectangle<float> (12.0f, 7.0f, tw, hh).toNearestInt(), juce::Justification::centredLeft, 1, 0.78f);

    if (displayMode == DisplayMode::FullCard && model.description.isNotEmpty())
    {
        const auto rest = ah - hh;
        const auto gap = juce::jmin (rest, (float) model.descriptionGap);
        // At a height of 54 px the body has 40 px; the 20 px header and the 3 px gap leave 17 px,
        // one line of description. At 84 px it is 47 px, room for three lines.
        const auto dh = rest - gap;
        if (dh > 4.0f)
        {
            g.setColour (TC::Text::PRIMARY.withAlpha ((juce::uint8) 158));
            g.setFont (descriptionFont);
            g.drawFittedText (model.description, juce::Rectangle<float> (12.0f, 7.0f + hh + gap, aw, dh).toNearestInt(),
                              juce::Justification::topLeft, detailsShown ? 3 : 1, 0.85f);
        }
    }
}

NavigationCardButton::NavigationCardButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (true);
    setWantsKeyboardFocus (true);
    setOpaque (false);

    surface = std::make_unique<CardSurface> (*this);
    addAndMakeVisible (*surface);

    powerToggle = std::make_unique<ToggleIconButtonComponent>();
    powerToggle->designStyle = ToggleIconButtonComponent::DesignStyle::ScopeDisc;
    powerToggle->iconPadding = model.powerTogglePadding;
    powerToggle->setClickingTogglesState (true);
    powerToggle->onClick = [this]
    {
        if (onPowerToggled)
            onPowerToggled (powerToggle->getToggleState());
    };
    addAndMakeVisible (*powerToggle);
}

NavigationCardButton::~NavigationCardButton()
{
    // The timer and the callbacks go first, so nothing can call into the owner or the child
    // components while these are being destroyed.
    stopTimer();
    powerToggle->onClick = nullptr;
    onPowerToggled = nullptr;
    onExpandedChanged = nullptr;
    glyphIcon.reset();
    powerToggle.reset();
    surface.reset();
}

void NavigationCardButton::refreshThemeColours()
{
    if (surface != nullptr)
        surface->refreshThemeColours();
    if (powerToggle != nullptr)
        powerToggle->refreshThemeColours();
    if (glyphIcon != nullptr)
        glyphIcon->refreshThemeColours();
    repaint();
}

void NavigationCardButton::setCardText (const juce::String& title, const juce::String& description)
{
    model.title = title;
    model.description = description;
    if (getButtonText() != title)
        setButtonText (title);
    setTooltip (description);
    updateSurfaceModel();
}

void NavigationCardButton::showPowerToggleIfWanted()
{
    if (! powerToggleVisible)
    {
        powerToggle->setVisible (false);
    }
    else if (! powerToggle->isVisible())
    {
        powerToggle->setVisible (true);
        powerToggle->setBounds (getPowerToggleBounds());
    }
}

void NavigationCardButton::setDisplayMode (DisplayMode mode)
{
    if (mode == displayMode)
        return;
    // Stored before the callback below: the owner answers onExpandedChanged with a new layout that
    // may call setDisplayMode again, and that nested call must find the mode unchanged and return.
    displayMode = mode;

    if (mode != DisplayMode::FullCard)
    {
        hoverExpandEnabled = false;
        collapsePending = false;
        if (expanded)
        {
            expanded = false;
            updateSurfaceModel();
            if (onExpandedChanged)
                onExpandedChanged (false);
        }
    }
    else
    {
        hoverExpandEnabled = true;
    }

    // A running growth or collapse wait is replaced: 33 ms polling while the pointer is over the
    // card, otherwise no timer.
    if (pointerHovering)
        startTimer (33);
    else
        stopTimer();

    powerToggle->iconPadding = model.powerTogglePadding;
    powerToggle->repaint();
    showPowerToggleIfWanted();
    applyGlyphForMode();
    setTooltip (model.description);
    resized();
    updateSurfaceModel();
}

void NavigationCardButton::setPowerToggleVisible (bool visible)
{
    powerToggleVisible = visible;
    if (! visible)
        powerToggle->setVisible (false);
    else
    {
        powerToggle->setVisible (true);
        powerToggle->setBounds (getPowerToggleBounds());
    }
    resized();
    setTooltip (model.description);
    updateSurfaceModel();
}

// For changes made by code: the switch itself is set silently and onPowerToggled is then called
// here, once. An owner that sets an initial state must do so before assigning the callback, or
// that state is reported as a change.
void NavigationCardButton::setPowerToggleState (bool on)
{
    if (powerToggle->getToggleState() == on)
        return;
    powerToggle->setToggleState (on, juce::dontSendNotification);
    if (onPowerToggled)
        onPowerToggled (on);
    updateSurfaceModel();
}

juce::Rectangle<int> NavigationCardButton::getPowerToggleBounds() const
{
    if (! powerToggleVisible)
        return {};
    const int w = getWidth(), s = model.powerToggleSize;
    if (displayMode == DisplayMode::Tile)
        return { w / 2 - s / 2, model.paddingY, s, s };
    // In a card 200 px wide the switch lands at x = 200 - 8 - 24 = 168 and y = 10 + 7 - 12 = 5.
    // The halving is integer division, so a size of 25 counts as 24 here.
    return { w - model.powerToggleRightInset - 2 * (s / 2), model.headerHeight / 2 + model.paddingY - s / 2, s, s };
}

// Assigning cardGlyphPath changes nothing on its own; this builds the icon from it on first use,
// or hides the glyph when the path is empty.
void NavigationCardButton::applyGlyphForMode()
{
    if (cardGlyphPath.isEmpty())
    {
        glyphVisible = false;
        if (glyphIcon != nullptr)
            glyphIcon->setVisible (false);
        updateSurfaceModel();
        return;
    }

    if (glyphIcon == nullptr)
    {
        glyphIcon = std::make_unique<ToggleIconButtonComponent>();
        glyphIcon->designStyle = ToggleIconButtonComponent::DesignStyle::Flat;
        glyphIcon->setClickingTogglesState (false);
        glyphIcon->setInterceptsMouseClicks (false, false);
        glyphIcon->iconPadding = 6.0f;
        addChildComponent (*glyphIcon);
    }

    glyphIcon->setIconFromSvg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                               "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill=\"#FFFFFF\" d=\""
                               + cardGlyphPath + "\"/></svg>");
    glyphIcon->setVisible (true);
    glyphVisible = true;
    resized();
    updateSurfaceModel();
}

float NavigationCardButton::getTileCaptionHeightToFit() const
{
    // Not below 10 px, where the captions stop being readable; below the room that takes the
    // caption is squeezed a little, or wrapped onto two lines by the paint.
    constexpr float fullHeight = 12.0f, smallestHeight = 10.0f;
    const auto caption = DisplayCase::toUpper (model.title);
    const auto width = juce::Font (fullHeight, juce::Font::bold).getStringWidthFloat (caption);
    const auto room = juce::jmax (0.0f, (float) getWidth() - 9.0f); // the caption area, less a pixel of rounding
    // With 71 px of room a caption 80 px wide gives 24 * 71 / 80 = 21.3, floored to 21, so 10.5
    // px; one 100 px wide gives 8.5 and is raised to 10.
    if (width <= room || width <= 0.0f)
        return fullHeight;
    // Half-point steps, rounded down, so above the floor the caption is never squeezed.
    return juce::jmax (smallestHeight, std::floor (2.0f * fullHeight * room / width) / 2.0f);
}

void NavigationCardButton::setTileCaptionHeight (float height)
{
    if (surface == nullptr || surface->tileFont.getHeight() == height)
        return;
    surface->tileFont = surface->tileFont.withHeight (height);
    surface->repaint();
}

void NavigationCardButton::resized()
{
    if (surface != nullptr)
        surface->setBounds (getLocalBounds());
    if (powerToggle != nullptr)
        powerToggle->setBounds (getPowerToggleBounds());
    if (glyphIcon != nullptr)
        glyphIcon->setBounds (getWidth() / 2 - 12, 7, 25, 25);
    updateSurfaceModel();
}

void NavigationCardButton::updateSurfaceModel()
{
    if (surface == nullptr)
        return;
    auto& s = *surface;
    // Being expanded is not enough: until the owner has really made the card taller than
    // collapsedHeight, the description stays at one line.
    s.detailsShown = hoverExpandEnabled && expanded && getHeight() > collapsedHeight;
    if (s.model.title != model.title || s.upperTitle.isEmpty())
        s.upperTitle = DisplayCase::toUpper (model.title);
    s.model.title = model.title;
    s.model.description = model.description;
    s.powerToggleVisible = powerToggleVisible;
    s.pointerHovering = pointerHovering;
    s.glyphVisible = glyphVisible;
    s.displayMode = displayMode;
    s.repaint();
}

// Asks for the pointer's real position instead of relying on enter and exit events: moving onto
// the power switch, a child component, ends the hover for the button although the pointer is still
// on the card.
bool NavigationCardButton::isPointerActuallyInsideCard() const
{
    auto position = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    if (scale != 1.0f)
        position /= scale;
    return getScreenBounds().toFloat().contains (position);
}

void NavigationCardButton::setPointerHovering (bool hovering)
{
    if (hovering == pointerHovering)
        return;
    pointerHovering = hovering;
    showPowerToggleIfWanted();
    updateSurfaceModel();
}

void NavigationCardButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setPointerHovering (true);
    hoverStartMs = juce::Time::getMillisecondCounter();
    collapseStartMs = 0;
    // startTimer replaces the running interval, so a full card ends up with the expandDelayMs
    // wait, or with no timer when already expanded, and the other forms keep polling at 33 ms.
    startTimer (33);
    if (hoverExpandEnabled)
    {
        collapsePending = false;
        if (expanded)
            stopTimer();
        else
            startTimer (juce::jmax (expandDelayMs, 1));
    }
}

void NavigationCardButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    const bool inside = isPointerActuallyInsideCard();
    setPointerHovering (inside);
    if (! inside)
        collapseStartMs = juce::Time::getMillisecondCounter();
    startTimer (33);
    if (hoverExpandEnabled)
    {
        if (expanded)
        {
            collapsePending = true;
            startTimer (juce::jmax (collapseDelayMs, 1));
        }
        else
        {
            // Leaving before the growth wait is over cancels it.
            stopTimer();
        }
    }
}

// Corrects the hover state even when no exit event came, then decides on growth or collapse from
// elapsed time, so a tick that comes early just waits for the next one. The differences are
// unsigned 32-bit, which keeps them right when the millisecond counter wraps.
void NavigationCardButton::timerCallback()
{
    const bool inside = isPointerActuallyInsideCard();
    if (inside != pointerHovering)
        setPointerHovering (inside);

    const auto now = juce::Time::getMillisecondCounter();

    if (! hoverExpandEnabled)
    {
        if (! inside)
            stopTimer();
        return;
    }

    if (inside)
    {
        collapsePending = false;
        collapseStartMs = 0;
        if (! expanded && (juce::uint32) (now - hoverStartMs) >= (juce::uint32) expandDelayMs)
        {
            expanded = true;
            updateSurfaceModel();
            if (onExpandedChanged)
                onExpandedChanged (true);
        }
        return;
    }

    if (! expanded)
    {
        collapsePending = false;
        stopTimer();
        return;
    }

    // No exit event started the wait, so it begins at this tick and, with a non-zero delay, a
    // later tick completes it.
    if (! collapsePending)
    {
        collapsePending = true;
        collapseStartMs = now;
    }
    if ((juce::uint32) (now - collapseStartMs) >= (juce::uint32) collapseDelayMs)
    {
        collapsePending = false;
        // The flag is cleared before the callback, because the owner's layout reads it through
        // getLayoutHeight.
        expanded = false;
        updateSurfaceModel();
        if (onExpandedChanged)
            onExpandedChanged (false);
        stopTimer();
    }
}
