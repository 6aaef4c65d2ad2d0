/*
 * Builds SVG icon documents as strings. Two private helpers wrap path data in the same 24 x 24
 * frame, and the public functions each pass one of them an outline. The helper chosen decides the
 * colour: one writes a white fill, the other writes none, which SVG renders as black. A new string
 * is made on each call.
 */
#include "ui/widgets/WidgetIcons.h"

namespace WidgetIcons
{
namespace
{
juce::String whiteIcon (const char* pathData, bool evenOdd = false)
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                         "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill=\"#FFFFFF\"")
         + (evenOdd ? " fill-rule=\"evenodd\"" : "") + " d=\"" + pathData + "\"/></svg>";
}

juce::String blackIcon (const char* pathData)
{
    return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                         "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill-rule=\"evenodd\" d=\"")
         + pathData + "\"/></svg>";
}
} // namespace

juce::String power()
{
    // The ring runs from upper left round the bottom to upper right, 9 units out and 7 units back,
    // so its top stays open for the bar at x 11 to 13.
    return whiteIcon ("M5.64 5.64A9 9 0 1 0 18.36 5.64L16.95 7.05A7 7 0 1 1 7.05 7.05Z M11 2H13V12H11Z");
}

juce::String chevronDown() { return whiteIcon ("M7 9.5L12 14.5L17 9.5L15.6 8.1L12 11.7L8.4 8.1Z"); }
juce::String chevronUp() { return whiteIcon ("M7 14.5L12 9.5L17 14.5L15.6 15.9L12 12.3L8.4 15.9Z"); }
juce::String wideChevronDown() { return whiteIcon ("M3 8.5L12 16.5L21 8.5L19.6 7.1L12 13.8L4.4 7.1Z"); }

juce::String copy()
{
    // The inner rectangle lies inside the front page, so its area is crossed twice and stays open,
    // leaving a frame 2 units thick.
    return whiteIcon ("M8 2H20V16H18V4H8Z M4 6H16V22H4Z M6 8V20H14V8Z", true);
}

juce::String undo() { return whiteIcon ("M9 4L3 9.5L9 15V11C14 11 17.5 12.5 20 17C19 12 16 8 9 8Z"); }
juce::String redo() { return whiteIcon ("M15 4L21 9.5L15 15V11C10 11 6.5 12.5 4 17C5 12 8 8 15 8Z"); }

juce::String arrowRight() { return blackIcon ("M4 11H16V7L20 12L16 17V13H4Z"); }

juce::String padlock()
{
    return blackIcon ("M7 10V7A5 5 0 0 1 17 7V10H15V7A3 3 0 0 0 9 7V10Z"
                      " M5 10H19A1 1 0 0 1 20 11V21A1 1 0 0 1 19 22H5A1 1 0 0 1 4 21V11A1 1 0 0 1 5 10Z"
                      " M11 14V18H13V14Z");
}

juce::String closeCross()
{
    return whiteIcon ("M6.4 5L12 10.6L17.6 5L19 6.4L13.4 12L19 17.6L17.6 19L12 13.4L6.4 19L5 17.6L10.6 12L5 6.4Z");
}
} // namespace WidgetIcons
