/*
 * Turns the view's state into one picture per paint. The paint call first prepares the frame with
 * its static layers, then addTraces copies the visible history points, reduces them to pixel
 * columns and adds them as paths, and the callouts go straight onto the target last. Labels, grid
 * lines, traces and callouts share one level-to-pixel mapping, so they line up only while the size
 * and the floor stay the same throughout a paint. Pause and scroll offset enter in addTraces,
 * whereas a callout's place comes from its own age.
 */
#include "ui/analysers/meters/MeterTextFormat.h"
#include "ui/analysers/waveform/WaveformComponent.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/RoundedPanelBase.h"

#include <algorithm>
#include <cmath>

// The waveform view's drawing: card, plot with scale and grid, the three traces, edge fades and
// the peak callouts. The card, scale and fades are cached layers under and over the traces; the
// paint reads the view's state and writes nothing but those layers and its frame.

namespace
{
namespace Palette = TemplateConstantsV2;

// These repeat the origin that plotArea returns, and the two must change together, or the traces
// and fades would shift against the grid and the clip.
constexpr int plotLeft = 65;
constexpr int plotTop = 40;
// The smallest size with a plot of at least one pixel: 76 - 75 = 1 wide and 71 - 70 = 1 high.
// Below it the scale and the callouts are left out, which also keeps the division by the plot
// width in calloutPlacements away from zero.
constexpr int minFrameWidth = 76;
constexpr int minFrameHeight = 71;

juce::uint8 alphaByte (float alpha)
{
    return RoundedPanelBase::alphaByte (alpha);
}

// Caps the radius at 15 and at half the shorter side, so opposite corners never overlap: a 200 x
// 100 area gets 15, a 39 x 16 callout box gets 8. Negative sizes give 0.
float cornerRadius (float w, float h)
{
    return juce::jmax (0.0f, juce::jmin (15.0f, juce::jmin (w, h) * 0.5f));
}

// A linear gradient between the two given points, with the inner colours at 8 % and 87 % of the
// way. The card and the plot both use it, each from its top left to its bottom right.
juce::ColourGradient borderGradient (float x1, float y1, float x2, float y2)
{
    juce::ColourGradient gradient (Palette::RoundedPanel::BORDER_GRADIENT_1, x1, y1, Palette::RoundedPanel::BORDER_GRADIENT_4, x2, y2, false);
    gradient.addColour (0.08, Palette::RoundedPanel::BORDER_GRADIENT_2);
    gradient.addColour (0.87, Palette::RoundedPanel::BORDER_GRADIENT_3);
    return gradient;
}

// A view smaller than the margins gives a negative plot size, which is raised to 0 here, so paint
// can call this at any size. The same path serves as plot background, as clip for grid and fades,
// and as the outline handed to the frame.
juce::Path roundedPlot (int width, int height)
{
    const auto plot = WaveformComponent::plotArea (width, height).toFloat();
    const float pw = juce::jmax (0.0f, plot.getWidth());
    const float ph = juce::jmax (0.0f, plot.getHeight());
    juce::Path path;
    path.addRoundedRectangle (plot.getX(), plot.getY(), pw, ph, cornerRadius (pw, ph));
    return path;
}

juce::PathStrokeType traceStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}
} // namespace

// Steps down from 2 in twos and stops at the last even value not below the floor: -16 gives ten
// values ending at -16, while -15 ends at -14. A floor above 2 gives an empty list.
std::vector<int> WaveformComponent::scaleValues (float floorDb)
{
    std::vector<int> values;
    // A floor of minus infinity would never end the loop below.
    if (! std::isfinite (floorDb))
        return values;
    for (int v = 2; (float) v >= floorDb; v -= 2)
        values.push_back (v);
    return values;
}

namespace
{
// Linear in dB: topDb falls on the plot's top edge and the floor on its bottom edge, at 40 +
// (height - 70) = height - 30. Levels outside that range are not clamped and land outside the
// plot, so the drawing has to clip. The floor must lie below topDb, or the division fails or the
// scale turns over.
float yOfLevel (int height, float floorDb, float db) noexcept
{
    const float ph = (float) (height - 70);
    return (float) plotTop + ph * (WaveformModel::topDb - db) / (WaveformModel::topDb - floorDb);
}
} // namespace

float WaveformComponent::yForDb (float db) const noexcept
{
    return yOfLevel (getHeight(), dbFloor, db);
}

