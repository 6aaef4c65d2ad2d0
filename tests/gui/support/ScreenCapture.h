#pragma once

#include <juce_graphics/juce_graphics.h>

namespace mendora::test::ui
{
/** The screen's pixels in an area, read from the X server's root window, as an RGB image; an
    invalid image when there is no display. Unlike a component snapshot it shows what other
    processes draw into the program's windows, such as the web view's page. Expects the test
    server's 24-bit true-colour screen. */
juce::Image captureScreenArea (juce::Rectangle<int> area);
} // namespace mendora::test::ui
