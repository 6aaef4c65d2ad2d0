/*
 * Turns a component size into rectangles for the spectrum view and its settings overlay, and turns
 * levels and frequencies into places on the plot. axisLabels takes the plot from viewGeometry and
 * places its labels with levelToY and frequencyToX; curveY builds on levelToY too, so curves and
 * level labels share one mapping. viewGeometry asks overlayGeometry where the settings button
 * lies, so overlayGeometry must not call back into it. Results depend on the arguments alone.
 */
#include "ui/analysers/spectrum/SpectrumLayout.h"

#include <algorithm>
#include <cmath>

namespace SpectrumLayout
{
namespace
{
int nearest (float x)
{
    return juce::roundToInt (x);
}

// Gives 1 at 340 x 250 and follows the tighter side: 680 x 250 still gives 1. An empty size also
// gives 1, not the lower limit.
float viewScale (int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1.0f;
    return juce::jlimit (0.8f, 1.5f, std::min ((float) height / 250.0f, (float) width / 340.0f));
}
} // namespace

ViewGeometry viewGeometry (int width, int height)
{
    ViewGeometry v;
    const auto s = viewScale (width, height);
    v.scale = s;
    v.top = juce::jlimit (6, 10, nearest (6.0f * s));
    v.rowHeight = juce::jlimit (20, 28, nearest (22.0f * s));
    const auto r = v.rowHeight;
    // Gaps and button widths follow the row height after rounding and clamping, not s, so they
    // stay in proportion to the row. At s = 0.8 the row is held at 20, k is about 0.91 and a wide
    // button is 40.
    const auto k = (float) r / 22.0f;

    v.dropDown = { 50 - r / 2, v.top, r, r };
    const auto gap = nearest (6.0f * k);
    const auto wide = nearest (44.0f * k), narrow = nearest (22.0f * k);

    auto& b = v.buttons;
    // Reads v.dropDown when called, so it has to run again whenever the drop-down moves.
    const auto placeLeftGroup = [&]
    {
        b[0] = { v.dropDown.getRight() + gap, v.top, wide, r };
        b[1] = { b[0].getRight() + gap, v.top, narrow, r };
        b[2] = { b[1].getRight() + gap, v.top, narrow, r };
    };
    placeLeftGroup();
    b[4] = { width - wide - 50, v.top, wide, r };
    b[3] = { b[4].getX() - gap - wide, v.top, wide, r };
    v.buttonFontHeight = juce::jlimit (10.0f, 13.0f, 11.0f * k);

    // Narrow views (the correction strip's) have no room for MID and SIDES at the right: they
    // would lie over R. They follow R instead, the row moving left as far as it must to stay
    // clear of the settings button; where even that is too narrow, they take a second row.
    int rows = 1;
    if (b[3].getX() < b[2].getRight() + gap)
    {
        const auto rightLimit = overlayGeometry (width, height).settingsButton.getX() - gap;
        const auto rowWidth = r + 5 * gap + 3 * wide + 2 * narrow;
        // At 280 x 250 the row is 205 wide and the limit is 242, so it starts at 37 instead of 40.
        const auto rowLeft = std::min (v.dropDown.getX(), rightLimit - rowWidth);
        if (rowLeft >= 6)
        {
            v.dropDown.setX (rowLeft);
            placeLeftGroup();
            b[3] = { b[2].getRight() + gap, v.top, wide, r };
            b[4] = { b[3].getRight() + gap, v.top, wide, r };
        }
        else
        {
            rows = 2;
            const auto secondTop = v.top + r + gap;
            // The lower bound leaves room for b[3] to the left, which then starts at 6 or more.
            b[4] = { std::max (6 + wide + gap, width - wide - 50), secondTop, wide, r };
            b[3] = { b[4].getX() - gap - wide, secondTop, wide, r };
        }
    }

    auto labelGap = std::min (14, nearest (10.0f * s));
    if (labelGap < 10)
        labelGap = 9;

    // The second row moves the plot down where the view is tall enough to spare it; in a low
    // view it lies over the top of the plot, whose axis labels would otherwise run together.
    const auto secondRowOverPlot = rows == 2 && height - (b[3].getBottom() + labelGap) - 30 < 120;
    const auto controlsBottom = rows == 2 && ! secondRowOverPlot ? b[3].getBottom() : v.top + r;

    const auto titleLeft = b[2].getRight() + 12;
    const auto titleRight = rows == 1 ? b[3].getX() : b[2].getRight();
    // Has a width only where b[3] stands well apart at the right. When b[3] follows b[2], or with
    // two rows, the difference is negative and is held at 0.
    v.titleArea = { titleLeft, v.top, std::max (0, titleRight - titleLeft - 12), r };

    const auto y0 = (float) (controlsBottom + labelGap);
    v.plot = { 50.0f, y0, (float) width - 100.0f, (float) height - y0 - 30.0f };
    v.cornerRadius = juce::jlimit (4.0f, 7.0f, 4.0f * s);
    v.labelFontHeight = juce::jlimit (9.0f, 10.75f, 9.5f * k);
    return v;
}

// Linear and not clamped, with 0 dB at the top. For a plot from y = 40, 200 high, and a floor of
// -100, a level of -25 lands at 90. The floor is the divisor, so it must not be 0.
float levelToY (float db, juce::Rectangle<float> plot, float floorDb)
{
    return plot.getY() + plot.getHeight() - plot.getHeight() * (db - floorDb) / (0.0f - floorDb);
}

float curveY (float db, juce::Rectangle<float> plot, float floorDb)
{
    const auto value = std::isfinite (db) ? db : -100.0f;
    return juce::jlimit (plot.getY(), plot.getBottom(), levelToY (value, plot, floorDb));
}

// The axis spans three decades, hence the division by 3: 200 Hz lies a third of the way across. hz
// must be above 0.
float frequencyToX (float hz, juce::Rectangle<float> plot)
{
    return plot.getX() + std::log10 (hz / 20.0f) / 3.0f * plot.getWidth();
}

const std::array<GridFrequency, 9>& gridFrequencies()
{
    // The axis ends must stay first and last, because axisLabels ranks those two positions
    // highest.
    static const std::array<GridFrequency, 9> table { { { 20.0f, true, "20" },
                                                         { 50.0f, false, "50" },
                                                         { 100.0f, true, "100" },
                                                         { 200.0f, false, "200" },
                                                         { 500.0f, false, "500" },
                                                         { 1000.0f, true, "1k" },
                                                         { 5000.0f, false, "5k" },
                                                         { 10000.0f, true, "10k" },
                                                         { 20000.0f, true, "20k" } } };
    return table;
}

std::vector<AxisLabelThinning::Label> axisLabels (int width, int height, float floorDb, const juce::Font& font)
{
    const auto plot = viewGeometry (width, height).plot;
    std::vector<AxisLabelThinning::Label> labels;

    const auto& frequencies = gridFrequencies();
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        const auto& f = frequencies[i];
        const auto left = juce::jlimit (0, std::max (0, width - 34), nearest (frequencyToX (f.hz, plot)) - 17);
        const auto isEnd = i == 0 || i + 1 == frequencies.size();
        labels.push_back ({ f.label, { left, height - 25, 34, 16 }, juce::Justification::centred, isEnd ? 0 : (f.strong ? 1 : 2) });
    }