std::vector<AxisLabelThinning::Label> WaveformComponent::scaleLabels (int width, int height, float floorDb, const juce::Font& font)
{
    juce::ignoreUnused (width);
    const auto values = scaleValues (floorDb);
    std::vector<AxisLabelThinning::Label> labels;
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int v = values[i];
        // The label box is 20 high and starts 10 above this row, which centres the text on its
        // grid line. Its right edge at 60 leaves 5 pixels to the plot.
        const int t = (int) yOfLevel (height, floorDb, (float) v);
        const bool isEnd = i == 0 || i + 1 == values.size();
        // A lower number is more important. With a floor of -16, 2 and -16 get 0, 0 dB gets 1, -10
        // gets 2, -4, -8 and -12 get 3, and the rest get 4. The end test comes first, so 0 dB
        // counts as an end when it is the lowest value.
        const int priority = isEnd ? 0 : v == 0 ? 1 : v % 10 == 0 ? 2 : v % 4 == 0 ? 3 : 4;
        labels.push_back ({ juce::String (v) + " dB", { 10, t - 10, 50, 20 }, juce::Justification::centredRight, priority });
    }
    return AxisLabelThinning::keepClear (std::move (labels), font);
}

juce::uint32 WaveformComponent::staticColourKey()
{
    // Every palette colour the card, the scale and the edge fades are drawn from.
    juce::uint32 key = 0x811C9DC5u;
    // Each colour is mixed in by xor and multiply, with unsigned wrap-around, so the result
    // depends on the order as well as the values. A colour newly used in paintStaticLayers or
    // paintScale has to be added here too, or a theme change that alters only that colour would
    // leave the key as it was.
    for (const auto colour : { Palette::RoundedPanel::BG_GRADIENT_1, Palette::RoundedPanel::BG_GRADIENT_2,
                               Palette::RoundedPanel::BORDER_GRADIENT_1, Palette::RoundedPanel::BORDER_GRADIENT_2,
                               Palette::RoundedPanel::BORDER_GRADIENT_3, Palette::RoundedPanel::BORDER_GRADIENT_4,
                               Palette::Graph::PLOT_BACKGROUND, Palette::Graph::AXIS_LABEL, Palette::Graph::GRID_LINE,
                               Palette::Graph::HOVER_HIGHLIGHT, Palette::Graph::HOVER_BORDER })
        key = (key ^ colour.getARGB()) * 0x01000193u;
    return key;
}

// Draws the two cached layers through the callback that paint hands to the frame. Whatever it
// reads has to be covered by the size, the colour key or the state value passed there, or the
// cached picture would go stale.
void WaveformComponent::paintStaticLayers (juce::Graphics& under, juce::Graphics& over)
{
    const int w = getWidth();
    const int h = getHeight();
    const float fw = (float) w, fh = (float) h;

    // Card.
    const float radius = cornerRadius (fw, fh);
    under.setGradientFill (juce::ColourGradient (Palette::RoundedPanel::BG_GRADIENT_1, 0.0f, 0.0f, Palette::RoundedPanel::BG_GRADIENT_2,
                                                 fw, fh, false));
    under.fillRoundedRectangle (0.0f, 0.0f, fw, fh, radius);
    under.setGradientFill (borderGradient (0.0f, 0.0f, fw, fh));
    // The stroke is centred on its path, so the half-pixel inset keeps most of its 1.4 width
    // inside the card.
    under.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (0.0f, fw - 1.0f), juce::jmax (0.0f, fh - 1.0f), radius, 1.4f);

    if (w >= minFrameWidth && h >= minFrameHeight)
        paintScale (under);

    // The soft edges over the traces, inside the plot.
    if (w >= 80 && h >= 72)
    {
        const int pw = w - 75;
        // Half the plot width is the limit, so the left and right fades never overlap: a view 80
        // wide has a 5 pixel plot and fades of 2.5 each. The full 18 is reached from a plot width
        // of 36.
        const float fadeWidth = juce::jmin (18.0f, (float) pw * 0.5f);
        const float ph = (float) (h - 70);
        const auto solid = Palette::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0xe6);
        // The same colour at zero alpha, so along the fade only the opacity changes.
        const auto clear = Palette::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0);

        // Without this clip the square fade rectangles would spill over the plot's rounded
        // corners.
        over.reduceClipRegion (roundedPlot (w, h));
        over.setGradientFill (juce::ColourGradient (solid, (float) plotLeft, 0.0f, clear, (float) plotLeft + fadeWidth, 0.0f, false));
        over.fillRect ((float) plotLeft, (float) plotTop, fadeWidth, ph);
        over.setGradientFill (juce::ColourGradient (solid, (float) (plotLeft + pw), 0.0f, clear, (float) (plotLeft + pw) - fadeWidth, 0.0f, false));
        over.fillRect ((float) (plotLeft + pw) - fadeWidth, (float) plotTop, fadeWidth, ph);
    }
}

