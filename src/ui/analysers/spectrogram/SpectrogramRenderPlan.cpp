/*
 * Computes which frames a spectrogram paint shows, how strongly and with how many points, and
 * where the top-row controls go. Everything here is a free function of its arguments with no
 * shared state, and fractional results become whole pixels, indices and bytes through nearest. For
 * a paint, chooseSlices gives each slice an age, and sliceAlpha turns that age and the slice's
 * peak into an opacity.
 */
#include "ui/analysers/spectrogram/SpectrogramRenderPlan.h"

#include <algorithm>
#include <cmath>

namespace SpectrogramRenderPlan
{
namespace
{
// A run of 180 frames spans exactly one depth unit, since its oldest frame is 179 behind the
// newest.
constexpr double framesPerDepthUnit = 179.0;

float clampTo (float value, float low, float high) noexcept
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

// 2.5 gives 2 and 3.5 gives 4. The clamp keeps the cast within the range of int, and NaN or
// infinity gives 0.
int nearest (double value) noexcept
{
    if (! std::isfinite (value))
        return 0;
    // The default rounding mode rounds half to even.
    return (int) std::nearbyint (std::clamp (value, -2.0e9, 2.0e9));
}

void chooseSlices (int n, int renderedSlices, std::vector<RenderedFrameSlice>& slices)
{
    slices.clear();
    const int m = std::min (renderedSlices, n);

    for (int k = 0; k < m; ++k)
    {
        // The position stays fractional: the frame index is rounded from it, but the age is not,
        // so the slices stay evenly spaced in depth. Four frames and three slices give positions
        // 0, 1.5 and 3, thus frames 0, 2 and 3. A single slice takes the newest frame, and no
        // frames leave the vector empty.
        const double p = m == 1 ? (double) (n - 1) : (double) k * (double) (n - 1) / (double) (m - 1);

        RenderedFrameSlice slice;
        slice.frameIndex = std::clamp (nearest (p), 0, n - 1);
        slice.age = n >= 2 ? (float) std::max (0.0, ((double) (n - 1) - p) / framesPerDepthUnit) : 0.0f;
        slice.depthPosition = slice.age;
        slices.push_back (slice);
    }
}

float fadeFactor (float age, float fadeOpacity) noexcept
{
    const float a = clampTo (age, 0.0f, 1.0f);
    if (a <= 0.08f)
        return 1.0f - 0.15f * a / 0.08f;
    // The divisor 0.92 is what remains of the unit after 0.08, so the two pieces meet at 0.85.
    // With a fade opacity of 0.38, age 0.54 gives 0.85 - 0.46 x 0.47 / 0.92 = 0.615.
    return 0.85f + (a - 0.08f) * (fadeOpacity - 0.85f) / 0.92f;
}

float sliceAlpha (float peakLevelFraction, float intensityAlpha, float age, float fadeOpacity) noexcept
{
    // The added 0.16 keeps a slice with a peak at the floor visible. A full peak at intensity 0.8
    // and age 0 gives 0.96, the upper limit.
    const float alpha = (peakLevelFraction * intensityAlpha + 0.16f) * fadeFactor (age, fadeOpacity);
    return std::isfinite (alpha) ? clampTo (alpha, 0.1f, 0.96f) : 0.1f;
}

juce::uint8 alphaByte (float alpha) noexcept
{
    return (juce::uint8) std::clamp (nearest (255.0 * (double) alpha), 0, 255);
}

int pointCount (int rowPoints, float length) noexcept
{
    if (! std::isfinite (length))
        return rowPoints;

    // Covering n pixels takes n + 1 points, so a length of 300.2 gives 301. A length that rounds
    // to zero or less still gives the two ends of a line.
    const int rounded = nearest (length);
    return rounded > 0 ? std::min (rowPoints, rounded + 1) : 2;
}

int pointStride (int rowPoints, int count) noexcept
{
    // The division rounds down, so 1024 points for a count of 301 give a stride of 3. The minimum
    // of 1 keeps a loop that steps by it moving.
    return std::max (1, count > 0 ? rowPoints / count : rowPoints);
}

AxisLabelMetrics AxisLabelMetrics::forLabelSize (float labelSize) noexcept
{
    AxisLabelMetrics metrics;
    metrics.fontSize = clampTo (labelSize, 10.0f, 16.0f);
    // The box sizes are stated for a 12-point font and scaled from there: a label size of 18 is
    // held to 16, which makes the width 53 and the gap 64.
    const double u = metrics.fontSize / 12.0;
    metrics.width = nearest (40.0 * u);
    metrics.height = nearest (16.0 * u);
    metrics.gap = nearest (48.0 * u);
    metrics.textOffset = nearest (4.0 * u);
    metrics.sideOffset = nearest (6.0 * u);
    return metrics;
}

ControlLayout layoutControls (int w, int h, const std::function<int (float)>& titleTextWidth,
                              const std::function<int (int, int, float)>& captionWidth)
{
    ControlLayout layout;

    const double s = (w <= 0 || h <= 0) ? 1.0 : std::clamp (std::min ((double) h / 250.0, (double) w / 340.0), 0.8, 1.5);
    const int bh = std::clamp (nearest (22.0 * s), 18, 30);
    const double u = bh / 22.0;

    const int wide = nearest (44.0 * u);
    const int narrow = nearest (22.0 * u);
    int gap = nearest (5.0 * u);
    if (gap < 5)
        gap = 4;

    const int c = std::clamp (nearest (30.0 * s), 24, 30);
    int e = std::min (nearest (5.0 * s), 8);
    if (e < 5)
        e = 4;
    // Right limit for the channel buttons. At 340 x 250 the scale is 1 and the limit is 340 - (10
    // + 5 + 30 + 5) = 290.
    const int xr = w - (nearest (10.0 * s) + e + c + gap);

    layout.dbFloorSelector = { nearest (65.0 * s) - nearest (35.0 * s), 3, wide / 2, bh };

    layout.fontSize = (float) std::min (14.0, std::max (10.0, 12.0 * u));
    const auto wideFor = [&] (int button)
    { return captionWidth != nullptr ? std::max (wide, captionWidth (button, bh, layout.fontSize)) : wide; };

    const int x0 = nearest (65.0 * s) - nearest (15.0 * s);
    auto& buttons = layout.channelButtons;
    buttons[0] = { x0 + 2, 3, wideFor (0), bh };
    buttons[1] = { buttons[0].getRight() + gap, 3, narrow, bh };
    buttons[2] = { buttons[1].getRight() + gap, 3, narrow, bh };
    buttons[4] = { xr - wideFor (4), 3, wideFor (4), bh };
    buttons[3] = { buttons[4].getX() - gap - wideFor (3), 3, wideFor (3), bh };
    // A narrow view (the correction strip's) has no room for MID and SIDES at the right: they
    // would lie over L and R. They follow R, or where that passes the settings button, take a
    // second row.
    if (buttons[3].getX() < buttons[2].getRight() + gap)
    {
        buttons[3].setPosition (buttons[2].getRight() + gap, 3);
        if (buttons[3].getRight() + gap + buttons[4].getWidth() > xr)
            buttons[3].setPosition (buttons[0].getX(), 3 + bh + gap);
        buttons[4].setPosition (buttons[3].getRight() + gap, buttons[3].getY());
    }

    const int titleX = buttons[2].getRight() + 12;
    // When the last two buttons have moved next to the others or to a second row, this difference
    // is negative and becomes 0, which hides the title because needed is at least 12.
    const int available = std::max (0, buttons[3].getX() - titleX - 12);
    const int needed = (titleTextWidth != nullptr ? titleTextWidth (layout.fontSize) : 0) + 12;
    layout.titleShown = available >= needed;
    if (layout.titleShown)
        layout.title = { titleX, 3, available, bh };

    layout.gridWarpSlider = warpStripBounds (h);
    return layout;
}

juce::Rectangle<int> warpStripBounds (int height) noexcept
{
    return { 93, height - 25, 100, 20 };
}
} // namespace SpectrogramRenderPlan