    // Each level label is centred on its grid line, the end ones too: the gap above the plot and
    // the strip below it hold their half line, and pulling them inside put them beside no line
    // and up against their neighbours.
    for (float v = 0.0f; v >= floorDb; v -= 20.0f)
    {
        const auto top = nearest (levelToY (v, plot, floorDb)) - 8;
        // Steps of 20 are exact in a float, so comparing with 0 works. With a floor of -90 the
        // last label is -80, an end because -100 would lie below the floor.
        const auto isEnd = v == 0.0f || v - 20.0f < floorDb;
        labels.push_back ({ juce::String ((int) v), { 6, top, 38, 16 }, juce::Justification::centredRight, isEnd ? 0 : 1 });
    }

    return AxisLabelThinning::keepClear (std::move (labels), font);
}

void columnMaxima (const std::vector<float>& levels, float plotWidth, std::vector<float>& columns)
{
    const auto count = (int) levels.size();
    const auto c = std::min (count, (int) plotWidth + 1);
    columns.resize ((size_t) std::max (0, c));

    for (int j = 0; j < c; ++j)
    {
        // Each column starts where the one before ends, so no level is skipped: 10 levels in 4
        // columns give 0-1, 2-4, 5-6 and 7-9. The product is 64 bits wide because j * count could
        // overflow an int.
        const auto from = (int) ((long long) j * count / c);
        const auto to = std::min (count, std::max (from + 1, (int) ((long long) (j + 1) * count / c)));
        auto highest = levels[(size_t) from];
        for (int i = from + 1; i < to; ++i)
            highest = std::max (highest, levels[(size_t) i]);
        columns[(size_t) j] = highest;
    }
}