void WaveformComponent::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    // The card, scale and edge fades change with the size, the floor, the hover and the theme.
    const auto fw = (float) w, fh = (float) h;
    // One number carries both the floor and the hover: a floor of -16 gives -16 normally and 984
    // when hovered. The offset must stay larger than the span of possible floors, or two different
    // states could share a value.
    frame.prepare (g, fw, fh, staticColourKey(), dbFloor + (yAxisHovered ? 1000.0f : 0.0f),
                   [this] (juce::Graphics& under, juce::Graphics& over) { paintStaticLayers (under, over); },
                   roundedPlot (w, h));

    // A view without the button counts as switched on. The frame has to be prepared before
    // addTraces, which adds its shapes to it.
    const bool on = onButton == nullptr || onButton->getToggleState();
    if (on && addTraces())
        frame.draw (g);
    else
        frame.getLayers().drawUnder (g, fw, fh); // no traces: no edge fades either

    // Drawn on every paint and after the layers, so moving callouts never force the cached layers
    // to be redrawn.
    if (w >= minFrameWidth && h >= minFrameHeight)
        paintCallouts (g);
}

void WaveformComponent::paintScale (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto plot = plotArea (w, h);
    const auto plotPath = roundedPlot (w, h);

    g.setColour (Palette::Graph::PLOT_BACKGROUND.withAlpha ((juce::uint8) 0x66));
    g.fillPath (plotPath);

    const auto values = scaleValues (dbFloor);

    g.setColour (Palette::Graph::AXIS_LABEL.withAlpha ((juce::uint8) 0xcc));
    // The labels are thinned with the font they are then drawn in. Setting another font between
    // the two would make the measured widths wrong.
    for (const auto& label : scaleLabels (w, h, dbFloor, g.getCurrentFont()))
        g.drawText (label.text, label.box, label.justification, true);

    {
        // The clip has to end before the border is drawn, or the part of the stroke outside the
        // plot path would be cut off.
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (plotPath);
        g.setColour (Palette::Graph::GRID_LINE.withAlpha ((juce::uint8) 0x80));
        // Runs over all scale values, so a grid line stays even where its label was thinned out.
        for (const int v : values)
            g.fillRect (plot.getX(), (int) yForDb ((float) v), plot.getWidth(), 1);
    }

    const float pw = (float) plot.getWidth(), ph = (float) plot.getHeight();
    g.setGradientFill (borderGradient ((float) plotLeft, (float) plotTop, (float) plotLeft + pw, (float) plotTop + ph));
    g.drawRoundedRectangle ((float) plotLeft + 0.5f, (float) plotTop + 0.5f, juce::jmax (0.0f, pw - 1.0f), juce::jmax (0.0f, ph - 1.0f),
                            cornerRadius (pw, ph), 1.4f);

    if (yAxisHovered)
    {
        g.setColour (Palette::Graph::HOVER_HIGHLIGHT.withAlpha ((juce::uint8) 0x08));
        g.fillRect (0, 0, plotLeft, h);
        g.setColour (Palette::Graph::HOVER_BORDER.withAlpha ((juce::uint8) 0x26));
        g.drawLine ((float) plotLeft, 0.0f, (float) plotLeft, (float) h, 0.5f);
    }
}

