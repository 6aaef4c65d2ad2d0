/*
 * Shows a tooltip in its own desktop window for whatever control the pointer is over inside an
 * attached component. A mouse listener feeds enter, move, exit and press events to the handlers,
 * which look up the text and either start the delay timer or, if a tooltip is already up, move it
 * at once. When the timer fires, showTooltip() computes the bounds and displays the window. The
 * pending text, the target and the hovered component form the shared state, and hideAndClear()
 * resets them together. Components are held through weak references, so each use checks for null.
 */
#include "ui/widgets/EventDrivenTooltip.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/constants/TemplateConstantsV2Fixed.h"

namespace TC = TemplateConstantsV2;

namespace
{
constexpr float fontHeight = 14.0f;
// Equal to the upper width limit in measure(), so text wraps at the widest size the window allows.
constexpr float layoutWidth = 376.0f;

juce::Colour tooltipBackground() { return TC::QuorvaleDialog::TOOLTIP_BG; }
} // namespace

EventDrivenTooltip::EventDrivenTooltip()
{
    setVisible (false);
    setAlwaysOnTop (true);
    // The tooltip lets the mouse through to what lies beneath it.
    setInterceptsMouseClicks (false, false);
}

EventDrivenTooltip::~EventDrivenTooltip()
{
    stopTimer();

    // The attached component may have been destroyed already; then there is no listener to remove,
    // and hiding is enough.
    if (auto* attached = attachedComponent.getComponent())
        detachFromComponent (attached);
    else
        hide();
}

void EventDrivenTooltip::attachToComponent (juce::Component* component)
{
    attachedComponent = component;

    if (component != nullptr)
    {
        // Adding twice would deliver every event twice.
        component->removeMouseListener (&mouseListener);
        // The true also delivers events from nested children, which is how one attachment covers
        // all the controls inside.
        component->addMouseListener (&mouseListener, true);
    }
}

void EventDrivenTooltip::detachFromComponent (juce::Component* component)
{
    if (component != nullptr)
        component->removeMouseListener (&mouseListener);

    attachedComponent = nullptr;
    hideAndClear();
}

juce::String EventDrivenTooltip::findTooltipFor (juce::Component* component)
{
    // Searches upwards and takes the nearest non-empty tooltip. A client with an empty text
    // doesn't end the search, so a plain child shows the tooltip of its parent.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
        {
            auto text = client->getTooltip();
            if (text.isNotEmpty())
                return text;
        }

    return {};
}

void EventDrivenTooltip::hide()
{
    if (! showing)
        return;

    setVisible (false);
    removeFromDesktop();
    showing = false;
    stopTimer();
}

void EventDrivenTooltip::hideAndClear()
{
    hide();
    // hide() returns early when nothing is showing and then leaves the timer running, so a pending
    // tooltip has to be cancelled here.
    stopTimer();
    tooltipText.clear();
    targetComponent = nullptr;
    hoveredComponent = nullptr;
}

void EventDrivenTooltip::restartDelay()
{
    // Starting a running timer begins its countdown again. A delay of zero or less becomes 1 ms.
    startTimer (juce::jmax (showDelayMs, 1));
}

void EventDrivenTooltip::handleEnter (juce::Component* component)
{
    // A repeated enter for the same component is ignored, so it doesn't restart the delay.
    if (component == nullptr || component == hoveredComponent.getComponent())
        return;

    hoveredComponent = component;
    const auto text = findTooltipFor (component);

    if (text.isEmpty())
    {
        hideAndClear();
        return;
    }

    tooltipText = text;
    targetComponent = component;

    // Already visible (the pointer came from another control inside): follow at once.
    if (showing)
        showTooltip (text, component);
    else
        restartDelay();
}

void EventDrivenTooltip::handleMove (juce::Component* component)
{
    if (component == nullptr)
        return;

    // The text is looked up on every move, so a tooltip that changes under a resting pointer is
    // picked up at the next movement.
    const auto text = findTooltipFor (component);

    if (text.isEmpty())
    {
        hideAndClear();
        return;
    }

    // Nothing has changed, so the timer keeps counting. Restarting it here would hold the tooltip
    // back for as long as the pointer moves.
    if (text == tooltipText && targetComponent.getComponent() == component)
        return;

    tooltipText = text;
    targetComponent = component;
    hoveredComponent = component;

    if (showing)
        showTooltip (text, component);
    else
        restartDelay();
}

void EventDrivenTooltip::TooltipMouseListener::mouseEnter (const juce::MouseEvent& e) { owner.handleEnter (e.eventComponent); }
void EventDrivenTooltip::TooltipMouseListener::mouseMove (const juce::MouseEvent& e) { owner.handleMove (e.eventComponent); }
void EventDrivenTooltip::TooltipMouseListener::mouseExit (const juce::MouseEvent&) { owner.handleExit(); }
void EventDrivenTooltip::TooltipMouseListener::mouseDown (const juce::MouseEvent&) { owner.hideAndClear(); }

