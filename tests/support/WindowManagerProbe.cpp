/*
 * Runs xprop and xdotool on a window's X11 id and turns the text they print into JUCE types.
 * Answers therefore come from the X server and not from JUCE's own idea of the window. Lines that
 * don't match the expected form are passed over, which leaves the empty defaults in the result.
 */
#include "support/WindowManagerProbe.h"

#include "support/TestSupport.h"

namespace mendora::test::WindowManagerProbe
{
juce::String windowId (juce::Component& window)
{
    auto* peer = window.getPeer();
    // On X11 the native handle is the window's number held in a pointer; the casts turn it into
    // decimal text.
    return peer != nullptr ? juce::String ((juce::uint64) (juce::pointer_sized_uint) peer->getNativeHandle()) : juce::String();
}

juce::BorderSize<int> frameOf (juce::Component& window)
{
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    for (const auto& line : juce::StringArray::fromLines (runToEnd ("xprop -id " + windowId (window) + " _NET_FRAME_EXTENTS")))
        if (line.contains ("="))
        {
            const auto sizes = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf ("=", false, false), ",", "");
            // The property's order is left, right, top, bottom, while BorderSize takes top, left,
            // bottom, right. "1, 2, 30, 4" becomes top 30, left 1, bottom 4, right 2.
            if (sizes.size() == 4)
                return { sizes[2].getIntValue(), sizes[0].getIntValue(), sizes[3].getIntValue(), sizes[1].getIntValue() };
        }
    return {};
}

bool framedAndSettled (juce::Component& window)
{
    // A frame with no top border counts as no frame yet.
    if (window.getPeer() == nullptr || ! window.isShowing() || frameOf (window).getTop() <= 0)
        return false;

    const auto before = window.getScreenBounds();
    // Moves and resizes arrive as messages, so the loop has to run between the two readings for a
    // change to show.
    pumpMessages (50);
    return window.getScreenBounds() == before;
}

SizeHints sizeHintsOf (juce::Component& window)
{
    // "program specified minimum size: W by H", "program specified minimum aspect ratio: X/Y"
    const auto numbersAfter = [] (const juce::String& line, const juce::String& separators)
    {
        juce::StringArray values;
        // Each separator character splits by itself, so " by" cuts at a space, a b or a y. "640 by
        // 480" gives 640 and 480 with empty pieces between them, which are dropped.
        for (const auto& token : juce::StringArray::fromTokens (line.fromFirstOccurrenceOf (":", false, false), separators, ""))
            if (token.isNotEmpty() && token.containsOnly ("0123456789"))
                values.add (token);
        return values;
    };

    SizeHints hints;
    for (const auto& line : juce::StringArray::fromLines (runToEnd ("xprop -id " + windowId (window) + " WM_NORMAL_HINTS")))
    {
        // Both splits are made for each line, and the label then decides which one counts. The
        // ratio's second number must be above 0 because it is the divisor.
        const auto size = numbersAfter (line, " by");
        const auto ratio = numbersAfter (line, "/ ");
        if (line.contains ("program specified minimum size:") && size.size() == 2)
            hints.minimum = { size[0].getIntValue(), size[1].getIntValue() };
        else if (line.contains ("program specified maximum size:") && size.size() == 2)
            hints.maximum = { size[0].getIntValue(), size[1].getIntValue() };
        else if (line.contains ("program specified minimum aspect ratio:") && ratio.size() == 2 && ratio[1].getIntValue() > 0)
            hints.minimumAspect = ratio[0].getDoubleValue() / ratio[1].getDoubleValue();
        else if (line.contains ("program specified maximum aspect ratio:") && ratio.size() == 2 && ratio[1].getIntValue() > 0)
            hints.maximumAspect = ratio[0].getDoubleValue() / ratio[1].getDoubleValue();
    }
    return hints;
}

void resizeThroughWindowManager (juce::Component& window, int width, int height)
{
    // xdotool doesn't wait for the resize here, so the new size may show later; pumpUntil() can
    // wait for it.
    runToEnd ("xdotool windowsize " + windowId (window) + " " + juce::String (width) + " " + juce::String (height));
}
} // namespace mendora::test::WindowManagerProbe