// The result says whether there are enough points, not whether a trace button is on: with all
// three buttons off it can still return true, and paint then draws the frame without traces.
bool WaveformComponent::addTraces()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto pps = pointsPerSecond();
    // Window length in points, held within the history's capacity. At 44,100 Hz and 1,024 records
    // per point there are about 43.07 points per second, so a 10 second window asks for about 431.
    const auto count = (int) juce::jlimit ((std::int64_t) 0, (std::int64_t) WaveformModel::historyCapacity,
                                           WaveformModel::nearest (WaveformModel::clampWindow (windowSeconds) * pps));
    // The scroll offset counts only while paused; a running view stays at the newest points. Five
    // seconds back at 44,100 Hz is about 215 points.
    const auto offset = paused.load() ? WaveformModel::nearest (scrollOffsetSeconds.load() * pps) : 0;

    for (auto* buffer : { &visibleInput, &visibleOutput, &visibleGainReduction })
        buffer->resize ((size_t) count);

    const auto copied = history.copyVisible (count, offset, visibleInput.data(), visibleOutput.data(), visibleGainReduction.data());
    // An outline needs two points, so a trace with fewer is skipped, and with no trace left there
    // is nothing to add.
    if (copied.input < 2 && copied.output < 2 && copied.gainReduction < 2)
        return false;

    const int pw = w - 75;
    const float base = (float) (h - 30);
    columns.resize ((size_t) juce::jmax (1, count));

    // One trace: its points reduced to at most one per pixel, as an outline and a closed area.
    const auto buildPaths = [&] (const std::vector<float>& points, int n, bool keepMaximum, float areaBase, juce::Path& outline,
                                 juce::Path& area)
    {
        // The limit keeps the column count between 1 and n, even when a narrow view makes pw zero
        // or negative.
        const int m = WaveformModel::reduceToColumns (points.data(), n, juce::jlimit (1, n, pw), keepMaximum, columns.data());
        for (int i = 0; i < m; ++i)
        {
            // The columns spread over the whole plot width, however few there are. With 100
            // columns on 400 pixels they stand 4 apart, and the last is at 65 + 396 = 461, one
            // step short of the right edge at 465.
            const float x = (float) plotLeft + (float) i * (float) pw / (float) m;
            const float y = yForDb (columns[(size_t) i]);
            if (i == 0)
            {
                outline.startNewSubPath (x, y);
                // The area starts and ends on its base line, which gives the fill a flat edge; the
                // outline stays open, so no stroke runs along that base.
                area.startNewSubPath (x, areaBase);
            }
            else
            {
                outline.lineTo (x, y);
            }
            area.lineTo (x, y);
            if (i == m - 1)
                area.lineTo (x, areaBase);
        }
        area.closeSubPath();
    };

    if (copied.gainReduction >= 2 && gainReductionButton->getToggleState())
    {
        juce::Path outline, area;
        const float zeroY = yForDb (0.0f);
        // Gain reduction hangs from the 0 dB line instead of standing on the plot's bottom, and so
        // its columns are not reduced to their maximum.
        buildPaths (visibleGainReduction, copied.gainReduction, false, zeroY, outline, area);
        frame.addFill (area);
        frame.fillVertical (juce::ColourGradient (Palette::Graph::GR_COLOR.withAlpha ((juce::uint8) 0x66), 0.0f, zeroY,
                                                  Palette::Graph::GR_COLOR.withAlpha ((juce::uint8) 0x03), 0.0f, base, false));
        frame.addStroke (outline, traceStroke (1.0f));
        frame.fill (Palette::Graph::GR_LINE.withAlpha ((juce::uint8) 0xcc));

        if (w >= minFrameWidth)
        {
            juce::Path zeroLine;
            // Truncated to a whole pixel, as the grid lines are, so this line covers the 0 dB grid
            // line exactly.
            zeroLine.addRectangle ((float) plotLeft, (float) (int) zeroY, (float) pw, 1.0f);
            frame.addFill (zeroLine);
            frame.fill (Palette::Graph::GR_LINE.withAlpha ((juce::uint8) 0x99));
        }
    }

    if (copied.output >= 2 && outputButton->getToggleState())
    {
        juce::Path outline, area;
        buildPaths (visibleOutput, copied.output, true, base, outline, area);
        frame.addFill (area);
        frame.fillVertical (juce::ColourGradient (Palette::Graph::OUTPUT_WAVEFORM.withAlpha ((juce::uint8) 0xb2), 0.0f, (float) plotTop,
                                                  Palette::Graph::OUTPUT_WAVEFORM.withAlpha ((juce::uint8) 0x03), 0.0f, base, false));
        frame.addStroke (outline, traceStroke (0.7f));
        frame.fill (Palette::Graph::OUTPUT_WAVEFORM_LINE.withAlpha ((juce::uint8) 0xe6));
    }

    if (copied.input >= 2 && inputButton->getToggleState())
    {
        juce::Path outline, area;
        buildPaths (visibleInput, copied.input, true, base, outline, area);
        frame.addFill (area);
        frame.fillVertical (juce::ColourGradient (Palette::Graph::INPUT_WAVEFORM.withAlpha ((juce::uint8) 0xb2), 0.0f, (float) plotTop,
                                                  Palette::Graph::INPUT_WAVEFORM_GRADIENT.withAlpha ((juce::uint8) 0x03), 0.0f, base,
                                                  false));
        frame.addStroke (outline, traceStroke (0.35f));
        frame.fill (Palette::Graph::INPUT_WAVEFORM.withAlpha ((juce::uint8) 0xe6));
    }

    return true;
}

