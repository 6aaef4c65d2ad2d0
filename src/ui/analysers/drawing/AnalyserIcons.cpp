/*
 * Assembles each icon as SVG text on every call, with nothing cached or parsed here. The public
 * functions supply only path data; icon() adds the 24-unit document around it and the white fill.
 * The transport icons share one placeholder through transportIcon(), while the zoom icons share
 * the magnifier outline and call icon() directly.
 */
#include "ui/analysers/drawing/AnalyserIcons.h"

namespace AnalyserIcons
{
namespace
{
constexpr const char* magnifier = "M15.5 14h-.79l-.28-.27C15.41 12.59 16 11.11 16 9.5 16 5.91 13.09 3 9.5 3S3 5.91 3 9.5 5.91 16 9.5 16"
                                  "c1.61 0 3.09-.59 4.23-1.57l.27.28v.79l5 4.99L20.49 19l-4.99-5zm-6 0C7.01 14 5 11.99 5 9.5"
                                  "S7.01 5 9.5 5 14 7.01 14 9.5 11.99 14 9.5 14z";

juce::String icon (const juce::String& placeholder, std::initializer_list<juce::String> paths)
{
    juce::String svg ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">");
    // With fill none the placeholder paints nothing; it only spans the 24 x 24 square.
    svg << "<path d=\"" << placeholder << "\" fill=\"none\"/>";
    for (const auto& path : paths)
        svg << "<path fill=\"#FFFFFF\" d=\"" << path << "\"/>";
    return svg + "</svg>";
}

juce::String transportIcon (const char* path)
{
    return icon ("M0 0h24v24H0z", { path });
}
} // namespace

juce::String refresh()
{
    return transportIcon ("M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 7.73-6h-2.08"
                          "c-.82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 1.78L13 11h7V4l-2.35 2.35z");
}

juce::String rewind() { return transportIcon ("M11 18V6l-8.5 6 8.5 6zm.5-6l8.5 6V6l-8.5 6z"); }
juce::String pause() { return transportIcon ("M6 19h4V5H6v14zm8-14v14h4V5h-4z"); }
juce::String play() { return transportIcon ("M8 5v14l11-7z"); }
juce::String fastForward() { return transportIcon ("M4 18l8.5-6L4 6v12zm9-12v12l8.5-6L13 6z"); }

juce::String zoomOut()
{
    // The magnifier data ends by closing its subpath, so the bar's data can follow in the same
    // path element; zoomIn() passes its sign as a second element.
    return icon ("M0 0h24v24H0V0z", { juce::String (magnifier) + "M7 9h5v1H7z" });
}

juce::String zoomIn()
{
    return icon ("M0 0h24v24H0V0z", { magnifier, "M12 10h-2v2H9v-2H7V9h2V7h1v2h2v1z" });
}
} // namespace AnalyserIcons
