/*
 * Draws one line of text and lets it scroll when it is wider than the space between the insets.
 * Changes to text, font, insets, size or visibility lead to updateScrollState(), which compares
 * the measured width with the space and starts or stops the timer. Each tick advances the marquee
 * and repaints the text strip. The text can also follow a juce::Value, and the colour can come
 * from a provider that is asked again on a theme refresh.
 */
#include "ui/widgets/ScrollingNameLabel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/widgets/WidgetPainting.h"

ScrollingNameLabel::ScrollingNameLabel()
    : textColour (TemplateConstantsV2::Text::PRIMARY)
{
    // Clicks pass through to whatever lies beneath, so the label can sit on top of a clickable
    // component.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    boundValue.addListener (this);
}

ScrollingNameLabel::~ScrollingNameLabel()
{
    stopTimer();
    boundValue.removeListener (this);
}

// Width left for text, zero at the least: 100 wide with insets of 8 and 12 leaves 80.
int ScrollingNameLabel::availableWidth() const
{
    return juce::jmax (0, juce::jmax (getWidth() - leftInset, 0) - rightInset);
}

void ScrollingNameLabel::measureText()
{
    marquee.textWidth = WidgetPainting::textWidth (font, text);
}

void ScrollingNameLabel::updateScrollState()
{
    const auto available = juce::jmax (getWidth() - leftInset, 0) - rightInset;
    // Text that fits exactly stays still. The space isn't clamped here and can be negative, hence
    // the test for more than zero.
    marquee.setScrolling (available > 0 && marqueeEnabled && marquee.textWidth > available);

    if (marquee.scrolling && isShowing())
    {
        if (! isTimerRunning())
            startTimerHz (marquee.updateHz);
    }
    else if (isTimerRunning())
    {
        stopTimer();
    }
}

void ScrollingNameLabel::setText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    measureText();
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;

    font = newFont;
    measureText();
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setInsets (int left, int right)
{
    if (left == leftInset && right == rightInset)
        return;

    leftInset = left;
    rightInset = right;
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    // While scrolling, the new value is just stored; the next timer repaint passes it on.
    if (! marquee.scrolling)
        repaint();
}

void ScrollingNameLabel::setColourProvider (std::function<juce::Colour()> provider)
{
    // Passing an empty provider keeps the last colour, and refreshThemeColours() then leaves it
    // alone.
    colourProvider = std::move (provider);

    if (colourProvider)
    {
        const auto colour = colourProvider();
        if (colour != textColour)
        {
            textColour = colour;
            repaint();
        }
    }
}

void ScrollingNameLabel::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    textColour = colour;
    repaint();
}

void ScrollingNameLabel::setMarqueeEnabled (bool shouldScroll)
{
    if (shouldScroll == marqueeEnabled)
        return;

    marqueeEnabled = shouldScroll;
    updateScrollState();
    repaint();
}

void ScrollingNameLabel::bindTextTo (const juce::Value& source)
{
    boundValue.referTo (source);
    // Later changes arrive through valueChanged(); this shows the present value at once and does
    // nothing if the text is already the same.
    setText (boundValue.toString());
}

void ScrollingNameLabel::resized() { updateScrollState(); }
void ScrollingNameLabel::visibilityChanged() { updateScrollState(); }
void ScrollingNameLabel::parentHierarchyChanged() { updateScrollState(); }

void ScrollingNameLabel::refreshThemeColours()
{
    if (! colourProvider)
        return;

    const auto colour = colourProvider();
    if (colour != textColour)
    {
        textColour = colour;
        repaint();
    }
}

void ScrollingNameLabel::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (boundValue))
        setText (value.toString());
}

void ScrollingNameLabel::paint (juce::Graphics& g)
{
    const auto available = availableWidth();

    if (text.isEmpty() || getHeight() <= 0 || available <= 0)
        return;

    g.setFont (font);
    g.setColour (textColour);

    // The timer stops itself once the label is no longer showing. When a hidden ancestor
    // reappears, visibilityChanged() isn't called on this label, so being painted again is what
    // restarts the movement.
    if (marquee.scrolling && ! isTimerRunning())
        startTimerHz (marquee.updateHz);

    marquee.paint (g, text, { leftInset, 0, available, getHeight() }, justification);
}

void ScrollingNameLabel::timerCallback()
{
    if (! marquee.scrolling || ! isShowing())
    {
        stopTimer();
        return;
    }

    if (! marquee.advance())
        return;

    // Limits the repaint to the part of the text strip inside the component, so the inset areas
    // aren't redrawn on each tick.
    const auto x0 = juce::jmax (leftInset, 0);
    const auto x1 = juce::jmin (getWidth(), leftInset + availableWidth());
    if (x1 > x0)
        repaint (x0, 0, x1 - x0, getHeight());
}