std::vector<WaveformComponent::CalloutPlacement> WaveformComponent::calloutPlacements() const
{
    std::vector<CalloutPlacement> placed;
    const int w = getWidth();
    const int h = getHeight();
    if (w < minFrameWidth || h < minFrameHeight)
        return placed;

    const auto plot = plotArea (w, h);
    const float pw = (float) plot.getWidth();
    const float pixelsPerSecond = pw / (float) WaveformModel::clampWindow (windowSeconds);
    const juce::Font font (12.0f, juce::Font::plain);

    std::vector<const WaveformModel::PeakCallout*> loudestFirst;
    // Inactive callouts and levels below -900 dB, or not a number, are left out before the sort.
    for (const auto& callout : callouts)
        if (callout.active && callout.levelDb >= -900.0f)
            loudestFirst.push_back (&callout);
    // Louder callouts claim their place first. The stable sort keeps equal levels in their stored
    // order, so the same one wins on every paint.
    std::stable_sort (loudestFirst.begin(), loudestFirst.end(),
                      [] (const auto* a, const auto* b) { return a->levelDb > b->levelDb; });

    for (const auto* callout : loudestFirst)
    {
        CalloutPlacement p;
        // Age 0 lies on the plot's right edge, w - 10. In a view 475 wide with a 10 second window
        // a second takes 40 pixels, so a peak 3 seconds old stands at 465 - 120 = 345.
        p.x = (float) (w - 10) - (float) callout->ageSeconds * pixelsPerSecond;
        p.y = yForDb (callout->levelDb);
        const int yi = (int) std::lround (p.y);

        // Fades out over the left 10 % of the plot.
        const float t = (p.x - (float) plotLeft) / pw;
        if (! (t > 0.1f))
        {
            // Full at 10 % of the plot width, half at 7.5 % and gone at 5 %, where the callout is
            // dropped. The negated comparisons also drop a position that is not a number.
            p.alpha = (t - 0.05f) / 0.05f;
            if (! (p.alpha > 0.0f))
                continue;
            p.alpha = juce::jmin (p.alpha, 1.0f);
        }

        p.text = MeterTextFormat::oneDecimal (callout->levelDb) + " dB";
        const int textWidth = (int) std::ceil (font.getStringWidthFloat (p.text));
        const int textHeight = (int) std::ceil (font.getHeight());
        const int bw = textWidth + 8;
        const int bh = textHeight + 4;
        const int xi = (int) std::lround (p.x);
        // Centred under the peak and 10 pixels below it. The text area sits 4 pixels in from the
        // sides and 2 from the top, matching the 8 and 4 added to the box size.
        p.box = { (float) (xi - bw / 2), (float) (yi + 10), (float) bw, (float) bh };
        p.textArea = { xi - bw / 2 + 4, yi + 12, textWidth, textHeight };

        // A louder callout already holds the place: this peak stays unlabelled.
        const auto clearance = p.box.expanded (2.0f);
        // Only boxes already kept can block, so a callout that was left out does not hold back a
        // quieter one. The leaders are not tested.
        if (std::any_of (placed.begin(), placed.end(), [&clearance] (const CalloutPlacement& other) { return other.box.intersects (clearance); }))
            continue;
        placed.push_back (p);
    }
    return placed;
}

void WaveformComponent::paintCallouts (juce::Graphics& g)
{
    const auto plot = plotArea (getWidth(), getHeight());

    juce::Graphics::ScopedSaveState saved (g);
    // A box for a peak near the floor can reach below the plot, and one near a side can reach past
    // it; the clip cuts them there.
    g.reduceClipRegion (plot);
    g.setFont (juce::Font (12.0f, juce::Font::plain));

    for (const auto& p : calloutPlacements())
    {
        const float a = p.alpha;
        g.setColour (Palette::Graph::INPUT_WAVEFORM.withAlpha (alphaByte (a)));
        // The leader ends one pixel above the box, so the two do not touch.
        g.drawLine (p.x, p.y, p.x, p.box.getY() - 1.0f, 1.0f);

        const float boxRadius = cornerRadius (p.box.getWidth(), p.box.getHeight());
        g.setColour (Palette::Graph::WAVEFORM_OVERLAY_BG.withAlpha (alphaByte (0.85f * a)));
        g.fillRoundedRectangle (p.box, boxRadius);
        g.setColour (Palette::Graph::WAVEFORM_OVERLAY_BORDER.withAlpha (alphaByte (a)));
        g.drawRoundedRectangle (p.box, boxRadius, 1.4f);

        g.setColour (Palette::Text::PRIMARY.withAlpha (alphaByte (a)));
        g.drawText (p.text, p.textArea, juce::Justification::centred, false);
    }
}