void EventDrivenTooltip::handleExit()
{
    // The framework reports the exit after the component under the pointer has changed: a
    // move onto another control of the attached component keeps a visible tooltip for the
    // enter that follows; leaving the attached component hides it.
    auto* attached = attachedComponent.getComponent();
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();

    if (attached != nullptr && under != nullptr && (under == attached || attached->isParentOf (under)))
    {
        // Forgetting the hovered component lets handleEnter() accept a return to the same one.
        // Text, target and timer are kept.
        hoveredComponent = nullptr;
        return;
    }

    hideAndClear();
}

void EventDrivenTooltip::mouseDown (const juce::MouseEvent&)
{
    hideAndClear();
}

void EventDrivenTooltip::timerCallback()
{
    // The timer would otherwise repeat; each delay should fire once.
    stopTimer();

    if (tooltipText.isNotEmpty())
        if (auto* target = targetComponent.getComponent())
            showTooltip (tooltipText, target);
}

juce::Colour EventDrivenTooltip::textColour()
{
    const auto v = tooltipBackground().getBrightness();
    const auto contrast = v < 0.5f ? juce::Colours::white : juce::Colours::black;
    const auto primary = TC::Text::PRIMARY;

    // Picks whichever colour is further from the background in brightness, and a tie goes to the
    // primary. With a background of 0.2 and a primary of 0.9 the distances are 0.7 and 0.8, so
    // white wins and takes over the primary's alpha.
    if (std::abs (primary.getBrightness() - v) >= std::abs (contrast.getBrightness() - v))
        return primary;

    return contrast.withAlpha (primary.getAlpha());
}

juce::Rectangle<int> EventDrivenTooltip::measure (const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (fontHeight), textColour());
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    layout.createLayout (attributed, layoutWidth);

    // The width ends up between 100 and 400: text 50 wide is raised to 76, and 24 is added for
    // padding. The height is at least 30.
    const auto width = juce::jlimit (76, 376, (int) layout.getWidth()) + 24;
    const auto height = juce::jmax ((int) layout.getHeight(), 6) + 24;
    return { 0, 0, width, height };
}

juce::Rectangle<int> EventDrivenTooltip::computeTooltipBounds (const juce::String& text, juce::Component& target) const
{
    const auto size = measure (text);
    const auto width = size.getWidth();
    const auto height = size.getHeight();
    const auto t = target.getScreenBounds();
    // Centres the tooltip under the target: x = 100 and width 50 with a tooltip of 150 gives 50.
    // The checks below then fit it to the window that holds the attached component.
    auto x = t.getX() + (t.getWidth() - width) / 2;
    auto y = t.getBottom() + 5;

    if (auto* attached = attachedComponent.getComponent())
    {
        const auto A = attached->getTopLevelComponent()->getScreenBounds();

        if (A.getWidth() > 0 && A.getHeight() > 0)
        {
            if (x < A.getX())
                x = A.getX() + 5;
            else if (x + width > A.getRight())
                x = A.getRight() - width - 5;

            if (y + height > A.getBottom())
            {
                // No room below, so it flips above the target. With a window bottom of 600, a
                // target from 560 to 590 and a height of 40, y = 595 would end at 635, so it
                // becomes 515.
                y = t.getY() - height - 5;
                if (y < A.getY())
                    y = A.getY() + 5;
            }
            else if (y < A.getY())
            {
                y = A.getY() + 5;
            }
        }
    }

    return { x, y, width, height };
}

void EventDrivenTooltip::showTooltip (const juce::String& text, juce::Component* target)
{
    if (target == nullptr || text.isEmpty())
        return;

    tooltipText = text;
    targetComponent = target;
    const auto bounds = computeTooltipBounds (text, *target);

    // A visible tooltip keeps its desktop window and is just moved, which avoids creating a new
    // one for each control.
    if (! isOnDesktop())
        addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresMouseClicks);

    setBounds (bounds);
    setVisible (true);
    showing = true;
    repaint();
}

void EventDrivenTooltip::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setColour (TC::DialogOverlay::BACKGROUND.withAlpha ((juce::uint8) 76));
    g.fillRoundedRectangle (2.0f, 2.0f, w, h, 6.0f);

    g.setColour (tooltipBackground());
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);

    g.setColour (TC::CorePalette::ACCENT_PINK);
    // The half-pixel inset keeps the one-pixel outline inside the component.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 6.0f, 1.0f);

    g.setColour (textColour());
    g.setFont (juce::Font (fontHeight));
    // Padding here totals 16 while measure() adds 24, so the text has 8 pixels to spare and
    // rounding doesn't force an extra wrap.
    const auto textArea = juce::Rectangle<int> (8, 8, juce::jmax (getWidth() - 16, 0), juce::jmax (getHeight() - 16, 0));
    // The line limit follows from the height: 52 gives (52 - 16) / 14, so two lines. The scale of
    // 1.0 forbids squeezing the text horizontally.
    g.drawFittedText (tooltipText, textArea, juce::Justification::centredLeft,
                      juce::jmax (1, (int) ((h - 16.0f) / fontHeight)), 1.0f);
}