OverlayGeometry overlayGeometry (int width, int height)
{
    OverlayGeometry o;
    const auto W = width, H = height;
    const auto s = juce::jlimit (0.8f, 1.5f, std::min ((float) H / 250.0f, (float) W / 340.0f));

    // For a size above zero these limits give the same row height and top as in viewGeometry, so
    // the button is centred on the control row.
    auto r = std::min (28, nearest (22.0f * s));
    if (r < 21)
        r = 20;
    auto t = std::min (10, nearest (6.0f * s));
    if (t < 7)
        t = 6;
    const auto m = juce::jlimit (8, 12, nearest (8.0f * s));
    const auto b = juce::jlimit (24, 30, nearest (28.0f * (float) r / 22.0f));
    o.settingsButton = { W - m - b, t + (r - b) / 2, b, b };

    const auto A = std::max (0, W - 16);
    const auto U = std::min (A, 416);
    const auto U2 = std::max (U, 16) - 16;
    const auto lower = std::min (U2, 240);
    // Takes 55 % of the available width, held between 240 and 400 where there is room. A width of
    // 600 leaves 584, so P is 321 and the panel runs from 279 to 584.
    const auto P = std::min (A, juce::jlimit (lower, U2, nearest (0.55f * (float) A)));
    o.panel = { W - P, 16, std::max (0, P - 16), std::max (0, H - 32) };
    o.closeButton = { W - 52, 28, 24, 24 };

    const auto cl = W - P + 12;
    auto PW = P - 16;
    if (PW < 25)
        PW = 24;
    const auto iw = std::max (0, PW - 24);
    auto PH = std::max (0, H - 32);
    if (PH < 25)
        PH = 24;
    const auto ih = std::max (0, PH - 24);
    const auto hd = std::min (ih, 32);
    // The 44 is two insets of 12 and two gaps of 10; P = 321 gives columns of 87. In a tiny panel
    // this turns negative, which is why the widths are held at 0 below.
    const auto cw = (PW - 44) / 3;

    const auto c1 = std::min (iw, cw);
    const auto gap1 = std::min (iw - c1, 10);
    const auto x2 = cl + c1 + gap1;
    const auto c2 = std::min (iw - c1 - gap1, cw);
    const auto gap2 = std::min (iw - c1 - gap1 - c2, 10);
    const auto x3 = x2 + c2 + gap2;
    const auto c3 = std::min (iw - c1 - gap1 - c2 - gap2, cw);

    // Height is handed out from the top down, so when it runs short the second row of controls
    // shrinks to nothing before the first.
    const auto rest = ih - hd;
    const auto h1 = std::min (rest, 46);
    const auto lh1 = std::min (rest, 18);
    const auto y1 = hd + 28;
    const auto dd1 = std::max (0, std::min (h1 - lh1, 28));

    const auto rest2 = rest - h1;
    const auto gap = std::min (rest2, 10);
    const auto lh2 = std::max (0, std::min (rest2 - gap, 18));
    const auto y2 = hd + h1 + gap + 28;
    const auto dd2 = std::max (0, std::min (std::min (rest2 - gap, 46) - lh2, 28));

    const int xs[3] = { cl, x2, x3 };
    const int ws[3] = { std::max (0, c1), std::max (0, c2), std::max (0, c3) };
    for (int i = 0; i < 3; ++i)
    {
        o.captions[(size_t) i] = { xs[i], y1, ws[i], std::max (0, lh1) };
        o.dropDowns[(size_t) i] = { xs[i], y1 + lh1, ws[i], dd1 };
    }
    for (int i = 0; i < 2; ++i)
    {
        o.captions[(size_t) (3 + i)] = { xs[i], y2, ws[i], lh2 };
        o.dropDowns[(size_t) (3 + i)] = { xs[i], y2 + lh2, ws[i], dd2 };
    }
    return o;
}
} // namespace SpectrumLayout
