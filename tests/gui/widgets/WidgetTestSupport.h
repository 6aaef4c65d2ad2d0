#pragma once

#include "support/UiTestHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mendora::test::widgets
{
/** Paints one state of a button (its paintButton) into a cleared ARGB image. */
template <typename ButtonType>
juce::Image paintState (ButtonType& button, bool highlighted, bool down)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, button.getWidth()), juce::jmax (1, button.getHeight()), true);
    juce::Graphics g (image);
    button.paintButton (g, highlighted, down);
    return image;
}

/** Colour of a linear gradient from c1 at p1 to c2 at p2, at the centre of pixel (x, y). */
inline juce::Colour gradientAt (juce::Colour c1, juce::Point<float> p1, juce::Colour c2, juce::Point<float> p2, int x, int y)
{
    const auto d = p2 - p1;
    const auto lengthSquared = d.x * d.x + d.y * d.y;
    const auto p = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f) - p1;
    const auto t = lengthSquared > 0.0f ? juce::jlimit (0.0f, 1.0f, (p.x * d.x + p.y * d.y) / lengthSquared) : 0.0f;
    return c1.interpolatedWith (c2, t);
}

/** Moves a test window away from where windows of other tests (sharing one X server) open and
    from the screen centre where the X pointer starts, so no real pointer motion reaches it
    while a test drives it with made-up events. */
inline void moveAside (juce::Component& content)
{
    if (auto* top = content.getTopLevelComponent())
        top->setTopLeftPosition (700, 560);

    // A click that takes keyboard focus lets focus events from the shared X server (other test
    // programs raise their windows) re-check the button against the real pointer mid-click,
    // which then looks as if the pointer had left: the made-up click would be lost.
    std::function<void (juce::Component&)> noFocusOnClick = [&] (juce::Component& c)
    {
        c.setMouseClickGrabsKeyboardFocus (false);
        for (auto* child : c.getChildren())
            noFocusOnClick (*child);
    };
    noFocusOnClick (content);

    mendora::test::pumpMessages (20);
}

/** An opaque white 24 x 24 square icon: its centre shows the tint exactly. */
inline juce::String squareIconSvg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
           "<path fill=\"#FFFFFF\" d=\"M0 0H24V24H0Z\"/></svg>";
}

/** Restores the shared palette colours a test changes. */
class ScopedColour
{
public:
    ScopedColour (juce::Colour& target, juce::Colour value) : colour (target), saved (target) { colour = value; }
    ~ScopedColour() { colour = saved; }

private:
    juce::Colour& colour;
    juce::Colour saved;
};
} // namespace mendora::test::widgets
